// The relationship grid filled as the user fills it: the individual picked
// in a row brings in his account, the SB row balances the others, and OK
// saves the rows with their dues.
#include "sis_grid_fixture.h"

#include <QPointer>

namespace kd::schemes::sis::testing {
namespace {

// A deposit of 1,00,000 at 8 percent earns 8,000 a year, or 667 a month once rounded. The RD
// account needs 1,200, so the SB row has to supply the remaining 533. The totals, the saved rows
// and the dues are all checked against these figures.
TEST_F(SisGridTest, PickedIndividualsFillTheRowsAndOkSavesThem)
{
    addRd(1, 2, "R-1", "1200", "03/03/2024", "03/03/2029");
    addSb(1, 2, "S-1");
    // A QPointer turns null when its window is deleted, so a test can tell whether the window is
    // still there after Ok.
    QPointer<frmSISMaster> f = openWithAnilsMis();
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS M-1 667.00 0.00"}));
    // The opening date shows as day and month, the maturity as month and year.
    EXPECT_EQ(rowDetails(f, 0), "05/05 Mall Road 05/2029");
    addRow(f, "r", "Shri Anil");  // the type list completes it to RD
    addRow(f, "SB", "Shri Anil");
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS M-1 667.00 0.00", "RD R-1 0.00 1,200.00",
                                                     "SB S-1 533.00 0.00"}));
    // A deficit: the SB row's maturity is the latest RD maturity.
    EXPECT_EQ(rowDetails(f, 2), "10/01 Mall Road 03/2029");
    EXPECT_EQ(label(f, "lblTotalAmountReceived"), "1,200.00");
    EXPECT_EQ(label(f, "lblTotalAmountDeposited"), "1,200.00");
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdEffectiveDateFrom")->date(), dao::Date::fromDmy("05/06/2021"));
    // The relationship ends with the RD account on 03/03/2029, before the MIS account matures on
    // 05/05/2029.
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdEffectiveDateUpto")->date(), dao::Date::fromDmy("03/03/2029"));
    type(f, "txtSISNo", "4");
    click(f, "cmdOK");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Updated"});
    // Money in the received column is saved as DEPOSIT and money in the deposited column as
    // WITHDRAWAL. The leading numbers are the type codes: 8 for MIS, 5 for RD and 1 for SB.
    EXPECT_EQ(savedRows(4), (std::vector<std::string>{"8 M-1 DEPOSIT 667 2", "5 R-1 WITHDRAWAL 1200 2",
                                                   "1 S-1 DEPOSIT 533 2"}));
    EXPECT_GT(countOf("SELECT Count(*) AS N FROM SISTran WHERE SISNo = 4 AND Account_IdNo = 'R-1'"), 0);
}

TEST_F(SisGridTest, ClientsOfOneNameBringTheirOwnAccounts)
{
    addMis(1, 21, "M-AGRA", "60000", "05/05/2024", "05/05/2029");
    addMis(2, 22, "M-PUNE", "120000", "07/05/2024", "07/05/2029");
    QPointer<frmSISMaster> f = openMaster();
    // The list shows the fuller name with the town, and typing that is what separates the two
    // clients.
    typeCell(f, "IndividualSNo", "Ravi Sen, Pune");
    // 1,20,000 at 8 percent gives 800 a month. The Agra client's 60,000 would have given 400, so
    // the amount also proves whose account came in.
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS M-PUNE 800.00 0.00"}));
    EXPECT_EQ(grid(f)->entryModel()->value(0, "IndividualSNo").toLong(), 22);
    EXPECT_EQ(grid(f)->entryModel()->value(0, "IndividualName").toString(), "Ravi Sen");
}

TEST_F(SisGridTest, AnIndividualWithoutAnAccountOfTheRowsSchemeIsTold)
{
    // Added once, outside the loop. openWithAnilsMis() would insert the same account again for the
    // second case.
    addMis(1, 2, "M-1", "100000", "05/05/2024", "05/05/2029");
    struct Case {
        const char* type;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{{"RD", "RD A/c does not exist"}, {"SB", "SB A/c does not exist"}}) {
        QPointer<frmSISMaster> f = openMaster();
        typeCell(f, "IndividualSNo", "Shri Anil");
        addRow(f, c.type, "Ravi Sen, Agra");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{c.message}) << c.type;
        // The type stays in the row, and the two spaces after it are the empty account number.
        EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS M-1 667.00 0.00", std::string(c.type) + "  0.00 0.00"}));
        // The client is cleared to Null, so the row does not keep someone who has no account to go
        // with it.
        EXPECT_TRUE(grid(f)->entryModel()->value(1, "IndividualSNo").isNull()) << c.type;
        f->close();
    }
}

