// The display Qt is started on, found before Qt starts, and Qt's own translations loaded once it has.
#include "startup.h"

#include "platform/sysutils.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace startup {
namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether an X server answers at DISPLAY; otherwise why not, into `why`.
bool XServerAnswers(std::string& why)
{
    const std::string display = Environment("DISPLAY");
    if (display.empty()) {
        why = "DISPLAY is not set";
        return false;
    }
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool answers = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (!answers)
        why = "no X server answers at DISPLAY=" + display;
    return answers;
}

// Whether Qt can reach a Wayland compositor: one listens on the socket libwayland connects to
// (WAYLAND_DISPLAY, wayland-0 by default, in XDG_RUNTIME_DIR unless it is a full path) and Qt's Wayland
// platform is installed; otherwise why not, into `why`.
bool WaylandCompositorAnswers(std::string& why)
{
    const std::string name = Environment("WAYLAND_DISPLAY");
    why = name.empty() ? "WAYLAND_DISPLAY is not set" : "no Wayland compositor answers at WAYLAND_DISPLAY=" + name;
    const std::string socketName = name.empty() ? "wayland-0" : name;
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (socketName.front() != '/' && runtime.empty())
        return false;
    const std::string path = socketName.front() == '/' ? socketName : runtime + '/' + socketName;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    if (!answers)
        return false;
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    if (platforms.entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty()) {
        why = "Qt's Wayland platform is not installed, for WAYLAND_DISPLAY=" + socketName;
        return false;
    }
    return true;
}

[[noreturn]] void NoDisplay(const std::vector<std::string>& reasons)
{
    std::string message = "Cannot open a display: ";
    for (std::size_t i = 0; i < reasons.size(); ++i)
        message += (i ? ", and " : "") + reasons[i];
    throw Exception(message);
}

} // namespace

std::string Platform()
{
    std::string why;
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (chosen.isEmpty()) {
        // Placement, ownership and skip-taskbar need X11: an X server (XWayland too) comes first.
        std::string whyNotX;
        if (XServerAnswers(whyNotX))
            return "xcb";
        if (WaylandCompositorAnswers(why))
            return "wayland";
        NoDisplay({whyNotX, why});
    }
    // The user's list, which Qt tries in its order: only X11 and Wayland need a display found here.
    std::vector<std::string> reasons;
    for (const QByteArray& entry : chosen.split(';')) {
        const QByteArray name = entry.split(':').constFirst().trimmed();
        if (name == "xcb") {
            if (XServerAnswers(why))
                return {};
        } else if (name.startsWith("wayland")) {
            if (WaylandCompositorAnswers(why))
                return {};
        } else {
            return {};
        }
        reasons.push_back(why);
    }
    NoDisplay(reasons);
}

void LoadQtTranslations()
{
    // Only Qt's own texts are translated: the program's never pass through a translator.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    // The designs are laid out left to right: a right-to-left language's translation would mirror them.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

} // namespace startup
