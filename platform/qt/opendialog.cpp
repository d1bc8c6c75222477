// TOpenDialog on Qt's own file dialog.
#include "native.h"
#include "widgetset.h"

#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

TOpenDialog::~TOpenDialog() = default;

bool TOpenDialog::Execute()
{
    // Qt's own dialog, which never moves the current directory. A name that does not exist is accepted:
    // opening it afterwards is what reports the failure.
    QFileDialog dialog(DialogOwner());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (FFileName.empty()) {
        // The user's home folder, not the current directory (the launcher's is the pictures' folder);
        // given explicitly, or Qt would start where some earlier run of any Qt program left it.
        dialog.setDirectory(QDir::homePath());
    } else {
        // The path last accepted is offered again: its folder, with its name filled in.
        const QFileInfo last(QString::fromStdString(FFileName));
        dialog.setDirectory(last.absolutePath());
        dialog.selectFile(last.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FFileName = QDir::cleanPath(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath()).toStdString();
    return true;
}

namespace {

const TRegisterClass<TOpenDialog> OpenDialogClass("TOpenDialog", {});

} // namespace
