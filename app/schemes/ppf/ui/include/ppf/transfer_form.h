#pragma once
// frmPPFTransferBranch: moves a PPF account to another post-office branch,
// corrects that move, or takes it back; one account per opening.

#include <ppf/account_window.h>

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

class QLineEdit;

namespace kd::schemes::ppf {

class frmPPFTransferBranch : public PPFAccountWindow {
    Q_OBJECT
public:
    explicit frmPPFTransferBranch(QWidget* parent = nullptr);

protected:
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;
    bool deleteAccount() override;

private:
    QLineEdit *txtAcntNo_, *txtBranch_, *txtAcntType_;
    widgets::QDBCombo* QDBBranch_;
    widgets::DateBox* mhdTrDate_;
};

}  // namespace kd::schemes::ppf
