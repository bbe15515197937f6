// The RD ledger card: twelve month rows a card year from the opening month,
// the month's paid deposits and the ledger's balance, the withdrawal owed and
// the other rows kept off it, a transaction before the opening month unable
// to stall the walk, and the work table keyed by RD_IdNo with every ticked
// account's card, nominee or not.
#include "rd_fixture.h"

#include <rd/deposit.h>
#include <rd/ledger_card.h>
#include <rd/rpt_ledger_card.h>

#include <dao/format.h>

#include <string>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

// The parse result is dereferenced without a test, so a text in the tables below has to be a
// readable amount. Paise are kept: "2.50" stays two rupees fifty.
dao::Currency cardRs(const char* text) { return *dao::Currency::parse(text); }

// The defaults describe a plain deposit: mode 2, no penalty, no rebate, not dishonoured. A case
// spells out the later arguments only where it needs them, so giving a rebate means giving the
// mode and the penalty too.
RDCardTran cardTran(dao::Date date, std::uint8_t type, const char* amount, const char* forMnth = "",
                    std::uint8_t depoBy = 2, const char* penalty = "0", const char* rebate = "0",
                    bool dishonoured = false)
{
    // The braces follow the member order of RDCardTran, not the parameter order: penalty and
    // rebate come before the mode and the months. Both are currencies, so swapping the two would
    // still compile and turn a penalty of 6 into a rebate.
    return {date, type, cardRs(amount), cardRs(penalty), cardRs(rebate), depoBy, forMnth, dishonoured};
}

// A month row as expected: "-" for a date or text left empty.
struct CardRowCase {
    // Counted from 0 over the whole card, so row 12 is the first month of the second card year.
    int index;
    const char* month;
    int year;
    // True from the opening month to the month of the last transaction. In the first case March
    // 2011 (row 12) is inside and April 2011 (row 13) is outside, though its row still carries the
    // balance 6500 forward.
    bool inSpan;
    // With several deposits in one month the last one's date is expected: 02/03 and 28/03 give
    // 28/03/2024. A "-" also makes the loop expect paid to be false.
    const char* depoDate;
    const char* amount;
    // The month's penalties less its rebates: 6 charged and 2.50 allowed in March 2024 give 3.50.
    const char* penReb;
    const char* cq;
    // Taken from the month's last deposit, not collected from them all: "022024" followed by
    // "032024-042024" shows "Mar24 Apr24", without February.
    const char* depoFor;
    const char* balance;
    // A repayment brings this down and interest does not: after 600 withdrawn, the repayment of
    // 600 leaves 0 and the interest of 9 appears in the remark alone.
    const char* owed;
    const char* remark;
};

