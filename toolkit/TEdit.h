#pragma once

#include "TControl.h"

class QLineEdit;

namespace toolkit {

// A one-line text field.
class TEdit : public TControl {
public:
    TEdit(TForm* owner, const String& name);

    String Text() const;
    void SetText(const String& text);

    void SetProperty(const String& name, const PropertyValue& value,
                     const HandlerTable& handlers) override;

private:
    QLineEdit* edit_;
};

} // namespace toolkit
