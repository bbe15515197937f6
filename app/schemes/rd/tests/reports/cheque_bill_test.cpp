// The cheque-clearance bill: which deposits a bill lists, what each cheque
// nets, where cheques open and how they are numbered.

#include "rd_fixture.h"

#include <rd/cheque_bill.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

// The expectations compare the text of an amount, so a value must match to its last shown digit:
// 490 reads "490" and a half rupee "1002.5", without padding zeros.
std::string chqBillMoney(dao::Currency c) { return c.toString(); }

TEST(ChequeBillPlanTest, KeysIgnoreBlanksAndLetterCase)
{
    struct Case {
        dao::Variant no;
        std::string key;
    };
    // Null, an empty string and blanks alone all give the empty key, which stands for "no cheque
    // number". The key stays text, so "004711" keeps its leading zeros and is not the same cheque
    // as "4711".
    const std::vector<Case> cases = {
        {dao::Variant(dao::NullT{}), ""}, {dao::Variant(std::string("")), ""}, {dao::Variant(std::string("   ")), ""},
        {dao::Variant(std::string("ab12")), "AB12"}, {dao::Variant(std::string(" AB12 ")), "AB12"},
        {dao::Variant(std::string("004711")), "004711"},
    };
    for (const Case& c : cases) EXPECT_EQ(chequeBillKey(c.no), c.key) << c.no.toString();
}

