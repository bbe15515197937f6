#pragma once
// frmMISAccount: opens an MIS account for a client and later changes, passes
// or deletes it. A description on the entry-form kit over the account entry
// of mis/account_entry.h: the checks, the save (the account, its holders,
// nominees and pass in one write transaction) and the delete are the
// scheme's rules; the form keeps its controls in step while the user types
// and shows the maturity and monthly interest the rules propose. Once
// interest is drawn, or the account is closed or transferred, its
// denomination and pass are shown, not changed.

#include <ui/entryform.h>
#include <ui/formdesc.h>

#ifndef Q_MOC_RUN
#include <masters/account_parts.h>
#include <mis/account_entry.h>

#include <dao/dao.h>
#include <dao/value.h>
#endif

#include <cstdint>
#include <string>

namespace kd::widgets {
class DateBox;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::mis {

class frmMISAccount : public ui::EntryForm {
    Q_OBJECT
public:
    explicit frmMISAccount(QWidget* parent = nullptr);
    ~frmMISAccount() override;

    // From the menu: a new entry, the edit toolbar moving over the agency's accounts.
    void Add();
    // On one stored account (the account view's Zoom): closes after OK or Delete.
    void Menu(std::int32_t misIdNo);

    // MIS_IdNo of the account shown; 0 while a new one is entered.
    std::int32_t misIdNo() const;
    // The account shown has interest drawn, or is closed or transferred.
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
    MISAccountEntry entry() const;

    // Field rules.
    void maturityRule();
    void monthlyInterest();
    void amountLeft();

    ui::FormFields fields_;
    widgets::DateBox *mhdAcStartdate_, *mhdAcMatDate_, *mhdAcPassDate_;
    widgets::RealBox *mhrAmt_, *mhrMatAmt_, *mhrMlyInt_;
    masters::AccountFormParts parts_;

    bool loading_ = false;
    MISAccountLock lock_;
};

}  // namespace kd::schemes::mis
