#include "Accessibility.h"

#include "Announcement.h"
#include "LinkLabel.h"

#include <QAccessibleWidget>

namespace desktop {

namespace {

class AccessibleWindow : public QAccessibleWidget {
public:
    explicit AccessibleWindow(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(kind);
    }
};

// Named by its text and described by the address it opens; a focusable link at the end of the Tab
// order, which screen readers can also press through its action.
class AccessibleLink : public QAccessibleWidget {
public:
    explicit AccessibleLink(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Label()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction())
            Label()->Activate();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    LinkLabel* Label() const { return static_cast<LinkLabel*>(widget()); }
};

// Named with the result it tells, and spoken by screen readers when it is said to show, though
// it never is on screen.
class AccessibleNotification : public QAccessibleWidget {
public:
    explicit AccessibleNotification(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}
};

QStringList& WindowClasses() {
    static QStringList classes;
    return classes;
}

// Qt asks with each class name of the object in turn, the most derived first.
QAccessibleInterface* AccessibleFor(const QString& className, QObject* object) {
    if (auto* link = qobject_cast<LinkLabel*>(object); link != nullptr && className == "LinkLabel")
        return new AccessibleLink(link);
    if (auto* announcement = qobject_cast<Announcement*>(object);
        announcement != nullptr && className == "desktop::Announcement")
        return new AccessibleNotification(announcement);
    if (object->isWidgetType() && static_cast<QWidget*>(object)->isWindow() &&
        WindowClasses().contains(className))
        return new AccessibleWindow(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibility(const QStringList& windowClasses) {
    static const bool installed = [] {
        QAccessible::installFactory(&AccessibleFor);
        return true;
    }();
    (void)installed;
    for (const QString& name : windowClasses)
        if (!WindowClasses().contains(name))
            WindowClasses() << name;
}

} // namespace desktop
