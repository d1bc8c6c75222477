// The message rules: trimmed system reasons, full paths, the error box's final full stop.
#include "platform/sysutils.h"

#include "platform/testing/TempDir.h"

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <gtest/gtest.h>

TEST(SysUtils, FinalFullStopFollowsTheLastCharacter)
{
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"", ""},
        {"No such file", "No such file."},
        {"Error 42", "Error 42."},
        {"Reason:", "Reason:."},
        {"Really?", "Really?."},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"(closed)", "(closed)"},
        {"\"quoted\"", "\"quoted\""},
        {"trailing ", "trailing "},
        {"caf\xc3\xa9", "caf\xc3\xa9."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithFinalFullStop(c.message), c.shown) << c.message;
}

TEST(SysUtils, ReasonLosesTrailingFullStopsSpacesAndControls)
{
    EXPECT_EQ(TrimTrailingPunctuation("Access is denied. \r\n"), "Access is denied");
    EXPECT_EQ(TrimTrailingPunctuation("v1.2 ..\t. "), "v1.2");
    EXPECT_EQ(TrimTrailingPunctuation(". . ."), "");
    EXPECT_EQ(TrimTrailingPunctuation("Fine"), "Fine");
    EXPECT_EQ(SysErrorMessage(ENOENT), "No such file or directory");
}

TEST(SysUtils, FullPathIsAbsoluteWithOnlyWhatCannotChangeItsMeaningFolded)
{
    const std::string cwd = std::filesystem::current_path().string();
    const struct {
        const char* given;
        std::string expanded;
    } cases[] = {
        {"map//000.jpg", cwd + "/map/000.jpg"},
        {"./map/./0.png", cwd + "/map/0.png"},
        {"//a///b", "/a/b"},
        // The system resolves ".." after a symbolic link against the link's target.
        {"/a/./b//c/../d", "/a/b/c/../d"},
        {"sub/../x.bin", cwd + "/sub/../x.bin"},
        {"../x.bin", cwd + "/../x.bin"},
        // A trailing slash asks for a folder: "s.bin/" must not open the file s.bin.
        {"s.bin/", cwd + "/s.bin/"},
        {"/a/b/.", "/a/b/"},
        {"/", "/"},
        {"/./", "/"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandFileName(c.given), c.expanded) << c.given;
}

TEST(SysUtils, TitleKeepsTheFirstLetterAndStopsAtTheFirstFullStop)
{
    EXPECT_EQ(TitleFromFileName("MapTool.EXE"), "Maptool");
    EXPECT_EQ(TitleFromFileName("Vellmark"), "Vellmark");
    EXPECT_EQ(TitleFromFileName("vellmark.bin.old"), "vellmark");
    EXPECT_EQ(TitleFromFileName("ABC"), "Abc");
    EXPECT_EQ(TitleFromFileName(".hidden"), "");
    // Bytes of other characters stay as they are: "ÉDITÉ.bin" gives "ÉditÉ".
    EXPECT_EQ(TitleFromFileName("\xc3\x89" "DIT\xc3\x89.bin"), "\xc3\x89" "dit\xc3\x89");
}

namespace {

// A Turkish locale made with the system's localedef into a private folder, for as long as the test runs;
// empty when the system has no locale sources.
class TurkishLocale {
public:
    TurkishLocale()
    {
        const std::string command =
            "localedef -i tr_TR -f UTF-8 " + FFolder.File("tr_TR.UTF-8") + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return;
        if (const char* path = std::getenv("LOCPATH"))
            FPreviousPath = path;
        ::setenv("LOCPATH", FFolder.Path().c_str(), 1);
        FPrevious = std::setlocale(LC_ALL, nullptr);
        FActive = std::setlocale(LC_ALL, "tr_TR.UTF-8") != nullptr;
    }
    ~TurkishLocale()
    {
        std::setlocale(LC_ALL, FPrevious.c_str());
        if (FPreviousPath)
            ::setenv("LOCPATH", FPreviousPath->c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }
    TurkishLocale(const TurkishLocale&) = delete;
    TurkishLocale& operator=(const TurkishLocale&) = delete;

    bool Active() const { return FActive; }

private:
    TempDir FFolder;
    std::string FPrevious = "C";
    std::optional<std::string> FPreviousPath;
    bool FActive = false;
};

} // namespace

TEST(SysUtils, TitleIsTheSameInATurkishLocale)
{
    const TurkishLocale turkish;
    if (!turkish.Active())
        GTEST_SKIP() << "no tr_TR locale can be made here (the locales package is missing)";
    // Compared with 'i': the compiler takes std::tolower never to give an upper-case letter.
    const volatile int upper = 'I';
    ASSERT_NE(std::tolower(upper), 'i') << "the locale lowers 'I' to 'i', as a Turkish one does not";
    EXPECT_EQ(TitleFromFileName("MAPEDIT.BIN"), "Mapedit");
    EXPECT_EQ(TitleFromFileName("MapTool.EXE"), "Maptool");
}
