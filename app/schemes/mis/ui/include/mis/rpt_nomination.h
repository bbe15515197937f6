#pragma once
// The nominees of MIS accounts (1352), account by account, accounts of
// every status and nominations current and ended alike; and its parameter
// form "frmPrMISNominee" (caption "MIS Nominee Detail"): every holder, or
// one holder of an MIS account.

#include <mis/rpt_frame.h>

#include <ui/rpt_nominee.h>

#include <cstdint>

namespace kd::schemes::mis {

// The layout's group: one account.
inline constexpr std::int16_t kMisNomineeAccountGroup = 11;

class clsPrMISNominee : public clsMISRpt {
public:
    clsPrMISNominee();

    std::int32_t GetIndvCode = 0;  // the holder's Indv_Sno; 0: every holder

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();
};

ui::RptFormDesc misNomineeFormDesc();
// Reports > MIS > Nomination Details: a new form each time, with one report for its opening.
void openMisNomineeForm();

}  // namespace kd::schemes::mis
