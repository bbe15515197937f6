// The commission and incentive tables of TD, MIS, PPF and SCSS.
#include "rate_pairs.h"

namespace kd::masters {

namespace {

// The commission and incentive pairs of TD, MIS, PPF and SCSS differ only in names.
RatePair commIncentivePair(std::string list, std::string listCaption, std::string dialog,
                           std::string dialogCaption, std::string table, std::string index,
                           const std::string& date, const std::string& comm, const std::string& incentive,
                           std::string empty, std::string deleteText = "Interest Table") {
    // The date column is the whole key, so a table holds one row per effective date and the list
    // runs in date order. The date, comm and incentive names come by reference because they are
    // used again below, while the other strings are moved on.
    RatePair p = namedPair(std::move(list), std::move(listCaption), std::move(dialog),
                           std::move(dialogCaption), std::move(table), std::move(index), {date});
    p.grid = {{"SrNo", ""}, {"Date w.e.f.", date}, {"Commission Rate", comm}, {"Incentive Rate", incentive}};
    // Both rates are percentages from 0 to 100. These columns must be the ones the grid shows, or
    // a saved rate would not appear in the list.
    p.inputs = {dateInput(date), percentInput("mhrCommRate", "Commission  Rate", comm),
                percentInput("mhrIncentive", "Incentive Rate", incentive)};
    p.emptyMessage = std::move(empty);
    p.deleteText = std::move(deleteText);
    // No check, derive or afterSave is set here, unlike some interest pairs: saving a commission
    // rate recalculates no accounts.
    return p;
}

}  // namespace

// Appends to the pairs already in v. The dialog names come from each scheme's row; list, table,
// index and column names are fixed here and must match the database.
void addCommIncentivePairs(std::vector<RatePair>& v) {
    // Here "Date_efrom" becomes the key, the "Date w.e.f." grid column and the date input.
    v.push_back(commIncentivePair("frmFDCommIncentiveRates", "Fixed Deposit Comm/Incentive Rates",
                                  rateDialogs(data::Scheme::FD).commission, "Fixed Deposit Comm/Incen Entry",
                                  "FD_IncCommRates",
                                  "O_FD_Comm", "Date_efrom", "Comm_Rate", "Incentive_Rate",
                                  "There is no entry in Fd Commission Table !"));
    v.push_back(commIncentivePair("frmMISCommIncentive", "Monthly Income Scheme Commission/Incentive Rates",
                                  rateDialogs(data::Scheme::MIS).commission, "MIS Comm/Incen Rate Entry",
                                  "MIS_IncCommRates",
                                  "O_MIS_Comm", "Date_efrom", "Comm_Rate", "Incentive_Rate",
                                  "There is no entry in MIS Commission Table !"));
    // PPF has its own column names, and its last argument replaces the default delete text.
    v.push_back(commIncentivePair(
        "frmPPFCommIncentive", "PPF Commission/Incentive Rates", rateDialogs(data::Scheme::PPF).commission,
        "PPF Commission/Incentive Entry", "PPFCommIncRates", "O_PPF_Comm", "PPF_Datewef", "PPF_CommRates",
        "PPF_IncenRates", "There is no entry in PPF Commission Table !", "Commission Table"));
    v.push_back(commIncentivePair(
        "frmSCSSCommIncentive", "Senior Citizen Commission/Incentive Rates", rateDialogs(data::Scheme::SCSS).commission,
        "Senior Citizen Inc./Comm. Entry", "SCSS_IncCommRates", "O_SCSS_Comm", "Date_efrom", "Comm_Rate",
        "Incentive_Rate", "There is no entry in Senior citizen Commission Table !"));
}

}  // namespace kd::masters
