#pragma once

#include "ListCommand.h"
#include "statistics/ListFigures.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class THistogramForm;
}
class QPlainTextEdit;

// The histogram window: the distribution of the values a list holds now, against the
// distribution the program lists, with its figures beside the chart. It follows the list.
class THistogramForm : public QWidget {
    Q_OBJECT

public:
    explicit THistogramForm(const QPlainTextEdit* list, QWidget* parent = nullptr);
    ~THistogramForm() override;

public slots:
    // The list changed; the window redraws once on the next turn of the event loop, however many
    // changes came before it. The list was made by that press, or, without one, by hand.
    void ListChanged(const std::optional<PressedList>& madeBy);
    void ChartSaveImage();

private:
    statistics::ListFigures FiguresOfTheList() const;
    void Redraw();

    std::unique_ptr<Ui::THistogramForm> ui;
    const QPlainTextEdit* list;
    std::optional<PressedList> listMadeBy;
    bool redrawQueued = false;
};
