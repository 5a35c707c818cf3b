#pragma once

#include "WindowTesting.h"
#include "gui/ListHistogram.h"
#include "gui/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Driving the main window's list as a user does, for the tests of what the list holds and what
// its menu offers.

inline QPlainTextEdit* ListEditor(const TForm1& form) {
    return Child<QPlainTextEdit>(form, u"Memo"_s);
}

// The separator the users of the locale under test expect; ctest runs the cases that read or
// write numbers under a Russian locale and again under the C locale. Empty for any other locale.
// On Windows the user's decimal symbol may differ from the locale's: the runs under Wine that
// choose another one name it, as the prefix's regional settings hold it.
inline QString ExpectedSeparator() {
    if (const QString chosen = qEnvironmentVariable("KALVETRA_WINE_DECIMAL_SYMBOL");
        !chosen.isEmpty())
        return chosen;
    const QByteArray locale = qgetenv("LC_ALL");
    if (locale.startsWith("ru_RU"))
        return u","_s;
    if (locale.startsWith("C.") || locale == "C" || locale.startsWith("en_US"))
        return u"."_s;
    return {};
}

inline QString OtherSeparator(const QString& separator) {
    return separator == u","_s ? u"."_s : u","_s;
}

// The list's lines, without their line breaks. Every value line ends with a line break, so the
// text ends with one; a list that does not shows as a single line saying so.
inline QStringList ListedLines(const TForm1& form) {
    QString text = ListEditor(form)->toPlainText();
    if (text.isEmpty())
        return {};
    if (!text.endsWith(u'\n'))
        return {u"<no final line break>"_s};
    text.chop(1);
    return text.split(u'\n');
}

// Types the count and presses the generate button; returns once the list holds that many lines.
inline void ListValues(TForm1& form, int count) {
    Child<QLineEdit>(form, u"Edit_n"_s)->setText(QString::number(count));
    QTest::mouseClick(Child<QPushButton>(form, u"Button_work"_s), Qt::LeftButton);
    QTRY_COMPARE(ListedLines(form).size(), count);
}

// Opens the list's context menu as the right button over the list, or the menu key in it,
// would: Qt delivers the first to the list's viewport, the second to the list itself.
inline QMenu* OpenListMenu(const TForm1& form, bool byMenuKey = false) {
    QPlainTextEdit* editor = ListEditor(form);
    editor->setFocus();
    QWidget* target = byMenuKey ? static_cast<QWidget*>(editor) : editor->viewport();
    const QPoint at(10, 10);
    QContextMenuEvent event(byMenuKey ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse, at,
                            target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// A menu item's caption as the menu shows it: without the marks of its access key.
inline QString Caption(const QAction* item) {
    QString caption;
    const QString text = item->text();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        caption += text[i];
    }
    return caption;
}

inline QAction* MenuItem(QMenu* menu, const QString& caption) {
    for (QAction* item : menu->actions())
        if (Caption(item) == caption)
            return item;
    return nullptr;
}

// The histogram window, once the list's menu has made it: a window of its own.
inline ListHistogram* HistogramWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* histogram = qobject_cast<ListHistogram*>(window))
            return histogram;
    return nullptr;
}
