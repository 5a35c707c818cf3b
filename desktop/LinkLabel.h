#pragma once

#include <QLabel>

// A label that reads as a link: it reports the pointer moving over it and leaving it, and a
// click (press and release of the left button on the label), which QLabel alone does not. It is
// the last stop of its window's Tab chain, and Enter or Space on it does what a click does. Screen
// readers meet it as a link named by its text and described by its accessible description, with
// a press action that does what a click does.
//
// Its text keeps the colour its window gives it wherever that reads against the background; on a
// palette where it would not (a dark or inverse theme), it takes the palette's own link colour.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent = nullptr);

    // What a click does, for the keyboard and a screen reader's press action as well.
    void Activate();

signals:
    void clicked();
    void mouseMoved(const QPoint& at);
    void mouseLeft();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FollowPalette();

    bool pressed_ = false;
};
