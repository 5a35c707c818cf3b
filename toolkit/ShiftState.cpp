#include "ShiftState.h"

namespace toolkit {

TShiftState ToShiftState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    std::uint8_t bits = 0;
    const auto add = [&bits](bool present, TShiftKey key) {
        if (present)
            bits |= static_cast<std::uint8_t>(key);
    };
    add(modifiers.testFlag(Qt::ShiftModifier), TShiftKey::ssShift);
    add(modifiers.testFlag(Qt::AltModifier), TShiftKey::ssAlt);
    add(modifiers.testFlag(Qt::ControlModifier), TShiftKey::ssCtrl);
    add(buttons.testFlag(Qt::LeftButton), TShiftKey::ssLeft);
    add(buttons.testFlag(Qt::RightButton), TShiftKey::ssRight);
    add(buttons.testFlag(Qt::MiddleButton), TShiftKey::ssMiddle);
    return TShiftState(bits);
}

} // namespace toolkit
