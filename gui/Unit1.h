#pragma once

#include "ListCommand.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class TForm1;
}
class ListHistogram;

// The main window: a count, the button that lists that many normal values, the list (which the
// user may save to a file or see as a histogram), Exit and the maker's link.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

public slots:
    void Button_workClick();
    void Button_exitClick();
    void SaveListClick();
    void HistogramClick();
    void CopyCommandClick();
    void MemoChange(int from, int removed, int added);
    void MemoContextMenu(QPoint at);
    void Label2Click();
    void Label2MouseMove();
    void Label2MouseLeave();
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ListStateChanged();
    bool HoldsPressLines(int from, int length) const;

    std::unique_ptr<Ui::TForm1> ui;
    // The press that made the list, while the list holds its text; a refused press leaves it.
    std::optional<PressedList> pressedList;
    // The last press and the length of the text it wrote, which an undone edit may bring back.
    std::optional<PressedList> lastPress;
    qsizetype pressTextLength = 0;
    bool pressWritesTheList = false;
    // Made on first use; it follows the list from then on.
    std::unique_ptr<ListHistogram> histogram;
};

extern TForm1* Form1;
