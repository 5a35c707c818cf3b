#pragma once

#include <QLabel>

#include <functional>

namespace toolkit {

// A label that reports the pointer moving over it, leaving it, and clicks (press and release on
// the label), which QLabel alone does not.
class LabelWidget : public QLabel {
public:
    LabelWidget();

    std::function<void(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)>
        onMouseMove;
    std::function<void()> onMouseLeave;
    std::function<void()> onClick;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace toolkit
