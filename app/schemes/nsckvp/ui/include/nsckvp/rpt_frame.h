#pragma once
// What the NSC/KVP report classes share: they read the purchases of the
// scheme file (an agency group's other agencies left out), answer the
// agency's header fields before their own, say "No Entry Found" for nothing
// to print, and print a purchase's codes by their names and its amounts
// with Indian grouping. Also what the parameter form "frmPrNKISubscription"
// hands the report of each of its modes.

#include <ui/rptclass.h>
#include <ui/rptparams.h>
#include <ui/rpttokens.h>

#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <dao/value.h>
#include <quillon/rpt_described.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kd::schemes::nsckvp {

// The branch transfer mode's report number; the others are the scheme table's.
inline constexpr std::int16_t kRptNKIBrTransfered = 1108;

// The parameter form's modes (Menu's argument).
namespace NkRptMode {
constexpr std::uint8_t Subscription = 0;
constexpr std::uint8_t Matured = 1;
constexpr std::uint8_t BranchTransfer = 2;
constexpr std::uint8_t MatIntimation = 3;
constexpr std::uint8_t DueMaturity = 4;
}  // namespace NkRptMode

// The form's choices, as its report classes take them. A code of 0 or less
// and a zero date restrict nothing; a picker the chosen selection hides is
// never a restriction.
struct NKRptChoices {
    std::uint8_t mode = NkRptMode::Subscription;
    bool bFmlyWise = false;
    bool bIssueDateWise = false;  // mode 0 only
    std::int32_t nIndv = 0;
    std::int32_t nFmly = 0;
    dao::Date dDateStart;
    dao::Date dDateUpto;
    std::int32_t nCerName = 0;
    // mode 0 only: the statuses listed
    bool bMatured = false, bContinue = false, bTransfer = false;
    // mode 4 only: 0 holder (or family), 1 registration number, 2 maturity date
    std::uint8_t nOrderBy = 0;
};

class clsNKRpt : public ui::clsSchemeRpt {
public:
    explicit clsNKRpt(quillon::RptDescription description);
};

// Tokens on the columns of a purchase row.
// Whether a list's current run prints family-wise.
using NkFamilyWise = bool (*)(quillon::clsRptDescribed&);
// The family group of a list: each family by its number when family-wise
// (two families of one name stay apart), one group otherwise.
quillon::RptDescGroup nkFamilyGroup(int id, NkFamilyWise familyWise);

namespace nktok {
// "Family : " and the family's name when family-wise; empty otherwise.
quillon::RptDescToken familyHeading(std::string token, NkFamilyWise familyWise);
// "NSC", "KVP" or "IVP" of the certificate code; empty for another code.
quillon::RptDescToken certKind(std::string token, std::string column = "NK_Type");
// The amount with Indian grouping; a Null one prints 0.00.
quillon::RptDescToken amount(std::string token, std::string column);
// The certificate's name (NK_Type, IVP too), its holding type (NK_AccountType).
quillon::RptDescToken certName(std::string token, std::string column = "NK_Type");
quillon::RptDescToken holdingType(std::string token, std::string column = "NK_AccountType");
quillon::RptDescToken relation(std::string token, std::string column);
quillon::RptDescToken branch(std::string token, std::string column = "Brnc_Sno");
// "Continue", "Transferred", "Pre-Matured" or "Matured": the purchase's own states.
quillon::RptDescToken status(std::string token, std::string column = "NK_Status");
}  // namespace nktok

// A code column of the current row as a number; 0 for a Null.
std::int16_t nkCode(const quillon::clsRptDescribed& r, const std::string& column);

}  // namespace kd::schemes::nsckvp
