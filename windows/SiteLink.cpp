#include "SiteLink.h"

#include "toolkit/Shell.h"

const toolkit::String SiteAddress = "http://kalvetra.example";

void SiteLinkClick() {
    toolkit::OpenDocument(SiteAddress);
}

void SiteLinkMouseMove(toolkit::TLabel* link) {
    link->Font()->SetStyle({});
}

void SiteLinkMouseLeave(toolkit::TLabel* link) {
    link->Font()->SetStyle({toolkit::TFontStyle::fsUnderline});
}
