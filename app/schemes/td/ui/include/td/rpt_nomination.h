#pragma once
// The nominees of TD accounts (1302), account by account, current and ended
// nominations alike; and its parameter form "frmPrFDNominee" (caption "FD
// Nominee Detail"): every holder, or one holder of a TD account.

#include <td/rpt_frame.h>

#include <ui/rpt_nominee.h>

#include <cstdint>

namespace kd::schemes::td {

// The layout's group: one account.
inline constexpr std::int16_t kFdNomineeAccountGroup = 11;

class clsPrFDNominee : public clsFDRpt {
public:
    clsPrFDNominee();

    std::int32_t GetIndvCode = 0;  // the holder's Indv_Sno; 0: every holder

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();
};

ui::RptFormDesc fdNomineeFormDesc();
// The start of Ok for a new opening: one report for the opening, given the
// holder chosen before each run.
ui::RptStart fdNomineeStart();
// Reports > FD (TD) > Nomination Details: a new form each time.
void openFdNomineeForm();

}  // namespace kd::schemes::td
