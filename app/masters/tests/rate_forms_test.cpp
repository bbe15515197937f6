// The rate lists and their entry dialogs, driven as a user drives them: the
// rows the dialog writes to the rates database, what it refuses, and what
// the list shows afterwards.

#include "rate_fixture.h"


#include <kd/data/databases.h>
#include <shell/rights.h>

#include <QApplication>
#include <QTableWidget>

namespace kd::masters::testing {
namespace {

namespace msgbox = widgets::msgbox;

// Helpers for the one table most tests here use, FD_IncCommRates. rows() reads what was stored and
// gridColumn() reads what the list displays, so a test can tell a wrong save from a list that was
// not refreshed.
class RateFormsTest : public RateTablesTest {
protected:

    static RateListForm* openList(const std::string& name) { return openPairList(name); }



    // The date goes in first and the two rates after it. The Ok button of this dialog stays off
    // until the date has been left, and the first test finds it on after this call.
    static void fillComm(QWidget* d, const QString& date, const QString& comm, const QString& inc)
    {
        enter(d, "mhdDatewef", date);
        enter(d, "mhrCommRate", comm);
        enter(d, "mhrIncentive", inc);
    }

    // Writes straight to the table, past the dialog and its checks. Call it before openList(), so
    // the list finds the row when it loads.
    static void addRow(const std::string& date, double comm, double inc)
    {
        gdbRates.execute("INSERT INTO FD_IncCommRates (Date_efrom, Comm_Rate, Incentive_Rate) VALUES (?, ?, ?)",
                         dao::opt::None, {dao::Date::fromDmy(date).value(), comm, inc});
    }

    // Takes the text as displayed, top row first. QTableWidget::item() gives a null pointer for a
    // cell that was given no item, so use it on columns the list fills in every row.
    static std::vector<std::string> gridColumn(RateListForm* list, int column)
    {
        std::vector<std::string> out;
        for (int r = 0; r < list->grid()->rowCount(); ++r)
            out.push_back(list->grid()->item(r, column)->text().toStdString());
        return out;
    }

    // Puts the table into one string, "date commission incentive;" per row, so a single comparison
    // catches a changed, missing or extra row. A row of 01/04/2012, 0.5 and 1 reads "01/04/2012
    // 0.5 1;". The sort by date makes the result independent of the order of insertion, and an
    // empty table gives an empty string.
    static std::string rows()
    {
        std::string out;
        dao::Recordset rs = gdbRates.openRecordset(
            "SELECT Date_efrom, Comm_Rate, Incentive_Rate FROM FD_IncCommRates ORDER BY Date_efrom",
            dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out += rs.value("Date_efrom").toDate().toDmy() + " " + rateCellText(rs.value("Comm_Rate")) + " " +
                   rateCellText(rs.value("Incentive_Rate")) + ";";
        return out;
    }
};

TEST_F(RateFormsTest, EmptyTableSaysSoAndAnAddedRowIsListed)
{
    auto* list = openList("frmFDCommIncentiveRates");
    // Nothing has been clicked yet: the one message comes from opening the list on an empty table.
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "There is no entry in Fd Commission Table !");
    EXPECT_EQ(answers.last().title, "VELTRA");
    EXPECT_FALSE(child<QPushButton>(list, "cmdEdit")->isEnabled());

    click(list, "CmdAdd");
    RateEntryDialog* d = dialogOf(list);
    // The list is disabled while its dialog is open and must come back once the entry is stored,
    // which is checked again after Ok.
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(child<QPushButton>(d, "cmdOk")->isEnabled()) << "Ok waits until the date is left";
    EXPECT_FALSE(child<QPushButton>(d, "cmdDelete")->isVisible());
    fillComm(d, "01/04/2012", "0.5", "1");
    EXPECT_TRUE(child<QPushButton>(d, "cmdOk")->isEnabled());
    click(d, "cmdOk");

