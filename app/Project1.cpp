#include "toolkit/TApplication.h"
#include "windows/Unit1.h"

int main(int argc, char** argv) {
    toolkit::TApplication application(argc, argv);
    toolkit::Application->Initialize();
    toolkit::Application->SetTitle("Kalvetra. Нормальное распределение");
    toolkit::Application->CreateForm(Form1);
    toolkit::Application->Run();
    return 0;
}
