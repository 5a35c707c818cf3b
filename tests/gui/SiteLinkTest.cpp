/*
 * Checks the site link that the banner and the main window both carry: its look, its place in the
 * tab order, and how mouse, keys and a screen reader's press action open its address. Fresh
 * windows are built for every test row, and the globals Form1 and Form2 are pointed at them, so
 * the helpers find a window from the row's name alone. Opened http addresses end up in a recording
 * object and message texts in a string list. A test acts on the link, then compares those two
 * lists with what one successful opening leaves behind.
 */
#include "gui/SiteLink.h"
#include "WindowTesting.h"
#include "desktop/LinkLabel.h"
#include "desktop/Messages.h"
#include "gui/Unit1.h"
#include "gui/banner.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QProgressBar>
#include <QPushButton>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Stands in for the desktop's web browser.
class Browser : public QObject {
    Q_OBJECT

public slots:
    // Has to stay a slot with this name and a QUrl parameter, because QDesktopServices calls it by
    // its name as text.
    void open(const QUrl& url) { opened << url; }

public:
    // Keeps each address in order, so comparing with a one-item list also catches a link that
    // opens twice.
    QList<QUrl> opened;
};

// Any name but "banner" gives the main window. The cast gives both branches a common type, as the
// two form classes do not convert to each other.
QWidget* WindowNamed(const QString& window) {
    return window == u"banner"_s ? static_cast<QWidget*>(Form2) : Form1;
}

// Both windows call their link Label2.
LinkLabel* LinkOf(const QWidget* window) {
    return Child<LinkLabel>(*window, u"Label2"_s);
}

int BarPosition() {
    return Child<QProgressBar>(*Form2, u"ProgressBar1"_s)->value();
}

} // namespace

class SiteLinkTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row too, so no row sees a window another row has changed.
    // The globals only borrow the windows; the unique pointers own them.
    void init() {
        banner_ = std::make_unique<TForm2>();
        Form2 = banner_.get();
        main_ = std::make_unique<TForm1>();
        Form1 = main_.get();
        desktop::SetMessagePresenter([this](desktop::MessageKind, const QString&,
                                            const QString& message) { errors_ << message; });
        // Only http addresses are diverted to the recorder.
        QDesktopServices::setUrlHandler(u"http"_s, &browser_, "open");
    }

    // Runs after a failed test as well, so the next row starts with empty lists. The globals are
    // nulled by hand because resetting the owners would leave them dangling.
    void cleanup() {
        QDesktopServices::unsetUrlHandler(u"http"_s);
        browser_.opened.clear();
        desktop::SetMessagePresenter({});
        errors_.clear();
        main_.reset();
        banner_.reset();
        Form1 = nullptr;
        Form2 = nullptr;
    }

    // Two other tests reuse these rows through their own data functions, so a row added here runs
    // in all three.
    void underlinedAtRestPlainUnderThePointer_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("banner") << "banner";
        QTest::newRow("main window") << "main";
    }

    void underlinedAtRestPlainUnderThePointer() {
        QFETCH(QString, window);
        QWidget* form = WindowNamed(window);
        LinkLabel* link = LinkOf(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));

        QCOMPARE(link->text(), QUrl(SiteAddress).host());
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QVERIFY(link->font().underline());
        // This point is in the link's coordinates, the next in those of the link's parent. With a
        // link at (10, 20) sized 100 by 16, bottomRight is (109, 35) and the outside point (113,
        // 75).
        const QPoint inside = link->rect().center();
        const QPoint outside = link->geometry().bottomRight() + QPoint(4, 40);
        // The second pass shows that the underline comes and goes repeatedly, not just once.
        for (int pass = 0; pass < 2; ++pass) {
            QTest::mouseMove(link, inside);
            QTRY_VERIFY(!link->font().underline());
            QTest::mouseMove(form, outside);
            QTRY_VERIFY(link->font().underline());
        }
    }

    void clickHandsTheAddressToTheDesktop_data() { underlinedAtRestPlainUnderThePointer_data(); }

    // The click leaves the banner's slideshow and bar where they were, and their clocks running.
    // The clocks' own ticks are held back meanwhile, so that only the click could move them.
    void clickHandsTheAddressToTheDesktop() {
        QFETCH(QString, window);
        QWidget* form = WindowNamed(window);
        LinkLabel* link = LinkOf(form);
        auto* slideshow = Child<QTimer>(*Form2, u"Timer1"_s);
        auto* bar = Child<QTimer>(*Form2, u"Timer2"_s);
        // Blocking signals stops the timeouts from arriving but leaves the timers running, so
        // isActive still tells whether the click stopped them.
        const QSignalBlocker holdSlideshow(slideshow);
        const QSignalBlocker holdBar(bar);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // One tick of each clock is made by hand, and the values to compare are read only
        // afterwards.
        Form2->Timer1Timer();
        Form2->Timer2Timer();
        const int step = SlideStep;
        const int position = BarPosition();

        QTest::mouseClick(link, Qt::LeftButton);

        QCOMPARE(browser_.opened, QList<QUrl>{QUrl(SiteAddress)});
        QCOMPARE(browser_.opened.front().scheme(), u"http"_s);
        QVERIFY(errors_.isEmpty());
        QVERIFY(form->isVisible());
        QCOMPARE(SlideStep, step);
        QCOMPARE(BarPosition(), position);
        QVERIFY(slideshow->isActive());
        QVERIFY(bar->isActive());
    }

    void readOutAsALinkThatOpensTheAddress_data() { underlinedAtRestPlainUnderThePointer_data(); }

    // A screen reader meets a focusable link named by its caption and described by the address;
    // its press action opens the address as a click does.
    void readOutAsALinkThatOpensTheAddress() {
        QFETCH(QString, window);
        QWidget* form = WindowNamed(window);
        LinkLabel* link = LinkOf(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));

        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(link);
        QCOMPARE(accessible->role(), QAccessible::Link);
        QCOMPARE(accessible->text(QAccessible::Name), link->text());
        QCOMPARE(accessible->text(QAccessible::Description), SiteAddress);
        QVERIFY(accessible->state().focusable);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions != nullptr);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

        actions->doAction(QAccessibleActionInterface::pressAction());

        QCOMPARE(browser_.opened, QList<QUrl>{QUrl(SiteAddress)});
        QVERIFY(errors_.isEmpty());
    }

    // Tab walks each window's controls in their order and ends on the link, then starts again.
    // The banner's walk begins once the slideshow has shown the continue button.
    void tabChainEndsAtTheLink_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("stops");
        // The first name is where the focus starts and each later one is reached by one Tab. Three
        // names mean two Tabs, the second proving the wrap back to the start.
        QTest::newRow("banner") << u"banner"_s
                                << QStringList{u"Button1"_s, u"Label2"_s, u"Button1"_s};
        QTest::newRow("main window")
            << u"main"_s << QStringList{u"Edit_n"_s,      u"Button_work"_s, u"Memo"_s,
                                        u"Button_exit"_s, u"Label2"_s,      u"Edit_n"_s};
    }

    void tabChainEndsAtTheLink() {
        QFETCH(QString, window);
        QFETCH(QStringList, stops);
        QWidget* form = ShownActive(window);
        QVERIFY(form != nullptr);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), stops.front());
        for (const QString& stop : stops.mid(1)) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), stop);
        }
    }

    // Enter and Space on the focused link open the address, as a click does.
    void keysOnTheLinkOpenTheAddress_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        for (const QString& window : {QStringLiteral("banner"), QStringLiteral("main")}) {
            QTest::newRow(qPrintable(window + QStringLiteral(" Enter")))
                << window << int(Qt::Key_Return);
            QTest::newRow(qPrintable(window + QStringLiteral(" keypad Enter")))
                << window << int(Qt::Key_Enter);
            QTest::newRow(qPrintable(window + QStringLiteral(" Space")))
                << window << int(Qt::Key_Space);
        }
    }

    void keysOnTheLinkOpenTheAddress() {
        QFETCH(QString, window);
        QFETCH(int, key);
        QWidget* form = ShownActive(window);
        QVERIFY(form != nullptr);
        LinkLabel* link = LinkOf(form);
        // Going backwards from the first control wraps to the last one, which is the link.
        QTest::keyClick(form, Qt::Key_Backtab);
        QTRY_VERIFY(link->hasFocus());

        QTest::keyClick(link, Qt::Key(key));

        QCOMPARE(browser_.opened, QList<QUrl>{QUrl(SiteAddress)});
        QVERIFY(errors_.isEmpty());
    }

    // While the banner opens no control holds the focus: the link waits for Tab, and the
    // continue button still takes the focus when the slideshow shows it.
    void bannerOpensWithNoControlFocused() {
        Form2->show();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        QCOMPARE(QApplication::focusWidget(), Form2);
        QTest::keyClick(Form2, Qt::Key_Tab);
        QVERIFY(LinkOf(Form2)->hasFocus());
        // The link holds the focus at this point, so the button must take it over, not merely
        // receive it.
        for (int slide = 1; slide <= 3; ++slide)
            Form2->Timer1Timer();
        QVERIFY(Child<QPushButton>(*Form2, u"Button1"_s)->hasFocus());
    }

private:
    // The window shown and active, the banner once its continue button has been shown.
    static QWidget* ShownActive(const QString& window) {
        // Returns null when the window does not become active in time, and callers must check for
        // it: QVERIFY cannot be used here, as it returns without a value.
        QWidget* form = WindowNamed(window);
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form))
            return nullptr;
        if (form == Form2)
            for (int slide = 1; slide <= 3; ++slide)
                Form2->Timer1Timer();
        return form;
    }

    std::unique_ptr<TForm2> banner_;
    std::unique_ptr<TForm1> main_;
    // Outlives the single tests, unlike the windows, so its list must be emptied between them.
    Browser browser_;
    QStringList errors_;
};

WINDOW_TEST_MAIN(SiteLinkTest)
#include "SiteLinkTest.moc"
