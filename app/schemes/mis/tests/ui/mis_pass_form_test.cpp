// The MIS pass window driven headless: the list of every account, a Not
// Passed account passed (its maturity shown on leaving the pass date, then
// stored), the refusals told with nothing written, a correction, the pass
// taken back after the question, that refused once interest was drawn, and
// an account past Normal looked at but left alone.
#include "mis_pass_fixture.h"
#include "pass_window_cases.h"

#include <mis/pass_form.h>

#include <shell/forms.h>
#include <shell/menus.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace kd::schemes::mis::testing {
namespace {

class MisPassFormTest : public masters::testing::PassWindowCases<MisPassWindowTest> {
protected:
    void SetUp() override
    {
        MisPassWindowTest::SetUp();
        if (HasFatalFailure()) return;
        registerForms();
        // Opened 15/03/2010, not passed: due 14/03/2016 from the opening.
        addMisRow({.id = 70001, .client = 7, .status = 0, .pass = "", .mat = "14/03/2016"});
        // Passed 01/04/2010 as M-2 at Mall Road, due 31/03/2016.
        addMisRow({.id = 70002, .client = 8, .acntNo = "M-2", .amount = "123456"});
    }
    static std::string passed(std::int32_t id)
    {
        return std::to_string(field(id, "Status").toLong()) + " " + misStoredDate(id, "Pass_Date") + " " +
               field(id, "Acnt_No").toString() + " " + misStoredDate(id, "Mat_Date");
    }
};

TEST_F(MisPassFormTest, ListsEveryAccountFromTheMenuWithItsStatus)
{
    addMisRow({.id = 70003, .client = 8, .acntNo = "10", .status = 3, .amount = "4500"});
    addMisRow({.id = 70004, .client = 8, .acntNo = "9", .status = 2});
    // File > MIS > Pass Account.
    const shell::MenuEntry* entry = menuEntryFor("frmMISPassAccount");
    ASSERT_NE(entry, nullptr);
    auto* f = openByName<frmMISPassAccount>(entry->target, entry->call);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "MIS Pass Account");
    EXPECT_TRUE(f->grid()->isColumnHidden(kIdColumn));
    EXPECT_EQ(listed(f, kIdColumn), (std::vector<std::string>{"70001", "70003", "70004", "70002"}));
    EXPECT_EQ(listed(f, 4), (std::vector<std::string>{"Not Passed", "Matured", "Transferred", "Normal"}));
    using R = std::vector<std::string>;
    EXPECT_EQ(rowCells(f, 3, kIdColumn), (R{"4", "Bela Iyer", "15/03/2010", "1,23,456.00", "Normal"}));
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isVisible());
    EXPECT_EQ(f->findChild<QLineEdit*>("txtFilterAcntNo"), nullptr) << "the subscriber is the one filter";
}

TEST_F(MisPassFormTest, RefusesThenPassesANotPassedAccount)
{
    addMisRow({.id = 70005, .client = 8, .acntNo = "M-5", .branch = 13});
    auto* f = openShown<frmMISPassAccount>();
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 70001));
    ASSERT_NO_FATAL_FAILURE(
        notPassedShown(f, "Mall Road", "Single Holder", misDmy("15/03/2010"), misDmy("14/03/2016")));
    badPassesRefused(f, "31/02/2011", "14/03/2010", "15/03/2010", "M-2", misPassFiles);
    // Another branch's number; the maturity shown on leaving the date is the one stored.
    passTaken(f, "30/11/2011", " M-5 ", misDmy("29/11/2017"));
    EXPECT_EQ(passed(70001), "1 30/11/2011 M-5 29/11/2017");
}

TEST_F(MisPassFormTest, ANormalAccountsPassIsCorrectedThenTakenBackAfterTheQuestion)
{
    auto* f = openShown<frmMISPassAccount>();
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 70002));
    passedShown(f, misDmy("01/04/2010"), "M-2");
    // Five years from a pass on 01/12/2011; its own number is no duplicate.
    type(f, "mhdAcPassDate", "01/12/2011");
    click(f, "cmdOk");
    EXPECT_EQ(oneMessage(), "");
    EXPECT_EQ(passed(70002), "1 01/12/2011 M-2 30/11/2016");

    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 70002));
    const std::vector<std::string> before = misPassFiles();
    answers.no();
    click(f, "cmdDelete");
    EXPECT_EQ(oneMessage(), "Confirm About Delete?? Continue....");
    EXPECT_EQ(misPassFiles(), before);
    EXPECT_TRUE(f->inDetail());

    answers.yes();
    click(f, "cmdDelete");
    EXPECT_EQ(oneMessage(), "Confirm About Delete?? Continue....");
    EXPECT_EQ(passed(70002), "0 - 0 14/03/2016");
    EXPECT_FALSE(f->inDetail());
}

TEST_F(MisPassFormTest, OnceInterestIsDrawnThePassDateStaysAndThePassIsNotTakenBack)
{
    gdbPos.execute("UPDATE MIS_Main SET IntDate_Upto = ?, Int_Bal = 0 WHERE MIS_IdNo = 70002", dao::opt::FailOnError,
                   {misDmy("01/05/2010")});
    gdbPos.execute("INSERT INTO MIS_Tran (MIS_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (70002, 40001, ?, 822)",
                   dao::opt::FailOnError, {misDmy("01/05/2010")});
    auto* f = openShown<frmMISPassAccount>();
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 70002));
    takeBackRefusedAfterInterest(f, misPassFiles);

    // The number may still be corrected.
    type(f, "txtAcntNo", "M-20");
    click(f, "cmdOk");
    EXPECT_EQ(oneMessage(), "");
    EXPECT_EQ(passed(70002), "1 01/04/2010 M-20 31/03/2016");
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT COUNT(*) FROM MIS_Tran WHERE MIS_Idno = 70002").toLong(), 1);
}

TEST_F(MisPassFormTest, AnAccountPastNormalIsShownButLeftAloneThenAnotherCanBePassed)
{
    addMisRow({.id = 70006, .client = 7, .acntNo = "M-6", .status = 4});
    auto* f = openShown<frmMISPassAccount>();
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 70006));
    ASSERT_TRUE(f->inDetail());
    leftAlone(f);

    // Another subscriber lists afresh; Bela's Normal account takes Ok again.
    chooseAfresh(f, "qdbSubscriber", "Bela Iyer");
    leave(child<widgets::QDBCombo>(f, "qdbSubscriber"));
    ASSERT_FALSE(f->inDetail());
    EXPECT_EQ(listed(f, kIdColumn), std::vector<std::string>{"70002"});
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 70002));
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_EQ(oneMessage(), "");
}

TEST_F(MisPassFormTest, CancelAsksBeforeClosing)
{
    auto* f = openShown<frmMISPassAccount>();
    cancelAsksQuit(f);
    EXPECT_FALSE(f->isVisible());
}

}  // namespace
}  // namespace kd::schemes::mis::testing
