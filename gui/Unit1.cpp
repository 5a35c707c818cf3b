#include "Unit1.h"

#include "ListHistogram.h"
#include "SiteLink.h"
#include "banner.h"
#include "desktop/Announcement.h"
#include "desktop/ApplicationSetUp.h"
#include "desktop/DecimalSeparator.h"
#include "desktop/MenuItems.h"
#include "desktop/Messages.h"
#include "desktop/RussianPlural.h"
#include "desktop/SaveFile.h"
#include "desktop/WindowPlacement.h"
#include "sampling/CountText.h"
#include "sampling/Generator.h"
#include "sampling/ListSearch.h"
#include "sampling/NumberText.h"
#include "sampling/TooManyValues.h"
#include "ui_Unit1.h"

#include <QAnyStringView>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QUtf8StringView>

#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

TForm1* Form1 = nullptr;

namespace {

QString ValuesCount(qint64 count) {
    return desktop::CountOf(count, sampling::kValues);
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>()) {
    desktop::UseWindowFontSize(this);
    ui->setupUi(this);
    // Sized to its caption, which a face wider than the designed one would clip in its box.
    ui->Label1->adjustSize();
    new WindowPlacement(this, WindowPlacement::DesignedSize::Frame);
    ShowSiteLink(ui->Label2);

    using desktop::Reported;
    connect(ui->Button_work, &QPushButton::clicked, this,
            Reported(this, &TForm1::Button_workClick));
    connect(ui->Button_exit, &QPushButton::clicked, this,
            Reported(this, &TForm1::Button_exitClick));
    connect(ui->Memo->document(), &QTextDocument::contentsChange, this,
            Reported(this, &TForm1::MemoChange));
    connect(ui->Memo, &QWidget::customContextMenuRequested, this,
            Reported(this, &TForm1::MemoContextMenu));
    connect(ui->SaveList, &QAction::triggered, this, Reported(this, &TForm1::SaveListClick));
    connect(ui->ShowHistogram, &QAction::triggered, this, Reported(this, &TForm1::HistogramClick));
    connect(ui->CopyCommand, &QAction::triggered, this, Reported(this, &TForm1::CopyCommandClick));
    connect(ui->Label2, &LinkLabel::clicked, this, Reported(this, &TForm1::Label2Click));
    connect(ui->Label2, &LinkLabel::mouseMoved, this, Reported(this, &TForm1::Label2MouseMove));
    connect(ui->Label2, &LinkLabel::mouseLeft, this, Reported(this, &TForm1::Label2MouseLeave));
}

TForm1::~TForm1() = default;

// Lists exactly the values the redraw process gives for a clock seed: attempts of n draws, each
// thrown away at its first value outside [-1, 1], until one lists all n. Where that process could
// never finish for this seed, the user is told the largest count it can, and the list stays.
void TForm1::Button_workClick() {
    const std::uint32_t seed = sampling::SeedFromClock();
    const std::int32_t n = sampling::TextToIntDefault(ui->Edit_n->text().toStdString(), 0);
    const sampling::ListOutcome outcome = sampling::FindList(seed, n);
    if (!outcome.listed) {
        desktop::ShowMessage(
            this, desktop::MessageKind::Information,
            QString::fromStdString(sampling::TooManyValuesMessage(n, outcome.largestCount)));
        return;
    }
    {
        // The press's own change, which MemoChange must not take for the user's; the editor's
        // own signals of it go unheard, as they always did. Every line ends with a line break,
        // so the caret rests on an empty line after the last.
        const QScopedValueRollback pressFillsTheList(pressWritesTheList, true);
        const QSignalBlocker editorKeepsQuiet(ui->Memo);
        const QString text =
            QString::fromStdString(sampling::ListText(outcome.values, desktop::DecimalSeparator()));
        pressTextLength = text.size();
        ui->Memo->setPlainText(text);
    }
    ui->Memo->moveCursor(QTextCursor::End);
    // The end shown, as the caret's line: the editor may not have laid out the last lines yet,
    // and then scrolls to the caret short of the end, or not at all.
    ui->Memo->verticalScrollBar()->setValue(ui->Memo->verticalScrollBar()->maximum());
    lastPress = PressedList{
        seed, n,
        std::make_shared<const std::vector<double>>(sampling::ListedValues(outcome.values))};
    pressedList = lastPress;
    ListStateChanged();
    // The focus stays on the button, where the list's change would go unheard.
    desktop::Announce(this, outcome.values.empty()
                                ? QStringLiteral("список пуст")
                                : u"выведено " + ValuesCount(qint64(outcome.values.size())));
}

void TForm1::Button_exitClick() {
    close();
}

// Writes the list, as it stands, to a file the user picks. There is nothing to save while the
// list is empty. A file that could not be written is reported; the list never changes.
void TForm1::SaveListClick() {
    const QString text = ui->Memo->toPlainText();
    if (text.isEmpty())
        return;
    const std::optional<QString> saved = desktop::SaveWithDialog(
        this, {u"normal.txt"_s, {u"Текстовые файлы (*.txt)"_s, u"Все файлы (*)"_s}}, text.toUtf8());
    if (saved)
        desktop::Announce(this, u"список сохранён: " + QFileInfo(*saved).fileName());
}

// The histogram of the list as it stands; an empty list shows as such there.
void TForm1::HistogramClick() {
    if (!histogram)
        histogram = MakeListHistogram(ui->Memo);
    histogram->show();
    histogram->raise();
    histogram->activateWindow();
    histogram->ListChanged(pressedList);
}

// The command that writes the list as the press made it, for the user to keep or send.
void TForm1::CopyCommandClick() {
    if (!pressedList || ui->Memo->document()->isEmpty())
        return;
    QGuiApplication::clipboard()->setText(ListCommand(*pressedList));
    desktop::Announce(this, QStringLiteral("команда скопирована"));
}

// Any change of the text but a press's own is the user's: the list is no longer the press's,
// whether typed, pasted, edited or cleared, until its text is the press's again (an undo). What
// changes no character is no edit: the document reports an input method's preedit, its reset
// and an empty commit (on each focus change under Wayland) as changes of the range laid out
// anew. Only the lines of the changed range are compared while the list is the press's; once it
// is not, every line only when the text has the press's length again.
void TForm1::MemoChange(int from, int removed, int added) {
    if (pressWritesTheList)
        return;
    const QTextDocument* document = ui->Memo->document();
    if (pressedList) {
        if (removed == added && HoldsPressLines(from, added))
            return;
        pressedList.reset();
    } else if (lastPress && document->characterCount() == pressTextLength + 1 &&
               HoldsPressLines(0, document->characterCount())) {
        pressedList = lastPress;
    }
    ListStateChanged();
}

// Whether the lines that hold the document's characters from `from` on, `length` of them, are the
// last press's lines there. Line k of the press is its value k's number text (its values are the
// ones its lines read back as, which give the same text again), followed by a line break; after
// the last value's comes the empty line the caret rests on, the document's last. The press's text
// itself is not kept: it is written anew, a line at a time, from its values.
bool TForm1::HoldsPressLines(int from, int length) const {
    if (length <= 0)
        return true;
    const std::vector<double>& values = *lastPress->values;
    const std::string& separator = desktop::DecimalSeparator();
    const int end = from + length;
    QTextBlock block = ui->Memo->document()->findBlock(from);
    std::string line;
    for (std::size_t number = std::size_t(block.blockNumber());
         block.isValid() && block.position() < end; block = block.next(), ++number) {
        const bool last = !block.next().isValid();
        if (number < values.size()) {
            line.clear();
            sampling::AppendNumberLine(line, values[number], separator);
            if (last || !QAnyStringView::equal(block.text(), QUtf8StringView(line)))
                return false;
        } else if (number > values.size() || !last || block.length() != 1) {
            return false;
        }
    }
    return true;
}

void TForm1::ListStateChanged() {
    const bool empty = ui->Memo->document()->isEmpty();
    // Spoken when the list takes the focus: what it holds, without reading it through.
    if (empty)
        ui->Memo->setAccessibleDescription(QString());
    else if (pressedList)
        ui->Memo->setAccessibleDescription(ValuesCount(ui->Memo->document()->blockCount() - 1));
    else
        ui->Memo->setAccessibleDescription(QStringLiteral("список изменён вручную"));
    ui->SaveList->setEnabled(!empty);
    ui->CopyCommand->setEnabled(!empty && pressedList.has_value());
    if (histogram)
        histogram->ListChanged(pressedList);
}

// Qt's own menu for the text, then the list's items.
void TForm1::MemoContextMenu(QPoint at) {
    QMenu* menu = ui->Memo->createStandardContextMenu(at);
    menu->addSeparator();
    desktop::AddItemsFor(menu, {ui->SaveList, ui->ShowHistogram, ui->CopyCommand});
    // Shown without a nested event loop, and gone once closed, as Qt's own menu is.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(ui->Memo->viewport()->mapToGlobal(at));
}

void TForm1::FormClose() {
    if (histogram)
        histogram->close();
    if (Form2 != nullptr)
        Form2->close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TForm1::Label2Click() {
    OpenSite();
}

void TForm1::Label2MouseMove() {
    SetLinkUnderlined(ui->Label2, false);
}

void TForm1::Label2MouseLeave() {
    SetLinkUnderlined(ui->Label2, true);
}
