// The SCSS pass window driven headless: the list of every account, a Not
// Passed account passed (its maturity shown on leaving the pass date, then
// stored), the refusals told with nothing written, a correction, the pass
// taken back after the question, that refused once interest was paid, and
// an account past Normal looked at but left alone.
#include "scss_pass_fixture.h"
#include "pass_window_cases.h"

#include <scss/pass_form.h>

#include <shell/forms.h>
#include <shell/menus.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace kd::schemes::scss::testing {
namespace {

class ScssPassFormTest : public masters::testing::PassWindowCases<ScssPassWindowTest> {
protected:
    // The hidden "ID" column of the list.
    static constexpr int kIdColumn = 5;

    void SetUp() override
    {
        ScssPassWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // Opened 10/01/2012, not passed: due 09/01/2017 from the opening.
        addScssRow({.id = 40001, .client = 7, .status = 0, .open = "10/01/2012", .pass = "", .mat = "09/01/2017"});
        // Passed 15/02/2012 as S-2 at Mall Road, due 14/02/2017.
        addScssRow({.id = 40002, .client = 8, .acntNo = "S-2", .amount = "250000"});
    }
    static void zoomInto(ui::AccountWindow* w, int id) { ScssUiTest::zoomInto(w, id, kIdColumn); }
};

TEST_F(ScssPassFormTest, ListsEveryAccountFromTheMenuWithItsStatus)
{
    addScssRow({.id = 40003, .client = 8, .acntNo = "10", .status = 3, .amount = "4500"});
    addScssRow({.id = 40004, .client = 8, .acntNo = "9", .status = 2});
    // File > SCSS > Pass Account.
    const shell::MenuEntry* entry = menuEntryFor("frmSCSSPassAccount");
    ASSERT_NE(entry, nullptr);
    auto* f = openByName<frmSCSSPassAccount>(entry->target, entry->call);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Senior Citizen Pass Account");
    EXPECT_TRUE(f->grid()->isColumnHidden(kIdColumn));
    // By name, then by account number as text.
    EXPECT_EQ(listed(f, kIdColumn), (std::vector<std::string>{"40001", "40003", "40004", "40002"}));
    EXPECT_EQ(listed(f, 4), (std::vector<std::string>{"Not Passed", "Matured", "Transferred", "Normal"}));
    using R = std::vector<std::string>;
    EXPECT_EQ(rowCells(f, 0, kIdColumn), (R{"1", "Asha Rao", "10/01/2012", "1,00,000.00", "Not Passed"}));
    EXPECT_EQ(rowCells(f, 3, kIdColumn), (R{"4", "Bela Iyer", "10/02/2012", "2,50,000.00", "Normal"}));
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isVisible());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_EQ(f->findChild<QLineEdit*>("txtFilterAcntNo"), nullptr) << "the subscriber is the one filter";
}

TEST_F(ScssPassFormTest, RefusesThenPassesANotPassedAccount)
{
    addScssRow({.id = 40005, .client = 8, .acntNo = "S-5", .branch = 13});
    auto* f = openShown<frmSCSSPassAccount>();
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 40001));
    ASSERT_NO_FATAL_FAILURE(
        notPassedShown(f, "Mall Road", "Individual Capacity", scssDmy("10/01/2012"), scssDmy("09/01/2017")));
    badPassesRefused(f, "31/02/2012", "09/01/2012", "10/01/2012", "S-2", scssPassFiles);
    // Another branch's number; the maturity shown on leaving the date is the one stored.
    passTaken(f, "15/02/2012", " S-5 ", scssDmy("14/02/2017"));
    EXPECT_EQ(scssPassed(40001), "1 15/02/2012 S-5 14/02/2017");
}

TEST_F(ScssPassFormTest, ANormalAccountsPassIsCorrectedThenTakenBackAfterTheQuestion)
{
    auto* f = openShown<frmSCSSPassAccount>();
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 40002));
    passedShown(f, scssDmy("15/02/2012"), "S-2");
    // Five years from a pass on 01/03/2012; its own number is no duplicate.
    type(f, "mhdAcPassDate", "01/03/2012");
    click(f, "cmdOk");
    EXPECT_EQ(oneMessage(), "");
    EXPECT_EQ(scssPassed(40002), "1 01/03/2012 S-2 28/02/2017");

    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 40002));
    QSignalSpy over(f, &SCSSAccountWindow::ProcessOver);
    deleteAsksFirst(f, "Confirm About Delete?? Continue....", scssPassFiles, over);
    // Opened 10/02/2012: due 09/02/2017 from the opening.
    EXPECT_EQ(scssPassed(40002), "0 - 0 09/02/2017");
    EXPECT_FALSE(f->inDetail());
}

