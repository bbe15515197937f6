#pragma once
// frmSBAcnt: opens a savings-bank account for a client and later changes or
// deletes it. A description on the entry-form kit over the account entry of
// schemes/sb_account_entry.h: the checks, the save (the account, its opening
// deposit, quarters, holders and nominees in one write transaction) and the
// delete are the scheme's rules. The start date stays fixed once the account
// has any transaction besides its opening deposit.

#include <ui/entryform.h>
#include <ui/formdesc.h>

#ifndef Q_MOC_RUN
#include <masters/account_parts.h>
#include <schemes/sb_account_entry.h>
#endif

#include <cstdint>

namespace kd::widgets {
class DateBox;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::sb {

class frmSBAcnt : public ui::EntryForm {
    Q_OBJECT
public:
    explicit frmSBAcnt(QWidget* parent = nullptr);
    ~frmSBAcnt() override;

    // From the menu: a new entry, the edit toolbar moving over the agency's accounts.
    void Add();
    // On one stored account (the account view's Zoom): closes after OK or Delete.
    void Menu(std::int32_t sbIdNo);

    // SB_IdNo of the account shown; 0 while a new one is entered.
    std::int32_t sbIdNo() const;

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
    SBAccountEntry entry() const;

    ui::FormFields fields_;
    widgets::DateBox* mhdAcStartdate_ = nullptr;
    widgets::RealBox* mhrAmt_ = nullptr;
    masters::AccountFormParts parts_;

    bool loading_ = false;
    SBAccountEntry shown_;
};

}  // namespace kd::schemes::sb
