// What an RD account pays on closing where the payout takes savings
// interest, with the savings interest the program installs for it: an
// account continued with deposits after its five years, on its maturity day
// and after, and a death closing that the death table has no row for, on
// both sides of a savings-rate change.
#include "sb_fixture.h"

#include <schemes/sb_interest.h>

#include <rd/rules_rd.h>

#include <string>

namespace kd::schemes::testing {
namespace {

// Savings interest as the test's function answers it.
class FakeSBInterest final : public schemes::rd::SBInterest {
public:
    explicit FakeSBInterest(std::function<dao::Currency(dao::Date, dao::Date, dao::Currency)> fn) : fn_(std::move(fn)) {}
    dao::Currency forMonths(dao::Date from, dao::Date to, dao::Currency amount) override { return fn_(from, to, amount); }

private:
    std::function<dao::Currency(dao::Date, dao::Date, dao::Currency)> fn_;
};

class RDPayoutWithSavings : public SchemeFiles {
protected:
    void SetUp() override
    {
        SchemeFiles::SetUp();
        if (HasFatalFailure()) return;
        // As the program's start-up wires it.
        kd::schemes::rd::sbIntForMonths().provide(std::make_shared<FakeSBInterest>(
            [](dao::Date from, dao::Date to, dao::Currency amount) { return sb::GetSBIntForMonths(from, to, amount); }));
        addSBRate("01/03/2001", 3.5);
        addSBRate("01/12/2011", 4.0);
    }
    void TearDown() override
    {
        kd::schemes::rd::sbIntForMonths().clear();
        SchemeFiles::TearDown();
    }

    static void addAccount(int rdId, const std::string& pass, const std::string& mat, int deno, int count,
                           const std::string& extnType)
    {
        kd::gdbPos.execute("INSERT INTO RD_Main (RD_IdNo, Pass_Date, Open_Date, Mat_Date, Deno_Amt, Deno_Cnt, Status, "
                           "Extn_Type) VALUES (?, ?, ?, ?, ?, ?, 1, ?)",
                           dao::opt::FailOnError, {rdId, dmy(pass), dmy(pass), dmy(mat), deno, count, extnType});
    }
    // `count` monthly deposits of `amount` on the 5th, from `month` of `year` on.
    static void addDeposits(int rdId, int tranFrom, int year, int month, int count, const std::string& amount)
    {
        for (int i = 0; i < count; ++i) {
            const int m = month - 1 + i;
            kd::gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Type, Tran_Date, Tran_Amt, IrRegular_Amt, "
                               "Gap_Mnth, IsDisHonoured) VALUES (?, ?, 1, ?, ?, 0, 0, 0)",
                               dao::opt::FailOnError,
                               {rdId, tranFrom + i, dao::Date::fromYmd(year + m / 12, m % 12 + 1, 5), rs(amount)});
        }
    }
    static dao::Currency payout(int rdId, const std::string& closing, bool death = false)
    {
        dao::Currency irregular, withdrawalDue;
        return schemes::rd::GetRDPrematValue(rdId, dmy(closing), death, irregular, withdrawalDue, kd::gdbPos);
    }
};

TEST_F(RDPayoutWithSavings, AnAccountContinuedWithDepositsPaysThePublishedAmountsOnMaturityAndAfter)
{
    kd::gdbRates.execute("INSERT INTO RDIntRates (Date_wef, RD_INTRATES, RD_AmountPayable) VALUES (?, 6.5, 709.91)",
                         dao::opt::FailOnError, {dmy("01/07/2023")});
    // Rs 100 a month passed 01/07/2023 at 6.5 %, continued with deposits
    // from 01/07/2028 for one to five years, every instalment paid.
    struct Case {
        int years;
        const char* maturity;
        const char* dayAfter;
        const char* amount;
    };
    const Case cases[] = {
        {1, "30/06/2029", "01/07/2029", "8814.76"},  {2, "30/06/2030", "01/07/2030", "10644.70"},
        {3, "30/06/2031", "01/07/2031", "12596.52"}, {4, "30/06/2032", "01/07/2032", "14678.33"},
        {5, "30/06/2033", "01/07/2033", "16898.80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.years);
        const int id = c.years;
        addAccount(id, "01/07/2023", c.maturity, 100, 60 + 12 * c.years,
                   "1[01/07/2028]D" + std::to_string(c.years) + "$");
        addDeposits(id, 1000 * id, 2028, 7, 12 * c.years, "100");
        EXPECT_EQ(payout(id, c.maturity), rs(c.amount));
        // Closed the day after: no less, and no savings month has passed yet.
        EXPECT_EQ(payout(id, c.dayAfter), rs(c.amount));
    }
    // A month after maturity: one month's savings interest at 4 % (29.38,
    // in whole rupees) on the maturity amount.
    EXPECT_EQ(payout(1, "31/07/2029"), rs("8843.76"));
}

TEST_F(RDPayoutWithSavings, ADeathClosingWithoutATableRowPaysTheDepositsWithSavingsInterest)
{
    // Rs 1000 a month paid on the 5th for twelve months, the holder dying
    // in the thirteenth; the death table has no row.
    addAccount(1, "01/01/2010", "31/12/2014", 1000, 12, "");
    addDeposits(1, 100, 2010, 1, 12, "1000");
    addAccount(2, "01/01/2011", "31/12/2015", 1000, 12, "");
    addDeposits(2, 200, 2011, 1, 12, "1000");
    // All at 3.5 %: a month's interest on what was in by the month's 10th,
    // 3 + 6 + 9 + 12 + 15 + 18 + 20 + 23 + 26 + 29 + 32 for the first eleven
    // months, 35 on the 12000 of December and 35 on it to the closing.
    EXPECT_EQ(payout(1, "15/01/2011", true), rs("12263"));
    // The rate went to 4 % on 01/12/2011: the ten months to November at
    // 3.5 % (161), November's month on 11000 at 4 % (37), then 40 and 40.
    EXPECT_EQ(payout(2, "15/01/2012", true), rs("12278"));
    // Not more than a year held: nothing.
    EXPECT_EQ(payout(2, "31/12/2011", true), dao::Currency());

    // With a row for twelve instalments, the table's amount per Rs 10 is paid.
    kd::gdbRates.execute("INSERT INTO RD_RetAmtDeath (Date_EFROM, Month, Amount_Payable) VALUES (?, 12, 124.5)",
                         dao::opt::FailOnError, {dmy("01/04/2011")});
    EXPECT_EQ(payout(2, "15/01/2012", true), rs("12450"));
}

}  // namespace
}  // namespace kd::schemes::testing
