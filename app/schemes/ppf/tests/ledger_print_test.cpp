// The PPF ledger print's selection: which rows each account lists, its
// window, opening balance and running balance, worked by hand below.

#include "ppf_fixture.h"

#include <ppf/ledger_print.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

// Seeds accounts, year rows and transactions straight into the database, runs PPFLedgerSelect over
// them and compares what it returns with figures worked by hand. SetUp builds the data for
// subscribers 2 and 7, and tests needing another subscriber add their own rows. The select helper
// turns short text arguments into a PPFLedgerInput for subscriber 2, and balances flattens an
// account's lines into strings so that order, date and running balance are compared at once.
// Amounts in the seed data and in the expected tables depend on each other, so changing a seeded
// row means working the tables out again.
class PPFLedgerPrintTest : public PPFFiles {
protected:
    void SetUp() override
    {
        PPFFiles::SetUp();
        // A fatal assertion in the base SetUp leaves that function alone, not this one. Without
        // the check the inserts below would run on a database that may not be ready.
        if (HasFatalFailure()) return;
        // Subscriber 2: account 1 open in the agency's year, account 2 with a
        // forced 2022-23; account 3 is another agency's of the group.
        ldgAccount(1, 1, 2, "1001");
        ldgAccount(2, 1, 2, "1002");
        ldgAccount(3, 2, 2, "1003");
        ldgAccount(4, 1, 7, "1004");  // no rows at all
        // The 7880 stored here deliberately disagrees with the rows, which come to 5880 on
        // 31/03/2024. An opening balance taken from an unforced year would therefore show up as a
        // wrong figure.
        ldgYear(1, "01/04/2023", "7880", false);
        ldgYear(1, "01/04/2024", "0", false);
        // Account 2's rows to 31/03/2023 add up to 5000 + 300 = 5300, while the forced closing
        // balance is 5350. The gap of 50 tells whether an opening came from the forced year or
        // from the rows.
        ldgYear(2, "01/04/2022", "5350", true);
        ldgYear(2, "01/04/2023", "0", false);
        ldgYear(3, "01/04/2024", "0", false);

        ldgTran(1, "10/05/2023", 1, "5000");
        ldgTran(1, "15/06/2023", 1, "2000", "50", "500");
        ldgTran(1, "20/08/2023", 1, "1000", "0", "0", 3, true, "1200");
        ldgTran(1, "05/01/2024", 2, "1500");
        ldgTran(1, "10/02/2024", 4, "40");
        // Two rows share this date. The expected tables want the 400 before the 20, so the balance
        // goes 5500, 5900, 5880; swapping the inserts also swaps their Tran_Idno.
        ldgTran(1, "31/03/2024", 11, "400");
        ldgTran(1, "31/03/2024", 6, "20");
        ldgTran(1, "12/04/2024", 1, "3000");
        ldgTran(1, "30/04/2025", 11, "99");  // after the last year closed: left out
        ldgTran(1, "20/05/2024", 61, "100");

        ldgTran(2, "10/05/2022", 1, "5000");
        ldgTran(2, "31/03/2023", 11, "300");
        ldgTran(2, "15/07/2023", 1, "1000");
        ldgTran(2, "31/03/2024", 11, "200");
        ldgTran(2, "30/04/2024", 11, "77");  // the last year is older than the agency's: listed

        ldgTran(3, "01/06/2024", 1, "800");
    }

