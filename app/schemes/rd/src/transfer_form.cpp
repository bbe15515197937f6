/*
 * Moves an RD account to another branch and can undo the move. The database functions come first:
 * RDTransferRefusal tests the input, while TransferRDAccount and UndoRDTransfer each change
 * RD_Main and Branch_Tran in one transaction. The Branch_Tran row remembers the old branch, which
 * the undo needs, and its presence tells a repeated transfer from a first one. The window below
 * lists the accounts, shows one in detail and calls these functions from okAccount and
 * deleteAccount.
 */
#include <rd/transfer_form.h>

#include "account_list_window.h"
#include <rd/rd_posting_util.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace kd::rd {

namespace {

namespace msgbox = widgets::msgbox;

// Branch_Tran rows are found by account id and scheme together. Writing and searching must use
// this same value, or a transfer could not be found again for its undo.
constexpr int kTrRDScheme = 5;

// Returns an open, editable recordset standing on the account, which the caller closes. An unknown
// id throws, so callers need no eof test.
dao::Recordset trAccount(dao::Database& db, std::int32_t rdId)
{
    dao::Recordset rs = db.openRecordset("SELECT * FROM RD_Main WHERE RD_IdNo = ?", dao::RecordsetType::Dynaset,
                                         dao::opt::None, {rdId});
    if (rs.eof()) {
        rs.close();
        throw std::runtime_error("RD account " + std::to_string(rdId) + " is not on file");
    }
    return rs;
}

// Unlike trAccount, this may return an empty recordset: no row means the account has no recorded
// transfer. Callers test eof.
dao::Recordset trTransferRow(dao::Database& db, std::int32_t rdId)
{
    return db.openRecordset("SELECT * FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = ?", dao::RecordsetType::Dynaset,
                            dao::opt::None, {rdId, kTrRDScheme});
}

// A null number or a branch not on file gives an empty name, which leaves the field on the form
// blank.
std::string trBranchName(const dao::Variant& sno)
{
    if (sno.isNull()) return {};
    dao::Recordset rs = kd::gdbCommon.openRecordset("SELECT Brnc_Name FROM BranchMaster WHERE Brnc_Sno = ?",
                                                    dao::RecordsetType::Snapshot, dao::opt::None, {sno});
    const std::string name = rs.eof() ? std::string() : posting::textOf(rs.value("Brnc_Name"));
    rs.close();
    return name;
}

}  // namespace

// Returns the reason for refusing, or an empty string when the transfer may go ahead. It changes
// nothing, and a closed account is tested in TransferRDAccount instead.
std::string RDTransferRefusal(dao::Database& db, std::int32_t rdId, std::int32_t newBranch, dao::Date date)
{
    // -1 is what the form passes when no branch is chosen; branch 0 gets through.
    if (newBranch < 0) return "Invalid Branch";
    dao::Recordset acc = trAccount(db, rdId);
    const dao::Date pass = posting::dateOf(acc.value("Pass_Date"));
    const dao::Date mat = posting::dateOf(acc.value("Mat_Date"));
    acc.close();
    // Both ends count: for an account passed on 1 April 2020 and maturing on 31 March 2025, either
    // of these days is accepted, the day before or after is not. The time of day is cut off first.
    if (date.isZero() || date.dateOnly() < pass || date.dateOnly() > mat) return "Invalid Transfer Date";
    return {};
}

// Tests neither branch nor date, so RDTransferRefusal has to be called first.
void TransferRDAccount(dao::Database& db, std::int32_t rdId, std::int32_t newBranch, dao::Date date)
{
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset acc = trAccount(db, rdId);
        // Thrown before either table has been written.
        if (posting::isClosedStatus(posting::longOf(acc.value("Status"))))
            throw std::runtime_error("RD account " + std::to_string(rdId) + " is closed");
        dao::Recordset row = trTransferRow(db, rdId);
        if (row.eof()) {
            row.addNew();
            row.setValue("Schm_Idno", rdId);
            row.setValue("Scheme", kTrRDScheme);
            // The old branch is recorded on the first transfer alone. An account moved from branch
            // 2 to 5 and then to 7 keeps 2 here, so an undo takes it back to 2. It must be read
            // before Brnc_Sno is overwritten below.
            row.setValue("Old_Brch", acc.value("Brnc_Sno"));
        } else {
            row.edit();
        }
        row.setValue("BrDT_Upto", date.dateOnly());
        row.update();
        row.close();
        acc.edit();
        acc.setValue("Status", static_cast<std::uint8_t>(data::rules::AcntStatus::Transferred));
        acc.setValue("Brnc_Sno", newBranch);
        acc.update();
        acc.close();
    });
}

