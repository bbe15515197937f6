#pragma once
// The pending instructions report (1456): the relationship dues of one kind
// (RD instalments to deposit or MIS interest to draw) falling due within a
// range and not yet met, one line per relationship account and due amount
// with the sum of its open dues.

#include <sis/rpt_master.h>

#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::schemes::sis {

inline constexpr std::int16_t kRptSISPending = 1456;

class clsPendingSISInstruction : public ui::clsSchemeRpt {
public:
    clsPendingSISInstruction();

    dao::Date dtDateFrom;
    dao::Date dtDateUpto;
    std::uint8_t IsRDOrMIS = 0;  // the scheme code of the dues listed: 5 RD, 8 MIS
    bool byIndividual = false;   // accounts within a relationship by holder, else by account number
    std::int32_t nBranchSno = 0; // 0: every branch

    // Calendar-month boundaries crossed from dtDateFrom to dtDateUpto.
    std::int32_t monthsInRange() const;

protected:
    void addConditions(ui::RptFilter& f) override;
};

// The range's boxes are the relationship master form's (sisrpt::From, Upto).
namespace sispend {
inline constexpr const char* Branch = "qdbBrnch";
inline constexpr const char* OrderBy = "fraOrderBy";
inline constexpr const char* ByIndividual = "optBrncIndv";
inline constexpr const char* ByAccount = "optBrncDt";
}  // namespace sispend

// The form's caption for a scheme code ("" for a code it does not know).
std::string sisPendingCaption(std::int32_t schemeCode);

// Reports > RD-MIS Relationship > Pending RD / MIS Instructions: the range of
// due days, the branch and the order, for the dues of `schemeCode`.
ui::RptFormDesc sisPendingRptForm(std::int32_t schemeCode);
void printSISPending(std::int32_t schemeCode, ui::RptRequest& request);

}  // namespace kd::schemes::sis
