#pragma once

#include "gui/GuiSetUp.h"
#include "gui/Unit1.h"
#include "gui/banner.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

inline const QString kApplicationTitle = QStringLiteral("Kalvetra. Нормальное распределение");

// Window tests run in an application set up as the program's is: its title, face, Qt's own texts,
// icon and what screen readers are told.
#define WINDOW_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char** argv) {                                                              \
        QApplication application(argc, argv);                                                      \
        SetUpGui(application, kApplicationTitle);                                                  \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// A window's control, or another of its children such as a timer, by its object name. One missing
// stops the test binary with its name: every later step would need it.
template <class Control = QWidget> Control* Child(const QWidget& window, const QString& name) {
    auto* control = window.findChild<Control*>(name);
    if (control == nullptr)
        qFatal("%s has no %s named %s", window.metaObject()->className(),
               Control::staticMetaObject.className(), qPrintable(name));
    return control;
}

// Runs a step from the application's event loop, as the program runs its handlers, then ends the
// loop. True when the step asked the program to end: quit() does nothing outside the loop.
inline bool EndsTheProgram(const std::function<void()>& step) {
    QSignalSpy ending(qApp, &QCoreApplication::aboutToQuit);
    bool ended = false;
    QTimer::singleShot(0, qApp, [&] {
        step();
        ended = !ending.isEmpty();
        QCoreApplication::exit();
    });
    QCoreApplication::exec();
    return ended;
}

// The program-wide windows set as the program's start sets them, for a test that follows the
// banner's hand-over to the main window, and cleared again once the test's windows are gone.
class ProgramWindows {
public:
    ProgramWindows(TForm2& banner, TForm1& main) {
        Form2 = &banner;
        Form1 = &main;
    }
    ~ProgramWindows() {
        Form1 = nullptr;
        Form2 = nullptr;
    }
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;
};
