// The RD account form's hand-over to its account entry (rd/account_entry.h):
// the nominee list kept for the entry shown, the save, the old account's due
// dates offered after it, and the deletion's questions.
#include <rd/account_form.h>
#include <rd/derived.h>

#include <kd/data/account_entry.h>
#include <kd/data/databases.h>
#include <kd/data/scheme_agency.h>
#include <masters/nominee_list.h>
#include <shell/forms.h>
#include <ui/entryform.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

namespace kd::schemes::rd {

RDAccountScheme::Entry RDAccountScheme::fresh()
{
    masters::ResetNomineeList();
    return NewRDAccountRow(dao::Date::today(), static_cast<std::int16_t>(schemeAgency(AgentScheme::RD).branch));
}

bool RDAccountScheme::load(dao::Database& db, std::int32_t id, Entry& row, Lock& lock)
{
    masters::ResetNomineeList();
    return LoadRDAccountRow(db, id, row, lock);
}

void frmRDAccount::loaded(const dao::RowValues&)
{
    parts_.instrument.setBank(lock_.bank);
    parts_.holding.load(lock_.holders, lock_.account.indvSno);
    parts_.pass.load(lock_.account.passDate, lock_.account.acntNo, passKeptOnTick());
}

std::int32_t RDAccountScheme::save(dao::Database& db, const Entry& row, const Lock& lock)
{
    const bool add = lock.account.rdId == 0;
    std::int32_t id = 0;
    if (const std::optional<std::string> refused = data::RefusedAccountWrite(db, [&] {
            id = StoreRDAccount(row, add, {lock.account.rdId, lock.termsEditable, lock.account.status, lock.holders});
        }))
        ui::refuseSave(*refused);
    return id;
}

std::int32_t frmRDAccount::store(const dao::RowValues& row, bool add)
{
    offerDueDates_ = add || lock_.termsEditable;
    // The holders as the dialog left them go with the save.
    lock_.holders = parts_.holding.holders();
    savedId_ = AccountEntryForm::store(row, add);
    return savedId_;
}

bool frmRDAccount::saved()
{
    parts_.saved();
    // An old account's later instalments are entered through its due dates.
    const dao::Date today = dao::Date::today();
    RDAccount written;
    const bool old = offerDueDates_ && RDAccount::find(gdbPos, savedId_, written) && written.openDate < today &&
                     RDAddMonths(written.openDate, 1) < today;
    offerDueDates_ = false;
    if (old && shell::hasForm("frmRDEditDueDate") &&
        widgets::goUiHelper().YesNoBox("Old Account???", "Do You want to change Due Deposit Date??"))
        shell::openForm("frmRDEditDueDate", {"Menu", {dao::Variant(savedId_)}, 0});
    return true;
}

bool RDAccountScheme::confirmDelete(dao::Database& db, std::int32_t id)
{
    const std::string history = RDAccountHistory(db, id);
    if (!history.empty()) {
        widgets::MsgBox("This account has " + history + ": it cannot be deleted.",
                        widgets::msgbox::OKOnly | widgets::msgbox::Information, names.caption);
        return false;
    }
    return widgets::goUiHelper().YesNoBox("Are You Sure??", "Confirm About Delete?? Continue....");
}

std::optional<std::string> RDAccountScheme::remove(dao::Database& db, std::int32_t id) { return deleteRDAccount(db, id); }

}  // namespace kd::schemes::rd
