#pragma once
// frmPPFTransferBranch: moves a PPF account to another post-office branch,
// corrects that move, or takes it back; one account per opening.

#include <ui/accountwindow.h>

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

class QLineEdit;

namespace kd::schemes::ppf {

class frmPPFTransferBranch : public ui::AccountWindow {
    Q_OBJECT
public:
    explicit frmPPFTransferBranch(QWidget* parent = nullptr);

signals:
    void ProcessOver();

protected:
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;
    bool deleteAccount() override;
    void closed() override { emit ProcessOver(); }

private:
    QLineEdit *txtAcntNo_, *txtBranch_, *txtAcntType_;
    widgets::QDBCombo* QDBBranch_;
    widgets::DateBox* mhdTrDate_;
};

}  // namespace kd::schemes::ppf
