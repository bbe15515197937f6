// The relationship master window driven headless: its opening, the balance
// and number checks of OK, the save (and a failed one), Add and Delete.
#include "sis_master_fixture.h"

#include <widgets/inputboxes.h>

#include <QPointer>

namespace kd::schemes::sis::testing {
namespace {

TEST_F(SisMasterTest, OpensWithTheNextNumberTodayAndOneMisRow)
{
    // The higher number goes in first, so the expected 8 can only come from the highest number
    // plus one: the last row added would give 4, and a count of rows 3.
    addSavedRelationship(7);
    addSavedRelationship(3);
    frmSISMaster* f = openMaster();
    EXPECT_EQ(f->windowTitle().toStdString(), "RD-MIS-SB A/cs Relationship");
    EXPECT_EQ(child<QLineEdit>(f, "txtSISNo")->text().toStdString(), "8");
    for (const char* d : {"mhdMachineDate", "mhdEffectiveDateFrom", "mhdEffectiveDateUpto"})
        EXPECT_EQ(child<widgets::DateBox>(f, d)->date(), dao::Date::fromDmy("15/06/2021")) << d;
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS  0.00 0.00"}));
}

TEST_F(SisMasterTest, UnbalancedTotalsAskForTheBalancingAccountAndSaveNothing)
{
    struct Case {
        std::vector<SISMasterEntry> rows;
        std::string message;
    };
    // Neither case has an SB or SELF row, so nothing takes up the difference: 1500 - 1200 leaves
    // an excess of 300, and 0 - 450.50 a deficit, which the message shows as 450.5 without the
    // closing zero.
    const std::vector<Case> cases = {
        {{sisEntry(8, "M-1", "1500", "0"), sisEntry(5, "R-1", "0", "1200")},
         "Please specify the SB A/c or SELF A/c  \ninto which the Excess amount of 300 is to be deposited."},
        {{sisEntry(5, "R-2", "0", "450.50")},
         "Please specify the SB A/c or SELF A/c  \nfrom which the Deficit amount of 450.5 is to be Received."},
    };
    for (const Case& c : cases) {
        frmSISMaster* f = openMaster();
        for (const SISMasterEntry& e : c.rows) f->SaveGridRow(e);
        click(f, "cmdOK");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(savedAccounts(1).empty());
        f->close();
    }
}

TEST_F(SisMasterTest, TotalsShowTheRowsWithIndianGrouping)
{
    frmSISMaster* f = openMaster();
    f->SaveGridRow(sisEntry(8, "M-1", "150000", "0"));
    f->SaveGridRow(sisEntry(5, "R-1", "0", "1200.5"));
    // Indian grouping sets off the last three digits and then pairs, so 150000 reads 1,50,000.00
    // and not 150,000.00.
    EXPECT_EQ(label(f, "lblTotalAmountReceived"), "1,50,000.00");
    EXPECT_EQ(label(f, "lblTotalAmountDeposited"), "1,200.50");
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS M-1 1,50,000.00 0.00", "RD R-1 0.00 1,200.50"}));
}

TEST_F(SisMasterTest, ABalancedRelationshipIsSavedUnderTheTypedNumber)
{
    // OK may delete the window as it closes. The QPointer turns null in that case, so the last
    // check can accept either a deleted or a hidden window.
    QPointer<frmSISMaster> f = openMaster();
    f->SaveGridRow(sisEntry(8, "M-1", "600", "0"));
    f->SaveGridRow(sisEntry(5, "R-1", "0", "500"));
    // The SB amount is exactly the difference, 600 - 500 = 100, so the totals balance and OK goes
    // on to save.
    f->SaveGridRow(sisEntry(1, "S-1", "0", "100"));
    // 40000 is above 32,767, the top of a signed 16-bit integer, so the number has to travel from
    // box to table in a wider type.
    type(f, "txtSISNo", "40000");
    click(f, "cmdOK");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Updated"});
    EXPECT_EQ(savedAccounts(40000), (std::vector<std::string>{"8 M-1", "5 R-1", "1 S-1"}));
    QApplication::processEvents();
    EXPECT_TRUE(f.isNull() || !f->isVisible());
}

TEST_F(SisMasterTest, AFailedSaveIsReportedNotUpdatedAndKeepsTheRows)
{
    QPointer<frmSISMaster> f = openMaster();
    f->SaveGridRow(sisEntry(8, "M-1", "500", "0"));
    // The totals balance at 500 each, so OK gets past that check and the failure comes from the
    // save itself: 31 February is no date. The good MIS row stands first, which lets the zero
    // counts below show that no part of a failed save stays in the tables.
    f->SaveGridRow(sisEntry(5, "R-1", "0", "500", "31/02"));
    click(f, "cmdOK");
    const std::vector<std::string> shown = takeMessages();
    // Fatal because shown[0] is read next; an empty list would be indexed out of range.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0], "Updated");
    EXPECT_NE(shown[0].find("not saved"), std::string::npos) << shown[0];
    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->workRows().size(), 2u);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SISMaster"), 0);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SISTran"), 0);
}

