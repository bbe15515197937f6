/*
 * Runs the window in which a single deposit or withdrawal is entered, changed or deleted, and the
 * dialog that creates an account for a subscriber who has none. kind_ decides the texts, field
 * names, type code and posting functions, so one window class serves both movements. tranId_ ties
 * the steps together: showAccount loads the entry it names, okAccount posts under it and
 * deleteAccount removes it, while 0 stands for a new entry. Posting, undoing and creating each run
 * inside inOneTransaction.
 */
#include <dailyrd/transaction_forms.h>

#include <dailyrd/account.h>
#include <dailyrd/postings.h>

#include <kd/data/account_closing.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>
#include <ui/formdesc.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <utility>

namespace kd::schemes::dailyrd {

namespace {

bool drdTranDeposit(DlyRDTranKind k) { return k == DlyRDTranKind::Deposit; }

ui::AccountWindowDesc drdTranDesc(DlyRDTranKind kind)
{
    using K = dao::ColumnKind;
    const bool deposit = drdTranDeposit(kind);
    ui::AccountWindowDesc d = ui::agencyAccounts({}, "DlyRD_Main", "DlyRD_IdNo", "Indv_Sno");
    d.objectName = deposit ? "frmDlyRDExtraDepo" : "frmDlyRDWdrl";
    d.caption = deposit ? "Extra Daily Collection" : "Daily Collection Account Withdrawal";
    d.accountColumn = "UserDef_AccNo";
    d.columns = {
        {"0", {"Sr", "Sr.", K::Integer}},
        {"a.DlyRD_IdNo", {"AcntCode", "A/c Code", K::Integer}, false,
         [](const dao::Variant& v) { return dlyRDAccountCode(static_cast<std::int32_t>(data::longOf(v))); }},
        {"a.UserDef_AccNo", {"UserDef", "ID(User Def)"}},
        {"a.Start_Date", {"StartDate", "Start Date", K::Date}, false, ui::listDate},
        {"a.Acnt_Bal", {"AcntBal", "A/c Bal", K::Money, "0.00"}},
        {"a.DlyRD_IdNo", {"Id", "Id", K::Integer}, true},
    };
    d.lineNumberColumn = "Sr";
    // Id is the plain account number; AcntCode is text cut to six digits and would sort
    // differently beyond 999999.
    d.order = "Id";
    d.gridName = "grdAcntInfo";
    d.subscriberText = "Subscriber ";
    d.accountFilter = ui::AccountFilter::None;
    d.firstFill = ui::FirstFill::WhenAsked;
    d.okInView = ui::OkInView::DetailOnly;
    d.buttonTexts("&Zoom", "&OK", "&Delete", "&Cancel");
    d.posting.what = deposit ? "The deposit" : "The withdrawal";
    d.posting.undoWhat = deposit ? "The removal of the deposit" : "The removal of the withdrawal";
    d.posting.undoQuestion = deposit ? "Delete this deposit?" : "Delete this withdrawal?";
    d.closes = ui::Closes::AfterUndo;
    // The agent enters one deposit after another: Cancel after one is asked too.
    d.onCancel = ui::OnCancel::AskQuitAlways;
    return d;
}

ui::FormDesc drdTranAccountFields()
{
    using E = ui::EntryKind;
    // txtAcntCode names no column because its text is worked out; showAccount fills it through
    // dlyRDAccountCode.
    ui::FormDesc f;
    f.section({}, 2, ui::SectionDesc::Shape::Box, "Frame1")
        .shown("", "A/c Code", "txtAcntCode")
        .shown("UserDef_AccNo", "ID(User Def)", "txtID")
        .shown("Acnt_Bal", "A/c Balance", "mhrAcntBal", E::Money)
        .shown("Start_Date", "Start Date", "mhdStartDate", E::Date);
    return f;
}

// No field is bound to a column: showAccount fills them and okAccount reads them. The names differ
// by kind and have to match those the constructor looks up.
ui::FormDesc drdTranEntryFields(bool deposit)
{
    using E = ui::EntryKind;
    ui::FormDesc f;
    f.section({}, 1, ui::SectionDesc::Shape::Box, deposit ? "fraDepo" : "frawdrl")
        .field("", deposit ? "Deposit Date" : "Wdrl. Date", deposit ? "mhdDepoDate" : "mhdWdrlDate", E::Date)
        .field("", deposit ? "Deposit Amount" : "Wdrl. Amount", deposit ? "mhrDepoAmt" : "mhrWdrlAmt", E::Money)
        .field("", "Narration", "txtRemark")
        .size(100);
    return f;
}

// These names are looked up again in subscriberHasNoAccount and CreateAccount, so a renamed field
// has to change there too.
ui::FormDesc drdNewAccountFields()
{
    using E = ui::EntryKind;
    ui::FormDesc f;
    f.section({}, 2, ui::SectionDesc::Shape::Box, "fraNewAccount")
        .field("", "Start Date", "MhDateInputNewAccount", E::Date)
        .field("", "ID(User Defined)", "txtNewAccountUserId")
        .size(20)
        .field("", "A/c OB Forced Date", "mhdForcedOBDate", E::Date)
        .field("", "A/c Opening Balance", "txtAcntOB", E::Money);
    f.bar().button("cmdOk", "&OK").pushedRight().button("cmdCancel", "&Cancel");
    return f;
}

void drdTranSay(const std::string& text) { widgets::MsgBox(text, widgets::msgbox::OKOnly, widgets::kProgramTitle); }

// Empty when the day may be used. The leave handler and okAccount share it, so both refuse the
// same days in the same words.
std::string drdDayAhead(bool deposit, dao::Date d)
{
    return data::paidAheadRefusal(d, deposit ? "Deposit Date" : "Withdrawal Date");
}

// The stored row this window shows, when it is the account's.
struct DrdTranRow {
    dao::Date date;
    dao::Currency amount;
    std::string remark;
};

// Account, number and type all have to match, so a number belonging to another account or to the
// opposite movement finds nothing. A number of 0 or less means a new entry and is answered without
// a query.
std::optional<DrdTranRow> drdTranRead(std::int32_t idNo, std::int32_t tranId, int tranType)
{
    if (tranId <= 0) return std::nullopt;
    using R = DrdTranRow;
    static const dao::RowMap<R> map =
        dao::RowMap<R>()
            .add({"Tran_Date", [](R& r, const dao::Variant& v) { r.date = data::dateOf(v); }, {}})
            .add("Tran_Amt", &R::amount)
            .add("Remark", &R::remark);
    return data::readFirstRow(
        gdbPos, "SELECT Tran_Date, Tran_Amt, Remark FROM DlyRD_Tran WHERE Tran_Idno = ? AND DlyRD_IdNo = ? AND Tran_Type = ?",
        {tranId, idNo, tranType}, map);
}

}  // namespace

QString dlyRDAccountCode(std::int32_t idNo)
{
    // 42 becomes "000042". A longer number keeps only its last six digits, 1234567 becoming
    // "234567", so the code is for display and not a key.
    const QString digits = QString::number(idNo).rightJustified(6, '0');
    return digits.right(6);
}

DlyRDTranWindow::DlyRDTranWindow(DlyRDTranKind kind, QWidget* parent)
    : ui::SchemeAccountWindow(drdTranDesc(kind), parent), kind_(kind)
{
    const bool deposit = drdTranDeposit(kind);
    // The sections come first because field() looks widgets up by the names created here.
    QWidget* account = fieldSection("Frame1", drdTranAccountFields());
    QWidget* entry = fieldSection(deposit ? "fraDepo" : "frawdrl", drdTranEntryFields(deposit));
    txtAcntCode_ = field<QLineEdit>("txtAcntCode");
    date_ = field<widgets::DateBox>(deposit ? "mhdDepoDate" : "mhdWdrlDate");
    amount_ = field<widgets::RealBox>(deposit ? "mhrDepoAmt" : "mhrWdrlAmt");
    txtRemark_ = field<QLineEdit>("txtRemark");
    // A minus typed reaches the window's own check, which names the amount.
    amount_->setAllowNegative(true);
    // A day ahead of today is told as its date is left; Ok and the posting refuse it again.
    // Left for a button it is not told: Ok says it itself, Cancel and Back drop it.
    connect(date_, &widgets::TypedBox::Validate, this, [this, deposit] {
        // Outside the detail view the date is not being entered, so nothing is said there either.
        if (!inDetail() || qobject_cast<QAbstractButton*>(QApplication::focusWidget())) return;
        if (const std::optional<dao::Date> d = date_->date(); d) {
            if (const std::string ahead = drdDayAhead(deposit, *d); !ahead.empty()) drdTranSay(ahead);
        }
    });
    placeAndFill({account, entry});
}

void DlyRDTranWindow::Menu(std::int32_t idNo, std::int32_t tranId)
{
    // Set ahead of the base call, so that the entry to load is known by the time showAccount runs.
    tranId_ = tranId;
    ui::SchemeAccountWindow::Menu(idNo);
    // No detail view means there is no account to work on, so the window does not stay open.
    if (!inDetail()) close();
}

void DlyRDTranWindow::showView(bool detail)
{
    // The list belongs to a subscriber: a row chosen before is forgotten.
    if (!detail && !single()) tranId_ = 0;
    ui::SchemeAccountWindow::showView(detail);
}

void DlyRDTranWindow::showAccount()
{
    ui::SchemeAccountWindow::showAccount();
    txtAcntCode_->setText(dlyRDAccountCode(account()));
    // The fields are emptied before reading, so a new entry or a failed read does not show the
    // figures of the account before.
    date_->setDate(std::nullopt);
    amount_->setCurrency(dao::Currency());
    txtRemark_->clear();
    std::optional<DrdTranRow> row;
    const std::int32_t idNo = account();
    // The type codes in DlyRD_Tran: 1 for a deposit, 5 for a withdrawal.
    const int type = drdTranDeposit(kind_) ? 1 : 5;
    // If the read fails, row stays empty: the fields remain blank and Delete stays off.
    readTold([&] { row = drdTranRead(idNo, tranId_, type); });
    if (row) {
        date_->setDate(row->date);
        amount_->setCurrency(row->amount);
        txtRemark_->setText(QString::fromStdString(row->remark));
    }
    okButton()->setEnabled(true);
    // Only a stored entry can be deleted. The button itself may be absent, hence the test.
    if (deleteButton()) deleteButton()->setEnabled(row.has_value());
    date_->setFocus();
}

// Checks date, amount, balance and narration in that order. The first that fails is told and ends
// the attempt with false, before anything is posted.
bool DlyRDTranWindow::okAccount()
{
    const bool deposit = drdTranDeposit(kind_);
    const std::optional<dao::Date> date = date_->date();
    if (!date) {
        drdTranSay(deposit ? "Invalid Deposit Date" : "Invalid Withdrawal Date");
        date_->setFocus();
        return false;
    }
    if (const std::string ahead = drdDayAhead(deposit, *date); !ahead.empty()) {
        drdTranSay(ahead);
        date_->setFocus();
        return false;
    }
    const dao::Currency amount = amount_->currency();
    // A negative amount would post the opposite movement under this one's name.
    if (amount <= dao::Currency()) {
        drdTranSay(deposit ? "Invalid Deposit Amount" : "Invalid Withdrawal Amount");
        amount_->setFocus();
        return false;
    }
    const std::int32_t idNo = account();
    // Only a withdrawal can overdraw the account, so a deposit skips the balance check and its
    // reads.
    if (!deposit) {
        // The stored balance already lacks the row's old amount when it counted.
        std::optional<DlyRDAccount> acc;
        std::optional<DrdTranRow> old;
        if (!readTold([&] {
                acc = ReadDlyRDAccount(gdbPos, idNo);
                old = drdTranRead(idNo, tranId_, 5);
            }))
            return false;
        // The read went well but found no such account, which is told apart from a failed read.
        if (!acc) {
            drdTranSay("Invalid Account");
            return false;
        }
        dao::Currency available = acc->acntBal;
        // With a balance of 300 and a stored withdrawal of 200 being changed, 500 is available: a
        // new amount of 450 passes, 600 brings the question. An old entry dated before forceOBDate
        // is not in the stored balance, so adding it back would overstate what is available.
        if (old && !(old->date < acc->forceOBDate)) available = available + old->amount;
        // Too small a balance is a question, not a refusal: a Yes lets the account go negative.
        if (available < amount &&
            !widgets::goUiHelper().YesNoBox("Negative A/c Balance", "Wdrl. Amt is more than A/c Balance!!Continue:"))
            return false;
    }
    const QString typed = txtRemark_->text();
    // Blanks alone do not count as a narration, for either kind.
    if (typed.trimmed().isEmpty()) {
        drdTranSay("Invalid Narration");
        txtRemark_->setFocus();
        return false;
    }
    // A deposit's narration is stored as typed, a withdrawal's without its outer blanks.
    const std::string remark = (deposit ? typed : typed.trimmed()).toStdString();
    const std::int32_t tranId = tranId_;
    const bool posted = inOneTransaction(desc().posting.what, [&] {
        if (deposit)
            DlyRDDepoApply(idNo, tranId, *date, amount, remark);
        else
            DlyRDWdrlApply(idNo, tranId, *date, amount, remark);
    });
    // Forgotten only after success, so that the next entry is a new one; after a failed posting
    // another Ok still refers to the same entry.
    if (posted) tranId_ = 0;
    return posted;
}

// Without a stored entry there is nothing to undo, and the question is not asked. The undo takes
// account and transaction number, not the figures in the fields, so unsaved edits do not matter.
bool DlyRDTranWindow::deleteAccount()
{
    if (tranId_ <= 0) return false;
    const ui::AccountPosting& p = desc().posting;
    if (!widgets::goUiHelper().YesNoBox("Are You Sure??", p.undoQuestion)) return false;
    const std::int32_t idNo = account();
    const std::int32_t tranId = tranId_;
    const bool deposit = drdTranDeposit(kind_);
    return inOneTransaction(p.undoWhat, [&] {
        if (deposit)
            DlyRDDepoUndo(idNo, tranId);
        else
            DlyRDWdrlUndo(idNo, tranId);
    });
}

void frmDlyRDExtraDepo::subscriberHasNoAccount()
{
    // One dialog at a time: a second would replace newFields_, which the buttons of the open one
    // work with.
    if (newAccount_) return;
    if (!widgets::goUiHelper().YesNoBox(widgets::kProgramTitle, " The Daily Account of this User Does Not Exist.\n"
                                                                " Do you want to Create a Daily Collection Account ?"))
        return;
    auto* d = new QDialog(this);
    d->setObjectName("frmDlyRDNewAdHocAccount");
    d->setWindowTitle("Daily Collection Account");
    // Closing destroys the dialog, so both Cancel and a successful Ok need only close it.
    d->setAttribute(Qt::WA_DeleteOnClose);
    newFields_ = std::make_shared<ui::FormFields>();
    newFields_->build(d, drdNewAccountFields());
    const dao::Date today = dao::Date::today().dateOnly();
    newFields_->get<widgets::DateBox>("MhDateInputNewAccount")->setDate(today);
    // The opening balance is dated the day before the start by default: for a start of 10 May it
    // is 9 May. The user may change either date, and the other does not follow.
    newFields_->get<widgets::DateBox>("mhdForcedOBDate")->setDate(today.addDays(-1));
    auto* ob = newFields_->get<widgets::RealBox>("txtAcntOB");
    ob->setAllowNegative(true);  // an opening balance owed is kept as typed
    ob->setCurrency(dao::Currency());
    // With d as context object, the connection ends when the dialog is destroyed.
    connect(newFields_->get<QPushButton>("cmdOk"), &QPushButton::clicked, d, [this, d] {
        // A refusal or failed posting leaves the dialog open with everything typed still in it.
        if (CreateAccount()) d->close();
    });
    connect(newFields_->get<QPushButton>("cmdCancel"), &QPushButton::clicked, d, &QDialog::close);
    newAccount_ = d;
    // Has to be set before show(), as Qt does not apply a changed modality to a window already
    // visible.
    d->setWindowModality(Qt::WindowModal);
    d->show();
    newFields_->get<QLineEdit>("txtNewAccountUserId")->setFocus();
}

// Returns true only once the account is stored. Both dates are required; the user's own ID and the
// opening balance are passed on as typed, so a blank ID or a negative balance is not stopped here.
bool frmDlyRDExtraDepo::CreateAccount()
{
    auto* start = newFields_->get<widgets::DateBox>("MhDateInputNewAccount");
    auto* forced = newFields_->get<widgets::DateBox>("mhdForcedOBDate");
    if (!start->date()) {
        drdTranSay("Invalid Start Date");
        start->setFocus();
        return false;
    }
    if (!forced->date()) {
        drdTranSay("Invalid Forced OB Date");
        forced->setFocus();
        return false;
    }
    // The holder comes from the main window's subscriber box, not from the dialog. The dialog is
    // window modal, so the user cannot pick someone else behind it.
    const std::int32_t holder = static_cast<std::int32_t>(data::longOf(subscriberBox()->Value()));
    const std::string userId = newFields_->get<QLineEdit>("txtNewAccountUserId")->text().toStdString();
    const dao::Currency ob = newFields_->get<widgets::RealBox>("txtAcntOB")->currency();
    if (!inOneTransaction("The new account", [&] {
            CreateDlyRDAdHocAccount(gdbPos, gnAgntSno, holder, *start->date(), userId, *forced->date(), ob);
        }))
        return false;
    // Reads the window's accounts again after the transaction has succeeded, so that the new
    // account can appear.
    refill();
    return true;
}

}  // namespace kd::schemes::dailyrd