    static void ldgAccount(int id, int agent, int holder, const std::string& no)
    {
        kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Acnt_No, Pass_Date) VALUES (?, ?, ?, ?, ?)",
                           dao::opt::FailOnError, {id, agent, holder, no, dmy("01/04/2020")});
    }
    // The year's end is derived from its beginning, so a caller can't seed a year whose two dates
    // disagree. The opening balance is stored as 0 throughout, and the forced flag goes into
    // Is_ForzenCB.
    static void ldgYear(int id, const std::string& begin, const std::string& close, bool forced)
    {
        kd::gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal, Close_Bal, Is_ForzenCB) "
                           "VALUES (?, ?, ?, 0, ?, ?)",
                           dao::opt::FailOnError, {id, dmy(begin), FinYearEnd(dmy(begin)), rs(close), forced});
    }
    // The defaults describe a plain row with no fee, no irregular part and no cheque. A
    // dishonoured cheque needs the last four arguments, and its cheque amount is separate from the
    // transaction amount so that a test can tell which of the two is shown.
    static void ldgTran(int id, const std::string& date, int type, const std::string& amount,
                        const std::string& penalty = "0", const std::string& irregular = "0", int by = 2,
                        bool dishonoured = false, const std::string& chequeAmount = "0")
    {
        // The counter is shared by all the tests of one run and is not reset by SetUp, so row
        // numbers rise in insertion order but don't start at 1 in each test. No test should expect
        // a particular Tran_Idno.
        static int next = 1;
        kd::gdbPos.execute(
            "INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Pnlt_Amt, NonIntBar_Amt, "
            "Depo_By, Chk_Amt, IsDisHonoured) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            dao::opt::FailOnError,
            {next++, id, dmy(date), type, rs(amount), std::stod(penalty), rs(irregular), by, rs(chequeAmount),
             dishonoured});
    }

    // An empty string becomes a zero date, which stands for no limit on that side. The agency's
    // year is fixed at 2024-25, the year account 1 has reached and account 2 has not, and that
    // difference decides whether rows after the account's last year are listed.
    PPFLedgerSelection select(const std::string& from, const std::string& upto, bool afterFrozen, int agent = 1)
    {
        PPFLedgerInput in;
        in.indvSno = 2;
        in.from = from.empty() ? dao::Date() : dmy(from);
        in.upto = upto.empty() ? dao::Date() : dmy(upto);
        in.afterFrozen = afterFrozen;
        in.agntSno = agent;
        in.agencyFinYearB = dmy("01/04/2024");
        in.currentYearEnd = dmy("31/03/2025");
        return PPFLedgerSelect(in, kd::gdbPos);
    }
    static std::vector<std::string> balances(const PPFLedgerAccount& a)
    {
        std::vector<std::string> out;
        for (const PPFLedgerLine& l : a.lines) out.push_back(l.tran.tranDate.toDmy() + " " + l.balance.toString());
        return out;
    }
};

TEST_F(PPFLedgerPrintTest, OpeningAndRunningBalancesPerAccount)
{
    struct Case {
        const char* what;
        std::string from, upto;
        bool afterFrozen;
        std::int32_t ppfId;
        const char* window;  // from - upto
        const char* opening;
        std::vector<std::string> rows;  // date and balance after it
        const char* totals;             // credit / debit / closing
    };
    // For account 1 the credits are 5000 + 2000 + 400 + 3000 = 10400 and the debits 1500 + 20 =
    // 1520, leaving 8880; the dishonoured cheque and the rows of types 4 and 61 leave the balance
    // alone. From 01/01/2024 the opening is 5000 + 2000 = 7000, and 7000 + 400 - 1520 = 5880. For
    // account 2 after the forced year, 5350 + 1000 + 200 + 77 = 6627. With a later From, the 1000
    // of 15/07/2023 moves into the opening, 6350, and the credits fall to 277.
    const std::vector<Case> cases = {
        {"no dates: from the first row", "", "", false, 1, "10/05/2023 - 20/05/2024", "0",
         {"10/05/2023 5000", "15/06/2023 7000", "20/08/2023 7000", "05/01/2024 5500", "10/02/2024 5500",
          "31/03/2024 5900", "31/03/2024 5880", "12/04/2024 8880", "20/05/2024 8880"},
         "10400 / 1520 / 8880"},
        {"a window: what came before opens it, the dishonoured cheque not", "01/01/2024", "31/03/2024", false, 1,
         "01/01/2024 - 31/03/2024", "7000",
         {"05/01/2024 5500", "10/02/2024 5500", "31/03/2024 5900", "31/03/2024 5880"}, "400 / 1520 / 5880"},
        {"no forced year: the flag changes nothing", "", "", true, 1, "10/05/2023 - 20/05/2024", "0",
         {"10/05/2023 5000", "15/06/2023 7000", "20/08/2023 7000", "05/01/2024 5500", "10/02/2024 5500",
          "31/03/2024 5900", "31/03/2024 5880", "12/04/2024 8880", "20/05/2024 8880"},
         "10400 / 1520 / 8880"},
        {"forced year: opens at its closing balance", "", "", true, 2, "15/07/2023 - 30/04/2024", "5350",
         {"15/07/2023 6350", "31/03/2024 6550", "30/04/2024 6627"}, "1277 / 0 / 6627"},
        {"forced year and a later From: the rows between count", "01/01/2024", "", true, 2,
         "01/01/2024 - 30/04/2024", "6350", {"31/03/2024 6550", "30/04/2024 6627"}, "277 / 0 / 6627"},
        {"flag clear: every row from nothing", "", "", false, 2, "10/05/2022 - 30/04/2024", "0",
         {"10/05/2022 5000", "31/03/2023 5300", "15/07/2023 6300", "31/03/2024 6500", "30/04/2024 6577"},
         "6577 / 0 / 6577"},
    };
    for (const Case& c : cases) {
        const PPFLedgerSelection s = select(c.from, c.upto, c.afterFrozen);
        ASSERT_TRUE(s.hasAccount) << c.what;
        const PPFLedgerAccount* a = nullptr;
        // The account is found by its number, not by position, because the selection returns both
        // of the subscriber's accounts. The pointer refers into s and is good for this pass of the
        // loop.
        for (const PPFLedgerAccount& x : s.accounts)
            if (x.account.ppfId == c.ppfId) a = &x;
        ASSERT_NE(a, nullptr) << c.what;
        // Where a date was left blank, the window is expected to show the first or last listed
        // row's date; a date that was given stands as typed, even with no row on that day.
        EXPECT_EQ(a->from.toDmy() + " - " + a->upto.toDmy(), c.window) << c.what;
        EXPECT_EQ(a->opening, rs(c.opening)) << c.what;
        EXPECT_EQ(balances(*a), c.rows) << c.what;
        EXPECT_EQ(a->totalCredit.toString() + " / " + a->totalDebit.toString() + " / " + a->closing.toString(),
                  c.totals)
            << c.what;
    }
}

