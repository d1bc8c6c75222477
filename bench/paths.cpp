// The main window driven through the form's own operations, each followed by its repaint.
#include "paths.h"

#include "Unit1.h"
#include "platform/testing/Widgets.h"

#include <QWidget>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <stdexcept>

// Every paint pass of the window is one update request to the form's widget, which paints what is owed
// and flushes it. (The form itself may get no paint event: opaque tiles hide it.)
class TPaintCounter : public QObject {
public:
    int Passes = 0;
    // The first paint comes from the window's exposure, without an update request.
    bool Painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++Passes;
        else if (event->type() == QEvent::Paint)
            Painted = true;
        return false;
    }
};

namespace {

// Far more rounds than a posted repaint needs; reaching it means the window is never repainted.
constexpr int MaxRoundsToPaint = 100000;

} // namespace

void SetCheckerboardFlags()
{
    for (int cell = 0; cell < CellCount; ++cell)
        CellFlags[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>((cell / GridColumns + cell % GridColumns) % 2);
}

TShownEditor::TShownEditor() : FCounter(std::make_unique<TPaintCounter>())
{
    Application->MainFormOnTaskBar = true;
    Application->CreateForm(Form1);
    WidgetFor(Form1)->installEventFilter(FCounter.get());
    Form1->Show();
    for (int round = 0; !FCounter->Painted; ++round) {
        if (round == MaxRoundsToPaint)
            throw std::runtime_error("the main window was never painted");
        QCoreApplication::processEvents();
    }
    // Overlays shown over the tiles, as after an Open: a switch repaints both.
    SetCheckerboardFlags();
    RefreshOverlays();
}

TShownEditor::~TShownEditor()
{
    delete Form1;
    Form1 = nullptr;
}

void TShownEditor::WaitForPaint(int passesBefore)
{
    for (int round = 0; FCounter->Passes == passesBefore; ++round) {
        if (round == MaxRoundsToPaint)
            throw std::runtime_error("the main window was not repainted");
        QCoreApplication::processEvents();
    }
}

void TShownEditor::SwitchMapSet(const std::string& folder)
{
    const int before = FCounter->Passes;
    Form1->LoadMapSet(folder);
    WaitForPaint(before);
}

void TShownEditor::RefreshOverlays()
{
    const int before = FCounter->Passes;
    Form1->RefreshOverlays();
    WaitForPaint(before);
}

void TShownEditor::ToggleCell(int cell)
{
    const int before = FCounter->Passes;
    Form1->ToggleCell(cell);
    WaitForPaint(before);
}

int TShownEditor::PaintPasses() const
{
    return FCounter->Passes;
}

void TShownEditor::Settle()
{
    // Timers included: a repaint put off by the toolkit still lands inside this time.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
