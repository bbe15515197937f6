#include <rd/due_date_form.h>

#include <rd/deposit.h>
#include <rd/derived.h>
#include <rd/form_parts.h>
#include <rd/rewrite_month.h>

#include "account_list_window.h"
#include <rd/rd_posting_util.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_lookups.h>
#include <ui/binder.h>
#include <ui/formdesc.h>
#include <ui/libmisc.h>
#include <ui/plain_table.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <dao/format.h>
#include <dao/text.h>

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>
#include <vector>

namespace kd::schemes::rd {

namespace {

constexpr const char* kDueCaption = "Edit RD A/c Due Date";
constexpr int kDueCashCode = data::rules::DepoMode::Cash;
constexpr int kDueModeColumn = 2;
constexpr int kDueNoColumn = 3;
constexpr int kDueBankColumn = 4;
constexpr int kDueIdColumn = 6;

// A deposit mode an added row may take.
struct DueMode {
    std::int32_t code = 0;
    std::string name;
    static const dao::RowMap<DueMode>& rowMap()
    {
        static const dao::RowMap<DueMode> map =
            dao::RowMap<DueMode>().add("Help_Code", &DueMode::code).add("Help_Desc", &DueMode::name);
        return map;
    }
};

// The account's terms shown, the new due date typed; under them the
// deposits the move adds or deletes, and the buttons.
const ui::FormDesc& dueDesc()
{
    using ui::EntryKind;
    static const ui::FormDesc d = ui::FormDesc()
                                      .section({}, 2)
                                      .field({}, "Subscriber", "txtIndv").readOnly()
                                      .field("Acnt_No", "Account No", "txtAcntNo").at(0).readOnly()
                                      .field("Card_No", "Card No", "txtCardNo").readOnly()
                                      .field("Deno_Amt", "Denomination", "MhRAmt", EntryKind::Money).readOnly()
                                      .field("Pass_Date", "A/c Start Date", "MhDAcSDate", EntryKind::Date).readOnly()
                                      .field("Mat_Date", "Maturity Date", "MhDMatDate", EntryKind::Date).readOnly()
                                      .field("FUP_Date", "Due Date", "MhDDueDate", EntryKind::Date).readOnly()
                                      .field({}, "New Due Date :", "mhdNewDueDate", EntryKind::Date)
                                      .section()
                                      .note("Effected Deposits (Add)", "lblAddTran")
                                      .holder("fraAddTran")
                                      .section()
                                      .note("Effected Deposits (Delete)", "lblDelTran")
                                      .holder("fraDelTran")
                                      .bar()
                                      .button("cmdOk", "      &Ok").pushedRight()
                                      .button("cmdCancel", "       &Cancel");
    return d;
}

}  // namespace

frmRDEditDueDate::frmRDEditDueDate(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmRDEditDueDate");
    setWindowTitle(kDueCaption);
    fields_.build(this, dueDesc());
    txtIndv_ = fields_.get<QLineEdit>("txtIndv");
    binder_ = new ui::Binder(this);
    fields_.bind(*binder_);
    mhdNewDueDate_ = fields_.get<widgets::DateBox>("mhdNewDueDate");
    QWidget* addPart = fields_.holder("fraAddTran");
    QWidget* delPart = fields_.holder("fraDelTran");
    // Cells of their own: a deposit mode picked in each added row, its instrument typed.
    GrdAddTran_ = ui::plainTable(addPart, "GrdAddTran", {"Date", "Amount", "Instrument", "Instrument No", "Inst. Bank"},
                                 true);
    grdDelTran_ = ui::plainTable(delPart, "grdDelTran",
                                 {"Date", "Amount", "No of Deposits", "Penalty", "Rebate", "For Month", "ID"});
    rdListsTakeRoom(this, {addPart, delPart});
    cmdOk_ = fields_.get<QPushButton>("cmdOk");
    cmdCancel_ = fields_.get<QPushButton>("cmdCancel");
    // Return in a grid's cell or the date must not press them.
    for (QPushButton* b : {cmdOk_, cmdCancel_}) b->setAutoDefault(false);

    connect(mhdNewDueDate_, &widgets::TypedBox::Validate, this, &frmRDEditDueDate::newDueDateLeft);
    connect(mhdNewDueDate_, &QLineEdit::textEdited, this, [this] { dateRefused_ = false; });
    connect(GrdAddTran_, &QTableWidget::currentCellChanged, this, &frmRDEditDueDate::addCellChanged);
    connect(cmdOk_, &QPushButton::clicked, this, &frmRDEditDueDate::cmdOk);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmRDEditDueDate::reject);
    connect(this, &QDialog::finished, this, [this] {
        ui::setGctlLastFocus(nullptr);
        emit ProcessOver();
    });
    ui::installFormBehaviour(this);
    GrdAddTran_->hide();
    grdDelTran_->hide();
}

frmRDEditDueDate::~frmRDEditDueDate() = default;

void frmRDEditDueDate::Menu(std::int32_t rdId)
{
    rdId_ = rdId;
    if (!load()) {
        done(QDialog::Rejected);
        return;
    }
    show();
    mhdNewDueDate_->setFocus();
}

