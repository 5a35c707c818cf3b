#pragma once

#include "Description.h"
#include "Types.h"

namespace toolkit {

class TForm;

// Anything a window description can create: named, owned by its window, configured property by
// property, then told that loading is over.
class TComponent : public TObject {
public:
    TComponent(TForm* owner, String name) : owner_(owner), name_(std::move(name)) {}
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const String& Name() const { return name_; }
    TForm* Owner() const { return owner_; }

    // Applies one property of the description; an unknown name is a description error.
    virtual void SetProperty(const String& name, const PropertyValue& value,
                             const HandlerTable& handlers);
    virtual void Loaded() {}

protected:
    void SetName(String name) { name_ = std::move(name); }

private:
    TForm* owner_;
    String name_;
};

} // namespace toolkit
