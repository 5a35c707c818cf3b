#pragma once

#include <QIcon>
#include <QImage>
#include <QList>

#include <future>

namespace desktop {

// An icon whose sizes are still being read (ReadPictureAside): it takes them, waiting for any
// not yet read, when it is first asked for a size or a picture, which a window does when it is
// made on screen.
QIcon PendingIcon(QList<std::shared_future<QImage>> sizes);

} // namespace desktop
