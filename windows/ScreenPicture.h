#pragma once

#include <QPixmap>

// The picture a form names, for the screens it will be shown on: the file itself where a logical
// pixel is one device pixel, and on a denser screen the picture drawn at twice the size beside it
// (name@2x.jpg, which every picture has), with a device pixel ratio of 2 so that it fills the same
// logical box. A QLabel keeps one pixmap for every screen, so the densest screen decides. It is
// the banner form's pixmap function (uic calls it for each picture), so the .ui stays the one
// place that names the pictures.
QPixmap ScreenPicture(const char* path);
