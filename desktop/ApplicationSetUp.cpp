#include "ApplicationSetUp.h"

#include "FocusStyle.h"
#include "KeyboardConventions.h"
#include "StandardTexts.h"
#include "SystemColours.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

namespace desktop {

namespace {

constexpr int kWindowFontPixels = 11;

// Every size of the icon the resources hold, so that the window system takes the one it shows
// rather than scaling a single picture. Each is read as PNG by name and no other way: Qt reads
// PNG itself, and would first offer the file to every image plugin there is, loading each for
// it, to find one that claims it.
QIcon ProgramIcon() {
    QIcon icon;
    const QDir pictures(QStringLiteral(":/icon"));
    for (const QString& name : pictures.entryList(QDir::Files)) {
        QImageReader reader(pictures.filePath(name), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace

void SetUpApplication(QApplication& application) {
    // Closing the banner ends the program, also while it is hidden; no other window does.
    QApplication::setQuitOnLastWindowClosed(false);
    // The forms name Liberation Sans, which Windows lacks; Arial, which it has, takes the same
    // room letter for letter, so the windows keep their designed layout there.
    QFont::insertSubstitution(QStringLiteral("Liberation Sans"), QStringLiteral("Arial"));
    if (std::unique_ptr<QTranslator> texts = InstallStandardTexts(QLocale::system()))
        texts.release()->setParent(&application);
    QApplication::setWindowIcon(ProgramIcon());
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
