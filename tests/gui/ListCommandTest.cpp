#include "ListDriving.h"
#include "WindowTesting.h"
#include "desktop/Messages.h"
#include "gui/ListHistogram.h"
#include "gui/Unit1.h"
#include "sampling/Generator.h"
#include "sampling/RunTable.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QProcess>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCopyCaption = QStringLiteral("Копировать команду");

std::uint32_t fixedSeed = 0;

std::uint32_t FixedSeed() {
    return fixedSeed;
}

// Copies the list's command through the list's menu, as a user does; empty when the item is off.
// A missing item, or one that copies nothing, is no empty answer.
QString CopiedCommand(const TForm1& form) {
    QGuiApplication::clipboard()->clear();
    QMenu* menu = OpenListMenu(form);
    if (menu == nullptr)
        return u"<no menu>"_s;
    QAction* copy = MenuItem(menu, kCopyCaption);
    const bool enabled = copy != nullptr && copy->isEnabled();
    if (enabled)
        copy->trigger();
    menu->close();
    if (copy == nullptr)
        return u"<no item "_s + kCopyCaption + u">"_s;
    if (!enabled)
        return {};
    const QString copied = QGuiApplication::clipboard()->text();
    return copied.isEmpty() ? u"<the item copied nothing>"_s : copied;
}

QString Figures() {
    ListHistogram* histogram = HistogramWindow();
    return histogram != nullptr ? Child<QTextEdit>(*histogram, u"Memo_figures"_s)->toPlainText()
                                : QString();
}

} // namespace

