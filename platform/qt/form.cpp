// TForm's native side: a top-level Qt window, its frame, its tab chain and its showing.
#include "formaccessible.h"
#include "formwindow.h"
#include "native.h"
#include "native_forms.h"
#include "widgetset.h"
#include "windowicon.h"
#include "x11.h"

#include "platform/forms.h"

#include <QApplication>
#include <QWindow>

namespace {

// With the main form on the task bar, every form after it belongs to it: no taskbar entry of its own,
// always in front of it, hidden with it.
bool OwnedByMainForm()
{
    return Application->MainFormOnTaskBar && Application->MainForm();
}

struct TQtForm : TQtControl, TFormNative {
    explicit TQtForm(TForm* form) : TQtControl(form, new TFormWidget(form)) {}

    void Created() override
    {
        TQtControl::Created();
        if (OwnedByMainForm())
            Widget->setParent(WidgetOf(Application->MainForm()), Qt::Tool);
    }

    TFormWidget* Window() const { return static_cast<TFormWidget*>(Widget.data()); }

    QWidget* Client() const override { return Window() ? Window()->Client() : nullptr; }

    // The form shows and hides its window itself.
    void SetShown(bool) override {}

    void SetText(const std::string& value) override { Widget->setWindowTitle(QString::fromStdString(value)); }

    void SetClientSize(int width, int height) override { Widget->resize(width, height); }
    int ClientWidth() const override { return Window()->Client()->width(); }
    int ClientHeight() const override { return Window()->Client()->height(); }

    void SetIcon(const std::vector<std::string>& pictures) override { Widget->setWindowIcon(StoredIcon(pictures)); }

    void ApplyLayout(int width, int height, TBorderStyle borderStyle, bool maximizable,
                     const std::vector<TWinControl*>& chain) override
    {
        TFormWidget* widget = Window();
        // The size never changes: dragging the frame is refused by a fixed size.
        widget->setFixedSize(width, height);
        widget->SetMaximizable(maximizable);

        Qt::WindowFlags flags = widget->windowFlags() & Qt::WindowType_Mask;
        if (borderStyle == bsNone) {
            flags |= Qt::FramelessWindowHint;
        } else {
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                     | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
            if (maximizable)
                flags |= Qt::WindowMaximizeButtonHint;
        }
        widget->setWindowFlags(flags);

        for (std::size_t i = 1; i < chain.size(); ++i)
            QWidget::setTabOrder(WidgetOf(chain[i - 1]), WidgetOf(chain[i]));
        // At the first activation the focus goes to the first control in the tab order that can take it.
        for (TWinControl* control : chain) {
            QWidget* child = WidgetOf(control);
            if (child->isEnabled() && (child->focusPolicy() & Qt::TabFocus)) {
                child->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }

    void ShowWindow(bool first, bool centred, bool framed, bool givesIcon) override
    {
        TFormWidget* widget = Window();
        // Before every mapping: window managers drop the taskbar state when a window is unmapped. Elsewhere
        // the window is left to be made when it is shown, as Qt does by itself.
        const bool owned = OwnedByMainForm() && Application->MainForm() != Control;
        const bool untitled = widget->windowTitle().isEmpty();
        if (x11::Active() && (owned || untitled)) {
            QWindow* window = widget->PlatformWindow();
            if (owned)
                x11::SkipTaskbarAndPager(window);
            if (untitled)
                x11::ClearName(window);
        }
        if (first)
            widget->Place(centred, framed);
        widget->show();
        // Only now: on X, a window made while the program has an icon sends the icon twice, once of its own
        // and once the program's.
        if (givesIcon)
            QApplication::setWindowIcon(widget->windowIcon());
        widget->raise();
        widget->activateWindow();
    }

    void HideWindow() override
    {
        QWidget* widget = Window();
        const bool wasActive = widget->isActiveWindow();
        widget->hide();
        if (wasActive && Application->MainForm() && Application->MainForm() != Control)
            WidgetOf(Application->MainForm())->activateWindow();
    }
};

const TRegisterClass<TForm, TQtForm> FormClass(nullptr, {}, &form_accessible::MakeForm);

} // namespace
