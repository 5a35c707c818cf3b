/*
 * Starts and ends the program's two windows through a real event loop, and checks that an
 * exception thrown in a handler becomes a message while the program goes on. The tests build their
 * windows as locals and, for the program's own forms, publish them through Form1 and Form2. The
 * error tests throw from a FailingWindow, whose slots are wrapped by desktop::Reported, and read
 * the message either from reports_ or from a real message box. Those globals and the message
 * presenter outlive a test, so cleanup() resets them after each one.
 */
#include "WindowTesting.h"
#include "desktop/Messages.h"
#include "gui/Unit1.h"
#include "gui/banner.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// Remembers whether a window was ever shown.
class ShowWatcher : public QObject {
public:
    // Only events that arrive after this are seen, so the watcher must be made before its window
    // can be shown.
    explicit ShowWatcher(QWidget* window) { window->installEventFilter(this); }
    // Stays true once set, so a window that was shown and then closed still counts.
    bool shown = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            shown = true;
        // False lets the event go on to the window; true would swallow it.
        return false;
    }
};

// A window whose handlers fail the first time they run: a tick of its timer, a click of its
// button. They are connected as the program's windows connect theirs. The click can fail with
// something that is no exception class, which a handler's code may throw too.
class FailingWindow : public QWidget {
public:
    FailingWindow() {
        resize(200, 100);
        button->setGeometry(8, 8, 75, 25);
        timer.setInterval(10);
        using desktop::Reported;
        // Qt does not support an exception leaving a slot, so the wrapper has to stop it before it
        // reaches the signal's sender.
        connect(button, &QPushButton::clicked, this, Reported(this, &FailingWindow::ButtonClick));
        connect(&timer, &QTimer::timeout, this, Reported(this, &FailingWindow::TimerTick));
    }

    QPushButton* const button = new QPushButton(u"fail"_s, this);
    QTimer timer;
    int ticks = 0;
    int clicks = 0;
    bool clickThrowsANumber = false;

    void ButtonClick() {
        // Counted before anything is thrown, so a second click returns quietly yet still proves
        // that the handler is called after a failure.
        if (++clicks > 1)
            return;
        // An int is not a std::exception, so there is no what() to show and the test expects a
        // general text instead.
        if (clickThrowsANumber)
            throw 42;
        throw std::runtime_error("the click failed");
    }
    void TimerTick() {
        if (++ticks == 1)
            throw std::runtime_error("the tick failed");
    }
};

} // namespace

class LifecycleTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every data row too. By then the forms that Form1 and Form2 point to are
    // destroyed, and the box test needs no presenter left over from the rows before it.
    void cleanup() {
        desktop::SetMessagePresenter({});
        reports_.clear();
        Form1 = nullptr;
        Form2 = nullptr;
    }

    void startsOnTheBannerAndEndsOnEitherClose_data() {
        QTest::addColumn<QString>("closing");
        QTest::addColumn<bool>("mainWindowShown");
        QTest::newRow("Exit in the main window") << "exit" << true;
        QTest::newRow("main window's title bar") << "main frame" << true;
        QTest::newRow("banner's title bar during the slideshow") << "banner frame" << false;
    }

    // The program's main: the banner, then the main window, the banner shown, the event loop.
    void startsOnTheBannerAndEndsOnEitherClose() {
        QFETCH(QString, closing);
        QFETCH(bool, mainWindowShown);
        TForm2 banner;
        Form2 = &banner;
        TForm1 main;
        Form1 = &main;
        const ShowWatcher mainWindow(&main);
        banner.show();

        bool onlyBannerAtStart = false;
        // Fires once exec() is running, because a quit asked for before the loop starts would be
        // lost.
        QTimer::singleShot(0, [&] {
            onlyBannerAtStart = banner.isVisible() && !main.isVisible();
            if (closing == u"banner frame"_s) {
                banner.close();
                return;
            }
            // Steps the slideshow by hand instead of waiting for the banner's timer.
            for (int slide = 1; slide <= 3; ++slide)
                banner.Timer1Timer();
            QTest::mouseClick(Child<QPushButton>(banner, u"Button1"_s), Qt::LeftButton);
            if (closing == u"exit"_s)
                QTest::mouseClick(Child<QPushButton>(main, u"Button_exit"_s), Qt::LeftButton);
            else
                main.close();
        });
        bool stuck = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // The flag tells a hang apart from a program that quits by itself.
        QObject::connect(&watchdog, &QTimer::timeout, [&stuck] {
            stuck = true;
            QCoreApplication::exit(1);
        });
        watchdog.start(10000);

        const int exitCode = QCoreApplication::exec();

        // The event loop ended by the program's own quit, not by the watchdog.
        QVERIFY(!stuck);
        QCOMPARE(exitCode, 0);
        QVERIFY(onlyBannerAtStart);
        // Asks whether the window was ever shown, as it is hidden at the end in every row.
        QCOMPARE(mainWindow.shown, mainWindowShown);
        QVERIFY(!main.isVisible());
    }

    void namesTheApplicationButNotItsWindows() {
        TForm2 banner;
        Form2 = &banner;
        TForm1 main;
        Form1 = &main;
        QCOMPARE(QCoreApplication::applicationName(), kApplicationTitle);
        QCOMPARE(QGuiApplication::desktopFileName(), u"example.kalvetra.NormalDistribution"_s);
        QCOMPARE(banner.windowTitle(), u"Kalvetra"_s);
        QCOMPARE(main.windowTitle(), u"Нормальный закон распределения"_s);
        for (const QWidget* window : {static_cast<QWidget*>(&banner), static_cast<QWidget*>(&main)})
            QVERIFY(window->windowIcon().availableSizes().contains(QSize(32, 32)));
    }

    void handlerErrorIsReportedAndTheProgramGoesOn_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("message");
        QTest::newRow("timer tick") << "tick"
                                    << "the tick failed";
        QTest::newRow("click") << "click"
                               << "the click failed";
        QTest::newRow("click throwing a number") << "click, number"
                                                 << "Неизвестная ошибка";
    }

    void handlerErrorIsReportedAndTheProgramGoesOn() {
        QFETCH(QString, source);
        QFETCH(QString, message);
        FailingWindow window;
        window.clickThrowsANumber = source == u"click, number"_s;
        desktop::SetMessagePresenter(
            [this](desktop::MessageKind, const QString& caption, const QString& text) {
                reports_ << caption + u" | "_s + text;
            });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const bool ended = EndsTheProgram([&] {
            if (source == u"tick"_s) {
                window.timer.start();
                // The first tick throws, so reaching three shows that the timer still delivers
                // afterwards.
                QTRY_VERIFY(window.ticks >= 3);
            } else {
                QTest::mouseClick(window.button, Qt::LeftButton);
                QTest::mouseClick(window.button, Qt::LeftButton);
                QCOMPARE(window.clicks, 2);
            }
        });
        // A failed check inside the lambda returns only from the lambda, so the test itself has to
        // stop here.
        if (QTest::currentTestFailed())
            return;

        // Comparing the whole list also proves that the later ticks or the second click reported
        // nothing more.
        QCOMPARE(reports_, QStringList{kApplicationTitle + u" | "_s + message});
        QVERIFY(window.isVisible());
        QVERIFY(!ended);
    }

    void handlerErrorOpensAMessageBoxCaptionedWithTheTitle() {
        FailingWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QString caption;
        QString text;
        // A modal box waits for an answer, so this repeating timer looks for one every 20 ms,
        // copies its texts and accepts it; turns that find no box do nothing.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                caption = box->windowTitle();
                text = box->text();
                box->accept();
            }
        });
        closer.start(20);
        window.timer.start();
        QTRY_VERIFY(window.ticks >= 3);
        QCOMPARE(caption, kApplicationTitle);
        QCOMPARE(text, u"the tick failed"_s);
    }

private:
    // One "caption | text" entry for each message; the same test object serves all tests, so
    // entries would otherwise carry over.
    QStringList reports_;
};

WINDOW_TEST_MAIN(LifecycleTest)
#include "LifecycleTest.moc"
