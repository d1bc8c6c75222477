// The file-open dialog answered through its own keys and buttons: the full path, the remembered path,
// cancelling, and a current directory that never moves.
#include "platform/testing/GuiTest.h"
#include "platform/testing/TempDir.h"

#include "platform/classes.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the dialog offered when it came up.
struct TOffered {
    std::string Directory;
    std::string Name;
    QWidget* Parent = nullptr;
    bool Modal = false;
};

// Answers the next file dialog that appears with `answer`, recording what it offered first.
class DialogDriver {
public:
    explicit DialogDriver(std::function<void(QFileDialog*)> answer) : FAnswer(std::move(answer))
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Keys go where a user's would only once the dialog is the active window.
            if (!dialog || !dialog->isActiveWindow() || Seen)
                return;
            Seen = true;
            Offered.Directory = dialog->directory().absolutePath().toStdString();
            Offered.Name = NameField(dialog)->text().toStdString();
            Offered.Parent = dialog->parentWidget();
            Offered.Modal = dialog->isModal();
            FAnswer(dialog);
            // An answer that left the dialog open must not leave the test waiting for ever.
            if (dialog->isVisible()) {
                LeftOpen = true;
                dialog->reject();
            }
        });
        FTimer.start();
    }

    static QLineEdit* NameField(QFileDialog* dialog) { return dialog->findChild<QLineEdit*>("fileNameEdit"); }

    bool Seen = false;
    bool LeftOpen = false;
    TOffered Offered;

private:
    std::function<void(QFileDialog*)> FAnswer;
    QTimer FTimer;
};

// Replaces the name field's text by typing, then presses Enter.
void TypeAndEnter(QFileDialog* dialog, const std::string& text)
{
    QLineEdit* field = DialogDriver::NameField(dialog);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QString::fromStdString(text));
    QTest::keyClick(field, Qt::Key_Return);
}

void ClickCancel(QFileDialog* dialog)
{
    QPushButton* cancel = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
    Click(cancel, cancel->rect().center());
}

class OpenDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = fs::current_path();
        fs::create_directories(work.File("map"));
        fs::current_path(work.Path());
        // A home folder of the test's own, apart from the current directory, to tell the two apart.
        previousHome = qgetenv("HOME");
        qputenv("HOME", QByteArray::fromStdString(home.Path()));
        // Qt's settings go to the home folder's .config unless this names another place.
        previousConfigHome = qgetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_CONFIG_HOME");
        // The main form: the dialog's owner when no window is active.
        Application->CreateForm(form);
        ASSERT_EQ(Application->MainForm(), form);
        form->SetClientSize(200, 100);
        window = WidgetFor(form);
        ShowAndWait(window);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        dialog = new TOpenDialog(form);
    }

    void TearDown() override
    {
        delete form;
        fs::current_path(previous);
        qputenv("HOME", previousHome);
        if (!previousConfigHome.isNull())
            qputenv("XDG_CONFIG_HOME", previousConfigHome);
    }

    // Runs the dialog with the given answer; the result and what the dialog offered.
    std::pair<bool, TOffered> Run(std::function<void(QFileDialog*)> answer)
    {
        // A complaint of the dialog about the name would wait for an answer for ever.
        ErrorBoxWatcher complaints;
        DialogDriver driver(std::move(answer));
        const bool accepted = dialog->Execute();
        EXPECT_TRUE(driver.Seen);
        EXPECT_FALSE(driver.LeftOpen) << "the answer did not close the dialog";
        EXPECT_TRUE(complaints.Boxes.empty()) << complaints.Boxes.front().Text;
        return {accepted, driver.Offered};
    }

    TempDir work;
    TempDir elsewhere;
    TempDir home;
    fs::path previous;
    QByteArray previousHome;
    QByteArray previousConfigHome;
    TForm* form = nullptr;
    QWidget* window = nullptr;
    TOpenDialog* dialog = nullptr;
};

} // namespace

