// The recurring deposit's rate lists and dialogs driven as a user drives
// them: the interest table with the maturity value the dialog works out, and
// the commission and incentive table.

#include "rate_fixture.h"


#include <kd/data/databases.h>
#include <kd/data/rd_maturity.h>

#include <testsupport/main_area.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTableWidget>

#include <cmath>

namespace kd::masters::testing {
namespace {

// Each test opens a real list form, works its dialog by control name, then checks both the grid
// and the table. The helpers below read and write gdbRates with plain SQL, so the stored rows are
// checked without going through the forms under test.
class RDRatePairsTest : public RateTablesTest {
protected:

    static RateListForm* openList(const std::string& name) { return openPairList(name); }




    // One dialog entry as typed text rather than numbers, so a case can hold a blank, an
    // impossible date or an out-of-range rate. The tests fill it by position, so the order of the
    // fields must stay as it is.
    struct RdIntRow {
        QString date, rate, years, rebate, rebate1, withdrawal, defaultRate;
    };

    // Types all seven boxes, the blank ones included, and does not press OK; the caller clicks
    // cmdOk and judges what follows.
    static void fillRdInt(QWidget* d, const RdIntRow& r)
    {
        enter(d, "mhdDatewef", r.date);
        enter(d, "mhrIntRate", r.rate);
        enter(d, "mhrMatPeriod", r.years);
        enter(d, "mhrRebate", r.rebate);
        enter(d, "mhrRebate1", r.rebate1);
        enter(d, "mhrWdlInterest", r.withdrawal);
        enter(d, "mhrDefautRate", r.defaultRate);
    }

    // A row as the shipped database has it, with the columns the dialog never shows.
    static void storeRdInt(const std::string& date, double rate, double payable, double deposit = 600,
                           double commRates = 4)
    {
        // The period (5) and the two rebates (1 and 4) are fixed, and the withdrawal rate is bound
        // as rate + 2, so a row stored at 7.4 lists 9.4. RD_DefaultInterest is not given a value,
        // which is why these rows show a blank last cell.
        gdbRates.execute(
            "INSERT INTO RDIntRates (Date_wef, RD_INTRATES, RD_NoOfYears, RD_RebateInterest, RD_RebateInterest1, "
            "RD_WInterest, RD_AmountPayable, RD_AmountDeposit, RD_CommRates) VALUES (?, ?, 5, 1, 4, ?, ?, ?, ?)",
            dao::opt::None, {dao::Date::fromDmy(date).value(), rate, rate + 2, payable, deposit, commRates});
    }

    static void storeRdComm(const std::string& date, double comm, double inc)
    {
        // The date goes in as a dao::Date parameter, so ORDER BY RD_DateWef sorts by calendar and
        // not by the dd/mm/yyyy text.
        gdbRates.execute("INSERT INTO RDCommIncRates (RD_DateWef, RD_CommRates, RD_IncenRates) VALUES (?, ?, ?)",
                         dao::opt::None, {dao::Date::fromDmy(date).value(), comm, inc});
    }

    // Every RDIntRates row: date, the seven listed values, then the three the dialog does not show.
    static std::string rdIntRows()
    {
        // Flattens the whole table into one string, so a single comparison catches a changed cell,
        // an extra row and a lost row alike. Rows end with a semicolon, and the bar parts the
        // listed columns from the hidden ones.
        std::string out;
        dao::Recordset rs = gdbRates.openRecordset("SELECT * FROM RDIntRates ORDER BY Date_wef",
                                                   dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            // Each cell is followed by a space even when it is empty, so a row without a default
            // rate has two spaces before the bar, as in "10.3  |".
            for (const char* c : {"Date_wef", "RD_INTRATES", "RD_NoOfYears", "RD_RebateInterest",
                                  "RD_RebateInterest1", "RD_WInterest", "RD_DefaultInterest"})
                out += rateCellText(rs.value(c)) + " ";
            out += "|";
            for (const char* c : {"RD_AmountPayable", "RD_AmountDeposit", "RD_CommRates"}) {
                const dao::Variant v = rs.value(c);
                // Hidden amounts are written in whole thousandths: 746.53 becomes 746530 and a
                // deposit of 600 becomes 600000. That is finer than a paisa, so a stored 738.619
                // can be told from 738.62. Null becomes a dash and cannot be mistaken for zero.
                out += " " + (v.isNull() ? std::string("-") : std::to_string(std::llround(v.toDouble() * 1000)));
            }
            out += ";";
        }
        return out;
    }

