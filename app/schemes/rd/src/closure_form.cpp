/*
 * Closes an RD account on a chosen day and can take that closing back. Free functions decide
 * whether the day and amount are acceptable, work out what is payable and post the result in a
 * transaction; the window calls them for the account picked from its list. Leaving the date box or
 * changing the death tick recomputes the figures, Ok checks again and posts, and Delete undoes.
 * The calculation and the posting proper are done by the rules functions, so this code holds the
 * conditions around them. Whether Ok is enabled also tells the window that the account is still
 * open.
 */
#include <rd/closure_form.h>

#include "account_list_window.h"
#include <rd/rd_posting_util.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>
#include <rd/rules_rd.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <dao/format.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace kd::rd {

namespace {

namespace msgbox = widgets::msgbox;

constexpr const char* kClBadDate = "Invalid Date";
constexpr const char* kClLaterTrans = "Invalid Date...Transactions available after date";
constexpr const char* kClNothingPaid = "Invalid Maturity Amount";

}  // namespace

// Checks run from the cheapest up and the first failure gives the message: no date, transactions
// on or after the day, account not on file, a day before the last extension, too short a term.
// Empty means the day is acceptable.
std::string RDClosingDateRefusal(dao::Database& db, std::int32_t rdId, dao::Date closing, bool death)
{
    if (closing.isZero()) return kClBadDate;
    closing = closing.dateOnly();
    // The comparison includes the closing day itself: with a deposit on 10 March the earliest day
    // accepted is 11 March. Dishonoured rows do not count, and a Null mark is taken as honoured.
    // Withdrawals count as well as deposits, since the type is not looked at.
    dao::Recordset later = db.openRecordset(
        "SELECT COUNT(*) FROM RD_Tran WHERE RD_Idno = ? AND Tran_Date >= ? AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)",
        dao::RecordsetType::Snapshot, dao::opt::None, {rdId, closing});
    const bool transactionsAfter = later.field(0).value().toLong() > 0;
    later.close();
    if (transactionsAfter) return kClLaterTrans;
    dao::Recordset acc = db.openRecordset("SELECT Open_Date, LstExtn_From FROM RD_Main WHERE RD_IdNo = ?",
                                          dao::RecordsetType::Snapshot, dao::opt::None, {rdId});
    if (acc.eof()) {
        acc.close();
        return kClBadDate;
    }
    const dao::Date open = posting::dateOf(acc.value("Open_Date"));
    const dao::Date extended = posting::dateOf(acc.value("LstExtn_From"));
    acc.close();
    // Closing on the very day the extension began passes; a day earlier does not.
    if (!extended.isZero() && closing < extended) return kClBadDate;
    // A death claim needs 12 months from opening, other closings 36. The count starts at the
    // opening date even for an extended account.
    if (posting::monthsBetween(open, closing) < (death ? 12 : 36)) return kClBadDate;
    return {};
}

// The payable sum is the return value, while the irregular balance and the withdrawal still due
// come back through the two arguments in `v`. It does not test the date, so callers ask
// RDClosingDateRefusal first.
RDClosingValue RDClosingAmounts(dao::Database& db, std::int32_t rdId, dao::Date closing, bool death)
{
    RDClosingValue v;
    v.payable = data::rules::GetRDPrematValue(rdId, closing.dateOnly(), death, v.irregular, v.withdrawalDue, db);
    return v;
}

std::string RDClosingRefusal(dao::Database& db, std::int32_t rdId, dao::Date closing, bool death, dao::Currency amount)
{
    std::string why = RDClosingDateRefusal(db, rdId, closing, death);
    // Looked at only when the date has passed, so a date message takes precedence. Zero and
    // negative amounts are both refused.
    if (why.empty() && amount <= dao::Currency()) why = kClNothingPaid;
    return why;
}

// Posts the closing with the amount given, without working it out again or testing the date:
// RDClosingRefusal must have been asked beforehand.
void CloseRDAccount(dao::Database& db, std::int32_t rdId, dao::Date closing, dao::Currency amount)
{
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset acc = db.openRecordset("SELECT Status FROM RD_Main WHERE RD_IdNo = ?", dao::RecordsetType::Snapshot,
                                              dao::opt::None, {rdId});
        const long status = acc.eof() || acc.value("Status").isNull() ? 0 : acc.value("Status").toLong();
        acc.close();
        // The status is read inside the transaction, so an account closed at another workstation
        // after this window showed it is not closed twice. The exception abandons the transaction.
        if (posting::isClosedStatus(status)) throw std::runtime_error("RD account " + std::to_string(rdId) + " is already closed");
        data::rules::RDMatApply(rdId, closing.dateOnly(), amount, db);
    });
}

void UndoRDClosure(dao::Database& db, std::int32_t rdId)
{
    dao::inTransaction(db.workspace(), [&] { data::rules::RDMatUndo(rdId, db); });
}

// ---- the window -----------------------------------------------------------

