#pragma once
// The RD withdrawal list (report 1176): its report class and the parameter
// form "RD Withdrawal" (frmPrRDWithdrawal) of the Reports > RD menu.

#include <rd/wdrl_list.h>

#include <shell/forms.h>
#include <kd/data/databases.h>
#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <dao/value.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kd::schemes::rd {

inline constexpr std::int16_t kRptRDWithdrawals = 1176;

// The withdrawals of the filter's accounts, account by account (group 12)
// inside the outer grouping (group 11). Totals come from the rows walked: an
// account's outstanding balance counts once however many withdrawals it has.
class clsPrRDWithdrawal : public ui::clsSchemeRpt {
public:
    // `interestUpto`: the day the withdrawal interest is worked out to.
    clsPrRDWithdrawal(const WdrlListFilter& filter, dao::Date interestUpto, dao::Database db = gdbPos);

    const WdrlListFilter& filter() const { return filter_; }

private:
    WdrlListFilter filter_;
};

// The form's description; OK prints the ticked accounts.
ui::RptFormDesc withdrawalFormDesc();
void printWithdrawals(ui::RptRequest& request);

// The withdrawal, maturity and advance-cheque forms under their menu names,
// through the scheme's registrar.
void registerReportFormsWdrlMaturity(const shell::FormRegistrar& reg);

}  // namespace kd::schemes::rd
