#pragma once
// The nominees of SCSS accounts (1459), account by account, accounts of
// every status and nominations current and ended alike; and its parameter
// form "frmPrSCSSNominee" (caption "Senior Citizen Nominees"): every holder,
// or one holder of an SCSS account.

#include <scss/rpt_frame.h>

#include <ui/rpt_nominee.h>

#include <cstdint>

namespace kd::schemes::scss {

// The layout's group: one account.
inline constexpr std::int16_t kScssNomineeAccountGroup = 11;

class clsPrSCSSNominee : public ui::clsSchemeRpt {
public:
    clsPrSCSSNominee();

    std::int32_t GetIndvCode = 0;  // the holder's Indv_Sno; 0: every holder

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();
};

ui::RptFormDesc scssNomineeFormDesc();
// Reports > SCSS > Nomination Details: a new form each time, with one report for its opening.
void openScssNomineeForm();

}  // namespace kd::schemes::scss
