#pragma once

#include "Events.h"
#include "Types.h"

#include <QJsonValue>

#include <map>
#include <vector>

namespace toolkit {

// One property value of a window description, read with checks: a value of the wrong kind is a
// description error naming the property, not a silent zero.
class PropertyValue {
public:
    PropertyValue(String path, QJsonValue value)
        : path_(std::move(path)), value_(std::move(value)) {}

    int AsInt() const;
    bool AsBool() const;
    String AsString() const;
    std::vector<String> AsStringList() const;
    std::vector<std::pair<String, PropertyValue>> AsObject() const;
    std::vector<PropertyValue> AsList() const;
    const String& Path() const { return path_; }

    [[noreturn]] void Fail(const String& what) const;

private:
    String path_;
    QJsonValue value_;
};

// The handlers a window class publishes, by name. Binding asks for a handler of the event's own
// kind, so a misspelt name or a handler of the wrong signature stops the window's creation.
class HandlerTable {
public:
    void Publish(String name, EventHandler handler);

    template <class Event> Event Get(const PropertyValue& value) const {
        const String name = value.AsString();
        const auto found = handlers_.find(name);
        if (found == handlers_.end())
            value.Fail("no handler named '" + name + "'");
        const Event* handler = std::get_if<Event>(&found->second);
        if (handler == nullptr)
            value.Fail("handler '" + name + "' does not fit this event");
        return *handler;
    }

private:
    std::map<String, EventHandler> handlers_;
};

} // namespace toolkit
