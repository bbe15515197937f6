#pragma once
// The incentive challan of one calendar quarter, month by month: each
// scheme's deposits of the month (from the window's staging table), RD
// business split into new and old accounts, PPF business into post-office
// and bank branches, and the deposits of RD accounts closed prematurely
// within the quarter, whose incentive comes off the claim.

#include <commission/incentive_summary.h>

#include <kd/data/current_agency.h>

#include <dao/dao.h>

#include <array>
#include <cstdint>
#include <string>

namespace kd::commission {

// The four challans, in the order the window offers them.
enum class IncvChallanKind { AllSchemes = 0, SAS = 1, RD = 2, PPF = 3 };
IncvChallanKind incvChallanKindOf(int option);

// "Jan - March", "April - June", "July - Sept"; any other number "Oct - Dec".
std::string incvQuarterText(int quarter);

struct IncvChallanMonth {
    std::array<dao::Currency, 7> amounts;  // kIncvSchemes order
    // All Scheme: every scheme; SAS: NSC, KVP, TD, MIS, SCSS; RD and PPF
    // their own scheme's deposits.
    dao::Currency total;
    // RD challan only.
    std::int32_t rdNewCount = 0, rdTotCount = 0, rdOldCount = 0;
    dao::Currency rdNewDepo, rdTotDepo, rdOldDepo;
    // PPF challan only: honoured transactions through post-office (BR_TYPE 0)
    // and bank (1) branches, and the accounts passed in the month.
    dao::Currency ppfPoDepo, ppfBankDepo;
    std::int32_t ppfNewCount = 0;

    // The running totals of a challan add each month walked.
    IncvChallanMonth& operator+=(const IncvChallanMonth& m);
};

// One month of the challan. In an agency group the RD and PPF figures are
// this agency's; the staging rows are the window's, built for it already.
IncvChallanMonth incvChallanMonth(dao::Database& pos, const std::string& staging, int year, int month,
                                  IncvChallanKind kind, AgencyRules agency = currentAgencyRules());

// The deposits, within the quarter, of RD accounts closed prematurely
// (Status 4) within it; the incentive on them at the rate in force on the
// quarter's last day, the rate the quarter's incentive is due at.
struct IncvPremature {
    std::int32_t count = 0;
    dao::Currency deposits, incentive;
};
IncvPremature incvRdPremature(dao::Database& pos, int year, int quarter,
                              AgencyRules agency = currentAgencyRules());

// What the challan claims for the quarter: each scheme's deposits as the
// kind takes them (kIncvSchemes order; the others 0) and the incentive due
// over the kind's schemes. PPF claims no deposit, its incentive only.
struct IncvChallanClaim {
    std::array<dao::Currency, 7> amounts;
    dao::Currency incentive;
    dao::Currency total() const;
};
IncvChallanClaim incvChallanClaim(dao::Database& pos, const IncvTables& t, int year, int quarter,
                                  IncvChallanKind kind);

}  // namespace kd::commission