    // Returns the Variant unconverted, so a caller can tell a Null maturity value from a number.
    static dao::Variant payableOn(const std::string& date)
    {
        dao::Recordset rs = gdbRates.openRecordset("SELECT RD_AmountPayable FROM RDIntRates WHERE Date_wef = ?",
                                                   dao::RecordsetType::Snapshot, dao::opt::None,
                                                   {dao::Date::fromDmy(date).value()});
        // A missing row throws and fails the test by itself; returning an empty value here would
        // look the same as a row whose value was never worked out.
        if (rs.eof()) throw std::runtime_error("no row on " + date);
        return rs.value("RD_AmountPayable");
    }

    // The commission table in the same one-line form, in date order: a row of 4 and 0.5 reads
    // "01/12/2011 4 0.5;".
    static std::string rdCommRows()
    {
        std::string out;
        dao::Recordset rs = gdbRates.openRecordset(
            "SELECT RD_DateWef, RD_CommRates, RD_IncenRates FROM RDCommIncRates ORDER BY RD_DateWef",
            dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out += rateCellText(rs.value("RD_DateWef")) + " " + rateCellText(rs.value("RD_CommRates")) + " " +
                   rateCellText(rs.value("RD_IncenRates")) + ";";
        return out;
    }

    // Reads the texts the user sees, left to right. The row must exist and have an item in every
    // column, because the item is used without a check.
    static std::vector<std::string> gridRow(RateListForm* list, int row)
    {
        std::vector<std::string> out;
        for (int c = 0; c < list->grid()->columnCount(); ++c)
            out.push_back(list->grid()->item(row, c)->text().toStdString());
        return out;
    }

    // Needs a header item set for each column, for the same reason as gridRow.
    static std::vector<std::string> headers(RateListForm* list)
    {
        std::vector<std::string> out;
        for (int c = 0; c < list->grid()->columnCount(); ++c)
            out.push_back(list->grid()->horizontalHeaderItem(c)->text().toStdString());
        return out;
    }
};

// Rounds to whole paise so that amounts held as doubles can be compared exactly: 738.619 and
// 738.62 both give 73862.
long long paise(double rupees) { return std::llround(rupees * 100); }

// ---- RD interest, rebate and withdrawal interest ---------------------------------

TEST_F(RDRatePairsTest, InterestListShowsTheRowsInDateOrderWithItsOwnColumns)
{
    // The empty table is opened first and its list closed again, so the second openList below
    // starts from the stored rows.
    auto* empty = openList("frmRDIntCommRates");
    EXPECT_EQ(answers.count(), 0u) << "an empty RD table says nothing";
    EXPECT_EQ(empty->windowTitle(), "RD Interest Rates");
    EXPECT_EQ(empty->grid()->rowCount(), 0);
    empty->close();

    // The later date is stored first, so the order checked below has to come from the list and not
    // from the order of insertion.
    storeRdInt("01/10/2018", 7.3, 725.05);
    storeRdInt("01/04/2016", 7.4, 726.97);
    auto* list = openList("frmRDIntCommRates");
    EXPECT_EQ(list->grid()->objectName(), "SSDBGIntInfo");
    EXPECT_EQ(headers(list), (std::vector<std::string>{"Date    w.e.f.", "Interest Rate", "Maturity Period",
                                                       "Rebate Rate(<12 months)", "Rebate Rate(>11 months)",
                                                       "Withdrawal Rate", "Default Rate"}));
    // The blank at the end is the default rate that storeRdInt leaves out; it must show as
    // nothing, not as 0.
    EXPECT_EQ(gridRow(list, 0), (std::vector<std::string>{"01/04/2016", "7.4", "5", "1", "4", "9.4", ""}));
    EXPECT_EQ(gridRow(list, 1), (std::vector<std::string>{"01/10/2018", "7.3", "5", "1", "4", "9.3", ""}));
    // The list's Delete is there but never works: rows are deleted in the dialog.
    auto* del = child<QPushButton>(list, "cmdDelete");
    EXPECT_FALSE(del->isEnabled());
    click(list, "CmdAdd");
    RateEntryDialog* d = dialogOf(list);
    EXPECT_EQ(d->windowTitle(), "RD Interest Rates New Entry");
    click(d, "cmdCancel");
    list->grid()->setCurrentCell(1, 0);
    // Calls the edit handler directly instead of clicking the button. Row 1 is the 2018 entry, and
    // the dialog has to open on that row, not on the first.
    list->cmdEditClick();
    d = dialogOf(list);
    EXPECT_EQ(child<QLineEdit>(d, "mhdDatewef")->text(), "01/10/2018");
    // Compared as a number, so the test does not depend on how many decimals the box shows.
    EXPECT_EQ(child<QLineEdit>(d, "mhrWdlInterest")->text().toDouble(), 9.3);
}

TEST_F(RDRatePairsTest, AnAddedRowGetsTheMaturityValueThePostOfficePublishes)
{
    // Rate, period typed, and the published maturity value of Rs 10 a month
    // (from 12.12.2019 published per Rs 100: checked on Rs 100).
    struct Case {
        // The instalment is the monthly deposit that the published figure refers to; the table
        // itself holds the value for Rs 10 a month, whichever case it is.
        const char *date, *rate, *years;
        int instalment;
        double published;
    } cases[] = {
        {"01/03/2003", "7.5", "5", 10, 728.90},   {"01/12/2011", "8", "5", 10, 738.62},
        {"01/04/2012", "8.4", "5", 10, 746.51},   {"01/10/2018", "7.3", "5", 10, 725.05},
        {"12/12/2019", "7.2", "5", 100, 7231.38}, {"01/04/2020", "5.8", "5", 100, 6969.67},
        {"01/10/2023", "6.7", "5", 10, 713.66},
    };
    auto* list = openList("frmRDIntCommRates");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        click(list, "CmdAdd");
        RateEntryDialog* d = dialogOf(list);
        // An entry that is still being added has no row to delete, so the button is hidden; the
        // edit test checks that it is visible there.
        EXPECT_FALSE(child<QPushButton>(d, "cmdDelete")->isVisible());
        const QString note = child<QLabel>(d, "lblNote")->text();
        EXPECT_TRUE(note.contains("maturity value") && note.contains("compounded quarterly")) << note.toStdString();
        // OK starts disabled and has to become enabled through the typing in fillRdInt, or the
        // click on it would do nothing.
        EXPECT_FALSE(child<QPushButton>(d, "cmdOk")->isEnabled());
        fillRdInt(d, {c.date, c.rate, c.years, "1", "4", "9.5", ""});
        click(d, "cmdOk");
        // If the dialog is still open the entry was refused, and the last message shown is printed
        // as the reason. The count is checked first because there may be no message to read.
        ASSERT_FALSE(dialogOpen(list)) << (answers.count() ? answers.last().text : std::string());
        const dao::Variant payable = payableOn(c.date);
        ASSERT_FALSE(payable.isNull());
        // Scales before rounding. For 7231.38 on Rs 100 the stored value is about 723.138; rounded
        // to paise first it would be 723.14 and give 7231.40, two paise out.
        EXPECT_EQ(paise(payable.toDouble() * c.instalment / 10), paise(c.published));
    }
    EXPECT_EQ(list->grid()->rowCount(), 7);
    // The cases run in rising date order, so the last one added is also the last row of the grid.
    EXPECT_EQ(gridRow(list, 6), (std::vector<std::string>{"01/10/2023", "6.7", "5", "1", "4", "9.5", ""}));
}

TEST_F(RDRatePairsTest, ALongerPeriodEarnsOverItsOwnMonths)
{
    auto* list = openList("frmRDIntCommRates");
    click(list, "CmdAdd");
    RateEntryDialog* d = dialogOf(list);
    // A period of 5.5 years is 66 months. Cutting it to 5 whole years would give the value for 60
    // months and fail the comparison below.
    fillRdInt(d, {"01/04/2024", "6.7", "5.5", "1", "4", "8.7", "2"});
    click(d, "cmdOk");
    ASSERT_FALSE(dialogOpen(list));
    EXPECT_DOUBLE_EQ(payableOn("01/04/2024").toDouble(), data::rdMaturityPerTenMonths(6.7, 66));
    // A check that does not rest on the library function: 66 deposits of Rs 10 make 660, and with
    // interest the value must be above that.
    EXPECT_GT(payableOn("01/04/2024").toDouble(), 66 * 10);
    EXPECT_EQ(gridRow(list, 0), (std::vector<std::string>{"01/04/2024", "6.7", "5.5", "1", "4", "8.7", "2"}));
}

TEST_F(RDRatePairsTest, AnEditKeepsTheStoredMaturityValueUntilTheRateOrPeriodChanges)
{
    // 1.4.2014: the gazette's 746.53, a paisa off the rule's 746.51.
    storeRdInt("01/04/2013", 8.3, 744.53);
    // The stored value differs on purpose from what the rule gives, so a needless recalculation on
    // saving would show up as 746.51.
    storeRdInt("01/04/2014", 8.4, 746.53);
    auto* list = openList("frmRDIntCommRates");

    list->grid()->setCurrentCell(1, 0);
    click(list, "cmdEdit");
    RateEntryDialog* d = dialogOf(list);
    EXPECT_TRUE(child<QPushButton>(d, "cmdDelete")->isVisible());
    // Only the withdrawal rate changes, and the maturity value does not depend on it. The 746530
    // expected below proves that the stored figure was kept.
    enter(d, "mhrWdlInterest", "10");
    click(d, "cmdOk");
    EXPECT_EQ(rdIntRows(), "01/04/2013 8.3 5 1 4 10.3  | 744530 600000 4000;"
                           "01/04/2014 8.4 5 1 4 10  | 746530 600000 4000;");
    // The second edit below clicks cmdEdit without choosing a row, so it relies on the saved row
    // staying current.
    EXPECT_EQ(list->grid()->currentRow(), 1);

    // A new rate, and a new date: the row moves, its value follows the rate,
    // and the columns the dialog does not show stay.
    click(list, "cmdEdit");
    d = dialogOf(list);
    enter(d, "mhdDatewef", "15/04/2014");
    enter(d, "mhrIntRate", "8");
    click(d, "cmdOk");
    // The date, rate and value change together while the withdrawal rate of 10 from the first edit
    // stays. The value is stored unrounded, 738.619, and the other row is untouched.
    EXPECT_EQ(rdIntRows(), "01/04/2013 8.3 5 1 4 10.3  | 744530 600000 4000;"
                           "15/04/2014 8 5 1 4 10  | 738619 600000 4000;");
    EXPECT_EQ(paise(payableOn("15/04/2014").toDouble()), paise(738.62));

    // A new period alone is enough.
    list->grid()->setCurrentCell(0, 0);
    click(list, "cmdEdit");
    d = dialogOf(list);
    enter(d, "mhrMatPeriod", "10");
    click(d, "cmdOk");
    // rdMaturityPerTen takes the period in years, unlike rdMaturityPerTenMonths above. The rate is
    // still the 8.3 stored at the start, so only the period can have caused the new value.
    EXPECT_DOUBLE_EQ(payableOn("01/04/2013").toDouble(), data::rdMaturityPerTen(8.3, 10));
}

TEST_F(RDRatePairsTest, InterestDialogRefusesWhatWouldSpoilTheTable)
{
    // This row has two uses: it is the duplicate for the last case, and it gives the unchanged
    // table that each refusal is compared with.
    storeRdInt("01/10/2018", 7.3, 725.05);
    const std::string before = rdIntRows();
    // Each row has one wrong field and the rest valid, so the first message must be about that
    // field. A period of 0.01 years is 0.12 months, under the one-month limit, while 0 has a
    // message of its own. The default rate may be left blank and is refused only when out of
    // range.
    struct Case {
        RdIntRow row;
        const char* message;
    } cases[] = {
        {{"", "7.3", "5", "1", "4", "9.3", ""}, "Enter the Date w.e.f."},
        {{"31/02/2019", "7.3", "5", "1", "4", "9.3", ""}, "Enter a valid Date w.e.f. (dd/mm/yyyy)."},
        {{"01/07/2019", "", "5", "1", "4", "9.3", ""}, "Enter the Interest Rate."},
        {{"01/07/2019", "101", "5", "1", "4", "9.3", ""}, "Interest Rate must be between 0 and 100."},
        {{"01/07/2019", "7.2", "0", "1", "4", "9.2", ""}, "Maturity Period(in Yr) must be more than 0."},
        {{"01/07/2019", "7.2", "0.01", "1", "4", "9.2", ""},
         "Maturity Period(in Yr) must be from one month to 50 years."},
        {{"01/07/2019", "7.2", "60", "1", "4", "9.2", ""},
         "Maturity Period(in Yr) must be from one month to 50 years."},
        {{"01/07/2019", "7.2", "5", "", "4", "9.2", ""}, "Enter the Rebate Rate for <=11 months."},
        {{"01/07/2019", "7.2", "5", "1", "", "9.2", ""}, "Enter the Rebate Rate for >11 months."},
        {{"01/07/2019", "7.2", "5", "1", "4", "150", ""}, "Withdrawal Interest must be between 0 and 100."},
        {{"01/07/2019", "7.2", "5", "1", "4", "9.2", "101"}, "Default Rate must be between 0 and 100."},
        {{"01/10/2018", "7.2", "5", "1", "4", "9.2", ""}, "There is already an entry for this Date w.e.f."},
    };
    auto* list = openList("frmRDIntCommRates");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        click(list, "CmdAdd");
        RateEntryDialog* d = dialogOf(list);
        fillRdInt(d, c.row);
        // Cleared after the typing and just before OK, so front() is the first message that the
        // click itself raised.
        answers.clear();
        click(d, "cmdOk");
        ASSERT_GE(answers.count(), 1u);
        EXPECT_EQ(answers.messages().front().text, c.message);
        // A refusal keeps the dialog open with the entry in it, and nothing may have reached the
        // table.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(rdIntRows(), before);
        // The answer has to be ready before the click, because cancelling an entry that was typed
        // into asks for confirmation.
        answers.yes();  // Quit Y/N
        click(d, "cmdCancel");
        ASSERT_FALSE(dialogOpen(list));
        EXPECT_TRUE(list->isEnabled());
    }
}

TEST_F(RDRatePairsTest, InterestDeleteAsksFirst)
{
    storeRdInt("01/04/2016", 7.4, 726.97);
    storeRdInt("01/10/2016", 7.3, 725.05);
    storeRdInt("01/04/2017", 7.2, 723.14);
    const std::string before = rdIntRows();
    auto* list = openList("frmRDIntCommRates");
    list->grid()->setCurrentCell(1, 0);
    click(list, "cmdEdit");
    RateEntryDialog* d = dialogOf(list);
    // Answering no leaves the row alone but still closes the dialog, so the second half of the
    // test has to select the row and open it again.
    answers.no();
    click(d, "cmdDelete");
    EXPECT_EQ(answers.last().title, "Delete Entry");
    EXPECT_EQ(answers.last().text, "Interest Table");
    EXPECT_FALSE(dialogOpen(list));
    EXPECT_EQ(rdIntRows(), before);

    list->grid()->setCurrentCell(1, 0);
    click(list, "cmdEdit");
    d = dialogOf(list);
    answers.yes();
    click(d, "cmdDelete");
    EXPECT_EQ(rdIntRows(), "01/04/2016 7.4 5 1 4 9.4  | 726970 600000 4000;"
                           "01/04/2017 7.2 5 1 4 9.2  | 723140 600000 4000;");
    EXPECT_EQ(list->grid()->rowCount(), 2);
    EXPECT_EQ(list->grid()->item(1, 0)->text(), "01/04/2017");
    // After the middle of three rows goes, the row that followed it moves up to index 1 and
    // becomes the current one.
    EXPECT_EQ(list->grid()->currentRow(), 1);
    EXPECT_TRUE(list->isEnabled());
}

// ---- RD commission and incentive -------------------------------------------------

TEST_F(RDRatePairsTest, CommissionOkWaitsForTheIncentiveRate)
{
    auto* list = openList("frmRDCommIncentive");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(list->windowTitle(), "RD Commission/Incentive Rates");
    EXPECT_EQ(list->grid()->objectName(), "SSDBGCommTable");
    EXPECT_EQ(headers(list), (std::vector<std::string>{"SrNo", "Date w.e.f.", "Commission Rate", "Incentive Rate"}));
    EXPECT_FALSE(child<QPushButton>(list, "cmdDelete")->isEnabled());

    click(list, "CmdAdd");
    RateEntryDialog* d = dialogOf(list);
    EXPECT_EQ(d->windowTitle(), "RD Commission/Incentive Addition");
    auto* ok = child<QPushButton>(d, "cmdOk");
    // Trimmed because only the caption matters here, not any spaces around it.
    EXPECT_EQ(ok->text().trimmed(), "&OK");
    enter(d, "mhdDatewef", "01/12/2011");
    EXPECT_FALSE(ok->isEnabled()) << "leaving the date is not enough";
    enter(d, "mhrCommRate", "4");
    EXPECT_FALSE(ok->isEnabled());
    enter(d, "mhrIncRate", "0.5");
    // The incentive rate is the last of the three boxes, and OK is enabled only once it has been
    // entered; date and commission together are not enough.
    EXPECT_TRUE(ok->isEnabled());
    click(d, "cmdOk");
    EXPECT_EQ(rdCommRows(), "01/12/2011 4 0.5;");
    // The first cell is a serial number that the grid adds; it is not among the columns rdCommRows
    // reads from the table.
    EXPECT_EQ(gridRow(list, 0), (std::vector<std::string>{"1", "01/12/2011", "4", "0.5"}));
}

TEST_F(RDRatePairsTest, CommissionEditMovesTheRowAndDeleteRenumbers)
{
    storeRdComm("01/04/2010", 4, 1);
    storeRdComm("01/12/2011", 4, 0);
    storeRdComm("01/04/2020", 4, 0.25);
    auto* list = openList("frmRDCommIncentive");
    // Column 1 is the date here, since column 0 holds the serial number; the row is what decides
    // which entry is edited.
    list->grid()->setCurrentCell(1, 1);
    click(list, "cmdEdit");
    RateEntryDialog* d = dialogOf(list);
    EXPECT_EQ(child<QLineEdit>(d, "mhrCommRate")->text().toDouble(), 4);
    // The new date still lies between the other two, so the row keeps index 1 and the following
    // edit opens the same entry without a new selection.
    enter(d, "mhdDatewef", "02/12/2011");
    enter(d, "mhrCommRate", "3.5");
    // Leaves the incentive box without changing it. In the add dialog OK waits for this box, and
    // the stored 0 must come through the save as 0.
    QTest::keyClick(child<QLineEdit>(d, "mhrIncRate"), Qt::Key_Tab);
    click(d, "cmdOk");
    EXPECT_EQ(rdCommRows(), "01/04/2010 4 1;02/12/2011 3.5 0;01/04/2020 4 0.25;");
    EXPECT_EQ(list->grid()->currentRow(), 1);

    click(list, "cmdEdit");
    d = dialogOf(list);
    answers.yes();
    click(d, "cmdDelete");
    EXPECT_EQ(answers.last().text, "Commission Incentive Table");
    EXPECT_EQ(rdCommRows(), "01/04/2010 4 1;01/04/2020 4 0.25;");
    // The 2020 entry was number 3 and now reads 2: the serial follows the position in the list.
    EXPECT_EQ(gridRow(list, 1), (std::vector<std::string>{"2", "01/04/2020", "4", "0.25"}));
}

TEST_F(RDRatePairsTest, CommissionDialogRefusesWhatWouldSpoilTheTable)
{
    storeRdComm("01/12/2011", 4, 0);
    // An incentive of 0 is a valid entry, while a blank one is refused. In the last case the
    // commission differs from the stored row, so the date alone makes it a duplicate.
    struct Case {
        const char *date, *comm, *inc, *message;
    } cases[] = {
        {"", "4", "0", "Enter the Date w.e.f."},
        {"31/04/2012", "4", "0", "Enter a valid Date w.e.f. (dd/mm/yyyy)."},
        {"01/04/2012", "104", "0", "Commission Rate must be between 0 and 100."},
        {"01/04/2012", "4", "100.5", "Incentive Rates must be between 0 and 100."},
        {"01/04/2012", "4", "", "Enter the Incentive Rates."},
        {"01/12/2011", "3", "0", "There is already an entry for this Date w.e.f."},
    };
    auto* list = openList("frmRDCommIncentive");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        click(list, "CmdAdd");
        RateEntryDialog* d = dialogOf(list);
        enter(d, "mhdDatewef", c.date);
        enter(d, "mhrCommRate", c.comm);
        enter(d, "mhrIncRate", c.inc);
        answers.clear();
        click(d, "cmdOk");
        ASSERT_GE(answers.count(), 1u);
        EXPECT_EQ(answers.messages().front().text, c.message);
        EXPECT_EQ(rdCommRows(), "01/12/2011 4 0;");
        answers.yes();
        // Closing the dialog frees the list for the next case; if it stayed open, the next CmdAdd
        // could not start from a fresh entry.
        click(d, "cmdCancel");
        ASSERT_FALSE(dialogOpen(list));
    }
}

