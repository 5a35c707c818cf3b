#include "ListDriving.h"
#include "WindowTesting.h"
#include "desktop/Messages.h"
#include "desktop/SaveFile.h"
#include "gui/BarShapes.h"
#include "gui/ListHistogram.h"
#include "gui/Unit1.h"
#include "gui/banner.h"
#include "sampling/Generator.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtMath>
#include <QtTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kHistogramCaption = QStringLiteral("Гистограмма…");
const QString kSaveListCaption = QStringLiteral("Сохранить список…");

QString FiguresText(const ListHistogram& window) {
    return Child<QTextEdit>(window, u"Memo_figures"_s)->toPlainText();
}

// The figures once the window has drawn them for the first time; empty if it never does.
QString DrawnFigures(const ListHistogram& window) {
    return QTest::qWaitFor([&window] { return !FiguresText(window).isEmpty(); })
               ? FiguresText(window)
               : QString();
}

} // namespace

class HistogramTest : public QObject {
    Q_OBJECT

private slots:
    // The histogram reads the list, and writes its figures, with the locale's separator.
    void initTestCase() {
        separator_ = ExpectedSeparator();
        QVERIFY2(!separator_.isEmpty(), "run under LC_ALL=ru_RU.UTF-8 or LC_ALL=C.UTF-8");
        desktop::SetMessagePresenter(
            [this](desktop::MessageKind kind, const QString& caption, const QString& text) {
                if (kind == desktop::MessageKind::Error)
                    errors_.append(caption + u" | "_s + text);
            });
    }
    void cleanupTestCase() { desktop::SetMessagePresenter({}); }

