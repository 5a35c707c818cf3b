#pragma once

#include "Types.h"

#include <functional>
#include <variant>

namespace toolkit {

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// A published handler of any of the event kinds a description can bind.
using EventHandler = std::variant<TNotifyEvent, TMouseMoveEvent, TCloseEvent>;

void ReportHandlerException();
void FlushPendingUpdates();

// Runs one event handler the way the event loop does: an exception escaping it is reported in
// the application's error box and the program goes on; afterwards every control whose content
// changed during the handler shows it, once.
template <class Handler, class... Args> void Fire(const Handler& handler, Args&&... args) {
    if (!handler)
        return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (...) {
        ReportHandlerException();
    }
    FlushPendingUpdates();
}

} // namespace toolkit
