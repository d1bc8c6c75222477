// Forms as top-level Qt windows, their designs, and the application object on QApplication.
#include "native.h"

#include "design.h"
#include "picture_readers.h"
#include "platform/comctrls.h"
#include "platform/dialogs.h"
#include "platform/extctrls.h"
#include "platform/forms.h"
#include "platform/resources.h"
#include "platform/stdctrls.h"
#include "startup.h"
#include "x11.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <map>

// ---------------------------------------------------------------------------------------------------
// The window

class TFormWidget : public QWidget {
public:
    explicit TFormWidget(TForm* form) : FForm(form) {}

    // The window's own platform window, made now if it is not yet. winId() would do the same but also
    // mark the widget native, and Qt then makes every sibling native: each control of the main window
    // would become an X window of its own.
    QWindow* PlatformWindow()
    {
        create();
        return windowHandle();
    }

    // Places the window so that its frame is centred on the work area, its top-left corner kept inside
    // it so that a window larger than the area still shows its title bar; once more when the window
    // manager has added the frame, if asked to.
    void Centre(bool again)
    {
        FRecentre = again;
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        const QRect frame = frameGeometry();
        const QPoint offset = pos() - frame.topLeft();
        const int left = std::max(area.x(), area.x() + (area.width() - frame.width()) / 2);
        const int top = std::max(area.y(), area.y() + (area.height() - frame.height()) / 2);
        move(left + offset.x(), top + offset.y());
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (Application->MainForm() == FForm) {
            event->accept();
            Application->Terminate();
            return;
        }
        // Closing any other form hides it; the window is kept so it comes back where it was.
        event->ignore();
        FForm->Hide();
    }

    bool event(QEvent* event) override
    {
        const bool handled = QWidget::event(event);
        // The window manager adds the frame after the first mapping: centre again once it is known.
        if (FRecentre && event->type() == QEvent::Move && frameGeometry() != geometry())
            Centre(false);
        return handled;
    }

private:
    TForm* FForm;
    bool FRecentre = false;
};

namespace {

QWidget* FormParentWidget()
{
    // Every form after the main one belongs to it: no taskbar entry, always in front of it.
    return Application->MainForm() ? WidgetOf(Application->MainForm()) : nullptr;
}

} // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner, new TNativeControl(this, new TFormWidget(this)))
{
    QWidget* widget = WidgetOf(this);
    if (QWidget* owner = FormParentWidget())
        widget->setParent(owner, Qt::Tool);
    widget->setAutoFillBackground(true);
    TWinControl::SetVisible(false);
}

TForm::~TForm()
{
    DestroyComponents();
    Application->FormDestroyed(this);
}

std::string TForm::Caption() const
{
    return WidgetOf(this)->windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& Value)
{
    WidgetOf(this)->setWindowTitle(QString::fromStdString(Value));
}

int TForm::ClientWidth() const { return WidgetOf(this)->width(); }
int TForm::ClientHeight() const { return WidgetOf(this)->height(); }

void TForm::SetClientSize(int AWidth, int AHeight)
{
    FClientWidth = AWidth;
    FClientHeight = AHeight;
    WidgetOf(this)->resize(AWidth, AHeight);
}

