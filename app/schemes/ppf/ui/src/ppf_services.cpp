/*
 * Ties the PPF windows and ledger work to the rest of the program. registerForms fills one shared
 * form group with openers, each of which gets a FormCall and may read its method and arguments
 * before showing a window. installPPFEngine hands over three implementations of interfaces
 * declared elsewhere: crediting a closing account, following a changed rate and asking about
 * edited interest. Code that knows only those interfaces reaches the PPF functions through them.
 */
#include <ppf/commission_view.h>
#include <ppf/incentive_view.h>
#include <ppf/services.h>
#include <ppf/account_form.h>

#include <ppf/account_view.h>
#include <ppf/challan_form.h>
#include <ppf/chkinterest_form.h>
#include <ppf/dishonour_form.h>
#include <ppf/default_view.h>
#include <ppf/deposit_form.h>
#include <ppf/engine.h>
#include <ppf/extension_form.h>
#include <ppf/finyear_form.h>
#include <ppf/loan_forms.h>
#include <ppf/modify_form.h>
#include <ppf/int_rewrite_conf.h>
#include <ppf/modified_interest_view.h>
#include <ppf/multi_deposit_form.h>
#include <ppf/recalc.h>
#include <ppf/rpt_forms.h>
#include <ppf/rpt_default.h>
#include <ppf/rpt_daily_statement.h>
#include <ppf/rpt_holder_list.h>
#include <ppf/rpt_ledger.h>
#include <ppf/rpt_loan_maturity.h>
#include <ppf/rpt_finyear.h>
#include <ppf/rpt_nomination.h>
#include <ppf/rpt_quarter_accounts.h>
#include <ppf/status_view.h>

#include <kd/data/scheme_files.h>
#include <masters/rate_forms.h>

#include <kd/data/rules_post_close.h>

#include <ppf/pass_form.h>
#include <ppf/transfer_form.h>
#include <ppf/prematurity_form.h>
#include <ppf/withdrawal_form.h>

#include <kd/data/rules_codes.h>
#include <kit/forms.h>
#include <shell/forms.h>

#include <utility>