TEST_F(OpenDialogTest, AcceptedNameBecomesAFullPathEvenIfNoSuchFileExists)
{
    const struct {
        const char* what;
        std::string typed;
        std::string fileName;
    } cases[] = {
        {"an existing file by name", "present.bin", home.File("present.bin")},
        {"a full path elsewhere", elsewhere.File("other.bin"), elsewhere.File("other.bin")},
        {"a name that does not exist", "missing.bin", home.File("missing.bin")},
    };
    home.Write("present.bin", {1, 2, 3});
    elsewhere.Write("other.bin", {4});
    for (const auto& c : cases) {
        dialog->SetFileName("");
        const auto [accepted, offered] = Run([&](QFileDialog* d) { TypeAndEnter(d, c.typed); });
        EXPECT_TRUE(accepted) << c.what;
        EXPECT_EQ(dialog->FileName(), c.fileName) << c.what;
        EXPECT_EQ(offered.Directory, home.Path()) << c.what << ": at first the home folder";
        EXPECT_EQ(offered.Parent, window) << c.what;
        EXPECT_TRUE(offered.Modal) << c.what;
        EXPECT_EQ(fs::current_path(), fs::path(work.Path())) << c.what;
    }
}

TEST_F(OpenDialogTest, OffersTheLastAcceptedPathAgainAndCancellingKeepsIt)
{
    const std::string target = elsewhere.Write("target.bin", {0});
    // Into the other folder through the dialog itself, then the file there.
    auto [accepted, offered] = Run([&](QFileDialog* d) {
        TypeAndEnter(d, elsewhere.Path());
        TypeAndEnter(d, "target.bin");
    });
    ASSERT_TRUE(accepted);
    EXPECT_EQ(dialog->FileName(), target);
    EXPECT_EQ(fs::current_path(), fs::path(work.Path())) << "accepting a file elsewhere leaves it";

    const std::function<void(QFileDialog*)> cancels[] = {
        [](QFileDialog* d) { QTest::keyClick(DialogDriver::NameField(d), Qt::Key_Escape); },
        ClickCancel,
        [](QFileDialog* d) {
            QTest::keyClicks(DialogDriver::NameField(d), "typed.bin");
            QTest::keyClick(DialogDriver::NameField(d), Qt::Key_Escape);
        },
    };
    for (const auto& cancel : cancels) {
        std::tie(accepted, offered) = Run(cancel);
        EXPECT_FALSE(accepted);
        EXPECT_EQ(offered.Directory, elsewhere.Path());
        EXPECT_EQ(offered.Name, "target.bin");
        EXPECT_EQ(dialog->FileName(), target) << "cancelling keeps the remembered path";
        EXPECT_EQ(fs::current_path(), fs::path(work.Path())) << "the current directory never moves";
        EXPECT_TRUE(fs::exists("map")) << "relative names still resolve as before";
    }

    dialog->SetFileName("");
    std::tie(accepted, offered) = Run(ClickCancel);
    EXPECT_EQ(offered.Directory, home.Path()) << "without a path it starts in the home folder";
}

TEST_F(OpenDialogTest, TypedNameNamesTheFileTheSystemResolvesItTo)
{
    // sub is a link to other/deep: to the system "sub/../x.bin" is other/x.bin, never the home's x.bin.
    TempDir other;
    fs::create_directory(other.File("deep"));
    fs::create_directory_symlink(other.File("deep"), home.File("sub"));
    home.Write("x.bin", {1});
    other.Write("x.bin", {2});
    home.Write("s.bin", {3});

    auto [accepted, offered] = Run([](QFileDialog* d) { TypeAndEnter(d, "sub/../x.bin"); });
    ASSERT_TRUE(accepted);
    EXPECT_EQ(dialog->FileName(), home.File("sub/../x.bin"));
    std::uint8_t byte = 0;
    TFileStream(dialog->FileName(), fmOpenRead | fmShareDenyWrite).Read(&byte, 1);
    EXPECT_EQ(byte, 2) << "the file read is other/x.bin";
    // Offered again as the folder the system finds it in: Qt's dialog would take "sub/.." for the home.
    std::tie(accepted, offered) = Run(ClickCancel);
    EXPECT_EQ(offered.Directory, other.Path());
    EXPECT_EQ(offered.Name, "x.bin");

    // A trailing slash asks for a folder: the file s.bin is not opened under that name.
    dialog->SetFileName("");
    std::tie(accepted, offered) = Run([](QFileDialog* d) { TypeAndEnter(d, "s.bin/"); });
    ASSERT_TRUE(accepted);
    EXPECT_EQ(dialog->FileName(), home.File("s.bin/"));
    try {
        TFileStream stream(dialog->FileName(), fmOpenRead | fmShareDenyWrite);
        ADD_FAILURE() << "s.bin/ was opened";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(error.Message(), "Cannot open file \"" + home.File("s.bin/") + "\". Not a directory");
    }
}