TEST_F(SisGridTest, SeveralAccountsWaitForThePickFromTheRowsList)
{
    addRd(1, 2, "R-1", "400", "03/03/2024", "03/03/2029");
    addRd(2, 2, "R-2", "667", "09/04/2024", "09/04/2029");
    addRd(3, 2, "R-3", "900", "09/04/2020", "09/04/2025", 4);  // matured
    QPointer<frmSISMaster> f = openWithAnilsMis();
    // Two running RD accounts fit this client, so the row is not filled by a guess: account and
    // amounts stay blank until one is picked.
    addRow(f, "RD", "Shri Anil");
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS M-1 667.00 0.00", "RD  0.00 0.00"}));
    typeCell(f, "AccountNo", "R-2");
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS M-1 667.00 0.00", "RD R-2 0.00 667.00"}));
    EXPECT_EQ(rowDetails(f, 1), "09/04 Mall Road 04/2029");
    // The same RD account in a second row is refused.
    addRow(f, "RD", "Shri Anil");
    typeCell(f, "AccountNo", "R-2");  // Enter on the last cell leaves the row: refused
    click(f, "cmdAddNewRow");         // and Add, refused again, adds no row
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"This A/c already exist", "This A/c already exist"}));
    // The refused row stands in the grid but has not reached the work rows, hence two here against
    // three below.
    EXPECT_EQ(f->workRows().size(), 2u);
    EXPECT_EQ(grid(f)->entryModel()->rowCount(), 3);
    type(f, "txtSISNo", "9");
    // Ok checks the row still being edited as well, so the duplicate stops the whole save, the two
    // good rows included.
    click(f, "cmdOK");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"This A/c already exist"});
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SISMaster"), 0);
}

TEST_F(SisGridTest, ASelfRowWithoutAccountsTakesTheDifferenceAndNeverANegativeOne)
{
    addRd(1, 2, "R-1", "1000", "03/03/2024", "03/03/2029");
    QPointer<frmSISMaster> f = openWithAnilsMis();
    addRow(f, "RD", "Shri Anil");
    // This client has no account. An RD or SB row would be refused for that, but a SELF row is
    // accepted with account number 0.
    addRow(f, "SELF", "Ravi Sen, Agra");
    // 1,000 needed less 667 coming in leaves 333. It goes into the received column as a positive
    // amount, not into the deposited one as -333.
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS M-1 667.00 0.00", "RD R-1 0.00 1,000.00",
                                                     "SELF 0 333.00 0.00"}));
    // Without an account there is no branch to show, and the cell holds -1 for that.
    EXPECT_EQ(grid(f)->entryModel()->value(2, "BranchSNo").toString(), "-1");
    type(f, "txtSISNo", "5");
    click(f, "cmdOK");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Updated"});
    // The SELF row is saved under type code 10 with account 0, and keeps its own client, 21.
    EXPECT_EQ(savedRows(5), (std::vector<std::string>{"8 M-1 DEPOSIT 667 2", "5 R-1 WITHDRAWAL 1000 2",
                                                      "10 0 DEPOSIT 333 21"}));
}

TEST_F(SisGridTest, ASelfRowPicksAmongTheClientsAccountsOfEveryScheme)
{
    addRd(1, 21, "R-7", "250", "03/03/2024", "03/03/2029");
    addSb(1, 21, "S-7");
    QPointer<frmSISMaster> f = openWithAnilsMis();
    // The client has one RD and one SB account. A SELF row looks at both schemes, so even one
    // account in each is a choice to be made.
    addRow(f, "SELF", "Ravi Sen, Agra");
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS M-1 667.00 0.00", "SELF  0.00 0.00"}));
    typeCell(f, "AccountNo", "S-7");
    // An excess: the SELF row takes it in, its maturity the latest MIS month.
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS M-1 667.00 0.00", "SELF S-7 0.00 667.00"}));
    // The opening date comes from the picked SB account, while the maturity follows the MIS
    // account because the row takes in an excess.
    EXPECT_EQ(rowDetails(f, 1), "10/01 Mall Road 05/2029");
}

