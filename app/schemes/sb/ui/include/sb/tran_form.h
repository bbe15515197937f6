#pragma once
// frmSBtran, "SB Transaction": the agency's SB accounts, then one account's
// deposit or withdrawal with how it was paid (cash, cheque, demand draft,
// pay order). Menu(SB_IdNo, Tran_IdNo) opens on a stored transaction to
// change or delete it (the ledger view); PopUp lists one account number (the
// standing-instruction relationship view). Every save and delete is one
// transaction of the scheme file, its refusals told first (schemes/
// sb_postings.h). Closing raises ProcessOver.
//
// The standing-instruction dues settled against a transaction sit in this
// window: the account and the transaction typed are reachable below, the
// dues part goes in relationSlot(), and its own writes run through the
// posting hooks, inside the same transaction as the save or the delete.

#include <sb/account_window.h>

#ifndef Q_MOC_RUN
#include <masters/account_parts.h>
#include <schemes/sb_postings.h>

#include <dao/dao.h>
#endif

#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;
class QRadioButton;

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::widgets {
class DateBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::sb {

class frmSBtran : public SBAccountWindow {
    Q_OBJECT
public:
    explicit frmSBtran(QWidget* parent = nullptr);

    // On stored transaction `tranIdNo` of account `sbIdNo`: changed or
    // deleted, the window closing after either; it closes at once when the
    // account cannot be shown.
    void Menu(std::int32_t sbIdNo, std::int32_t tranIdNo);
    // Shown with the list of the accounts numbered `acntNo`.
    void PopUp(const std::string& acntNo);

    // Run inside the save's transaction right after the SB_Tran row is
    // written (with its Tran_IdNo), and inside the delete's right after the
    // row is gone and the account rebuilt. A throw takes everything back.
    using PostingHook = std::function<void(dao::Database&, std::int32_t tranId)>;
    void setSaveHook(PostingHook hook) { saveHook_ = std::move(hook); }
    void setDeleteHook(PostingHook hook) { deleteHook_ = std::move(hook); }

    // The account in the entry: its number ("" before one is opened).
    std::string accountNo() const;
    // The transaction shown: 0 for a new one.
    std::int32_t transactionId() const { return tranId_; }
    // The row the last save wrote.
    std::int32_t lastSavedId() const { return lastSaved_; }
    // As typed: 1 deposit or 5 withdrawal, the date (zero when none) and the amount.
    std::uint8_t tranType() const;
    void setTranType(std::uint8_t type);
    dao::Date tranDate() const;
    dao::Currency tranAmount() const;
    widgets::DateBox* tranDateBox() const { return mhdTranDate_; }
    widgets::RealBox* tranAmountBox() const { return mhrTranAmt_; }
    // Where the standing-instruction dues go, under the entry (empty until filled).
    QWidget* relationSlot() const { return relationSlot_; }

    // The posting's own steps, inside its transaction: the row written (the
    // save hook runs), the row deleted and the account rebuilt (the delete hook runs).
    void postSaved(std::int32_t tranId);
    void postDeleted();

signals:
    // An account shown in the entry, the stored transaction with it (the dues part checks its relation then).
    void accountShown();

protected:
    void showEvent(QShowEvent* e) override;
    bool accountShowable(std::int32_t id) override;
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;
    void menuNotOpened() override;

private:
    SBTran typed() const;
    void showStored();
    void centreAgain();

    std::int32_t tranId_ = 0;
    std::int32_t lastSaved_ = 0;
    bool loading_ = false;
    bool fitted_ = false;
    PostingHook saveHook_, deleteHook_;
    masters::DepositInstrument instrument_;

    QRadioButton *optDepo_, *optWdrl_;
    widgets::DateBox *mhdTranDate_, *mhdChqDate_;
    widgets::RealBox* mhrTranAmt_;
    widgets::QDBCombo *QDBDeposit_, *qdbBankCode_;
    QLineEdit *txtChqNo_, *txtBankName_;
    QWidget* relationSlot_;
};

// The form table's launcher: the list from the menu; Menu(SB_IdNo,
// Tran_IdNo) on a stored transaction; PopUp(account number).
void openSbTranForm(const shell::FormCall& c);

}  // namespace kd::schemes::sb
