// A commission view's list of deposits: its columns, order, line numbers and
// branch names, and the figures under it from the scheme's reckoning.
#include "data_fixture.h"

#include <ui/commission_rows.h>

#include <kd/data/databases.h>

#include <testsupport/dao_print.h>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

namespace kd::test {
namespace {

dao::Date cmrYmd(int y, int m, int d) { return dao::Date::fromYmd(y, m, d); }

// What the reckoning was last handed, and the figures it gives back.
std::string cmrWhere;
dao::QueryParams cmrParams;
// Takes the place of a scheme's reckoning. It is handed over by address as a free function, so it
// leaves what it was given in cmrWhere and cmrParams for the test to read after the window has
// called it.
data::PeriodCommission cmrReckoned(dao::Database& db, const std::string& where, const dao::QueryParams& params)
{
    EXPECT_EQ(&db, &gdbPos);
    cmrWhere = where;
    cmrParams = params;
    // The three deposits add up to 600.00, so a label reading 1,234.50 can only have come from
    // here. The amount is above a thousand so that the digit grouping shows too.
    return {7, *dao::Currency::parse("1234.50"), *dao::Currency::parse("12.00")};
}

//   id branch date        amount
//   3  2      10/06/2022  300.00
//   1  0      10/06/2022  100.00
//   2  2      05/04/2022  200.00
class CommissionRowsTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        gdbPos = ws().createDatabase(gsDataFolder + "/POS03.QDW");
        dao::TableDef def = gdbPos.createTableDef("CMRW");
        def.appendField(def.createField("Tran_Idno", dao::DataType::Long));
        def.appendField(def.createField("Indv_NmPst", dao::DataType::Text, 40));
        def.appendField(def.createField("Acnt_No", dao::DataType::Text, 12));
        def.appendField(def.createField("Brnc_Sno", dao::DataType::Integer));
        def.appendField(def.createField("Tran_Date", dao::DataType::Date));
        def.appendField(def.createField("Tran_Amt", dao::DataType::Currency));
        def.appendField(def.createField("Agnt_Sno", dao::DataType::Long));
        gdbPos.appendTableDef(def);
        // Added out of order on purpose: neither the order of entry nor the key alone gives the
        // order the list must have, and keys 3 and 1 share a date.
        add(3, 2, cmrYmd(2022, 6, 10), "300");
        add(1, 0, cmrYmd(2022, 6, 10), "100");
        add(2, 2, cmrYmd(2022, 4, 5), "200");
        // Deleting first lets the insert succeed whether or not the fixture already has a branch
        // 2. Branch 0 is given no name here.
        gdbCommon.execute("DELETE FROM BranchMaster WHERE Brnc_Sno = 2", dao::opt::FailOnError);
        gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (2, 'Mall Road')", dao::opt::FailOnError);
    }
    void TearDown() override
    {
        // No step of these tests should raise a message box, so each one the script recorded
        // becomes a failure.
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message: " << m.text;
        DataFixture::TearDown();
    }
    static void add(int id, int branch, dao::Date date, const char* amount)
    {
        // The values go in by position, so their order must stay that of the appendField calls in
        // SetUp. Id 3 gives "Holder 3" with account "103".
        gdbPos.execute("INSERT INTO CMRW VALUES (?, ?, ?, ?, ?, ?, ?)", dao::opt::FailOnError,
                       {id, "Holder " + std::to_string(id), std::to_string(100 + id), branch, date,
                        *dao::Currency::parse(amount), static_cast<std::int32_t>(gnAgntSno)});
    }
    static ui::BrowseDesc desc()
    {
        // The span runs from the earliest deposit to the latest. Both dates lie in the financial
        // year that starts on 1 April 2022, the one the test looks for in the list of years.
        return ui::commissionRowsDesc({.caption = "Fixture Commission",
                                       .rowsSql = "SELECT * FROM CMRW",
                                       .keyColumn = "Tran_Idno",
                                       .dateColumn = "Tran_Date",
                                       .amountColumn = "Tran_Amt",
                                       .span = data::Period{cmrYmd(2022, 4, 5), cmrYmd(2022, 6, 10)}});
    }
    // As a member it exists before SetUp runs and until after TearDown, so it covers the whole
    // test.
    widgets::ScriptedAnswers answers;
};

TEST_F(CommissionRowsTest, ListsTheFinancialYearsDepositsByDateThenKeyNumberedWithTheirBranchesNamed)
{
    ui::PeriodSumsWindow w(desc(), ui::commissionSums(&cmrReckoned));
    w.show();
    EXPECT_EQ(w.windowTitle(), "Fixture Commission");
    QTest::mouseClick(w.findChild<QRadioButton*>("optFinYear"), Qt::LeftButton);
    auto* years = qobject_cast<QComboBox*>(w.filterControl(ui::PeriodFilter::FinYear));
    ASSERT_NE(years, nullptr);
    const int at = years->findText("2022 - 2023");
    ASSERT_GE(at, 0);
    years->setCurrentIndex(at);
    // Qt emits activated only when a user chooses an entry, not on setCurrentIndex, so the signal
    // is sent by hand.
    emit years->activated(at);

    std::vector<std::string> headings;
    for (int c = 0; c < w.model()->columnCount(); ++c)
        headings.push_back(w.model()->headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(headings, (std::vector<std::string>{"SNo.", "Subscriber", "Account No.", "A/c Office Name",
                                                  "Deposit Date", "Amount"}));
    // All rows are fetched before rowCount is read, so the comparison covers the complete list.
    w.model()->fetchAll();
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < w.grid()->rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < 6; ++c) row.push_back(w.grid()->item(r, c)->text().toStdString());
        rows.push_back(row);
    }
    // Keys 1 and 3 fall on the same day and the lower key comes first. SNo. counts the rows as
    // listed, so key 2 is number 1. Branch 0 shows as an empty cell.
    const std::vector<std::vector<std::string>> expected = {
        {"1", "Holder 2", "102", "Mall Road", "05/04/2022", "200.00"},
        {"2", "Holder 1", "101", "", "10/06/2022", "100.00"},
        {"3", "Holder 3", "103", "Mall Road", "10/06/2022", "300.00"},
    };
    EXPECT_EQ(rows, expected);
    // The figures are the reckoning's, over the rows the panel keeps.
    EXPECT_EQ(w.lblTotAmt()->text(), "1,234.50");
    EXPECT_EQ(w.lblCommAmt()->text(), "12.00");
    // The upper bound is the first day after the period and is left out, so a deposit late on
    // 31/03/2023 still counts. The year 2022 - 2023 gives 01/04/2022 and 01/04/2023.
    EXPECT_EQ(cmrWhere, "Tran_Date >= :PvPeriodFrom AND Tran_Date < :PvPeriodNext");
    ASSERT_EQ(cmrParams.count("PvPeriodFrom"), 1u);
    ASSERT_EQ(cmrParams.count("PvPeriodNext"), 1u);
    EXPECT_EQ(cmrParams.at("PvPeriodFrom").toDate(), cmrYmd(2022, 4, 1));
    EXPECT_EQ(cmrParams.at("PvPeriodNext").toDate(), cmrYmd(2023, 4, 1));
}

}  // namespace
}  // namespace kd::test