TEST_F(SisGridTest, TheSbRowBalancesAgainWhenAnotherRowComesInAndStaysPositive)
{
    addRd(1, 2, "R-1", "1000", "05/03/2024", "05/03/2029");
    addRd(2, 21, "R-2", "1000", "05/03/2024", "05/03/2029");
    addSb(1, 2, "S-1");
    QPointer<frmSISMaster> f = openWithAnilsMis();
    // With just the MIS row beside it, the SB row takes the whole 667 as a deposit.
    addRow(f, "SB", "Shri Anil");
    // Add first takes the current row into the relationship and then opens a blank one, so the
    // balance is worked out at this point.
    click(f, "cmdAddNewRow");
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS M-1 667.00 0.00", "SB S-1 0.00 667.00", "  0.00 0.00"}));
    typeCell(f, "AccountType", "RD");
    typeCell(f, "IndividualSNo", "Shri Anil");
    click(f, "cmdAddNewRow");
    // The excess of 667 turned to a deficit of 333: received, not a deposit of -333.
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS M-1 667.00 0.00", "SB S-1 333.00 0.00",
                                                     "RD R-1 0.00 1,000.00", "  0.00 0.00"}));
    // A second client's RD account due on the same day keeps dues of its own.
    typeCell(f, "AccountType", "RD");
    typeCell(f, "IndividualSNo", "Ravi Sen, Agra");
    // The second RD row is filled but not yet taken in, so the total still stands at 1,000.00. The
    // next Add brings it to 2,000.00.
    EXPECT_EQ(label(f, "lblTotalAmountReceived"), "1,000.00");
    click(f, "cmdAddNewRow");
    EXPECT_EQ(label(f, "lblTotalAmountReceived"), "2,000.00");
    EXPECT_EQ(label(f, "lblTotalAmountDeposited"), "2,000.00");
    type(f, "txtSISNo", "6");
    click(f, "cmdOK");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Updated"});
    // Two RD accounts need 2,000 and the MIS account gives 667, which leaves 1,333 for the SB row.
    // That row keeps its place as the second one although it was balanced again after later rows
    // came in.
    EXPECT_EQ(savedRows(6), (std::vector<std::string>{"8 M-1 DEPOSIT 667 2", "1 S-1 DEPOSIT 1333 2",
                                                      "5 R-1 WITHDRAWAL 1000 2", "5 R-2 WITHDRAWAL 1000 21"}));
    // Exactly one due per account on the shared day: the second account's due neither replaces the
    // first's nor doubles it.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SISTran WHERE Account_IdNo = 'R-1' AND DueDate = ?",
                      {*dao::Date::fromDmy("05/07/2021")}),
              1);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SISTran WHERE Account_IdNo = 'R-2' AND DueDate = ?",
                      {*dao::Date::fromDmy("05/07/2021")}),
              1);
}

TEST_F(SisGridTest, OkOnARowLeftHalfFilledSaysWhatIsMissingAndSavesNothing)
{
    addMis(1, 2, "M-1", "100000", "05/05/2024", "05/05/2029");
    addRd(1, 2, "R-1", "400", "03/03/2024", "03/03/2029");
    addRd(2, 2, "R-2", "667", "09/04/2024", "09/04/2029");
    struct Case {
        const char* type;      // "" = none typed
        const char* client;    // "" = none picked
        const char* message;
    };
    // The two cases stop at successive steps of filling a row: first no client, then a client
    // whose account is still open to choice.
    const std::vector<Case> cases = {
        {"RD", "", "Please select Individual"},
        {"RD", "Shri Anil", "Please select the A/c"},  // two accounts, none picked
    };
    for (const Case& c : cases) {
        QPointer<frmSISMaster> f = openMaster();
        type(f, "txtSISNo", "3");
        typeCell(f, "IndividualSNo", "Shri Anil");
        click(f, "cmdAddNewRow");
        typeCell(f, "AccountType", c.type);
        if (*c.client) typeCell(f, "IndividualSNo", c.client);
        // Drops whatever was told while the cells were being filled, so the next check sees the
        // messages of Ok alone.
        takeMessages();
        click(f, "cmdOK");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{c.message}) << c.type << " " << c.client;
        // The refusal must leave the window open for mending. As this check does not stop the
        // test, the close below asks again whether the window exists.
        EXPECT_FALSE(f.isNull());
        EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SISMaster"), 0);
        if (f) f->close();
    }
}

