#pragma once

class QApplication;
class QString;

// Readies the application for the program's windows before the first is made: the application's
// title (the caption of every message box), the desktop entry it belongs to, the windows' face,
// Qt's own texts in the user's language, the icon, and what screen readers are told of the windows
// and their links.
void SetUpGui(QApplication& application, const QString& title);
