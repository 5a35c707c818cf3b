#include "TButton.h"

#include <QPushButton>

namespace toolkit {

TButton::TButton(TForm* owner, const String& name)
    : TControl(owner, name, new QPushButton()), button_(static_cast<QPushButton*>(Widget())) {
    button_->setAutoDefault(false);
    button_->setDefault(false);
    button_->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(button_, &QPushButton::clicked, button_, [this] { Click(); });
    FontChanged();
}

String TButton::Caption() const {
    return button_->text().replace(QLatin1String("&&"), QLatin1String("&")).toStdString();
}

void TButton::SetCaption(const String& caption) {
    // An ampersand is shown, not taken as a keyboard accelerator the caption never asked for.
    button_->setText(
        QString::fromStdString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
}

void TButton::Click() {
    Fire(onClick_, static_cast<TObject*>(this));
}

void TButton::SetProperty(const String& name, const PropertyValue& value,
                          const HandlerTable& handlers) {
    if (name == "Caption")
        SetCaption(value.AsString());
    else if (name == "OnClick")
        onClick_ = handlers.Get<TNotifyEvent>(value);
    else
        TControl::SetProperty(name, value, handlers);
}

} // namespace toolkit