TEST_F(SisGridTest, AnUnknownTypeAndAFirstRowOtherThanMisAreRefusedInTheCell)
{
    struct Case {
        bool firstRow;
        const char* type;
        const char* message;
    };
    const std::vector<Case> cases = {
        {false, "BOND", "Please select A/c type"},
        {true, "RD", "The first A/c of a relationship is its MIS A/c"},
    };
    for (const Case& c : cases) {
        QPointer<frmSISMaster> f = openMaster();
        if (!c.firstRow) {
            // Puts an MIS row straight into the relationship, so the type typed next belongs to a
            // second row and is not caught by the rule for the first.
            f->SaveGridRow(sisEntry(8, "M-1", "600", "0"));
            click(f, "cmdAddNewRow");
        }
        typeCell(f, "AccountType", c.type);
        // The number of messages is left open, because typeCell() may press Enter twice on a
        // refused cell. What counts is that there is at least one and that they are all the
        // expected one.
        const std::vector<std::string> shown = takeMessages();
        ASSERT_FALSE(shown.empty()) << c.type;
        for (const std::string& m : shown) EXPECT_EQ(m, c.message) << c.type;
        // The cell keeps what was typed for mending; OK refuses it again.
        click(f, "cmdOK");
        const std::vector<std::string> again = takeMessages();
        ASSERT_FALSE(again.empty()) << c.type;
        for (const std::string& m : again) EXPECT_EQ(m, c.message) << c.type;
        EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SISMaster"), 0);
        f->close();
        // Closing may bring messages too; they are dropped so that they do not count in the next
        // case.
        takeMessages();
    }
}

// An MIS account whose relationship still has dues after the window's date
// is refused in its row, told with the information icon as the rules give it.
TEST_F(SisGridTest, AnMisAccountStillInARelationshipIsRefusedWithTheInformationIcon)
{
    // Relationship 9 already holds account M-1. Its due on 05/07/2021, inserted next, is what
    // keeps it engaged.
    gdbPos.execute("INSERT INTO SISMaster (SISNo, SISIdNo, Account_Type, Account_IdNo, Amount) "
                   "VALUES (9, 1, 8, 'M-1', 667)",
                   dao::opt::FailOnError);
    gdbPos.execute("INSERT INTO SISTran (SISNo, SISIdNo, Account_Type, Account_IdNo, DueDate, Amount) "
                   "VALUES (9, 1, 8, 'M-1', ?, 667)",
                   dao::opt::FailOnError, {*dao::Date::fromDmy("05/07/2021")});
    QPointer<frmSISMaster> f = openWithAnilsMis();
    click(f, "cmdAddNewRow");
    // Asserted, because the lines below read the last answer and need one to exist.
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text,
              "Current MIS Account already have a relationship \n so can't be engaged in another one ");
    // The style also carries other flags, such as the buttons, so the icon is compared through a
    // mask.
    EXPECT_EQ(answers.last().style & widgets::msgbox::Information, widgets::msgbox::Information);
    EXPECT_EQ(answers.last().title, "Kalvo Dunet");
    takeMessages();
    f->close();
    takeMessages();
}

