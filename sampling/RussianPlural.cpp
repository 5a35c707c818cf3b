#include "RussianPlural.h"

namespace sampling {

std::string CountOf(std::int64_t count, const NounForms& noun) {
    const std::int64_t lastTwo = (count < 0 ? -count : count) % 100;
    const std::int64_t last = lastTwo % 10;
    const std::string_view form = (lastTwo >= 11 && lastTwo <= 14) ? noun.many
                                  : last == 1                      ? noun.one
                                  : (last >= 2 && last <= 4)       ? noun.few
                                                                   : noun.many;
    std::string text = std::to_string(count);
    text += ' ';
    text += form;
    return text;
}

} // namespace sampling
