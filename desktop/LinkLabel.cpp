#include "LinkLabel.h"

#include "Contrast.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <array>

namespace {

// WCAG's least contrast for text of this size.
constexpr double kReadableText = 4.5;

} // namespace

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    // Without tracking, moves are reported only while a button is held.
    setMouseTracking(true);
    FollowPalette();
}

void LinkLabel::Activate() {
    emit clicked();
}

// The palette reaches the label when its window sets the colour and whenever the desktop's theme
// changes while the program runs. Only the role the text is drawn in changes, never the palette,
// so the window's colour comes back with a palette where it reads again.
bool LinkLabel::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    // Reached with Tab; a click opens the address without taking the focus from where the user
    // was typing. Made focusable once polished, which a window does before it is first shown:
    // Qt gives a focusable label a text document of its own, laid out once in the application's
    // font before the label's, when it is given its text or polished, and the start then loads
    // a second face for nothing.
    if (event->type() == QEvent::Polish && focusPolicy() == Qt::NoFocus)
        setFocusPolicy(Qt::TabFocus);
    return handled;
}

void LinkLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange)
        FollowPalette();
    QLabel::changeEvent(event);
}

void LinkLabel::FollowPalette() {
    const QColor background = palette().color(backgroundRole());
    const auto contrast = [&](QPalette::ColorRole role) {
        return desktop::ContrastRatio(palette().color(role), background);
    };
    // The window's colour first, then the theme's link colour; where neither reads, whichever of
    // them and the theme's text stands out most.
    constexpr std::array kRoles{QPalette::WindowText, QPalette::Link, QPalette::Text};
    QPalette::ColorRole role = kRoles.front();
    for (const QPalette::ColorRole candidate : kRoles) {
        if (contrast(candidate) >= kReadableText) {
            role = candidate;
            break;
        }
        if (contrast(candidate) > contrast(role))
            role = candidate;
    }
    if (role != foregroundRole())
        setForegroundRole(role);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            Activate();
        event->accept();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->position().toPoint());
    QLabel::mouseMoveEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    emit mouseLeft();
    QLabel::leaveEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

// A press that ends outside the label is no click, as with a button.
void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        Activate();
}