    // Seed 2 lists any count up to a few thousand.
    void init() {
        sampling::SetSeedClock([] { return std::uint32_t{2}; });
        form_ = std::make_unique<TForm1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    void cleanup() {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->close();
        histogram_ = nullptr;
        form_.reset(); // and the histogram window it made
        QVERIFY(HistogramWindow() == nullptr);
        sampling::SetSeedClock(nullptr);
        const QStringList errors = std::exchange(errors_, {});
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    }

    // The list's menu has the item right after the save item; every use shows the one window,
    // captioned, resizable, with the program's icon.
    void opensFromTheListMenuAsOneWindow() {
        ListValues(*form_, 5);
        for (int use = 0; use < 2; ++use) {
            QMenu* menu = OpenListMenu(*form_);
            QVERIFY(menu != nullptr);
            const QList<QAction*> items = menu->actions();
            const qsizetype save = items.indexOf(MenuItem(menu, kSaveListCaption));
            QVERIFY(save >= 0);
            QCOMPARE(Caption(items.value(save + 1)), kHistogramCaption);
            items[save + 1]->trigger();
            menu->close();
            QVERIFY(HistogramWindow() != nullptr);
            QTRY_VERIFY(HistogramWindow()->isVisible());
        }
        int windows = 0;
        for (const QWidget* window : QApplication::topLevelWidgets())
            windows += window->isVisible() && window->windowTitle() == u"Гистограмма"_s;
        QCOMPARE(windows, 1);
        QWidget* window = HistogramWindow();
        QVERIFY(window->windowIcon().availableSizes().contains(QSize(32, 32)));
        QVERIFY(window->minimumSize() != window->maximumSize());
        QCOMPARE(DrawnFigures(*HistogramWindow()).section(u'\n', 0, 0), u"n = 5"_s);
        window->hide();
    }

    // The window opens whole inside the area its screen leaves to windows, still resizable. The
    // designed size is larger than a 1366 x 768 screen at twice the scale: ctest runs this once
    // more on such a screen.
    void opensWithinTheScreen() {
        ListValues(*form_, 5);
        QVERIFY(ShowHistogram());
        QVERIFY(QTest::qWaitForWindowExposed(histogram_));
        const QRect available = histogram_->screen()->availableGeometry();
        QVERIFY2(available.contains(histogram_->frameGeometry()),
                 qPrintable(u"%1,%2 %3x%4 in %5x%6"_s.arg(histogram_->frameGeometry().x())
                                .arg(histogram_->frameGeometry().y())
                                .arg(histogram_->frameGeometry().width())
                                .arg(histogram_->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
        QVERIFY(histogram_->minimumSize() != histogram_->maximumSize());
    }

    // In a large desktop font every label and title of the chart reads whole in the window as
    // it opens: the chart writes "..." for text that has no room.
    void chartTextsFitTheDesktopFont_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("9 pt") << 9;
        QTest::newRow("14 pt") << 14;
        QTest::newRow("16 pt") << 16;
    }
    void chartTextsFitTheDesktopFont() {
        QFETCH(int, points);
        const QFont desktopFont = QApplication::font();
        QFont large = desktopFont;
        large.setPointSize(points);
        QApplication::setFont(large);
        const auto restore = qScopeGuard([&] { QApplication::setFont(desktopFont); });
        ListValues(*form_, 500);
        QVERIFY(ShowHistogram());
        QVERIFY(QTest::qWaitForWindowExposed(histogram_));
        QCoreApplication::processEvents();

        QStringList texts;
        for (const QGraphicsItem* item : ChartView()->scene()->items())
            if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
                text != nullptr && text->isVisible())
                texts << text->toPlainText();
        QVERIFY2(texts.filter(QRegularExpression(u"\\.\\.\\.|…"_s)).isEmpty(),
                 qPrintable(texts.join(u" | "_s)));
        // The axes' titles, and labels from one end of the x axis to the other.
        QVERIFY2(texts.contains(u"значение"_s) && texts.filter(u"в интервале"_s).size() == 1,
                 qPrintable(texts.join(u" | "_s)));
        for (const QString& end :
             {QString(u"-1"_s + separator_ + u"0"_s), QString(u"1"_s + separator_ + u"0"_s)})
            QVERIFY2(texts.contains(end), qPrintable(end + u" in "_s + texts.join(u" | "_s)));
    }

    // Whatever changed the list, the window shows the list as it stands: its count, the lines
    // left out, and bars holding every value.
    void followsTheList_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("values");
        QTest::addColumn<int>("leftOut");
        QTest::newRow("a new press") << "press" << 40 << 0;
        QTest::newRow("a value typed at the end") << "type value" << 6 << 0;
        QTest::newRow("a stray word typed first") << "type word" << 5 << 1;
        QTest::newRow("a blank line typed") << "type blank" << 5 << 0;
    }
    void followsTheList() {
        QFETCH(QString, change);
        QFETCH(int, values);
        QFETCH(int, leftOut);
        ListValues(*form_, 5);
        QVERIFY(ShowHistogram());
        QCOMPARE(FiguresText(*histogram_).section(u'\n', 0, 1), u"n = 5\nпропущено строк: 0"_s);

        QPlainTextEdit* editor = ListEditor(*form_);
        if (change == u"press"_s) {
            ListValues(*form_, 40);
        } else {
            editor->setFocus();
            editor->moveCursor(change == u"type word"_s ? QTextCursor::Start : QTextCursor::End);
            if (change == u"type value"_s)
                QTest::keyClicks(editor, u"-0"_s + separator_ + u"25"_s);
            else if (change == u"type word"_s)
                QTest::keyClicks(editor, u"word"_s);
            if (change != u"type value"_s)
                QTest::keyClick(editor, Qt::Key_Return);
        }

        const QString expected = u"n = %1\nпропущено строк: %2\n"_s.arg(values).arg(leftOut);
        QTRY_VERIFY2(FiguresText(*histogram_).startsWith(expected),
                     qPrintable(FiguresText(*histogram_)));
        QCOMPARE(BarTotal(), values);
        QVERIFY(ChartView()->isVisible());
    }

    // A press hands the window the values it listed; read back from the list's text, as after an
    // edit that changes no value, they give the same figures and bars.
    void aPressShowsWhatItsTextReadsAs() {
        ListValues(*form_, 3000);
        QVERIFY(ShowHistogram());
        const QString pressed = FiguresText(*histogram_);
        const QList<QPointF> pressedBars = BarsSeries()->points();
        QVERIFY(pressed.contains(u"состояние генератора"_s));

        QPlainTextEdit* editor = ListEditor(*form_);
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(FiguresText(*histogram_).contains(u"список изменён вручную"_s));
        // n, lines left out, mean, deviation, minimum, maximum, D and p.
        constexpr int kFigureLines = 8;
        QCOMPARE(FiguresText(*histogram_).section(u'\n', 0, kFigureLines - 1),
                 pressed.section(u'\n', 0, kFigureLines - 1));
        QCOMPARE(BarsSeries()->points(), pressedBars);
    }

    // The window draws the bars itself, on whole pixels, where the chart's area series would
    // fill them: in the middle of each bar, the two pictures show as many rows of the bars'
    // colour, give or take the outlines, which each draws in its own way.
    void barsStandWhereTheAreaSeriesFillsThem() {
        ListValues(*form_, 3000);
        QVERIFY(ShowHistogram());
        QChart* chart = ChartView()->chart();
        QAreaSeries* area = nullptr;
        for (QAbstractSeries* series : chart->series())
            if (auto* found = qobject_cast<QAreaSeries*>(series))
                area = found;
        QVERIFY(area != nullptr);
        BarShapes* shapes = nullptr;
        for (QGraphicsItem* item : chart->childItems())
            if (auto* found = dynamic_cast<BarShapes*>(item))
                shapes = found;
        QVERIFY(shapes != nullptr);
        const QImage own = ChartView()->grab().toImage();
        shapes->hide();
        area->setOpacity(1);
        const QImage filled = ChartView()->grab().toImage();
        shapes->show();
        area->setOpacity(0);

        const QRgb fill = area->color().rgb();
        const qreal scale = own.devicePixelRatio();
        const auto fillRows = [fill](const QImage& image, int x) {
            int rows = 0;
            for (int y = 0; y < image.height(); ++y)
                rows += image.pixel(x, y) == fill;
            return rows;
        };
        // The outline is a pen of its own width; each picture may give its rows to the fill or
        // to the outline, at the top and along the axis.
        const int outlineRows = qCeil(2 * area->pen().widthF() * scale) + 2;
        const QList<QPointF> outline = BarsSeries()->points();
        int bars = 0;
        for (qsizetype i = 1; i + 1 < outline.size(); i += 2) {
            const QPointF middle((outline[i].x() + outline[i + 1].x()) / 2, 0);
            const QPointF at =
                ChartView()->mapFromScene(chart->mapToScene(chart->mapToPosition(middle, area)));
            const int x = qRound(at.x() * scale);
            const int ownRows = fillRows(own, x);
            const int filledRows = fillRows(filled, x);
            QVERIFY2(qAbs(ownRows - filledRows) <= outlineRows,
                     qPrintable(
                         u"bar %1 of count %2: %3 rows of its colour, %4 in the area's"_s.arg(i / 2)
                             .arg(outline[i].y())
                             .arg(ownRows)
                             .arg(filledRows)));
            bars += outline[i].y() > 0;
        }
        QVERIFY(bars > 10);
    }

    // Several changes before the event loop turns make one redraw.
    void redrawsOncePerTurn() {
        ListValues(*form_, 5);
        QVERIFY(ShowHistogram());
        QCOMPARE(FiguresText(*histogram_).section(u'\n', 0, 0), u"n = 5"_s);
        QSignalSpy redraws(BarsSeries(), &QXYSeries::pointsReplaced);
        for (const QString& digit : {u"1"_s, u"2"_s, u"3"_s})
            ListEditor(*form_)->appendPlainText(u"0"_s + separator_ + digit);
        QTRY_VERIFY(FiguresText(*histogram_).contains(u"n = 8\n"_s));
        QCoreApplication::processEvents();
        QCOMPARE(redraws.size(), 1);
    }

    // An empty list, or one with no number, has no chart: a plain notice stands in its place.
    void anEmptyListShowsListIsEmpty_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("leftOut");
        QTest::newRow("emptied") << "" << 0;
        QTest::newRow("only words") << "одно\nдругое" << 2;
    }
    void anEmptyListShowsListIsEmpty() {
        QFETCH(QString, text);
        QFETCH(int, leftOut);
        ListValues(*form_, 5);
        QVERIFY(ShowHistogram());
        QVERIFY(ChartView()->isVisible());
        ListEditor(*form_)->setPlainText(text);
        auto* notice = histogram_->findChild<QLabel*>(u"EmptyNotice"_s);
        QVERIFY(notice != nullptr);
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->text(), u"Список пуст"_s);
        QVERIFY(!ChartView()->isVisible());
        QCOMPARE(FiguresText(*histogram_), u"n = 0\nпропущено строк: %1\n"_s.arg(leftOut));
    }

    // The figures are text a person can select and a screen reader reads, with the p-value
    // explained, in the locale's number format: its separator, never the other one.
    void figuresAreReadableText() {
        ListValues(*form_, 10);
        QVERIFY(ShowHistogram());
        QCOMPARE(FiguresText(*histogram_).section(u'\n', 0, 0), u"n = 10"_s);
        auto* figures = Child<QTextEdit>(*histogram_, u"Memo_figures"_s);
        QVERIFY(figures->isReadOnly());
        QVERIFY(figures->textInteractionFlags() & Qt::TextSelectableByMouse);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(figures);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), u"Показатели списка"_s);
        QVERIFY(accessible->textInterface() != nullptr);
        // A screen reader gets paragraphs; they are the lines shown.
        QAccessibleTextInterface* reader = accessible->textInterface();
        const QString read =
            reader->text(0, reader->characterCount()).replace(QChar::ParagraphSeparator, u'\n');
        const QRegularExpression number(u"^-?\\d"_s + QRegularExpression::escape(separator_) +
                                        u"\\d{4}$"_s);
        for (const QString& figure : {u"среднее: "_s, u"стандартное отклонение: "_s, u"минимум: "_s,
                                      u"максимум: "_s, u"D = "_s, u"p = "_s}) {
            const qsizetype at = read.indexOf(figure);
            QVERIFY2(at >= 0, qPrintable(figure));
            const QString written = read.mid(at + figure.size()).section(u'\n', 0, 0);
            QVERIFY2(number.match(written).hasMatch(), qPrintable(written));
        }
        // The lines of figures end at the blank line before the explanation, which is prose.
        const QString figureLines = read.section(u"\n\n"_s, 0, 0);
        QVERIFY2(!figureLines.contains(OtherSeparator(separator_)), qPrintable(figureLines));
        QVERIFY(read.contains(u"p — "_s));
    }

    // The chart's own menu saves a PNG of it where the user says; a failure says so and leaves
    // no file.
    void savesThePicture_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("saved") << "picture.png" << true;
        QTest::newRow("cancelled") << "" << false;
        QTest::newRow("no such folder") << "missing/picture.png" << false;
    }
    void savesThePicture() {
        QFETCH(QString, answer);
        QFETCH(bool, written);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = answer.isEmpty() ? QString() : folder.filePath(answer);
        ListValues(*form_, 30);
        QVERIFY(ShowHistogram());
        QCOMPARE(FiguresText(*histogram_).section(u'\n', 0, 0), u"n = 30"_s);

        // The right button over the chart.
        QWidget* chartArea = ChartView()->viewport();
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20),
                                chartArea->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(chartArea, &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QAction* save = MenuItem(menu, u"Сохранить изображение…"_s);
        QVERIFY(save != nullptr);
        desktop::SetNextSaveAnswer(path);
        save->trigger();
        menu->close();

        QCOMPARE(QFile::exists(path), written);
        if (written) {
            QImage image(path, "PNG");
            QCOMPARE(image.size(), ChartView()->size());
            QVERIFY(errors_.isEmpty());
        } else if (!path.isEmpty()) {
            QCOMPARE(std::exchange(errors_, {}).size(), 1);
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
                 written ? 1 : 0);
    }

    // Closing the histogram leaves the program running; closing the main window closes the
    // histogram too, and the program ends as before. The program runs as it does when started:
    // the banner is the application's main window and its button leads to the main window.
    void closingTheMainWindowEndsTheProgramWithTheHistogram() {
        form_->hide();
        TForm2 banner;
        const ProgramWindows started(banner, *form_);
        banner.show();
        QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
        bool stillRunning = false;
        QTimer::singleShot(0, this, [&] {
            banner.Button1Click();
            ListEditor(*form_)->appendPlainText(u"0"_s + separator_ + u"5"_s);
            Child<QAction>(*form_, u"ShowHistogram"_s)->trigger();
            if (HistogramWindow() == nullptr) {
                form_->close();
                return;
            }
            HistogramWindow()->close();
            stillRunning = quitting.isEmpty() && form_->isVisible();
            Child<QAction>(*form_, u"ShowHistogram"_s)->trigger();
            QTimer::singleShot(0, form_.get(), [this] { form_->close(); });
        });
        // Only so that a program that never ends fails here rather than at ctest's time limit.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        watchdog.start(10000);
        const int exitCode = QCoreApplication::exec();
        QCOMPARE(exitCode, 0);
        QVERIFY(stillRunning);
        QCOMPARE(quitting.size(), 1);
        QVERIFY(HistogramWindow() != nullptr);
        QVERIFY(!HistogramWindow()->isVisible());
    }

