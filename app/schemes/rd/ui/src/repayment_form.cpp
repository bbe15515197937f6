/*
 * Shows an RD account that owes a withdrawal repayment, checks the instalment, interest and
 * payment typed for it, and posts or hands back the result. One window serves three modes: List
 * picks an owing account, Change opens one stored row, and Deposit only collects answers for a
 * deposit in progress. Opening sets the mode, row and date, then accountShowable admits the
 * account and showAccount fills the boxes. Leaving a box corrects its value; OK runs checkOk,
 * answersTyped, postTyped and moveOnAfter in that order. The row being changed is held in tranId_,
 * storedType_ and stored_, where zero values mean a new repayment.
 */
#include <rd/repayment_form.h>
#include <rd/rd_posting_util.h>

#include "posting_outcome.h"

#include <rd/account_list_window.h>
#include <rd/form_parts.h>
#include <rd/repayment.h>

#include <kd/data/account_entry.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <masters/account_parts.h>
#include <shell/forms.h>
#include <ui/formdesc.h>
#include <ui/libmisc.h>
#include <ui/list_cell_shown.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kd::schemes::rd {

namespace {

constexpr const char* kRepayCaption = "RD Repayment";

// The accounts still owing a repayment, by their holders' names.
ui::AccountWindowDesc repayListDesc()
{
    using K = dao::ColumnKind;
    ui::AccountWindowDesc d = rdAccountWindow({});
    d.objectName = "frmRDWithDrawalInst";
    d.caption = kRepayCaption;
    d.condition = "a.Status = 1 AND a.Wdrl_Bal > 0";
    d.columns = {{"c.Indv_NmPst", {"Name", "Subscriber Name"}},
                 {"a.Acnt_No", {"AcNo", "A/c No"}},
                 {"a.Card_No", {"CardNo", "Card No"}},
                 {"a.Pass_Date", {"Start", "Start Date", K::Date}, false, ui::listDate},
                 // The denomination in whole rupees.
                 {"a.Deno_Amt", {"Deno", "Deno. Amnt.", K::Money}, false,
                  [](const dao::Variant& v) {
                      // Dividing by the scale drops the fraction instead of rounding it: 100.75 is
                      // listed as 100.
                      return rdListMoney(dao::Currency::fromWhole(posting::curOf(v).units() / dao::Currency::Scale));
                  }},
                 {"a.Deno_Cnt", {"Cnt", "Deposit Counts", K::Integer}, false, ui::cellshown::wholeNumber()},
                 {"a.Regular_Bal", {"Total", "Total Deposit", K::Money}, false, rdListMoneyOf},
                 {"a.FUP_Date", {"Due", "Due Date", K::Date}, false, ui::listDate},
                 {"a.RD_IdNo", {"Id", "ID", K::Integer}},
                 {"a.Wdrl_Bal", {"WdrlBal", "Withdrawal Balance", K::Money}, false, rdListMoneyOf}};
    d.order = "Name, AcNo, CardNo";
    d.emptyList = ui::EmptyList::Usable;
    d.accountFilterText = "Account No";
    d.filtersInDetail = ui::FiltersInDetail::SubscriberLocked;
    d.shownFields = ui::ShownFields::InTabOrder;
    d.afterOk = ui::AfterOk::SameAccount;
    d.closes = ui::Closes::AfterUndo;
    d.deleteText = "&Delete";
    d.quitTitle = kRepayCaption;
    // Back to the list, from an account zoomed into.
    d.buttons = {{"&Back", "cmdBack", ui::ButtonShown::WithDetail, nullptr}};
    return d;
}

// The account chosen, its repayment and how it is paid. The payment mode
// comes first: it is what a repayment asks before anything else.
const ui::FormDesc& repayDesc()
{
    using ui::EntryKind;
    // Built once and shared by all windows of this kind. The box names are the keys takeControls
    // looks up, so a box renamed here must be renamed there. Entries with a column name show the
    // account's own data; those with empty braces are filled by this class.
    static const ui::FormDesc d =
        ui::FormDesc()
            .section({}, 2)
            .combo({}, "Payment By", "qdbDeposit", ui::codeList(19))
            .shown("Acnt_No", "Account No", "txtAcntNo").at(0)
            .shown("Card_No", "Card No", "txtCardNo")
            .shown("Pass_Date", "A/c Start Date", "mhdAcSDate", EntryKind::Date)
            .shown("Mat_Date", "Maturity Date", "mhdMatDate", EntryKind::Date)
            .shown("Deno_Amt", "Denomination", "mhrAmt", EntryKind::Money)
            .shown("Mat_Amt", "Maturity Value", "mhrMatAmt", EntryKind::Money)
            .shown("Wdrl_Date", "Wdrl Date", "mhdWDate", EntryKind::Date)
            .shown("Wdrl_Amt", "Wdrl Amount", "mhrWithdrawal", EntryKind::Money)
            .field({}, "Wdrl Balance", "mhrBalAmt", EntryKind::Money).readOnly()
            .field({}, "Installments. Before", "mhiTNOInst", EntryKind::Integer).readOnly()
            .field({}, "Interest Calculated Upto", "mhdIntCalUpto", EntryKind::Date).readOnly()
            .field({}, "Interest Balance Amount", "MhrIntBal", EntryKind::Money).readOnly()
            .field({}, "Current Date", "MhDateCurrent", EntryKind::Date)
            .field({}, "Current Installment", "mhiWInstCounter", EntryKind::Integer).readOnly()
            .field({}, "Installment Amt", "mhrInstallments", EntryKind::Money)
            .field({}, "Interest Repay", "mhrIntAmount", EntryKind::Money)
            .field({}, "Total Repayment", "MhrTotDepAmt", EntryKind::Money).readOnly()
            .section({}, 2, ui::SectionDesc::Shape::Box, "fraPayMode")
            .field({}, "Bank Name", "txtBankName").size(30)
            .combo({}, {}, "qdbBankCode", ui::lookup(ui::look::BankCodes)).beside()
            .field({}, "Cheque NO.", "txtChequeNo").at(0).size(12).label("lblChequeNo")
            .field({}, "Cheque Date", "txtChequeDate", EntryKind::Date).label("lblChequeDate");
    return d;
}

std::uint8_t repayModeOf(const widgets::QDBCombo* c)
{
    // The code is narrowed to a byte. checkOk reads 0 as nothing chosen; codes 1 and 2 need no
    // instrument, while a code above 2 needs a bank, number and date.
    return static_cast<std::uint8_t>(posting::longOf(c->Value()));
}

// The payment's boxes as the repayment names them.
masters::PaymentFieldNames repayPaymentNames()
{
    masters::PaymentFieldNames n;
    n.numberLabel = "lblChequeNo";
    n.date = "txtChequeDate";
    return n;
}

// An instrument's bank, number and date, each asked for while missing.
bool repayInstrumentTyped(const masters::DepositInstrument::Controls& pay, std::uint8_t mode)
{
    // Code 4 asks for "Enter valid DD no" and code 5 for "Enter valid pay order no"; any other
    // instrument is called a cheque.
    const std::string what = mode == 4 ? "DD" : mode == 5 ? "pay order" : "cheque";
    struct Needed {
        bool missing;
        std::string message;
        QWidget* box;
    };
    // In the order the boxes stand; the first missing is told.
    for (const Needed& n : {Needed{pay.bankName->text().trimmed().isEmpty(), "Enter valid bank name", pay.bankName},
                            Needed{pay.number->text().trimmed().isEmpty(), "Enter valid " + what + " no", pay.number},
                            Needed{!pay.date->date(), "Enter valid " + what + " date", pay.date}}) {
        // Text is trimmed before the test, so blanks alone count as missing. One message is shown
        // per attempt, with the cursor put in the box it is about.
        if (!n.missing) continue;
        widgets::MsgBox(n.message);
        n.box->setFocus();
        return false;
    }
    return true;
}

}  // namespace

