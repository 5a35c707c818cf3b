#include "histogram.h"

#include "desktop/Announcement.h"
#include "desktop/ApplicationSetUp.h"
#include "desktop/DecimalSeparator.h"
#include "desktop/Messages.h"
#include "desktop/SaveFile.h"
#include "desktop/WindowPlacement.h"
#include "statistics/ListFigures.h"
#include "ui_histogram.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextDocument>
#include <QTimer>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace {

// A figure to four decimal places with the locale's decimal separator. to_chars writes "."
// whatever the C library's locale, which the application object sets from the environment.
QString Figure(double value) {
    if (std::isnan(value))
        return QString(u'—');
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
    std::string figure(text, written.ptr);
    if (figure == "-0.0000")
        figure = "0.0000";
    if (const std::size_t point = figure.find('.'); point != std::string::npos)
        figure.replace(point, 1, desktop::DecimalSeparator());
    return QString::fromStdString(figure);
}

QString PValueText(double p) {
    return p < 0.0001 ? QString(u"< " + Figure(0.0001)) : Figure(p);
}

constexpr QStringView kPValueMeaning =
    u"p — доля списков той же длины из нормального распределения (0; 0,3), ограниченного "
    "отрезком [-1; 1], которые отстоят от него не меньше, чем этот (D — наибольшая разница "
    "их функций распределения). Малое p, меньше 0,05, говорит, что список плохо согласуется "
    "с этим распределением.";

} // namespace

THistogramForm::THistogramForm(const QPlainTextEdit* list, QWidget* parent)
    : ListHistogram(parent), ui(std::make_unique<Ui::THistogramForm>()), list(list) {
    desktop::UseWindowFontSize(this);
    ui->setupUi(this);
    // The chart's texts are in the desktop's font, which may want more room than the design's.
    resize(size().expandedTo(sizeHint()));
    new WindowPlacement(this, WindowPlacement::DesignedSize::Client,
                        WindowPlacement::ScreenFit::WithinAvailableArea);
    // A window of figures to look at, closed as a dialog is.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    connect(ui->Chart, &HistogramChart::saveImageRequested, this,
            desktop::Reported(this, &THistogramForm::ChartSaveImage));
}

THistogramForm::~THistogramForm() = default;

void THistogramForm::ListChanged(const std::optional<PressedList>& madeBy) {
    listMadeBy = madeBy;
    if (redrawQueued || !isVisible())
        return;
    redrawQueued = true;
    QTimer::singleShot(0, this, desktop::Reported(this, &THistogramForm::Redraw));
}

// A list edited by hand is read as it stands, with the locale's separator; what does not read as
// a number is left out and counted. The document's raw text is read as it is held, in UTF-16 and
// with its own separators between lines: the plain text would be one more pass over the whole
// list, and UTF-8 another. A press's list comes with its values as its text reads back.
statistics::ListFigures THistogramForm::FiguresOfTheList() const {
    if (listMadeBy && listMadeBy->values)
        return statistics::FiguresOfValues(*listMadeBy->values);
    static const char16_t separator =
        QString::fromStdString(desktop::DecimalSeparator()).front().unicode();
    const QString text = list->document()->toRawText();
    const QStringView view(text);
    return statistics::FiguresOfList(
        std::u16string_view(view.utf16(), static_cast<std::size_t>(view.size())), separator);
}

void THistogramForm::Redraw() {
    redrawQueued = false;
    const statistics::ListFigures figures = FiguresOfTheList();
    const statistics::Summary& summary = figures.summary;

    QStringList lines;
    lines << u"n = %1"_s.arg(summary.n) << u"пропущено строк: %1"_s.arg(figures.leftOut);
    if (summary.n == 0) {
        ui->Memo_figures->setPlainText(lines.join(u'\n') + u'\n');
        ui->Chart->ShowEmpty();
        return;
    }
    lines << u"среднее: " + Figure(summary.mean) << u"стандартное отклонение: " + Figure(summary.sd)
          << u"минимум: " + Figure(summary.min) << u"максимум: " + Figure(summary.max);
    if (figures.histogram.outside > 0)
        lines << u"вне [-1; 1]: %1"_s.arg(figures.histogram.outside);
    lines << u"D = " + Figure(figures.d) << u"p = " + PValueText(figures.p);
    // Where the list came from, so that the same list can be had again.
    if (listMadeBy)
        lines << u"состояние генератора: " + SeedText(listMadeBy->seed) << ListCommand(*listMadeBy);
    else
        lines << u"список изменён вручную"_s;
    lines << QString() << kPValueMeaning.toString();
    ui->Memo_figures->setPlainText(lines.join(u'\n') + u'\n');
    ui->Chart->ShowFigures(figures);
}

// The chart as it is on screen, as a PNG file the user picks; a failure is reported.
void THistogramForm::ChartSaveImage() {
    const std::optional<QString> saved = desktop::SaveWithDialog(
        this, {u"histogram.png"_s, {u"Изображения PNG (*.png)"_s, u"Все файлы (*)"_s}},
        ui->Chart->PngImage());
    if (saved)
        desktop::Announce(this, u"изображение сохранено: " + QFileInfo(*saved).fileName());
}
