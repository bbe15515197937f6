#pragma once
// What every TD report class shares: the accounts of the scheme file with
// their holders (an agency group's other agencies left out), the agency's
// header fields before the class's own, "No Entry Found" for nothing to
// print, and an account's codes by their names, its amounts with Indian
// grouping and its dates blank while unset. Also the choices the selection
// form "frmPrFDAcnt" hands the report of each of its codes, and the hooks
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
#include <functional>
#include <memory>
#include <string>

namespace kd::schemes::td {

// The form's choices as its report classes take them. A serial of 0 or
// less and a zero date restrict nothing; the picker of the selection not
// chosen is never a restriction.
struct FDRptChoices {
    std::uint8_t code = ui::ListRptCode::HolderList;
    bool bFmlyWise = false;
    std::int32_t nIndv = 0;
    std::int32_t nFmly = 0;
    dao::Date dDateFrom;  // code 5: always zero (it has one date)
    dao::Date dDateUpto;  // code 5: the "Interest On" date
    // code 0 only
    bool bAddr = false;
    bool bContinued = false;
    // codes 1 and 3: the due list (3) or the withdrawn and matured accounts (1);
    // in maturity date order once a run of this form had both dates.
    bool bDueList = false;
    bool bDueMaturityDateWise = false;
};

// A TD report class: made once per opening of its form, given the form's
// choices before every run.
using clsFDRpt = ui::clsChoicesRpt<FDRptChoices>;
using FDRptPtr = std::shared_ptr<clsFDRpt>;

// The accounts with their holders, as the account lists read them: every
// column of FD_Main, the holder's name, name with post, addresses and
// telephones, Fmly_Sno (0 for a holder without a family) and Fmly_Name.
dao::QueryDesc fdAccountRows();

namespace fdtok {
// "One Year" ... "Five Year"; blank for another term.
quillon::RptDescToken period(std::string token, std::string column = "FD_Code");
}  // namespace fdtok

}  // namespace kd::schemes::td
