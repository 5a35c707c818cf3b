#include "Description.h"

#include <QJsonArray>
#include <QJsonObject>

namespace toolkit {

void PropertyValue::Fail(const String& what) const {
    throw EDescriptionError(path_ + ": " + what);
}

int PropertyValue::AsInt() const {
    if (!value_.isDouble())
        Fail("a whole number is expected");
    const double number = value_.toDouble();
    if (number != static_cast<double>(static_cast<int>(number)))
        Fail("a whole number is expected");
    return static_cast<int>(number);
}

bool PropertyValue::AsBool() const {
    if (!value_.isBool())
        Fail("true or false is expected");
    return value_.toBool();
}

String PropertyValue::AsString() const {
    if (!value_.isString())
        Fail("a text is expected");
    return value_.toString().toStdString();
}

std::vector<String> PropertyValue::AsStringList() const {
    if (!value_.isArray())
        Fail("a list of names is expected");
    std::vector<String> names;
    for (const QJsonValue& item : value_.toArray()) {
        if (!item.isString())
            Fail("a list of names is expected");
        names.push_back(item.toString().toStdString());
    }
    return names;
}

std::vector<std::pair<String, PropertyValue>> PropertyValue::AsObject() const {
    if (!value_.isObject())
        Fail("a group of properties is expected");
    std::vector<std::pair<String, PropertyValue>> members;
    const QJsonObject object = value_.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const String key = it.key().toStdString();
        members.emplace_back(key, PropertyValue(path_ + "." + key, it.value()));
    }
    return members;
}

std::vector<PropertyValue> PropertyValue::AsList() const {
    if (!value_.isArray())
        Fail("a list is expected");
    std::vector<PropertyValue> items;
    const QJsonArray array = value_.toArray();
    for (qsizetype i = 0; i < array.size(); ++i)
        items.emplace_back(path_ + "[" + std::to_string(i) + "]", array.at(i));
    return items;
}

void HandlerTable::Publish(String name, EventHandler handler) {
    handlers_.insert_or_assign(std::move(name), std::move(handler));
}

} // namespace toolkit