// Each case checks the number of rows and then just the rows it names, so a change that spoils an
// unnamed month in the middle of a card can pass here.
TEST(RDLedgerCardTest, MonthRows)
{
    struct Case {
        const char* name;
        dao::Date open;
        std::vector<RDCardTran> trans;
        std::size_t rows;
        std::vector<CardRowCase> expect;
    };
    // Thirteen deposits, one more than a card year holds: the last falls in March 2011 and opens a
    // second year, which takes the card from 12 rows to 24. The balance is 12 x 500 = 6000 at row
    // 11 and 6500 at row 12.
    std::vector<RDCardTran> monthly;
    for (int k = 0; k < 13; ++k) {
        // The month runs past 12 and serial carries it into the next year: k = 10 asks for month
        // 13 of 2010 and gets January 2011.
        const dao::Date d = dao::Date::serial(2010, 3 + k, 20);
        // Two digits of month, four of year and the terminator take seven bytes, for example
        // "032010".
        char fm[8];
        std::snprintf(fm, sizeof fm, "%02d%04d", d.month(), d.year());
        monthly.push_back(cardTran(d, RDTran::Deposit, "500", fm));
    }
    const std::vector<Case> cases{
        {"a deposit a month from March: a card year runs March to February",
         ymd(2010, 3, 20),
         monthly,
         24,
         {{0, "01/03/2010", 1, true, "20/03/2010", "500", "0", "C", "Mar10", "500", "0", ""},
          {11, "01/02/2011", 1, true, "20/02/2011", "500", "0", "C", "Feb11", "6000", "0", ""},
          {12, "01/03/2011", 2, true, "20/03/2011", "500", "0", "C", "Mar11", "6500", "0", ""},
          {13, "01/04/2011", 2, false, "-", "0", "0", "", "", "6500", "0", ""},
          {23, "01/02/2012", 2, false, "-", "0", "0", "", "", "6500", "0", ""}}},
        {"two payments in a month, a month without any, a penalty and a rebate",
         ymd(2024, 1, 5),
         {cardTran(ymd(2024, 1, 5), RDTran::Deposit, "300", "012024"),
          cardTran(ymd(2024, 3, 2), RDTran::Deposit, "300", "022024", 3, "6", "0"),
          cardTran(ymd(2024, 3, 28), RDTran::Deposit, "600", "032024-042024", 4, "0", "2.50")},
         12,
         {{0, "01/01/2024", 1, true, "05/01/2024", "300", "0", "C", "Jan24", "300", "0", ""},
          {1, "01/02/2024", 1, true, "-", "0", "0", "", "", "300", "0", ""},
          {2, "01/03/2024", 1, true, "28/03/2024", "900", "3.50", "Q", "Mar24 Apr24", "1200", "0", ""},
          {3, "01/04/2024", 1, false, "-", "0", "0", "", "", "1200", "0", ""}}},
        {"a withdrawal, its repayment and interest, and a dishonoured deposit move only their own columns",
         ymd(2024, 1, 10),
         {cardTran(ymd(2024, 1, 10), RDTran::Deposit, "1500", "012024-032024"),
          cardTran(ymd(2024, 2, 12), RDTran::Withdrawal, "600"),
          cardTran(ymd(2024, 4, 10), RDTran::Deposit, "500", "042024", 3, "0", "0", true),
          cardTran(ymd(2024, 5, 10), RDTran::Repayment, "600"),
          cardTran(ymd(2024, 5, 10), RDTran::WdrlInterest, "9")},
         12,
         {{1, "01/02/2024", 1, true, "-", "0", "0", "", "", "1500", "600", "Wdrl 600.00"},
          {3, "01/04/2024", 1, true, "-", "0", "0", "", "", "1500", "600", "Dishonoured 500.00"},
          {4, "01/05/2024", 1, true, "-", "0", "0", "", "", "1500", "0", "Repaid 600.00, Int 9.00"}}},
        {"a transaction before the opening month counts in the opening month",
         ymd(2024, 5, 10),
         {cardTran(ymd(2024, 3, 15), RDTran::Deposit, "200", "032024"),
          cardTran(ymd(2024, 5, 10), RDTran::Deposit, "200", "052024")},
         12,
         {{0, "01/05/2024", 1, true, "10/05/2024", "400", "0", "C", "May24", "400", "0", ""},
          {1, "01/06/2024", 1, false, "-", "0", "0", "", "", "400", "0", ""}}},
        {"no transaction: one card year, the opening month alone in the span",
         ymd(2024, 12, 31),
         {},
         12,
         {{0, "01/12/2024", 1, true, "-", "0", "0", "", "", "0", "0", ""},
          {11, "01/11/2025", 1, false, "-", "0", "0", "", "", "0", "0", ""}}},
        {"no opening date: the card starts at the first transaction's month",
         dao::Date(),
         {cardTran(ymd(2023, 7, 9), RDTran::Deposit, "100", "072023")},
         12,
         {{0, "01/07/2023", 1, true, "09/07/2023", "100", "0", "C", "Jul23", "100", "0", ""}}},
    };
    for (const Case& c : cases) {
        const std::vector<RDCardMonth> got = RDLedgerCardMonths(c.open, c.trans);
        // This has to be an ASSERT: the loop below indexes the rows without a bounds check, so a
        // card that came out short must end the test here.
        ASSERT_EQ(got.size(), c.rows) << c.name;
        for (const CardRowCase& e : c.expect) {
            const RDCardMonth& m = got[static_cast<std::size_t>(e.index)];
            const std::string where = std::string(c.name) + " row " + std::to_string(e.index);
            EXPECT_EQ(m.month.toDmy(), e.month) << where;
            EXPECT_EQ(m.year, e.year) << where;
            EXPECT_EQ(m.inSpan, e.inSpan) << where;
            EXPECT_EQ(m.paid, std::string(e.depoDate) != "-") << where;
            // For a month without a deposit both sides become "-", so whatever depoDate holds in
            // an unpaid row is not compared.
            EXPECT_EQ(m.paid ? m.depoDate.toDmy() : std::string("-"), e.depoDate) << where;
            EXPECT_EQ(m.amount, cardRs(e.amount)) << where;
            EXPECT_EQ(m.penReb, cardRs(e.penReb)) << where;
            EXPECT_EQ(m.cq, e.cq) << where;
            EXPECT_EQ(m.depoFor, e.depoFor) << where;
            EXPECT_EQ(m.balance, cardRs(e.balance)) << where;
            EXPECT_EQ(m.owed, cardRs(e.owed)) << where;
            EXPECT_EQ(m.remark, e.remark) << where;
        }
    }
}

