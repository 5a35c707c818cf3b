#include "TEdit.h"

#include <QLineEdit>

namespace toolkit {

TEdit::TEdit(TForm* owner, const String& name)
    : TControl(owner, name, new QLineEdit()), edit_(static_cast<QLineEdit*>(Widget())) {
    FontChanged();
}

String TEdit::Text() const {
    return edit_->text().toStdString();
}

void TEdit::SetText(const String& text) {
    edit_->setText(QString::fromStdString(text));
}

void TEdit::SetProperty(const String& name, const PropertyValue& value,
                        const HandlerTable& handlers) {
    if (name == "Text")
        SetText(value.AsString());
    else
        TControl::SetProperty(name, value, handlers);
}

} // namespace toolkit
