#include "banner.h"

#include "SiteLink.h"
#include "Unit1.h"
#include "desktop/ApplicationSetUp.h"
#include "desktop/Messages.h"
#include "desktop/WindowPlacement.h"
#include "ui_banner.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

TForm2* Form2 = nullptr;
std::int32_t SlideStep = 0;

TForm2::TForm2(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm2>()) {
    desktop::UseWindowFontSize(this);
    ui->setupUi(this);
    // Sized to its caption, which a face wider than the designed one would clip in its box.
    ui->Label1->adjustSize();
    // A fixed frame with a close and a minimise button, and no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    new WindowPlacement(this, WindowPlacement::DesignedSize::Client);
    ShowSiteLink(ui->Label2);
    // The banner itself holds the focus when it opens, so that Qt gives it to no control there:
    // the link waits for Tab, and the continue button takes the focus once it is shown.
    setFocus();

    using desktop::Reported;
    connect(ui->Button1, &QPushButton::clicked, this, Reported(this, &TForm2::Button1Click));
    connect(ui->Label2, &LinkLabel::clicked, this, Reported(this, &TForm2::Label2Click));
    connect(ui->Label2, &LinkLabel::mouseMoved, this, Reported(this, &TForm2::Label2MouseMove));
    connect(ui->Label2, &LinkLabel::mouseLeft, this, Reported(this, &TForm2::Label2MouseLeave));

    // Both clocks run from the window's creation, before it is first shown. Precise timers keep
    // the slideshow's seconds and the bar's 46 ms steps to the millisecond.
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, Reported(this, &TForm2::Timer1Timer));
    Timer1->start(1s);
    Timer2->setObjectName(u"Timer2"_s);
    Timer2->setTimerType(Qt::PreciseTimer);
    connect(Timer2, &QTimer::timeout, this, Reported(this, &TForm2::Timer2Timer));
    Timer2->start(46ms);

    FormCreate();
}

TForm2::~TForm2() {
    if (madeMainWindow != nullptr && Form1 == madeMainWindow.get())
        Form1 = nullptr;
}

void TForm2::FormCreate() {
    SlideStep = 1;
}

// Each slide is laid over the one before; the first tick comes after one second, every later one
// after two.
void TForm2::Timer1Timer() {
    switch (SlideStep) {
    case 1:
        ui->Image2->show();
        Timer1->start(2s); // restarts the timer: the next tick comes 2000 ms from now
        SlideStep = 2;
        break;
    case 2:
        ui->Image3->show();
        SlideStep = 3;
        break;
    case 3:
        ui->Image1->show();
        ui->Image2->hide();
        ui->Image3->hide();
        ui->Button1->show();
        ui->Button1->setFocus();
        SlideStep = 1;
        break;
    default:
        break;
    }
}

void TForm2::Timer2Timer() {
    ui->ProgressBar1->setValue(ui->ProgressBar1->value() + 1);
    if (ui->ProgressBar1->value() == ui->ProgressBar1->maximum())
        Timer2->stop();
}

void TForm2::Button1Click() {
    Timer1->stop();
    if (Form1 == nullptr) {
        madeMainWindow = std::make_unique<TForm1>();
        Form1 = madeMainWindow.get();
    }
    Form2->hide();
    Form1->show();
    Form1->raise();
    Form1->activateWindow();
}

// The banner is the application's main window: closing it, whether shown or hidden, ends the
// program.
void TForm2::closeEvent(QCloseEvent* event) {
    event->accept();
    QCoreApplication::quit();
}

void TForm2::Label2Click() {
    OpenSite();
}

void TForm2::Label2MouseMove() {
    SetLinkUnderlined(ui->Label2, false);
}

void TForm2::Label2MouseLeave() {
    SetLinkUnderlined(ui->Label2, true);
}
