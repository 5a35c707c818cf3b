#include "gui/banner.h"
#include "WindowTesting.h"
#include "desktop/LinkLabel.h"
#include "gui/Unit1.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

QProgressBar* Bar() {
    return Child<QProgressBar>(*Form2, u"ProgressBar1"_s);
}

QPushButton* ContinueButton() {
    return Child<QPushButton>(*Form2, u"Button1"_s);
}

// The banner's clocks, found by name as its controls are: Timer1 the slideshow's, Timer2 the bar's.
QTimer* Clock(const QString& name) {
    return Child<QTimer>(*Form2, name);
}

// One tick of a clock, delivered through its connection as the event loop delivers one.
void Tick(QTimer* clock) {
    clock->blockSignals(false);
    QMetaObject::invokeMethod(clock, "timeout");
    clock->blockSignals(true);
}

// Runs both clocks for `ms` milliseconds of their own time: each ticks once its interval has
// passed since it was started or last ticked, and only while it is running.
void RunClocksFor(int ms) {
    QTimer* const slideshow = Clock(u"Timer1"_s);
    QTimer* const bar = Clock(u"Timer2"_s);
    int slideshowDue = slideshow->interval();
    int barDue = bar->interval();
    for (int now = 1; now <= ms; ++now) {
        if (slideshow->isActive() && now == slideshowDue) {
            Tick(slideshow);
            slideshowDue = now + slideshow->interval();
        }
        if (bar->isActive() && now == barDue) {
            Tick(bar);
            barDue = now + bar->interval();
        }
    }
}

