// Support for tests that drive the layer's windows on the offscreen platform with real input events.
#pragma once

#include "platform/controls.h"
#include "platform/testing/Widgets.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TShownErrorBox {
    std::string Caption;
    std::string Text;
    bool CriticalIcon = false;
    bool OnlyOk = false;
    bool PlainText = false;
};

// Answers every modal error box that appears while it lives, recording what each showed.
class ErrorBoxWatcher {
public:
    ErrorBoxWatcher();
    ~ErrorBoxWatcher();
    ErrorBoxWatcher(const ErrorBoxWatcher&) = delete;
    ErrorBoxWatcher& operator=(const ErrorBoxWatcher&) = delete;

    std::vector<TShownErrorBox> Boxes;
    // Runs while each box is up, before it is answered.
    std::function<void()> WhileShown;

    // Shows a box of its own behind every event already queued and waits until it has been answered, so
    // that every box the events before it were to show is in Boxes. False when it did not come; its own
    // box is not kept.
    bool Sentinel();

private:
    QTimer FTimer;
};

// A property value as a stored design would give it.
inline TDesignValue DesignValue(const std::string& text, std::vector<std::string> items = {})
{
    TDesignValue value;
    value.Text = text;
    value.Items = std::move(items);
    return value;
}

// Real mouse input through the window, so that hit-testing and stacking decide who gets it.
void Press(QWidget* window, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
void Release(QWidget* window, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
void Click(QWidget* window, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
void DoubleClick(QWidget* window, QPoint pos);
// A click that follows the last press within the double-click interval, as a quick hand's does.
void QuickClick(QWidget* window, QPoint pos);

// Shows the window and waits until it is exposed.
void ShowAndWait(QWidget* window);

// The colour of one pixel of what the window shows now.
QRgb PixelAt(QWidget* window, QPoint pos);

// What the platform was last given to show of a top-level window, as opposed to a fresh rendering.
QImage ShownImage(QWidget* window);

// Answers the next file dialog that appears, once it has read the folder it shows: types the path and
// accepts it, or cancels when the path is empty. Records whether a dialog was seen.
class FileDialogAnswer {
public:
    explicit FileDialogAnswer(std::string path);
    ~FileDialogAnswer();
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

    bool Seen = false;

private:
    class TFolderReads;

    std::string FPath;
    std::unique_ptr<TFolderReads> FReads;
    QElapsedTimer FSince;
    QTimer FTimer;
};