TEST(RDLedgerCardTest, MonthsText)
{
    // A range shows its two ends and not the months between them: "012012-032012" leaves February
    // out. Blanks alone count as no text.
    const std::vector<std::pair<const char*, const char*>> texts{
        {"032012", "Mar12"}, {"012012-032012", "Jan12 Mar12"}, {"122024", "Dec24"}, {"", ""}, {"   ", ""}};
    for (const auto& [in, out] : texts) EXPECT_EQ(RDCardMonthsText(in), out) << in;
}

// Two holders whose joined numbers would collide (2 and 34, 23 and 4).
class RDLedgerCardFillTest : public RdTest {
protected:
    void SetUp() override
    {
        // The base sets up the databases that the statements below write to. A fatal failure
        // inside it returns from the base method only, so the test after it keeps this method from
        // running on half a setup.
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        gdbCommon.execute("UPDATE BranchMaster SET Brnc_NameD = 'Mall Road HO' WHERE Brnc_Sno = 1");
        addClient(2, "Anil Kapoor");
        addClient(23, "Bela Rao");
        // Only client 2 gets an address and a birth date. Client 23 keeps nulls there, which the
        // heading test expects as "~".
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Add1 = 'The Ridge', Indv_Dob = ? WHERE Indv_Sno = 2",
                         dao::opt::None, {ymd(1970, 6, 1)});
        // addAccount also posts the first deposit, number 3400 here, so the twelve added next make
        // thirteen and a balance of 6500. Client and account joined read "234" for this pair and
        // for client 23 with account 4, so a card keyed that way would mix the two.
        addAccount(34, 2, 500, ymd(2010, 3, 20), 1, 3400, ymd(2010, 3, 25), "7034");
        for (int k = 1; k <= 12; ++k)
            addTran(34, 3400 + k, dao::Date::serial(2010, 3 + k, 20), 500);
        // The empty date stands where account 34 has 25/03/2010, and the expected status changes
        // with it: "Not Passed" here, "Normal" there.
        addAccount(4, 23, 100, ymd(2024, 1, 8), 1, 400, dao::Date(), "7004");
        addTran(4, 401, ymd(2023, 12, 30), 100);  // dated before the account opened
        // The first named nominee counts; a blank name is no nominee.
        addNominee(34, 1, "  ");
        addNominee(34, 2, "Meera Kapoor");
        addNominee(34, 3, "Ravi Kapoor");
    }
    // Writes a paid deposit (type 1, mode 2) straight into the table. For_Mnth is not among the
    // columns, so the card's Depo_For comes out null for these rows.
    static void addTran(int rdId, int tranId, dao::Date date, std::int64_t amount)
    {
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, "
                       "Pnlt_Amt, Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) "
                       "VALUES (?, ?, ?, ?, 0, 1, 0, 0, 0, 2, 0, 0)",
                       dao::opt::None, {rdId, tranId, date, rs(amount)});
    }
    // Scheme 5 and client 2 are fixed in the statement, so as it stands the helper fits accounts
    // of client 2 alone.
    static void addNominee(int rdId, int sno, const char* name)
    {
        gdbPos.execute("INSERT INTO Nominee (Schm_Idno, Scheme, Indv_Idno, Nomi_Sno, Nomi_Name, Nomi_Add1) "
                       "VALUES (?, 5, 2, ?, ?, 'Sanjauli')",
                       dao::opt::None, {rdId, sno, name});
    }
    // Turns each record into one line with "|" between fields, so a whole result is compared as a
    // list of strings. A null becomes "~" and can be told from an empty text.
    static std::vector<std::string> rows(const std::string& sql)
    {
        std::vector<std::string> out;
        dao::Recordset r = gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext()) {
            std::string line;
            for (int i = 0; i < r.fieldCount(); ++i) {
                const dao::Variant v = r.field(i).value();
                // The null test comes first because a null has no date or number to convert. Dates
                // print as dd/mm/yyyy, whatever else is there goes through format.
                line += (i ? "|" : "") + (v.isNull() ? std::string("~")
                                          : v.type() == dao::VarType::Date ? v.toDate().toDmy()
                                                                           : dao::format(v, ""));
            }
            out.push_back(line);
        }
        r.close();
        return out;
    }
};

