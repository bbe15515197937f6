// The SB transaction window against standing-instruction dues: the
// relationship found when the account is shown, Details and the spread
// shares, the allocations its OK writes, a change that takes a share back
// to 0, and a delete that reopens what it paid.
#include "sb_tran_fixture.h"

#include "../sb_sis_fixture.h"

#include <sb/relation_dues.h>
#include <ui/entrygrid.h>
#include <widgets/inputboxes.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace kd::schemes::sb::testing {
namespace {

class SbTranDues : public SbTranUiTest, public kd::schemes::testing::SBSISRows {
protected:
    void SetUp() override
    {
        SbTranUiTest::SetUp();
        if (HasFatalFailure()) return;
        // SB-101 takes out of relationship 4: a deposit starts the entry.
        sisRelation(4, "SB-101", "WITHDRAWAL");
        for (const char* d : {"05/04/2020", "05/05/2020", "05/06/2020", "05/07/2020"}) sisDue(4, 9, "SB-101", d, "500");
    }
    static std::vector<std::string> dueCells(frmSBtran* f, const char* column)
    {
        std::vector<std::string> out;
        const ui::EntryGridModel* m = child<ui::EntryGrid>(f, "SSDBGRelationshipDtl")->entryModel();
        for (int r = 0; r < m->rowCount(); ++r) out.push_back(m->displayText(r, m->columnOf(column)).toStdString());
        return out;
    }
    // A new deposit of `amount` on account 1 dated 10/06/2020, its dues listed by Details, then OK.
    void depositAgainstDues(const char* amount)
    {
        frmSBtran* f = openTranList();
        ASSERT_NE(f, nullptr);
        sbtZoom(f, 1);
        typeAndLeave(f, "mhdTranDate", "10/06/2020");
        typeAndLeave(f, "mhrTranAmt", amount);
        click(f, "cmdSeeDetails");
        click(f, "cmdOk");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    }
};

TEST_F(SbTranDues, ADepositPaysTheDuesOldestFirstAndMarksThoseItCovers)
{
    frmSBtran* f = openTranList();
    ASSERT_NE(f, nullptr);
    sbtZoom(f, 1);
    EXPECT_TRUE(child<QCheckBox>(f, "ChkRelationExists")->isChecked());
    EXPECT_TRUE(child<QPushButton>(f, "cmdSeeDetails")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(f, "optDepo")->isChecked());
    EXPECT_FALSE(child<QGroupBox>(f, "fraRelation")->isVisibleTo(f));

    typeAndLeave(f, "mhdTranDate", "10/06/2020");
    typeAndLeave(f, "mhrTranAmt", "1200");
    click(f, "cmdSeeDetails");
    EXPECT_TRUE(child<QGroupBox>(f, "fraRelation")->isVisibleTo(f));
    EXPECT_EQ(dueCells(f, "Due Date"), (std::vector<std::string>{"05/04/2020", "05/05/2020", "05/06/2020"}));
    EXPECT_EQ(dueCells(f, "Tran Amt"), (std::vector<std::string>{"500.00", "500.00", "200.00"}));
    EXPECT_EQ(moneyIn(f, "MhRSBTranAmt"), "0");

    // Leaving an earlier date lists only the dues up to it; the amount goes over them again.
    typeAndLeave(f, "mhdTranDate", "06/05/2020");
    EXPECT_EQ(dueCells(f, "Tran Amt"), (std::vector<std::string>{"500.00", "500.00"}));
    EXPECT_EQ(moneyIn(f, "MhRSBTranAmt"), "200");
    typeAndLeave(f, "mhdTranDate", "10/06/2020");
    // A new amount is spread again when it is left.
    typeAndLeave(f, "mhrTranAmt", "600");
    EXPECT_EQ(dueCells(f, "Tran Amt"), (std::vector<std::string>{"500.00", "100.00", "0.00"}));
    typeAndLeave(f, "mhrTranAmt", "1200");

    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    ASSERT_EQ(f->lastSavedId(), 7);
    EXPECT_EQ(tranCell(7, "Tran_Amt").toCurrency().toString(), "1200");  // the whole amount is posted
    EXPECT_EQ(sisAllocations(), (std::vector<std::string>{"7:05/04/2020=500", "7:05/05/2020=500", "7:05/06/2020=200"}));
    EXPECT_EQ(countOf("SELECT Count(*) FROM SISTRAN_CHILD WHERE Schm_IdNo = 1 AND SIS_No = 4 AND SIS_IdNo = 9"
                      " AND SIS_CRDR = 'DEPOSIT' AND Tran_Date = ?",
                      {dmy("10/06/2020")}),
              3);
    EXPECT_EQ(sisMarks("SB-101"),
              (std::vector<std::string>{"05/04/2020=yes", "05/05/2020=yes", "05/06/2020=no", "05/07/2020=no"}));
}

TEST_F(SbTranDues, AnAccountThatPaysInStartsOnAWithdrawalAndOneWithoutDuesOffersNoDetails)
{
    sisRelation(5, "SB-400", "DEPOSIT");
    gdbPos.execute("UPDATE SB_Main SET Status = 1 WHERE SB_IdNo = 40000", dao::opt::FailOnError);
    frmSBtran* f = openTranList();
    ASSERT_NE(f, nullptr);
    sbtZoom(f, 40000);
    EXPECT_TRUE(child<QRadioButton>(f, "optWdrl")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(f, "ChkRelationExists")->isChecked());
    // Details with no date takes today's; the account has no due of its own.
    click(f, "cmdSeeDetails");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Either Installment is Paid till Date or it is not CONFIRMED"});
    EXPECT_EQ(text(f, "mhdTranDate"), "15/06/2020");
    EXPECT_TRUE(dueCells(f, "Due Date").empty());
    f->close();

    gdbPos.execute("DELETE FROM SISMaster WHERE Account_IdNo = 'SB-101'", dao::opt::FailOnError);
    f = openTranList();
    ASSERT_NE(f, nullptr);
    sbtZoom(f, 1);
    EXPECT_FALSE(child<QCheckBox>(f, "ChkRelationExists")->isChecked());
    EXPECT_FALSE(child<QPushButton>(f, "cmdSeeDetails")->isEnabled());
}

TEST_F(SbTranDues, AChangeThatTakesAShareToNothingReopensItsDue)
{
    depositAgainstDues("1200");
    ASSERT_EQ(sisAllocations().size(), 3u);

    frmSBtran* f = openTranMenu(1, 7);
    ASSERT_NE(f, nullptr);
    click(f, "cmdSeeDetails");
    // Its own allocations come first, then the dues still open up to its date.
    EXPECT_EQ(dueCells(f, "Due Date"), (std::vector<std::string>{"05/04/2020", "05/05/2020", "05/06/2020"}));
    EXPECT_EQ(dueCells(f, "Tran Amt"), (std::vector<std::string>{"500.00", "500.00", "200.00"}));
    auto* grid = child<ui::EntryGrid>(f, "SSDBGRelationshipDtl");
    grid->entryModel()->setValue(1, "Tran Amt", dao::Currency());
    type(f, "mhrTranAmt", "700");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    EXPECT_EQ(tranCell(7, "Tran_Amt").toCurrency().toString(), "700");
    EXPECT_EQ(sisAllocations(), (std::vector<std::string>{"7:05/04/2020=500", "7:05/06/2020=200"}));
    EXPECT_EQ(sisMarks("SB-101"),
              (std::vector<std::string>{"05/04/2020=yes", "05/05/2020=no", "05/06/2020=no", "05/07/2020=no"}));
}

TEST_F(SbTranDues, DeletingTheTransactionReopensTheDuesItPaidEvenWithTheBoxCleared)
{
    depositAgainstDues("1000");
    ASSERT_EQ(sisMarks("SB-101"),
              (std::vector<std::string>{"05/04/2020=yes", "05/05/2020=yes", "05/06/2020=no", "05/07/2020=no"}));

    frmSBtran* f = openTranMenu(1, 7);
    ASSERT_NE(f, nullptr);
    child<QCheckBox>(f, "ChkRelationExists")->click();
    ASSERT_FALSE(child<QCheckBox>(f, "ChkRelationExists")->isChecked());
    answers.yes();
    click(f, "cmdDelete");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Delete this transaction?"});
    EXPECT_TRUE(tranCell(7, "Tran_IdNo").isNull());
    EXPECT_TRUE(sisAllocations().empty());
    EXPECT_EQ(sisMarks("SB-101"),
              (std::vector<std::string>{"05/04/2020=no", "05/05/2020=no", "05/06/2020=no", "05/07/2020=no"}));
}

}  // namespace
}  // namespace kd::schemes::sb::testing
