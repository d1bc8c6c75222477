// The message rules: trimmed system reasons, full paths, the error box's final full stop.
#include "platform/sysutils.h"

#include <filesystem>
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

TEST(SysUtils, FullPathIsAbsoluteAndNormalised)
{
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(ExpandFileName("map//000.jpg"), cwd + "/map/000.jpg");
    EXPECT_EQ(ExpandFileName("/a/./b//c/../d"), "/a/b/d");
    EXPECT_EQ(ExpandFileName(""), "");
}

TEST(SysUtils, TitleKeepsTheFirstLetterAndStopsAtTheFirstFullStop)
{
    EXPECT_EQ(TitleFromFileName("MapTool.EXE"), "Maptool");
    EXPECT_EQ(TitleFromFileName("Vellmark"), "Vellmark");
    EXPECT_EQ(TitleFromFileName("vellmark.bin.old"), "vellmark");
    EXPECT_EQ(TitleFromFileName("ABC"), "Abc");
    EXPECT_EQ(TitleFromFileName(".hidden"), "");
}