TEST_F(PPFLedgerPrintTest, AccountsOfOneHolderStayApartAndOtherAgenciesStayOut)
{
    auto ids = [](const PPFLedgerSelection& s) {
        std::vector<std::int32_t> out;
        for (const PPFLedgerAccount& a : s.accounts) out.push_back(a.account.ppfId);
        return out;
    };
    // Agency 1 leaves out account 3, which belongs to agency 2, while agency 0 puts no limit on
    // the agency. Account 4 appears in neither list because its holder is subscriber 7.
    EXPECT_EQ(ids(select("", "", false, 1)), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(ids(select("", "", false, 0)), (std::vector<std::int32_t>{1, 2, 3}));
    // Account 2's rows never run into account 1's balance.
    const PPFLedgerSelection s = select("01/04/2024", "", false);
    ASSERT_EQ(s.accounts.size(), 2u);
    // Account 1 brings forward 7000 - 1500 + 400 - 20 = 5880 and account 2 brings forward 5000 +
    // 300 + 1000 + 200 = 6500. The forced 5350 plays no part since the flag is clear.
    EXPECT_EQ(s.accounts[0].opening, rs("5880"));
    EXPECT_EQ(s.accounts[1].opening, rs("6500"));
    // Nothing in the window: the account is not listed, the holder still has one.
    const PPFLedgerSelection none = select("01/01/2026", "", false);
    EXPECT_TRUE(none.hasAccount);
    EXPECT_TRUE(none.accounts.empty());
}

TEST_F(PPFLedgerPrintTest, RowFigures)
{
    const PPFLedgerSelection s = select("", "", false);
    ASSERT_FALSE(s.accounts.empty());
    const std::vector<PPFLedgerLine>& l = s.accounts[0].lines;
    // Ten rows were seeded for account 1 and the one of 30/04/2025 is left out. The check is fatal
    // because the table below indexes up to row 8.
    ASSERT_EQ(l.size(), 9u);
    struct Case {
        std::size_t row;
        PPFLedgerSide side;
        const char* credit;
        const char* debit;
        const char* other;
        const char* total;
    };
    // Rows are counted from 0 in date order. Row 1 totals 2000 + 50 + 500 = 2550, yet its credit
    // stays 2000. Row 2 shows the cheque's 1200 rather than the transaction's 1000. Row 8, of type
    // 61, has a total but no amount in any of the three columns.
    for (const Case& c : {Case{1, PPFLedgerSide::Credit, "2000", "0", "0", "2550"},  // with fee and irregular part
                          Case{2, PPFLedgerSide::Credit, "0", "0", "0", "1200"},     // dishonoured: the cheque
                          Case{3, PPFLedgerSide::Debit, "0", "1500", "0", "1500"},
                          Case{4, PPFLedgerSide::Other, "0", "0", "40", "40"},
                          Case{8, PPFLedgerSide::None, "0", "0", "0", "100"}}) {
        EXPECT_EQ(l[c.row].side, c.side) << c.row;
        EXPECT_EQ(l[c.row].credit, rs(c.credit)) << c.row;
        EXPECT_EQ(l[c.row].debit, rs(c.debit)) << c.row;
        EXPECT_EQ(l[c.row].other, rs(c.other)) << c.row;
        EXPECT_EQ(l[c.row].total, rs(c.total)) << c.row;
    }
}

TEST_F(PPFLedgerPrintTest, SubscriberWithoutAccount)
{
    PPFLedgerInput in;
    // Subscriber 9 has no account at all, while 7 holds account 4, which has no rows. The two
    // cases give the same empty list, so hasAccount is what tells them apart.
    in.indvSno = 9;
    EXPECT_FALSE(PPFLedgerSelect(in, kd::gdbPos).hasAccount);
    in.indvSno = 7;
    const PPFLedgerSelection s = PPFLedgerSelect(in, kd::gdbPos);
    EXPECT_TRUE(s.hasAccount);
    EXPECT_TRUE(s.accounts.empty());
}

TEST_F(PPFLedgerPrintTest, OnlyADishonouredChequeStillListsWithNothingCarriedOver)
{
    ldgAccount(5, 1, 8, "1005");
    ldgTran(5, "10/06/2024", 1, "500", "0", "0", 3, true, "500");
    // A run before, with figures of its own, leaves nothing behind.
    ASSERT_FALSE(select("", "", false).accounts.empty());
    PPFLedgerInput in;
    in.indvSno = 8;
    // The same row is selected with no From and with a From before it. Either way it is listed,
    // but it doesn't fill in a blank window date: upto stays zero, and from is whatever was asked
    // for.
    for (const char* from : {"", "01/06/2024"}) {
        in.from = *from ? dmy(from) : dao::Date();
        const PPFLedgerSelection s = PPFLedgerSelect(in, kd::gdbPos);
        ASSERT_EQ(s.accounts.size(), 1u) << from;
        const PPFLedgerAccount& a = s.accounts[0];
        EXPECT_EQ(a.from.isZero() ? std::string() : a.from.toDmy(), from);
        EXPECT_TRUE(a.upto.isZero());
        EXPECT_EQ(a.opening, rs("0"));
        EXPECT_EQ(a.closing, rs("0"));
        ASSERT_EQ(a.lines.size(), 1u);
        EXPECT_EQ(a.lines[0].total, rs("500"));
        EXPECT_EQ(a.lines[0].credit, rs("0"));
    }
}

TEST(PPFLedgerSideTest, TypesAndBalanceText)
{
    struct Case {
        int type;
        PPFLedgerSide side;
    };
    // Types 51, 61 and 0 pin the fallback: a type that is neither credit, debit nor other gets no
    // side, so it can't move the balance.
    for (const Case& c : {Case{1, PPFLedgerSide::Credit}, Case{3, PPFLedgerSide::Credit}, Case{8, PPFLedgerSide::Credit},
                          Case{10, PPFLedgerSide::Credit}, Case{11, PPFLedgerSide::Credit},
                          Case{2, PPFLedgerSide::Debit}, Case{5, PPFLedgerSide::Debit}, Case{6, PPFLedgerSide::Debit},
                          Case{7, PPFLedgerSide::Debit}, Case{9, PPFLedgerSide::Debit}, Case{4, PPFLedgerSide::Other},
                          Case{51, PPFLedgerSide::None}, Case{61, PPFLedgerSide::None}, Case{0, PPFLedgerSide::None}})
        EXPECT_EQ(PPFLedgerSideOf(c.type), c.side) << c.type;
    // Digits are grouped the Indian way, the last three and then in twos, with two decimals. A
    // zero date prints as nothing, but the separator stays.
    EXPECT_EQ(PPFLedgerBalanceText(*dao::Date::fromDmy("01/04/2024"), *dao::Currency::parse("1234567.5")),
              "01/04/2024 :: 12,34,567.50");
    EXPECT_EQ(PPFLedgerBalanceText(dao::Date(), dao::Currency()), " :: 0.00");
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
