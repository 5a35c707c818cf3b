/*
 * Drives the main window through its own widgets and checks its layout, accessible names, focus
 * order and the list that a press of the generate button writes. Each case gets a new, unshown
 * TForm1, and the cases that need focus, scrolling or closing show it themselves. Whatever the
 * program would tell the user goes to a presenter installed once for the run, which sorts it into
 * errors and notices. Cases inspect the notices, while an error left over fails the case in
 * cleanup. The seed clock outlives the window, so cleanup resets it for the next case.
 */
#include "ListDriving.h"
#include "WindowTesting.h"
#include "desktop/LinkLabel.h"
#include "desktop/Messages.h"
#include "gui/SiteLink.h"
#include "gui/Unit1.h"
#include "sampling/Generator.h"
#include "sampling/NumberText.h"
#include "sampling/RedrawProcess.h"
#include "sampling/RunTable.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The link shows the address without its scheme.
QString SiteHost() {
    // An address without a scheme would parse as a path and give an empty host, so the captions
    // expected below rely on the scheme being there.
    return QUrl(SiteAddress).host();
}

} // namespace

// Qt Test runs the private slots as cases; a slot ending in _data fills the rows for its namesake,
// and init and cleanup run around every row, so no row sees another's window.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The lambda captures this, so cleanupTestCase has to take it out again while the test
        // object still exists. Entries read "caption | text", the form the refusal case matches
        // against.
        desktop::SetMessagePresenter(
            [this](desktop::MessageKind kind, const QString& caption, const QString& text) {
                (kind == desktop::MessageKind::Error ? handlerErrors_ : notices_)
                    .append(caption + u" | "_s + text);
            });
    }
    void cleanupTestCase() { desktop::SetMessagePresenter({}); }

    void init() {
        form_ = std::make_unique<TForm1>();
        count_ = Child<QLineEdit>(*form_, u"Edit_n"_s);
        generate_ = Child<QPushButton>(*form_, u"Button_work"_s);
        list_ = ListEditor(*form_);
        exit_ = Child<QPushButton>(*form_, u"Button_exit"_s);
    }
    void cleanup() {
        // The window goes first, so that an error presented while it is being destroyed is still
        // counted below.
        form_.reset();
        sampling::SetSeedClock(nullptr);
        notices_.clear();
        // The list is emptied before the check, because QVERIFY2 returns on failure and the old
        // errors would otherwise fail the next row too.
        const QStringList errors = std::exchange(handlerErrors_, {});
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    }

    // The size in a box is compared only for controls that are neither labels nor the link, so the
    // 12 by 13 of Label1 documents the layout without being tested. The captions of Edit_n and
    // Memo are likewise not compared.
    void laysOutEveryControlInItsBox_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Label1") << "Label1" << QRect(24, 48, 12, 13) << "n=";
        QTest::newRow("Label2") << "Label2" << QRect(8, 312, 82, 13) << SiteHost();
        QTest::newRow("Edit_n") << "Edit_n" << QRect(40, 43, 41, 21) << "";
        QTest::newRow("Button_work")
            << "Button_work" << QRect(96, 40, 209, 25) << "вывести нормальное распределение";
        QTest::newRow("Memo") << "Memo" << QRect(24, 80, 281, 201) << "";
        QTest::newRow("Button_exit") << "Button_exit" << QRect(240, 296, 75, 25) << "Выход";
    }

    void laysOutEveryControlInItsBox() {
        QFETCH(QString, name);
        QFETCH(QRect, box);
        QFETCH(QString, caption);
        auto* widget = form_->findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->pos(), box.topLeft());
        if (qobject_cast<QLabel*>(widget) != nullptr ||
            qobject_cast<LinkLabel*>(widget) != nullptr) {
            // Labels and the link are sized to their caption, which must show whole.
            QCOMPARE(widget->property("text").toString(), caption);
            const int needed = widget->fontMetrics().horizontalAdvance(caption);
            QVERIFY2(
                widget->width() >= needed,
                qPrintable(u"%1 px wide, the caption needs %2"_s.arg(widget->width()).arg(needed)));
        } else {
            QCOMPARE(widget->size(), box.size());
        }
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), caption);
            // Strictly narrower: Button_exit is 75 pixels wide, so its caption may take 74 at
            // most.
            QVERIFY(button->fontMetrics().horizontalAdvance(caption) < button->width());
        }
    }

    void startsHiddenWithItsCaptionSizeFaceAndLink() {
        QCOMPARE(form_->windowTitle(), u"Нормальный закон распределения"_s);
        QCOMPARE(form_->size(), QSize(336, 366));
        QVERIFY(!form_->isVisible());
        const auto* link = Child<LinkLabel>(*form_, u"Label2"_s);
        // Navy whether the window is active or not.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            QCOMPARE(link->palette().color(group, QPalette::WindowText), QColor(0, 0, 128));
        QVERIFY(link->font().underline());
        QVERIFY(!Child<QLabel>(*form_, u"Label1"_s)->font().underline());
        // The window's face, 11 pixels high, in every control.
        for (const QWidget* control : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Only direct children are visited, which leaves out the inner widgets of the list,
            // such as its viewport and scroll bars. QFont::family gives the family asked for, even
            // where another font stands in for it.
            QCOMPARE(control->font().family(), u"Liberation Sans"_s);
            // QFont reports -1 here when its size was set in points, so this also holds the size
            // to pixels, whatever the screen's dpi.
            QCOMPARE(control->font().pixelSize(), 11);
        }
        QVERIFY(!list_->isReadOnly());
        QCOMPARE(list_->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(list_->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void everyControlHasAnAccessibleName_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        // The label beside the field reads "n=", so its text taken as it is would not pass for the
        // name.
        QTest::newRow("count") << "Edit_n"
                               << "n";
        QTest::newRow("list") << "Memo"
                              << "Список значений";
        QTest::newRow("generate") << "Button_work"
                                  << "вывести нормальное распределение";
        QTest::newRow("exit") << "Button_exit"
                              << "Выход";
        QTest::newRow("link") << "Label2" << SiteHost();
    }

    void everyControlHasAnAccessibleName() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        auto* widget = form_->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    // Screen readers name the window by its caption, and the list by what it holds, however many
    // values it holds.
    void isReadOutAsAWindowWithANamedList() {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
        QVERIFY(window != nullptr);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), u"Нормальный закон распределения"_s);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(list_);
        // Taken while the list is empty and compared again after 25 values, so a name built from
        // the contents or the count would fail.
        const QString name = list->text(QAccessible::Name);
        QVERIFY(!name.isEmpty());
        QTest::keyClicks(count_, u"25"_s);
        QTest::mouseClick(generate_, Qt::LeftButton);
        QCOMPARE(ListedLines(*form_).size(), 25);
        QCOMPARE(list->text(QAccessible::Name), name);
    }

    void countLabelNamesTheCountField() {
        QCOMPARE(Child<QLabel>(*form_, u"Label1"_s)->buddy(), count_);
    }

    void firstShowCentresTheWindowWithTheCaretInTheCount() {
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        // Focus may arrive a little after activation, hence the retry.
        QTRY_COMPARE(QApplication::focusWidget(), count_);
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        // On a desktop of 1920 by 1080 this gives (1920 - 336) / 2 = 792 and (1080 - 366) / 2 =
        // 357.
        QCOMPARE(form_->pos(), QPoint((desktop.width() - 336) / 2, (desktop.height() - 366) / 2));

        // Only the first show centres: a window the user has moved must come back where it was
        // left.
        form_->move(5, 7);
        form_->hide();
        form_->show();
        QCOMPARE(form_->pos(), QPoint(5, 7));
    }

    void tabVisitsTheControlsInTheirOrder() {
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        count_->setFocus();
        for (QWidget* next : {static_cast<QWidget*>(generate_), static_cast<QWidget*>(list_),
                              static_cast<QWidget*>(exit_)}) {
            // The last step, from the list to the exit button, needs the list to give Tab up; a
            // QPlainTextEdit by default types a tab character instead and keeps the focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // Text that is no whole number counts as 0, and $ marks hexadecimal: $A is 10, while $FFFFFFFF
    // wraps to -1 and lists nothing, like -3. The rows expecting 0 lines must also raise no error,
    // since cleanup would fail on it.
    void clickListsNValuesWithinBounds_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("lines");
        QTest::newRow("ten") << "10" << 10;
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("leading spaces") << "  5" << 5;
        QTest::newRow("hexadecimal") << "$A" << 10;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("unreadable") << "1.5" << 0;
        QTest::newRow("negative") << "-3" << 0;
        QTest::newRow("hex reading as -1") << "$FFFFFFFF" << 0;
    }

    void clickListsNValuesWithinBounds() {
        QFETCH(QString, count);
        QFETCH(int, lines);
        const QString separator = ExpectedSeparator();
        QVERIFY2(!separator.isEmpty(), "run under LC_ALL=ru_RU.UTF-8 or LC_ALL=C.UTF-8");
        QTest::keyClicks(count_, count);
        QTest::mouseClick(generate_, Qt::LeftButton);
        const QStringList listed = ListedLines(*form_);
        QCOMPARE(listed.size(), lines);
        for (const QString& line : listed) {
            // Needed beside the conversion below: under a comma locale a line "0.25" has nothing
            // to replace and would still read as a number.
            QVERIFY2(!line.contains(OtherSeparator(separator)), qPrintable(line));
            bool isNumber = false;
            const double value = QString(line).replace(separator, u"."_s).toDouble(&isNumber);
            QVERIFY2(isNumber && value >= -1.0 && value <= 1.0, qPrintable(line));
        }
        // The editor's own lines: one per value, then the empty one the caret rests on.
        QCOMPARE(list_->document()->blockCount(), lines + 1);
        QCOMPARE(list_->textCursor().position(), list_->toPlainText().size());
    }

    // The caret rests after the last value, and a list longer than the box shows its end.
    void aLongListEndsScrolledToItsBottom() {
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QTest::keyClicks(count_, u"300"_s);
        QTest::mouseClick(generate_, Qt::LeftButton);
        const QScrollBar* bar = list_->verticalScrollBar();
        // With nothing to scroll, value and maximum would both be 0 and the comparison below would
        // prove nothing.
        QVERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());
    }

    void everyPressDrawsAFreshListAndDiscardsEdits() {
        QTest::keyClicks(count_, u"20"_s);
        QTest::mouseClick(generate_, Qt::LeftButton);
        const QStringList first = ListedLines(*form_);

        QTest::keyClicks(list_, u"typed by hand"_s);
        QVERIFY(list_->toPlainText().contains(u"typed by hand"_s));

        // No seed is fixed in this case: under a fixed one both presses would write the same 20
        // lines and the last check would fail.
        QTest::mouseClick(generate_, Qt::LeftButton);
        const QStringList second = ListedLines(*form_);
        QCOMPARE(second.size(), 20);
        QVERIFY(!list_->toPlainText().contains(u"typed by hand"_s));
        QVERIFY(first != second);
    }

    void listsExactlyTheRedrawProcessValues() {
        const QString separator = ExpectedSeparator();
        QVERIFY2(!separator.isEmpty(), "run under LC_ALL=ru_RU.UTF-8 or LC_ALL=C.UTF-8");
        sampling::SetSeedClock([] { return 0u; }); // its first pair lies outside the circle
        QTest::keyClicks(count_, u"300"_s);
        QTest::mouseClick(generate_, Qt::LeftButton);
        // A second generator with the seed the press gets; the two lists agree only if the window
        // draws in the same order and makes no extra draw before the first value.
        sampling::Generator generator{0u};
        QStringList expected;
        for (const double x : sampling::RedrawProcess(generator, 300))
            expected << QString::fromStdString(sampling::NumberLine(x, separator.toStdString()));
        QCOMPARE(ListedLines(*form_), expected);
    }

    void countsBeyondTheSeedsLongestRunAreRefused_data() {
        QTest::addColumn<quint32>("seed");
        QTest::newRow("odd seed") << 12345u;
        QTest::newRow("even seed") << 12346u;
    }

    void countsBeyondTheSeedsLongestRunAreRefused() {
        QFETCH(quint32, seed);
        // The limit depends on the seed's lowest bit: 12345 & 1 is 1 and 12346 & 1 is 0, so the
        // two rows cover both entries.
        const int largest = sampling::BuiltInRunTable().longest[seed & 1u];
        // Static so that the captureless lambda can read it. A static is initialised only once, so
        // the seed is assigned separately for each row.
        static std::uint32_t fixedSeed;
        fixedSeed = seed;
        sampling::SetSeedClock([] { return fixedSeed; });
        QTest::keyClicks(count_, u"3"_s);
        QTest::mouseClick(generate_, Qt::LeftButton);
        const QStringList before = ListedLines(*form_);

        // setText replaces the 3 already typed, where keyClicks would add digits after it.
        count_->setText(QString::number(largest + 1));
        QTest::mouseClick(generate_, Qt::LeftButton);
        QCOMPARE(notices_.size(), 1);
        QVERIFY2(notices_[0].startsWith(kApplicationTitle + u" | "_s), qPrintable(notices_[0]));
        // The full stop ends the number, so a longer number that merely begins with the same
        // digits does not match.
        QVERIFY2(notices_[0].contains(QString::number(largest) + u"."_s), qPrintable(notices_[0]));
        QCOMPARE(ListedLines(*form_), before);

        // The limit itself is allowed: the notice count stays at 1 and the list grows to the full
        // length.
        count_->setText(QString::number(largest));
        QTest::mouseClick(generate_, Qt::LeftButton);
        QCOMPARE(notices_.size(), 1);
        QCOMPARE(ListedLines(*form_).size(), largest);
    }

    void onlyTheButtonGenerates() {
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QTest::keyClicks(count_, u"7"_s);
        QTest::keyClick(count_, Qt::Key_Return);
        QTest::keyClick(count_, Qt::Key_Enter);
        QTest::keyClick(count_, Qt::Key_Escape);
        // In a QDialog, Return and Enter can press a default button and Escape closes the window;
        // here the three keys must do neither.
        QVERIFY(ListedLines(*form_).isEmpty());
        QVERIFY(form_->isVisible());

        generate_->setFocus();
        QTest::keyClick(generate_, Qt::Key_Space);
        // Seven lines also show that the three keys left the count as typed.
        QCOMPARE(ListedLines(*form_).size(), 7);
    }

    void resizingMovesNoControl() {
        form_->show();
        const QRect listBefore = list_->geometry();
        const QRect exitBefore = exit_->geometry();
        // Grows the window from 336 by 366, room that a layout or a stretching control would take
        // up.
        form_->resize(600, 500);
        QCOMPARE(list_->geometry(), listBefore);
        QCOMPARE(exit_->geometry(), exitBefore);
    }

    void exitClosesTheWindow() {
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QTest::mouseClick(exit_, Qt::LeftButton);
        // Closing must only hide the window: form_ still owns it, so a window deleting itself on
        // close would be read here after it was freed, and freed again in cleanup.
        QVERIFY(!form_->isVisible());
    }

private:
    std::unique_ptr<TForm1> form_;
    // These four point into the window form_ owns; they are valid from init until cleanup destroys
    // it, and the next init sets them anew.
    QLineEdit* count_ = nullptr;
    QPushButton* generate_ = nullptr;
    QPlainTextEdit* list_ = nullptr;
    QPushButton* exit_ = nullptr;
    QStringList handlerErrors_;
    QStringList notices_;
};

WINDOW_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
