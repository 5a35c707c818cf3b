#include "windows/banner.h"
#include "WindowTesting.h"
#include "windows/Unit1.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

#include <functional>
#include <memory>

namespace {

QProgressBar* Bar() {
    return Child<QProgressBar>(*Form2, "ProgressBar1");
}

QPushButton* ContinueButton() {
    return Child<QPushButton>(*Form2, "Button1");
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
    // first, then the main window.
    void init() {
        sinceCreation_.start();
        banner_ = std::make_unique<TForm2>();
        Form2 = banner_.get();
        main_ = std::make_unique<TForm1>();
        Form1 = main_.get();
    }

    void cleanup() {
        main_.reset();
        banner_.reset();
        Form1 = nullptr;
        Form2 = nullptr;
    }

    void isTheDescribedWindow() {
        QCOMPARE(Form2->windowTitle(), QString("Kalvetra"));
        QCOMPARE(Form2->size(), QSize(399, 317));
        QCOMPARE(Form2->minimumSize(), Form2->maximumSize());
        QVERIFY(Form2->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(Form2->windowFlags().testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!Form2->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(SlideStep, 1);
        QVERIFY(Form2->Timer1.isActive());
        QVERIFY(Form2->Timer2.isActive());
        for (const char* name : {"Label1", "Label2", "Button1"}) {
            QCOMPARE(Child<QWidget>(*Form2, name)->font().family(), "Liberation Sans");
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

    // Later pictures and labels cover earlier ones; the bar and the button cover them all.
    void stacksItsControlsInCreationOrder() {
        QStringList stacking;
        for (const QObject* child : Form2->children())
            if (child->isWidgetType())
                stacking << child->objectName();
        QCOMPARE(stacking, QStringList({"Image1", "Image2", "Image3", "Image4", "Label1", "Label2",
                                        "ProgressBar1", "Button1"}));
    }

    void showsTheHeaderAndTheLinkOnWhite() {
        QCOMPARE(OnScreen(QRect(0, 0, 399, 84)), PictureOf("Image4").copy(0, 0, 399, 84));
        const auto* label = Child<QLabel>(*Form2, "Label1");
        const auto* link = Child<QLabel>(*Form2, "Label2");
        for (const QLabel* each : {label, link}) {
            QVERIFY(each->autoFillBackground());
            QCOMPARE(each->palette().color(QPalette::Window), QColor(Qt::white));
            QVERIFY(QRect(0, 84, 399, 16).contains(each->geometry()));
        }
        QCOMPARE(label->text(), QString("Наш сайт:"));
        QVERIFY(label->geometry().right() < link->x());
    }

    // What the pictures say, as tools/make-pictures.sh draws it, reaches a screen reader too.
    void picturesCarryTheirTextForScreenReaders_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("header") << "Image4"
                                << QStringList{"Kalvetra", "программные решения", "Разработка ПО",
                                               "Статистика", "Анализ данных"};
        QTest::newRow("slide 1") << "Image1"
                                 << QStringList{"Рекламная площадка", "Здесь свободное место"};
        QTest::newRow("slide 2") << "Image2"
                                 << QStringList{"Здесь свободное место", "для вашего баннера",
                                                "Его увидит каждый, кто запускает программу"};
        QTest::newRow("slide 3") << "Image3"
                                 << QStringList{
                                        "Здесь свободное место для вашего баннера",
                                        "Ждём ваших предложений:", "reklama@kalvetra.example"};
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
                     qPrintable(description + " | lacks: " + line));
    }

    // Named by its caption even while minimised, where Qt would read the empty icon text.
    void isReadOutAsAWindowWithANamedBar() {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form2);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QString("Kalvetra"));
        Form2->show();
        Form2->showMinimized();
        QVERIFY(Form2->isMinimized());
        QCOMPARE(window->text(QAccessible::Name), QString("Kalvetra"));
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
            Form2->Timer1Timer();

        QCOMPARE(SlideStep, slideStep);
        QCOMPARE(Form2->Timer1.interval(), interval);
        QVERIFY(Form2->Timer1.isActive());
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
            Form2->Timer2Timer();
        QCOMPARE(Bar()->value(), ticks);
        QCOMPARE(Form2->Timer2.isActive(), running);
        QCOMPARE(Form2->Timer2.interval(), 46);
        QVERIFY(Form2->Timer1.isActive());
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
            Form2->Timer1Timer();
        int step = 0;

        const bool ended = EndsTheProgram([&] {
            step = SlideStep;
            QTest::mouseClick(ContinueButton(), Qt::LeftButton);
        });

        QVERIFY(!ended);
        QVERIFY(Form2->isHidden());
        QVERIFY(!Form2->isVisible());
        QVERIFY(!Form2->Timer1.isActive());
        QVERIFY(Form2->Timer2.isActive());
        QCOMPARE(SlideStep, step);
        QVERIFY(Child(*Form2, slide)->isVisibleTo(Form2));

        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTRY_VERIFY(Child<QLineEdit>(*Form1, "Edit_n")->hasFocus());
    }

    // The one check against the clock, with the banner minimised, which must not hold it up.
    void continueButtonAppearsAfterFiveSeconds() {
        Form2->show();
        Form2->showMinimized();
        QTRY_VERIFY_WITH_TIMEOUT(ContinueButton()->isVisibleTo(Form2), 15000);
        QVERIFY2(sinceCreation_.elapsed() >= 4900,
                 qPrintable(QString::number(sinceCreation_.elapsed())));
        QCOMPARE(SlideStep, 1);
        QCOMPARE(Bar()->value(), 100);
        QVERIFY(!Form2->Timer2.isActive());
    }

private:
    std::unique_ptr<TForm2> banner_;
    std::unique_ptr<TForm1> main_;
    QElapsedTimer sinceCreation_;
};

WINDOW_TEST_MAIN(BannerTest)
#include "BannerTest.moc"
