// TEdit on QLineEdit.
#include "native.h"
#include "widgetset.h"

#include "platform/stdctrls.h"

#include <QLineEdit>

namespace {

struct TQtEdit : TQtControl {
    explicit TQtEdit(TEdit* edit) : TQtControl(edit, new QLineEdit) {}

    QLineEdit* Edit() const { return static_cast<QLineEdit*>(Widget.data()); }

    std::string GetText() const override { return Edit()->text().toStdString(); }

    void SetText(const std::string& value) override
    {
        Edit()->setText(QString::fromStdString(value));
        // A long path shows its beginning, as it does when first typed.
        Edit()->setCursorPosition(0);
    }
};

const TRegisterClass<TEdit, TQtEdit> EditClass("TEdit", {});

} // namespace