// The cells the checks read: grouped amounts, and no branch, client or
// work row read from -1, Null or a blank.
TEST(SisGridRowCells, ARowIsReadFromTheCellsAsTheGridHoldsThem)
{
    struct Case {
        dao::Variant amount, branch, client, key;
        std::string amountRead;
        int branchRead, clientRead, keyRead;
    };
    // A missing branch reads as 0, while a missing client or key reads as -1. A key of 0 is a real
    // one and stays 0. Text that is no number, such as "Ravi" for the client, counts as missing,
    // and commas and outer spaces in an amount are ignored.
    const std::vector<Case> cases = {
        {dao::Variant("1,23,456.50"), dao::Variant("7"), dao::Variant(12LL), dao::Variant("3"), "123456.50", 7, 12, 3},
        {dao::Variant(" 300 "), dao::Variant("-1"), dao::Variant("12"), dao::Variant("0"), "300.00", 0, 12, 0},
        {dao::Variant(""), dao::Variant(""), dao::Variant(dao::Null), dao::Variant("-1"), "0.00", 0, -1, -1},
        {dao::Variant(dao::Null), dao::Variant(dao::Null), dao::Variant("Ravi"), dao::Variant(dao::Null), "0.00", 0, -1, -1},
    };
    for (const Case& c : cases) {
        const SISGridRow g = SISGridRow::of({{"AccountType", dao::Variant("SB")}, {"AccountNo", dao::Variant(dao::Null)},
                                             {"RcvdAmount", c.amount}, {"DepAmount", dao::Variant("2,000")},
                                             {"BranchSNo", c.branch}, {"IndividualSNo", c.client}, {"RecordNo", c.key}});
        // Names the failing case by its expected amount. The last two cases share 0.00, so their
        // other values have to tell them apart.
        SCOPED_TRACE(c.amountRead);
        EXPECT_EQ(g.typeName, "SB");
        EXPECT_EQ(g.entry.row.accountIdNo, "");
        EXPECT_EQ(g.entry.row.amtRecvd, *dao::Currency::parse(c.amountRead));
        EXPECT_EQ(g.entry.row.amtDeposit, *dao::Currency::parse("2000"));
        EXPECT_EQ(g.entry.row.brncSno, c.branchRead);
        EXPECT_EQ(g.entry.row.individualSNo, c.clientRead);
        EXPECT_EQ(g.key, c.keyRead);
    }
}

TEST(SisGridRowCells, ABlankRowAndAFilledOneShowAsTheGridHasThem)
{
    // Writing turns the missing values back into what the grid holds: branch 0 becomes -1, client
    // -1 becomes Null and the amounts become 0.00.
    const dao::RowValues blank = SISGridRow::rowMap().toValues(SISGridRow());
    EXPECT_EQ(blank.at("AccountNo").toString(), "");
    EXPECT_EQ(blank.at("RcvdAmount").toString(), "0.00");
    EXPECT_EQ(blank.at("BranchSNo").toString(), "-1");
    EXPECT_TRUE(blank.at("IndividualSNo").isNull());
    EXPECT_EQ(blank.at("RecordNo").toString(), "-1");

    SISGridRow g{"RD", {}, 4};
    g.entry.row.accountIdNo = "R-1";
    g.entry.row.amtDeposit = *dao::Currency::parse("123456.5");
    g.entry.row.brncSno = 2;
    g.entry.row.individualSNo = 12;
    g.entry.maturity = "03/2029";
    // The type and key differ from those in g on purpose, so an overwrite would show.
    dao::RowValues cells{{"AccountType", dao::Variant("MIS")}, {"RecordNo", dao::Variant("9")}};
    g.putInto(cells, SISGridRow::accountCells());
    // Only what an account fills: the type and the key stay.
    EXPECT_EQ(cells.at("AccountType").toString(), "MIS");
    EXPECT_EQ(cells.at("RecordNo").toString(), "9");
    // The client cell is not even added as Null: putInto() writes the listed cells and leaves the
    // others out of the map.
    EXPECT_EQ(cells.count("IndividualSNo"), 0u);
    EXPECT_EQ(cells.at("AccountNo").toString(), "R-1");
    // Amounts are written with Indian grouping and two decimals, so 123456.5 becomes 1,23,456.50,
    // a form that reading accepts again.
    EXPECT_EQ(cells.at("DepAmount").toString(), "1,23,456.50");
    EXPECT_EQ(cells.at("BranchSNo").toString(), "2");
    EXPECT_EQ(cells.at("MaturityDate").toString(), "03/2029");
    // The full map does write the client and the key, so their absence above comes from the list
    // of account cells.
    const dao::RowValues all = SISGridRow::rowMap().toValues(g);
    EXPECT_EQ(all.at("IndividualSNo").toLongLong(), 12);
    EXPECT_EQ(all.at("RecordNo").toString(), "4");
}

}  // namespace
}  // namespace kd::schemes::sis::testing