namespace {

// Every file and folder below a folder, with each file's bytes.
std::map<std::string, std::vector<std::uint8_t>> Contents(const std::string& folder)
{
    std::map<std::string, std::vector<std::uint8_t>> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        contents[entry.path().string()] = entry.is_regular_file() ? TempDir::Read(entry.path().string())
                                                                  : std::vector<std::uint8_t>{};
    return contents;
}

} // namespace

// Qt's dialog would take the view another Qt program left in the home folder's QtProject.conf and write its
// own history there; the program keeps nothing between runs.
TEST_F(OpenDialogTest, KeepsNoSettingsInTheHomeFolder)
{
    const std::string settings = "[FileDialog]\nhistory=file://" + elsewhere.Path() + "\nlastVisited=file://"
                                 + elsewhere.Path() + "\nviewMode=List\n";
    fs::create_directory(home.File(".config"));
    std::ofstream(home.File(".config/QtProject.conf")) << settings;
    const auto before = Contents(home.Path());

    QFileDialog::ViewMode view = QFileDialog::List;
    const auto [accepted, offered] = Run([&](QFileDialog* d) {
        view = d->viewMode();
        TypeAndEnter(d, elsewhere.File("x.bin"));
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(view, QFileDialog::Detail) << "the view another program left was taken";
    Run(ClickCancel);
    EXPECT_TRUE(Contents(home.Path()) == before) << "a file in the home folder was written";
}

TEST_F(OpenDialogTest, MakesNoMissingHomeFolder)
{
    const std::string missing = home.File("missing");
    qputenv("HOME", QByteArray::fromStdString(missing));
    EXPECT_TRUE(Run([&](QFileDialog* d) { TypeAndEnter(d, elsewhere.File("x.bin")); }).first);
    Run(ClickCancel);
    EXPECT_FALSE(fs::exists(missing));
}

// No platform theme gives a dialog here: Qt's own is used, and it is sized so that its columns show whole.
TEST_F(OpenDialogTest, QtsOwnDialogShowsItsColumnsWhole)
{
    fs::create_directory(home.File("folder"));
    std::ofstream(home.File("notes.txt")) << "plain text\n";
    home.Write("x.bin", std::vector<std::uint8_t>(5000000));
    const auto fits = [](QFileDialog* d) {
        const auto* view = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        const QAbstractItemView* items = view;
        const QHeaderView* header = view->header();
        if (view->model()->rowCount(view->rootIndex()) < 3 || header->length() > view->viewport()->width())
            return false;
        for (int column = 0; column < header->count(); ++column) {
            const int needed = std::max(items->sizeHintForColumn(column), header->sectionSizeHint(column));
            if (header->sectionSize(column) < needed)
                return false;
        }
        return true;
    };
    bool own = false;
    bool whole = false;
    Run([&](QFileDialog* d) {
        own = !d->testOption(QFileDialog::DontUseNativeDialog) && d->findChild<QTreeView*>(QStringLiteral("treeView"));
        whole = own && QTest::qWaitFor([&] { return fits(d); });
        ClickCancel(d);
    });
    EXPECT_TRUE(own) << "not Qt's own dialog, or Qt's own forced";
    EXPECT_TRUE(whole) << "a column is cut";
}
