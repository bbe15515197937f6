// Withdrawals: the limits within the first term and in an extension block,
// the date check, the one posting that repays the loan first, and closing
// dates.
#include "ppf_fixture.h"

#include <ppf/closure.h>
#include <ppf/engine.h>
#include <ppf/loan_checks.h>
#include <ppf/records.h>
#include <ppf/withdrawal.h>

#include <kd/data/rules_codes.h>

#include <testsupport/table_rows.h>

#include <dao/error.h>

#include <functional>
#include <vector>

namespace kd::schemes::ppf {
namespace {

namespace T = data::rules::PPFTranType;

class PPFWithdrawal : public testing::PPFFilesAt8 {
protected:
    static void post(std::int32_t id, std::int16_t type, const std::string& date, const std::string& amount)
    {
        PostPPFTran(posting(id, type, date, amount));
    }
    static std::vector<std::string> ledger()
    {
        std::vector<std::string> all;
        for (const char* t : {"PPF_Main", "PPF_FinYr", "PPF_Tran"})
            for (const std::string& r : kd::test::tableRows(kd::gdbPos, t, t == std::string("PPF_Tran") ? "Tran_Idno" : "PPF_Idno"))
                all.push_back(std::string(t) + ": " + r);
        return all;
    }
};

// The worked figures: halves go to the even rupee; the block's cap counts
// what was already withdrawn in it.
TEST(PPFWithdrawalLimits, TermAndExtensionFigures)
{
    auto r = [](const char* t) { return *dao::Currency::parse(t); };
    struct Term {
        const char* p;
        const char* q;
        const char* allowed;
    };
    for (const Term& c : {Term{"15001", "20000", "7500"}, Term{"15003", "20000", "7502"}, Term{"20000", "20000", "10000"},
                          Term{"30000", "12345", "6172"}, Term{"12346.50", "90000", "6173"}})
        EXPECT_EQ(TermWdrlAllowed(r(c.p), r(c.q)), r(c.allowed)) << c.p << " " << c.q;
    struct Ext {
        const char* b;
        const char* withdrawn;
        const char* allowed;
    };
    for (const Ext& c : {Ext{"100000", "0", "60000"}, Ext{"100000", "25000", "35000"}, Ext{"100000", "70000", "0"},
                         Ext{"12345.85", "0", "7408"}, Ext{"2500.83", "0", "1500"}})
        EXPECT_EQ(ExtensionWdrlAllowed(r(c.b), r(c.withdrawn)), r(c.allowed)) << c.b << " " << c.withdrawn;
}

// Blocks run by financial years from the first maturity: 10/06/2025 lies in
// the 2025 - 2026 year, the first of block 2.
TEST(PPFWithdrawalLimits, ExtensionBlocks)
{
    const dao::Date first = *dao::Date::fromDmy("31/03/2020");
    struct Case {
        const char* date;
        int block;
        const char* start;
    };
    for (const Case& c : {Case{"10/06/2020", 1, "31/03/2020"}, Case{"15/02/2021", 1, "31/03/2020"},
                          Case{"15/03/2025", 1, "31/03/2020"}, Case{"10/06/2025", 2, "31/03/2025"},
                          Case{"10/01/2026", 2, "31/03/2025"}, Case{"01/04/2030", 3, "31/03/2030"}}) {
        const int b = ExtensionBlock(first, *dao::Date::fromDmy(c.date));
        EXPECT_EQ(b, c.block) << c.date;
        EXPECT_EQ(ExtensionBlockStart(first, b).toDmy(), c.start) << c.date;
    }
}

TEST_F(PPFWithdrawal, DateCheck)
{
    // Passed 15/06/2005, first maturity 31/03/2021; the ledger reaches 2010 - 2011.
    const std::int32_t id = seedAccount("15/06/2005", "31/03/2021");
    seedYear(id, "01/04/2009", "8000", "1000");
    seedYear(id, "01/04/2010", "10000", "400");
    const std::int32_t fed = seedAccount("15/06/2005", "31/03/2021");
    seedYear(fed, "01/04/2010", "10000", "500");
    // Extended once to 31/03/2025; past the first term no year is missed.
    const std::int32_t ext = seedAccount("01/04/2005", "31/03/2025", 1, "1W/");
    seedYear(ext, "01/04/2021", "90000");
    struct Case {
        std::int32_t id;
        const char* date;  // "" : none
        WdrlDateCheck want;
    };
    using W = WdrlDateCheck;
    for (const Case& c : {Case{id, "", W::Invalid}, Case{id, "14/06/2005", W::Invalid}, Case{id, "15/06/2005", W::Valid},
                          Case{id, "31/03/2011", W::Valid},
                          // the next year, after one below the minimum then in force (500)
                          Case{id, "01/04/2011", W::Discontinued}, Case{fed, "01/04/2011", W::Valid},
                          Case{fed, "01/04/2012", W::Discontinued}, Case{id, "31/03/2021", W::Discontinued},
                          Case{id, "01/04/2021", W::AfterMaturity}, Case{ext, "31/03/2025", W::Valid},
                          Case{ext, "01/04/2025", W::AfterMaturity}}) {
        const std::optional<dao::Date> d = *c.date ? std::optional<dao::Date>(dmy(c.date)) : std::nullopt;
        EXPECT_EQ(PPFWdrlDateCheck(c.id, d), c.want) << c.id << " " << c.date;
    }
}

// The year before the withdrawal's not yet closed: it is closed as a posting
// would, its withdrawal and loan deducted, and nothing is written.
TEST_F(PPFWithdrawal, TermRuleClosesTheYearBeforeWithoutWriting)
{
    const std::int32_t id = seedAccount("15/06/2005", "31/03/2021");
    seedYear(id, "01/04/2008", "30000", "1000", "31000");
    seedYear(id, "01/04/2009", "31000", "1000", "10000");
    seedYear(id, "01/04/2010", "10000");
    post(id, T::Deposit, "05/04/2010", "5000");
    post(id, T::Withdrawal, "10/10/2010", "1500");
    post(id, T::LoanTaken, "10/10/2010", "500");
    const std::vector<std::string> before = ledger();

    // (15000 x 6 + 13000 x 6) x 8 / 1200 = 1120; 10000 + 5000 + 1120 - 1500 - 500.
    const WdrlLimit late = PPFWdrlAllowed(id, dmy("10/05/2011"));
    EXPECT_EQ(late.allowed, rs("7060"));
    EXPECT_EQ(late.refusal, "");
    EXPECT_EQ(ledger(), before);

    struct Case {
        const char* date;
        const char* allowed;
        const char* refusal;
    };
    // 2010 - 2011 already holds a withdrawal: nothing more, and nothing said.
    for (const Case& c : {Case{"31/03/2011", "0", ""}, Case{"12/12/2010", "0", ""}, Case{"01/04/2011", "7060", ""}}) {
        const WdrlLimit got = PPFWdrlAllowed(id, dmy(c.date));
        EXPECT_EQ(got.allowed, rs(c.allowed)) << c.date;
        EXPECT_EQ(got.refusal, c.refusal) << c.date;
    }
    EXPECT_EQ(ledger(), before);
}

TEST_F(PPFWithdrawal, OneWithdrawalAYear)
{
    const std::int32_t id = seedAccount("15/06/2005", "31/03/2021");
    seedYear(id, "01/04/2008", "20000");
    seedYear(id, "01/04/2010", "16000", "1000");
    seedYear(id, "01/04/2011", "15001");
    // Start year 2010 is the 6th financial year of an account passed in 2005 - 2006.
    const WdrlLimit early = PPFWdrlAllowed(id, dmy("31/03/2011"));
    EXPECT_EQ(early.allowed, rs("0"));
    EXPECT_EQ(early.refusal, kWdrlTooEarly);
    EXPECT_EQ(PPFWdrlAllowed(id, dmy("01/05/2011")).allowed, rs("7500"));
    post(id, T::Withdrawal, "01/05/2011", "1000");
    const WdrlLimit again = PPFWdrlAllowed(id, dmy("01/03/2012"));
    EXPECT_EQ(again.allowed, rs("0"));
    EXPECT_EQ(again.refusal, "");
}

// In an extension the block's opening balance is the closing one of the year
// ending on its start; what the block already paid out comes off the 60 %.
TEST_F(PPFWithdrawal, ExtensionCapCountsTheBlocksWithdrawals)
{
    const std::int32_t id = seedAccount("15/06/2004", "31/03/2030", 2, "1D/2D/");
    seedYear(id, "01/04/2019", "90000", "0", "100000");
    seedYear(id, "01/04/2024", "150000", "0", "160000");
    seedYear(id, "01/04/2025", "160000");
    addTran(id, "31/03/2020", T::Withdrawal, "5000");           // before block 1
    addTran(id, "15/06/2020", T::Withdrawal, "25000");
    addTran(id, "15/06/2021", T::Withdrawal, "9000", true);     // dishonoured
    addTran(id, "15/06/2025", T::Withdrawal, "16000");          // block 2
    const std::vector<std::string> before = ledger();
    struct Case {
        const char* date;
        const char* allowed;
    };
    for (const Case& c : {Case{"10/06/2022", "35000"}, Case{"15/03/2025", "35000"},  // 60000 - 25000
                          Case{"10/01/2026", "80000"}}) {                            // 96000 - 16000
        EXPECT_EQ(PPFWdrlAllowed(id, dmy(c.date)).allowed, rs(c.allowed)) << c.date;
        EXPECT_EQ(ledger(), before) << c.date;
    }
}

// Repay, then withdraw, both on the date; a posting refused writes nothing.
TEST_F(PPFWithdrawal, RepaymentAndWithdrawalAreOnePosting)
{
    const std::int32_t id = seedAccount("15/06/2005", "31/03/2021");
    seedYear(id, "01/04/2011", "20000");
    post(id, T::LoanTaken, "10/05/2011", "3000");
    PostPPFWithdrawal(id, dmy("20/06/2011"), rs("7000"));
    PPFAccount a;
    ASSERT_TRUE(PPFAccount::find(kd::gdbPos, id, a));
    EXPECT_EQ(a.balAmt, rs("0"));
    std::vector<std::string> rows;
    for (const PPFTransaction& t : PPFTransaction::ofAccount(kd::gdbPos, id))
        if (!t.machGen) rows.push_back(t.tranDate.toDmy() + " " + std::to_string(t.tranType) + " " + t.tranAmt.toString());
    EXPECT_EQ(rows, (std::vector<std::string>{"10/05/2011 2 3000", "20/06/2011 3 3000", "20/06/2011 5 7000"}));

    EXPECT_ANY_THROW(PostPPFWithdrawal(id + 99, dmy("20/06/2011"), rs("7000")));
    kd::gdbPos.execute("UPDATE PPF_Main SET Bal_Amt = 100 WHERE PPF_Idno = ?", dao::opt::FailOnError, {id});
    const std::vector<std::string> withLoan = ledger();
    // A date before the first year has no year to take the repayment.
    EXPECT_ANY_THROW(PostPPFWithdrawal(id, dmy("20/06/2004"), rs("10")));
    EXPECT_EQ(ledger(), withLoan);
}

// Money paid out of an account (a withdrawal, a loan, the closure) is paid on
// a day that has come: each posting refuses a day after today itself,
// whoever calls it, and writes nothing; the window's date checks say so too.
TEST_F(PPFWithdrawal, PaymentsOutDatedAfterTodayAreRefusedAndWriteNothing)
{
    const dao::ClockScope clock(dmy("20/06/2011"));
    const std::int32_t id = seedAccount("15/06/2005", "31/03/2021");
    seedYear(id, "01/04/2011", "20000");
    EXPECT_EQ(PPFWdrlDateCheck(id, dmy("21/06/2011")), WdrlDateCheck::Ahead);
    EXPECT_EQ(PPFClosingDateCheck(id, dmy("21/06/2011")), ClosingDateCheck::Ahead);
    EXPECT_EQ(PPFWdrlDateCheck(id, dmy("20/06/2011")), WdrlDateCheck::Valid);
    const std::vector<std::string> before = ledger();
    struct Case {
        const char* what;
        const char* day;
        std::function<void(dao::Date)> post;
        const char* why;
    };
    const Case cases[] = {
        {"withdrawal", "21/06/2011", [id](dao::Date d) { PostPPFWithdrawal(id, d, rs("1000")); },
         "Withdrawal Date can't be after today"},
        {"withdrawal years ahead", "15/08/2099", [id](dao::Date d) { PostPPFWithdrawal(id, d, rs("1000")); },
         "Withdrawal Date can't be after today"},
        {"loan", "21/06/2011", [id](dao::Date d) { PostPPFLoan(id, d, rs("1000")); }, "Loan Date can't be after today"},
        {"closure", "21/06/2011", [id](dao::Date d) { ClosePPFAccount(id, d); }, "Maturity Date can't be after today"},
    };
    for (const Case& c : cases) {
        try {
            c.post(dmy(c.day));
            ADD_FAILURE() << c.what << " was posted";
        } catch (const dao::Error& e) {
            EXPECT_EQ(e.description(), c.why) << c.what;
        }
        EXPECT_EQ(ledger(), before) << c.what;
    }
    // Today's is paid.
    PostPPFWithdrawal(id, dmy("20/06/2011"), rs("1000"));
    EXPECT_NE(ledger(), before);
}

// Back-dated, the repayment and the withdrawal are written with one
// recalculation: an edited interest credit of a later year is asked about
// once, before the transaction, and kept as answered.
TEST_F(PPFWithdrawal, BackDatedPairAsksAboutEditedCreditsFirst)
{
    const std::int32_t id = seedAccount("01/04/2005", "31/03/2020");
    seedYear(id, "01/04/2005", "0");
    for (int y = 2005; y <= 2012; ++y) {
        post(id, T::Deposit, "01/04/" + std::to_string(y), "10000");
        if (y == 2009) post(id, T::LoanTaken, "10/05/2009", "2000");
    }
    kd::gdbPos.execute("UPDATE PPF_Tran SET Tran_Amt = 5000, Edit_Amt = 7000, ReCal_Int = -1 "
                       "WHERE PPF_Idno = ? AND Tran_Type = 11 AND Tran_Date = ?",
                       dao::opt::FailOnError, {id, dmy("31/03/2012")});
    std::vector<EditedCredit> asked;
    PostPPFWithdrawal(id, dmy("10/05/2011"), rs("1000"), kd::gdbPos, kd::gdbRates, [&](const EditedCredit& q) {
        EXPECT_FALSE(dao::anyTransactionOpen());
        asked.push_back(q);
        return q.stored;
    });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].yearEnd, dmy("31/03/2012"));
    EXPECT_EQ(asked[0].stored, rs("5000"));
    std::vector<std::string> rows;
    for (const PPFTransaction& t : PPFTransaction::ofAccount(kd::gdbPos, id))
        if (t.tranType == T::LoanRepay || t.tranType == T::Withdrawal || t.tranDate == dmy("31/03/2012"))
            rows.push_back(t.tranDate.toDmy() + " " + std::to_string(t.tranType) + " " + t.tranAmt.toString());
    EXPECT_EQ(rows, (std::vector<std::string>{"10/05/2011 3 2000", "10/05/2011 5 1000", "31/03/2012 11 5000"}));
    PPFAccount a;
    ASSERT_TRUE(PPFAccount::find(kd::gdbPos, id, a));
    EXPECT_EQ(a.balAmt, rs("0"));
}

