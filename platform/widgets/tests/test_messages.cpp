/*
 * Runs the message boxes, input boxes and yes/no questions of the widgets library without a user.
 * Most tests put a ScriptedAnswers object on the stack and queue replies on it; a box takes the
 * next reply instead of waiting, and its text, title and style are recorded for the checks that
 * follow. The script has to exist before the first box, since without one a real modal box opens.
 * The transaction tests add open workspaces, a watcher told of boxes asked inside them, and
 * messages held back until they end. The last two tests use no script: they show real windows and
 * close them from a timer.
 */
#include <testsupport/app_environment.h>

#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest-spi.h>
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
    // With the queue empty the fallback depends on the buttons: Cancel for the Retry/Cancel box
    // above, OK for this plain one.
    EXPECT_EQ(MsgBox("Done"), msgbox::OK);

    // Boxes answered by the fallback are recorded too, so two scripted and two unscripted make
    // four. It is an ASSERT because the lines below index into the records.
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
    // Starts as true so that the first check proves InputBox also writes the flag when text was
    // typed.
    bool cancelled = true;
    EXPECT_EQ(InputBox("Name?", "Search", "R", &cancelled), "Ramesh");
    EXPECT_FALSE(cancelled);
    // Cancel returns an empty text, not the default "R"; the flag is what marks it as a cancel.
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
        // While it lives, the inner script takes the boxes; its end hands them back to the outer
        // one, whose queued Yes is still unused.
        ScriptedAnswers inner;
        inner.no();
        EXPECT_EQ(MsgBox("inner", msgbox::YesNo), msgbox::No);
        EXPECT_EQ(inner.count(), 1u);
    }
    EXPECT_EQ(MsgBox("outer", msgbox::YesNo), msgbox::Yes);
    // The inner box is not in the outer record, so the count is one, not two.
    ASSERT_EQ(outer.count(), 1u);
    EXPECT_EQ(outer.last().text, "outer");
}

TEST(UiHelper, ConfirmationsAreTrueOnlyOnYes)
{
    ScriptedAnswers sa;
    // One reply for each of the four questions below, in call order. The last is Cancel, which
    // must count as a no just as No does.
    sa.yes().no().yes().cancel();
    auto& ui = goUiHelper();
    EXPECT_TRUE(ui.DeleteConfirm("Agency Deletion", "of Main Agency"));
    EXPECT_FALSE(ui.DeleteConfirm("Agency Deletion", "of Main Agency"));
    EXPECT_TRUE(ui.YesNoBox("KALVO DUNET", "Delete the family?"));
    EXPECT_FALSE(ui.QuitConfirm("KALVO DUNET"));
    EXPECT_EQ(sa.messages()[0].title, "Agency Deletion");
    EXPECT_EQ(sa.messages()[0].text, "Are you sure you want to delete Main Agency?");
    // Deleting must not be the default answer.
    EXPECT_EQ(sa.messages()[0].style & msgbox::DefaultMask, msgbox::DefaultButton2);
    ui.InfoBox("Selection ", "No record selected");
    EXPECT_EQ(sa.last().title, "Selection ");
    EXPECT_EQ(sa.last().text, "No record selected");
}

// Callers name what goes either as "of this Individual" or as "this interest
// withdrawal"; the question must read as English for both.
TEST(UiHelper, TheDeleteQuestionReadsWhicheverWayTheThingIsNamed)
{
    // Only the word "of" with its blank is dropped from the front. "offer letters" guards this: it
    // begins with the same two letters but must come through whole.
    const struct {
        const char* subject;
        const char* shown;
    } cases[] = {
        {"of this Individual", "Are you sure you want to delete this Individual?"},
        {"of this GeneHelp", "Are you sure you want to delete this GeneHelp?"},
        {"of Ramesh Sharma", "Are you sure you want to delete Ramesh Sharma?"},
        {"this interest withdrawal", "Are you sure you want to delete this interest withdrawal?"},
        {"offer letters", "Are you sure you want to delete offer letters?"},
    };
    for (const auto& c : cases) {
        // A new script for each row, so the count starts from zero and last() is this row's box.
        ScriptedAnswers sa;
        sa.no();
        EXPECT_FALSE(goUiHelper().DeleteConfirm("Delete", c.subject));
        ASSERT_EQ(sa.count(), 1u);
        EXPECT_EQ(sa.last().text, c.shown) << c.subject;
    }
}