    EXPECT_EQ(rows(), "01/04/2012 0.5 1;");
    EXPECT_TRUE(list->isEnabled());
    // Column 0 is a running number made by the list, not a stored field, so the date is in column
    // 1 and the commission rate in column 2.
    EXPECT_EQ(gridColumn(list, 0), (std::vector<std::string>{"1"}));
    EXPECT_EQ(gridColumn(list, 1), (std::vector<std::string>{"01/04/2012"}));
    EXPECT_EQ(gridColumn(list, 2), (std::vector<std::string>{"0.5"}));
    EXPECT_TRUE(child<QPushButton>(list, "cmdEdit")->isEnabled());
}

TEST_F(RateFormsTest, DialogRefusesWhatWouldSpoilTheTable)
{
    // This row gives the last case a date to collide with, and it is what rows() must still return
    // after each refusal.
    addRow("01/04/2012", 0.5, 1);
    // Each case spoils one field of an otherwise acceptable entry, so the message can be tied to
    // that field. 31/02/2013 has the right shape but is no day of the calendar, and "7,5" is
    // answered with the range message, not read as 7.5 or 75.
    struct Case {
        const char *date, *comm, *inc, *message;
    } cases[] = {
        {"", "0.5", "1", "Enter the Date w.e.f."},
        {"31/02/2013", "0.5", "1", "Enter a valid Date w.e.f. (dd/mm/yyyy)."},
        {"01/04/2013", "150", "1", "Commission Rate must be between 0 and 100."},
        {"01/04/2013", "0.5", "100.5", "Incentive Rate must be between 0 and 100."},
        {"01/04/2013", "", "1", "Enter the Commission Rate."},
        {"01/04/2013", "7,5", "1", "Commission Rate must be between 0 and 100."},
        {"01/04/2012", "0.25", "1", "There is already an entry for this Date w.e.f."},
    };
    auto* list = openList("frmFDCommIncentiveRates");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        click(list, "CmdAdd");
        RateEntryDialog* d = dialogOf(list);
        fillComm(d, c.date, c.comm, c.inc);
        QTest::keyClick(child<QLineEdit>(d, "mhdDatewef"), Qt::Key_Tab);  // Ok comes on once the date is left
        // Leaving a box can raise a message of its own, so those are dropped here and what is
        // counted next comes from the click on Ok.
        answers.clear();
        click(d, "cmdOk");
        ASSERT_GE(answers.count(), 1u);
        // The first message is the refusal under test; the count above is a lower bound, so others
        // may follow it.
        EXPECT_EQ(answers.messages().front().text, c.message);
        EXPECT_TRUE(d->isVisible()) << "a refused entry stays on screen with what was typed";
        EXPECT_EQ(rows(), "01/04/2012 0.5 1;");
        answers.yes();  // Quit Y/N
        click(d, "cmdCancel");
        // A dialog() that is null and one that is merely hidden both count as closed. It is an
        // ASSERT because a dialog left open would spoil the next case.
        ASSERT_FALSE(list->dialog() && list->dialog()->isVisible());
        EXPECT_TRUE(list->isEnabled());
    }
}

// A rate over 100 percent is refused as soon as its box is left, as a
// negative one is: the message says so, the typing stays, the focus comes
// back, and neither Ok nor anything else stores it.
TEST_F(RateFormsTest, ARateOverAHundredIsRefusedWhenItsBoxIsLeftAsANegativeOneIs)
{
    // The TDS cases open their dialog with Edit and so need a row. Its 5 and 0 also serve as the
    // values that must survive each refusal.
    gdbRates.execute("INSERT INTO TDS_Rate (Date_EFrom, Rate, ecRate) VALUES (?, ?, ?)", dao::opt::None,
                     {dao::Date::fromDmy("01/04/2016").value(), 5.0, 0.0});
    // The limits belong to the range: 100 and 0 are taken, 100.01 is not. A refused number may
    // come back reformatted, "999" as "999.00" and "1,000" as "1000.00" without its comma, while
    // "-5" stays as typed. For a case that is taken, kept is not looked at.
    struct Case {
        const char *list, *table;
        bool edit;
        const char *control, *typed;
        const char* message;  // nullptr: taken
        const char* kept;     // the box's text once the focus is back
    } cases[] = {
        {"frmRDIntCommRates", "RDIntRates", false, "mhrIntRate", "999", "Interest Rate must be between 0 and 100.",
         "999.00"},
        {"frmRDIntCommRates", "RDIntRates", false, "mhrWdlInterest", "100.01",
         "Withdrawal Interest must be between 0 and 100.", "100.01"},
        {"frmRDIntCommRates", "RDIntRates", false, "mhrIntRate", "-5", "Interest Rate must be between 0 and 100.", "-5"},
        {"frmTDSRates", "TDS_Rate", true, "mhrIntRates", "150", "TDS Rates must be between 0 and 100.", "150.00"},
        {"frmTDSRates", "TDS_Rate", true, "mhrECRates", "1,000", "EC On TDS must be between 0 and 100.", "1000.00"},
        {"frmFDCommIncentiveRates", "FD_IncCommRates", false, "mhrCommRate", "250",
         "Commission Rate must be between 0 and 100.", "250.00"},
        {"frmTDSRates", "TDS_Rate", true, "mhrIntRates", "100", nullptr, ""},
        {"frmRDIntCommRates", "RDIntRates", false, "mhrIntRate", "0", nullptr, ""},
    };
    const std::string tdsRow = "SELECT Rate, ecRate FROM TDS_Rate";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.control + " " + c.typed);
        auto* list = openList(c.list);
        // The RD and FD tables are empty, so opening their lists has already raised a message that
        // must not be counted below.
        answers.clear();
        click(list, c.edit ? "cmdEdit" : "CmdAdd");
        RateEntryDialog* d = dialogOf(list);
        auto* box = child<QLineEdit>(d, c.control);
        // An edit dialog opens with the stored rate in the box; emptying it first leaves the typed
        // text alone there.
        box->clear();
        type(d, c.control, c.typed);
        QTest::keyClick(box, Qt::Key_Tab);
        // Lets events queued by the change of focus run before the focus and the messages are
        // read.
        QApplication::processEvents();
        if (!c.message) {
            EXPECT_EQ(answers.count(), 0u);
            EXPECT_NE(QApplication::focusWidget(), box) << "a rate in range leaves its box";
        } else {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, c.message);
            EXPECT_EQ(QApplication::focusWidget(), box) << "the focus comes back to the rate";
            EXPECT_EQ(box->text(), QString(c.kept));
            // Tries to store the refused rate all the same; the dialog must stay open and the
            // tables must stay as they were.
            click(d, "cmdOk");
            QApplication::processEvents();
            EXPECT_TRUE(d->isVisible());
            // TDS_Rate keeps its one seeded row, while the other tables started empty and must
            // still be empty.
            EXPECT_EQ(gdbRates.openRecordset(std::string("SELECT Count(*) AS N FROM ") + c.table,
                                             dao::RecordsetType::Snapshot)["N"].toLong(),
                      std::string(c.table) == "TDS_Rate" ? 1 : 0);
            // The row count alone would miss an edit that overwrote the seeded row, so its two
            // rates are compared as well.
            dao::Recordset tds = gdbRates.openRecordset(tdsRow, dao::RecordsetType::Snapshot);
            EXPECT_EQ(rateCellText(tds.value("Rate")) + " " + rateCellText(tds.value("ecRate")), "5 0");
        }
        answers.yes();  // Quit Y/N
        click(d, "cmdCancel");
        QApplication::processEvents();
        EXPECT_FALSE(dialogOpen(list));
        list->close();
        QApplication::processEvents();
    }
}

