// What the PPF account form reads, saves and deletes: the account rules'
// load and store (the store inside the form's one write transaction); a
// deletion asks first and removes every row of the account in one transaction.
#include <ppf/account_form.h>
#include <ppf/account_rules.h>
#include <ppf/pass_update.h>

#include <kd/data/account_entry.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <ui/entryform.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

namespace kd::schemes::ppf {

std::int32_t PPFAccountScheme::save(dao::Database& db, const PPFAccountEntry& e, const PPFAccountTerms& terms)
{
    std::int32_t id = 0;
    if (const std::optional<std::string> refused = data::RefusedAccountWrite(db, [&] {
            id = StorePPFAccount(db, e.row, e.ppfId == 0,
                                 {e.ppfId, terms.termsEditable, terms.status, terms.passDate, e.replaceYears, e.holders});
        }))
        ui::refuseSave(*refused);
    return id;
}

bool PPFAccountScheme::confirmDelete(dao::Database& db, std::int32_t id)
{
    if (!AccountOfThisAgency(db, id)) {
        widgets::MsgBox("This Individual's a/c is present in another Agency", widgets::msgbox::OKOnly);
        return false;
    }
    if (PPFAccountHasPostings(db, id))
        return widgets::goUiHelper().YesNoBox("Make sure", "Related transactions exist...Continue delete?");
    return widgets::goUiHelper().YesNoBox(data::kDeleteTitle, data::kConfirmDelete);
}

std::optional<std::string> PPFAccountScheme::remove(dao::Database& db, std::int32_t id)
{
    if (!AccountOfThisAgency(db, id)) return "The account belongs to another agency.";
    clsPPFPassUpdt(db).PPFDeletePass(id);
    return std::nullopt;
}

}  // namespace kd::schemes::ppf
