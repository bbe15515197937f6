#pragma once
// frmPPFAccount ("PPF Deposit"): one deposit at a time into a subscriber's
// PPF account. From the deposit date it shows the year's deposits so far and
// the default fees and back payment the missed years owe; OK posts through
// PostPPFDeposit and stays on the account for the next deposit.

#include <ppf/account_window.h>
#include <ppf/deposit_entry.h>
#include <ppf/records.h>

#include <masters/account_parts.h>

#include <cstdint>

namespace kd::schemes::ppf {

class frmPPFAccount : public PPFAccountWindow {
    Q_OBJECT
public:
    explicit frmPPFAccount(QWidget* parent = nullptr);

    // The deposit date's checks: a date on or after the pass date, the
    // twelfth deposit's question, and past maturity the extension's
    // question (posting nothing either way).
    bool ValidDepoDate();

protected:
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;
    void backPressed() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void clearPanel();
    // Leaving the deposit date: the year's figures, fees and back payment.
    void dateStep();

    PPFAccount account_;
    bool usable_ = false;
    bool loading_ = false;
    bool changed_ = false;
    masters::DepositInstrument instrument_;

    QLineEdit* txtAcntNo_;
    DepositBoxes b_;
    widgets::QDBCombo* qdbDeposit_;
};

}  // namespace kd::schemes::ppf
