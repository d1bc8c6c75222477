// The error box on QMessageBox.
#include "errorbox.h"

#include "native.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

// The error box; Ctrl+C copies its caption, text and button as plain text, so a message can be passed on.
class TErrorBox : public QMessageBox {
public:
    TErrorBox(const QString& caption, const QString& text, QWidget* owner)
        : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner)
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!event->matches(QKeySequence::Copy)) {
            QMessageBox::keyPressEvent(event);
            return;
        }
        const QString rule = QStringLiteral("---------------------------\n");
        QGuiApplication::clipboard()->setText(rule + windowTitle() + QLatin1Char('\n') + rule + text()
                                              + QLatin1Char('\n') + rule + QStringLiteral("OK   \n") + rule);
    }
};

} // namespace

void ShowErrorBox(const std::string& caption, const std::string& text)
{
    TErrorBox box(QString::fromStdString(caption), QString::fromStdString(text), DialogOwner());
    // A file name with markup characters is shown as it is.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
