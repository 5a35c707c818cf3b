#include "ApplicationSetUp.h"

#include "FocusStyle.h"
#include "KeyboardConventions.h"
#include "StandardTexts.h"
#include "SystemColours.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

namespace desktop {

namespace {

constexpr int kWindowFontPixels = 11;

} // namespace

void SetUpApplication(QApplication& application) {
    // Closing the banner ends the program, also while it is hidden; no other window does.
    QApplication::setQuitOnLastWindowClosed(false);
    // The forms name Liberation Sans, which Windows lacks; Arial, which it has, takes the same
    // room letter for letter, so the windows keep their designed layout there.
    QFont::insertSubstitution(QStringLiteral("Liberation Sans"), QStringLiteral("Arial"));
    if (std::unique_ptr<QTranslator> texts = InstallStandardTexts(QLocale::system()))
        texts.release()->setParent(&application);
    // Read as PNG by name and no other way: Qt reads PNG itself, and would first offer the file to
    // every image plugin there is, loading each for it, to find one that claims it.
    QImageReader icon(QStringLiteral(":/icon/kalvetra-32.png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QPixmap::fromImage(icon.read()));
    UseKeyboardConventions(application);
    UseSystemLinkColour(application);
    UseFocusStyle();
}

void UseWindowFontSize(QWidget* window) {
    QFont font = window->font();
    font.setPixelSize(kWindowFontPixels);
    window->setFont(font);
}

} // namespace desktop
