#include "windows/SiteLink.h"
#include "WindowTesting.h"
#include "desktop/LinkLabel.h"
#include "desktop/Messages.h"
#include "windows/Unit1.h"
#include "windows/banner.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QProgressBar>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Stands in for the desktop's web browser.
class Browser : public QObject {
    Q_OBJECT

public slots:
    void open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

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
    void init() {
        banner_ = std::make_unique<TForm2>();
        Form2 = banner_.get();
        main_ = std::make_unique<TForm1>();
        Form1 = main_.get();
        desktop::SetMessagePresenter([this](desktop::MessageKind, const QString&,
                                            const QString& message) { errors_ << message; });
        QDesktopServices::setUrlHandler(u"http"_s, &browser_, "open");
    }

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
        const QPoint inside = link->rect().center();
        const QPoint outside = link->geometry().bottomRight() + QPoint(4, 40);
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
        const QSignalBlocker holdSlideshow(slideshow);
        const QSignalBlocker holdBar(bar);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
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

    // A screen reader meets a link named by its caption and described by the address; its press
    // action opens the address as a click does, and the label stays out of the Tab order.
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
        QCOMPARE(link->focusPolicy(), Qt::NoFocus);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions != nullptr);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

        actions->doAction(QAccessibleActionInterface::pressAction());

        QCOMPARE(browser_.opened, QList<QUrl>{QUrl(SiteAddress)});
        QVERIFY(errors_.isEmpty());
    }

private:
    std::unique_ptr<TForm2> banner_;
    std::unique_ptr<TForm1> main_;
    Browser browser_;
    QStringList errors_;
};

WINDOW_TEST_MAIN(SiteLinkTest)
#include "SiteLinkTest.moc"