TEST(ChequeBillPlanTest, RowNetIsToThePaisa)
{
    // The net is the amount plus the penalty less the rebate, so 500 with a rebate of 10 gives
    // 490.
    struct Case {
        std::int64_t amt;
        double penalty, rebate;
        std::string net;
    };
    // 0.1f and 0.2f are not exact when widened to double, so 300 + 0.1 - 0.2 comes out as 299.9
    // only after rounding to two places. 1.125 is exact in binary, which makes 701.125 a true
    // half: rounding half up gives 701.13, where rounding half to even would give 701.12.
    const std::vector<Case> cases = {
        {500, 0, 10, "490"},
        {1000, 2.5f, 0, "1002.5"},
        {300, 0.1f, 0.2f, "299.9"},       // singles, shown to the paisa
        {700, 1.125, 0, "701.13"},        // a half paisa goes up
        {0, 0, 0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chqBillMoney(chequeBillRowNet(rs(c.amt), c.penalty, c.rebate)), c.net) << c.amt;
}

// A null pointer becomes a database Null and "" an empty string, so both forms of a missing number
// reach the plan. Penalty and rebate default to zero, which makes the net of such a row its plain
// amount.
ChequeBillRow chqBillRow(int id, const char* no, std::int64_t amt, double pen = 0, double reb = 0)
{
    ChequeBillRow r;
    r.tranId = id;
    r.chequeNo = no ? dao::Variant(std::string(no)) : dao::Variant(dao::NullT{});
    r.tranAmt = rs(amt);
    r.penalty = pen;
    r.rebate = reb;
    return r;
}

TEST(ChequeBillPlanTest, OpeningsSerialsAndTotals)
{
    // Print order as the bill by deposit date gives it: cheque 111 comes back
    // after 222; ab12 and AB12 are one cheque; the blank rows open a cheque
    // only after a numbered one.
    const std::vector<ChequeBillRow> rows = {
        chqBillRow(1, nullptr, 100),       chqBillRow(2, "", 50),          chqBillRow(3, "111", 500, 5, 0),
        chqBillRow(4, "111", 300),         chqBillRow(5, "222", 200, 0, 10), chqBillRow(6, "111", 400),
        chqBillRow(7, "ab12", 1000),       chqBillRow(8, "AB12 ", 1000),   chqBillRow(9, nullptr, 70),
    };
    const ChequeBillPlan p = planChequeBill(rows);

    // A row that does not open a cheque carries serial 0; real serials start at 1.
    struct Line {
        int id;
        std::string key;
        bool opens;
        int serial;
    };
    // The serial counts openings, not different cheques. 111 opens as 1, runs on through row 4,
    // and opens again as 3 because 222 came between. Row 9 is blank but follows AB12, so it opens
    // as 5, while rows 1 and 2 have no numbered row before them and get no serial.
    const std::vector<Line> lines = {
        {1, "", false, 0},   {2, "", false, 0},   {3, "111", true, 1}, {4, "111", false, 0}, {5, "222", true, 2},
        {6, "111", true, 3}, {7, "AB12", true, 4}, {8, "AB12", false, 0}, {9, "", true, 5},
    };
    // With equal sizes and each listed id found by at(), the plan holds exactly these rows. A
    // missing id makes at() throw, which fails the test.
    ASSERT_EQ(p.lines.size(), lines.size());
    for (const Line& l : lines) {
        const ChequeBillLine& got = p.lines.at(l.id);
        EXPECT_EQ(got.key, l.key) << l.id;
        EXPECT_EQ(got.opens, l.opens) << l.id;
        EXPECT_EQ(got.serial, l.serial) << l.id;
    }

    struct Cheque {
        std::string key;
        std::string net;
        int deposits;
    };
    // Totals go by key and ignore the breaks between openings. 111 gathers rows 3, 4 and 6: 500 +
    // 5 + 300 + 400 = 1205 over three deposits. 222 is 200 - 10 = 190, and the two spellings of
    // AB12 add to 2000. The size check below also shows that the blank rows get no entry.
    const std::vector<Cheque> cheques = {{"111", "1205", 3}, {"222", "190", 1}, {"AB12", "2000", 2}};
    ASSERT_EQ(p.cheques.size(), cheques.size());
    for (const Cheque& c : cheques) {
        EXPECT_EQ(chqBillMoney(p.cheques.at(c.key).net), c.net) << c.key;
        EXPECT_EQ(p.cheques.at(c.key).deposits, c.deposits) << c.key;
    }
    // netOf gives zero for a key without an entry: the blank one, though rows 1, 2 and 9 carry 220
    // between them, and a number that is not on the bill.
    EXPECT_EQ(chqBillMoney(p.netOf("")), "0");
    EXPECT_EQ(chqBillMoney(p.netOf("999")), "0");
}

// Deposits by cheque of two agencies and two branches over two months, as
// the bills of one month, branch and agency must split them.
class ChequeBillRowsTest : public RdTest {
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base SetUp leaves only that function, so the failure is checked
        // here before rows are added to a database that may not be ready.
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addBranch(2, "Civil Lines");
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");
        // Accounts 10 and 11 share agency 1 and branch 1. Account 12 differs from them in branch
        // and 13 in agency, so a filter that drops either condition lets in a deposit that changes
        // the net of C1.
        chqAccount(10, 1, 1, 2, "5010", 500);
        chqAccount(11, 1, 1, 3, "5011", 300);
        chqAccount(12, 1, 2, 2, "5012", 200);
        chqAccount(13, 2, 1, 3, "5013", 1000);  // agency 2 of the group
        // cheque, deposit, date, mode, dishonoured
        chqDeposit(100, 10, ymd(2024, 3, 5), 500, 3, "C1", 0, 0);
        chqDeposit(101, 11, ymd(2024, 3, 5), 300, 3, "C1", 6, 0);
        chqDeposit(102, 12, ymd(2024, 3, 6), 200, 3, "C1", 0, 0);   // other branch
        chqDeposit(103, 13, ymd(2024, 3, 6), 1000, 3, "C1", 0, 0);  // other agency
        chqDeposit(104, 10, ymd(2024, 4, 5), 500, 3, "C1", 0, 0);   // next month
        chqDeposit(105, 11, ymd(2024, 3, 20), 300, 2, "C1", 0, 0);  // cash carrying the number
        // Counted by mistake, this 500 would raise C2 from 596 to 1096.
        chqDeposit(106, 10, ymd(2024, 3, 21), 500, 3, "C2", 0, 0, true);  // dishonoured
        // The lower-case number must fold into C2, whose net is then 600 - 4 = 596.
        chqDeposit(107, 11, ymd(2024, 3, 22), 600, 3, "c2", 0, 4);
        chqDeposit(108, 12, ymd(2023, 3, 9), 200, 3, "C3", 0, 0);   // March of another year
    }

    static void chqAccount(int rdId, int agent, int branch, int client, const std::string& acnt, std::int64_t deno)
    {
        // The values follow the column list, not the parameter order of this helper: agency,
        // client and branch come before the account id. The status is fixed at 1 for each account.
        gdbPos.execute("INSERT INTO RD_Main (Agnt_Sno, Indv_Sno, Brnc_Sno, RD_IdNo, Acnt_No, Card_No, Deno_Amt, Status) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 1)",
                       dao::opt::None, {agent, client, branch, rdId, acnt, "K" + acnt, deno});
    }
    static void chqDeposit(int tranId, int rdId, dao::Date on, std::int64_t amt, int mode, const std::string& chq,
                           double penalty, double rebate, bool dishonoured = false)
    {
        // The deposit date is stored as the cheque date too, so these rows cannot tell which of
        // the two a month filter reads.
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, Pnlt_Amt, Rebate_Amt, "
                       "Depo_By, Chk_No, Chk_Date, Chk_Bank, IsDisHonoured) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 'SBI', ?)",
                       dao::opt::None,
                       {rdId, tranId, on, rs(amt), penalty, rebate, mode, chq, on, dishonoured});
    }
};

