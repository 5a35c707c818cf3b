#pragma once

#include "Types.h"

#include <Qt>

namespace toolkit {

TShiftState ToShiftState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

} // namespace toolkit
