// Offscreen GUI test support: the entry point, the error box watcher and real input.
#include "platform/testing/GuiTest.h"

#include "platform/forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

const char kSentinelText[] = "The test's own box, behind the events before it.";

} // namespace

ErrorBoxWatcher::ErrorBoxWatcher()
{
    FTimer.setInterval(5);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        TShownErrorBox shown;
        shown.Caption = box->windowTitle().toStdString();
        shown.Text = box->text().toStdString();
        shown.CriticalIcon = box->icon() == QMessageBox::Critical;
        shown.OnlyOk = box->standardButtons() == QMessageBox::Ok;
        shown.PlainText = box->textFormat() == Qt::PlainText;
        Boxes.push_back(shown);
        if (WhileShown && shown.Text != kSentinelText)
            WhileShown();
        box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
    });
    FTimer.start();
}

ErrorBoxWatcher::~ErrorBoxWatcher() = default;

bool ErrorBoxWatcher::Sentinel()
{
    // Posted, it is delivered after every event posted before it.
    const auto answered = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        qApp,
        [answered] {
            Application->ShowException(Exception(kSentinelText));
            *answered = true;
        },
        Qt::QueuedConnection);
    if (!QTest::qWaitFor([answered] { return *answered; }) || Boxes.empty() || Boxes.back().Text != kSentinelText)
        return false;
    Boxes.pop_back();
    return true;
}

// The folders each file dialog has read, told by its model from the moment the dialog shows.
class FileDialogAnswer::TFolderReads : public QObject {
public:
    TFolderReads() { qApp->installEventFilter(this); }

    bool Read(const QDir& folder) const { return FRead.contains(folder); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                if (auto* model = dialog->findChild<QFileSystemModel*>())
                    connect(model, &QFileSystemModel::directoryLoaded, this,
                            [this](const QString& path) { FRead.append(QDir(path)); });
        return false;
    }

private:
    QList<QDir> FRead;
};

FileDialogAnswer::FileDialogAnswer(std::string path) : FPath(std::move(path)), FReads(std::make_unique<TFolderReads>())
{
    FTimer.setInterval(5);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || Seen)
            return;
        // As a person would: once the folder shown has been read, which may select the name offered, and
        // the name field has the focus, so that what is typed there replaces that choice.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!FReads->Read(dialog->directory()) || !name->hasFocus()) {
            if (!FSince.isValid())
                FSince.start();
            if (FSince.elapsed() < 20000)
                return;
            ADD_FAILURE() << "the file dialog never became ready in " << dialog->directory().absolutePath().toStdString();
        }
        Seen = true;
        if (FPath.empty()) {
            dialog->reject();
            return;
        }
        name->setText(QString::fromStdString(FPath));
        QTest::keyClick(name, Qt::Key_Return);
    });
    FTimer.start();
}

FileDialogAnswer::~FileDialogAnswer() = default;

namespace {

QWindow* WindowOf(QWidget* window)
{
    return window->window()->windowHandle();
}

QPoint InWindow(QWidget* widget, QPoint pos)
{
    return widget->mapTo(widget->window(), pos);
}

} // namespace

void Press(QWidget* window, QPoint pos, Qt::MouseButton button)
{
    QTest::mousePress(WindowOf(window), button, {}, InWindow(window, pos));
}

void Release(QWidget* window, QPoint pos, Qt::MouseButton button)
{
    QTest::mouseRelease(WindowOf(window), button, {}, InWindow(window, pos));
}

void Click(QWidget* window, QPoint pos, Qt::MouseButton button)
{
    QTest::mouseClick(WindowOf(window), button, {}, InWindow(window, pos));
}

void DoubleClick(QWidget* window, QPoint pos)
{
    // Through the window this is what a real double click delivers: press, release, double-click, release.
    QTest::mouseDClick(WindowOf(window), Qt::LeftButton, {}, InWindow(window, pos));
}

void QuickClick(QWidget* window, QPoint pos)
{
    // QTest puts a double-click interval after each release so that clicks stay apart; taken back here.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    QTest::mouseClick(WindowOf(window), Qt::LeftButton, {}, InWindow(window, pos));
}

void ShowAndWait(QWidget* window)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
}

QRgb PixelAt(QWidget* window, QPoint pos)
{
    return window->grab(QRect(pos, QSize(1, 1))).toImage().pixel(0, 0);
}

QImage ShownImage(QWidget* window)
{
    return window->screen()->grabWindow(window->winId()).toImage();
}

int main(int argc, char** argv)
{
    // A run may give the platform options of its own, such as a screen of another size.
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own dialogs, as where no platform theme gives the desktop's.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    Application->Initialize();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
