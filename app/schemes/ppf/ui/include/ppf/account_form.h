#pragma once
// frmPPFNewAccount: opens a PPF account for a client and keeps its opening
// details afterwards. A client has at most one open account: choosing a
// subscriber who has one shows it, choosing one who has none prepares a new
// one. The form is a description on the entry-form machinery; a save writes
// PPF_Main, the opening deposit, the guardian or the nominees and the pass
// in one write transaction, every question asked before it begins.

#include <ui/entryform.h>
#include <ui/formdesc.h>

#ifndef Q_MOC_RUN
#include <masters/account_parts.h>
#include <masters/holders.h>

#include <dao/dao.h>
#include <dao/value.h>
#endif

#include <cstdint>
#include <optional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kd::widgets {
class DateBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::ppf {

class frmPPFNewAccount : public ui::EntryForm {
    Q_OBJECT
public:
    explicit frmPPFNewAccount(QWidget* parent = nullptr);
    ~frmPPFNewAccount() override;

    // From the menu: a new account, the edit toolbar moving over the agency's accounts.
    void Addn();
    // On one stored account (the account view's Zoom); the subscriber stays its holder.
    void Menu(std::int32_t niPPFIdno);

    // PPF_Idno of the account shown; 0 while a new one is entered.
    std::int32_t ppfIdno() const;
    // The start amount and the pass may still change: one deposit, not past Normal.
    bool termsEditable() const { return termsEditable_; }
    const masters::AccountHolders& holders() const { return holders_; }

protected:
    void prepare(Setup& setup) override;
    dao::RowValues fetch(std::int32_t code, bool add) override;
    void shown() override;
    bool check() override;
    std::int32_t store(const dao::RowValues& row, bool add) override;
    bool saved() override;
    bool canDelete(std::int32_t code) override;
    void remove(std::int32_t code) override;

private:
    void build();

    // Field rules.
    void subscriberLeft();
    void accountTypeLeft();
    void startDateLeft();
    void maturityRule();
    bool amountRule();
    void passTicked();
    void guardianClicked();
    void nomineeClicked();
    void openBranchMaster(bool add);
    void openClientMaster(bool add);

    // The age rule: 18 or more calendar years at the start date is a single
    // holder's account, less a minor's. Empty when the age is unknown.
    std::optional<int> subscriberAge() const;
    // The date whose ceiling the start amount is held to: the pass date when it is one.
    dao::Date ceilingDate() const;

    ui::FormFields fields_;
    widgets::QDBCombo *qdbSubscriber_, *QDBBranch_, *QDBAccountType_, *qdbDeposit_, *qdbBankCode_;
    widgets::DateBox *MhDAcStartDate_, *mhdMatDate_, *mhdChequeDate_, *mhdPassDate_;
    widgets::RealBox* mhrAmt_;
    QLineEdit *txtBankName_, *txtChequeNo_, *txtAcntNo_, *txtLedgerNo_, *txtPPFNarration_;
    QLabel *lblCheNo_, *lblChequeDate_;
    QCheckBox *chkSrvType_, *chkPass_;
    QGroupBox* fraPassDtl_;
    QPushButton *cmdNominee_, *cmdBeHolder_;
    masters::DepositInstrument instrument_;

    bool loading_ = false;
    bool termsEditable_ = true;
    // A subscriber chosen on another account's form, for the new account prepared for him.
    std::int32_t nextSubscriber_ = -1;
    // The account as loaded: its status, pass and opening deposit.
    int storedStatus_ = 0;
    std::int32_t shownIndv_ = -1;
    dao::Date storedPass_;
    std::string storedAcntNo_, storedLedgerNo_;
    // Passing again after the first year: the later years go, as the user agreed.
    bool repassAgreed_ = false;
    masters::AccountHolders holders_;
};

}  // namespace kd::schemes::ppf
