#pragma once

#include "ListCommand.h"

#include <QWidget>

#include <memory>
#include <optional>

class QPlainTextEdit;

// The histogram window as the main window knows it: a window that follows the list. Its chart is
// drawn with Qt Charts, which on Linux the program loads only when the window first opens.
class ListHistogram : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The list changed; the window redraws once on the next turn of the event loop, however many
    // changes came before it. The list was made by that press, or, without one, by hand.
    virtual void ListChanged(const std::optional<PressedList>& madeBy) = 0;
};

// The histogram window of the list. The Linux program loads the window's module at the first call
// (app/HistogramLoading.cpp), so that its start opens neither Qt Charts nor Qt OpenGL; the tests,
// the benchmarks and the Windows program link the window itself (HistogramLinked.cpp).
std::unique_ptr<ListHistogram> MakeListHistogram(const QPlainTextEdit* list);
