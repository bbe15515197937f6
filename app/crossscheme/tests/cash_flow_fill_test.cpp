// The cash-flow fill over a scratch scheme file: which movements count, in
// which column, and that a refill of one agency leaves the others' rows.

#include "../../schemes/sb/tests/sb_fixture.h"

#include <crossscheme/cash_flow.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kd::crossscheme {
namespace {

// Tests the cash-flow fill end to end through the global connection gdbPos on a scratch scheme
// file. The fixture seeds source tables with SQL, a test calls FillCashFlow, and rows() reads the
// filled table back as text lines to compare with a fixed list. The same seeded business serves
// agency 4 in most tests and agency 5 where isolation matters, so the expected list and the row
// counts in the tests depend on every insert in business(). Seeding must come before the fill,
// since the fill reads what is in the source tables at that moment. A separate test checks the
// text pieces built for report filters and needs no database.
class CashFlowFill : public kd::schemes::testing::SchemeFiles {
protected:
    static void exec(const std::string& sql, const std::vector<dao::Variant>& values = {})
    {
        // FailOnError is passed so that a rejected insert stops the test at its cause, not later
        // as a puzzling difference in rows.
        gdbPos.execute(sql, dao::opt::FailOnError, values);
    }
    // Text is read day first: "05/04/2010" is 5 April, which is why its expected row ends in
    // quarter 2.
    static dao::Variant day(const char* text) { return dao::Variant(dmy(text)); }
    static dao::Variant amt(const char* text) { return dao::Variant(rs(text)); }

    // "scheme id holder acnt date type in out other qtr" per row, in a fixed order.
    static std::vector<std::string> rows(const std::string& table)
    {
        std::vector<std::string> out;
        // The long ORDER BY makes the text comparison repeatable. P1 has two movements on
        // 10/06/2010, and only Tran_Type puts the 310 of type 3 ahead of the 12 of type 4.
        dao::Recordset r = gdbPos.openRecordset(
            "SELECT * FROM " + dao::bracketName(table) +
                " ORDER BY Agnt_Sno, Scheme, Schm_Idno, Tran_Date, Tran_Type, InFlow_Amt, OutFlow_Amt, Other_Amt",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext()) {
            const dao::Variant d = r.value("Tran_Date");
            const dao::Variant q = r.value("Tran_Qtr");
            // The agency number leads each line, which lets a test count one agency's rows by
            // prefix. Amounts print without trailing zeros, so 1040.50 reads back as 1040.5, and a
            // null date or quarter prints as "-".
            out.push_back(r.value("Agnt_Sno").toString() + " " + r.value("Scheme").toString() + " " +
                          r.value("Schm_Idno").toString() + " " + r.value("Indv_Sno").toString() + " " +
                          r.value("Acnt_No").toString() + " " +
                          (d.isNull() ? std::string("-") : d.toDate().toDmy()) + " " +
                          r.value("Tran_Type").toString() + " " + r.value("InFlow_Amt").toCurrency().toString() +
                          " " + r.value("OutFlow_Amt").toCurrency().toString() + " " +
                          r.value("Other_Amt").toCurrency().toString() + " " +
                          (q.isNull() ? std::string("-") : q.toString()));
        }
        r.close();
        return out;
    }

