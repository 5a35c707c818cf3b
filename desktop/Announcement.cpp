#include "Announcement.h"

#include <QAccessible>

namespace desktop {

Announcement::Announcement(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("Announcement"));
    hide();
}

// Screen readers drop text that changes in a control without the focus, and a changed name or
// description reaches them without its text. A notification that shows is spoken, whatever has
// the focus, and speaking it again needs only the event again.
void Announce(QWidget* widget, const QString& text) {
    QWidget* window = widget->window();
    auto* announcement = window->findChild<Announcement*>(QString(), Qt::FindDirectChildrenOnly);
    if (announcement == nullptr)
        announcement = new Announcement(window);
    announcement->setAccessibleName(text);
    QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace desktop
