// Forms built from stored designs, and the application object that creates them and runs the loop.
#pragma once

#include "platform/controls.h"
#include "platform/sysutils.h"

#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

enum TBorderStyle { bsSizeable, bsNone };
enum TPosition { poDesigned, poScreenCenter };

struct TApplicationNative;
struct TFormNative;

template <class TOwnerForm>
struct THandlerEntry {
    const char* Name;
    void (TOwnerForm::*Method)(TObject* Sender);
};

template <class TOwnerForm, std::size_t N>
THandlerResolver Handlers(TOwnerForm* form, const THandlerEntry<TOwnerForm> (&table)[N])
{
    return [form, &table](const std::string& name) -> TNotifyEvent {
        for (const auto& entry : table)
            if (name == entry.Name)
                return [form, method = entry.Method](TObject* sender) { (form->*method)(sender); };
        throw Exception("The design names an unknown handler \"" + name + "\"");
    };
}

// A top-level window. Its design is applied by LoadDesign; later controls lie in front of earlier ones.
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    // The client area's size, also where it scrolls inside a window lower than it.
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int AWidth, int AHeight);

    // Showing centres a poScreenCenter form on the work area the first time; setting the value the form
    // already has does nothing.
    void SetVisible(bool Value) override;
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    void SetDesignProperty(const std::string& Name, const TDesignValue& Value) override;

    // With KeyPreview on, OnKeyDown sees each key pressed in the window before the focused control does;
    // a key it takes goes no further. It runs once per press: a held key's repeats go where its press went.
    bool KeyPreview = false;
    TKeyEvent OnKeyDown;

    template <class T>
    T* Find(const std::string& name) const
    {
        T* component = dynamic_cast<T*>(FindComponent(name));
        if (!component)
            throw Exception("The design has no " + name);
        return component;
    }

    // The order Tab goes through Parent's controls: by TabOrder, ties in the order the controls were made;
    // controls without a TabOrder are left out.
    static std::vector<TWinControl*> TabChain(const TWinControl& Parent);

protected:
    // Builds the controls of the stored design named ResourceName, in its order, and binds their events.
    void LoadDesign(const std::string& ResourceName, const THandlerResolver& Resolve);

private:
    template <class>
    friend struct TWidgetsetAccess;
    void ApplyDesignLayout();
    // Runs OnKeyDown through the event funnel; whether the key was taken.
    bool KeyDown(std::uint16_t Key, TShiftState Shift);

    TFormNative* FNativeForm;
    std::string FCaption;
    TBorderStyle FBorderStyle = bsSizeable;
    TPosition FPosition = poDesigned;
    bool FAutoSize = false;
    bool FMaximizable = true;
    bool FShownBefore = false;
    // The first form's icon serves every window of the program; it is handed on at its first showing.
    bool FGivesApplicationIcon = false;
    int FClientWidth = 0;
    int FClientHeight = 0;
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Brings up the toolkit; the first step of the entry function. Raises an Exception naming DISPLAY and
    // WAYLAND_DISPLAY when no display can be opened.
    void Initialize();
    bool MainFormOnTaskBar = false;

    // Reference is set before the form's construction runs and reset when it fails. The first form
    // created becomes the main form.
    template <class T>
    void CreateForm(T*& Reference)
    {
        void* memory = ::operator new(sizeof(T));
        Reference = static_cast<T*>(memory);
        try {
            new (memory) T(this);
        } catch (...) {
            Reference = nullptr;
            ::operator delete(memory);
            throw;
        }
        FormCreated(Reference);
    }

    TForm* MainForm() const { return FMainForm; }
    // Shows the main form and runs the loop until the main form closes.
    void Run();
    void Terminate();

    // The running executable's file name up to its first full stop, all but the first character in lower case.
    std::string Title() const;

    // For an exception being handled (call inside a catch block): releases any mouse grab, then shows it.
    void HandleException(TObject* Sender);
    // The error box: the message with its final full stop, the title as caption, the error icon, one OK
    // button, plain text, modal on the active window or else the main form. Before the toolkit is up, as
    // without a display, one line on standard error instead: "<title>: <message>".
    void ShowException(const Exception& E);

private:
    friend class TForm;
    void FormCreated(TForm* form);
    void FormDestroyed(TForm* form);
    // The toolkit, made when it is first asked for; null without a widgetset.
    TApplicationNative* Native() const;

    mutable TApplicationNative* FNative = nullptr;
    TForm* FMainForm = nullptr;
};

// The one application object; it lives as long as the process.
extern TApplication* Application;
