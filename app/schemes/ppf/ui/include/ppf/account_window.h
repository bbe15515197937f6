#pragma once
// The window every PPF account operation (pass, branch transfer) is done in:
// the kit's account window over PPF_Main, its subscribers the agency's
// clients by Indv_Idno, the agent's own accounts alone in group mode.

#include <ppf/records.h>

#include <ui/accountwindow.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::ppf {

// `d` over the PPF accounts, listing the six columns the PPF windows share:
// the id (hidden when `idHidden`), the holder's name, the account number,
// the start (the opening date until the account is passed), the maturity
// and the branch's name; by posting name, then account number.
ui::AccountWindowDesc ppfAccountWindow(ui::AccountWindowDesc d, bool idHidden);

// A view's column of the account's balance this financial year, the
// account's id in the row's `idColumn`.
std::function<dao::Variant(dao::Recordset&)> ppfBalanceOf(std::string idColumn);

// A `what` ("Deposit", "Withdrawal", ...) dated after the maturity asks for
// the extension; on Yes the extension window opens on `ppfId` (waited for
// when `modal`). True when it opened.
bool OfferPPFExtension(const std::string& what, std::int32_t ppfId, bool modal);

// A PPF operation's window: the account window of ppfAccountWindow(d,
// idHidden), ProcessOver when it closes.
class PPFAccountWindow : public ui::SchemeAccountWindow {
    Q_OBJECT
public:
    PPFAccountWindow(ui::AccountWindowDesc d, bool idHidden, QWidget* parent);

protected:
    // Whether showAccount() found the account's row (false: gone since it was listed).
    bool accountFound() const;
    // The account as its row read when it was shown; none when it was not found.
    std::optional<PPFAccount> shownAccount() const;
    // The account's balance this financial year in the window's "mhrTotAmt"
    // and its latest year in "txtCFinYr" (those it has); 0 and blank when not `known`.
    void showBalanceAndYear(bool known);
    // Whether an account of `status` is worked on here (not closed, passed
    // ...); the refusal told when it is not.
    static bool statusAccepted(std::int32_t status);
    // Runs an engine posting (one write transaction of its own, any question
    // asked before it); a failure is told under the posting's name and false answered.
    bool enginePosted(const std::function<void()>& post) const;
};

}  // namespace kd::schemes::ppf
