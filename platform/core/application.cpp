// The application object: its forms, its title, and errors shown to the user.
#include "platform/forms.h"

#include "native_forms.h"

#include <cstdio>

// Constructed with no owner, so no component deletes the application through ownership.
TApplication* Application = new TApplication();

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication()
{
    delete FNative;
}

TApplicationNative* TApplication::Native() const
{
    // The native side is made lazily on first use, and only once a factory is set; while
    // ApplicationNativeFactory is null this returns null and tries again on the next call.
    if (!FNative && ApplicationNativeFactory)
        FNative = ApplicationNativeFactory();
    return FNative;
}

void TApplication::Initialize()
{
    // Without a native side nothing can be initialised, so the call raises instead of going on.
    if (!Native())
        throw Exception("No widgetset is linked into the program");
    FNative->Initialize();
}

void TApplication::FormCreated(TForm* form)
{
    // Only the first form created becomes the main form; once it is destroyed the slot stays empty
    // until another form is created.
    if (!FMainForm)
        FMainForm = form;
}

void TApplication::FormDestroyed(TForm* form)
{
    if (FMainForm == form)
        FMainForm = nullptr;
}

void TApplication::Run()
{
    // With no main form, Run returns at once and never enters the native loop.
    if (!FMainForm)
        return;
    FMainForm->Show();
    Native()->Run();
}

void TApplication::Terminate()
{
    if (Native())
        FNative->Terminate();
}

std::string TApplication::Title() const
{
    const TApplicationNative* native = Native();
    // With no native side, the title is made from an empty file name.
    return TitleFromFileName(native ? native->ExecutableFileName() : std::string());
}

void TApplication::HandleException(TObject* /*Sender*/)
{
    // Any mouse capture is dropped before the error is reported.
    if (Native())
        FNative->ReleaseMouse();
    try {
        // Rethrows the exception now being handled, so this must be called from inside a catch
        // block; outside one, the language calls std::terminate.
        throw;
    } catch (const Exception& error) {
        ShowException(error);
    } catch (...) {
        // Anything not derived from Exception is reported with an empty message.
        ShowException(Exception(""));
    }
}

void TApplication::ShowException(const Exception& E)
{
    const std::string text = WithFinalFullStop(E.Message());
    if (!Native() || !FNative->Started()) {
        // The toolkit never started, for want of a display: the message goes where it can be read.
        std::fprintf(stderr, "%s: %s\n", Title().c_str(), text.c_str());
        return;
    }
    FNative->ShowError(Title(), text);
}
