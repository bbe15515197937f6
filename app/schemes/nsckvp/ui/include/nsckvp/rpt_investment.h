#pragma once
// What the agency's clients invested in one financial year across the
// schemes (NSC, KVP, IVP, PPF, RD, TD, MIS, SCSS), by subscriber or by
// family: a line per investment (1466) or per account with the year's sum
// (1467), subtotals per subscriber and family and grand totals. And its
// parameter form "frmPrInvestDetail", opened by Menu with 0 (detail) or 1
// (scheme wise).

#include <nsckvp/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace kd::schemes::nsckvp {

inline constexpr std::int16_t kRptNKIInvestDetail = 1466;
inline constexpr std::int16_t kRptNKIInvestSchemeWise = 1467;

// The label of the financial year holding `d`: "2010 - 2011" from April 2010
// to March 2011.
std::string GetFinYear(dao::Date d);
// 1 April of the year in the label's first four characters and 31 March of
// the year in its last four (blanks trimmed); nullopt when either is no year
// or the end is not after the start.
std::optional<std::pair<dao::Date, dao::Date>> finYearBounds(const std::string& label);

class clsPrNKIInvetmentDtl : public clsNKRpt {
public:
    clsPrNKIInvetmentDtl();

    std::uint8_t nInvestType = 0;  // 0 a line per investment; 1 a line per account
    bool bFmlyWise = false;        // a group per family (a holder without a stored family is left out)
    bool bIndvWise = false;        // a group per subscriber
    std::int32_t nIndv = 0;        // one subscriber; 0 or less: every one
    std::int32_t nFmly = 0;        // one family; 0 or less: every one
    bool bNSC = false, bKVP = false, bIVP = false, bPPF = false, bRD = false, bFD = false, bMIS = false,
         bSCSS = false;
    std::string sFinancialYr;
    dao::Date dFinYrB, dFinYrE;

    // The rows of the last run's work table ("" before the first run).
    const std::string& workTable() const { return table_; }

protected:
    void startRun() override;

private:
    static quillon::RptDescription describe();
    std::string table_;
};

// The form's report number for Menu's type.
ui::RptFormDesc investDetailFormDesc(std::uint8_t type);
// Ok: the report for the form's values, printed through the request.
void startInvestDetail(std::uint8_t type, ui::RptRequest& request);
void openInvestDetailForm(std::uint8_t type);

}  // namespace kd::schemes::nsckvp
