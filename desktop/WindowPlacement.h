#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

// Centres a window's frame on the whole desktop (all screens together) for its first showing;
// later showings leave it where the user put it. Where the design gives a window's outer size,
// the frame included, the client area is shrunk by the frame once the window manager has drawn
// one. Qt knows a window's frame only after it is shown, so the window is centred again then.
// A window that asks to fit its screen and would not fit the area the screen leaves to windows
// (less panels and docks) opens smaller, as far as its minimum size allows, and inside that area;
// the others keep the plain centring, whatever the screen.
// On Wayland, where the compositor places windows, no window is moved; a window of fixed size
// takes the size the compositor gives when it maximises it, and its own size back after.
// Made in the window's constructor, before the window is first shown.
class WindowPlacement : public QObject {
    Q_OBJECT

public:
    enum class DesignedSize { Client, Frame };
    enum class ScreenFit { Centred, WithinAvailableArea };

    // The window's present size is its designed size.
    WindowPlacement(QWidget* window, DesignedSize designed, ScreenFit fit = ScreenFit::Centred);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FrameMayHaveChanged();
    void TakeCompositorsStates();
    void KeepFixedSize();
    void FitScreen();
    QRect AvailableArea() const;
    QPoint CentredTopLeft() const;

    QWidget* window_;
    DesignedSize designed_;
    ScreenFit fit_;
    QSize designSize_;
    QSize frameExtra_{0, 0}; // outer size less client size, once the window manager has framed it
    QSize fixedSize_;        // on Wayland, a window of fixed size: the size it keeps when normal
};
