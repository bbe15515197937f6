#include <testsupport/app_environment.h>

#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kd::widgets;

TEST(Messages, ScriptedAnswersAreGivenInOrderAndEveryBoxIsRecorded)
{
    ScriptedAnswers sa;
    sa.yes().no();
    EXPECT_EQ(MsgBox("Save?", msgbox::YesNo, "KALVO DUNET"), msgbox::Yes);
    EXPECT_EQ(MsgBox("Really?", msgbox::YesNo | msgbox::Question), msgbox::No);
    // Nothing queued: a user who gives up.
    EXPECT_EQ(MsgBox("Retry?", msgbox::RetryCancel), msgbox::Cancel);
    EXPECT_EQ(MsgBox("Done"), msgbox::OK);

    ASSERT_EQ(sa.count(), 4u);
    EXPECT_EQ(sa.messages()[0].text, "Save?");
    EXPECT_EQ(sa.messages()[0].title, "KALVO DUNET");
    EXPECT_EQ(sa.messages()[1].title, kProgramTitle);  // no title given
    EXPECT_EQ(sa.messages()[1].style, msgbox::YesNo | msgbox::Question);
    EXPECT_EQ(sa.last().text, "Done");
}

TEST(Messages, InputBoxTakesTheTypedTextAndCancelGivesEmpty)
{
    ScriptedAnswers sa;
    sa.type("Ramesh").cancel();
    bool cancelled = true;
    EXPECT_EQ(InputBox("Name?", "Search", "R", &cancelled), "Ramesh");
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(InputBox("Name?", "Search", "R", &cancelled), "");
    EXPECT_TRUE(cancelled);
    ASSERT_EQ(sa.count(), 2u);
    EXPECT_TRUE(sa.last().isInput);
    EXPECT_EQ(sa.last().defaultText, "R");
}

TEST(Messages, NestedScriptsRestoreTheOuterOne)
{
    ScriptedAnswers outer;
    outer.yes();
    {
        ScriptedAnswers inner;
        inner.no();
        EXPECT_EQ(MsgBox("inner", msgbox::YesNo), msgbox::No);
        EXPECT_EQ(inner.count(), 1u);
    }
    EXPECT_EQ(MsgBox("outer", msgbox::YesNo), msgbox::Yes);
    ASSERT_EQ(outer.count(), 1u);
    EXPECT_EQ(outer.last().text, "outer");
}

TEST(UiHelper, ConfirmationsAreTrueOnlyOnYes)
{
    ScriptedAnswers sa;
    sa.yes().no().yes().cancel();
    auto& ui = goUiHelper();
    EXPECT_TRUE(ui.DeleteConfirm("Agency Deletion", "of Main Agency"));
    EXPECT_FALSE(ui.DeleteConfirm("Agency Deletion", "of Main Agency"));
    EXPECT_TRUE(ui.YesNoBox("KALVO DUNET", "Delete the family?"));
    EXPECT_FALSE(ui.QuitConfirm("KALVO DUNET"));
    EXPECT_EQ(sa.messages()[0].title, "Agency Deletion");
    EXPECT_NE(sa.messages()[0].text.find("of Main Agency"), std::string::npos);
    // Deleting must not be the default answer.
    EXPECT_EQ(sa.messages()[0].style & msgbox::DefaultMask, msgbox::DefaultButton2);
    ui.InfoBox("Selection ", "No record selected");
    EXPECT_EQ(sa.last().title, "Selection ");
    EXPECT_EQ(sa.last().text, "No record selected");
}

TEST(UiHelper, StyleAcceptableWantsAFourDigitYear)
{
    const struct {
        const char* pattern;
        bool ok;
    } cases[] = {{"dd/MM/yyyy", true}, {"d/M/yyyy", true},  {"dd/MM/yy", false},
                 {"MM/dd/yyyy", true}, {"dd-MM-yyyy", false}, {"", false}};
    auto& ui = goUiHelper();
    for (const auto& c : cases) {
        EXPECT_EQ(ui.StyleAcceptable(c.pattern), c.ok) << c.pattern;
        EXPECT_EQ(ui.StyleAcceptable(c.pattern), ui.StyleAcceptable(c.pattern));
    }
    EXPECT_TRUE(ui.StyleAcceptable(ui.ShortDateStyle()));
}

TEST(UiHelper, DateKeysSortAsTheirDates)
{
    auto& ui = goUiHelper();
    const dao::Date dates[] = {dao::Date::fromYmd(1899, 12, 31), dao::Date::fromYmd(1999, 2, 1),
                               dao::Date::fromYmd(2000, 1, 31), dao::Date::fromYmd(2024, 6, 15),
                               dao::Date::fromYmd(2199, 12, 31)};
    for (std::size_t i = 1; i < std::size(dates); ++i)
        EXPECT_LT(ui.DateKey(dates[i - 1]), ui.DateKey(dates[i])) << i;
    EXPECT_EQ(ui.DateKey(dates[3]), ui.DateKey(dao::Date::fromYmdHms(2024, 6, 15, 13, 0, 0)));
}

TEST(UiHelper, DateDialogChoiceIsKeptPerTitle)
{
    QTemporaryDir dir;
    UiHelper ui;
    ui.setSettingsFile(dir.filePath("settings.ini").toStdString());
    EXPECT_TRUE(ui.DateDialogWanted("Kalvo Dunet"));
    ASSERT_TRUE(ui.SetDateDialogWanted("Kalvo Dunet", false));
    EXPECT_FALSE(ui.DateDialogWanted("Kalvo Dunet"));
    EXPECT_TRUE(ui.DateDialogWanted("Other Program"));
    ASSERT_TRUE(ui.SetDateDialogWanted("Kalvo Dunet", true));
    EXPECT_TRUE(ui.DateDialogWanted("Kalvo Dunet"));
}

TEST(UiHelper, UnwritableSettingsReportFailure)
{
    UiHelper ui;
    ui.setSettingsFile("/proc/kd-no-such-place/settings.ini");
    EXPECT_FALSE(ui.SetDateDialogWanted("Kalvo Dunet", false));
    EXPECT_TRUE(ui.DateDialogWanted("Kalvo Dunet"));
}

TEST(Messages, TheLibrarysBoxesGoThroughTheComponent)
{
    ScriptedAnswers sa;
    sa.answer(msgbox::Retry);
    sorvik::LibRemote lib;
    lib.messageBox = libraryMessageHook();
    EXPECT_EQ(lib.messageBox("File is locked", sorvik::kLibraryTitle, msgbox::RetryCancel), msgbox::Retry);
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "File is locked");
    EXPECT_EQ(sa.last().title, sorvik::kLibraryTitle);
}
