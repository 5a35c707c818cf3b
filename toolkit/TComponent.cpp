#include "TComponent.h"

namespace toolkit {

void TComponent::SetProperty(const String& name, const PropertyValue& value, const HandlerTable&) {
    value.Fail("no property '" + name + "' in this class");
}

} // namespace toolkit
