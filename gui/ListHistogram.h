#pragma once

#include "ListCommand.h"

#include <QObject>
#include <QWidget>

#include <memory>
#include <optional>

class QPlainTextEdit;

// The histogram window as the main window knows it: a window that follows the list. Its chart is
// drawn with Qt Charts, in a plugin of its own (docs/design.md, "What the start does without").
class ListHistogram : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The list changed; the window redraws once on the next turn of the event loop, however many
    // changes came before it. The list was made by that press, or, without one, by hand.
    virtual void ListChanged(const std::optional<PressedList>& madeBy) = 0;
};

// What the histogram window's plugin offers: the window of a list.
class ListHistogramPlugin {
public:
    ListHistogramPlugin() = default;
    virtual ~ListHistogramPlugin() = default;
    Q_DISABLE_COPY_MOVE(ListHistogramPlugin)

    virtual ListHistogram* MakeWindow(const QPlainTextEdit* list) = 0;
};

#define KALVETRA_LIST_HISTOGRAM_PLUGIN_IID "example.kalvetra.NormalDistribution.ListHistogram/1.0"
Q_DECLARE_INTERFACE(ListHistogramPlugin, KALVETRA_LIST_HISTOGRAM_PLUGIN_IID)

// The histogram window of the list, from its plugin: built into the program on Windows, and on
// Linux loaded at the first call from the program's folder or Qt's library paths.
std::unique_ptr<ListHistogram> MakeListHistogram(const QPlainTextEdit* list);
