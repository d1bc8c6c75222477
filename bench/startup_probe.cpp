// The program's own start-up, ending at the first paint of the main window.
#include "Unit1.h"
#include "Unit2.h"
#include "first_paint.h"
#include "platform/testing/Widgets.h"

#include <QWidget>

#include <cstdio>

int main()
{
    try {
        Application->Initialize();
        Application->MainFormOnTaskBar = true;
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        const TEndAtFirstPaint end(WidgetFor(Form1));
        Application->Run();
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
    EndAfterFirstPaint();
}
