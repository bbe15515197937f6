#pragma once
// frmDlyRDExtraDepo and frmDlyRDWdrl: an ad-hoc deposit into, or a
// withdrawal from, one of a subscriber's Daily RD accounts, entered new from
// the list or changed / taken back when opened on a stored row by
// Menu(account, transaction). Ok and Delete post through the scheme's
// deposit and withdrawal postings, each in one transaction; a refused
// posting writes nothing and keeps what was typed.

#include <ui/accountwindow.h>
#include <ui/formdesc.h>

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

namespace kd::widgets {
class DateBox;
class RealBox;
}  // namespace kd::widgets

class QLineEdit;

namespace kd::schemes::dailyrd {

enum class DlyRDTranKind { Deposit, Withdrawal };

class DlyRDTranWindow : public ui::SchemeAccountWindow {
    Q_OBJECT
public:
    DlyRDTranWindow(DlyRDTranKind kind, QWidget* parent = nullptr);

    // The stored row `tranId` of account `idNo`; the window closes once it
    // is posted or taken back, or at once when the account cannot be shown.
    void Menu(std::int32_t idNo, std::int32_t tranId);

protected:
    void showAccount() override;
    bool okAccount() override;
    bool deleteAccount() override;
    void showView(bool detail) override;

private:
    DlyRDTranKind kind_;
    std::int32_t tranId_ = 0;
    QLineEdit* txtAcntCode_;
    widgets::DateBox* date_;
    widgets::RealBox* amount_;
    QLineEdit* txtRemark_;
};

// A subscriber without an account is offered one without a schedule: its
// start, user number and forced opening balance asked in fraNewAccount.
class frmDlyRDExtraDepo : public DlyRDTranWindow {
    Q_OBJECT
public:
    explicit frmDlyRDExtraDepo(QWidget* parent = nullptr) : DlyRDTranWindow(DlyRDTranKind::Deposit, parent) {}
    // The new-account window while it is open.
    QDialog* newAccountWindow() const { return newAccount_; }

protected:
    void subscriberHasNoAccount() override;

private:
    bool CreateAccount();
    QPointer<QDialog> newAccount_;
    std::shared_ptr<ui::FormFields> newFields_;
};

class frmDlyRDWdrl : public DlyRDTranWindow {
    Q_OBJECT
public:
    explicit frmDlyRDWdrl(QWidget* parent = nullptr) : DlyRDTranWindow(DlyRDTranKind::Withdrawal, parent) {}
};

// The account code as the list shows it: the six rightmost digits of the
// id, zero-padded (42 -> 000042).
QString dlyRDAccountCode(std::int32_t idNo);

}  // namespace kd::schemes::dailyrd