// Opened in the main window with more rates than a page shows, the list
// grows to show all seven columns whole ("Default Rate" was cut behind a
// sideways scroll bar); in a narrow main window it stays inside the work
// area and scrolls sideways there rather than being cut by its frame.
TEST_F(RDRatePairsTest, InterestListShowsEveryColumnWholeWithinTheMainWindow)
{
    // Thirty rows, one for each 1 April from 1990 to 2019, are enough to bring up the vertical
    // scroll bar, which takes width away from the columns.
    for (int year = 1990; year < 2020; ++year) storeRdInt("01/04/" + std::to_string(year), 7.3, 725.05);
    ui::keepAllHeadingsWhole();  // as the main window does
    struct Case {
        int mainWidth;
        bool allInView;
    };
    // At 1280 the seven columns must fit; at 600 they cannot, and the sideways bar is then the
    // right result.
    for (const Case c : {Case{1280, true}, Case{600, false}}) {
        SCOPED_TRACE(c.mainWidth);
        kd::test::ShownMainArea shown(c.mainWidth, 900);
        QMdiArea* area = shown.area;
        auto* list = new RateListForm(*ratePair("frmRDIntCommRates"));
        QMdiSubWindow* frame = ui::addFramed(area, list);
        frame->show();
        // The headings widen once shown, and the window after them.
        QApplication::processEvents();
        QApplication::processEvents();

        QTableWidget* g = list->grid();
        ASSERT_EQ(g->rowCount(), 30);
        // Without this bar the width check would pass more easily and no longer cover the crowded
        // case.
        ASSERT_TRUE(g->verticalScrollBar()->isVisible());
        const int last = g->columnCount() - 1;
        ASSERT_EQ(g->horizontalHeaderItem(last)->text(), "Default Rate");
        // The last column is whole when its left edge plus its width stays within the viewport:
        // one that starts at 700 and is 90 wide needs 790. The viewport excludes the vertical
        // scroll bar.
        const bool lastWhole = g->columnViewportPosition(last) + g->columnWidth(last) <= g->viewport()->width();
        EXPECT_EQ(lastWhole, c.allInView);
        EXPECT_EQ(g->horizontalScrollBar()->isVisible(), !c.allInView);
        // The frame's position is relative to the area's viewport, so the whole window, frame
        // included, must lie inside the visible work area.
        EXPECT_TRUE(area->viewport()->rect().contains(QRect(frame->pos(), frame->size())));
        // The form fits its frame: nothing of it hidden past the frame's edge.
        EXPECT_LE(list->geometry().right(), frame->contentsRect().right());
        // Deleted while its area still exists; list and g must not be used after this.
        delete frame;
    }
}

TEST_F(RDRatePairsTest, OnlyTheAdministratorChangesTheRDTables)
{
    // Both tables get a row, so that cmdEdit has an entry it could open if the right were not
    // checked.
    storeRdInt("01/10/2018", 7.3, 725.05);
    storeRdComm("01/12/2011", 4, 0);
    kd::glAdmnRight = 0;
    for (const char* name : {"frmRDIntCommRates", "frmRDCommIncentive"}) {
        SCOPED_TRACE(name);
        auto* list = openList(name);
        // Cleared after opening, so last() can only be the message from the click on CmdAdd.
        answers.clear();
        click(list, "CmdAdd");
        EXPECT_EQ(answers.last().text, "You have no right to change the rates");
        click(list, "cmdEdit");
        // No dialog may exist after either click, and the list must stay usable, since looking at
        // the rates is still allowed.
        EXPECT_FALSE(list->dialog());
        EXPECT_TRUE(list->isEnabled());
        list->close();
    }
}

}  // namespace
}  // namespace kd::masters::testing
