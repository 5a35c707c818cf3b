#include "WindowTesting.h"
#include "desktop/Contrast.h"
#include "gui/ListHistogram.h"

#include <QAreaSeries>
#include <QChartView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QStyle>
#include <QValueAxis>

#include <memory>

using desktop::ContrastRatio;
using namespace Qt::Literals::StringLiterals;

namespace {

QPalette Palette(QColor window, QColor text, QColor field, QColor link, QColor highlight) {
    QPalette palette(text, window, window.lighter(130), window.darker(200), window.darker(150),
                     text, text, field, window);
    palette.setColor(QPalette::Link, link);
    palette.setColor(QPalette::LinkVisited, link);
    palette.setColor(QPalette::Highlight, highlight);
    return palette;
}

// The desktops the windows are seen in: the light face they were drawn for, a dark theme whose
// link blue is too dark to read on its face, and a high-contrast black and white with cyan links.
QPalette ThemePalette(const QString& theme) {
    if (theme == u"dark")
        return Palette(QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec), QColor(0x2d, 0x2d, 0x2d),
                       QColor(0x35, 0x84, 0xe4), QColor(0x15, 0x53, 0x9e));
    if (theme == u"black and white")
        return Palette(Qt::black, Qt::white, Qt::black, Qt::cyan, Qt::white);
    return QApplication::style()->standardPalette();
}

// What is painted in a control's box: the colour filling most of it, and the one that stands out
// from that the most, which is its text where it has any.
struct Painted {
    QColor background;
    QColor ink;
};

Painted PaintedIn(const QImage& image, const QRect& box) {
    QHash<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = counts.begin().key();
    for (auto count = counts.begin(); count != counts.end(); ++count)
        if (count.value() > counts[background])
            background = count.key();
    QColor ink = QColor(background);
    for (auto count = counts.begin(); count != counts.end(); ++count)
        if (ContrastRatio(QColor(count.key()), QColor(background)) >
            ContrastRatio(ink, QColor(background)))
            ink = QColor(count.key());
    return {QColor(background), ink};
}

QImage Shot(QWidget* window) {
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether the pixels that changed by 3:1 or more between the two pictures close a ring around
// the box, on its edge: every row and column of the box has one within two pixels of each side.
bool RingAround(const QImage& focused, const QImage& unfocused, const QRect& box) {
    const auto changed = [&](int x, int y) {
        return QRect(QPoint(0, 0), focused.size()).contains(x, y) &&
               ContrastRatio(QColor(focused.pixel(x, y)), QColor(unfocused.pixel(x, y))) >= 3.0;
    };
    const auto near = [&](int x, int y, int dx, int dy) {
        for (int step = -2; step <= 1; ++step)
            if (changed(x + step * dx, y + step * dy))
                return true;
        return false;
    };
    for (int y = box.top() + 2; y <= box.bottom() - 2; ++y)
        if (!near(box.left(), y, 1, 0) || !near(box.right(), y, -1, 0))
            return false;
    for (int x = box.left() + 2; x <= box.right() - 2; ++x)
        if (!near(x, box.top(), 0, 1) || !near(x, box.bottom(), 0, -1))
            return false;
    return true;
}

} // namespace

class ThemeTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        banner_ = std::make_unique<TForm2>();
        main_ = std::make_unique<TForm1>();
        list_.setPlainText(QStringLiteral("0,1\n-0,2\n0,25\n0,05\n-0,4\n"));
        histogram_ = MakeListHistogram(&list_);
    }

    void cleanup() {
        histogram_.reset();
        main_.reset();
        banner_.reset();
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void themes_data() {
        QTest::addColumn<QString>("theme");
        for (const QString& theme : {u"light"_s, u"dark"_s, u"black and white"_s})
            QTest::newRow(qPrintable(theme)) << theme;
    }

    // The windows are open when the theme changes, as when the user switches it while the
    // program runs. The link and the banner's caption read at 4.5:1 on what is painted behind
    // them, and on the light face they keep their designed navy, and black on white.
    void textReadsInEveryTheme_data() { themes_data(); }

    void textReadsInEveryTheme() {
        QFETCH(QString, theme);
        banner_->show();
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
        QApplication::setPalette(ThemePalette(theme));
        QVERIFY(ThemeReached());

        const QList<std::pair<QWidget*, QString>> texts{
            {main_.get(), u"Label2"_s}, {banner_.get(), u"Label2"_s}, {banner_.get(), u"Label1"_s}};
        for (const auto& [window, name] : texts) {
            const auto* label = Child<QWidget>(*window, name);
            const Painted painted = PaintedIn(Shot(window), label->geometry());
            QVERIFY2(ContrastRatio(painted.ink, painted.background) >= 4.5,
                     qPrintable(QStringLiteral("%1 %2: %3 on %4")
                                    .arg(window->objectName(), name, painted.ink.name(),
                                         painted.background.name())));
            if (theme == u"light") {
                QCOMPARE(label->palette().color(label->foregroundRole()),
                         name == u"Label2" ? QColor(0, 0, 128) : QColor(Qt::black));
                QCOMPARE(painted.background, window == main_.get()
                                                 ? main_->palette().color(QPalette::Window)
                                                 : QColor(Qt::white));
            }
        }
    }

    // The chart is drawn on the palette's field, its numbers in the palette's text; its bars and
    // line stand out from the field by 3:1.
    void chartFollowsTheTheme_data() { themes_data(); }

    void chartFollowsTheTheme() {
        QFETCH(QString, theme);
        histogram_->show();
        QVERIFY(QTest::qWaitForWindowExposed(histogram_.get()));
        QApplication::setPalette(ThemePalette(theme));

        const QPalette palette = ThemePalette(theme);
        QVERIFY(ThemeReached());
        QChart* chart = histogram_->findChild<QChartView*>()->chart();
        const QColor field = chart->backgroundBrush().color();
        QCOMPARE(field, palette.color(QPalette::Base));
        for (QAbstractAxis* axis : chart->axes())
            QVERIFY(ContrastRatio(axis->labelsColor(), field) >= 4.5);
        for (QAbstractSeries* series : chart->series()) {
            // The bars are shown in the colour their legend shows.
            if (qobject_cast<QAreaSeries*>(series) != nullptr)
                for (const QLegendMarker* marker : chart->legend()->markers(series))
                    QVERIFY(ContrastRatio(marker->brush().color(), field) >= 3.0);
            if (auto* line = qobject_cast<QLineSeries*>(series))
                QVERIFY(ContrastRatio(line->pen().color(), field) >= 3.0);
        }
    }

    // Each control that takes the focus shows a ring that changes the pixels on its edge by 3:1
    // or more against how it looks without the focus.
    void focusShowsAsARing_data() {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        for (const QString& theme : {u"light"_s, u"dark"_s, u"black and white"_s}) {
            for (const QString& control :
                 {u"Edit_n"_s, u"Button_work"_s, u"Memo"_s, u"Button_exit"_s, u"Label2"_s})
                QTest::newRow(qPrintable(theme + u" main "_s + control))
                    << theme << u"main"_s << control;
            for (const QString& control : {u"Button1"_s, u"Label2"_s})
                QTest::newRow(qPrintable(theme + u" banner "_s + control))
                    << theme << u"banner"_s << control;
            for (const QString& control : {u"chart"_s, u"Memo_figures"_s})
                QTest::newRow(qPrintable(theme + u" histogram "_s + control))
                    << theme << u"histogram"_s << control;
        }
    }

    void focusShowsAsARing() {
        QFETCH(QString, theme);
        QFETCH(QString, window);
        QFETCH(QString, control);
        QApplication::setPalette(ThemePalette(theme));
        QVERIFY(ThemeReached());
        QWidget* form = window == u"main"     ? static_cast<QWidget*>(main_.get())
                        : window == u"banner" ? static_cast<QWidget*>(banner_.get())
                                              : static_cast<QWidget*>(histogram_.get());
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        if (window == u"histogram") {
            histogram_->ListChanged(std::nullopt);
            QTRY_VERIFY(histogram_->findChild<QChartView*>()->isVisible());
        }
        if (window == u"banner")
            for (int slide = 1; slide <= 3; ++slide)
                banner_->Timer1Timer();
        QWidget* target =
            control == u"chart" ? histogram_->findChild<QChartView*>() : Child(*form, control);
        form->setFocus();
        QTRY_VERIFY(form->hasFocus());
        const QImage unfocused = Shot(form);
        target->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(target->hasFocus());
        const QRect box(target->mapTo(form, QPoint(0, 0)), target->size());
        QVERIFY(QTest::qWaitFor([&] { return RingAround(Shot(form), unfocused, box); }));
    }

private:
    // The windows hear of a new application palette on the event loop's next turn.
    bool ThemeReached() const {
        const QColor face = QApplication::palette().color(QPalette::Window);
        return QTest::qWaitFor([&] {
            return main_->palette().color(QPalette::Window) == face &&
                   banner_->palette().color(QPalette::Window) == face &&
                   histogram_->palette().color(QPalette::Window) == face;
        });
    }

    std::unique_ptr<TForm2> banner_;
    std::unique_ptr<TForm1> main_;
    QPlainTextEdit list_;
    std::unique_ptr<ListHistogram> histogram_;
};

WINDOW_TEST_MAIN(ThemeTest)
#include "ThemeTest.moc"