void TForm::ApplyDesignLayout()
{
    auto* widget = WidgetAs<TFormWidget>(this);
    int width = FClientWidth;
    int height = FClientHeight;
    if (FAutoSize) {
        // Fitted to the union of the controls' rectangles.
        width = 0;
        height = 0;
        for (int i = 0; i < ControlCount(); ++i) {
            const TControl* control = Controls(i);
            width = std::max(width, control->Left() + control->Width());
            height = std::max(height, control->Top() + control->Height());
        }
    }
    // The size never changes: dragging the frame is refused by a fixed size.
    widget->setFixedSize(width, height);

    Qt::WindowFlags flags = widget->windowFlags() & Qt::WindowType_Mask;
    if (FBorderStyle == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                 | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        if (FMaximizable)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    widget->setWindowFlags(flags);

    // The tab chain follows TabOrder; controls without one are left out of it.
    std::vector<TWinControl*> chain;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* control = dynamic_cast<TWinControl*>(Controls(i)); control && control->TabOrder() >= 0)
            chain.push_back(control);
    std::stable_sort(chain.begin(), chain.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(WidgetOf(chain[i - 1]), WidgetOf(chain[i]));
    // At the first activation the focus goes to the first control in the tab order that can take it.
    for (TWinControl* control : chain) {
        QWidget* child = WidgetOf(control);
        if (child->isEnabled() && (child->focusPolicy() & Qt::TabFocus)) {
            child->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

void TForm::SetVisible(bool Value)
{
    if (Value == Visible())
        return;
    TWinControl::SetVisible(Value);
    auto* widget = WidgetAs<TFormWidget>(this);
    if (!Value) {
        const bool wasActive = widget->isActiveWindow();
        widget->hide();
        if (wasActive && Application->MainForm() && Application->MainForm() != this)
            WidgetOf(Application->MainForm())->activateWindow();
        return;
    }
    if (!FShownBefore) {
        FShownBefore = true;
        // Elsewhere the window is left to be made when it is shown, as Qt does by itself.
        if (Application->MainForm() != this && x11::Active())
            x11::SkipTaskbar(widget->PlatformWindow());
        if (FPosition == poScreenCenter)
            widget->Centre(FBorderStyle != bsNone);
    }
    widget->show();
    widget->raise();
    widget->activateWindow();
}

void TForm::Close()
{
    WidgetOf(this)->close();
}

namespace {

TComponent* CreateComponent(const std::string& className, TComponent* owner)
{
    static const std::map<std::string, TComponent* (*)(TComponent*)> factories = {
        {"TImage", [](TComponent* o) -> TComponent* { return new TImage(o); }},
        {"TButton", [](TComponent* o) -> TComponent* { return new TButton(o); }},
        {"TEdit", [](TComponent* o) -> TComponent* { return new TEdit(o); }},
        {"TComboBox", [](TComponent* o) -> TComponent* { return new TComboBox(o); }},
        {"TRadioButton", [](TComponent* o) -> TComponent* { return new TRadioButton(o); }},
        {"TPanel", [](TComponent* o) -> TComponent* { return new TPanel(o); }},
        {"TStatusBar", [](TComponent* o) -> TComponent* { return new TStatusBar(o); }},
        {"TLabel", [](TComponent* o) -> TComponent* { return new TLabel(o); }},
        {"TTrackBar", [](TComponent* o) -> TComponent* { return new TTrackBar(o); }},
        {"TOpenDialog", [](TComponent* o) -> TComponent* { return new TOpenDialog(o); }},
    };
    const auto found = factories.find(className);
    if (found == factories.end())
        throw Exception("The design names an unknown class " + className);
    return found->second(owner);
}

void BindEvent(TComponent* component, const std::string& name, TNotifyEvent handler)
{
    if (name == "OnClick") {
        if (auto* control = dynamic_cast<TControl*>(component)) {
            control->OnClick = std::move(handler);
            return;
        }
    } else if (name == "OnChange") {
        if (auto* combo = dynamic_cast<TComboBox*>(component)) {
            combo->OnChange = std::move(handler);
            return;
        }
        if (auto* slider = dynamic_cast<TTrackBar*>(component)) {
            slider->OnChange = std::move(handler);
            return;
        }
    }
    throw Exception("Unknown event " + name + " of " + component->Name());
}

QIcon IconFromResources(const std::vector<std::string>& names)
{
    QIcon icon;
    for (const std::string& name : names) {
        TPicture picture;
        picture.LoadFromResource(name);
        const picture_readers::TPixels* pixels = picture.Pixels();
        const QImage image(reinterpret_cast<const uchar*>(pixels->Data.data()), pixels->Width, pixels->Height,
                           pixels->Width * 4,
                           pixels->HasAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}

// The stored icon, decoded only when Qt first asks for a picture of it: the window's creation does on X,
// nothing does on the offscreen platform, and start-up is spared eight decodes it does not paint. The
// build has decoded every stored picture once, so decoding here cannot fail.
class TStoredIconEngine : public QIconEngine {
public:
    explicit TStoredIconEngine(std::vector<std::string> names) : FNames(std::move(names))
    {
        // A name the program does not store still fails the design at once.
        for (const std::string& name : FNames)
            FindResource(name);
    }

    QIconEngine* clone() const override { return new TStoredIconEngine(*this); }
    bool isNull() override { return FNames.empty(); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }

private:
    const QIcon& Icon()
    {
        if (FIcon.isNull())
            FIcon = IconFromResources(FNames);
        return FIcon;
    }

    std::vector<std::string> FNames;
    QIcon FIcon;
};

} // namespace

void TForm::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    QWidget* widget = WidgetOf(this);
    if (Name == "Caption") {
        SetCaption(Value.Text);
    } else if (Name == "ClientWidth") {
        SetClientSize(Value.AsInteger(), FClientHeight);
    } else if (Name == "ClientHeight") {
        SetClientSize(FClientWidth, Value.AsInteger());
    } else if (Name == "AutoSize") {
        FAutoSize = Value.AsBoolean();
    } else if (Name == "BorderStyle") {
        if (Value.Text != "bsNone" && Value.Text != "bsSizeable")
            throw Exception("Unknown border style " + Value.Text);
        FBorderStyle = Value.Text == "bsNone" ? bsNone : bsSizeable;
    } else if (Name == "BorderIcons") {
        FMaximizable = std::find(Value.Items.begin(), Value.Items.end(), "biMaximize") != Value.Items.end();
    } else if (Name == "Position") {
        if (Value.Text != "poScreenCenter" && Value.Text != "poDesigned")
            throw Exception("Unknown position " + Value.Text);
        FPosition = Value.Text == "poScreenCenter" ? poScreenCenter : poDesigned;
    } else if (Name == "Icon") {
        const QIcon icon(new TStoredIconEngine(Value.Items));
        widget->setWindowIcon(icon);
        if (!Application->MainForm())
            QApplication::setWindowIcon(icon);
    } else {
        TWinControl::SetDesignProperty(Name, Value);
    }
}

void TForm::LoadDesign(const std::string& ResourceName, const THandlerResolver& Resolve)
{
    const TResourceData resource = FindResource(ResourceName);
    const TDesignObject design =
        ParseDesign(std::string(reinterpret_cast<const char*>(resource.Data), resource.Size));
    SetName(design.Name);
    for (const auto& [name, value] : design.Properties)
        SetDesignProperty(name, value);
    for (const TDesignObject& child : design.Children) {
        TComponent* component = CreateComponent(child.ClassName, this);
        component->SetName(child.Name);
        auto* control = dynamic_cast<TControl*>(component);
        if (control)
            control->SetParent(this);
        for (const auto& [name, value] : child.Properties) {
            if (name.rfind("On", 0) == 0)
                BindEvent(component, name, Resolve(value.Text));
            else if (control)
                control->SetDesignProperty(name, value);
            else
                throw Exception("Unknown property " + name + " of " + child.Name);
        }
    }
    ApplyDesignLayout();
}

// ---------------------------------------------------------------------------------------------------
// The application

namespace {

// Every event passes here: the funnel's held exception is shown once the outermost event being delivered
// is done. Qt delivers events inside others (a paint inside a release, a repaint inside a click); a box
// opened there would run its loop in the middle of that work and leave the window half painted under it.
class TQtApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        bool result = false;
        ++FDepth;
        try {
            result = QApplication::notify(receiver, event);
        } catch (...) {
            // Thrown outside the funnel: still never let it unwind through Qt's loop.
            funnel::Hold(nullptr);
        }
        if (--FDepth == 0)
            funnel::ShowPending();
        return result;
    }

private:
    int FDepth = 0;
};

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

int ArgumentCount = 1;
char ProgramName[] = "vellmark";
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
    new TQtApplication(ArgumentCount, Arguments);
    startup::LoadQtTranslations();
    // Task bars and Wayland compositors find the menu entry, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("vellmark"));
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

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents();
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
    QWidget* owner = QApplication::activeWindow();
    if (!owner && FMainForm)
        owner = WidgetOf(FMainForm);
    TErrorBox box(QString::fromStdString(Title()), QString::fromStdString(WithFinalFullStop(E.Message())), owner);
    // A file name with markup characters is shown as it is.
    box.setTextFormat(Qt::PlainText);
    // Assistive tools read the caption as the alert's name and the message as its description.
    box.setAccessibleDescription(box.text());
    box.exec();
}
