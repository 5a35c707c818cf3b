#include "MenuItems.h"

#include <QAction>
#include <QMenu>

namespace desktop {

void AddItemsFor(QMenu* menu, const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        auto* item = new QAction(action->icon(), action->text(), menu);
        item->setObjectName(action->objectName());
        item->setShortcut(action->shortcut());
        item->setEnabled(action->isEnabled());
        QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
        menu->addAction(item);
    }
}

} // namespace desktop
