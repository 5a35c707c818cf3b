#pragma once

#include "ListCommand.h"
#include "ListHistogram.h"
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
class THistogramForm : public ListHistogram {
    Q_OBJECT

public:
    explicit THistogramForm(const QPlainTextEdit* list, QWidget* parent = nullptr);
    ~THistogramForm() override;

public slots:
    void ListChanged(const std::optional<PressedList>& madeBy) override;
    void ChartSaveImage();

private:
    statistics::ListFigures FiguresOfTheList() const;
    void Redraw();

    std::unique_ptr<Ui::THistogramForm> ui;
    const QPlainTextEdit* list;
    std::optional<PressedList> listMadeBy;
    bool redrawQueued = false;
};
