#pragma once
// frmFDPassAccount ("FD Pass Account"): the agency's TD accounts, one picked
// to record its pass (date and account number) when it is not passed, or
// to take a pass entered in error back (Delete, after the question) when it
// is Normal. The writing is clsFDPassUpdt's; its refusals are told here.

#include <td/account_window.h>
#include <td/pass_update.h>

#include <ui/passfields.h>

class QLineEdit;

namespace kd::schemes::td {

class frmFDPassAccount : public TDAccountWindow {
    Q_OBJECT
public:
    explicit frmFDPassAccount(QWidget* parent = nullptr);

protected:
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;
    bool deleteAccount() override;

private:
    // The pass update's refusal, in a plain box.
    void tellRefusal();

    clsFDPassUpdt update_;
    ui::PassFields pass_;
    QLineEdit *txtAccountType_, *txtBranch_, *txtDuration_;
};

}  // namespace kd::schemes::td