frmRDPrematurity::frmRDPrematurity(QWidget* parent)
    : RDAccountListWindow({.objectName = "frmRDPrematurity",
                           .caption = "RD Maturity",
                           .headers = {"Individual Name", "A/c No.", "Start Date", "Denomination", "Maturity Date",
                                       "Extn. Yrs.", "Status", "ID"},
                           .zoomText = "       &Zoom",
                           .okText = "       &Ok",
                           .deleteText = "       &Delete",
                           .cancelText = "       &Cancel",
                           .detailShownFirst = true},
                          parent)
{
    using listwin::named;
    // Fields are created without a parent; the form layout, belonging to account_, takes them over
    // as rows are added.
    account_ = named(new QWidget, "fraAccount");
    auto* f = new QFormLayout(account_);
    f->addRow("A/c Number", txtAcNo_ = named(new QLineEdit, "txtAcNo"));
    f->addRow("Card No", txtCardNo_ = named(new QLineEdit, "txtCardNo"));
    f->addRow(" A/c Start Date", mhdAcSDate_ = named(new widgets::DateBox, "mhdAcSDate"));
    f->addRow("Denomination", mhrAmt_ = named(new widgets::RealBox, "mhrAmt"));
    f->addRow("Due Maturity Date", mhdMatDate_ = named(new widgets::DateBox, "mhdMatDate"));
    f->addRow("Due Maturity Value", mhrMatAmt_ = named(new widgets::RealBox, "mhrMatAmt"));
    f->addRow("Deposited Installments", txtCntDepo_ = named(new QLineEdit, "txtCntDepo"));
    f->addRow("Maturity Date", mhdPreMatDate_ = named(new widgets::DateBox, "mhdPreMatDate"));
    f->addRow("", chkDeath_ = named(new QCheckBox("Death Case"), "chkDeath"));
    f->addRow("Wdrl Deduction ", MhRWdrlDud_ = named(new widgets::RealBox, "MhRWdrlDud"));
    f->addRow("Ir - Regular Balance", MhRIrReq_ = named(new widgets::RealBox, "MhRIrReq"));
    f->addRow("Final Maturity Amount", mhrPreMatAmt_ = named(new widgets::RealBox, "mhrPreMatAmt"));
    // Left out are the closing date, the death tick and the final amount, which the user may
    // change. The computed final amount is thus a proposal that can be overtyped before Ok.
    listwin::disableAll(
        {txtAcNo_, txtCardNo_, txtCntDepo_, mhdAcSDate_, mhdMatDate_, mhrAmt_, mhrMatAmt_, MhRWdrlDud_, MhRIrReq_});
    for (widgets::RealBox* r : {mhrAmt_, mhrMatAmt_, MhRWdrlDud_, MhRIrReq_, mhrPreMatAmt_}) r->setDecimals(2);

    connect(mhdPreMatDate_, &QLineEdit::editingFinished, this, &frmRDPrematurity::computeAmount);
    connect(chkDeath_, &QCheckBox::toggled, this, [this] {
        // Without a date the tick has nothing to compute and would only bring up the invalid date
        // message.
        if (mhdPreMatDate_->date()) computeAmount();
    });
    placeAndFill({account_});
}

std::vector<QStringList> frmRDPrematurity::listRows()
{
    std::string sql = "SELECT Indv_Sno, Acnt_No, Card_No, Open_Date, Deno_Amt, Mat_Date, Extn_Yrs, Status, RD_IdNo FROM "
                      "RD_Main WHERE RD_IdNo > 0";
    // Rows are held with real dates and amounts until sorted. As dd/mm/yy text, 01/02/25 would
    // come before 02/01/25 although it is the later day.
    struct ClRow {
        std::string name, acnt, card;
        dao::Date open, mat;
        dao::Currency deno;
        long extn, status;
        std::int32_t id;
    };
    std::vector<ClRow> rows;
    eachListed(sql, "Indv_Name", [&](dao::Recordset& rs, const std::string& name) {
        rows.push_back({name, posting::textOf(rs.value("Acnt_No")), posting::textOf(rs.value("Card_No")),
                        posting::dateOf(rs.value("Open_Date")), posting::dateOf(rs.value("Mat_Date")),
                        posting::curOf(rs.value("Deno_Amt")), posting::longOf(rs.value("Extn_Yrs")),
                        posting::longOf(rs.value("Status")), static_cast<std::int32_t>(rs.value("RD_IdNo").toLong())});
    });
    // By name, then account number, card, start date and denomination; rows equal in all five keep
    // the order they were read in.
    std::stable_sort(rows.begin(), rows.end(), [](const ClRow& a, const ClRow& b) {
        return std::tie(a.name, a.acnt, a.card, a.open, a.deno) < std::tie(b.name, b.acnt, b.card, b.open, b.deno);
    });
    // The cells must follow the order of the headers given in the constructor, with the account id
    // last.
    std::vector<QStringList> cells;
    for (const ClRow& r : rows)
        cells.push_back({QString::fromStdString(r.name), QString::fromStdString(r.acnt), listwin::shortDate(r.open),
                         QString::number(r.deno.toDouble(), 'f', 2), listwin::shortDate(r.mat), QString::number(r.extn),
                         QString::fromStdString(data::rules::GetStatusName(static_cast<std::int16_t>(r.status))),
                         QString::number(r.id)});
    return cells;
}

