#pragma once
// frmDlyRDNewAccount: opens a daily collection account for a subscriber, and
// later shows, changes or deletes it. An account form of the kit over
// DlyRD_Main; the checks and the save are the account rules of
// dailyrd/account.h. Once a deposit is received the schedule is shown, not
// changed: OK then writes the subscriber, the user's own number and the end
// date.

#include <masters/account_form.h>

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

// What a loaded account fixes: once it has received deposits its schedule,
// start and opening balance stay as they are.
struct DlyRDAccountLock {
    bool deposits = false;
    bool locked() const { return deposits; }
};

// Whether a save went through, and why not.
struct DlyRDSaveResult {
    bool saved = false;
    std::int32_t id = 0;
    std::string refusal;
};

// The Daily RD account rules as the account form takes them.
struct DlyRDAccountScheme {
    using Entry = DlyRDEntry;
    using Shown = dao::RowValues;
    using Lock = DlyRDAccountLock;
    static constexpr masters::AccountFormNames names{"frmDlyRDNewAccount", "Daily Collection Account",
                                                     "DlyRD_Main", "O_DLYRD_ID", "DlyRD_IdNo", "mhdStartDate"};
    static Shown fresh();
    static bool load(dao::Database& db, std::int32_t id, Shown& row, Lock& lock);
    static Entry entryOf(const dao::RowValues& row);
    static bool accept(dao::Database& db, const Entry& e);
    static DlyRDSaveResult save(dao::Database& db, const Entry& e);
    static std::int32_t savedId(const DlyRDSaveResult& r) { return r.id; }
    static bool confirmDelete(dao::Database& db, std::int32_t id);
    static constexpr auto remove = &DeleteDlyRDAccount;
    static void setId(Entry& e, std::int32_t id) { e.idNo = id; }
};

class frmDlyRDNewAccount : public masters::AccountEntryForm<DlyRDAccountScheme> {
    Q_OBJECT
public:
    explicit frmDlyRDNewAccount(QWidget* parent = nullptr);

    // The account shown, or the id a new one will be offered.
    std::int32_t shownId() const { return shownId_; }

    // The entry as the controls hold it.
    using AccountEntryForm::entry;

    // The toolbar adds and moves here; its other keys (Save, Undo,
    // Replicate, Select) are not this form's.
    void ProcessEditMove(const std::string& sKey) override;

protected:
    void setUp(Setup& setup) override;
    void shown() override;
    void complete(DlyRDEntry& e) const override;

private:
    void build();
    // The frame of the chosen kind is open while the schedule may change.
    void kindRule();
    // A month day or period box left: `rule` checks and mends the entry and
    // gives the message to show; the boxes then show the entry mended.
    void scheduleBoxLeft(const std::function<std::string(DlyRDEntry&)>& rule);
    // A day box left: a number that is no day of the month (1 to 31) is
    // said and kept for OK to refuse again. True when the box holds a day or nothing.
    bool dayBoxTaken(const std::string& name, const char* refusal);
    // Puts an entry's month days and periods back into their boxes.
    void showDays(const DlyRDEntry& e);

    std::int32_t shownId_ = 0;
};

}  // namespace kd::schemes::dailyrd