namespace kd::schemes::ppf {

namespace {

// The group is built on the first call, so it does not depend on the order in which global objects
// are constructed. registerForms and ppfFormNames both work on this one object.
kit::FormGroup& ppfForms()
{
    static kit::FormGroup forms;
    return forms;
}

}  // namespace

// The names appear here only once registerForms has run, as nothing else fills the group.
const std::vector<std::string>& ppfFormNames() { return ppfForms().names(); }

// Registering creates no window; each lambda runs when its name is called. Arguments come as a
// list that may be empty, so openers that use them check the method and the size before reading an
// element, and otherwise fall back to a default or do nothing.
void registerForms()
{
    // One line per window, in menu order.
    ppfForms().add("frmPPFNewAccount", [](const shell::FormCall& c) {
        // No addChild here, unlike the pass form's opener: the new window is handed straight to
        // Menu or Addn.
        auto* f = new frmPPFNewAccount;
        if (c.method == "Menu" && !c.args.empty())
            f->Menu(static_cast<std::int32_t>(c.args[0].toLong()));
        else
            f->Addn();
    });
    ppfForms().add("frmViewPPFAcnt", openPPFAccountView);
    ppfForms().add("frmVPPFAccountStautus", openPPFStatusView);
    ppfForms().add("frmPPFPassAccount", [](const shell::FormCall&) { shell::addChild(new frmPPFPassAccount); });
    // Menu names the scheme; the window moves PPF accounts alone.
    ppfForms().add("frmPPFTransferBranch", [](const shell::FormCall& c) {
        // Only a "Menu" call with another scheme's code is turned away. A call without method or
        // arguments still opens the window.
        if (c.method == "Menu" && !c.args.empty() && c.args[0].toLong() != data::rules::SchemeCode::PPF) return;
        shell::addChild(new frmPPFTransferBranch);
    });
    ppfForms().add("frmPPFFinYrDtl", openPPFFinYrDtl);
    ppfForms().add("frmPPFLoan", [](const shell::FormCall&) { shell::addChild(new frmPPFLoan); });
    ppfForms().add("frmPPFLoanRepayment", [](const shell::FormCall&) { shell::addChild(new frmPPFLoanRepayment); });
    ppfForms().add("frmPPFModiTrans", [](const shell::FormCall& c) {
        // All three arguments are needed. A call with another method, or with two arguments, opens
        // nothing.
        if (c.method == "Menu" && c.args.size() >= 3)
            openPPFModiTrans(static_cast<std::int32_t>(c.args[0].toLong()), static_cast<std::int32_t>(c.args[1].toLong()),
                             c.args[2].toBool(), {});
    });
    // Menu(id): a posting form's date lies past the account's maturity.
    ppfForms().add("frmPPFExtn", [](const shell::FormCall& c) {
        // With an account id the window is modal and Menu picks the account after the window has
        // been added; from the plain menu entry it is an ordinary child with no account chosen.
        auto* f = new frmPPFExtn;
        const bool menu = c.method == "Menu" && !c.args.empty();
        shell::addChild(f, menu ? shell::formflag::Modal : 0);
        if (menu) f->Menu(static_cast<std::int32_t>(c.args[0].toLong()));
    });
    ppfForms().add("frmPpfChkInterest", [](const shell::FormCall&) { shell::addChild(new frmPpfChkInterest); });
    ppfForms().add("frmPPfChequeDisHonour", [](const shell::FormCall&) { shell::addChild(new frmPPfChequeDisHonour); });
    ppfForms().add("frmPPFWithdrawal", [](const shell::FormCall&) { shell::addChild(new frmPPFWithdrawal); });
    ppfForms().add("frmPPFPrematurity", [](const shell::FormCall&) { shell::addChild(new frmPPFPrematurity); });
    ppfForms().add("frmPPFModifiedInterest", openPPFModifiedInterest);
    ppfForms().add("frmPPFAccount", [](const shell::FormCall&) { shell::addChild(new frmPPFAccount); });
    ppfForms().add("frmPPFMultiDepo", [](const shell::FormCall&) { shell::addChild(new frmPPFMultiDepo); });
    ppfForms().add("frmPrPPFNomination", [](const shell::FormCall&) { openPPFNominationForm(); });
    ppfForms().add("frmPrPPFQtrAcnt", [](const shell::FormCall&) { openPPFQtrAcntForm(); });
    ppfForms().add("frmPrPPFForms", [](const shell::FormCall&) { openPPFFormsForm(); });
    ppfForms().add("frmPrPPFDailyStMent", [](const shell::FormCall&) { openPPFDailyStmtForm(); });
    ppfForms().add("frmPrPPFLedger", [](const shell::FormCall&) { openPPFLedgerForm(); });
    ppfForms().add("frmPrPPFLoan", [](const shell::FormCall& c) {
        // A missing argument counts as 0, the same mode as the Loan Details menu entry.
        openPPFLoanForm(ppfLoanModeOf(c.method == "Menu" && !c.args.empty() ? c.args[0].toLong() : 0));
    });
    // Menu 0: financial-year details, 1: interest calculation details.
    ppfForms().add("frmPrPPFFnYrDtl", [](const shell::FormCall& c) {
        openPPFFnYrDtlForm(c.method == "Menu" && !c.args.empty() ? static_cast<int>(c.args[0].toLong()) : 0);
    });
    ppfForms().add("frmPrPPFChlnB", [](const shell::FormCall&) { openPPFChallanForm(); });
    ppfForms().add("frmPPFVDefault", openPPFDefaultView);
    ppfForms().add("frmPrPPFDflt", [](const shell::FormCall&) { openPPFDefaultForm(); });
    ppfForms().add("frmPrPPFAccount", [](const shell::FormCall&) { openPPFAccountForm(); });
    ppfForms().add("frmViewPPFCommission", [](const shell::FormCall&) { showPPFCommissionView(); });
    ppfForms().add("frmViewPPFIncentive", [](const shell::FormCall&) { showPPFIncentiveView(); });
}

namespace {

// A closure brings the ledger up to its credit date.
class LedgerClosureCredit final : public data::rules::PPFClosureCredit {
public:
    // Works on the database passed in, not on gdbPos, so the credit lands in the file the caller
    // is closing the account in. endAt keeps to the same rule.
    void credit(std::int32_t ppfId, dao::Date creditDate, dao::Database& db) override
    {
        PPFCloseCredit(ppfId, creditDate, db);
    }
    void endAt(std::int32_t ppfId, dao::Date closing, dao::Database& db) override
    {
        PPFCloseEnd(ppfId, closing, db);
    }
};

// A changed PPF rate reaches the years it alters: the open file's with the
// rate save, in its transaction; every other agency's file once that is
// over, as its file is no part of it (the years follow the table as it
// then stands).
class RatesFollowed final : public masters::PPFRateChange {
public:
    // Two stages. The open file is recalculated at once, within the caller's transaction; the rest
    // is queued through afterTransactions. The date is captured by value because the queued work
    // can run after this call has returned.
    void changedFrom(dao::Date from) override
    {
        ReCalcPPFRatesFrom(from);
        dao::afterTransactions([from] {
            data::ForEachSchemeFile(
                [from](dao::Database& db, const std::string&) {
                    // The open file was already recalculated above, so it is recognised by its
                    // address and skipped. A skipped file returns true just like a recalculated
                    // one.
                    if (&db != &kd::gdbPos) ReCalcPPFRatesFrom(from, db);
                    return true;
                },
                false);
        });
    }
};

class EditedInterestWindow final : public EditedInterestChoice {
public:
    // Passes the question on to the user and returns the amount that comes back, which lets the
    // ledger code ask without knowing about windows.
    dao::Currency choose(const EditedCredit& question) override { return askEditedInterest(question); }
};

}  // namespace

// Called from PPFModule::provideServices. Each provider is held by a shared pointer, so it lives
// as long as its holder keeps it.
void installPPFEngine()
{
    data::rules::ppfClosureCredit().provide(std::make_shared<LedgerClosureCredit>());
    editedInterestChoice().provide(std::make_shared<EditedInterestWindow>());
    masters::ppfRateChange().provide(std::make_shared<RatesFollowed>());
}

}  // namespace kd::schemes::ppf
