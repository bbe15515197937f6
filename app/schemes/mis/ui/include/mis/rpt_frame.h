#pragma once
// What every MIS report class shares: the accounts of the scheme file with
// their holders and branches (an agency group's other agencies left out),
// the agency's header fields before the class's own, "No Entry Found" for
// nothing to print (the run then ends), amounts with Indian grouping, the
// group headings by family or branch, the monthly interest and the joint
// holders of an account. Also the choices the selection form
// "frmPrMISAcnt" hands the report of each of its codes, and the hooks
// through which the reports built beside this frame join the form.

#include <ui/rptclass.h>
#include <ui/rptlists.h>
#include <ui/rpttokens.h>

#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <dao/querydesc.h>
#include <dao/value.h>
#include <quillon/rpt_described.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace kd::schemes::mis {

// The interest details' report number; the others are the scheme table's.
inline constexpr std::int16_t kRptMISInterestDetails = 1455;

// An MIS report class: made once per opening of its form, given the form's
// choices before every run.
using clsMISRpt = ui::clsChoicesRpt<ui::ListRptChoices>;
using MISRptPtr = std::shared_ptr<clsMISRpt>;

// The accounts with their holders, as the account lists read them: every
// column of MIS_Main, the holder's name, name with post, addresses and
// telephones, Fmly_Sno (0 for a holder without a family), Fmly_Name and the
// branch's name as BrncName.
dao::QueryDesc misAccountRows();

// The joint holders' names of an account: the first and the second joined
// by a comma, either alone when the other is blank; "" when none.
std::string misJointNames(std::int32_t misId);
// The same of every account that has any, read at once for a run.
std::unordered_map<std::int32_t, std::string> misAllJointNames();

namespace mistok {
// One month's interest of the account (MIS_Amt) at the rate in force on
// the column's date, in whole rupees, with Indian grouping.
quillon::RptDescToken monthlyInterest(std::string token, std::string dateColumn);
// "(" the joint holders' names ")"; blank when none.
quillon::RptDescToken jointNames(std::string token);
}  // namespace mistok

}  // namespace kd::schemes::mis
