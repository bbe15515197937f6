#pragma once
// frmSBMatWdrl ("SB Maturity Withdrawal"): closes a running savings
// account by paying out its whole balance on a day; the balance offered
// (today's until a day is typed) is the ledger's with the interest brought
// up to it. A closed account shows its closing greyed; Delete takes it back, after
// asking. Opened from the menu on the agency's accounts, or by Menu(SB_IdNo)
// on one account from the maturity view.

#include <sb/account_window.h>

#include <ui/closing_entry.h>

#include <optional>

class QLineEdit;

namespace kd::widgets {
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::sb {

class frmSBMatWdrl : public SBAccountWindow {
    Q_OBJECT
public:
    explicit frmSBMatWdrl(QWidget* parent = nullptr);

protected:
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;

private:
    // The balance the date typed pays out, as the amount; nothing for an
    // account not running or a box not holding a date.
    void offerBalance();

    QLineEdit *txtBranch_, *txtAmt_;
    widgets::RealBox* mhrMatAmt_;
    std::optional<ui::ClosingEntry> closing_;
};

}  // namespace kd::schemes::sb
