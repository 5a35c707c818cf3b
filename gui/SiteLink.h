#pragma once

#include <QString>

class LinkLabel;

// The maker's web address, behind the link label of both windows. The label shows its host alone.
extern const QString SiteAddress;

// What both windows' Label2 does: it shows the host, sized to it, and is read out as a link to
// the address; it is underlined at rest and plain while the pointer moves over it; a click hands
// the address to the desktop.
void ShowSiteLink(LinkLabel* link);
void OpenSite();
void SetLinkUnderlined(LinkLabel* link, bool underlined);