TEST_F(PPFWithdrawal, ClosingDates)
{
    // Passed 15/06/2000 (first maturity 31/03/2016, matured from the 1 April
    // after it), extended once.
    const std::int32_t id = seedAccount("15/06/2000", "31/03/2021", 1, "1D/");
    addTran(id, "20/05/2017", T::Deposit, "500", true);
    const std::int32_t feb = seedAccount("10/02/2001", "31/03/2016");
    // Passed on 1 April 2010: fifteen whole years after 2010-2011 end on 31/03/2026.
    const std::int32_t april = seedAccount("01/04/2010", "31/03/2026");
    using C = ClosingDateCheck;
    struct Case {
        std::int32_t id;
        const char* date;
        C want;
    };
    for (const Case& c : {Case{id, "", C::Invalid}, Case{id, "14/06/2000", C::Invalid},
                          Case{id, "31/03/2006", C::Invalid}, Case{id, "01/04/2006", C::Premature},
                          Case{feb, "31/03/2006", C::Invalid}, Case{feb, "01/04/2006", C::Premature},
                          Case{id, "30/03/2016", C::Premature}, Case{id, "31/03/2016", C::Premature},
                          Case{id, "01/04/2016", C::Matured}, Case{id, "10/10/2018", C::Matured},
                          Case{april, "31/03/2025", C::Premature}, Case{april, "30/03/2026", C::Premature},
                          Case{april, "31/03/2026", C::Premature}, Case{april, "01/04/2026", C::Matured}}) {
        const std::optional<dao::Date> d = *c.date ? std::optional<dao::Date>(dmy(c.date)) : std::nullopt;
        EXPECT_EQ(PPFClosingDateCheck(c.id, d), c.want) << c.id << " " << c.date;
    }
    // The year-end credit the ledger keeps on its latest year, the closing
    // date's own, is taken off by the closure; one of a later year blocks it,
    // and so does the closing year's once a later year is on the ledger.
    seedYear(id, "01/04/2017", "50000");
    addTran(id, "31/03/2018", T::IntCredit, "900");
    kd::gdbPos.execute("UPDATE PPF_Tran SET Mach_Gen = 1 WHERE PPF_Idno = ? AND Tran_Type = 11", dao::opt::FailOnError, {id});
    EXPECT_EQ(PPFClosingDateCheck(id, dmy("10/10/2017")), C::Matured);
    EXPECT_EQ(PPFClosingDateCheck(id, dmy("31/03/2017")), C::TranAfter);
    seedYear(id, "01/04/2018", "50900");
    EXPECT_EQ(PPFClosingDateCheck(id, dmy("10/10/2017")), C::TranAfter);
    kd::gdbPos.execute("DELETE FROM PPF_FinYr WHERE PPF_Idno = ? AND FinYearB = ?", dao::opt::FailOnError,
                       {id, dmy("01/04/2018")});
    addTran(id, "20/05/2017", T::Deposit, "500");
    EXPECT_EQ(PPFClosingDateCheck(id, dmy("19/05/2017")), C::TranAfter);
    EXPECT_EQ(PPFClosingDateCheck(id, dmy("20/05/2017")), C::Matured);
}

}  // namespace
}  // namespace kd::schemes::ppf