bool frmRDEditDueDate::load()
{
    RDAccount acc;
    if (!RDAccount::find(gdbPos, rdId_, acc)) {
        widgets::MsgBox("Invalid RD Account Information");
        return false;
    }
    const auto status = static_cast<std::int16_t>(acc.status);
    if (status != data::rules::AcntStatus::Normal) {
        widgets::MsgBox("A/c is " + data::rules::GetStatusName(status) + "...Not allowed to edit Due Date");
        return false;
    }
    dao::Recordset individuals = gdbAgent.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
    txtIndv_->setText(QString::fromStdString(data::modNSC_Get::GetIndvName(individuals, acc.indvSno)));
    individuals.close();
    binder_->load(RDAccount::rowMap().toValues(acc));
    deno_ = acc.deno.units() / dao::Currency::Scale;
    passDate_ = acc.passDate;
    matDate_ = acc.matDate;
    dueDate_ = acc.fupDate;
    mhdNewDueDate_->setDate(dueDate_);
    listed_ = dueDate_;
    return true;
}

void frmRDEditDueDate::newDueDateLeft()
{
    const std::optional<dao::Date> n = mhdNewDueDate_->date();
    if (n && *n == listed_) return;
    GrdAddTran_->setRowCount(0);
    grdDelTran_->setRowCount(0);
    auto refuse = [this](const std::string& text) {
        dateRefused_ = true;
        widgets::MsgBox(text);
        mhdNewDueDate_->setFocus();
    };
    if (!n) return refuse("Invalid Due Date");
    if (*n > matDate_) return refuse("Due Date can't be later than due Maturity Date");
    if (*n <= passDate_) return refuse("Due Date can't be before or on Pass Date");
    if (RDMonthOf(*n) == RDMonthOf(passDate_)) return refuse("Due Date can't be in the month of Pass Date");
    dateRefused_ = false;
    const bool listedOk = dueDate_ > *n ? listDelete(*n) : listAdd(*n);
    if (listedOk) listed_ = *n;
}

bool frmRDEditDueDate::listAdd(dao::Date newDue)
{
    grdDelTran_->hide();
    GrdAddTran_->show();
    // The modes an instalment entered here may take, by name: every deposit
    // mode of the code list but code 1, for the grid's own combo (a plain
    // one, which the code list's own combo is not).
    const std::vector<DueMode> modes = data::readRows(
        gdbCommon, "SELECT Help_Code, Help_Desc FROM GENE_HELP WHERE Help_Type = 19 AND Help_Code <> 1 ORDER BY Help_Desc",
        {}, DueMode::rowMap());
    // The day of the current due date carries on, clipped where a month is
    // shorter, as the posting moves the due date by whole months.
    std::vector<QStringList> rows;
    for (dao::Date c = dueDate_; RDMonthOf(c) < RDMonthOf(newDue); c = RDAddMonths(c, 1))
        rows.push_back({QString::fromStdString(c.toDmy()), widgets::RealBox::grouped(static_cast<double>(deno_), 2), {},
                        {}, {}});
    ui::showRows(GrdAddTran_, rows);
    for (int row = 0; row < GrdAddTran_->rowCount(); ++row) {
        auto* mode = new QComboBox(GrdAddTran_);
        mode->setObjectName(QString("cboMode%1").arg(row));
        for (const DueMode& m : modes) mode->addItem(QString::fromStdString(m.name), m.code);
        mode->setCurrentIndex(std::max(0, mode->findData(kDueCashCode)));
        GrdAddTran_->setCellWidget(row, kDueModeColumn, mode);
        connect(mode, &QComboBox::currentIndexChanged, this, [this, row] { addRowModeChanged(row); });
    }
    return true;
}

bool frmRDEditDueDate::listDelete(dao::Date newDue)
{
    GrdAddTran_->hide();
    grdDelTran_->show();
    // Deposits only: a withdrawal and its repayments stay whatever the due date becomes.
    const std::vector<RDTransaction> deposits = RDAccountDeposits(rdId_);
    bool taken = false;
    const int wanted = RDMonthOf(newDue);
    std::vector<QStringList> rows;
    for (const RDTransaction& t : deposits) {
        const std::string forMnth = dao::trimWhite(t.forMnth.value_or(""));
        const int first = forMnth.size() >= 6 ? RDMonthOfText(forMnth.substr(0, 6)) : -1;
        const int last = forMnth.size() >= 6 ? RDMonthOfText(forMnth.substr(forMnth.size() - 6)) : -1;
        if (!taken) {
            if (last < wanted) continue;
            // Removing it would take the due date back past the month asked.
            if (first >= 0 && first < wanted) {
                dateRefused_ = true;
                widgets::MsgBox("The given Due Date can't come between group deposit (Deposit for more than one month) for " +
                         forMnth);
                mhdNewDueDate_->setFocus();
                return false;
            }
            taken = true;
        }
        const dao::Currency amount = t.tranAmt;
        rows.push_back({
            QString::fromStdString(t.tranDate.toDmy()),
            widgets::RealBox::grouped(amount.toDouble(), 2),
            QString::number(deno_ > 0 ? amount.units() / (deno_ * dao::Currency::Scale) : 0),
            widgets::RealBox::grouped(t.pnltAmt.toDouble(), 2),
            widgets::RealBox::grouped(t.rebateAmt.toDouble(), 2),
            QString::fromStdString(forMnth),
            QString::number(t.tranId)});
    }
    ui::showRows(grdDelTran_, rows);
    return true;
}