private:
    // Opens the histogram as the list's menu item does, and waits for its first drawing.
    [[nodiscard]] bool ShowHistogram() {
        Child<QAction>(*form_, u"ShowHistogram"_s)->trigger();
        histogram_ = HistogramWindow();
        return histogram_ != nullptr && !DrawnFigures(*histogram_).isEmpty();
    }

    QChartView* ChartView() const { return histogram_->findChild<QChartView*>(); }

    QLineSeries* BarsSeries() const {
        for (QAbstractSeries* series : ChartView()->chart()->series())
            if (auto* area = qobject_cast<QAreaSeries*>(series))
                return area->upperSeries();
        return nullptr;
    }

    // The outline rises from zero at the left edge, holds each bar's top as two points at its
    // height and falls to zero at the right edge.
    int BarTotal() const {
        const QList<QPointF> outline = BarsSeries()->points();
        double total = 0;
        for (qsizetype i = 1; i + 1 < outline.size(); i += 2)
            total += outline[i].y();
        return static_cast<int>(total);
    }

    QString separator_;
    std::unique_ptr<TForm1> form_;
    ListHistogram* histogram_ = nullptr; // made and owned by form_
    QStringList errors_;
};

WINDOW_TEST_MAIN(HistogramTest)
#include "HistogramTest.moc"
