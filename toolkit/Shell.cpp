#include "Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace toolkit {

void OpenDocument(const String& address) {
    // The address goes to the desktop as a URL, never through a shell or a command line, so no
    // character in it can become a command.
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

} // namespace toolkit
