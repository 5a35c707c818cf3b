#pragma once

#include <QImage>
#include <QString>

#include <future>

namespace desktop {

// A picture from a file or the resources, read by the format its name ends in and no other way:
// Qt then loads that format's reader alone, where a picture left to be recognised is first
// offered to every image plugin there is, each loaded for it.
QImage ReadPicture(const QString& file);

// The same on a thread beside the user interface's, one picture after another in the order
// asked, so that what the start needs is read while the windows are still being built. The
// result is a QImage, which any thread may hand on; a QPixmap is made from it on the user
// interface's thread. On Windows the picture is read at once, on the calling thread.
std::shared_future<QImage> ReadPictureAside(const QString& file);

} // namespace desktop
