#pragma once
// frmDlyRDNewAccount: opens a daily collection account for a subscriber, and
// later shows, changes or deletes it. A description on the entry-form kit
// over DlyRD_Main; the checks and the save are the account rules of
// dailyrd/account.h. Once a deposit is received the schedule is shown, not
// changed: OK then writes the subscriber, the user's own number and the end
// date.

#include <ui/entryform.h>
#include <ui/formdesc.h>

#ifndef Q_MOC_RUN
#include <dailyrd/account.h>

#include <dao/value.h>
#endif

#include <shell/forms.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kd::schemes::dailyrd {

// Opens the form from the menu (a new account) or by Menu(DlyRD_IdNo); an
// account gone meanwhile is said and no form is made.
shell::FormLauncher DlyRDAccountLauncher();

class frmDlyRDNewAccount : public ui::EntryForm {
    Q_OBJECT
public:
    explicit frmDlyRDNewAccount(QWidget* parent = nullptr);
    ~frmDlyRDNewAccount() override;

    // From the menu: a new account, the edit toolbar moving over the agency's accounts.
    void Add();
    // On one stored account (the accounts view): closes after OK or Delete.
    void Menu(std::int32_t dlyRDIdNo);

    // The account shown, or the id a new one will be offered.
    std::int32_t shownId() const { return shownId_; }
    // The account shown has received deposits.
    bool locked() const { return locked_; }

    // The entry as the controls hold it.
    DlyRDEntry entry() const;

    // The toolbar adds and moves here; its other keys (Save, Undo,
    // Replicate, Select) are not this form's.
    void ProcessEditMove(const std::string& sKey) override;

protected:
    void prepare(Setup& setup) override;
    dao::RowValues fetch(std::int32_t code, bool add) override;
    void shown() override;
    bool check() override;
    std::int32_t store(const dao::RowValues& row, bool add) override;
    bool canDelete(std::int32_t code) override;
    void remove(std::int32_t code) override;

private:
    void build();
    // The frame of the chosen kind is open while the schedule may change.
    void kindRule();
    // A month day or period box left: `rule` checks and mends the entry and
    // gives the message to show; the boxes then show the entry mended.
    void scheduleBoxLeft(const std::function<std::string(DlyRDEntry&)>& rule);
    // Puts an entry's month days and periods back into their boxes.
    void showDays(const DlyRDEntry& e);

    ui::FormFields fields_;
    std::int32_t shownId_ = 0;
    bool locked_ = false;
    bool loading_ = false;
};

}  // namespace kd::schemes::dailyrd