    // One agency's business under every scheme.
    static void business(int agency, int base)
    {
        // Record ids run from base + 1 to base + 7, so two agencies in one test need bases at
        // least 7 apart. With base 100 the T1 deposit becomes id 104, and that id shows in the
        // expected rows.
        exec("INSERT INTO NscKvpTransaction (Trans_Sno, Agnt_Sno, Indv_Sno, NK_Type, NK_RegNo, NK_Date, NK_Amount, "
             "NK_Status, NK_PrematDate, NK_PrematAmt) VALUES (?, ?, 7, 2, 'N1', ?, ?, 6, ?, ?)",
             {base + 1, agency, day("05/04/2010"), amt("1000"), day("12/11/2010"), amt("1040.50")});
        // The opening 500 is stored here as Open_Amt and again below as a type 1 transaction of
        // the same date; the expected rows hold it once. The PreMat pair becomes the closing row
        // of type 51.
        exec("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Acnt_No, Pass_Date, Open_Amt, Acnt_Status, "
             "PreMat_Date, PreMat_Amt) VALUES (?, ?, 7, 'P1', ?, ?, 4, ?, ?)",
             {base + 2, agency, day("01/02/2010"), amt("500"), day("20/12/2010"), amt("2100")});
        // Covers which types count and where they go: 1, 3 and 11 are inflow, 2, 5 and 6 outflow,
        // 4 the other column. Types 7 and 10 and the dishonoured 900 must give no row.
        const struct {
            int type;
            const char* date;
            const char* amount;
            bool dishonoured;
        } ppf[] = {{1, "01/02/2010", "500", false},  {1, "03/03/2010", "900", true}, {2, "10/05/2010", "300", false},
                   {3, "10/06/2010", "310", false},  {4, "10/06/2010", "12", false}, {5, "01/07/2010", "200", false},
                   {6, "01/08/2010", "4", false},    {7, "02/08/2010", "9", false},  {10, "03/08/2010", "8", false},
                   {11, "31/03/2010", "41.25", false}};
        int n = 0;
        for (const auto& t : ppf)
            exec("INSERT INTO PPF_Tran (PPF_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured) "
                 "VALUES (?, ?, ?, ?, ?, ?)",
                 {base + 2, ++n, day(t.date), amt(t.amount), t.type, t.dishonoured});
        // As with P1, the opening 100 is in both the main row and a type 1 transaction but is
        // expected once. The closing falls in the next year, 15/01/2011, so quarter 1 appears
        // again after quarter 3.
        exec("INSERT INTO RD_Main (RD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, Deno_Amt, Status, AcMat_Date, "
             "AcMat_Amt) VALUES (?, ?, 8, 'R1', ?, ?, 3, ?, ?)",
             {base + 3, agency, day("15/01/2010"), amt("100"), day("15/01/2011"), amt("1250")});
        const struct {
            int type;
            const char* date;
            const char* amount;
        } rd[] = {{1, "15/01/2010", "100"}, {2, "15/04/2010", "600"}, {3, "15/09/2010", "600"},
                  {4, "15/09/2010", "18"}, {7, "16/09/2010", "5"}};
        // Transaction numbers start again at 1 for the new account.
        n = 0;
        for (const auto& t : rd)
            exec("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured) "
                 "VALUES (?, ?, ?, ?, ?, ?)",
                 {base + 3, ++n, day(t.date), amt(t.amount), t.type, false});
        exec("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, FD_Amt, Status, Wdrl_Date, "
             "Wdrl_Amt) VALUES (?, ?, 8, 'T1', ?, ?, 5, ?, ?)",
             {base + 4, agency, day("01/10/2010"), amt("5000"), day("01/10/2011"), amt("5000")});
        // These rows carry no type of their own; the fill gives them type 61 and puts them in the
        // outflow column. MIS_Tran and SCSS_Tran are treated alike.
        exec("INSERT INTO FD_Tran (FD_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?)",
             {base + 4, day("30/09/2011"), amt("412")});
        // Status 1 with no closing date or amount: M1 must get an opening row and no row of type
        // 51.
        exec("INSERT INTO MIS_Main (MIS_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, MIS_Amt, Status) "
             "VALUES (?, ?, 9, 'M1', ?, ?, 1)",
             {base + 5, agency, day("10/03/2010"), amt("6000")});
        exec("INSERT INTO MIS_Tran (MIS_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?)",
             {base + 5, day("10/04/2010"), amt("40")});
        exec("INSERT INTO SCSS_Main (SCSS_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, SCSS_Amt, Status, "
             "AcMat_Date, AcMat_Amt) VALUES (?, ?, 9, 'S1', ?, ?, 4, ?, ?)",
             {base + 6, agency, day("01/01/2010"), amt("15000"), day("01/12/2010"), amt("14850")});
        exec("INSERT INTO SCSS_Tran (SCSS_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?)",
             {base + 6, day("31/03/2010"), amt("337.50")});
        // Savings-bank business never counts.
        exec("INSERT INTO SB_Main (SB_Idno, Agnt_Sno, Indv_Sno, Acnt_No) VALUES (?, ?, 9, 'B1')",
             {base + 7, agency});
    }
};

// 23 rows for agency 4 seeded with base 0, in the order rows() sorts them. A change to business()
// must be carried over here and to the totals 46, 45 and 23 used below.
const std::vector<std::string> kAgency4Rows = {
    "4 2 1 7 N1 05/04/2010 1 1000 0 0 2",
    "4 2 1 7 N1 12/11/2010 51 0 1040.5 0 4",
    "4 5 3 8 R1 15/01/2010 1 100 0 0 1",
    "4 5 3 8 R1 15/04/2010 2 0 600 0 2",
    "4 5 3 8 R1 15/09/2010 3 600 0 0 3",
    "4 5 3 8 R1 15/09/2010 4 0 0 18 3",
    "4 5 3 8 R1 15/01/2011 51 0 1250 0 1",
    "4 6 2 7 P1 01/02/2010 1 500 0 0 1",
    "4 6 2 7 P1 31/03/2010 11 41.25 0 0 1",
    "4 6 2 7 P1 10/05/2010 2 0 300 0 2",
    "4 6 2 7 P1 10/06/2010 3 310 0 0 2",
    "4 6 2 7 P1 10/06/2010 4 0 0 12 2",
    "4 6 2 7 P1 01/07/2010 5 0 200 0 3",
    "4 6 2 7 P1 01/08/2010 6 0 4 0 3",
    "4 6 2 7 P1 20/12/2010 51 0 2100 0 4",
    "4 7 4 8 T1 01/10/2010 1 5000 0 0 4",
    "4 7 4 8 T1 30/09/2011 61 0 412 0 3",
    "4 7 4 8 T1 01/10/2011 51 0 5000 0 4",
    "4 8 5 9 M1 10/03/2010 1 6000 0 0 1",
    "4 8 5 9 M1 10/04/2010 61 0 40 0 2",
    "4 11 6 9 S1 01/01/2010 1 15000 0 0 1",
    "4 11 6 9 S1 31/03/2010 61 0 337.5 0 1",
    "4 11 6 9 S1 01/12/2010 51 0 14850 0 4",
};

TEST_F(CashFlowFill, EveryKindOfMovementInItsColumnAndNothingElse)
{
    business(4, 0);
    const std::string table = kCashFlowTable;
    std::vector<int> steps;
    FillCashFlow(gdbPos, table, 4L, [&](int done) { steps.push_back(done); });
    EXPECT_EQ(rows(table), kAgency4Rows);
    // Must be fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), 20);
    // Progress has to rise strictly: a repeated or falling step fails.
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i - 1], steps[i]);
}

