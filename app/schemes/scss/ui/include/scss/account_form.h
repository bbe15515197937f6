#pragma once
// frmSCSSAccount: opens a Senior Citizens' Savings Scheme account for a
// client and later changes, passes or deletes it. A description on the
// entry-form kit over the account entry of scss/account_entry.h: the checks,
// the save (the account, its spouse, nominees and pass in one write
// transaction) and the delete are the scheme's rules; the form keeps its
// controls in step while the user types and shows the maturity and the
// quarterly interest the rules propose. Once interest is credited, or the
// account is closed or transferred, it is shown and not saved.

#include <ui/entryform.h>
#include <ui/formdesc.h>

#ifndef Q_MOC_RUN
#include <masters/account_parts.h>
#include <scss/account_entry.h>

#include <dao/dao.h>
#include <dao/value.h>
#endif

#include <cstdint>

namespace kd::widgets {
class DateBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

class QPushButton;

namespace kd::schemes::scss {

class frmSCSSAccount : public ui::EntryForm {
    Q_OBJECT
public:
    explicit frmSCSSAccount(QWidget* parent = nullptr);
    ~frmSCSSAccount() override;

    // From the menu: a new entry, the edit toolbar moving over the agency's accounts.
    void Add();
    // On one stored account (the account view's Zoom): closes after OK or Delete.
    void Menu(std::int32_t scssIdNo);

    // SCSS_IdNo of the account shown; 0 while a new one is entered.
    std::int32_t scssIdNo() const;
    // The account shown has interest credited, or is closed or transferred.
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
    SCSSAccountEntry entry() const;

    // Field rules.
    void maturityRule();
    void quarterlyInterest();
    void amountLeft();
    void subscriberLeft();
    // The age rule as the citizen type or the retirement date was left.
    void ageLeft();
    void spouseButton();

    ui::FormFields fields_;
    widgets::DateBox *mhdAcStartDate_, *mhdRetireDate_, *mhdAcMatDate_, *mhdAcPassDate_;
    widgets::RealBox *mhrAmt_, *mhrMatAmt_, *mhrMlyInt_;
    widgets::QDBCombo *subscriber_, *accountType_, *citizenType_;
    QPushButton* spouse_ = nullptr;
    masters::AccountFormParts parts_;

    bool loading_ = false;
    SCSSAccountLock lock_;
};

}  // namespace kd::schemes::scss
