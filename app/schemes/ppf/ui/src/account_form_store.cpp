// What the PPF account form does when it saves or deletes: the save is the
// account rules' store inside the form's one write transaction; a deletion
// asks first and removes every row of the account in one transaction.
#include <ppf/account_form.h>
#include <ppf/account_rules.h>
#include <ppf/pass_update.h>

#include <kd/data/databases.h>
#include <masters/nominee_list.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <stdexcept>

namespace kd::schemes::ppf {

std::int32_t frmPPFNewAccount::store(const dao::RowValues& row, bool add)
{
    return StorePPFAccount(gdbPos, row, add,
                           {ppfIdno(), termsEditable_, storedStatus_, storedPass_, repassAgreed_, holders_});
}

bool frmPPFNewAccount::saved()
{
    masters::ResetNomineeList();
    repassAgreed_ = false;
    return true;
}

bool frmPPFNewAccount::canDelete(std::int32_t code)
{
    if (!AccountOfThisAgency(gdbPos, code)) {
        widgets::MsgBox("This Individual's a/c is present in another Agency", widgets::msgbox::OKOnly);
        return false;
    }
    if (PPFAccountHasPostings(gdbPos, code))
        return widgets::goUiHelper().YesNoBox("Make sure", "Related transaction exist...Continue delete?");
    return widgets::goUiHelper().YesNoBox("Are You Sure??", "Confirm About Delete?? Continue....");
}

void frmPPFNewAccount::remove(std::int32_t code)
{
    if (!AccountOfThisAgency(gdbPos, code)) throw std::runtime_error("The account belongs to another agency.");
    clsPPFPassUpdt(gdbPos).PPFDeletePass(code);
}

}  // namespace kd::schemes::ppf
