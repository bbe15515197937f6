// Every year's interest drawn through the interest posting, then the account
// closed at maturity: each year is offered once whichever day it is drawn
// on (its last day, its anniversary, or the maturity date), and the closing
// pays the deposit with nothing left over and nothing taken back. 10,000 for
// five years passed 10/04/2024 at 7.5 % compounded quarterly: 771.36 a year.
#include "td_interest_fixture.h"

#include <td/closure.h>
#include <td/interest_withdrawal.h>

#include <kd/data/rates_source.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::schemes::td {
namespace {

class TdDrawnToClosure : public testing::TdInterestFiles {
protected:
    void SetUp() override
    {
        TdInterestFiles::SetUp();
        if (HasFatalFailure()) return;
        kd::data::rates::addRatesSourceRows(
            kd::gdbRates, kd::data::rates::readRatesSource(std::string(KD_TD_SHIPPED_RATES) + "/SB_IntRates.csv"));
        addTD(1, "10/04/2024", 5, "10000", "09/04/2029");
    }
    // The interest offered on `on`, drawn whole.
    dao::Currency drawAll(const char* on)
    {
        const dao::Currency offered = interestAvailable(*findInterestAccount(kd::gdbPos, 1), dmy(on));
        if (offered > dao::Currency()) {
            IntWdrlEntry e;
            e.fdId = 1;
            e.date = dmy(on);
            e.amount = offered;
            postInterestWithdrawal(kd::gdbPos, e);
        }
        return offered;
    }
};

TEST_F(TdDrawnToClosure, EachYearIsDrawnOnceAndTheClosingPaysTheDepositAlone)
{
    struct Road {
        const char* what;
        std::vector<std::pair<const char*, const char*>> drawings;  // date, interest offered
    };
    const std::vector<Road> roads = {
        {"on each year's last day",
         {{"09/04/2025", "771.36"},
          {"10/04/2025", "0"},
          {"09/04/2026", "771.36"},
          {"09/04/2027", "771.36"},
          {"09/04/2028", "771.36"},
          {"09/04/2029", "771.36"}}},
        {"on each anniversary, the last on the maturity date",
         {{"10/04/2025", "771.36"},
          {"10/04/2026", "771.36"},
          {"10/04/2027", "771.36"},
          {"10/04/2028", "771.36"},
          {"09/04/2029", "771.36"}}},
        {"twice", {{"20/08/2026", "1542.72"}, {"09/04/2029", "2314.08"}}},
    };
    for (const Road& r : roads) {
        kd::gdbPos.execute("DELETE FROM FD_Tran");
        kd::gdbPos.execute("UPDATE FD_Main SET Int_Bal = 0, IntDate_Upto = Null, Mat_IntBal = 3856.80");
        for (const auto& [on, offered] : r.drawings) EXPECT_EQ(drawAll(on), rs(offered)) << r.what << " " << on;
        EXPECT_EQ(interestFields(1), "0 09/04/2029 0") << r.what;
        const TDClosingAmounts paid = TDClosingAmount(*readTDClosingAccount(1), dmy("09/04/2029"), false);
        EXPECT_EQ(paid.road, TDClosingRoad::Maturity);
        EXPECT_EQ(paid.termInterest, rs("0")) << r.what;
        EXPECT_EQ(paid.payable, rs("10000")) << r.what;
    }
}

TEST_F(TdDrawnToClosure, ClosingAfterFourYearsDrawnPaysTheLastYearOnce)
{
    for (const char* on : {"10/04/2025", "10/04/2026", "10/04/2027", "10/04/2028"}) drawAll(on);
    EXPECT_EQ(interestFields(1), "0 10/04/2028 771.36");
    const TDClosingAmounts paid = TDClosingAmount(*readTDClosingAccount(1), dmy("09/04/2029"), false);
    EXPECT_EQ(paid.interestBal, rs("771.36"));
    EXPECT_EQ(paid.payable, rs("10771.36"));
}

}  // namespace
}  // namespace kd::schemes::td
