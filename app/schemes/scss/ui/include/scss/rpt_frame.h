#pragma once
// What every SCSS report class shares: the accounts of the scheme file with
// their holders and branches (an agency group's other agencies left out),
// the agency's header fields before the class's own, "No Entry Found" for
// nothing to print (the run then ends, never reported as printed), amounts
// with Indian grouping, the groups by family, subscriber or branch ordered
// by the group's key, and the joint holders of an account. Also the choices
// the selection form "frmPrSCSSAcnt" hands the report of each of its codes,
// and the hooks through which the reports built beside this frame join it.
//
//   class clsPrSCSSExample : public clsSCSSRpt {
//   public:
//       clsPrSCSSExample() : clsSCSSRpt(describe()) {}
//       void take(const ui::ListRptChoices& c) override { choices = c; }
//   protected:
//       void addConditions(ui::RptFilter& f) override { f.serial("Indv_Sno", choices.nIndv); }
//   };

#include <ui/rptclass.h>
#include <ui/rptlists.h>
#include <ui/rpttokens.h>

#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <dao/querydesc.h>
#include <quillon/rpt_described.h>

#include <cstdint>
#include <memory>
#include <string>

namespace kd::schemes::scss {

// The interest schedule's report number; the others are the scheme table's.
inline constexpr std::int16_t kRptSCSSIntAslass = 1458;

// An SCSS report class: made once per opening of its form, given the form's
// choices (the kit's list choices) before every run.
using clsSCSSRpt = ui::clsChoicesRpt<ui::ListRptChoices>;
using SCSSRptPtr = std::shared_ptr<clsSCSSRpt>;

// The accounts with their holders, as the account lists read them: every
// column of SCSS_MAIN, the holder's name, name with post, addresses and
// telephones, Fmly_Sno (0 for a holder without a family), Fmly_Name and the
// branch's name as BrncName; by holder, then account number.
dao::QueryDesc scssAccountRows();

}  // namespace kd::schemes::scss
