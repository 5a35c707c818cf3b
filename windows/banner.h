#pragma once

#include "toolkit/TButton.h"
#include "toolkit/TForm.h"
#include "toolkit/TImage.h"
#include "toolkit/TLabel.h"
#include "toolkit/TProgressBar.h"
#include "toolkit/TTimer.h"

#include <cstdint>

// The start window: the maker's header, a slideshow of three pictures for advertisers, a bar
// that fills once, the maker's link, and the continue button that leads to the main window.
class TForm2 : public toolkit::TForm {
public:
    TForm2();

    toolkit::TImage* Image1 = nullptr;
    toolkit::TImage* Image2 = nullptr;
    toolkit::TImage* Image3 = nullptr;
    toolkit::TImage* Image4 = nullptr;
    toolkit::TLabel* Label1 = nullptr;
    toolkit::TLabel* Label2 = nullptr;
    toolkit::TProgressBar* ProgressBar1 = nullptr;
    toolkit::TButton* Button1 = nullptr;
    toolkit::TTimer* Timer1 = nullptr;
    toolkit::TTimer* Timer2 = nullptr;

    void FormCreate(toolkit::TObject* Sender);
    void Timer1Timer(toolkit::TObject* Sender);
    void Timer2Timer(toolkit::TObject* Sender);
    void Button1Click(toolkit::TObject* Sender);
    void Label2Click(toolkit::TObject* Sender);
    void Label2MouseMove(toolkit::TObject* Sender, toolkit::TShiftState Shift, int X, int Y);
    void Label2MouseLeave(toolkit::TObject* Sender);
};

extern TForm2* Form2;

// The slide the next slideshow tick moves on from: 1, 2 or 3 once the banner exists.
extern std::int32_t SlideStep;
