#pragma once

#include "TComponent.h"

#include <memory>

namespace toolkit {

// Creates a component of a class named in a window description; an unknown class name is a
// description error reported against the entry.
std::unique_ptr<TComponent> CreateComponent(const String& className, TForm* owner,
                                            const String& name, const PropertyValue& entry);

} // namespace toolkit