// A list made in the window can be had again: its menu copies the command that writes the same
// list, and the histogram names the generator state, for as long as the list is the press's own.
class ListCommandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        separator_ = ExpectedSeparator();
        QVERIFY2(!separator_.isEmpty(), "run under LC_ALL=ru_RU.UTF-8 or LC_ALL=C.UTF-8");
        desktop::SetMessagePresenter([this](desktop::MessageKind, const QString&,
                                            const QString& text) { notices_ << text; });
    }
    void cleanupTestCase() { desktop::SetMessagePresenter({}); }

    void init() {
        form_ = std::make_unique<TForm1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    void cleanup() {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->close();
        form_.reset();
        sampling::SetSeedClock(nullptr);
        notices_.clear();
    }

    // The copied command, run as a shell runs it with no display, writes the list line for line,
    // with the separator of the locale both run under. The seed comes from the real clock.
    void theCopiedCommandWritesTheSameList() {
        ListValues(*form_, 500);
        const QString command = CopiedCommand(*form_);
        QVERIFY2(QRegularExpression(u"^Project1 --count 500 --seed 0x[0-9A-F]{8}$"_s)
                     .match(command)
                     .hasMatch(),
                 qPrintable(command));

        QProcess project1;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"DISPLAY"_s);
        environment.remove(u"WAYLAND_DISPLAY"_s);
        environment.remove(u"QT_QPA_PLATFORM"_s);
        project1.setProcessEnvironment(environment);
        project1.start(QStringLiteral(PROJECT1_PATH), command.split(u' ').mid(1));
        QVERIFY(project1.waitForFinished(30000));
        QCOMPARE(project1.exitCode(), 0);
        const QString written = QString::fromUtf8(project1.readAllStandardOutput());
        QCOMPARE(written.split(u'\n'), ListEditor(*form_)->toPlainText().split(u'\n'));
        QVERIFY(written.contains(separator_));
    }

    // Whatever the user does to the list makes it theirs: the item goes off and the histogram
    // says so, until the next press.
    void anEditedListIsNoLongerThePresss_data() {
        QTest::addColumn<QString>("edit");
        QTest::newRow("typed at the end") << "type";
        QTest::newRow("pasted") << "paste";
        QTest::newRow("cleared, then typed") << "clear";
        QTest::newRow("a value's last digit typed over by another") << "overtype";
    }
    void anEditedListIsNoLongerThePresss() {
        QFETCH(QString, edit);
        fixedSeed = 0x1A2B3C4D;
        sampling::SetSeedClock(&FixedSeed);
        ListValues(*form_, 30);
        QCOMPARE(CopiedCommand(*form_), u"Project1 --count 30 --seed 0x1A2B3C4D"_s);
        QMenu* menu = OpenListMenu(*form_);
        MenuItem(menu, u"Гистограмма…"_s)->trigger();
        menu->close();
        QTRY_VERIFY2(Figures().contains(u"\nсостояние генератора: 0x1A2B3C4D\n"_s
                                        "Project1 --count 30 --seed 0x1A2B3C4D\n"),
                     qPrintable(Figures()));
        QVERIFY(!Figures().contains(u"вручную"_s));

        QPlainTextEdit* list = ListEditor(*form_);
        list->setFocus();
        list->moveCursor(QTextCursor::End);
        const QString value = u"0"_s + separator_ + u"5"_s;
        if (edit == u"type"_s) {
            QTest::keyClicks(list, value);
        } else if (edit == u"paste"_s) {
            QGuiApplication::clipboard()->setText(value + u"\n"_s);
            list->paste();
        } else if (edit == u"overtype"_s) {
            // As many characters as before, so that only what they are tells the edit.
            const QString first = list->document()->firstBlock().text();
            const int digit = first.back().digitValue();
            QVERIFY2(digit >= 0, qPrintable(first));
            QTextCursor cursor = list->textCursor();
            cursor.setPosition(int(first.size()) - 1);
            cursor.setPosition(int(first.size()), QTextCursor::KeepAnchor);
            list->setTextCursor(cursor);
            QTest::keyClicks(list, QString::number((digit + 1) % 10));
        } else {
            list->selectAll();
            QTest::keyClick(list, Qt::Key_Delete);
            QCOMPARE(CopiedCommand(*form_), QString());
            QTRY_COMPARE(Figures().section(u'\n', 0, 0), u"n = 0"_s);
            QVERIFY(!Figures().contains(u"вручную"_s) && !Figures().contains(u"состояние"_s));
            QTest::keyClicks(list, value);
        }

        QCOMPARE(CopiedCommand(*form_), QString());
        QTRY_VERIFY2(Figures().contains(u"\nсписок изменён вручную\n"_s), qPrintable(Figures()));
        QVERIFY(!Figures().contains(u"состояние генератора"_s));

        // The next press makes the list the press's own again.
        ListValues(*form_, 30);
        QCOMPARE(CopiedCommand(*form_), u"Project1 --count 30 --seed 0x1A2B3C4D"_s);
        QTRY_VERIFY(Figures().contains(u"\nсостояние генератора: 0x1A2B3C4D\n"_s));
    }

    // A refused press leaves the list, and with it the press it came from.
    // What reaches the list without changing a character of it leaves it the press's: Qt's
    // Wayland text input sends an empty commit on each focus change, and the input method resets
    // its preedit. So does an edit that puts back what was there.
    void unchangedTextStaysThePresss_data() {
        QTest::addColumn<QString>("events");
        QTest::newRow("empty commit") << "commit";
        QTest::newRow("focus out and in around empty commits") << "focus";
        QTest::newRow("preedit shown, then reset") << "preedit";
        QTest::newRow("a value's digit typed over by itself") << "same";
        QTest::newRow("lines pasted over themselves") << "lines";
        QTest::newRow("typed, then undone") << "undo";
    }
    void unchangedTextStaysThePresss() {
        QFETCH(QString, events);
        fixedSeed = 0x1A2B3C4D;
        sampling::SetSeedClock(&FixedSeed);
        ListValues(*form_, 500);
        QPlainTextEdit* list = ListEditor(*form_);
        const QString written = list->toPlainText();
        list->setFocus();
        const QList<QInputMethodEvent::Attribute> caret{
            {QInputMethodEvent::Cursor, 0, 1, QVariant()}};
        const auto commitNothing = [&] {
            QInputMethodEvent nothing(QString(), caret);
            QApplication::sendEvent(list, &nothing);
        };
        if (events == u"commit"_s) {
            commitNothing();
        } else if (events == u"focus"_s) {
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(list, &out);
            commitNothing();
            QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(list, &in);
            commitNothing();
        } else if (events == u"preedit"_s) {
            QInputMethodEvent preedit(u"5"_s, caret);
            QApplication::sendEvent(list, &preedit);
            commitNothing();
        } else if (events == u"same"_s) {
            QTextCursor cursor = list->textCursor();
            cursor.setPosition(1);
            cursor.setPosition(2, QTextCursor::KeepAnchor);
            list->setTextCursor(cursor);
            QTest::keyClicks(list, written.mid(1, 1));
        } else if (events == u"lines"_s) {
            // From inside the second value's line to inside the fifth's, line breaks and all.
            const int from = list->document()->findBlockByNumber(1).position() + 1;
            const int to = list->document()->findBlockByNumber(4).position() + 2;
            QGuiApplication::clipboard()->setText(written.mid(from, to - from));
            QTextCursor cursor = list->textCursor();
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            list->setTextCursor(cursor);
            list->paste();
        } else {
            list->moveCursor(QTextCursor::End);
            QTest::keyClicks(list, u"12"_s);
            QVERIFY(list->toPlainText() != written);
            QCOMPARE(CopiedCommand(*form_), QString());
            list->undo();
        }
        QCOMPARE(list->toPlainText(), written);
        QCOMPARE(list->accessibleDescription(), u"500 значений"_s);
        QCOMPARE(CopiedCommand(*form_), u"Project1 --count 500 --seed 0x1A2B3C4D"_s);
        // A real edit after them still makes the list the user's.
        list->moveCursor(QTextCursor::End);
        QTest::keyClick(list, Qt::Key_Backspace);
        QCOMPARE(CopiedCommand(*form_), QString());
        QCOMPARE(list->accessibleDescription(), u"список изменён вручную"_s);
    }

    void aRefusedPressKeepsThePreviousSeed() {
        fixedSeed = 7;
        sampling::SetSeedClock(&FixedSeed);
        ListValues(*form_, 12);
        fixedSeed = 12345;
        const int largest = sampling::BuiltInRunTable().longest[fixedSeed & 1u];
        Child<QLineEdit>(*form_, u"Edit_n"_s)->setText(QString::number(largest + 1));
        QTest::mouseClick(Child<QPushButton>(*form_, u"Button_work"_s), Qt::LeftButton);
        QCOMPARE(notices_.size(), 1);
        QCOMPARE(CopiedCommand(*form_), u"Project1 --count 12 --seed 0x00000007"_s);
    }

    // An empty list has nothing to copy, whether no press made it yet or a press listed nothing:
    // the menu keeps the item, switched off.
    void anEmptyListHasNoCommand_data() {
        QTest::addColumn<bool>("pressed");
        QTest::newRow("before any press") << false;
        QTest::newRow("after a press for 0 values") << true;
    }
    void anEmptyListHasNoCommand() {
        QFETCH(bool, pressed);
        if (pressed) {
            Child<QLineEdit>(*form_, u"Edit_n"_s)->setText(u"0"_s);
            QTest::mouseClick(Child<QPushButton>(*form_, u"Button_work"_s), Qt::LeftButton);
            QVERIFY(notices_.isEmpty());
        }
        QCOMPARE(ListEditor(*form_)->toPlainText(), QString());

        QMenu* menu = OpenListMenu(*form_);
        QVERIFY(menu != nullptr);
        QAction* copy = MenuItem(menu, kCopyCaption);
        QVERIFY(copy != nullptr);
        QVERIFY(!copy->isEnabled());
    }

private:
    std::unique_ptr<TForm1> form_;
    QStringList notices_;
    QString separator_;
};

WINDOW_TEST_MAIN(ListCommandTest)
#include "ListCommandTest.moc"