TEST_F(SisMasterTest, AnUsedOrNonNumericNumberIsRefused)
{
    addSavedRelationship(12);
    struct Case {
        const char* typed;
        std::vector<std::string> messages;
    };
    // Typed numbers are rounded to a whole one, halves going to the even neighbour, so 12.4 and
    // 12.5 both become 12 and meet the saved relationship. Text that is no number is refused as
    // well, but without a message.
    const std::vector<Case> cases = {
        {"12", {"This RD-MIS Relationship number already exists."}},
        {"12.4", {"This RD-MIS Relationship number already exists."}},
        {"12.5", {"This RD-MIS Relationship number already exists."}},
        {"abc", {}},
    };
    for (const Case& c : cases) {
        frmSISMaster* f = openMaster();
        type(f, "txtSISNo", c.typed);
        // The check is called directly first and its messages are taken, so those read after the
        // click come from OK alone.
        EXPECT_TRUE(f->RelationshipNoExists()) << c.typed;
        EXPECT_EQ(takeMessages(), c.messages) << c.typed;
        click(f, "cmdOK");
        EXPECT_EQ(takeMessages(), c.messages) << c.typed;
        EXPECT_TRUE(f->isVisible()) << c.typed;
        // The single old row shows that OK neither added to the existing relationship nor replaced
        // it.
        EXPECT_EQ(savedAccounts(12), std::vector<std::string>{"8 M-OLD"}) << c.typed;
        f->close();
    }
    frmSISMaster* f = openMaster();
    type(f, "txtSISNo", "13.5");  // half to even: 14, free
    EXPECT_FALSE(f->RelationshipNoExists());
    EXPECT_TRUE(takeMessages().empty());
    f->close();
}

TEST_F(SisMasterTest, OkAtOnceOnAFreshWindowSavesNothingAndSaysUpdated)
{
    QPointer<frmSISMaster> f = openMaster();
    // The empty MIS row on screen is not a completed row, so the totals are 0 against 0, the
    // balance check passes and there is nothing to write.
    click(f, "cmdOK");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Updated"});
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SISMaster"), 0);
    QApplication::processEvents();
    EXPECT_TRUE(f.isNull() || !f->isVisible());
}

TEST_F(SisMasterTest, AddWaitsForTheEmptyRowToBeFilled)
{
    frmSISMaster* f = openMaster();
    click(f, "cmdAddNewRow");
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS  0.00 0.00"}));
    // The entry fills the waiting MIS row instead of making a second one. After that the first Add
    // appends a blank row without a type, and the second Add finds that row still waiting and
    // changes nothing.
    f->SaveGridRow(sisEntry(8, "M-1", "600", "0"));
    click(f, "cmdAddNewRow");
    click(f, "cmdAddNewRow");
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS M-1 600.00 0.00", "  0.00 0.00"}));
}

TEST_F(SisMasterTest, DeletingARowTakesTheBalancingRowWithIt)
{
    frmSISMaster* f = openMaster();
    const int mis = f->SaveGridRow(sisEntry(8, "M-1", "600", "0"));
    const int rd = f->SaveGridRow(sisEntry(5, "R-1", "0", "500"));
    // SELF holds the balance, 600 - 500 = 100. The R-2 row added next carries 0, so that
    // difference still holds when R-1 is deleted.
    f->SaveGridRow(sisEntry(10, "SELF-2", "0", "100"));
    const int rd2 = f->SaveGridRow(sisEntry(5, "R-2", "0", "0"));
    EXPECT_NE(mis, rd);
    EXPECT_NE(rd, rd2);
    auto* g = child<ui::EntryGrid>(f, "SSDBGSIS");

    // Clearing the selection alone would leave a current cell, so both are cleared to give Delete
    // no row to work on.
    g->clearSelection();
    g->setCurrentIndex({});
    click(f, "cmdDelete");
    EXPECT_EQ(gridRows(f).size(), 4u);

    // Row 1 is R-1. Without it the SELF amount of 100 no longer matches the difference, so that
    // row goes too; R-2 stays, and the totals are left unbalanced at 600 against 0 with no
    // message.
    g->setCurrentIndex(g->entryModel()->index(1, 0));
    click(f, "cmdDelete");
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS M-1 600.00 0.00", "RD R-2 0.00 0.00"}));
    EXPECT_EQ(label(f, "lblTotalAmountReceived"), "600.00");
    EXPECT_EQ(label(f, "lblTotalAmountDeposited"), "0.00");
}

TEST_F(SisMasterTest, DeletingTheMisRowAsksFirstThenEmptiesTheGrid)
{
    frmSISMaster* f = openMaster();
    f->SaveGridRow(sisEntry(8, "M-1", "600", "0"));
    f->SaveGridRow(sisEntry(5, "R-1", "0", "600"));
    auto* g = child<ui::EntryGrid>(f, "SSDBGSIS");
    g->setCurrentIndex(g->entryModel()->index(0, 0));
    // The answer has to be set before the click, because the question is put while the click is
    // being handled.
    answers.no();
    click(f, "cmdDelete");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"All Records Beside MIS will also be Lost!!"});
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS M-1 600.00 0.00", "RD R-1 0.00 600.00"}));

    // The row is chosen afresh so that the second Delete does not depend on where the refused one
    // left the current cell.
    g->setCurrentIndex(g->entryModel()->index(0, 0));
    answers.yes();
    click(f, "cmdDelete");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"All Records Beside MIS will also be Lost!!"});
    // One blank row is left for filling. It carries no type, unlike the MIS row of a fresh window,
    // and does not count among the work rows.
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"  0.00 0.00"}));
    EXPECT_EQ(label(f, "lblTotalAmountReceived"), "0.00");
    EXPECT_EQ(label(f, "lblTotalAmountDeposited"), "0.00");
    EXPECT_TRUE(f->workRows().empty());
}

}  // namespace
}  // namespace kd::schemes::sis::testing
