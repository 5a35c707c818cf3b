#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace desktop {

enum class MessageKind { Error, Information };

// A message box over `parent`, captioned with the application's name, as every box of the
// program is.
void ShowMessage(QWidget* parent, MessageKind kind, const QString& text);

// Tests take the boxes instead of showing them; an empty presenter restores the boxes.
using MessagePresenter =
    std::function<void(MessageKind kind, const QString& caption, const QString& text)>;
void SetMessagePresenter(MessagePresenter presenter);

// The error box for an exception that escaped a handler. Call it from a catch block.
void ShowHandlerError();

// Wraps a window's handler for connecting to a signal. Qt gives an exception that leaves a slot
// no meaning, so one that escapes the handler is shown in an error box, and the program goes on.
template <class Window, class... Args>
auto Reported(Window* window, void (Window::*handler)(Args...)) {
    return [window, handler](Args... args) {
        try {
            (window->*handler)(args...);
        } catch (...) {
            ShowHandlerError();
        }
    };
}

} // namespace desktop