TEST(UiHelper, TheQuitBoxIsTrueOnlyOnYesAndNoByDefault)
{
    ScriptedAnswers sa;
    // Cancel is queued although the box offers only Yes and No: the script passes it on all the
    // same, which shows that QuitBox tests for Yes and not for No.
    sa.yes().no().cancel();
    auto& ui = goUiHelper();
    EXPECT_TRUE(ui.QuitBox("Quit Y/N"));
    EXPECT_FALSE(ui.QuitBox("Quit Y/N"));
    EXPECT_FALSE(ui.QuitBox("Quit Y/N"));
    ASSERT_EQ(sa.messages().size(), 3u);
    EXPECT_EQ(sa.last().text, "Quit Y/N");
    // The style holds the button set and the default button in separate bits, so each is masked
    // out before it is compared.
    EXPECT_EQ(sa.last().style & msgbox::DefaultMask, msgbox::DefaultButton2) << "leaving is not the default";
    EXPECT_EQ(sa.last().style & msgbox::ButtonsMask, msgbox::YesNo);
}

TEST(UiHelper, ADateAfterTodayIsAskedAboutNoByDefault)
{
    // Fixes "now" at 18:30 on 15/06/2024 while the test runs. The row at 23:00 that day is later
    // than now but must not ask, so the comparison goes by day and not by time.
    const dao::ClockScope clock{dao::Date::fromYmdHms(2024, 6, 15, 18, 30, 0)};
    struct Case {
        dao::Date date;
        bool asks;
        // Queued only when asks is true; the rows that expect no box carry 0, which is never used.
        int answer;
        bool confirmed;
    };
    const Case cases[] = {
        {dao::Date::fromYmd(2024, 7, 3), true, msgbox::Yes, true},
        {dao::Date::fromYmd(2024, 6, 16), true, msgbox::No, false},
        {dao::Date::fromYmd(2025, 1, 1), true, msgbox::Cancel, false},
        {dao::Date::fromYmdHms(2024, 6, 15, 23, 0, 0), false, 0, true},  // later today is still today
        {dao::Date::fromYmd(2024, 6, 14), false, 0, true},
        {dao::Date(), false, 0, true},  // no date: the date's own check speaks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toDmy());
        ScriptedAnswers sa;
        if (c.asks) sa.answer(c.answer);
        EXPECT_EQ(goUiHelper().FutureDateConfirm(c.date), c.confirmed);
        ASSERT_EQ(sa.count(), c.asks ? 1u : 0u);
        // Without a box there is no record, so last() must not be reached.
        if (!c.asks) continue;
        EXPECT_EQ(sa.last().text, "The date " + c.date.toDmy() + " is after today, 15/06/2024. Post it all the same?");
        EXPECT_EQ(sa.last().style & msgbox::DefaultMask, msgbox::DefaultButton2);
        EXPECT_EQ(sa.last().style & msgbox::ButtonsMask, msgbox::YesNo);
    }
}

TEST(UiHelper, CaptionWithModeAddsTheModesWord)
{
    // Modes 1 and 2 have a word; 0 and the unknown 7 leave the caption bare, without a trailing
    // dash.
    const struct {
        int mode;
        const char* caption;
    } cases[] = {{1, "Report Definition - Add"}, {2, "Report Definition - Edit"}, {0, "Report Definition"},
                 {7, "Report Definition"}};
    for (const auto& c : cases) EXPECT_EQ(goUiHelper().CaptionWithMode("Report Definition", c.mode), c.caption) << c.mode;
}

TEST(UiHelper, LeavingWithChangesAsksUnderTheWindowsCaptionAndStaysByDefault)
{
    ScriptedAnswers sa;
    sa.yes().no();
    auto& ui = goUiHelper();
    EXPECT_TRUE(ui.LeaveWithChanges("Report Definition - Edit"));
    EXPECT_FALSE(ui.LeaveWithChanges("Report Definition - Edit"));
    ASSERT_EQ(sa.count(), 2u);
    EXPECT_EQ(sa.messages()[0].title, "Report Definition - Edit");
    EXPECT_EQ(sa.messages()[0].text, "The changes are not saved. Leave without saving them?");
    EXPECT_EQ(sa.messages()[0].style & msgbox::DefaultMask, msgbox::DefaultButton2);
}

