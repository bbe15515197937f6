/*
 * Shows one listed PPF account and lets the user record its passing (date, account number, ledger
 * number) or delete that passing. Selecting an account fills the boxes from its row and its
 * counted transactions, and the same transactions decide whether Ok and Delete are available. Ok
 * runs through validateData, then a question about years that would be replaced, then one
 * transaction around clsPPFPassUpdt. Delete asks first and counts the transactions again inside
 * its own transaction, because the first count may be stale by then.
 */
#include <ppf/pass_form.h>

#include <ppf/pass_update.h>
#include <ppf/records.h>

#include <kd/data/db_helpers.h>
#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::schemes::ppf {

namespace {

namespace passmsg = widgets::msgbox;

constexpr const char* kPassFormTitle = "VELTRA";
constexpr const char* kPassTransactionsText = "Account has transactions... Can't save changes!";

void passFormInfo(const std::string& text) { widgets::MsgBox(text, passmsg::OKOnly | passmsg::Information, kPassFormTitle); }

// Reads the list anew on each call, so a call inside a transaction sees the state at that moment.
// Callers compare the result with 1, not 0: a single counted transaction does not block a
// deletion.
long passFormTransactions(std::int32_t id)
{
    return static_cast<long>(PPFTransaction::countedOfAccount(gdbPos, id).size());
}

ui::AccountWindowDesc passFormDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmPPFPassAccount";
    d.caption = "PPF Pass Account";
    d.accountFilterText = "Account No.:";
    d.buttonTexts("&Zoom", "&Ok", "&Delete", "&Cancel");
    d.onCancel = ui::OnCancel::Close;
    d.closes = ui::Closes::AfterWork;
    d.posting.what = "The passing of the account";
    d.posting.undoWhat = "The deletion of the account";
    return d;
}

// The third argument is the name by which field<>() finds the box later, so a box renamed here
// must be renamed in clearDetail, showAccount and validateData too. Boxes with an empty first
// argument have no column named; showAccount fills them in code.
ui::FormDesc passFormFields()
{
    using K = ui::EntryKind;
    return ui::FormDesc()
        .section({}, 2)
        .shown("", "Branch", "txtBranch")
        .shown("Open_Date", "A/c Start Date", "mhdAcSDate", K::Date)
        .shown("Mat_Date", "Maturity Date", "mhdMatDate", K::Date)
        .shown("", "Account Type", "txtAcType")
        .shown("", "Deposit By", "txtDepBy")
        .shown("Open_Amt", "Amount", "mhrAmt", K::Money)
        .field("Acnt_No", "Account No", "txtAcntNo")
        .size(12)
        .field("", "Pass Date", "mhdPassDate", K::Date)
        .field("Ldgr_FoNo", "Ledger No", "txtLedgerNo")
        .size(12);
}

}  // namespace

frmPPFPassAccount::frmPPFPassAccount(QWidget* parent) : PPFAccountWindow(passFormDesc(), false, parent)
{
    QWidget* frame = fieldSection("Frame1", passFormFields());
    pass_ = ui::PassFields(this, {.date = "mhdPassDate"});
    placeAndFill({frame});
}

// Empties by hand what the missing row can no longer supply, and turns both buttons off so that
// nothing can be posted for it. The pass date and account number are emptied through pass_.show.
void frmPPFPassAccount::clearDetail()
{
    for (const char* t : {"txtBranch", "txtAcType", "txtDepBy", "txtLedgerNo"}) field<QLineEdit>(t)->clear();
    for (const char* d : {"mhdAcSDate", "mhdMatDate"}) field<widgets::DateBox>(d)->setDate(std::nullopt);
    pass_.show(false, {}, {}, false);
    field<widgets::RealBox>("mhrAmt")->setCurrency(dao::Currency());
    okButton()->setEnabled(false);
    deleteButton()->setEnabled(false);
}

void frmPPFPassAccount::showAccount()
{
    ui::AccountWindow::showAccount();
    subscriberBox()->setEnabled(false);
    if (!accountFound()) {  // gone since it was listed
        clearDetail();
        return;
    }
    const std::int32_t id = account();
    field<QLineEdit>("txtBranch")->setText(branchText(accountLong("Brnc_Sno")));
    field<QLineEdit>("txtAcType")->setText(accountTypeText());
    // The list is searched from its end, so the last deposit in it supplies the Deposit By text.
    // For a list of deposit, deposit, other, that is the second entry. Without a deposit the text
    // is not set here.
    const std::vector<PPFTransaction> counted = PPFTransaction::countedOfAccount(gdbPos, id);
    const auto deposit = std::find_if(counted.rbegin(), counted.rend(), [](const PPFTransaction& t) {
        return t.tranType == int(data::rules::PPFTranType::Deposit);
    });
    if (deposit != counted.rend())
        field<QLineEdit>("txtDepBy")->setText(QString::fromStdString(
            data::modComnNscL::GetHelpDesc(19, static_cast<std::int16_t>(deposit->depoBy), false)));
    // An account not passed yet offers its opening day.
    const PPFAccount a = *shownAccount();
    // Here a row is sure to be shown: the accountFound() test above has already returned
    // otherwise.
    pass_.show(true, a.passDate.isZero() ? a.openDate : a.passDate, a.acntNo, false);

    okButton()->setEnabled(true);
    // A status of zero or below leaves nothing to delete, so only Ok is offered.
    deleteButton()->setEnabled(accountLong("Acnt_Status") > 0);
    // Later transactions were taken against this passing: it stays as it is.
    if (counted.size() > 1) {
        // With one counted transaction the buttons stay as set above; with two, both go off, even
        // for an account whose status allowed Delete.
        okButton()->setEnabled(false);
        deleteButton()->setEnabled(false);
    }
}

