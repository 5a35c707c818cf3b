#pragma once

#include <QList>

struct QMetaObject;

namespace desktop {

// Screen readers meet top-level windows of the given classes (or derived from them) as windows
// named by their caption, also while minimised (where Qt would read the icon text, which the
// windows never set), and every LinkLabel as a link, every PictureLabel as a picture, and every
// Announcement as a notification. Installed once per process; later calls add classes.
void InstallAccessibility(const QList<const QMetaObject*>& windowClasses);

} // namespace desktop
