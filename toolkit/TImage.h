#pragma once

#include "TControl.h"

namespace toolkit {

class ImageWidget;

// A picture from the program's resources, decoded when the window is created.
class TImage : public TControl {
public:
    TImage(TForm* owner, const String& name);

    void SetProperty(const String& name, const PropertyValue& value,
                     const HandlerTable& handlers) override;

    ImageWidget* Picture() const { return image_; }

protected:
    bool IsWindowed() const override { return false; }

private:
    void LoadPicture(const PropertyValue& value);

    ImageWidget* image_;
};

} // namespace toolkit
