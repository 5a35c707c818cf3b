#include "Accessibility.h"

#include "Announcement.h"
#include "LinkLabel.h"
#include "PictureLabel.h"

#include <QAccessibleWidget>

#include <algorithm>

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

// A picture, named and described by its form, also before its pixels are read (a label whose
// picture is not read yet would be read out as text).
class AccessiblePicture : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit AccessiblePicture(PictureLabel* label)
        : QAccessibleWidget(label, QAccessible::Graphic) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString imageDescription() const override { return widget()->toolTip(); }
    QSize imageSize() const override { return widget()->size(); }
    QPoint imagePosition() const override { return widget()->mapToGlobal(QPoint(0, 0)); }
};

// Named with the result it tells, and spoken by screen readers when it is said to show, though
// it never is on screen.
class AccessibleNotification : public QAccessibleWidget {
public:
    explicit AccessibleNotification(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}
};

QList<const QMetaObject*>& WindowClasses() {
    static QList<const QMetaObject*> classes;
    return classes;
}

// Qt asks with each class name of the object in turn, the most derived first; the object's type
// answers at the first, so a renamed class keeps its interface.
QAccessibleInterface* AccessibleFor(const QString& /*className*/, QObject* object) {
    if (auto* link = qobject_cast<LinkLabel*>(object))
        return new AccessibleLink(link);
    if (auto* picture = qobject_cast<PictureLabel*>(object))
        return new AccessiblePicture(picture);
    if (auto* announcement = qobject_cast<Announcement*>(object))
        return new AccessibleNotification(announcement);
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget != nullptr && widget->isWindow() &&
        std::ranges::any_of(WindowClasses(), [object](const QMetaObject* windowClass) {
            return windowClass->cast(object) != nullptr;
        }))
        return new AccessibleWindow(widget);
    return nullptr;
}

} // namespace

void InstallAccessibility(const QList<const QMetaObject*>& windowClasses) {
    static const bool installed = [] {
        QAccessible::installFactory(&AccessibleFor);
        return true;
    }();
    (void)installed;
    for (const QMetaObject* windowClass : windowClasses)
        if (!WindowClasses().contains(windowClass))
            WindowClasses() << windowClass;
}

} // namespace desktop
