#pragma once
// frmFDPrematurity: closes a running time deposit at maturity, before it or
// on the holder's death, paying what the closing rules give for the date
// typed (or an amount typed over it), and reopens a closed one. Opened from
// the menu on the running accounts, or by Menu on one account from the
// withdrawals view.

#include <td/account_window.h>

#include <ui/closing_entry.h>

#include <optional>

class QLineEdit;

namespace kd::widgets {
class DateBox;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::td {

class frmFDPrematurity : public TDAccountWindow {
    Q_OBJECT
public:
    explicit frmFDPrematurity(QWidget* parent = nullptr);

protected:
    bool accountShowable(std::int32_t fdId) override;
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;

private:
    // The amounts for the closing date and the death tick; nothing when the
    // account is not running or the date is not a date. False when the
    // account could not be read (told).
    bool computeAmounts();

    QLineEdit *txtBranch_, *txtAccountType_, *txtDuration_;
    widgets::DateBox* txtMatDate_;
    widgets::RealBox *mhrMatAmt_, *MhrIntBal_;
    // The closing date, the death tick and the amount paid.
    std::optional<ui::ClosingEntry> closing_;
};

}  // namespace kd::schemes::td