void UndoRDTransfer(dao::Database& db, std::int32_t rdId)
{
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset acc = trAccount(db, rdId);
        dao::Recordset row = trTransferRow(db, rdId);
        acc.edit();
        // The status before the transfer is not kept: an account is passed
        // (1) when it has a pass date, else it was never passed (0).
        acc.setValue("Status", static_cast<std::uint8_t>(posting::dateOf(acc.value("Pass_Date")).isZero()
                                                             ? data::rules::AcntStatus::NotPassed
                                                             : data::rules::AcntStatus::Normal));
        // Without a transfer row the old branch is unknown, so the account keeps its present
        // branch while its status is still reset.
        if (!row.eof()) acc.setValue("Brnc_Sno", row.value("Old_Brch"));
        acc.update();
        acc.close();
        // Deleted after Old_Brch has been copied to the account. With the row gone, a later
        // transfer counts as a first one and records its own old branch.
        if (!row.eof()) row.deleteRecord();
        row.close();
    });
}

// ---- the window -----------------------------------------------------------

frmRDBrncTransfer::frmRDBrncTransfer(QWidget* parent)
    : RDAccountListWindow({.objectName = "frmRDBrncTransfer",
                           .caption = "RD Branch Transfer",
                           .headers = {"Individual Name", "A/c No", "Card No", "Start Date", "Denomination", "Status", "ID"},
                           .accountFilter = false,
                           .zoomText = "        &Zoom",
                           .okText = "       &Ok",
                           .deleteText = "        &Delete",
                           .cancelText = "       &Cancel",
                           .enterInListChooses = true,
                           .closesAfterWork = true},
                          parent)
{
    using listwin::named;
    account_ = named(new QWidget, "fraAccount");
    auto* f = new QFormLayout(account_);
    f->addRow("Account No", txtAcntNo_ = named(new QLineEdit, "txtAcntNo"));
    f->addRow("Card No", txtCardNo_ = named(new QLineEdit, "txtCardNo"));
    f->addRow("A/c Start Date", mhdAcSDate_ = named(new widgets::DateBox, "mhdAcSDate"));
    f->addRow("Maturity Date", mhdMatDate_ = named(new widgets::DateBox, "mhdMatDate"));
    f->addRow("Denomination", mhrAmt_ = named(new widgets::RealBox, "mhrAmt"));
    f->addRow("Maturity Value", mhrMatAmt_ = named(new widgets::RealBox, "mhrMatAmt"));
    f->addRow("Branch", txtBranch_ = named(new QLineEdit, "txtBranch"));
    f->addRow("New Branch", QDBBranch_ = named(new widgets::QDBCombo, "QDBBranch"));
    f->addRow("Transfer Date", mhdTDate_ = named(new widgets::DateBox, "mhdTDate"));
    // These fields just display the account; New Branch and Transfer Date stay open for input.
    listwin::disableAll({txtAcntNo_, txtCardNo_, txtBranch_, mhdAcSDate_, mhdMatDate_, mhrAmt_, mhrMatAmt_});
    for (widgets::RealBox* r : {mhrAmt_, mhrMatAmt_}) r->setDecimals(2);
    QDBBranch_->CodeField = "Brnc_Sno";
    QDBBranch_->NameField = "Brnc_Name";
    QDBBranch_->NameFallbackField = "Brnc_NameD";  // a branch without a print name shows its name
    QDBBranch_->setRecordSource(kd::gdbCommon.openRecordset(
        "SELECT Brnc_Sno, Brnc_Name, Brnc_NameD FROM BranchMaster ORDER BY Brnc_Name", dao::RecordsetType::Snapshot));
    placeAndFill({account_});
}

std::vector<QStringList> frmRDBrncTransfer::listRows()
{
    // The condition that is true for all rows lets further ones follow with AND.
    std::string sql = "SELECT Indv_Sno, Acnt_No, Card_No, Pass_Date, Deno_Amt, Status, RD_IdNo FROM RD_Main WHERE 1 = 1";
    // Keeps the values in raw form until the rows are sorted; they become display text afterwards.
    struct TrRow {
        std::string name, acnt, card;
        dao::Date pass;
        long deno, status;
        std::int32_t id;
    };
    std::vector<TrRow> rows;
    eachListed(sql, "Indv_Name", [&](dao::Recordset& rs, const std::string& name) {
        rows.push_back({name, posting::textOf(rs.value("Acnt_No")), posting::textOf(rs.value("Card_No")),
                        posting::dateOf(rs.value("Pass_Date")), posting::longOf(rs.value("Deno_Amt")),
                        posting::longOf(rs.value("Status")), static_cast<std::int32_t>(rs.value("RD_IdNo").toLong())});
    });
    // Sorted here because the name comes from eachListed and is not a column of the query. Account
    // numbers compare as text, so within one name "10" comes before "9".
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TrRow& a, const TrRow& b) { return std::tie(a.name, a.acnt) < std::tie(b.name, b.acnt); });
    std::vector<QStringList> cells;
    // The cells must follow the order of the headers given in the constructor, with the account id
    // last. An account without a pass date gets a blank start date.
    for (const TrRow& r : rows)
        cells.push_back({QString::fromStdString(r.name), QString::fromStdString(r.acnt), QString::fromStdString(r.card),
                         r.pass.isZero() ? QString() : QString::fromStdString(r.pass.toDmy()),
                         widgets::RealBox::grouped(static_cast<double>(r.deno), 2),
                         QString::fromStdString(data::rules::GetStatusName(static_cast<std::int16_t>(r.status))),
                         QString::number(r.id)});
    return cells;
}

