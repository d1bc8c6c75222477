// A form's window: placement on the work area, the client that scrolls in a short window, keys seen
// before the focused control, and the activation coming back from another program.
#pragma once

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QKeyEvent;
class TForm;

// The client that scrolls inside a short window; it hosts the form's graphic controls.
class TFormClient : public QWidget {
public:
    explicit TFormClient(TForm* form);

    const TForm* Form() const { return FForm; }

protected:
    bool event(QEvent* event) override;

private:
    TForm* FForm;
};

class TFormWidget : public QWidget {
public:
    explicit TFormWidget(TForm* form);
    ~TFormWidget() override;

    // The window's own platform window, made now if it is not yet. winId() would do the same but also
    // mark the widget native, and Qt then makes every sibling native: each control of the main window
    // would become an X window of its own.
    QWindow* PlatformWindow()
    {
        create();
        return windowHandle();
    }

    // The widget the controls lie on: the window, or the client that scrolls inside a short window.
    QWidget* Client() const;

    // Scrolls a short window to show the widget's focus point: the widget itself, or the part of it it
    // names as its cursor.
    void KeepInView(QWidget* widget);

    // Sizes the window to the work area and centres it if asked; once more when the window manager has
    // added the frame, if it is to have one.
    void Place(bool centred, bool framed);

    // Whether the window may be maximised; a request to do so otherwise is undone.
    void SetMaximizable(bool value) { FMaximizable = value; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    const QScreen* Screen() const;
    void Activated(const TForm* before);
    bool PreviewKey(const QKeyEvent& event);
    void Centre();
    void FitWorkArea();
    void ScrollClient(QSize size);

    TForm* FForm;
    int FTakenKey = 0;  // the key whose press the form took, so that its repeats go nowhere else
    bool FMaximizable = true;
    bool FCentred = false;
    bool FFrameAwaited = false;
    bool FActivatedBefore = false;
    QScrollArea* FScroll = nullptr;
    QPointer<QWidget> FHandOnTo;  // the owned window the activation is to go on to, unless a click keeps it
};