TEST(UiHelper, StyleAcceptableWantsAFourDigitYear)
{
    // A four-digit year is needed but not enough: "dd-MM-yyyy" differs from the accepted
    // "dd/MM/yyyy" only in its separators and is refused. Day or month may come first, with one
    // letter or two.
    const struct {
        const char* pattern;
        bool ok;
    } cases[] = {{"dd/MM/yyyy", true}, {"d/M/yyyy", true},  {"dd/MM/yy", false},
                 {"MM/dd/yyyy", true}, {"dd-MM-yyyy", false}, {"", false}};
    auto& ui = goUiHelper();
    for (const auto& c : cases) {
        EXPECT_EQ(ui.StyleAcceptable(c.pattern), c.ok) << c.pattern;
        // Asked twice, the answer must be the same, so no call may depend on the one before.
        EXPECT_EQ(ui.StyleAcceptable(c.pattern), ui.StyleAcceptable(c.pattern));
    }
    EXPECT_TRUE(ui.StyleAcceptable(ui.ShortDateStyle()));
}

TEST(UiHelper, DateKeysSortAsTheirDates)
{
    auto& ui = goUiHelper();
    // Chosen to catch a key built in the wrong order: 31/12/1899 before 01/02/1999 fails if the
    // day leads, and 01/02/1999 before 31/01/2000 fails if the month leads.
    const dao::Date dates[] = {dao::Date::fromYmd(1899, 12, 31), dao::Date::fromYmd(1999, 2, 1),
                               dao::Date::fromYmd(2000, 1, 31), dao::Date::fromYmd(2024, 6, 15),
                               dao::Date::fromYmd(2199, 12, 31)};
    // Strictly less for each neighbouring pair, which proves the order of the whole list and that
    // no two of these days share a key.
    for (std::size_t i = 1; i < std::size(dates); ++i)
        EXPECT_LT(ui.DateKey(dates[i - 1]), ui.DateKey(dates[i])) << i;
    // The time of day does not enter the key: 13:00 gives the same key as the bare date.
    EXPECT_EQ(ui.DateKey(dates[3]), ui.DateKey(dao::Date::fromYmdHms(2024, 6, 15, 13, 0, 0)));
}

TEST(UiHelper, DateDialogChoiceIsKeptPerTitle)
{
    QTemporaryDir dir;
    // A helper of its own, not the shared goUiHelper(), so the settings file set here does not
    // carry over into other tests. It is declared after the directory and so goes before the
    // directory is removed.
    UiHelper ui;
    ui.setSettingsFile(dir.filePath("settings.ini").toStdString());
    // Nothing is stored yet for this title, and the default is to show the dialog.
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
    // On Linux no directory can be made under /proc, even by root, so the write fails whoever runs
    // the tests.
    ui.setSettingsFile("/proc/kd-no-such-place/settings.ini");
    EXPECT_FALSE(ui.SetDateDialogWanted("Kalvo Dunet", false));
    // A failed write leaves the old answer in force; the refused false is not kept in memory
    // either.
    EXPECT_TRUE(ui.DateDialogWanted("Kalvo Dunet"));
}

TEST(Messages, TheLibrarysBoxesGoThroughTheComponent)
{
    ScriptedAnswers sa;
    sa.answer(msgbox::Retry);
    sorvik::LibRemote lib;
    // The library asks through this hook, so its boxes reach the same script and records as
    // MsgBox.
    lib.messageBox = libraryMessageHook();
    EXPECT_EQ(lib.messageBox("File is locked", sorvik::kLibraryTitle, msgbox::RetryCancel), msgbox::Retry);
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "File is locked");
    EXPECT_EQ(sa.last().title, sorvik::kLibraryTitle);
}

// A box asked while a transaction is open is still shown, but the watcher
// hears of it and it is counted; boxes outside one are not.
TEST(Messages, ABoxInsideATransactionIsReportedToTheWatcher)
{
    std::vector<std::string> heard;
    // The call returns the watcher it replaces. The usual one fails a test that asks inside a
    // transaction, so it is set aside here and put back at the end.
    TransactionWatcher before = setTransactionWatcher([&](const Message& m) { heard.push_back(m.text); });
    ScriptedAnswers sa;
    sa.ok().yes().type("typed");
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    // A running total that other tests may already have raised, so only the difference is checked.
    const std::size_t counted = boxesAskedInTransaction();

    MsgBox("Before");
    ws.beginTrans();
    EXPECT_EQ(MsgBox("Delete?", msgbox::YesNo), msgbox::Yes);  // still answered
    EXPECT_EQ(InputBox("Name?"), "typed");
    ws.beginTrans();
    MsgBox("Nested");
    // Ends only the nested transaction; the outer one stays open until the rollback.
    ws.commitTrans();
    ws.rollback();
    MsgBox("After");
    // Put back before the test ends, because the lambda refers to the local list.
    setTransactionWatcher(std::move(before));

    EXPECT_EQ(heard, (std::vector<std::string>{"Delete?", "Name?", "Nested"}));
    EXPECT_EQ(boxesAskedInTransaction() - counted, 3u);
    EXPECT_EQ(sa.count(), 5u);
}

