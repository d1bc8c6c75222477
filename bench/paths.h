// The program's own paths as a user meets them: the main window shown on the offscreen platform, and
// every operation timed up to the end of the repaint it causes.
#pragma once

#include <memory>
#include <string>

class TPaintCounter;

class TShownEditor {
public:
    // Creates and shows the main window as the program does; needs the application initialised and
    // the current directory holding map/ and map2/.
    TShownEditor();
    ~TShownEditor();
    TShownEditor(const TShownEditor&) = delete;
    TShownEditor& operator=(const TShownEditor&) = delete;

    // Each returns once the window has been repainted.
    void SwitchMapSet(const std::string& folder);
    void RefreshOverlays();
    void ToggleCell(int cell);

    // Paint passes of the main window so far.
    int PaintPasses() const;
    // Handles events until nothing is owed, so that a late repaint is counted too.
    void Settle();

private:
    void WaitForPaint(int passesBefore);

    std::unique_ptr<TPaintCounter> FCounter;
};

// Half the cells set, in a checkerboard, so that a refresh reads both overlay files.
void SetCheckerboardFlags();
