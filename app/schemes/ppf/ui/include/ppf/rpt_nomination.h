#pragma once
// The nominees of PPF accounts (1201), account by account, and its parameter
// form "PPF Nomination Detail": every account, or one subscriber's.

#include <ui/rpt_nominee.h>
#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <cstdint>

namespace kd::schemes::ppf {

inline constexpr std::int16_t kRptPPFNomination = 1201;

// A PPF report built from its description alone, on the scheme file.
class clsPPFDescribedRpt : public ui::clsSchemeRpt {
public:
    explicit clsPPFDescribedRpt(quillon::RptDescription d);
};

class clsPrPPFNomination : public ui::clsNomineeListRpt<clsPPFDescribedRpt> {
public:
    clsPrPPFNomination();
};

ui::RptFormDesc ppfNominationFormDesc();
void startPPFNomination(ui::RptRequest& request);
void openPPFNominationForm();

}  // namespace kd::schemes::ppf
