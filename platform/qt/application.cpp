// The application object on QApplication: start-up, the platform, the loop and the title.
#include "errorbox.h"
#include "funnel.h"
#include "native.h"

#include "startup.h"
#include "x11.h"

#include "platform/forms.h"
#include "platform/sysutils.h"

#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <csignal>
#include <cstdio>

namespace {

int ArgumentCount = 1;
char ProgramName[] = APPLICATION_ID;
char PlatformOption[] = "-platform";
std::string PlatformName;
char* Arguments[] = {ProgramName, nullptr, nullptr, nullptr};

std::string ExecutableFileName()
{
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return exe.symLinkTarget().isEmpty() ? std::string(ProgramName)
                                         : QFileInfo(exe.symLinkTarget()).fileName().toStdString();
}

} // namespace

TApplication* Application = new TApplication();

TApplication::TApplication() : TComponent(nullptr) {}
TApplication::~TApplication() = default;

void TApplication::Initialize()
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

void TApplication::FormCreated(TForm* form)
{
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
    if (!FMainForm)
        return;
    FMainForm->Show();
    QApplication::exec();
}

void TApplication::Terminate()
{
    QCoreApplication::quit();
}

std::string TApplication::Title() const
{
    return TitleFromFileName(ExecutableFileName());
}

void TApplication::HandleException(TObject* /*Sender*/)
{
    // A grab left behind would keep every later click on the widget that held it.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    try {
        throw;
    } catch (const Exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(Exception(""));
    }
}

void TApplication::ShowException(const Exception& E)
{
    if (!QCoreApplication::instance()) {
        // Qt never started, for want of a display: the message goes where it can be read.
        std::fprintf(stderr, "%s: %s\n", Title().c_str(), WithFinalFullStop(E.Message()).c_str());
        return;
    }
    ShowErrorBox(Title(), WithFinalFullStop(E.Message()));
}
