#pragma once

#include <QWidget>

namespace desktop {

// A result a screen reader speaks at once, such as the count a press listed: a widget that is
// never shown, which screen readers meet as a notification named with the text. The focus stays
// where it is and nothing on screen changes.
class Announcement : public QWidget {
    Q_OBJECT

public:
    explicit Announcement(QWidget* window);
};

// Tells screen-reader users `text` from the window of `widget`. One announcement widget serves
// each window and is made on first use.
void Announce(QWidget* widget, const QString& text);

} // namespace desktop
