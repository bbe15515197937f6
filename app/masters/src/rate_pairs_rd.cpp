// The recurring deposit's tables: interest, rebate and withdrawal interest;
// commission and incentive.
#include "form_helpers.h"
#include "rate_pairs.h"

#include <kd/data/rd_maturity.h>

#include <cmath>

namespace kd::masters {

namespace {

// Long enough for an account and its extensions; the maturity value is
// summed month by month, so the period is kept to a sensible size.
constexpr double kRdLongestYears = 50;

bool sameRdNumber(const dao::Variant& a, const dao::Variant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return std::fabs(a.toDouble() - b.toDouble()) < 1e-9;
}

RatePair rdInterestPair() {
    RatePair p = namedPair("frmRDIntCommRates", "RD Interest Rates", rateDialogs(data::Scheme::RD).interest,
                           "RD Interest Rates New Entry", "RDIntRates", "O_RDIntRates", {"Date_wef"});
    p.grid = {{"Date    w.e.f.", "Date_wef"},
              {"Interest Rate", "RD_INTRATES"},
              {"Maturity Period", "RD_NoOfYears"},
              {"Rebate Rate(<12 months)", "RD_RebateInterest"},
              {"Rebate Rate(>11 months)", "RD_RebateInterest1"},
              {"Withdrawal Rate", "RD_WInterest"},
              {"Default Rate", "RD_DefaultInterest"}};

    RateInput period{"mhrMatPeriod", "Maturity Period(in Yr)", "RD_NoOfYears", RateInput::Kind::Real,
                     RateInput::Range::Positive};
    // The rebates are rupees per Rs 10 of instalment, not percent.
    RateInput rebate{"mhrRebate", "Rebate Rate for <=11 months ", "RD_RebateInterest", RateInput::Kind::Real,
                     RateInput::Range::NotNegative};
    RateInput rebate1{"mhrRebate1", "Rebate Rate for >11 months", "RD_RebateInterest1", RateInput::Kind::Real,
                      RateInput::Range::NotNegative};
    // Nothing reads the default rate and the shipped rows leave it blank.
    RateInput defaultRate = percentInput("mhrDefautRate", "Default Rate", "RD_DefaultInterest");
    defaultRate.required = false;
    p.inputs = {dateInput("Date_wef"),
                percentInput("mhrIntRate", "Interest Rate", "RD_INTRATES"),
                period,
                rebate,
                rebate1,
                percentInput("mhrWdlInterest", "Withdrawal Interest", "RD_WInterest"),
                defaultRate};
    p.listDelete = true;
    p.note =
        "The maturity value of Rs 10 a month is worked out from the interest rate and the maturity period, "
        "compounded quarterly as the post office publishes it.";

    p.check = [](const dao::RowValues& row, bool) {
        const double years = row.at("RD_NoOfYears").toDouble();
        if (data::rdPeriodMonths(years) < 1 || years > kRdLongestYears) {
            detail::infoBox("Maturity Period(in Yr) must be from one month to 50 years.", "VELTRA");
            return false;
        }
        return true;
    };
    // The maturity look-up pays RD_AmountPayable / 10 per rupee of instalment,
    // so every row needs it; an edit that keeps the rate and the period keeps
    // the stored value, which may be a published figure the rule strays from.
    p.derive = [](RateSave& s) {
        const dao::Variant& rate = s.row.at("RD_INTRATES");
        const dao::Variant& years = s.row.at("RD_NoOfYears");
        if (!s.add) {
            dao::Recordset old = s.db.openRecordset(
                "SELECT RD_INTRATES, RD_NoOfYears, RD_AmountPayable FROM RDIntRates WHERE Date_wef = ?",
                dao::RecordsetType::Snapshot, dao::opt::None, {s.oldKey.at("Date_wef")});
            const bool keep = !old.eof() && !old.value("RD_AmountPayable").isNull() &&
                              sameRdNumber(old.value("RD_INTRATES"), rate) &&
                              sameRdNumber(old.value("RD_NoOfYears"), years);
            old.close();
            if (keep) return;
        }
        s.row["RD_AmountPayable"] = data::rdMaturityPerTen(rate.toDouble(), years.toDouble());
    };
    return p;
}

RatePair rdCommissionPair() {
    RatePair p = namedPair("frmRDCommIncentive", "RD Commission/Incentive Rates",
                           rateDialogs(data::Scheme::RD).commission,
                           "RD Commission/Incentive Addition", "RDCommIncRates", "O_RD_Comm", {"RD_DateWef"});
    p.grid = {{"SrNo", ""},
              {"Date w.e.f.", "RD_DateWef"},
              {"Commission Rate", "RD_CommRates"},
              {"Incentive Rate", "RD_IncenRates"}};
    p.inputs = {dateInput("RD_DateWef"), percentInput("mhrCommRate", "Commission Rate", "RD_CommRates"),
                percentInput("mhrIncRate", "Incentive Rates", "RD_IncenRates")};
    p.deleteText = "Commission Incentive Table";
    p.gridName = "SSDBGCommTable";
    p.listDelete = true;
    p.okCaption = "&OK";
    // This dialog has always waited for the last input, not the date.
    p.okAfter = "mhrIncRate";
    return p;
}

}  // namespace

void addRDPairs(std::vector<RatePair>& v) {
    v.push_back(rdInterestPair());
    v.push_back(rdCommissionPair());
}

}  // namespace kd::masters