TEST_F(ChequeBillRowsTest, NetsArePerChequeOfTheBillsMonthBranchAndAgency)
{
    struct Case {
        const char* what;
        ChequeBillFilter filter;
        std::vector<std::int32_t> tranIds;            // in Tran_Idno order
        std::map<std::string, std::string> nets;      // cheque -> net
    };
    // Fields left out of a filter do not narrow it: without a year, March 2023 comes in as well,
    // and without a branch, so does deposit 102. C1 shows the effect: 500 + 300 + 6 = 806 for one
    // agency, 1806 with deposit 103 and 2006 with 102 on top.
    const std::vector<Case> cases = {
        {"March 2024, branch 1, agency 1 of a group",
         {.branch = 1, .month = 3, .year = 2024, .groupMode = true, .agent = 1},
         {100, 101, 107},
         {{"C1", "806"}, {"C2", "596"}}},
        {"the same outside group mode takes agency 2's deposit too",
         {.branch = 1, .month = 3, .year = 2024},
         {100, 101, 103, 107},
         {{"C1", "1806"}, {"C2", "596"}}},
        {"branch 2", {.branch = 2, .month = 3, .year = 2024}, {102}, {{"C1", "200"}}},
        {"April", {.branch = 1, .month = 4, .year = 2024}, {104}, {{"C1", "500"}}},
        {"March of any year, every branch", {.month = 3}, {100, 101, 102, 103, 107, 108},
         {{"C1", "2006"}, {"C2", "596"}, {"C3", "200"}}},
        {"agency 2 alone", {.groupMode = true, .agent = 2}, {103}, {{"C1", "1000"}}},
    };
    for (const Case& c : cases) {
        // The last argument sets the row order. The ids are compared as a vector, so a wrong order
        // fails just as a missing row does.
        const std::vector<ChequeBillRow> rows = readChequeBillRows(gdbPos, c.filter, "Tran_Idno");
        std::vector<std::int32_t> ids;
        for (const ChequeBillRow& r : rows) ids.push_back(r.tranId);
        EXPECT_EQ(ids, c.tranIds) << c.what;
        std::map<std::string, std::string> nets;
        // The plan sees only the rows the filter let through, which is why one cheque number nets
        // differently from bill to bill.
        for (const auto& [key, chq] : planChequeBill(rows).cheques) nets[key] = chqBillMoney(chq.net);
        EXPECT_EQ(nets, c.nets) << c.what;
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
