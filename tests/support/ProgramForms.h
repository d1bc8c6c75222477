// Tests of the program's own two windows, made from their stored designs as the entry function makes
// them and run on the pictures of the source tree, with the editor's state as at start.
#pragma once

#include "platform/testing/GuiTest.h"

#include "Unit1.h"
#include "Unit2.h"

#include <filesystem>
#include <gtest/gtest.h>

class ProgramFormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FPrevious = std::filesystem::current_path();
        std::filesystem::current_path(VELLMARK_SOURCE_DIR);
        CellFlags.fill(0);
        TableOffset = Versions[0].TableOffset;
        Application->MainFormOnTaskBar = true;
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        ASSERT_EQ(Application->MainForm(), Form1);
        ShowMainForm();
    }

    // Shown at once, without the placement a first showing through the form does.
    virtual void ShowMainForm() { ShowAndWait(WidgetFor(Form1)); }

    void TearDown() override
    {
        delete Form2;
        Form2 = nullptr;
        delete Form1;
        Form1 = nullptr;
        std::filesystem::current_path(FPrevious);
    }

private:
    std::filesystem::path FPrevious;
};