bool frmRDBrncTransfer::accountShowable(std::int32_t rdId)
{
    if (single()) {  // the view's account alone, shown or not
        grid()->hide();
        zoomButton()->hide();
    }
    dao::Recordset acc = kd::gdbPos.openRecordset("SELECT Status FROM RD_Main WHERE RD_IdNo = ?", dao::RecordsetType::Snapshot,
                                                  dao::opt::None, {rdId});
    // A closed account is not shown.
    const bool open = !acc.eof() && !posting::isClosedStatus(posting::longOf(acc.value("Status")));
    acc.close();
    return open;
}

// The base class goes first, so its own handling of the button cannot override the show() below.
void frmRDBrncTransfer::showView(bool detail)
{
    RDAccountListWindow::showView(detail);
    // From the list Zoom stays in sight, off.
    if (detail && !single()) zoomButton()->show();
}

// Fills the detail fields from the account and, if it was transferred, from its Branch_Tran row.
// An account that is not found leaves the form untouched.
void frmRDBrncTransfer::showAccount()
{
    dao::Recordset acc = kd::gdbPos.openRecordset("SELECT * FROM RD_Main WHERE RD_IdNo = ?", dao::RecordsetType::Snapshot,
                                                  dao::opt::None, {account()});
    if (acc.eof()) {
        acc.close();
        return;
    }
    showSubscriber(acc.value("Indv_Sno"));
    subscriberBox()->setEnabled(false);
    okButton()->setEnabled(true);
    zoomButton()->setEnabled(false);
    txtAcntNo_->setText(QString::fromStdString(posting::textOf(acc.value("Acnt_No"))));
    txtCardNo_->setText(QString::fromStdString(posting::textOf(acc.value("Card_No"))));
    mhdAcSDate_->setDate(posting::dateOf(acc.value("Pass_Date")));
    mhdMatDate_->setDate(posting::dateOf(acc.value("Mat_Date")));
    mhrAmt_->setCurrency(dao::Currency::fromWhole(posting::longOf(acc.value("Deno_Amt"))));
    mhrMatAmt_->setCurrency(acc.value("Mat_Amt").isNull() ? dao::Currency() : acc.value("Mat_Amt").toCurrency());
    const bool transferred = posting::longOf(acc.value("Status")) == data::rules::AcntStatus::Transferred;
    // Taken out before the recordset is closed, because both branches below still need it.
    const dao::Variant branch = acc.value("Brnc_Sno");
    acc.close();
    // For a transferred account Brnc_Sno already holds the new branch, so it goes into New Branch
    // and the old one comes from Branch_Tran. Otherwise Brnc_Sno is the present branch, and the
    // new branch and date start blank.
    if (transferred) {
        dao::Recordset row = trTransferRow(kd::gdbPos, account());
        txtBranch_->setText(QString::fromStdString(trBranchName(row.eof() ? dao::Variant(dao::Null) : row.value("Old_Brch"))));
        mhdTDate_->setDate(row.eof() ? std::optional<dao::Date>() : std::optional<dao::Date>(posting::dateOf(row.value("BrDT_Upto"))));
        row.close();
        QDBBranch_->setValue(branch);
    } else {
        txtBranch_->setText(QString::fromStdString(trBranchName(branch)));
        QDBBranch_->setValue(dao::Null);
        mhdTDate_->setDate(std::nullopt);
    }
    // Delete undoes a transfer, so it is available just for an account that has one.
    deleteButton()->setEnabled(transferred);
}

void frmRDBrncTransfer::accountOpened() { QDBBranch_->setFocus(); }

bool frmRDBrncTransfer::okAccount()
{
    const dao::Variant b = QDBBranch_->Value();
    // No choice becomes -1, which RDTransferRefusal rejects as an invalid branch.
    const std::int32_t branch = b.isNull() ? -1 : static_cast<std::int32_t>(b.toLong());
    const std::optional<dao::Date> d = mhdTDate_->date();
    // A blank date is passed as a zero date, which is refused. That is why *d can be read further
    // down without another test: getting there means a date was entered.
    const std::string why = RDTransferRefusal(kd::gdbPos, account(), branch, d ? *d : dao::Date());
    if (!why.empty()) {
        widgets::MsgBox(why, msgbox::OKOnly, widgets::kProgramTitle);
        return false;
    }
    return listwin::savedOrTold("The transfer", [&] { TransferRDAccount(kd::gdbPos, account(), branch, *d); });
}

bool frmRDBrncTransfer::deleteAccount()
{
    return listwin::savedOrTold("The undoing of the transfer", [&] { UndoRDTransfer(kd::gdbPos, account()); });
}

}  // namespace kd::rd
