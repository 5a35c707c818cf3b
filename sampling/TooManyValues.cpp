#include "TooManyValues.h"

#include "RussianPlural.h"

namespace sampling {

std::string TooManyValuesMessage(std::int32_t requested, std::int32_t largest) {
    return "Нельзя вывести " + CountOf(requested, kValues) +
           ": столько значений подряд в пределах [-1; 1] генератор не даёт. "
           "Наибольшее количество, которое можно вывести сейчас: " +
           std::to_string(largest) + ".";
}

} // namespace sampling