TEST_F(RDLedgerCardFillTest, EveryTickedAccountGetsItsCardKeyedByItsNumber)
{
    // 99 is not on file; 34 ticked twice prints once.
    clsPrRDLedgerCard card(gdbPos);
    card.accounts = {34, 99, 4, 34};
    // Load is expected to succeed although 99 has no account: a number not on file is passed over
    // and does not fail the print.
    ASSERT_TRUE(card.Load());
    // The name goes into the SQL text itself, since a table cannot be bound as a parameter. The
    // DISTINCT query below should give one line an account; a month row with a different heading
    // would add another line.
    const std::string table = dao::bracketName(card.workTableName());

    // Each month row carries its card's heading.
    EXPECT_EQ(rows("SELECT DISTINCT RD_IdNo, Indv_Name, Indv_Acno, Indv_Add1, Nomi_Name, Nomi_Add1, Indv_DOB, Type, "
                   "Deno_Amt, Open_Date, BrncName, Status FROM " + table + " ORDER BY RD_IdNo"),
              (std::vector<std::string>{
                  "4|Bela Rao|7004|~|~|~|~|Single Holder|100|08/01/2024|Mall Road HO|Not Passed",
                  "34|Anil Kapoor|7034|The Ridge|Meera Kapoor|Sanjauli|01/06/1970|Single Holder|500|20/03/2010|"
                  "Mall Road HO|Normal"}));

    // The count comes back as text, hence the quoted numbers it is compared with.
    const auto count = [&table](int year, int rdId) {
        return rows("SELECT Count(*) FROM " + table + " WHERE Card_Year = " + std::to_string(year) +
                    " AND RD_IdNo = " + std::to_string(rdId)).front();
    };
    // Account 34: year 1 (March 2010 to February 2011) and year 2; account 4: one year.
    EXPECT_EQ(count(1, 34), "12");
    // Account 34 was ticked twice; printed twice it would have 24 rows in each card year instead
    // of 12.
    EXPECT_EQ(count(2, 34), "12");
    EXPECT_EQ(count(3, 34), "0");
    EXPECT_EQ(count(1, 4), "12");
    EXPECT_EQ(count(2, 4), "0");

    // Start_Date stands on the first row of the card year only. April 2011 lies after the last
    // transaction, so its amount and balance are stored as nulls, although RDLedgerCardMonths
    // itself carries 6500 into such a row.
    EXPECT_EQ(rows("SELECT Card_Year, Start_Date, Depo_Month, Depo_date, Amount, Balance, CQ, Depo_For FROM " + table +
                   " WHERE RD_IdNo = 34 AND Card_Year = 2 ORDER BY Depo_Month LIMIT 2"),
              (std::vector<std::string>{"2|20/03/2010|01/03/2011|20/03/2011|500|6500|C|~",
                                        "2|~|01/04/2011|~|~|~|~|~"}));
    // The December deposit, before the January opening, is in January's row.
    EXPECT_EQ(rows("SELECT Depo_Month, Depo_date, Amount, Balance FROM " + table +
                   " WHERE RD_IdNo = 4 ORDER BY Depo_Month LIMIT 1"),
              (std::vector<std::string>{"01/01/2024|08/01/2024|200|200"}));
}

}  // namespace
}  // namespace kd::schemes::rd::testing
