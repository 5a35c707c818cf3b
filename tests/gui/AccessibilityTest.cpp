#include "ListDriving.h"
#include "WindowTesting.h"
#include "desktop/Announcement.h"
#include "desktop/Messages.h"
#include "desktop/SaveFile.h"
#include "gui/ListHistogram.h"
#include "gui/Unit1.h"
#include "gui/banner.h"
#include "sampling/Generator.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// What the window last told screen readers as a notification; empty once Forget() has run, or
// when it never told anything. Qt sends the notification's events only to a screen reader on a
// real desktop, which the end-to-end test listens as.
class Told {
public:
    explicit Told(QWidget* window) : window_(window) {}

    QString Last() const {
        auto* announcement = window_->findChild<desktop::Announcement*>();
        if (announcement == nullptr)
            return {};
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(announcement);
        if (read->role() != QAccessible::Notification || announcement->isVisible())
            return u"<not a hidden notification>"_s;
        return read->text(QAccessible::Name);
    }

    void Forget() {
        if (auto* announcement = window_->findChild<desktop::Announcement*>())
            announcement->setAccessibleName({});
    }

private:
    QWidget* window_;
};

QString Description(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

void CloseMenu(QMenu* menu) {
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// What a screen-reader user gets that a sighted user sees: a spoken result after every action,
// menus that speak each time, the desktop's keys, and the histogram in words.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        desktop::SetMessagePresenter(
            [this](desktop::MessageKind, const QString& caption, const QString& text) {
                boxes_ << caption + u" | "_s + text;
            });
    }
    void cleanupTestCase() { desktop::SetMessagePresenter({}); }

    void init() {
        sampling::SetSeedClock([] { return std::uint32_t{2}; });
        form_ = std::make_unique<TForm1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    void cleanup() {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            CloseMenu(menu);
        form_.reset();
        sampling::SetSeedClock(nullptr);
        boxes_.clear();
    }

    void aPressTellsHowManyValuesItListed_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("told");
        QTest::newRow("500") << "500"
                             << "выведено 500 значений";
        QTest::newRow("one") << "1"
                             << "выведено 1 значение";
        QTest::newRow("22") << "22"
                            << "выведено 22 значения";
        QTest::newRow("zero") << "0"
                              << "список пуст";
        QTest::newRow("negative") << "-3"
                                  << "список пуст";
        QTest::newRow("unreadable") << "abc"
                                    << "список пуст";
    }
    void aPressTellsHowManyValuesItListed() {
        QFETCH(QString, count);
        QFETCH(QString, told);
        Child<QLineEdit>(*form_, u"Edit_n"_s)->setText(count);
        QPushButton* generate = Child<QPushButton>(*form_, u"Button_work"_s);
        generate->setFocus();
        Told told_(form_.get());
        for (int press = 1; press <= 2; ++press) {
            // Every press is told, also one that lists what the list already showed.
            told_.Forget();
            QTest::mouseClick(generate, Qt::LeftButton);
            QCOMPARE(told_.Last(), told);
        }
        QCOMPARE(QApplication::focusWidget(), generate);
    }

    // Entering the list tells what it holds: the press's count, or that the user changed it.
    void theListSaysWhatItHolds() {
        QPlainTextEdit* list = ListEditor(*form_);
        QCOMPARE(Description(list), QString());
        ListValues(*form_, 500);
        QCOMPARE(Description(list), u"500 значений"_s);
        QTest::keyClicks(list, u"1"_s);
        QCOMPARE(Description(list), u"список изменён вручную"_s);
        list->clear();
        QCOMPARE(Description(list), QString());
    }

    void aRefusedPressIsToldByItsBoxAlone() {
        sampling::SetSeedClock([] { return std::uint32_t{12345}; });
        ListValues(*form_, 3);
        Told told(form_.get());
        told.Forget();
        Child<QLineEdit>(*form_, u"Edit_n"_s)->setText(u"20000"_s);
        QTest::mouseClick(Child<QPushButton>(*form_, u"Button_work"_s), Qt::LeftButton);
        QCOMPARE(boxes_.size(), 1);
        QCOMPARE(told.Last(), QString());
        QCOMPARE(Description(ListEditor(*form_)), u"3 значения"_s);
    }

    void savingAndCopyingAreTold() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        ListValues(*form_, 5);
        Told told(form_.get());
        desktop::SetNextSaveAnswer(folder.filePath(u"normal.txt"_s));
        Child<QAction>(*form_, u"SaveList"_s)->trigger();
        QCOMPARE(told.Last(), u"список сохранён: normal.txt"_s);
        told.Forget();
        desktop::SetNextSaveAnswer(folder.filePath(u"missing/normal.txt"_s));
        Child<QAction>(*form_, u"SaveList"_s)->trigger();
        QCOMPARE(told.Last(), QString());
        QCOMPARE(boxes_.size(), 1);
        Child<QAction>(*form_, u"CopyCommand"_s)->trigger();
        QCOMPARE(told.Last(), u"команда скопирована"_s);
    }

    // Each opening of a menu gives screen readers items that belong to it. An item that still
    // belongs to a menu closed before is invalid, and screen readers fall silent at it.
    void menusReadTheSameEveryTime_data() {
        QTest::addColumn<QString>("menu");
        QTest::newRow("list") << "list";
        QTest::newRow("chart") << "chart";
    }
    void menusReadTheSameEveryTime() {
        QFETCH(QString, menu);
        QWidget* owner = MenuOwner(menu);
        QVERIFY(owner != nullptr);
        QStringList firstItems;
        for (int opening = 1; opening <= 3; ++opening) {
            QMenu* popup = OpenMenu(owner);
            QVERIFY2(popup != nullptr, "Shift+F10 opened no menu");
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(popup);
            QStringList items;
            for (int i = 0; i < read->childCount(); ++i) {
                QAccessibleInterface* item = read->child(i);
                QVERIFY2(item->isValid(), qPrintable(u"opening %1, item %2"_s.arg(opening).arg(i)));
                QCOMPARE(item->parent()->object(), popup);
                items << item->text(QAccessible::Name);
            }
            if (opening == 1)
                firstItems = items;
            QCOMPARE(items, firstItems);
            CloseMenu(popup);
        }
        QVERIFY(!firstItems.filter(u"…"_s).isEmpty());
    }

    // Shift+F10 and the Menu key open the focused control's menu from the keyboard. X and
    // Windows make the Menu key's menu themselves; Wayland's platform, like the offscreen one
    // the tests run on, passes it on as a key, which the program takes.
    void theMenuKeysOpenTheMenu_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (const char* menu : {"list", "chart"}) {
            QTest::addRow("%s, Shift+F10", menu)
                << menu << int(Qt::Key_F10) << int(Qt::ShiftModifier);
            QTest::addRow("%s, Menu", menu) << menu << int(Qt::Key_Menu) << int(Qt::NoModifier);
        }
    }
    void theMenuKeysOpenTheMenu() {
        QFETCH(QString, menu);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QWidget* owner = MenuOwner(menu);
        QVERIFY(owner != nullptr);
        owner->setFocus();
        QTest::keyClick(owner, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY2(popup != nullptr, "no menu opened");
        CloseMenu(popup);
    }

    // Each of the program's items has a letter of its own to choose it by, unlike any of Qt's
    // own items beside it in Russian as the user sees them (Qt gives "Удалить" none); a screen
    // reader says the caption without the letter's mark.
    void menuItemsHaveAccessKeysOfTheirOwn_data() { menusReadTheSameEveryTime_data(); }
    void menuItemsHaveAccessKeysOfTheirOwn() {
        QFETCH(QString, menu);
        QWidget* owner = MenuOwner(menu);
        QVERIFY(owner != nullptr);
        QMenu* popup = OpenMenu(owner);
        QVERIFY2(popup != nullptr, "Shift+F10 opened no menu");
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(popup);
        QStringList items;
        QStringList qtItems;
        if (menu == u"list"_s) {
            const std::unique_ptr<QMenu> standard(ListEditor(*form_)->createStandardContextMenu());
            for (const QAction* item : standard->actions())
                qtItems << item->text();
        }
        QMap<QKeySequence, QString> keys;
        for (int i = 0; i < read->childCount(); ++i) {
            auto* item = qobject_cast<QAction*>(read->child(i)->object());
            QVERIFY(item != nullptr);
            if (item->isSeparator())
                continue;
            items << item->text();
            const QKeySequence key = QKeySequence::mnemonic(item->text());
            QVERIFY2(!key.isEmpty() || qtItems.contains(item->text()),
                     qPrintable(u"no access key: "_s + item->text()));
            if (key.isEmpty())
                continue;
            QVERIFY2(!keys.contains(key), qPrintable(keys.value(key) + u" and "_s + item->text()));
            keys.insert(key, item->text());
            QCOMPARE(read->child(i)->text(QAccessible::Name), Caption(item));
        }
        if (menu == u"list"_s)
            QVERIFY2(items.contains(u"&Копировать\tCtrl+C"_s), qPrintable(items.join(u" | "_s)));
        CloseMenu(popup);
    }

    // An item of the menu does what the window's own action does, in the state it has.
    void menuItemsActAsTheWindowsActions() {
        QMenu* menu = OpenListMenu(*form_);
        QVERIFY(menu != nullptr);
        QAction* copy = MenuItem(menu, u"Копировать команду"_s);
        QVERIFY(copy != nullptr);
        QVERIFY(!copy->isEnabled());
        CloseMenu(menu);

        ListValues(*form_, 5);
        QGuiApplication::clipboard()->clear();
        menu = OpenListMenu(*form_);
        copy = MenuItem(menu, u"Копировать команду"_s);
        QVERIFY(copy->isEnabled());
        copy->trigger();
        QVERIFY(QGuiApplication::clipboard()->text().contains(u"--count 5"_s));
        CloseMenu(menu);
    }

    // Enter and Return press a focused button as Space does; in the count field they press
    // nothing, and no button is the window's default.
    void enterPressesTheFocusedButtonOnly_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void enterPressesTheFocusedButtonOnly() {
        QFETCH(int, key);
        auto* count = Child<QLineEdit>(*form_, u"Edit_n"_s);
        auto* generate = Child<QPushButton>(*form_, u"Button_work"_s);
        auto* exit = Child<QPushButton>(*form_, u"Button_exit"_s);
        QTest::keyClicks(count, u"7"_s);
        QTest::keyClick(count, Qt::Key(key));
        QVERIFY(ListedLines(*form_).isEmpty());

        generate->setFocus();
        QTest::keyClick(generate, Qt::Key(key));
        QCOMPARE(ListedLines(*form_).size(), 7);
        QVERIFY(!generate->isDefault() && !exit->isDefault());

        exit->setFocus();
        QTest::keyClick(exit, Qt::Key(key));
        QVERIFY(!form_->isVisible());
    }

    // "далее" takes Enter too, once the slideshow has shown it.
    void enterPressesContinue() {
        form_->hide();
        TForm2 banner;
        const ProgramWindows started(banner, *form_);
        banner.show();
        QVERIFY(QTest::qWaitForWindowActive(&banner));
        for (int slide = 1; slide <= 3; ++slide)
            banner.Timer1Timer();
        auto* next = Child<QPushButton>(banner, u"Button1"_s);
        QTRY_VERIFY(next->hasFocus());
        QTest::keyClick(next, Qt::Key_Return);
        QVERIFY(!banner.isVisible());
        QVERIFY(form_->isVisible());
    }

    // The figures read a line at a time with the arrow keys, and each line has its own place on
    // screen, so that a screen reader's review of the screen does not run them together.
    void figuresReadLineByLine() {
        ListValues(*form_, 50);
        Child<QAction>(*form_, u"ShowHistogram"_s)->trigger();
        QTRY_VERIFY(HistogramWindow() != nullptr);
        auto* figures = Child<QTextEdit>(*HistogramWindow(), u"Memo_figures"_s);
        QTRY_VERIFY(figures->toPlainText().startsWith(u"n = 50"_s));
        QVERIFY(figures->isReadOnly());
        figures->setFocus();
        QTest::keyClick(figures, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(figures, Qt::Key_Down);
        QCOMPARE(figures->textCursor().block().text(), u"пропущено строк: 0"_s);

        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(figures)->textInterface();
        const int secondLine = int(figures->toPlainText().indexOf(u'\n')) + 1;
        QVERIFY(text->characterRect(secondLine).top() >= text->characterRect(0).bottom());
    }

    void escapeClosesTheHistogram() {
        ListValues(*form_, 5);
        Child<QAction>(*form_, u"ShowHistogram"_s)->trigger();
        QTRY_VERIFY(HistogramWindow() != nullptr && HistogramWindow()->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(HistogramWindow()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!HistogramWindow()->isVisible());
        QVERIFY(form_->isVisible());
    }

    // The chart in words: the range and width of its bars, the tallest, and what the line is.
    void theChartIsDescribed() {
        ListEditor(*form_)->setPlainText(
            u"-0,95\n0,05\n0,05\n0,55\n"_s.replace(u","_s, ExpectedSeparator()));
        Child<QAction>(*form_, u"ShowHistogram"_s)->trigger();
        QTRY_VERIFY(HistogramWindow() != nullptr);
        auto* chart = HistogramWindow()->findChild<QChartView*>();
        QTRY_VERIFY(!Description(chart).isEmpty());
        const QString told = Description(chart);
        const QString sep = ExpectedSeparator();
        for (const QString& part :
             QStringList{u"шириной 0"_s + sep + u"2 от -1 до 1"_s,
                         u"от 0 до 0"_s + sep + u"2: 2 значения"_s, u"ожидаемое число значений"_s})
            QVERIFY2(told.contains(part), qPrintable(told + u" / "_s + part));
    }

private:
    // The widget whose context menu a test opens: the list, with values listed, or the chart of
    // the histogram window opened from it.
    QWidget* MenuOwner(const QString& menu) {
        ListValues(*form_, 5);
        if (menu != u"chart"_s)
            return ListEditor(*form_);
        Child<QAction>(*form_, u"ShowHistogram"_s)->trigger();
        if (!QTest::qWaitFor([] { return HistogramWindow() != nullptr; }))
            return nullptr;
        auto* chart = HistogramWindow()->findChild<QChartView*>();
        return QTest::qWaitFor([chart] { return chart->isVisible(); }) ? chart : nullptr;
    }

    static QMenu* OpenMenu(QWidget* owner) {
        owner->setFocus();
        QTest::keyClick(owner, Qt::Key_F10, Qt::ShiftModifier);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    std::unique_ptr<TForm1> form_;
    QStringList boxes_;
};

WINDOW_TEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