frmRDWithDrawalInst::frmRDWithDrawalInst(QWidget* parent) : SchemeAccountWindowOf(repayListDesc(), parent)
{
    // The order matters: the boxes have to exist before takeControls can find them, and
    // connectChecks uses the pointers takeControls stores.
    placeAndFill({boxedSection("fraRepay", repayDesc())});
    takeControls();
    connectChecks();
    ui::installFormBehaviour(this);
    // Opened plainly: the list view, today as the repayment date.
    MhDateCurrent_->setDate(dao::Date::today());
}

frmRDWithDrawalInst::~frmRDWithDrawalInst() = default;

void frmRDWithDrawalInst::takeControls()
{
    qdbDeposit_ = field<widgets::QDBCombo>("qdbDeposit");
    mhrBalAmt_ = field<widgets::RealBox>("mhrBalAmt");
    mhiTNOInst_ = field<widgets::IntBox>("mhiTNOInst");
    mhdIntCalUpto_ = field<widgets::DateBox>("mhdIntCalUpto");
    MhrIntBal_ = field<widgets::RealBox>("MhrIntBal");
    MhDateCurrent_ = field<widgets::DateBox>("MhDateCurrent");
    mhiWInstCounter_ = field<widgets::IntBox>("mhiWInstCounter");
    mhrInstallments_ = field<widgets::RealBox>("mhrInstallments");
    mhrIntAmount_ = field<widgets::RealBox>("mhrIntAmount");
    MhrTotDepAmt_ = field<widgets::RealBox>("MhrTotDepAmt");
    // Needs MhDateCurrent_, so it comes after that box is found, and before the binder below,
    // which ties the instrument boxes it returns.
    pay_ = masters::DepositInstrument::controlsNamed(this, MhDateCurrent_, repayPaymentNames());
    // A stored row's date and instrument, shown when it is changed.
    row_ = new ui::Binder(this);
    // The names are RDTransaction columns; showStoredRow loads the row's values into these boxes
    // by them.
    row_->bind("Tran_Date", MhDateCurrent_);
    row_->bind("Chk_Bank", pay_.bankName);
    row_->bind("Chk_No", pay_.number);
    row_->bind("Chk_Date", pay_.date);
}

