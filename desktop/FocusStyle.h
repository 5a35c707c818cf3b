#pragma once

#include <QPointer>
#include <QProxyStyle>

class QFocusFrame;

namespace desktop {

// The style in use, with a focus ring every control shows while it holds the focus: two pixels
// wide, along the control's inner edge, or around a frameless one such as a link. The ring stands
// out from the faces it is drawn on by 7:1, and so from the outline it covers by 3:1, where the
// styles' own focus marks (a one-pixel line, or only a caret in the text fields) fall short of
// what a user with low vision sees. Controls without the focus look as the style draws them.
class FocusStyle : public QProxyStyle {
    Q_OBJECT

public:
    explicit FocusStyle(QStyle* style);

    void polish(QApplication* application) override;
    void unpolish(QApplication* application) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    void FocusMoved(QWidget* now);

    // One ring for the application: one control holds the focus at a time.
    QPointer<QFocusFrame> frame_;
};

// The application's style from now on: the one in use, with the focus ring.
void UseFocusStyle();

} // namespace desktop