void frmPPFPassAccount::accountOpened() { pass_.focus(); }

// Runs the refusals in order and stops at the first, before any transaction is opened.
// replacedYears is written only on the way to a true result, so the caller's value is untouched
// after a refusal.
bool frmPPFPassAccount::validateData(int& replacedYears)
{
    // Each refusal in its own words, plain or as a note, the box to correct given the focus.
    const auto refused = [](const std::string& text, bool note, QWidget* box = nullptr) {
        if (note) passFormInfo(text);
        else widgets::MsgBox(text);
        if (box) box->setFocus();
        return false;
    };
    const dao::Variant subscriber = subscriberBox()->Value();
    // Null and empty are tested before toLong, so the number is read only from a value that is
    // there.
    if (subscriber.isNull() || subscriber.isEmpty() || subscriber.toLong() <= 0)
        return refused("Please select the Subscriber name", true);
    PPFAccount now;  // read afresh
    // The fresh row, not the one on screen, supplies the use count, branch and dates for the
    // checks below.
    if (!PPFAccount::find(gdbPos, account(), now)) return refused(kPPFPassNoAccount, false);
    if (now.noOfUse > 1) return refused(kPassTransactionsText, false);
    QLineEdit* number = field<QLineEdit>("txtAcntNo");
    const std::string acntNo = number->text().trimmed().toUpper().toStdString();
    const std::string ledger = QString::fromStdString(ledgerNumber()).trimmed().toStdString();
    // A ledger number needs an account number beside it. The reverse, an account number without a
    // ledger number, gets past here and meets the question further down.
    if (acntNo.empty() && !ledger.empty()) return refused("Please enter the Account Number", true, number);
    if (data::modNSC_Get::PPFAcntNoExists(acntNo, account(), static_cast<std::int16_t>(now.brncSno)))
        return refused("Invalid Account No!! Duplicate a/c no not allowed", false, number);
    const dao::Date pass = pass_.passDate();
    // The opening day itself is allowed, the maturity day is not. An account opened on 1 April
    // 2010 and maturing on 1 April 2026 can be passed from 1 April 2010 to 31 March 2026. A zero
    // maturity date sets no upper limit.
    if (pass.isZero() || pass < now.openDate || (!now.matDate.isZero() && pass >= now.matDate))
        return refused("Pass Date is not valid", true, pass_.passDateBox());
    if (ledger.empty() &&
        !widgets::goUiHelper().YesNoBox("Account and Ledger No not given", "Account Status will be not passed...Continue?"))
        return false;
    // Counted last, since it needs a pass date that has already been accepted.
    replacedYears = PPFYearsReplacedByPass(gdbPos, account(), pass);
    return true;
}

std::string frmPPFPassAccount::ledgerNumber() const { return field<QLineEdit>("txtLedgerNo")->text().toStdString(); }

bool frmPPFPassAccount::okAccount()
{
    int replacedYears = 0;
    if (!validateData(replacedYears)) return false;
    // The years built on the earlier passing go only when the user says so.
    if (replacedYears > 0 &&
        !widgets::goUiHelper().YesNoBox("Pass Account", "The account's ledger has " + std::to_string(replacedYears) +
                                                            " other financial year(s); passing it on this date replaces "
                                                            "them. Continue?"))
        return false;
    const dao::Date pass = pass_.passDate();
    const std::string acntNo = pass_.number();
    const std::string ledger = ledgerNumber();
    const std::int32_t id = account();
    // Lives outside the lambda so that the reason outlasts the transaction.
    std::string refused;
    const bool done = inOneTransaction(desc().posting.what, [&] {
        try {
            clsPPFPassUpdt p(gdbPos);
            p.init(id);
            // The last argument carries the user's consent: it is true only when years were
            // counted and the question above was answered with Yes.
            p.PPFPassUpdt(pass, acntNo, ledger, id, replacedYears > 0);
        } catch (const PPFPassRefused& e) {
            refused = e.what();  // nothing written; told once the files are free
        }
    });
    // Two different failures: done is false when the transaction itself did not succeed, while a
    // PPFPassRefused was caught inside it and shows only as a non-empty text.
    if (!done) return false;
    if (!refused.empty()) {
        passFormInfo(refused);
        return false;
    }
    return true;
}

bool frmPPFPassAccount::deleteAccount()
{
    const std::int32_t id = account();
    const bool used = passFormTransactions(id) > 1;
    if (used) deleteButton()->setEnabled(false);
    if (!ui::PassFields::unpassAsked(used ? kPassTransactionsText : "")) return false;
    return inOneTransaction(desc().posting.undoWhat, [id] {
        // Another workstation may have posted to it since the question.
        if (passFormTransactions(id) > 1) throw std::runtime_error(kPassTransactionsText);
        clsPPFPassUpdt(gdbPos).PPFDeletePass(id);
    });
}

}  // namespace kd::schemes::ppf