void frmRDEditDueDate::addRowModeChanged(int row)
{
    auto* mode = qobject_cast<QComboBox*>(GrdAddTran_->cellWidget(row, kDueModeColumn));
    const bool cash = !mode || mode->currentIndex() < 0 || mode->currentData().toInt() == kDueCashCode;
    for (int c : {kDueNoColumn, kDueBankColumn}) {
        QTableWidgetItem* it = GrdAddTran_->item(row, c);
        if (cash) {
            it->setText({});
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        } else {
            it->setFlags(it->flags() | Qt::ItemIsEditable);
        }
    }
}

bool frmRDEditDueDate::checkAddRow(int row)
{
    if (row < 0 || row >= GrdAddTran_->rowCount()) return true;
    if (!(GrdAddTran_->item(row, kDueNoColumn)->flags() & Qt::ItemIsEditable)) return true;
    if (GrdAddTran_->item(row, kDueNoColumn)->text().trimmed().isEmpty()) {
        widgets::MsgBox("Invalid Instrument No");
        return false;
    }
    if (GrdAddTran_->item(row, kDueBankColumn)->text().trimmed().isEmpty()) {
        widgets::MsgBox("Invalid Instrument Bank");
        return false;
    }
    return true;
}

void frmRDEditDueDate::addCellChanged(int row, int, int previousRow, int)
{
    if (movingBack_ || previousRow < 0 || previousRow == row) return;
    if (!checkAddRow(previousRow)) backToRow(previousRow);
}

// The instalment of an added row: one month on its due date, in cash
// unless the row names an instrument.
RDDepositArgs frmRDEditDueDate::addedMonth(int row) const
{
    auto* mode = qobject_cast<QComboBox*>(GrdAddTran_->cellWidget(row, kDueModeColumn));
    const dao::Date on = *dao::Date::fromDmy(GrdAddTran_->item(row, 0)->text().toStdString());
    RDDepositArgs a;
    a.dueDate = on;
    a.depoDate = on;
    a.amount = dao::Currency::fromWhole(deno_);
    a.months = 1;
    a.defaultOption = 0;
    a.depoBy = static_cast<std::uint8_t>(mode ? mode->currentData().toInt() : kDueCashCode);
    a.chequeDate = on;
    a.bankSno = 0;
    if (a.depoBy != kDueCashCode) {
        a.chequeNo = GrdAddTran_->item(row, kDueNoColumn)->text().trimmed().toStdString();
        a.bank = GrdAddTran_->item(row, kDueBankColumn)->text().trimmed().toStdString();
    }
    return a;
}

// The refused row stays in edit with what was typed.
void frmRDEditDueDate::backToRow(int row)
{
    movingBack_ = true;
    GrdAddTran_->setCurrentCell(row, kDueNoColumn);
    movingBack_ = false;
}

void frmRDEditDueDate::cmdOk()
{
    // A new due date typed but not yet checked is checked now.
    const std::optional<dao::Date> n = mhdNewDueDate_->date();
    if (!n || *n != listed_) {
        if (!dateRefused_) newDueDateLeft();
        const std::optional<dao::Date> again = mhdNewDueDate_->date();
        if (!again || *again != listed_) return;
    }
    if (GrdAddTran_->isVisibleTo(this) || (!grdDelTran_->isVisibleTo(this) && GrdAddTran_->rowCount() > 0)) {
        for (int r = 0; r < GrdAddTran_->rowCount(); ++r)
            if (!checkAddRow(r)) return backToRow(r);
    }
    std::string refused;
    try {
        // One write transaction for the whole move: all the instalments or none.
        dao::inTransaction(gdbPos.workspace(), [&] {
            if (GrdAddTran_->isVisibleTo(this)) {
                for (int r = 0; r < GrdAddTran_->rowCount(); ++r) {
                    clsRDDeposit dep({}, gdbPos);
                    dep.init(rdId_, 0);
                    dep.RDDeposit(addedMonth(r));
                }
            } else if (grdDelTran_->isVisibleTo(this)) {
                for (int r = grdDelTran_->rowCount() - 1; r >= 0; --r) {
                    clsRDDeposit dep({}, gdbPos);
                    dep.init(rdId_, grdDelTran_->item(r, kDueIdColumn)->text().toInt());
                    dep.RDDeleteDeposit();
                }
            }
        });
    } catch (const RDPostingRefused& e) {
        refused = e.what();
    } catch (const std::exception& e) {
        widgets::MsgBoxWhenNoTransaction(
            posting::failedPostingText("The due date could not be changed; nothing was stored.", e),
            widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    if (!refused.empty()) {
        widgets::MsgBox(refused);
        return;
    }
    done(QDialog::Accepted);
}

}  // namespace kd::schemes::rd
