#include "ApplicationSetUp.h"

#include "FocusStyle.h"
#include "KeyboardConventions.h"
#include "PictureReading.h"
#include "StandardTexts.h"
#include "SystemColours.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>
#include <QWidget>

namespace desktop {

namespace {

constexpr int kWindowFontPixels = 11;

// Every size of the icon the resources hold, so that the window system takes the one it shows
// rather than scaling a single picture.
QIcon ProgramIcon() {
    QIcon icon;
    const QDir pictures(QStringLiteral(":/icon"));
    for (const QString& name : pictures.entryList(QDir::Files))
        icon.addPixmap(QPixmap::fromImage(ReadPicture(pictures.filePath(name))));
    return icon;
}

// Gives a window's font the windows' size as soon as the window is given a font, before any text
// is laid out in it: a form sets the window's font before it makes its controls, which then take
// the size with it, and Qt loads the face at one size only.
class WindowFontSize : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    static void Apply(QWidget* window) {
        if (window->font().pixelSize() == kWindowFontPixels)
            return;
        QFont font = window->font();
        font.setPixelSize(kWindowFontPixels);
        window->setFont(font);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FontChange && watched->isWidgetType())
            Apply(static_cast<QWidget*>(watched));
        return false;
    }
};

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
    window->installEventFilter(new WindowFontSize(window));
    WindowFontSize::Apply(window);
}

} // namespace desktop

#include "ApplicationSetUp.moc"
