// TOpenDialog on Qt's own file dialog.
#include "native.h"

#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <algorithm>
#include <utility>

namespace {

// Qt's dialog reads a typed name by its text: to it "sub/.." is the folder shown even where sub is a
// symbolic link, and a trailing slash is dropped, so it accepts a listed file that the name only looks
// like. Such names are taken here as the system resolves them, against the folder shown.
class TFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The name as typed, made absolute, when it was taken here.
    const QString& TypedPath() const { return FTypedPath; }

    void accept() override
    {
        auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString text = field ? field->text() : QString();
        const QStringList parts = text.split(QLatin1Char('/'));
        // "~" and quoted lists are Qt's to read, and ".." alone is its way up a folder.
        const bool rewritten = !text.startsWith(QLatin1Char('~')) && !text.contains(QLatin1Char('"'))
                               && text != QLatin1String("..")
                               && (parts.contains(QLatin1String("..")) || text.endsWith(QLatin1Char('/')));
        if (!rewritten) {
            QFileDialog::accept();
            return;
        }
        const QString path =
            QDir::isAbsolutePath(text) ? text : directory().absolutePath() + QLatin1Char('/') + text;
        const QFileInfo info(path);
        if (info.isDir()) {
            setDirectory(info.canonicalFilePath());
            field->clear();
            return;
        }
        FTypedPath = path;
        QDialog::accept();
    }

private:
    QString FTypedPath;
};

// Qt's dialog reads its history, last folder, view and column widths from the user's QtProject.conf when
// it is made, and writes them back when it goes (making the folders, a missing home too), with no option
// to leave that out. The program keeps nothing between runs and has no settings of its own: QSettings'
// user files are placed where none can be read, written or made.
void KeepNoSettings()
{
    static const bool placed = [] {
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
        return true;
    }();
    static_cast<void>(placed);
}

// The folder to show for a path and the name to offer in it. A folder given with ".." is shown as the
// system resolves it: Qt's dialog would take the ".." away by text.
std::pair<QString, QString> FolderAndName(const std::string& path)
{
    QString folder = QString::fromStdString(ExpandFileName(path));
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'), folder.endsWith(QLatin1Char('/')) ? -2 : -1);
    const QString name = folder.mid(slash + 1);
    folder.truncate(std::max<qsizetype>(slash, 1));
    if (folder.split(QLatin1Char('/')).contains(QLatin1String(".."))) {
        const QString resolved = QFileInfo(folder).canonicalFilePath();
        if (!resolved.isEmpty())
            folder = resolved;
    }
    return {folder, name};
}

} // namespace

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

TOpenDialog::~TOpenDialog() = default;

bool TOpenDialog::Execute()
{
    QWidget* owner = QApplication::activeWindow();
    if (!owner && Application->MainForm())
        owner = WidgetOf(Application->MainForm());

    // Qt's own dialog, which never moves the current directory. A name that does not exist is accepted:
    // opening it afterwards is what reports the failure.
    KeepNoSettings();
    TFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (FFileName.empty()) {
        // The user's home folder, not the current directory (the launcher's is the pictures' folder);
        // given explicitly, or Qt would start where some earlier run of any Qt program left it.
        dialog.setDirectory(QDir::homePath());
    } else {
        // The path last accepted is offered again: its folder, with its name filled in.
        const auto [folder, name] = FolderAndName(FFileName);
        dialog.setDirectory(folder);
        dialog.selectFile(name);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList selected =
        dialog.TypedPath().isEmpty() ? dialog.selectedFiles() : QStringList{dialog.TypedPath()};
    if (selected.isEmpty())
        return false;
    FFileName = ExpandFileName(selected.constFirst().toStdString());
    return true;
}
