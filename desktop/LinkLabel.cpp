#include "LinkLabel.h"

#include "Contrast.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <array>

namespace {

// WCAG's least contrast for text of this size.
constexpr double kReadableText = 4.5;

constexpr Qt::Alignment kTextAlignment = Qt::AlignLeft | Qt::AlignTop;

} // namespace

LinkLabel::LinkLabel(QWidget* parent) : QAbstractButton(parent) {
    // Drawn in the window's colours, as a label is, not a button's.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    // Reached with Tab; a click opens the address without taking the focus from where the user
    // was typing.
    setFocusPolicy(Qt::TabFocus);
    // Without tracking, moves are reported only while a button is held.
    setMouseTracking(true);
    FollowPalette();
}

QSize LinkLabel::sizeHint() const {
    const QRect box = fontMetrics().boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                                 kTextAlignment, text());
    const QMargins margins = contentsMargins();
    return box.size().grownBy(margins);
}

QSize LinkLabel::minimumSizeHint() const {
    return sizeHint();
}

void LinkLabel::Activate() {
    click();
}

void LinkLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(),
                          QStyle::visualAlignment(layoutDirection(), kTextAlignment), palette(),
                          isEnabled(), text(), foregroundRole());
}

// The palette reaches the link when its window sets the colour and whenever the desktop's theme
// changes while the program runs. Only the role the text is drawn in changes, never the palette,
// so the window's colour comes back with a palette where it reads again.
void LinkLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange)
        FollowPalette();
    QAbstractButton::changeEvent(event);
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
    if (role != foregroundRole()) {
        setForegroundRole(role);
        update();
    }
}

// Enter as well as Space, as a link in a browser takes them, each once per press.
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
        QAbstractButton::keyPressEvent(event);
    }
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->position().toPoint());
    QAbstractButton::mouseMoveEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    emit mouseLeft();
    QAbstractButton::leaveEvent(event);
}