void frmRDWithDrawalInst::connectChecks()
{
    // Back fills the list again, so an account repaid in full no longer appears in it.
    connect(button("cmdBack"), &QPushButton::clicked, this, [this] { refill(); });
    connect(MhDateCurrent_, &widgets::TypedBox::Validate, this, &frmRDWithDrawalInst::currentDateLeft);
    connect(mhrInstallments_, &widgets::TypedBox::Validate, this, &frmRDWithDrawalInst::instalmentLeft);
    connect(mhrIntAmount_, &widgets::TypedBox::Validate, this, &frmRDWithDrawalInst::interestLeft);
    // An instrument keeps a date typed for it: the repayment's is offered only while it has none.
    masters::DepositInstrument::PaymentRules rules;
    rules.instrumentTakesDate = false;
    instrument_.attachPayment(this, pay_, rules);
    // After the payment's own rule, connected first.
    connect(qdbDeposit_, &widgets::QDBCombo::ItemChosen, this, &frmRDWithDrawalInst::instrumentDated);
    // A mode can be typed as well as picked, so both signals are handled. If both fire, the second
    // leaves the date the first one set.
    connect(qdbDeposit_, &QLineEdit::editingFinished, this, &frmRDWithDrawalInst::instrumentDated);
}

void frmRDWithDrawalInst::instrumentDated()
{
    // With mode 3 and no instrument date, the repayment date is copied in; with mode 1, or a date
    // already there, nothing changes.
    if (repayModeOf(qdbDeposit_) > 2 && !pay_.date->date()) pay_.date->setDate(MhDateCurrent_->date());
}

bool RDRepaymentWindow::ask(std::int32_t rdId, dao::Date onDate, RDRepaymentAnswers& answers)
{
    // The window lasts only for this call. Menu1 copies the answers out before it is destroyed,
    // and nothing is posted: the caller gets true and the answers, or false and blank ones.
    frmRDWithDrawalInst form(shell::mainWindowWidget());
    return form.Menu1(rdId, onDate, answers);
}

void frmRDWithDrawalInst::showView(bool detail)
{
    // The base arranges the view first; the lines below override parts of it and would be undone
    // if they ran earlier.
    SchemeAccountWindowOf::showView(detail);
    // Both filters stay in view, greyed while an account is shown.
    accountFilterBox()->setVisible(true);
    accountFilterLabel()->setVisible(true);
    accountFilterBox()->setEnabled(!detail);
    // Only List mode has a list to go back to; the other two were opened on a single account.
    button("cmdBack")->setVisible(detail && mode_ == Mode::List);
}