QImage PictureOf(const QString& image) {
    return Child<QLabel>(*Form2, image)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the banner shows in the given box of its client area.
QImage OnScreen(const QRect& box) {
    return Form2->grab(box).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class BannerTest : public QObject {
    Q_OBJECT

private slots:
    // Each case starts the program afresh up to its event loop, as its main does: the banner
    // first, then the main window. The clocks run as the banner started them, but only the ticks
    // a case gives (Tick) reach it, so that however slow the machine no tick of the real clock
    // falls between a case's steps. The end-to-end test follows the real clock.
    void init() {
        banner_ = std::make_unique<TForm2>();
        Form2 = banner_.get();
        main_ = std::make_unique<TForm1>();
        Form1 = main_.get();
        for (const QString& clock : {u"Timer1"_s, u"Timer2"_s})
            Clock(clock)->blockSignals(true);
    }

    void cleanup() {
        main_.reset();
        banner_.reset();
        Form1 = nullptr;
        Form2 = nullptr;
    }

    void opensCentredAtAFixedSizeWithoutMaximise() {
        QCOMPARE(Form2->windowTitle(), u"Kalvetra"_s);
        QCOMPARE(Form2->size(), QSize(399, 317));
        QCOMPARE(Form2->minimumSize(), Form2->maximumSize());
        QVERIFY(Form2->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(Form2->windowFlags().testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!Form2->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        for (const QString& name : {u"Label1"_s, u"Label2"_s, u"Button1"_s}) {
            QCOMPARE(Child<QWidget>(*Form2, name)->font().family(), u"Liberation Sans"_s);
            QCOMPARE(Child<QWidget>(*Form2, name)->font().pixelSize(), 11);
        }

        Form2->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        QCOMPARE(Form2->size(), QSize(399, 317));
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        const QSize outer = Form2->frameGeometry().size();
        QCOMPARE(Form2->frameGeometry().topLeft(),
                 desktop.topLeft() + QPoint((desktop.width() - outer.width()) / 2,
                                            (desktop.height() - outer.height()) / 2));
    }

    // Both clocks run from the banner's creation, before it is shown, on the first slide.
    void bothClocksRunFromCreation_data() {
        QTest::addColumn<QString>("clock");
        QTest::addColumn<int>("interval");
        QTest::newRow("slideshow") << "Timer1" << 1000;
        QTest::newRow("bar") << "Timer2" << 46;
    }

    void bothClocksRunFromCreation() {
        QFETCH(QString, clock);
        QFETCH(int, interval);
        QVERIFY(!Form2->isVisible());
        QCOMPARE(SlideStep, 1);
        QCOMPARE(Clock(clock)->parent(), Form2);
        QVERIFY(Clock(clock)->isActive());
        QCOMPARE(Clock(clock)->interval(), interval);
    }

    // Later pictures and labels cover earlier ones; the bar and the button cover them all.
    void stacksItsControlsInCreationOrder() {
        QStringList stacking;
        for (const QObject* child : Form2->children())
            if (child->isWidgetType())
                stacking << child->objectName();
        QCOMPARE(stacking,
                 QStringList({u"Image1"_s, u"Image2"_s, u"Image3"_s, u"Image4"_s, u"Label1"_s,
                              u"Label2"_s, u"ProgressBar1"_s, u"Button1"_s}));
    }

    void showsTheHeaderAndTheLinkOnWhite() {
        Form2->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        QCOMPARE(OnScreen(QRect(0, 0, 399, 84)), PictureOf(u"Image4"_s).copy(0, 0, 399, 84));
        const auto* label = Child<QLabel>(*Form2, u"Label1"_s);
        const auto* link = Child<LinkLabel>(*Form2, u"Label2"_s);
        for (const QWidget* each :
             {static_cast<const QWidget*>(label), static_cast<const QWidget*>(link)}) {
            QVERIFY(each->autoFillBackground());
            QCOMPARE(each->palette().color(QPalette::Window), QColor(Qt::white));
            QVERIFY(QRect(0, 84, 399, 16).contains(each->geometry()));
        }
        QCOMPARE(label->text(), u"Наш сайт:"_s);
        QVERIFY(label->geometry().right() < link->x());
    }

    // What the pictures say, as tools/make-pictures.sh draws it, reaches a screen reader too.
    void picturesCarryTheirTextForScreenReaders_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("header") << u"Image4"_s
                                << QStringList{u"Kalvetra"_s, u"программные решения"_s,
                                               u"Разработка ПО"_s, u"Статистика"_s,
                                               u"Анализ данных"_s};
        QTest::newRow("slide 1") << u"Image1"_s
                                 << QStringList{u"Рекламная площадка"_s,
                                                u"Здесь свободное место"_s};
        QTest::newRow("slide 2") << u"Image2"_s
                                 << QStringList{u"Здесь свободное место"_s, u"для вашего баннера"_s,
                                                u"Его увидит каждый, кто запускает программу"_s};
        QTest::newRow("slide 3") << u"Image3"_s
                                 << QStringList{u"Здесь свободное место для вашего баннера"_s,
                                                u"Ждём ваших предложений:"_s,
                                                u"reklama@kalvetra.example"_s};
    }

    void picturesCarryTheirTextForScreenReaders() {
        QFETCH(QString, picture);
        QFETCH(QStringList, lines);
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(Child(*Form2, picture));
        QCOMPARE(accessible->role(), QAccessible::Graphic);
        QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
        const QString description = accessible->text(QAccessible::Description);
        for (const QString& line : lines)
            QVERIFY2(description.contains(line, Qt::CaseInsensitive),
                     qPrintable(description + u" | lacks: "_s + line));
    }

    // Named by its caption even while minimised, where Qt would read the empty icon text.
    void isReadOutAsAWindowWithANamedBar() {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form2);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), u"Kalvetra"_s);
        Form2->show();
        Form2->showMinimized();
        QVERIFY(Form2->isMinimized());
        QCOMPARE(window->text(QAccessible::Name), u"Kalvetra"_s);
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Bar());
        QCOMPARE(bar->role(), QAccessible::ProgressBar);
        QVERIFY(!bar->text(QAccessible::Name).isEmpty());
    }

    void slideshowStep_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("slideStep");
        QTest::addColumn<QString>("slide");
        QTest::addColumn<bool>("continueShown");
        QTest::addColumn<int>("interval");
        QTest::newRow("created") << 0 << 1 << "Image1" << false << 1000;
        QTest::newRow("1 s") << 1 << 2 << "Image2" << false << 2000;
        QTest::newRow("3 s") << 2 << 3 << "Image3" << false << 2000;
        QTest::newRow("5 s") << 3 << 1 << "Image1" << true << 2000;
        QTest::newRow("7 s") << 4 << 2 << "Image2" << true << 2000;
        QTest::newRow("9 s") << 5 << 3 << "Image3" << true << 2000;
        QTest::newRow("11 s") << 6 << 1 << "Image1" << true << 2000;
    }

    void slideshowStep() {
        QFETCH(int, ticks);
        QFETCH(int, slideStep);
        QFETCH(QString, slide);
        QFETCH(bool, continueShown);
        QFETCH(int, interval);
        Form2->show();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        for (int tick = 0; tick < ticks; ++tick)
            Tick(Clock(u"Timer1"_s));

        QCOMPARE(SlideStep, slideStep);
        QCOMPARE(Clock(u"Timer1"_s)->interval(), interval);
        QVERIFY(Clock(u"Timer1"_s)->isActive());
        QPushButton* button = ContinueButton();
        QCOMPARE(button->isVisibleTo(Form2), continueShown);
        QCOMPARE(button->isVisible(), continueShown);
        if (continueShown) {
            QCOMPARE(Form2->focusWidget(), button);
            QVERIFY(button->hasFocus());
        }
        // The slide box above the button shows exactly the expected picture, unscaled.
        QCOMPARE(OnScreen(QRect(0, 100, 399, 173)), PictureOf(slide).copy(0, 0, 399, 173));
    }

    void progressStep_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<bool>("running");
        QTest::newRow("first") << 1 << true;
        QTest::newRow("99th") << 99 << true;
        QTest::newRow("100th") << 100 << false;
    }

    void progressStep() {
        QFETCH(int, ticks);
        QFETCH(bool, running);
        QCOMPARE(Bar()->value(), 0);
        for (int tick = 0; tick < ticks; ++tick)
            Tick(Clock(u"Timer2"_s));
        QCOMPARE(Bar()->value(), ticks);
        QCOMPARE(Clock(u"Timer2"_s)->isActive(), running);
        QCOMPARE(Clock(u"Timer2"_s)->interval(), 46);
        QVERIFY(Clock(u"Timer1"_s)->isActive());
    }

    void continueButtonHandsOver_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("slide");
        QTest::newRow("on slide 1") << 3 << "Image1";
        QTest::newRow("on slide 2") << 4 << "Image2";
        QTest::newRow("on slide 3") << 5 << "Image3";
    }

    void continueButtonHandsOver() {
        QFETCH(int, ticks);
        QFETCH(QString, slide);
        Form2->show();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        for (int tick = 0; tick < ticks; ++tick)
            Tick(Clock(u"Timer1"_s));
        int step = 0;

        const bool ended = EndsTheProgram([&] {
            step = SlideStep;
            QTest::mouseClick(ContinueButton(), Qt::LeftButton);
        });

        QVERIFY(!ended);
        QVERIFY(Form2->isHidden());
        QVERIFY(!Form2->isVisible());
        QVERIFY(!Clock(u"Timer1"_s)->isActive());
        QVERIFY(Clock(u"Timer2"_s)->isActive());
        QCOMPARE(SlideStep, step);
        QVERIFY(Child(*Form2, slide)->isVisibleTo(Form2));

        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTRY_VERIFY(Child<QLineEdit>(*Form1, u"Edit_n"_s)->hasFocus());
    }

    // The first five seconds, as the two clocks give them: the slides change at 1 s and 3 s, the
    // bar fills in 100 steps of 46 ms, by 4.6 s, and at 5 s the first slide comes back with the
    // continue button, which takes the focus.
    void theFirstFiveSecondsEndOnTheContinueButton_data() {
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("slideStep");
        QTest::addColumn<QString>("slide");
        QTest::addColumn<int>("bar");
        QTest::addColumn<bool>("continueShown");
        QTest::newRow("0.999 s") << 999 << 1 << "Image1" << 21 << false;
        QTest::newRow("1 s") << 1000 << 2 << "Image2" << 21 << false;
        QTest::newRow("2.999 s") << 2999 << 2 << "Image2" << 65 << false;
        QTest::newRow("3 s") << 3000 << 3 << "Image3" << 65 << false;
        QTest::newRow("4.599 s") << 4599 << 3 << "Image3" << 99 << false;
        QTest::newRow("4.6 s") << 4600 << 3 << "Image3" << 100 << false;
        QTest::newRow("4.999 s") << 4999 << 3 << "Image3" << 100 << false;
        QTest::newRow("5 s") << 5000 << 1 << "Image1" << 100 << true;
    }

    void theFirstFiveSecondsEndOnTheContinueButton() {
        QFETCH(int, ms);
        QFETCH(int, slideStep);
        QFETCH(QString, slide);
        QFETCH(int, bar);
        QFETCH(bool, continueShown);
        Form2->show();
        QVERIFY(QTest::qWaitForWindowActive(Form2));

        RunClocksFor(ms);

        QCOMPARE(SlideStep, slideStep);
        QCOMPARE(OnScreen(QRect(0, 100, 399, 173)), PictureOf(slide).copy(0, 0, 399, 173));
        QCOMPARE(Bar()->value(), bar);
        QCOMPARE(Clock(u"Timer2"_s)->isActive(), bar < Bar()->maximum());
        QVERIFY(Clock(u"Timer1"_s)->isActive());
        QCOMPARE(ContinueButton()->isVisible(), continueShown);
        QCOMPARE(ContinueButton()->hasFocus(), continueShown);
    }

private:
    std::unique_ptr<TForm2> banner_;
    std::unique_ptr<TForm1> main_;
};

WINDOW_TEST_MAIN(BannerTest)
#include "BannerTest.moc"
