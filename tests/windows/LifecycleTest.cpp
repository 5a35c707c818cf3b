#include "toolkit/TApplication.h"
#include "toolkit/TButton.h"
#include "toolkit/TTimer.h"
#include "windows/Unit1.h"
#include "windows/banner.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <stdexcept>

using namespace toolkit;

namespace {

const String kTitle = "Kalvetra. Нормальное распределение";

// Remembers whether a window was ever shown.
class ShowWatcher : public QObject {
public:
    explicit ShowWatcher(QWidget* window) { window->installEventFilter(this); }
    bool shown = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            shown = true;
        return false;
    }
};

// A window whose handlers fail, on a timer tick and on a click.
class TFailingForm : public TForm {
public:
    TFailingForm() : TForm("TFailingForm") {
        PublishControl("Button1", Button1);
        PublishControl("Timer1", Timer1);
        PublishHandler("Button1Click", &TFailingForm::Button1Click);
        PublishHandler("Timer1Timer", &TFailingForm::Timer1Timer);
        LoadDescriptionText(R"({"Class": "TFailingForm", "Name": "FailingForm",
            "Properties": {"ClientWidth": 200, "ClientHeight": 100},
            "Components": [
              {"Class": "TButton", "Name": "Button1", "Properties": {"Left": 8, "Top": 8,
                "Width": 75, "Height": 25, "Caption": "fail", "OnClick": "Button1Click"}},
              {"Class": "TTimer", "Name": "Timer1", "Properties": {"Interval": 10,
                "Enabled": false, "OnTimer": "Timer1Timer"}}]})",
                            "failing form");
    }

    TButton* Button1 = nullptr;
    TTimer* Timer1 = nullptr;
    int ticks = 0;
    int clicks = 0;

    void Button1Click(TObject*) {
        if (++clicks == 1)
            throw std::runtime_error("the click failed");
    }
    void Timer1Timer(TObject*) {
        if (++ticks == 1)
            throw std::runtime_error("the tick failed");
    }
};

} // namespace

class LifecycleTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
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

    void startsOnTheBannerAndEndsOnEitherClose() {
        QFETCH(QString, closing);
        QFETCH(bool, mainWindowShown);
        TApplication application;
        application.Initialize();
        application.SetTitle(kTitle);
        application.CreateForm(Form2);
        application.CreateForm(Form1);
        const ShowWatcher mainWindow(Form1->Widget());

        bool onlyBannerAtStart = false;
        QTimer::singleShot(0, [&] {
            onlyBannerAtStart =
                Form2->Visible() && Form2->Widget()->isVisible() && !Form1->Widget()->isVisible();
            if (closing == "banner frame") {
                Form2->Widget()->close();
                return;
            }
            for (int slide = 1; slide <= 3; ++slide)
                Form2->Timer1Timer(Form2->Timer1);
            QTest::mouseClick(Form2->Button1->Widget(), Qt::LeftButton);
            if (closing == "exit")
                QTest::mouseClick(Form1->Button_exit->Widget(), Qt::LeftButton);
            else
                Form1->Widget()->close();
        });
        bool stuck = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&stuck] {
            stuck = true;
            QCoreApplication::exit(1);
        });
        watchdog.start(10000);

        application.Run();

        QVERIFY(!stuck);
        QVERIFY(onlyBannerAtStart);
        QVERIFY(application.Terminated());
        QCOMPARE(mainWindow.shown, mainWindowShown);
        QVERIFY(!Form1->Widget()->isVisible());
    }

    void namesTheApplicationButNotItsWindows() {
        TApplication application;
        application.SetTitle(kTitle);
        application.CreateForm(Form2);
        application.CreateForm(Form1);
        QCOMPARE(QCoreApplication::applicationName().toStdString(), kTitle);
        QCOMPARE(Form2->Widget()->windowTitle(), QString("Kalvetra"));
        QCOMPARE(Form1->Widget()->windowTitle(), QString("Нормальный закон распределения"));
        for (const QWidget* window : {Form2->Widget(), Form1->Widget()})
            QVERIFY(window->windowIcon().availableSizes().contains(QSize(32, 32)));
    }

    void handlerErrorIsReportedAndTheProgramGoesOn_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("message");
        QTest::newRow("timer tick") << "tick"
                                    << "the tick failed";
        QTest::newRow("click") << "click"
                               << "the click failed";
    }

    void handlerErrorIsReportedAndTheProgramGoesOn() {
        QFETCH(QString, source);
        QFETCH(QString, message);
        TApplication application;
        application.SetTitle(kTitle);
        TFailingForm* form = nullptr;
        application.CreateForm(form);
        QStringList reports;
        application.SetMessagePresenter(
            [&reports](TApplication::MessageKind, const String& caption, const String& text) {
                reports << QString::fromStdString(caption + " | " + text);
            });
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form->Widget()));

        if (source == "tick") {
            form->Timer1->SetEnabled(true);
            QTRY_VERIFY(form->ticks >= 3);
        } else {
            QTest::mouseClick(form->Button1->Widget(), Qt::LeftButton);
            QTest::mouseClick(form->Button1->Widget(), Qt::LeftButton);
            QCOMPARE(form->clicks, 2);
        }
        QCOMPARE(reports, QStringList{QString::fromStdString(kTitle) + " | " + message});
        QVERIFY(form->Visible());
        QVERIFY(!application.Terminated());
    }

    void handlerErrorOpensAMessageBoxCaptionedWithTheTitle() {
        TApplication application;
        application.SetTitle(kTitle);
        TFailingForm* form = nullptr;
        application.CreateForm(form);
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form->Widget()));

        QString caption;
        QString text;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                caption = box->windowTitle();
                text = box->text();
                box->accept();
            }
        });
        closer.start(20);
        form->Timer1->SetEnabled(true);
        QTRY_VERIFY(form->ticks >= 3);
        QCOMPARE(caption.toStdString(), kTitle);
        QCOMPARE(text, QString("the tick failed"));
    }
};

QTEST_MAIN(LifecycleTest)
#include "LifecycleTest.moc"