// Every percent box of every rate dialog refuses a rate over 100 when left.
TEST_F(RateFormsTest, EveryPercentBoxRefusesARateOverAHundredWhenLeft)
{
    // Counts the boxes that were really tried, for the check after the loops.
    int boxes = 0;
    for (const RatePair& p : ratePairs()) {
        for (const RateInput& in : p.inputs) {
            // Inputs with another range, and those with shownFrom set, are passed over.
            if (in.range != RateInput::Range::Percent || in.shownFrom) continue;
            SCOPED_TRACE(p.listName + " " + in.control);
            // A new list and dialog for each box, so the refusal in one box cannot hold the focus
            // or leave text behind for the next.
            auto* list = openList(p.listName);
            click(list, "CmdAdd");
            RateEntryDialog* d = dialogOf(list);
            auto* box = child<QLineEdit>(d, in.control.c_str());
            answers.clear();
            type(d, in.control.c_str(), "100.5");
            // Back to the box before it: after the last one Tab may go to Cancel, which lets any box go.
            QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
            QApplication::processEvents();
            ASSERT_EQ(answers.count(), 1u);
            const std::string said = answers.last().text;
            // The message starts with the label of the box, which differs from one to another, so
            // the common ending is compared.
            EXPECT_TRUE(said.ends_with(" must be between 0 and 100.")) << said;
            EXPECT_EQ(QApplication::focusWidget(), box);
            ++boxes;
            answers.yes();
            click(d, "cmdCancel");
            list->close();
            QApplication::processEvents();
        }
    }
    // Without a lower bound the test would pass even if the filter above skipped every input and
    // nothing was tried.
    EXPECT_GE(boxes, 20) << "every scheme's interest and commission rates";
}