bool frmRDPrematurity::accountShowable(std::int32_t rdId)
{
    // Removed meanwhile: the list stays.
    dao::Recordset acc = kd::gdbPos.openRecordset("SELECT RD_IdNo FROM RD_Main WHERE RD_IdNo = ?",
                                                  dao::RecordsetType::Snapshot, dao::opt::None, {rdId});
    const bool onFile = !acc.eof();
    acc.close();
    return onFile;
}

// Fills the detail fields and sets the window to one of two states. A closed account shows its
// recorded date and amount and can only be undone; an open one starts with both empty and can only
// be closed.
void frmRDPrematurity::showAccount()
{
    dao::Recordset acc = kd::gdbPos.openRecordset("SELECT * FROM RD_Main WHERE RD_IdNo = ?", dao::RecordsetType::Snapshot,
                                                  dao::opt::None, {account()});
    if (acc.eof()) {
        acc.close();
        return;
    }
    showSubscriber(acc.value("Indv_Sno"));
    txtAcNo_->setText(QString::fromStdString(posting::textOf(acc.value("Acnt_No"))));
    txtCardNo_->setText(QString::fromStdString(posting::textOf(acc.value("Card_No"))));
    mhdAcSDate_->setDate(posting::dateOf(acc.value("Open_Date")));
    mhrAmt_->setCurrency(posting::curOf(acc.value("Deno_Amt")));
    mhdMatDate_->setDate(posting::dateOf(acc.value("Mat_Date")));
    mhrMatAmt_->setCurrency(posting::curOf(acc.value("Mat_Amt")));
    txtCntDepo_->setText(QString::number(posting::longOf(acc.value("Deno_Cnt"))));
    const bool closed = posting::isClosedStatus(posting::longOf(acc.value("Status")));
    if (closed) {
        mhdPreMatDate_->setDate(posting::dateOf(acc.value("AcMat_Date")));
        mhrPreMatAmt_->setCurrency(posting::curOf(acc.value("AcMat_Amt")));
    } else {
        mhdPreMatDate_->setDate(std::nullopt);
        mhrPreMatAmt_->setCurrency(dao::Currency());
    }
    acc.close();
    // computeAmount reads this button's state to tell an open account from a closed one, so it
    // must be set whenever another account is shown.
    okButton()->setEnabled(!closed);
    deleteButton()->setEnabled(closed);
    mhdPreMatDate_->setEnabled(!closed);
    chkDeath_->setEnabled(!closed);
}

void frmRDPrematurity::computeAmount()
{
    // For a closed account the recorded amount stays on screen; computing here would replace it.
    if (!okButton()->isEnabled()) return;
    const std::optional<dao::Date> d = mhdPreMatDate_->date();
    const bool death = chkDeath_->isChecked();
    // A missing date is passed as the zero date, which is refused. Hence an empty `why` guarantees
    // that `d` holds a value when it is dereferenced below.
    const std::string why = RDClosingDateRefusal(kd::gdbPos, account(), d ? *d : dao::Date(), death);
    RDClosingValue v;
    if (why.empty())
        v = RDClosingAmounts(kd::gdbPos, account(), *d, death);
    else
        widgets::MsgBox(why, msgbox::OKOnly, widgets::kProgramTitle);
    // After a refusal `v` is still as constructed, so the boxes do not keep figures that belonged
    // to an earlier date.
    MhRWdrlDud_->setCurrency(v.withdrawalDue);
    MhRIrReq_->setCurrency(v.irregular);
    mhrPreMatAmt_->setCurrency(v.finalAmount());
}

// Posts what the amount box holds, whether computed or typed. The date is checked again because a
// transaction may have been entered since the figures were worked out. True is returned only when
// the posting went through.
bool frmRDPrematurity::okAccount()
{
    const std::optional<dao::Date> d = mhdPreMatDate_->date();
    const dao::Currency amount = mhrPreMatAmt_->currency();
    const std::string why = RDClosingRefusal(kd::gdbPos, account(), d ? *d : dao::Date(), chkDeath_->isChecked(), amount);
    if (!why.empty()) {
        widgets::MsgBox(why, msgbox::OKOnly, widgets::kProgramTitle);
        return false;
    }
    return listwin::savedOrTold("The closing", [&] { CloseRDAccount(kd::gdbPos, account(), *d, amount); });
}

bool frmRDPrematurity::deleteAccount()
{
    // A failed undo is told to the user and leaves the list as it was; after a success the list is
    // read again so the account's new status appears.
    if (!listwin::savedOrTold("The undoing of the closing", [&] { UndoRDClosure(kd::gdbPos, account()); })) return false;
    listChosenSubscriber();
    return true;
}

}  // namespace kd::rd
