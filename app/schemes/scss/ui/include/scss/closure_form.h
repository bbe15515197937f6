#pragma once
// frmSCSSMaturity ("Senior Citizen Maturity"): closes a running SCSS
// account at maturity, before it or on the holder's death, showing what the
// closing rules pay for the date typed (the deposit part, the bonus, the
// interest not yet paid out); Ok works the amount out again and posts that.
// Delete takes a closing back, after asking. Opened from the menu on the
// agency's accounts, or by Menu(SCSS_IdNo) on one account from the matured
// accounts view.

#include <scss/account_window.h>

#include <ui/closing_entry.h>

#include <optional>

class QLineEdit;

namespace kd::widgets {
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::scss {

class frmSCSSMaturity : public SCSSAccountWindow {
    Q_OBJECT
public:
    explicit frmSCSSMaturity(QWidget* parent = nullptr);

protected:
    bool accountShowable(std::int32_t scssId) override;
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;

private:
    // Shows the amounts for the closing date and the death tick; a refused
    // day is told and the amounts on show stay. Nothing for an account not
    // running or a box not holding a date.
    void showAmounts();

    QLineEdit* txtBranch_;
    widgets::RealBox *mhrMatAmt_, *MhrIntBal_, *mhrBonus_;
    std::optional<ui::ClosingEntry> closing_;
};

}  // namespace kd::schemes::scss
