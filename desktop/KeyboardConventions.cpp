#include "KeyboardConventions.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace desktop {

namespace {

bool IsButtonPress(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// X (xcb) and Windows turn the Menu key into a context-menu event of their own; Wayland's
// platform, like the offscreen one, hands it on as a plain key.
bool PlatformOpensMenuForMenuKey() {
    static const bool opens = [] {
        const QString platform = QGuiApplication::platformName();
        return platform == u"xcb" || platform == u"windows";
    }();
    return opens;
}

bool IsContextMenuKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_F10)
        return key.modifiers() == Qt::ShiftModifier;
    return key.key() == Qt::Key_Menu && key.modifiers() == Qt::NoModifier &&
           !PlatformOpensMenuForMenuKey();
}

// The menu opens where the Menu key opens it: at the caret, or the widget's middle.
void OpenContextMenu(QWidget* widget) {
    const QRect caret = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint at = caret.isValid() ? caret.center() : widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

class KeyboardConventions : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !receiver->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(receiver);
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // The key's own widget, not a parent it is passed on to. Asked of its window rather
        // than of the application, which on Wayland may not yet count the window active when
        // the compositor has already given it the keyboard.
        if (widget->window()->focusWidget() != widget || !widget->isEnabled())
            return false;
        // Buttons in dialogs take Enter already, as auto-default buttons.
        if (auto* button = qobject_cast<QPushButton*>(widget);
            button != nullptr && !button->autoDefault() && IsButtonPress(key)) {
            if (!key.isAutoRepeat())
                button->click();
            return true;
        }
        if (IsContextMenuKey(key) && widget->contextMenuPolicy() != Qt::NoContextMenu &&
            widget->contextMenuPolicy() != Qt::PreventContextMenu) {
            OpenContextMenu(widget);
            return true;
        }
        return false;
    }
};

} // namespace

void UseKeyboardConventions(QApplication& application) {
    static KeyboardConventions* const installed = [&application] {
        auto* filter = new KeyboardConventions(&application);
        application.installEventFilter(filter);
        return filter;
    }();
    (void)installed;
}

} // namespace desktop

#include "KeyboardConventions.moc"