TEST_F(CashFlowFill, OnlyTheAgencyAskedForAndEveryAgencyWithNone)
{
    business(4, 0);
    business(5, 100);
    const std::string table = kCashFlowTable;
    FillCashFlow(gdbPos, table, 4L);
    EXPECT_EQ(rows(table), kAgency4Rows);
    FillCashFlow(gdbPos, table, std::nullopt);
    // 46 is two agencies of 23 rows. Agency 4 was already filled, so a fill that only appended
    // would give 69.
    EXPECT_EQ(rows(table).size(), 46u);
}

TEST_F(CashFlowFill, ARefillGivesTheSameRowsNeverTwice)
{
    business(4, 0);
    const std::string table = kCashFlowTable;
    FillCashFlow(gdbPos, table, 4L);
    FillCashFlow(gdbPos, table, 4L);
    EXPECT_EQ(rows(table), kAgency4Rows);
}

TEST_F(CashFlowFill, AnUnpassedAccountsOpeningHasNoDateNorQuarter)
{
    // Two forms of a missing pass date are tried: a default-constructed Date here, and a column
    // left out of the insert below. Both must keep the opening amount as inflow.
    exec("INSERT INTO MIS_Main (MIS_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, MIS_Amt, Status) "
         "VALUES (1, 4, 9, 'M9', ?, ?, 1)",
         {dao::Variant(dao::Date()), amt("3000")});
    exec("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, FD_Amt, Status) VALUES (2, 4, 9, 'T9', ?, 1)",
         {amt("2000")});
    const std::string table = kCashFlowTable;
    FillCashFlow(gdbPos, table, 4L);
    EXPECT_EQ(rows(table), (std::vector<std::string>{"4 7 2 9 T9 - 1 2000 0 0 -",
                                                            "4 8 1 9 M9 - 1 3000 0 0 -"}));
}

TEST_F(CashFlowFill, AFailedRefillLeavesTheRowsOfTheLastOne)
{
    business(4, 0);
    const std::string table = kCashFlowTable;
    FillCashFlow(gdbPos, table, 4L);
    // Removing a source table makes the next fill fail. The old rows must still be there
    // afterwards, so clearing and refilling have to take effect together or not at all.
    exec("DROP TABLE SCSS_Tran");
    EXPECT_ANY_THROW(FillCashFlow(gdbPos, table, 4L));
    EXPECT_EQ(rows(table), kAgency4Rows);
}