TEST_F(ScssPassFormTest, OnceInterestIsPaidThePassDateStaysAndThePassIsNotTakenBack)
{
    gdbPos.execute("UPDATE SCSS_MAIN SET IntDate_Upto = ? WHERE SCSS_IdNo = 40002", dao::opt::FailOnError,
                   {scssDmy("31/03/2012")});
    gdbPos.execute("INSERT INTO SCSS_Tran (SCSS_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (40002, 50001, ?, 2795)",
                   dao::opt::FailOnError, {scssDmy("31/03/2012")});
    auto* f = openShown<frmSCSSPassAccount>();
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 40002));
    takeBackRefusedAfterInterest(f, scssPassFiles);

    // The number may still be corrected.
    type(f, "txtAcntNo", "S-20");
    click(f, "cmdOk");
    EXPECT_EQ(oneMessage(), "");
    EXPECT_EQ(scssPassed(40002), "1 15/02/2012 S-20 14/02/2017");
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT COUNT(*) FROM SCSS_Tran WHERE SCSS_Idno = 40002").toLong(), 1);
}

TEST_F(ScssPassFormTest, AnAccountPastNormalIsShownButLeftAlone)
{
    addScssRow({.id = 40006, .client = 7, .acntNo = "S-6", .status = 2});
    addScssRow({.id = 40007, .client = 7, .acntNo = "S-7", .status = 3});
    auto* f = openShown<frmSCSSPassAccount>();
    const auto subscriber = [&](const char* name) {
        chooseAfresh(f, "qdbSubscriber", name);
        leave(child<widgets::QDBCombo>(f, "qdbSubscriber"));
    };
    subscriber("Asha Rao");
    EXPECT_EQ(listed(f, kIdColumn), (std::vector<std::string>{"40001", "40006", "40007"}));
    for (const int id : {40006, 40007}) {
        ASSERT_NO_FATAL_FAILURE(zoomInto(f, id));
        ASSERT_TRUE(f->inDetail());
        leftAlone(f, std::to_string(id));
        answers.no();
        click(f, "cmdCancel");
        EXPECT_EQ(oneMessage(), "Quit Y/N");
        ASSERT_TRUE(f->isVisible());
        // Another subscriber lists afresh, then Asha's accounts again.
        subscriber("Bela Iyer");
        ASSERT_FALSE(f->inDetail());
        EXPECT_EQ(listed(f, kIdColumn), std::vector<std::string>{"40002"});
        subscriber("Asha Rao");
    }
    EXPECT_EQ(oneMessage(), "");
}

// A window of its own: the list and the account each have their size, which
// a pass does not change, and the account's names read whole.
TEST_F(ScssPassFormTest, EachViewKeepsItsSizeAfterAPassAndTheAccountsNamesReadWhole)
{
    gdbCommon.execute("UPDATE BranchMaster SET Brnc_Name = ? WHERE Brnc_Sno = 2", dao::opt::FailOnError,
                      {std::string(kLongBranchName)});
    auto* f = openShown<frmSCSSPassAccount>();
    ASSERT_TRUE(f->isWindow());
    const QSize list = f->size();
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 40001));
    const QSize account = f->size();
    EXPECT_EQ(f->height(), f->sizeHint().height()) << "no room left empty";
    const std::pair<const char*, const char*> passes[] = {{"15/02/2012", "S-1"}, {"01/03/2012", "S-11"}};
    for (const auto& [day, number] : passes) {
        EXPECT_EQ(text(f, "txtAccountType"), "Individual Capacity");
        EXPECT_EQ(text(f, "txtBranch"), kLongBranchName);
        for (const char* box : {"txtAccountType", "txtBranch"})
            EXPECT_TRUE(readsWhole(child<QLineEdit>(f, box))) << box << " " << day;
        type(f, "mhdAcPassDate", day);
        type(f, "txtAcntNo", number);
        click(f, "cmdOk");
        EXPECT_EQ(oneMessage(), "");
        ASSERT_FALSE(f->inDetail());
        EXPECT_EQ(f->size(), list) << day;
        ASSERT_NO_FATAL_FAILURE(zoomInto(f, 40001));
        EXPECT_EQ(f->size(), account) << day;
    }
    EXPECT_EQ(scssPassed(40001), "1 01/03/2012 S-11 28/02/2017");
}

TEST_F(ScssPassFormTest, CancelAsksBeforeClosing)
{
    auto* f = openShown<frmSCSSPassAccount>();
    QSignalSpy over(f, &SCSSAccountWindow::ProcessOver);
    cancelAsksQuit(f);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(over.count(), 1);
}

}  // namespace
}  // namespace kd::schemes::scss::testing
