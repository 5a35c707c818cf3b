#pragma once

#include <QLabel>

// A label that reads as a link: it reports the pointer moving over it and leaving it, and a
// click (press and release of the left button on the label), which QLabel alone does not. Screen
// readers meet it as a link named by its text and described by its accessible description, with
// a press action that does what a click does.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent = nullptr);

    // What a click does, for a screen reader's press action as well.
    void Activate();

signals:
    void clicked();
    void mouseMoved(const QPoint& at);
    void mouseLeft();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
