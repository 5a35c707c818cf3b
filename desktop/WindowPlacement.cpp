#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// A Wayland client cannot place its windows: the compositor does, and ignores a move.
bool CompositorPlacesWindows() {
    static const bool places = QGuiApplication::platformName().startsWith(u"wayland");
    return places;
}

} // namespace

WindowPlacement::WindowPlacement(QWidget* window, DesignedSize designed, ScreenFit fit)
    : QObject(window), window_(window), designed_(designed), fit_(fit),
      designSize_(window->size()) {
    window->installEventFilter(this);
    FitScreen();
    // Placed before the native window exists, Qt asks the window manager to put the frame, not
    // the client area, at this place; the window manager then moves the client area inside its
    // frame, and that move tells the frame's size.
    if (!CompositorPlacesWindows())
        window->move(CentredTopLeft());
}

bool WindowPlacement::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        TakeCompositorsStates();
        break;
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        KeepFixedSize();
        break;
    default:
        break;
    }
    switch (event->type()) {
    case QEvent::Show:
    // A window manager may frame a window without moving its client area, which Qt learns
    // without telling the widget; the window is framed by the time it is first activated.
    case QEvent::WindowActivate:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::WindowStateChange:
        FrameMayHaveChanged();
        break;
    default:
        break;
    }
    return false;
}

void WindowPlacement::FrameMayHaveChanged() {
    // A maximised window's frame is the window manager's business, not the design's.
    if (!window_->isVisible() ||
        (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QSize extra = window_->frameGeometry().size() - window_->size();
    // Qt on Wayland draws no title bar in full screen, and leaving it the window shows for a
    // moment without one: a frame once drawn is taken to stay.
    if (extra == frameExtra_ || extra.width() < 0 || extra.height() < 0 ||
        (extra.isNull() && !frameExtra_.isNull()))
        return;
    const bool firstFrame = frameExtra_ == QSize(0, 0);
    frameExtra_ = extra;
    if (designed_ == DesignedSize::Frame)
        window_->resize((designSize_ - frameExtra_).expandedTo(QSize(1, 1)));
    // Centred before its frame was known, the window sits off centre by half the frame, and may
    // pass the screen's edge by the frame's size.
    if (firstFrame && !CompositorPlacesWindows()) {
        FitScreen();
        window_->move(CentredTopLeft());
    }
}

// Resizing respects the window's minimum size, and a window of fixed size stays as it is.
void WindowPlacement::FitScreen() {
    if (fit_ != ScreenFit::WithinAvailableArea)
        return;
    const QSize room = AvailableArea().size() - frameExtra_;
    if (!room.isValid() || (window_->width() <= room.width() && window_->height() <= room.height()))
        return;
    window_->resize(window_->size().boundedTo(room));
    if (designed_ == DesignedSize::Frame)
        designSize_ = window_->size() + frameExtra_;
}

// The screen a window opens on is the one under the desktop's centre, where it is placed.
QRect WindowPlacement::AvailableArea() const {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return {};
    const QScreen* screen = QGuiApplication::screenAt(primary->virtualGeometry().center());
    return (screen != nullptr ? screen : primary)->availableGeometry();
}

QPoint WindowPlacement::CentredTopLeft() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen != nullptr ? screen->virtualGeometry() : QRect();
    const QSize outer =
        designed_ == DesignedSize::Frame ? designSize_ : window_->size() + frameExtra_;
    QPoint topLeft(desktop.left() + std::max(0, (desktop.width() - outer.width()) / 2),
                   desktop.top() + std::max(0, (desktop.height() - outer.height()) / 2));
    // Off a panel where the window fits beside it; the title bar stays on screen where it does
    // not. Several screens together keep the window centred across them.
    const QRect available = screen != nullptr ? screen->availableVirtualGeometry() : QRect();
    if (fit_ == ScreenFit::WithinAvailableArea && available.isValid()) {
        topLeft.setX(std::max(available.left(),
                              std::min(topLeft.x(), available.right() + 1 - outer.width())));
        topLeft.setY(std::max(available.top(),
                              std::min(topLeft.y(), available.bottom() + 1 - outer.height())));
    }
    return topLeft;
}

// Weston, GNOME and KDE maximise any window from their keys or its title bar, and xdg-shell then
// wants the window exactly the size they give: Qt 6.4 keeps a window of fixed size at that size
// in a maximised state, and the compositor ends the connection over it. So on Wayland such a
// window's native window is left without a largest size, the compositor told only its smallest,
// and the window holds its designed size itself whenever it is not maximised or full screen.
void WindowPlacement::TakeCompositorsStates() {
    if (!CompositorPlacesWindows() || window_->minimumSize() != window_->maximumSize())
        return;
    fixedSize_ = window_->maximumSize();
    if (QWindow* native = window_->windowHandle())
        native->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void WindowPlacement::KeepFixedSize() {
    if (fixedSize_.isEmpty() ||
        (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) ||
        window_->size() == fixedSize_)
        return;
    window_->resize(fixedSize_);
}