TEST_F(CashFlowFill, ARefillOfOneAgencyLeavesTheOtherAgencysRows)
{
    business(4, 0);
    business(5, 100);
    FillCashFlow(gdbPos, kCashFlowTable, 4L);
    FillCashFlow(gdbPos, kCashFlowTable, 5L);
    // Agency 4's business changes, then only agency 4 is made again.
    exec("DELETE FROM FD_Tran WHERE FD_Idno = 4");
    FillCashFlow(gdbPos, kCashFlowTable, 4L);
    const std::vector<std::string> all = rows(kCashFlowTable);
    // 22 rows for agency 4, one fewer after the delete, plus the untouched 23 of agency 5.
    ASSERT_EQ(all.size(), 45u);
    // rfind with position 0 tests only the start of the line, and the space after the 5 keeps a
    // number such as 50 from matching.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& r) { return r.rfind("5 ", 0) == 0; }), 23);
    EXPECT_EQ(std::count(all.begin(), all.end(), "4 7 4 8 T1 30/09/2011 61 0 412 0 3"), 0);
    EXPECT_EQ(std::count(all.begin(), all.end(), "5 7 104 8 T1 30/09/2011 61 0 412 0 3"), 1);
}

TEST_F(CashFlowFill, TheYearsOfOneAgencysMovementsInOrder)
{
    business(4, 0);
    // Agency 5 moves in 2013 alone; a movement with no date falls in no year.
    exec("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, FD_Amt, Status) "
         "VALUES (50, 5, 9, 'T5', ?, ?, 1)",
         {day("02/01/2013"), amt("100")});
    exec("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, FD_Amt, Status) VALUES (51, 4, 9, 'T6', ?, 1)",
         {amt("100")});
    FillCashFlow(gdbPos, kCashFlowTable, std::nullopt);
    // 2011 comes from the closings of R1 and T1 and from T1's payment of 30/09/2011. The undated
    // T6 opening adds nothing.
    EXPECT_EQ(CashFlowYears(gdbPos, kCashFlowTable, 4), (std::vector<long>{2010, 2011}));
    EXPECT_EQ(CashFlowYears(gdbPos, kCashFlowTable, 5), (std::vector<long>{2013}));
    EXPECT_TRUE(CashFlowYears(gdbPos, kCashFlowTable, 6).empty());
    // A group's own session: every agency's years, and those of a row of no agency.
    exec("INSERT INTO Cash_Flow (Agnt_Sno, Scheme, Acnt_No, Tran_Date, InFlow_Amt) VALUES (NULL, 8, 'M1', ?, 10)",
         {day("05/05/2015")});
    // The row with a null agency supplies 2015, which only a call without an agency can see. Years
    // shared by many movements are listed once, in ascending order.
    EXPECT_EQ(CashFlowYears(gdbPos, kCashFlowTable, std::nullopt), (std::vector<long>{2010, 2011, 2013, 2015}));
}

// The report's filter line names each cell filter by its field or period
// expression, codes by their names and periods and amounts as numbers.
TEST(CashFlowFilterPiece, NamesTheConditionAsTheReportReadsIt)
{
    struct Case {
        const char* column;
        bool excluding;
        const char* shown;
        const char* piece;
    };
    // Yr and Duration both become Year(Tran_Date), and excluding turns = into <>. A month name
    // becomes its number, March giving 3, and "1,250.50" loses its separator and trailing zero to
    // become 1250.5. Account text is trimmed. Each piece ends in the same separator, so pieces can
    // be joined end to end.
    const Case cases[] = {
        {"Scheme_Name", false, "RD", "Scheme = RD  ; "},
        {"Tran_Type_Name", false, "Loan Int. Pay", "Tran_Type = Loan Int. Pay  ; "},
        {"Qtr_Name", false, "Oct - Dec", "Tran_Qtr = Oct. - Dec.  ; "},
        {"Qtr_Name", false, "April - June", "Tran_Qtr = April - June  ; "},
        {"Month_Name", false, "March", "Month(Tran_Date) = 3  ; "},
        {"Yr", false, "2010", "Year(Tran_Date) = 2010  ; "},
        {"Duration", true, "2011", "Year(Tran_Date) <> 2011  ; "},
        {"Deno_Amt", false, "500.00", "Deno_Amt = 500  ; "},
        {"InFlow", false, "1,250.50", "InFlow_Amt = 1250.5  ; "},
        {"OutFlow_Amt", false, "10,000.00", "OutFlow_Amt = 10000  ; "},
        {"Acnt_No", false, " RD11 ", "Acnt_No = RD11  ; "},
        {"Tran_Date", false, "15/12/2010", "Tran_Date = 15/12/2010  ; "},
    };
    for (const Case& c : cases) {
        // Names the column and value in a failure message, since all cases share one assertion.
        SCOPED_TRACE(std::string(c.column) + " " + c.shown);
        EXPECT_EQ(CashFlowFilterPiece(c.column, c.excluding, c.shown), c.piece);
    }
}

}  // namespace
}  // namespace kd::crossscheme