TEST_F(RateFormsTest, EditMovesTheRowToItsNewDateAndDeleteAsksFirst)
{
    // The middle row is the one edited. Its new date, 15/04/2013, still falls between its
    // neighbours, so it stays at index 1 after the list is sorted again.
    addRow("01/04/2012", 0.5, 1);
    addRow("01/04/2013", 0.5, 0.75);
    addRow("01/04/2014", 0.25, 0.5);
    auto* list = openList("frmFDCommIncentiveRates");
    list->grid()->setCurrentCell(1, 1);
    click(list, "cmdEdit");
    RateEntryDialog* d = dialogOf(list);
    EXPECT_EQ(child<QLineEdit>(d, "mhdDatewef")->text(), "01/04/2013");
    EXPECT_TRUE(child<QPushButton>(d, "cmdDelete")->isVisible());
    enter(d, "mhdDatewef", "15/04/2013");
    click(d, "cmdOk");
    // Still three rows: the old date is gone, so the row was moved and not copied.
    EXPECT_EQ(rows(), "01/04/2012 0.5 1;15/04/2013 0.5 0.75;01/04/2014 0.25 0.5;");
    EXPECT_EQ(list->grid()->currentRow(), 1) << "the edited position is current again";

    // Moving it onto another row's date is refused.
    click(list, "cmdEdit");
    d = dialogOf(list);
    enter(d, "mhdDatewef", "01/04/2014");
    answers.clear();
    click(d, "cmdOk");
    EXPECT_EQ(answers.last().text, "There is already an entry for this Date w.e.f.");
    answers.yes();
    click(d, "cmdCancel");

    // Delete answered No keeps the row; Yes removes it.
    list->grid()->setCurrentCell(1, 1);
    click(list, "cmdEdit");
    d = dialogOf(list);
    answers.clear();
    answers.no();
    // Answering No closes the dialog as well as keeping the row, so the list has to be opened for
    // editing again before the Yes case.
    click(d, "cmdDelete");
    EXPECT_EQ(answers.last().title, "Delete Entry");
    EXPECT_EQ(answers.last().text, "Interest Table");
    EXPECT_FALSE(list->dialog() && list->dialog()->isVisible());
    EXPECT_EQ(rows(), "01/04/2012 0.5 1;15/04/2013 0.5 0.75;01/04/2014 0.25 0.5;");

    list->grid()->setCurrentCell(1, 1);
    click(list, "cmdEdit");
    d = dialogOf(list);
    answers.yes();
    click(d, "cmdDelete");
    EXPECT_EQ(rows(), "01/04/2012 0.5 1;01/04/2014 0.25 0.5;");
    // The running numbers close up after the delete: rows 1 and 3 are now listed as 1 and 2.
    EXPECT_EQ(gridColumn(list, 0), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(list->isEnabled());
}

TEST_F(RateFormsTest, CancelAsksOnlyAfterAChange)
{
    addRow("01/04/2012", 0.5, 1);
    auto* list = openList("frmFDCommIncentiveRates");
    click(list, "cmdEdit");
    RateEntryDialog* d = dialogOf(list);
    answers.clear();
    click(d, "cmdCancel");
    // Nothing was typed, so Cancel closes without a question.
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_FALSE(list->dialog() && list->dialog()->isVisible());

    click(list, "cmdEdit");
    d = dialogOf(list);
    enter(d, "mhrCommRate", "0.75");
    answers.no();
    click(d, "cmdCancel");
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    // No to the question keeps the dialog and the typed 0.75. It is an ASSERT because the second
    // Cancel needs the same dialog.
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(child<QLineEdit>(d, "mhrCommRate")->text().toDouble(), 0.75);
    answers.yes();
    click(d, "cmdCancel");
    EXPECT_EQ(rows(), "01/04/2012 0.5 1;");
}

TEST_F(RateFormsTest, OnlyTheAdministratorChangesRates)
{
    addRow("01/04/2012", 0.5, 1);
    // Takes the right away before the list opens, so the list and its buttons work without it from
    // the start.
    kd::glAdmnRight = 0;
    auto* list = openList("frmFDCommIncentiveRates");
    answers.clear();
    click(list, "CmdAdd");
    EXPECT_EQ(answers.last().text, "You have no right to change the rates");
    // The button can still be clicked; the refusal comes as a message, no dialog is made, and the
    // list stays usable.
    EXPECT_FALSE(list->dialog());
    EXPECT_TRUE(list->isEnabled());
    click(list, "cmdEdit");
    EXPECT_FALSE(list->dialog());
}

TEST_F(RateFormsTest, EveryPairOpensOnItsTableAndItsRightIsGuarded)
{
    // Runs over the table of pairs itself, so a pair added there is tested here without a change
    // to this code.
    for (const RatePair& p : ratePairs()) {
        SCOPED_TRACE(p.listName);
        ASSERT_TRUE(gdbRates.hasTable(p.table));
        EXPECT_NE(shell::findGuard(p.dialogName), nullptr);
        auto* list = openList(p.listName);
        click(list, "CmdAdd");
        RateEntryDialog* d = dialogOf(list);
        // Looks for a plain QWidget because an input may be a line edit or a drop-down.
        for (const RateInput& in : p.inputs) EXPECT_NE(d->findChild<QWidget*>(QString::fromStdString(in.control)), nullptr);
        click(d, "cmdCancel");
        list->close();
    }
}

}  // namespace
}  // namespace kd::masters::testing
