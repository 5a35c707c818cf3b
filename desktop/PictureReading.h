#pragma once

#include <QImage>
#include <QString>

namespace desktop {

// A picture from a file or the resources, read by the format its name ends in and no other way:
// Qt then loads that format's reader alone, where a picture left to be recognised is first
// offered to every image plugin there is, each loaded for it.
QImage ReadPicture(const QString& file);

} // namespace desktop
