#pragma once
// frmMISPassAccount ("MIS Pass Account"): the agency's MIS accounts of every
// status, one picked to record its pass (date and account number), correct
// it, or take it back (Delete, after the question). The writing and the
// refusals are MISPassUpdate's; they are told here in plain boxes.

#include <mis/account_window.h>
#include <mis/mis_rules.h>

#include <optional>

namespace kd::widgets {
class DateBox;
}  // namespace kd::widgets

class QLineEdit;

namespace kd::schemes::mis {

class frmMISPassAccount : public MISAccountWindow {
    Q_OBJECT
public:
    explicit frmMISPassAccount(QWidget* parent = nullptr);

protected:
    void showView(bool detail) override;
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;
    bool deleteAccount() override;

private:
    void passDateLeft();

    std::optional<MISPassUpdate> pass_;
    widgets::DateBox *mhdAcPassDate_, *txtMatDate_;
    QLineEdit *txtAcntNo_, *txtAccountType_, *txtBranch_;
};

}  // namespace kd::schemes::mis
