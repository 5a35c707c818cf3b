#pragma once

#include "windows/WindowsSetUp.h"

#include <QApplication>
#include <QtTest>

inline const QString kApplicationTitle = QStringLiteral("Kalvetra. Нормальное распределение");

// Window tests run in an application set up as the program's is: its title, face, Qt's own texts,
// icon and what screen readers are told.
#define WINDOW_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char** argv) {                                                              \
        QApplication application(argc, argv);                                                      \
        SetUpWindows(application, kApplicationTitle);                                              \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
