#pragma once
// frmMISPassAccount ("MIS Pass Account"): the agency's MIS accounts of every
// status, one picked to record its pass (date and account number), correct
// it, or take it back (Delete, after the question). The writing and the
// refusals are MISPassUpdate's; they are told here in plain boxes.

#include <mis/account_window.h>
#include <mis/mis_rules.h>

#include <ui/passfields.h>

#include <optional>

class QLineEdit;

namespace kd::schemes::mis {

class frmMISPassAccount : public MISAccountWindow {
    Q_OBJECT
public:
    explicit frmMISPassAccount(QWidget* parent = nullptr);

protected:
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;
    bool deleteAccount() override;

private:
    std::optional<MISPassUpdate> update_;
    ui::PassFields pass_;
    QLineEdit *txtAccountType_, *txtBranch_;
};

}  // namespace kd::schemes::mis
