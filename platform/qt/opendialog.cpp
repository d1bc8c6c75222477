// TOpenDialog on the platform theme's file dialog, or Qt's own where the theme has none.
#include "native.h"
#include "widgetset.h"

#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <dlfcn.h>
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

// GTK's dialog records each accepted file in the desktop's list of recently used files, under the command
// "<program name> %u", and the program takes no arguments: no command that it could record would work.
// Without a program name it records nothing. (Turning the list off instead would make GTK write it out
// empty, the entries of every other program gone.)
void RecordNoRecentFiles()
{
    // Only where the platform theme has brought GTK in; neither library is loaded here.
    void* gtk = dlopen("libgtk-3.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!gtk)
        return;
    dlclose(gtk);
    void* glib = dlopen("libglib-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!glib)
        return;
    using TSetName = void (*)(const char*);
    if (auto setPrgname = reinterpret_cast<TSetName>(dlsym(glib, "g_set_prgname")))
        setPrgname(nullptr);
    dlclose(glib);
}

// The width a column of the detail view needs for a text it shows.
int ColumnWidth(const QTreeView* view, int column, const QString& sample)
{
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    return std::max(view->header()->sectionSizeHint(column), view->fontMetrics().horizontalAdvance(sample) + margin);
}

// Qt's own dialog sizes the detail view's size, type and date columns for texts shorter than it shows
// ("10/29/81 02:02PM" for "28 Dec 2000 23:59:59", "mp3Folder" for "plain text document"), so they are
// cut. They start as wide as such texts, the dialog as much wider, and each grows to what a folder
// shows once it is read.
void FitColumns(QFileDialog& dialog, QTreeView* view)
{
    enum { SizeColumn = 1, TypeColumn, DateColumn };
    const QLocale locale = QLocale::system();
    const QString samples[] = {
        locale.formattedDataSize(1024 * 1024 - 10),
        QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment(),
        locale.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59, 59)), QLocale::ShortFormat),
    };
    QHeaderView* header = view->header();
    const int before = header->length();
    for (int column = SizeColumn; column <= DateColumn; ++column)
        header->resizeSection(column, ColumnWidth(view, column, samples[column - SizeColumn]));
    const QScreen* screen = dialog.screen();
    const int widest = screen ? screen->availableGeometry().width() : dialog.width();
    dialog.resize(std::min(dialog.width() + header->length() - before, widest), dialog.height());

    if (auto* model = qobject_cast<QFileSystemModel*>(view->model()))
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, [view] {
            const QAbstractItemView* items = view;
            for (int column = SizeColumn; column <= DateColumn; ++column)
                view->header()->resizeSection(
                    column, std::max(view->header()->sectionSize(column), items->sizeHintForColumn(column)));
        });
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
    // The dialog never moves the current directory. A name that does not exist is accepted: opening it
    // afterwards is what reports the failure.
    KeepNoSettings();
    TFileDialog dialog(DialogOwner());
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialog titles itself so; the desktop's is given the same title, which it would not have.
    dialog.setWindowTitle(QFileDialog::tr("Open"));
    RecordNoRecentFiles();
    // The desktop's own dialog where the platform theme gives one; Qt's own elsewhere.
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        FitColumns(dialog, view);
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

namespace {

const TRegisterClass<TOpenDialog> OpenDialogClass("TOpenDialog", {});

} // namespace
