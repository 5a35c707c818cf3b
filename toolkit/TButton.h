#pragma once

#include "TControl.h"

class QPushButton;

namespace toolkit {

// A push button. It is never a default button: Enter and Escape elsewhere in the window press
// nothing; Space or a click on the button itself does.
class TButton : public TControl {
public:
    TButton(TForm* owner, const String& name);

    String Caption() const;
    void SetCaption(const String& caption);
    void Click();

    void SetProperty(const String& name, const PropertyValue& value,
                     const HandlerTable& handlers) override;

private:
    QPushButton* button_;
    TNotifyEvent onClick_;
};

} // namespace toolkit
