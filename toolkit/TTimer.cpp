#include "TTimer.h"

#include "Events.h"

#include <QTimer>

namespace toolkit {

TTimer::TTimer(TForm* owner, const String& name)
    : TComponent(owner, name), timer_(std::make_unique<QTimer>()) {
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(),
                     [this] { Fire(onTimer_, static_cast<TObject*>(this)); });
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Restart();
}

void TTimer::SetInterval(int milliseconds) {
    interval_ = milliseconds;
    Restart();
}

void TTimer::Restart() {
    if (!loaded_)
        return;
    timer_->stop();
    if (enabled_ && interval_ > 0 && onTimer_)
        timer_->start(interval_);
}

void TTimer::Loaded() {
    loaded_ = true;
    Restart();
}

void TTimer::SetProperty(const String& name, const PropertyValue& value,
                         const HandlerTable& handlers) {
    if (name == "Enabled")
        enabled_ = value.AsBool();
    else if (name == "Interval")
        interval_ = value.AsInt();
    else if (name == "OnTimer")
        onTimer_ = handlers.Get<TNotifyEvent>(value);
    else
        TComponent::SetProperty(name, value, handlers);
}

} // namespace toolkit