// A message about work inside a transaction waits for the last one to end,
// by commit or rollback and across workspaces; with none open it is at once.
TEST(Messages, MessageWhenNoTransactionWaitsForTheLastOneToEnd)
{
    ScriptedAnswers sa;
    dao::Workspace a = dao::Engine::instance().createWorkspace();
    dao::Workspace b = dao::Engine::instance().createWorkspace();
    struct Step {
        const char* what;
        std::function<void()> act;
        std::size_t shown;  // boxes shown after the step
    };
    // The steps build on each other, and the count is the total so far. "second" and "third" are
    // held while a or b is open: the inner commit still leaves a open, and its rollback still
    // leaves b. When b commits both appear, taking the count from 1 to 3, so a rollback does not
    // drop a held message.
    const std::vector<Step> steps = {
        {"none open: at once", [] { MsgBoxWhenNoTransaction("first"); }, 1},
        {"a begins", [&] { a.beginTrans(); }, 1},
        {"asked inside a", [] { MsgBoxWhenNoTransaction("second", msgbox::Critical, "T"); }, 1},
        {"a nests", [&] { a.beginTrans(); }, 1},
        {"inner commit", [&] { a.commitTrans(); }, 1},
        {"b begins", [&] { b.beginTrans(); }, 1},
        {"a rolls back, b still open", [&] { a.rollback(); }, 1},
        {"asked inside b", [] { MsgBoxWhenNoTransaction("third"); }, 1},
        {"b commits", [&] { b.commitTrans(); }, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(sa.count(), s.shown);
    }
    ASSERT_EQ(sa.count(), 3u);
    // Held messages come out in the order they were asked, with their own title and style.
    EXPECT_EQ(sa.messages()[1].text, "second");
    EXPECT_EQ(sa.messages()[1].title, "T");
    EXPECT_EQ(sa.messages()[1].style, msgbox::Critical);
    EXPECT_EQ(sa.messages()[2].text, "third");
    EXPECT_FALSE(dao::anyTransactionOpen());
}

// The test programs' watcher: a box inside a transaction fails the test that
// asked it, so such a box cannot come back unnoticed.
TEST(Messages, ABoxInsideATransactionFailsTheRunningTest)
{
    ScriptedAnswers sa;
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    ws.beginTrans();
    // Passes only if the call raises exactly one non-fatal failure containing this text, which
    // turns the watcher's complaint into the expected result.
    EXPECT_NONFATAL_FAILURE(MsgBox("Asked while the files are locked"), "Asked while the files are locked");
    EXPECT_NONFATAL_FAILURE(InputBox("Typed while the files are locked"), "Typed while the files are locked");
    // The transaction has to end before the next box, or that box would fail this test for real.
    ws.rollback();
    MsgBox("Asked afterwards");
    EXPECT_EQ(sa.count(), 3u);
}

namespace {
struct FocusOutSeen : QObject {
    bool seen = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut) seen = true;
        // False lets the event go on to the line edit; the filter only watches.
        return false;
    }
};
}  // namespace

// A real box, closed as a user closes it: the window that asked has the
// keyboard again, so leaving a box of it is seen (a focus-out, and its check).
TEST(Messages, TheWindowThatAskedIsActiveAgainOnceTheBoxCloses)
{
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    auto* lay = new QVBoxLayout(&window);
    lay->addWidget(first);
    lay->addWidget(second);
    window.show();
    window.activateWindow();
    // Focus changes only take effect in an active window, so the rest is pointless until the
    // platform reports it active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    // Set before the box is asked, because MsgBox does not return until the box closes; the timer
    // fires inside the box's own event loop.
    QTimer::singleShot(50, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    EXPECT_EQ(MsgBox("Enter a valid date (dd/mm/yyyy).", msgbox::Exclamation), msgbox::OK);
    // Lets pending window activation events arrive before the active window is checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &window);
    // Tab then leaves the first box as a focus-out.
    FocusOutSeen left;
    // Installed only now, so a focus-out caused by the box opening is not mistaken for the one Tab
    // causes.
    first->installEventFilter(&left);
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_TRUE(left.seen);
}

// Any modal dialog, one made without a parent too: the main window has the keyboard again.
TEST(Messages, TheMainWindowIsActiveAgainOnceAParentlessDialogCloses)
{
    QMainWindow main;
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QDialog dlg;
    // With the dialog as receiver, the timer's call is dropped if the dialog is destroyed first.
    QTimer::singleShot(50, &dlg, &QDialog::reject);
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &main);
}
