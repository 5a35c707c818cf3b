#pragma once

class QApplication;
class QWidget;

namespace desktop {

// What the windows expect of the application before the first one is made: Qt's own texts in
// the user's language, the program's icon, the desktop's keys for buttons and menus, the system's
// link colour, and a focus ring a user with low vision sees.
void SetUpApplication(QApplication& application);

// The windows' font is 11 pixels high at 96 dots per inch. Designer's forms hold sizes in whole
// points only, and their 8 points (10.7 pixels) are the nearest for Designer to show; the exact
// size is set here, whenever the window is given a font. Called before the window's form is set
// up, so that the form's font takes the size before any text is laid out in it. The face and
// styles stay in the forms.
void UseWindowFontSize(QWidget* window);

} // namespace desktop
