#pragma once
// frmFDAccount: opens a TD account for a client and later changes, passes or
// deletes it. A description on the entry-form kit over the account entry of
// td/account_entry.h: the checks, the age rule, the save (the account, its
// holders, nominees and pass in one write transaction) and the delete are
// the scheme's rules; the form keeps its controls in step while the user
// types. An account that is closed, transferred or has interest drawn is
// shown locked: only its nominees may still change.

#include <ui/entryform.h>
#include <ui/formdesc.h>

#ifndef Q_MOC_RUN
#include <masters/account_parts.h>
#include <masters/holders.h>
#include <td/account_entry.h>

#include <dao/dao.h>
#include <dao/value.h>
#endif

#include <cstdint>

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

namespace kd::schemes::td {

class frmFDAccount : public ui::EntryForm {
    Q_OBJECT
public:
    explicit frmFDAccount(QWidget* parent = nullptr);
    ~frmFDAccount() override;

    // From the menu: a new entry, the edit toolbar moving over the agency's accounts.
    void Add();
    // On one stored account (the account view's Zoom): closes after OK.
    void Menu(std::int32_t fdIdNo);

    // FD_IdNo of the account shown; 0 while a new one is entered.
    std::int32_t fdIdNo() const;
    // The account shown is closed, transferred or has interest drawn.
    bool locked() const { return lock_.locked(); }
    const data::AccountHolders& holders() const { return parts_.holding.holders(); }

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
    // The entry as the controls hold it.
    FDAccountEntry entry() const;

    // Field rules.
    void maturityRule();
    void termListFor(std::int16_t storedTerm);

    ui::FormFields fields_;
    widgets::QDBCombo *qdbSubscriber_, *QDBAccountType_, *QDBBranch_, *qdbDeposit_, *QDBNoOfYears_, *qdbBankCode_;
    widgets::DateBox *MhDAcStartDate_, *mhdAcMatDate_, *mhdChqDate_, *mhdAcPassDate_;
    widgets::RealBox* mhrAmt_;
    QLineEdit *txtChqNo_, *txtBankName_, *txtRcptNo_, *txtBookNo_, *txtFDNarration_, *txtAcntNo_;
    QLabel *lblChqNo_, *lblChqDate_;
    QCheckBox* chkPass_;
    QGroupBox* fraPassDtl_;
    QPushButton *cmdNominee_, *cmdGaurdian_;
    masters::AccountFormParts parts_;

    bool loading_ = false;
    FDAccountLock lock_;
    // The term list offers "Four Year" only to an account stored with it.
    bool offerFourYears_ = false;
};

}  // namespace kd::schemes::td
