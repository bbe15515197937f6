// The interest-rate tables of TD, MIS, SCSS, PPF and SB, and the TDS rates.
#include "form_helpers.h"
#include "rate_pairs.h"

#include <kd/data/scheme_files.h>

#include <cstdio>

namespace kd::masters {

namespace {

constexpr const char* kInterestTitle = "VELTRA";

// The TD interest modes, by code. The list's grid has shorter names for one.
const std::vector<std::string>& tdModeChoices() {
    static const std::vector<std::string> names{"Simple", "Compounded Yearly", "Compounded HalfYearly",
                                                "Compounded Quarterly", "Compounded Monthly"};
    return names;
}

std::string tdModeGridName(const dao::Variant& code) {
    static const char* const names[] = {"Simple", "Compounded Yearly", "Compounded H/Yearly",
                                        "Compounded Quarterly", "Compounded Monthly"};
    if (code.isNull() || !code.isNumeric()) return {};
    const long c = code.toLong();
    // A code no mode has shows nothing rather than a wrong name.
    return c >= 0 && c < 5 ? names[c] : std::string();
}

// An MIS account opened before 1 December 2011 ran six years; from that day five.
dao::Variant misTermYears(const dao::Variant& date) {
    if (!date.isDate()) return dao::Null;
    return date.toDate() < dao::Date::fromDmy("01/12/2011").value() ? 6 : 5;
}

std::string misTermText(const dao::Variant& date) {
    return rateCellText(misTermYears(date));
}

// The TDS grid shows its rates as money is shown: two decimals.
std::string twoDecimals(const dao::Variant& v) {
    if (v.isNull() || !v.isNumeric()) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v.toDouble());
    return buf;
}

RateInput termShown(const std::string& control, std::function<dao::Variant(const dao::RowValues&)> from) {
    RateInput in{control, "Maturity Period", "Maturity Period", RateInput::Kind::Integer};
    in.required = false;
    in.shownFrom = std::move(from);
    return in;
}

dao::Variant valueOf(const dao::RowValues& row, const std::string& column) {
    const auto it = row.find(column);
    return it == row.end() ? dao::Variant(dao::Null) : it->second;
}

RatePair tdInterestPair() {
    // One row per term of each effective date.
    RatePair p = namedPair("frmFDIntCommRates", "Fixed Deposit Interest Rates", rateDialogs(data::Scheme::FD).interest,
                           "Fixed Deposit Interest Entry", "FD_InterestRates", "O_FDIntRates",
                           {"Date_efrom", "NoOf_Yrs"});
    RateColumn mode{"Interest Mode", "Calc_Mode"};
    mode.text = tdModeGridName;
    p.grid = {{"Date w.e.f.", "Date_efrom"},    {"Int.Rate(p.a.)", "Int_Rate"},
              {"Maturity Period", "NoOf_Yrs"},  mode,
              {"Calc_mode", "Calc_Mode", true}, {"ReducePercentForPreMature", "ReducePercentForPreMature"}};
    RateInput term{"mhMatPeriod", "Maturity Period", "NoOf_Yrs", RateInput::Kind::Integer,
                   RateInput::Range::Positive};
    RateInput modes{"cmbIntMode", "Interest Mode", "Calc_Mode", RateInput::Kind::Choice};
    modes.choices = tdModeChoices();
    p.inputs = {dateInput("Date_efrom"), term,
                percentInput("mhrIntRate", "Interest Rate (per annum)", "Int_Rate"), modes,
                percentInput("mhrReducePercentForPreMature", "Reduce Percent For PreMature",
                             "ReducePercentForPreMature")};
    p.emptyMessage = "There is no entry in Fd Interest Rates Table !";
    p.check = [](const dao::RowValues& row, bool) {
        // The term is kept in a byte.
        if (valueOf(row, "NoOf_Yrs").toDouble() > 255) {
            detail::infoBox("Maturity Period must be 255 years or less.", kInterestTitle);
            return false;
        }
        // A premature closure would otherwise earn a negative rate.
        if (valueOf(row, "ReducePercentForPreMature").toDouble() > valueOf(row, "Int_Rate").toDouble()) {
            detail::infoBox("Reduce Percent For PreMature cannot be more than the Interest Rate.",
                            kInterestTitle);
            return false;
        }
        return true;
    };
    // Nothing reads the denomination; every save has always written 50.
    p.derive = [](RateSave& s) { s.row["Deno_Amt"] = 50; };
    return p;
}

// MIS and SCSS keep one rate per date and show the term of a deposit made under it.
RatePair depositRatePair(std::string list, std::string listCaption, std::string dialog,
                         std::string dialogCaption, std::string table, std::string empty,
                         std::function<dao::Variant(const dao::Variant&)> term,
                         std::function<std::string(const dao::Variant&)> termText) {
    RatePair p = namedPair(std::move(list), std::move(listCaption), std::move(dialog),
                           std::move(dialogCaption), std::move(table), "Date_efrom1", {"Date_efrom"});
    RateColumn termColumn{"Maturity Period", "Date_efrom"};
    termColumn.text = std::move(termText);
    p.grid = {{"Date w.e.f.", "Date_efrom"}, {"Interest Rate", "Int_Rate"}, termColumn};
    p.inputs = {dateInput("Date_efrom"), percentInput("mhrIntRate", "Interest Rate", "Int_Rate"),
                termShown("MhMatPeriod",
                          [term](const dao::RowValues& row) { return term(valueOf(row, "Date_efrom")); })};
    p.emptyMessage = std::move(empty);
    return p;
}

dao::Date rateDay(const dao::Variant& v) {
    return v.isNull() || v.isEmpty() ? dao::Date() : v.toDate().dateOnly();
}

// The first day a save alters: the row's date, or its old one when the row
// was moved from an earlier day.
dao::Date firstDayAltered(const RateSave& s, const std::string& column) {
    dao::Date from = rateDay(valueOf(s.row, column));
    const dao::Date old = s.add ? dao::Date() : rateDay(valueOf(s.oldKey, column));
    if (from.isZero() || (!old.isZero() && old < from)) from = old;
    return from;
}

kit::ServiceSlot<PPFRateChange> gPPFRateChange{"masters::ppfRateChange"};

void followPPFRatesFrom(dao::Date from) {
    if (from.isZero()) return;
    if (PPFRateChange* ppf = gPPFRateChange.get()) ppf->changedFrom(from);
}

RatePair ppfInterestPair() {
    RatePair p = namedPair("frmPPFIntCommRates", "PPF Interest Rates Entry", rateDialogs(data::Scheme::PPF).interest,
                           "PPF Interest Rates Entry", "PPFIntCommRates", "O_PPFIntRates", {"Date_wef"});
    p.grid = {{"Date w.e.f.", "Date_wef"},
              {"Interest Rate", "PPF_IntRate"},
              {"Maturity Period", "PPF_NoOfYear"},
              {"Loan Interest", "PPF_LoanInterest"}};
    // The period may be a fraction of years; an account of no years means nothing.
    RateInput period{"mhrMatPeriod", "Maturity Period", "PPF_NoOfYear", RateInput::Kind::Real,
                     RateInput::Range::Positive};
    p.inputs = {dateInput("Date_wef"), percentInput("mhrIntRate", "Interest Rate", "PPF_IntRate"), period,
                percentInput("mhrLoanInt", "Loan Interest", "PPF_LoanInterest")};
    p.emptyMessage = "There is no entry in PPF Interest/Commission Table !";
    p.deleteText = "Commission Table";
    // PPF balances follow the current rate: the accounts' years from the
    // first day the change alters are worked out again with the rate save.
    p.afterSave = [](const RateSave& s) { followPPFRatesFrom(firstDayAltered(s, "Date_wef")); };
    p.afterDelete = [](dao::Database&, const dao::RowValues& key) {
        followPPFRatesFrom(rateDay(valueOf(key, "Date_wef")));
    };
    return p;
}

RatePair tdsPair() {
    // The table has no index: the dialog finds its row by the date.
    RatePair p = namedPair("frmTDSRates", "TDS Rates", "frmTDSRatesAddition", "TDS Rate Addition", "TDS_Rate",
                           "", {"Date_EFrom"});
    RateColumn rate{"Rates", "Rate"}, cess{"EC_RATE", "ecRate"}, minimum{"Min TDS Amt.", "Min_TDSAmt"};
    rate.text = cess.text = twoDecimals;
    minimum.money = true;
    p.grid = {{"Date_Efrom", "Date_EFrom"}, rate, cess, minimum};
    // The year's income up to which nothing is deducted; 0 deducts from the first rupee.
    RateInput threshold{"mhrMinAmt", "Min TDS Amt.", "Min_TDSAmt", RateInput::Kind::Real,
                        RateInput::Range::NotNegative};
    threshold.initial = 0;
    // Rows from before the column came have none: blank reads as 0.
    threshold.required = false;
    p.inputs = {{"mhdDateEfom", "Date Efrom", "Date_EFrom", RateInput::Kind::Date},
                percentInput("mhrIntRates", "TDS Rates", "Rate"),
                percentInput("mhrECRates", "EC On TDS", "ecRate"), threshold};
    p.emptyMessage = "There is no entry in TDS Rates Table !";
    p.deleteText = "TDS Deduction Rate Table";
    p.okAtOnce = true;
    p.okCaption = "&OK";
    return p;
}

void markSBRatesFrom(dao::Date from) {
    if (from.isZero()) return;
    dao::afterTransactions([from] { data::MarkSBRateChangeEverywhere(from); });
}

RatePair sbInterestPair() {
    RatePair p = namedPair("frmSBIntRates", "Saving Bank Interest Rates", rateDialogs(data::Scheme::SB).interest,
                           "Saving Bank IntRates Addition", "SB_IntRates", "O_SB_EFROM", {"Date_efrom"});
    p.grid = {{"Date_Efrom", "Date_efrom"}, {"Interest Rates", "Int_Rate"}};
    p.inputs = {{"mhdDateEfom", "Date Efrom", "Date_efrom", RateInput::Kind::Date},
                percentInput("mhrIntRates", "Interest Rates", "Int_Rate")};
    p.emptyMessage = "There is no entry in SB Interest Rates Table !";
    p.okAtOnce = true;
    p.okCaption = "&OK";
    // Savings balances follow the current rate: every agency's accounts are
    // rebuilt from the first day the change alters, by their next posting.
    // The other agencies' files are no part of the rates transaction: they
    // are marked once it is over (a mark too many costs only a rebuild).
    p.afterSave = [](const RateSave& s) { markSBRatesFrom(firstDayAltered(s, "Date_efrom")); };
    p.afterDelete = [](dao::Database&, const dao::RowValues& key) {
        markSBRatesFrom(rateDay(valueOf(key, "Date_efrom")));
    };
    return p;
}

}  // namespace

kit::ServiceSlot<PPFRateChange>& ppfRateChange() { return gPPFRateChange; }

void addInterestPairs(std::vector<RatePair>& v) {
    v.push_back(tdInterestPair());
    v.push_back(depositRatePair("frmMISIntCommRates", "Monthly Income Scheme Interest Rates",
                                rateDialogs(data::Scheme::MIS).interest, "MIS Interest Rate Entry", "MIS_InterestRates",
                                "There is no entry in MIS Interest Rates Table !", misTermYears,
                                misTermText));
    // An SCSS deposit runs five years whenever it is made.
    v.push_back(depositRatePair(
        "frmSCSSInterestRates", "Senior Citizen Interest Rates", rateDialogs(data::Scheme::SCSS).interest,
        "Senior Citizen Interest Rates Addition", "SCSS_InterestRates",
        "There is no entry in Senior Citizen Interest Rates Table !",
        [](const dao::Variant&) { return dao::Variant(5); },
        [](const dao::Variant&) { return std::string("5"); }));
    v.push_back(ppfInterestPair());
    v.push_back(tdsPair());
    v.push_back(sbInterestPair());
}

}  // namespace kd::masters
