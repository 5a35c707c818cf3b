#pragma once

#include <QAbstractButton>

// A link: a button that paints its text alone, as a label would, and reports the pointer moving
// over it and leaving it. It is the last stop of its window's Tab chain, a click does not take the
// focus, and Enter or Space on it does what a click does. Screen readers meet it as a link named
// by its text and described by its accessible description, with a press action that does what a
// click does.
//
// Its text keeps the colour its window gives it wherever that reads against the background; on a
// palette where it would not (a dark or inverse theme), it takes the palette's own link colour.
class LinkLabel : public QAbstractButton {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // What a click does, for the keyboard and a screen reader's press action as well.
    void Activate();

signals:
    void mouseMoved(const QPoint& at);
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void FollowPalette();
};
