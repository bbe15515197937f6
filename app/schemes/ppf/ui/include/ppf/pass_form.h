#pragma once
// frmPPFPassAccount ("PPF Pass Account"): records the post office's passing
// of a PPF account (pass date, account and ledger numbers), and deletes a
// passed account that has nothing but its opening deposit. The writing is
// clsPPFPassUpdt's; every question is asked before it.

#include <ppf/account_window.h>

#include <ui/passfields.h>

#include <string>

namespace kd::schemes::ppf {

class frmPPFPassAccount : public PPFAccountWindow {
    Q_OBJECT
public:
    explicit frmPPFPassAccount(QWidget* parent = nullptr);

protected:
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;
    bool deleteAccount() override;

private:
    // The checks before passing, in order; `replacedYears` the ledger's
    // other years the passing would replace.
    bool validateData(int& replacedYears);
    void clearDetail();
    std::string ledgerNumber() const;

    ui::PassFields pass_;
};

}  // namespace kd::schemes::ppf
