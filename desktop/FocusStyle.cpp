#include "FocusStyle.h"

#include "Contrast.h"
#include "LinkLabel.h"

#include <QApplication>
#include <QFocusFrame>
#include <QFrame>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace desktop {

namespace {

constexpr int kRingWidth = 2;
// Against the faces and fields it lies on; a ring this dark (or light) still stands out by 3:1 from
// the outline of a button or field it covers.
constexpr double kRingContrast = 7.0;

// The control whose ring a focus frame draws, from the option the frame fills in.
const QWidget* RingedControl(const QStyleOption* option) {
    const auto* frame =
        option != nullptr ? qobject_cast<const QFocusFrame*>(option->styleObject) : nullptr;
    return frame != nullptr && frame->parentWidget() != nullptr ? frame->widget() : nullptr;
}

// Along the inner edge of a control with a face or frame of its own, over its outline; around one
// without, such as a label or a link whose text fills its box, where the window has room beside it.
bool RingOutside(const QWidget* control, const QWidget* frameParent) {
    const auto* frame = qobject_cast<const QFrame*>(control);
    const bool bare = (frame != nullptr && frame->frameShape() == QFrame::NoFrame) ||
                      qobject_cast<const LinkLabel*>(control) != nullptr;
    if (!bare)
        return false;
    const QPoint at = control->parentWidget()->mapTo(frameParent, control->pos());
    return frameParent->rect().contains(
        QRect(at, control->size()).adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth));
}

} // namespace

FocusStyle::FocusStyle(QStyle* style) : QProxyStyle(style) {}

void FocusStyle::polish(QApplication* application) {
    QProxyStyle::polish(application);
    connect(application, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

void FocusStyle::unpolish(QApplication* application) {
    disconnect(application, &QApplication::focusChanged, this, nullptr);
    delete frame_;
    QProxyStyle::unpolish(application);
}

void FocusStyle::FocusMoved(QWidget* now) {
    if (now == nullptr || now->isWindow()) {
        if (frame_)
            frame_->setWidget(nullptr);
        return;
    }
    // The frame lives in the window of the control it rings, and goes with that window.
    if (!frame_)
        frame_ = new QFocusFrame(now->window());
    frame_->setWidget(now);
}

int FocusStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const {
    if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin) {
        const QWidget* control = RingedControl(option);
        if (control == nullptr)
            return 0;
        const auto* frame = static_cast<const QFocusFrame*>(option->styleObject);
        return RingOutside(control, frame->parentWidget()) ? kRingWidth : 0;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int FocusStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    switch (hint) {
    case SH_FocusFrame_AboveWidget:
        return 1;
    case SH_FocusFrame_Mask:
        // The frame covers the ring alone, so the control shows and repaints through it.
        if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData);
            mask != nullptr && option != nullptr) {
            mask->region = QRegion(option->rect)
                               .subtracted(QRegion(option->rect.adjusted(
                                   kRingWidth, kRingWidth, -kRingWidth, -kRingWidth)));
            return 1;
        }
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void FocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    const QWidget* control = element == CE_FocusFrame ? RingedControl(option) : nullptr;
    if (control == nullptr) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The ring lies on the window's face around the control, or on the control's own face and
    // field inside it; the highlight colour, darker or lighter as needed, stands out from both.
    const QPalette& palette = control->palette();
    const QColor ring =
        StandingOut(palette.color(QPalette::Highlight),
                    {palette.color(QPalette::Window), palette.color(QPalette::Base),
                     widget != nullptr ? widget->parentWidget()->palette().color(QPalette::Window)
                                       : palette.color(QPalette::Window)},
                    kRingContrast);
    const QRect& box = option->rect;
    painter->fillRect(box.left(), box.top(), box.width(), kRingWidth, ring);
    painter->fillRect(box.left(), box.bottom() - kRingWidth + 1, box.width(), kRingWidth, ring);
    painter->fillRect(box.left(), box.top(), kRingWidth, box.height(), ring);
    painter->fillRect(box.right() - kRingWidth + 1, box.top(), kRingWidth, box.height(), ring);
}

void UseFocusStyle() {
    // A style of its own underneath: the proxy owns and deletes it.
    QApplication::setStyle(new FocusStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace desktop
