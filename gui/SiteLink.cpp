#include "SiteLink.h"

#include "desktop/LinkLabel.h"

#include <QDesktopServices>
#include <QUrl>

#include <string_view>

// The address is the project's home page, set once in the build (it goes into the package's
// metadata as well).
static_assert(std::string_view(KALVETRA_SITE_ADDRESS).starts_with("http://"));
const QString SiteAddress = QStringLiteral(KALVETRA_SITE_ADDRESS);

void ShowSiteLink(LinkLabel* link) {
    link->setText(QUrl(SiteAddress).host());
    // Sized to its text, which a face wider than the designed one would clip in its box.
    link->adjustSize();
    link->setAccessibleDescription(SiteAddress);
}

void OpenSite() {
    // The address goes to the desktop as a URL, never through a shell or a command line, so no
    // character in it can become a command. Whether a browser opened it is not the program's
    // concern.
    QDesktopServices::openUrl(QUrl(SiteAddress, QUrl::StrictMode));
}

void SetLinkUnderlined(LinkLabel* link, bool underlined) {
    QFont font = link->font();
    font.setUnderline(underlined);
    link->setFont(font);
}
