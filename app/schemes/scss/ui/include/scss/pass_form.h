#pragma once
// frmSCSSPassAccount ("Senior Citizen Pass Account"): the agency's SCSS
// accounts of every status, one picked to record its pass (date and account
// number), correct it, or take it back (Delete, after the question). The
// writing and the refusals are SCSSPassUpdate's; they are told here in plain
// boxes.

#include <scss/account_window.h>
#include <scss/pass_update.h>

#include <ui/passfields.h>

#include <optional>

class QLineEdit;

namespace kd::schemes::scss {

class frmSCSSPassAccount : public SCSSAccountWindow {
    Q_OBJECT
public:
    explicit frmSCSSPassAccount(QWidget* parent = nullptr);

protected:
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;
    bool deleteAccount() override;

private:
    std::optional<SCSSPassUpdate> update_;
    ui::PassFields pass_;
    QLineEdit *txtAccountType_, *txtBranch_;
};

}  // namespace kd::schemes::scss
