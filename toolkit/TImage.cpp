#include "TImage.h"

#include "ImageWidget.h"
#include "JpegDecoder.h"

#include <QFile>

namespace toolkit {

TImage::TImage(TForm* owner, const String& name)
    : TControl(owner, name, new ImageWidget()), image_(static_cast<ImageWidget*>(Widget())) {}

void TImage::LoadPicture(const PropertyValue& value) {
    const String path = value.AsString();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        value.Fail("no picture at " + path);
    const QByteArray bytes = file.readAll();
    try {
        image_->SetImage(DecodeJpeg(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                    static_cast<std::size_t>(bytes.size())));
    } catch (const EJpegError& error) {
        value.Fail("picture " + path + " cannot be decoded: " + error.what());
    }
}

void TImage::SetProperty(const String& name, const PropertyValue& value,
                         const HandlerTable& handlers) {
    if (name == "Picture")
        LoadPicture(value);
    else
        TControl::SetProperty(name, value, handlers);
}

} // namespace toolkit