// Opened on a row or during a deposit, the account must be in force; from
// the list, it must owe a repayment.
bool frmRDWithDrawalInst::accountShowable(std::int32_t rdId)
{
    RDAccount acc;
    const bool found = RDAccount::find(gdbPos, rdId, acc);
    if (mode_ != Mode::List) {
        // An account that is not found gets -1, so it fails the status test and is told as
        // invalid. In these modes the withdrawal balance is not tested.
        const std::int16_t status = found ? static_cast<std::int16_t>(acc.status) : -1;
        if (status == data::rules::AcntStatus::Normal) return true;
        widgets::MsgBox(!found ? std::string("Invalid RD Account Information")
                               : "A/c is " + data::rules::GetStatusName(status));
        return false;
    }
    if (found && acc.wdrlBal != dao::Currency()) {
        // An account taken from the list starts a new repayment, so any row number left from
        // before is dropped. showAccount chooses between a stored row and a new entry by this
        // field.
        tranId_ = 0;
        return true;
    }
    widgets::MsgBox("NO Withdrawal Done to Repay", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
    return false;
}

// Refused on opening: the window ends, nothing asked.
void frmRDWithDrawalInst::menuNotOpened()
{
    // Set before close(), because closeEvent would otherwise ask the user to confirm quitting a
    // window that never opened.
    closing_ = true;
    close();
}

void frmRDWithDrawalInst::runOn(Mode mode, std::int32_t tranId, std::int32_t rdId, dao::Date onDate)
{
    // Mode, row and date must be in place before runModal: accountShowable reads the mode, and
    // showAccount reads the row and may adjust the date.
    mode_ = mode;
    tranId_ = tranId;
    MhDateCurrent_->setDate(onDate);
    runModal(parentWidget(), rdId);
}

void frmRDWithDrawalInst::Menu(std::int32_t tranId, std::int32_t rdId, dao::Date onDate)
{
    runOn(Mode::Change, tranId, rdId, onDate);
}

bool frmRDWithDrawalInst::Menu1(std::int32_t rdId, dao::Date onDate, RDRepaymentAnswers& answers)
{
    // Row 0 marks a new repayment. accepted_ turns true only in okAccount, so a window closed
    // without OK returns blank answers.
    runOn(Mode::Deposit, 0, rdId, onDate);
    answers = accepted_ ? answers_ : RDRepaymentAnswers{};
    return accepted_;
}

void frmRDWithDrawalInst::showAccount()
{
    instrument_.reset();
    // Both buttons start disabled and are enabled only once an account or a changeable row has
    // been shown. An early return below thus leaves nothing to post or delete.
    okButton()->setEnabled(false);
    deleteButton()->setEnabled(false);

    RDAccount acc;
    if (!RDAccount::find(gdbPos, account(), acc)) return;
    // The account's columns and its subscriber, as the kit shows a row.
    SchemeAccountWindowOf::showAccount();
    // Kept for currentDateLeft, which checks a typed date against the withdrawal and maturity
    // dates.
    matDate_ = acc.matDate;
    wdrlDate_ = acc.wdrlDate;
    // A date past maturity is moved to one month before it: with maturity on 15 March and a date
    // of 20 March, the box shows 15 February. currentDateLeft differs, moving a typed date to
    // maturity itself. For a stored row, the row's own date is loaded over this afterwards.
    if (const auto c = MhDateCurrent_->date(); c && *c > matDate_ && !matDate_.isZero())
        MhDateCurrent_->setDate(dao::dateAdd("m", -1, matDate_));
    if (tranId_ > 0)
        showStoredRow(acc);
    else
        showNewRepayment(acc);
    // Both branches set the amounts by code, so the total is worked out here rather than by a box
    // being left.
    updateTotal();
}

void frmRDWithDrawalInst::showInterest(dao::Currency balance, dao::Date upTo)
{
    MhrIntBal_->setCurrency(balance);
    mhdIntCalUpto_->setDate(upTo);
    // With no interest balance the interest box is disabled, so no interest can be typed for an
    // account that owes none.
    mhrIntAmount_->setEnabled(balance != dao::Currency());
}

// The row being changed, as stored, beside what the account owes without it.
void frmRDWithDrawalInst::showStoredRow(const RDAccount& acc)
{
    RDTransaction t;
    // A missing row, or one of another account, ends here with OK and Delete still disabled by
    // showAccount.
    if (!RDTransaction::find(gdbPos, tranId_, t) || t.rdId != account()) return;
    const bool changeable = RDRepayRowChangeable(account(), tranId_);
    okButton()->setEnabled(changeable);
    deleteButton()->setEnabled(changeable);
    const auto mode = static_cast<std::uint8_t>(t.depoBy);
    qdbDeposit_->setValue(dao::Variant(static_cast<std::int32_t>(mode)));
    // A copy is blanked for display, so the row as read stays whole for the amounts taken from it
    // below.
    RDTransaction shown = t;
    if (mode > 2) {
        instrument_.setBank(t.bankSno.value_or(-1));
        // A row without a bank number is given -1, and only a positive number is put in the bank
        // code box.
        if (instrument_.bank() > 0) pay_.bankCode->setValue(dao::Variant(instrument_.bank()));
        instrument_.modeRule(false);
    } else {
        // Paid in cash: no instrument shown, whatever the row holds.
        shown.chkBank.reset();
        shown.chkNo.reset();
        shown.chkDate = dao::Date();
    }
    row_->load(RDTransaction::rowMap().toValues(shown));
    storedType_ = t.tranType;
    stored_ = t.tranAmt;
    // A stored row is either interest or an instalment, so its amount goes into one box and the
    // other gets zero.
    const dao::Currency interest = storedType_ == RDTran::WdrlInterest ? stored_ : dao::Currency();
    const dao::Currency instalment = storedType_ == RDTran::Repayment ? stored_ : dao::Currency();
    mhrIntAmount_->setCurrency(interest);
    mhrInstallments_->setCurrency(instalment);
    showInterest(interest + acc.wdIntBal, acc.wdIntDate);
    // The row's own amount is added back, since the account's balance already has it taken off. A
    // row of 300 on an account now owing 700 shows 1000, the most this row could repay. The
    // interest balance above works the same way.
    mhrBalAmt_->setCurrency(instalment + acc.wdrlBal);
    mhiTNOInst_->setValue(acc.noOfInst);
    mhiWInstCounter_->setValue(acc.lstInst);
}

// A new repayment: the whole balance offered, paid in cash.
void frmRDWithDrawalInst::showNewRepayment(const RDAccount& acc)
{
    // Type 0 matches neither kind of row, so instalmentLeft counts no earlier amount.
    storedType_ = 0;
    stored_ = dao::Currency();
    mhrInstallments_->setCurrency(acc.wdrlBal);
    mhrIntAmount_->setCurrency(dao::Currency());
    mhrBalAmt_->setCurrency(acc.wdrlBal);
    // With 4 instalments recorded, the boxes show 4 before and 5 as the current one.
    mhiTNOInst_->setValue(acc.lstInst);
    mhiWInstCounter_->setValue(acc.lstInst + 1);
    // No interest owed shows no date either.
    showInterest(acc.wdIntBal, acc.wdIntBal == dao::Currency() ? dao::Date() : acc.wdIntDate);
    okButton()->setEnabled(true);
}

void frmRDWithDrawalInst::updateTotal()
{
    MhrTotDepAmt_->setCurrency(mhrInstallments_->currency() + mhrIntAmount_->currency());
}

void frmRDWithDrawalInst::currentDateLeft()
{
    const std::optional<dao::Date> c = MhDateCurrent_->date();
    // A repayment cannot come before its withdrawal: with a withdrawal on 10 January, 5 January is
    // refused. Here the box is cleared, while a future date below is kept and selected for
    // correction.
    if (!c || *c < wdrlDate_) {
        widgets::MsgBox("Invalid Input Current Date");
        MhDateCurrent_->clear();
        MhDateCurrent_->setFocus();
        return;
    }
    // Before the move back to maturity: a day that has not come is refused, the typing kept.
    if (data::StartsAfterToday(*c)) {
        widgets::MsgBox(kRepayDateAhead);
        MhDateCurrent_->setFocus();
        MhDateCurrent_->selectAll();
        return;
    }
    // A date past maturity is moved back to it without a message.
    if (!matDate_.isZero() && *c > matDate_) MhDateCurrent_->setDate(matDate_);
}

void frmRDWithDrawalInst::instalmentLeft()
{
    const dao::Currency i = mhrInstallments_->currency();
    // Only a row that was itself an instalment counts as already repaid; its amount goes to the
    // interest calculation along with the new one.
    const dao::Currency stored = storedType_ == RDTran::Repayment ? stored_ : dao::Currency();
    const std::optional<dao::Date> c = MhDateCurrent_->date();
    // No interest is worked out for months that have not come.
    if (c && !data::StartsAfterToday(*c)) {
        // The interest owed depends on the instalment and the date, so it is worked out anew each
        // time the instalment box is left. With no date or a future one, the interest already
        // shown stays and is used for the limit below.
        const RDClosingInterest due = RDRepayClosingInterest(account(), i, stored, *c);
        MhrIntBal_->setCurrency(due.balance);
        mhdIntCalUpto_->setDate(due.upTo);
    }
    const dao::Currency b = MhrIntBal_->currency();
    mhrIntAmount_->setEnabled(b != dao::Currency());
    // The limit is the withdrawal balance plus the interest balance. With 1000 and 50 owing, 1200
    // typed is told and replaced by 1050.
    const dao::Currency most = mhrBalAmt_->currency() + b;
    if (i > most) {
        // A plain number, as money is shown: two decimals, not grouped.
        widgets::MsgBox("Your maximum repayment amount is: " + rdPlainMoney(most).toStdString());
        mhrInstallments_->setCurrency(most);
    }
    updateTotal();
}

void frmRDWithDrawalInst::interestLeft()
{
    const dao::Currency b = MhrIntBal_->currency();
    // Only too much is corrected here: 80 typed against a balance of 50 becomes 50. Too little
    // passes for now and is refused by checkOk.
    if (mhrIntAmount_->currency() > b) {
        widgets::MsgBox("Maximum interest to be paid is: " + rdListMoney(b).toStdString());
        mhrIntAmount_->setCurrency(b);
        mhrIntAmount_->setFocus();
    }
    updateTotal();
}

bool frmRDWithDrawalInst::checkOk()
{
    const std::uint8_t mode = repayModeOf(qdbDeposit_);
    if (mode == 0) {
        widgets::MsgBox("Please select the Payment by.", widgets::msgbox::OKOnly | widgets::msgbox::Information,
                        "VELTRA");
        qdbDeposit_->setFocus();
        return false;
    }
    if (mode > 2 && !repayInstrumentTyped(pay_, mode)) return false;
    // Reads the total box, not its parts, which is why okAccount brings the total up to date
    // first.
    if (MhrTotDepAmt_->currency() == dao::Currency()) {
        widgets::MsgBox("Invalid transaction amount");
        return false;
    }
    const dao::Currency n = mhrIntAmount_->currency();
    // Interest is paid in full or not at all: with 50 owing, 0 and 50 pass and 20 is refused.
    if (n > dao::Currency() && n != MhrIntBal_->currency()) {
        widgets::MsgBox("Invalid interest paid amount");
        return false;
    }
    // postTyped reads the date without testing it again, so an empty box has to be stopped here.
    if (!MhDateCurrent_->date()) {
        widgets::MsgBox("Invalid Input Current Date");
        MhDateCurrent_->setFocus();
        return false;
    }
    if (data::StartsAfterToday(*MhDateCurrent_->date())) {
        widgets::MsgBox(kRepayDateAhead);
        MhDateCurrent_->setFocus();
        return false;
    }
    return true;
}

RDRepaymentAnswers frmRDWithDrawalInst::answersTyped() const
{
    const std::uint8_t mode = repayModeOf(qdbDeposit_);
    RDRepaymentAnswers a;
    a.interest = mhrIntAmount_->currency();
    a.repaid = mhrInstallments_->currency();
    // The count is narrowed to a byte, so it holds up to 255; an empty box gives 0.
    a.instalments = static_cast<std::uint8_t>(mhiTNOInst_->value().value_or(0));
    a.instalmentAmount = a.repaid;
    a.interestBalance = MhrIntBal_->currency();
    a.interestDate = mhdIntCalUpto_->date().value_or(dao::Date());
    a.depoBy = mode;
    // For cash the instrument fields keep their defaults, even if text is still standing in the
    // boxes.
    if (mode >= 3) {
        a.bank = pay_.bankName->text().trimmed().toStdString();
        a.chequeNo = pay_.number->text().trimmed().toStdString();
        a.chequeDate = pay_.date->date().value_or(dao::Date());
        a.bankSno = instrument_.bank();
    }
    return a;
}

// The repayment written (a new one, or the row changed); false, told, when
// the posting refused it or the files did.
bool frmRDWithDrawalInst::postTyped(const RDRepaymentAnswers& a)
{
    // The instrument counts only past cash (answersTyped leaves it empty for cash).
    const RDRepaymentEntry e{a.repaid,       a.interest, a.interestBalance, a.interestDate, *MhDateCurrent_->date(),
                             a.depoBy,       a.chequeNo, a.chequeDate,      a.bank,         a.bankSno};
    // The lambda captures by reference, which works because postAndTell runs it before returning.
    // A row number above zero changes that row; otherwise a new one is written.
    const bool posted = postAndTell(
        [&] {
            if (tranId_ > 0)
                RDRepayPostChange(account(), tranId_, e);
            else
                RDRepayPostNew(account(), e);
        },
        "The repayment could not be saved; nothing was stored.", widgets::msgbox::OKOnly);
    // After a failure the row number and typed values are left as they were, so OK can be tried
    // again on the same entry.
    if (!posted) return false;
    // What follows is a new entry of the same account.
    tranId_ = 0;
    // Without this reset, the next instalment's interest would still count the amount of the row
    // just changed.
    storedType_ = 0;
    stored_ = dao::Currency();
    deleteButton()->setEnabled(false);
    return true;
}

bool frmRDWithDrawalInst::okAccount()
{
    // The boxes' own checks first, as leaving them would run them.
    updateTotal();
    if (!checkOk()) return false;
    const RDRepaymentAnswers a = answersTyped();
    // During a deposit nothing is written here; the answers go back through Menu1 instead. In the
    // other modes a failed posting stops before the answers are accepted or the boxes move on.
    if (mode_ != Mode::Deposit && !postTyped(a)) return false;
    answers_ = a;
    accepted_ = true;
    moveOnAfter(a);
    return true;
}

// The panel moves on to the account's next instalment.
void frmRDWithDrawalInst::moveOnAfter(const RDRepaymentAnswers& a)
{
    // After 400 is repaid on 1000, the balance box shows 600. The total goes to zero below, so
    // pressing OK again without new amounts is refused by checkOk. The boxes are adjusted from the
    // answers, not read again from the account.
    mhrBalAmt_->setCurrency(mhrBalAmt_->currency() - a.repaid);
    mhiTNOInst_->setValue(mhiTNOInst_->value().value_or(0) + 1);
    MhrIntBal_->setCurrency(a.interestBalance - a.interest);
    mhrInstallments_->setCurrency(dao::Currency());
    mhrIntAmount_->setCurrency(dao::Currency());
    MhrTotDepAmt_->setCurrency(dao::Currency());
    mhiWInstCounter_->setValue(mhiWInstCounter_->value().value_or(0) + 1);
}

bool frmRDWithDrawalInst::deleteAccount()
{
    // Only a stored row can be deleted; a new entry has row number 0 and nothing behind it.
    if (tranId_ <= 0) return false;
    if (!postAndTell([&] { RDRepayDelete(account(), tranId_); },
                     "The repayment could not be deleted; nothing was changed.", widgets::msgbox::OKOnly))
        return false;
    // The window ends with the row gone, nothing asked.
    closing_ = true;
    return true;
}

void frmRDWithDrawalInst::closed()
{
    // Clears the shared last-focus pointer, which could otherwise still point at a box of this
    // window after it is gone.
    ui::setGctlLastFocus(nullptr);
    SchemeAccountWindowOf::closed();
}

void frmRDWithDrawalInst::closeEvent(QCloseEvent* e)
{
    // The question is skipped when closing_ is already set, as after a refused opening or a
    // delete. Answering no ignores the event and the window stays open.
    if (!closing_ && !ui::confirmQuit(kRepayCaption)) {
        e->ignore();
        return;
    }
    // Set once closing is agreed, so another close event for this window does not ask again.
    closing_ = true;
    SchemeAccountWindowOf::closeEvent(e);
}

}  // namespace kd::schemes::rd
