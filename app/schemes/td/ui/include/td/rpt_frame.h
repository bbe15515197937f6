#pragma once
// What every TD report class shares: the accounts of the scheme file with
// their holders (an agency group's other agencies left out), the agency's
// header fields before the class's own, "No Entry Found" for nothing to
// print, and an account's codes by their names, its amounts with Indian
// grouping and its dates blank while unset. Also the choices the selection
// form "frmPrFDAcnt" hands the report of each of its codes, and the hooks
// through which the reports built beside this frame join the form.

#include <ui/rptclass.h>

#include <dao/querydesc.h>
#include <dao/value.h>
#include <quillon/rpt_described.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kd::schemes::td {

inline constexpr const char* kFdAmountPattern = "##,##,##,##0.00";
// The scheme code under which nominees and joint holders of TD accounts are kept.
inline constexpr std::uint8_t kFdSchemeCode = 7;

// The report numbers of the TD reports.
inline constexpr std::int16_t kRptFDAcnt = 1301;
inline constexpr std::int16_t kRptFDNominee = 1302;
inline constexpr std::int16_t kRptFDLedger = 1303;
inline constexpr std::int16_t kRptFDMat = 1304;
inline constexpr std::int16_t kRptFDMatInti = 1308;
inline constexpr std::int16_t kRptFDIntDueList = 1309;

// The selection form's report codes (Menu's argument), as the menu passes them.
namespace FdRptCode {
constexpr std::uint8_t HolderList = 0;
constexpr std::uint8_t Matured = 1;
constexpr std::uint8_t IntWithdrawals = 2;
constexpr std::uint8_t DueMaturity = 3;
constexpr std::uint8_t MatIntimation = 4;
constexpr std::uint8_t IntDueList = 5;
}  // namespace FdRptCode

// The form's choices as its report classes take them. A serial of 0 or
// less and a zero date restrict nothing; the picker of the selection not
// chosen is never a restriction.
struct FDRptChoices {
    std::uint8_t code = FdRptCode::HolderList;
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
// choices before every run (a choice the class has no use for is ignored).
class clsFDRpt : public ui::clsSchemeRpt {
public:
    explicit clsFDRpt(quillon::RptDescription description);
    virtual void take(const FDRptChoices&) {}
};
using FDRptPtr = std::shared_ptr<clsFDRpt>;

// The report classes of codes 1, 3, 4 and 5, made by the reports that follow
// an account to its maturity: each makes its report (nullptr: none). While
// one is unset the form says its report is not available.
struct FDListReportHooks {
    // clsPrFDMat (1304): withdrawn and matured accounts (code 1), due maturity list (code 3).
    std::function<FDRptPtr()> mat;
    // clsPrFDMatInti (1308): the maturity intimation letters (code 4).
    std::function<FDRptPtr()> matIntimation;
    // clsPrFDIntDueList (1309): the interest due list (code 5).
    std::function<FDRptPtr()> intDueList;
};
FDListReportHooks& fdListReportHooks();

// The accounts with their holders, as the account lists read them: every
// column of FD_Main, the holder's name, name with post, addresses and
// telephones, Fmly_Sno (0 for a holder without a family) and Fmly_Name.
dao::QueryDesc fdAccountRows();

// Whether a class's current run prints family-wise.
using FdFamilyWise = bool (*)(quillon::clsRptDescribed&);
// The holder group of a list: each family by its number when family-wise,
// else each holder by Indv_Sno (two holders of one name stay apart).
quillon::RptDescGroup fdHolderGroup(std::int16_t id, FdFamilyWise familyWise);

// A code column of the current row as a number; 0 for a Null.
std::int32_t fdCode(const quillon::clsRptDescribed& r, const std::string& column);
// An amount with Indian grouping ("12,34,567.00"); a Null prints 0.00.
std::string fdAmountText(const dao::Variant& amount);

namespace fdtok {
// The column's amount with Indian grouping.
quillon::RptDescToken amount(std::string token, std::string column);
// The column's date; blank while it holds none (a Null or the zero date).
quillon::RptDescToken date(std::string token, std::string column);
// "Not Passed", "Normal", "Transferred", "Matured", "Prematured", "Expired".
quillon::RptDescToken status(std::string token, std::string column = "Status");
// "One Year" ... "Five Year"; blank for another term.
quillon::RptDescToken period(std::string token, std::string column = "FD_Code");
// "Family : " and the family's name when family-wise; blank otherwise.
quillon::RptDescToken familyHeading(std::string token, FdFamilyWise familyWise);
// The account's first (or second) joint holder with the relation; blank when none.
quillon::RptDescToken jointHolder(std::string token, bool second, std::string column = "FD_IdNo");
// The relation's name; blank for a code not listed.
quillon::RptDescToken relation(std::string token, std::string column);
// The column as text; a Null prints blank.
quillon::RptDescToken text(std::string token, std::string column);
}  // namespace fdtok

}  // namespace kd::schemes::td
