#pragma once

#include <QList>

class QAction;
class QMenu;

namespace desktop {

// Adds to a menu that is deleted once closed an item for each of a window's lasting actions: the
// same caption with its access key, shortcut and state, and choosing it triggers the action. Qt
// ties an action's accessible object to the first menu that showed it, so a lasting action in such
// a menu would leave screen readers an invalid object in every later menu, which then stays silent.
void AddItemsFor(QMenu* menu, const QList<QAction*>& actions);

} // namespace desktop
