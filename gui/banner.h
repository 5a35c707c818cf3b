#pragma once

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class TForm2;
}
class TForm1;

// The start window: the maker's header, a slideshow of three pictures for advertisers, a bar
// that fills once, the maker's link, and the continue button that leads to the main window.
// Closing it ends the program.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

public slots:
    void FormCreate();
    void Timer1Timer();
    void Timer2Timer();
    void Button1Click();
    void Label2Click();
    void Label2MouseMove();
    void Label2MouseLeave();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::TForm2> ui;
    // The slideshow's clock, and the bar's. Children of the banner, so that they end with it and
    // can be found by name like its controls.
    QTimer* const Timer1 = new QTimer(this);
    QTimer* const Timer2 = new QTimer(this);
    // The main window, made when the banner hands over to it unless one was made before (Form1),
    // so that the start does without it (docs/design.md, "What the start does without").
    std::unique_ptr<TForm1> madeMainWindow;
};

extern TForm2* Form2;

// The slide the next slideshow tick moves on from: 1, 2 or 3 once the banner exists.
extern std::int32_t SlideStep;
