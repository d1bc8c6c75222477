// The application's toolkit: Qt's start-up, the platform, the loop and the error box.
#include "delivery.h"
#include "errorbox.h"
#include "native.h"
#include "native_forms.h"
#include "startup.h"
#include "x11.h"

#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <csignal>

namespace {

int ArgumentCount = 1;
char ProgramName[] = APPLICATION_ID;
char PlatformOption[] = "-platform";
std::string PlatformName;
char* Arguments[] = {ProgramName, nullptr, nullptr, nullptr};

struct TQtApplication : TApplicationNative {
    void Initialize() override
    {
        if (QCoreApplication::instance())
            return;
        // A write past the file-size limit then fails with EFBIG, which the stream reports, instead of ending us.
        std::signal(SIGXFSZ, SIG_IGN);
        // Qt aborts without a display: finding none fails here, before Qt starts, and as no box can be shown
        // the message goes to standard error. Unless the user chose a platform the one found is asked for, as
        // Qt alone would prefer Wayland in a Wayland session.
        PlatformName = startup::Platform();
        if (!PlatformName.empty()) {
            Arguments[1] = PlatformOption;
            Arguments[2] = PlatformName.data();
            ArgumentCount = 3;
        }
        new TFunnelApplication(ArgumentCount, Arguments);
        x11::KeepModalActive();
        startup::LoadQtTranslations();
        // Task bars and Wayland compositors find the menu entry, and with it the icon, by this name.
        QGuiApplication::setDesktopFileName(QStringLiteral(APPLICATION_ID));
        // The designs name faces Debian does not ship; these are the close ones the package script installs.
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        // The system font of the windows the designs were made for is narrower than this system's default;
        // the status bar's text and the message boxes use it.
        QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 9));
        QApplication::setQuitOnLastWindowClosed(false);
    }

    bool Started() const override { return QCoreApplication::instance() != nullptr; }

    void Run() override { QApplication::exec(); }

    void Terminate() override { QCoreApplication::quit(); }

    std::string ExecutableFileName() const override
    {
        const QFileInfo exe(QStringLiteral("/proc/self/exe"));
        return exe.symLinkTarget().isEmpty() ? std::string(ProgramName)
                                             : QFileInfo(exe.symLinkTarget()).fileName().toStdString();
    }

    void ReleaseMouse() override
    {
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
    }

    void ShowError(const std::string& caption, const std::string& text) override { ShowErrorBox(caption, text); }
};

const bool Registered = (ApplicationNativeFactory = []() -> TApplicationNative* { return new TQtApplication; }, true);

} // namespace
