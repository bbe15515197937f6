#include <rd/due_date_form.h>

#include <rd/deposit.h>
#include <rd/derived.h>
#include <rd/rewrite_month.h>

#include <rd/rd_posting_util.h>

#include <kd/data/databases.h>
#include <kd/data/record_columns.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <ui/binder.h>
#include <ui/entrygrid.h>
#include <ui/formdesc.h>
#include <ui/grid_record.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <dao/text.h>

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace kd::schemes::rd {

namespace {

using ui::EntryColumn;
using ui::EntryKind;

constexpr const char* kDueCaption = "Edit RD A/c Due Date";
constexpr int kDueCashCode = data::rules::DepoMode::Cash;

// An instalment the move adds: one month on its due date, in cash unless
// the row names an instrument.
struct DueAddedMonth {
    dao::Date on;
    dao::Currency amount;
    std::int32_t mode = kDueCashCode;
    std::string instrumentNo, bank;
};

// A deposit the move removes.
struct DueRemovedDeposit {
    dao::Date on;
    dao::Currency amount;
    std::int64_t count = 0;
    dao::Currency penalty, rebate;
    std::string forMnth;
    std::int32_t tranId = 0;
};

const ui::GridRecord<DueAddedMonth>& dueAddGrid()
{
    using A = DueAddedMonth;
    using C = EntryColumn;
    static const ui::GridRecord<A> g = [] {
        // Every deposit mode of the code list but its "* New *" entry.
        C mode{.name = "Mode", .caption = "Instrument", .kind = EntryKind::CodeList, .width = 14};
        mode.codeList = [](widgets::QDBCombo* c) { ui::fillCombo(c, ui::codeList(19)); };
        return ui::GridRecord<A>()
            .add(C::shown("Due", "Date", EntryKind::Date, 11), &A::on)
            .add(C::shown("Amount", "Amount", EntryKind::Money, 12), &A::amount)
            .add(mode, &A::mode)
            .add({.name = "InstNo", .caption = "Instrument No"}, &A::instrumentNo)
            .add({.name = "InstBank", .caption = "Inst. Bank"}, &A::bank);
    }();
    return g;
}

const ui::GridRecord<DueRemovedDeposit>& dueDelGrid()
{
    using D = DueRemovedDeposit;
    using C = EntryColumn;
    static const ui::GridRecord<D> g = ui::GridRecord<D>()
                                           .add(C::shown("Tran_Date", "Date", EntryKind::Date, 11), &D::on)
                                           .add(C::shown("Tran_Amt", "Amount", EntryKind::Money, 12), &D::amount)
                                           .add(C::shown("Count", "No of Deposits", EntryKind::Integer), &D::count)
                                           .add(C::shown("Pnlt_Amt", "Penalty", EntryKind::Money), &D::penalty)
                                           .add(C::shown("Rebate_Amt", "Rebate", EntryKind::Money), &D::rebate)
                                           .add(C::shown("For_Mnth", "For Month", EntryKind::Text, 14), &D::forMnth)
                                           .add(C::shown("Tran_Idno", "ID", EntryKind::Integer), &D::tranId);
    return g;
}

// The account's terms shown, the new due date typed; under them the
// deposits the move adds or deletes, and the buttons.
const ui::FormDesc& dueDesc()
{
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
                                      .grid("GrdAddTran", dueAddGrid().columns(), "Effected Deposits (Add)", "lblAddTran")
                                      .grid("grdDelTran", dueDelGrid().columns(), "Effected Deposits (Delete)",
                                            "lblDelTran")
                                      .bar()
                                      .button("cmdOk", "      &Ok").pushedRight()
                                      .button("cmdCancel", "       &Cancel");
    return d;
}

bool dueIsCash(const dao::Variant& mode) { return mode.isNull() || mode.toLong() == kDueCashCode; }

// Why an added row cannot be posted ("" when it can): an instrument needs its number and bank.
// A mode left blank is cash.
bool dueInCash(const DueAddedMonth& m) { return m.mode == kDueCashCode || m.mode == 0; }

std::string dueAddedRowRefusal(const DueAddedMonth& m)
{
    if (dueInCash(m)) return {};
    if (dao::trimWhite(m.instrumentNo).empty()) return "Invalid Instrument No";
    if (dao::trimWhite(m.bank).empty()) return "Invalid Instrument Bank";
    return {};
}

// A list that comes up under the new due date opens at its full height: the
// dialog laid out without it would leave it one row high.
void dueGrowToShowList(QDialog* d)
{
    if (QLayout* l = d->layout()) l->activate();
    d->adjustSize();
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
    added_ = fields_.grid("GrdAddTran");
    removed_ = fields_.grid("grdDelTran");
    setUpAddedGrid();
    removed_->setStoreOnLeave(false);
    // Return in a grid's cell or the date must not press them.
    for (const char* name : {"cmdOk", "cmdCancel"}) fields_.get<QPushButton>(name)->setAutoDefault(false);

    connect(mhdNewDueDate_, &widgets::TypedBox::Validate, this, &frmRDEditDueDate::newDueDateLeft);
    connect(mhdNewDueDate_, &QLineEdit::textEdited, this, [this] { dateRefused_ = false; });
    connect(fields_.get<QPushButton>("cmdOk"), &QPushButton::clicked, this, &frmRDEditDueDate::cmdOk);
    connect(fields_.get<QPushButton>("cmdCancel"), &QPushButton::clicked, this, &frmRDEditDueDate::reject);
    connect(this, &QDialog::finished, this, [this] {
        ui::setGctlLastFocus(nullptr);
        emit ProcessOver();
    });
    ui::installFormBehaviour(this);
    added_->hide();
    removed_->hide();
}

frmRDEditDueDate::~frmRDEditDueDate() = default;

// The instrument's number and bank are typed only for a row not in cash;
// back to cash, they are dropped. A row left without them is refused.
void frmRDEditDueDate::setUpAddedGrid()
{
    added_->setStoreOnLeave(false);
    ui::EntryGridModel* m = added_->entryModel();
    const int modeColumn = m->columnOf("Mode");
    const int noColumn = m->columnOf("InstNo"), bankColumn = m->columnOf("InstBank");
    m->setCellLock([m, noColumn, bankColumn](int row, int column) {
        return (column == noColumn || column == bankColumn) && dueIsCash(m->value(row, "Mode"));
    });
    connect(m, &ui::EntryGridModel::cellEdited, this, [m, modeColumn](int row, int column) {
        if (column != modeColumn || !dueIsCash(m->value(row, "Mode"))) return;
        m->setValue(row, "InstNo", std::string());
        m->setValue(row, "InstBank", std::string());
    });
    added_->setRowCheck([m](int row, dao::RowValues&) {
        const std::string why = dueAddedRowRefusal(m->record(row, dueAddGrid().rowMap()));
        // The plain box these refusals have always had, not the grid's warning.
        return why.empty() ? ui::RowVerdict::accept()
                           : ui::RowVerdict::refuse(why, widgets::kProgramTitle, widgets::msgbox::OKOnly).plain();
    });
}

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
    added_->entryModel()->setRows({});
    removed_->entryModel()->setRows({});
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
    removed_->hide();
    added_->show();
    // The day of the current due date carries on, clipped where a month is
    // shorter, as the posting moves the due date by whole months.
    std::vector<DueAddedMonth> rows;
    for (dao::Date c = dueDate_; RDMonthOf(c) < RDMonthOf(newDue); c = RDAddMonths(c, 1))
        rows.push_back({c, dao::Currency::fromWhole(deno_)});
    added_->entryModel()->setRecords(rows, dueAddGrid().rowMap());
    dueGrowToShowList(this);
    return true;
}

bool frmRDEditDueDate::listDelete(dao::Date newDue)
{
    added_->hide();
    removed_->show();
    // Deposits only: a withdrawal and its repayments stay whatever the due date becomes.
    const std::vector<RDTransaction> deposits = RDAccountDeposits(rdId_);
    bool taken = false;
    const int wanted = RDMonthOf(newDue);
    std::vector<DueRemovedDeposit> rows;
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
        const std::int64_t count = deno_ > 0 ? t.tranAmt.units() / (deno_ * dao::Currency::Scale) : 0;
        rows.push_back({t.tranDate, t.tranAmt, count, t.pnltAmt, t.rebateAmt, forMnth, t.tranId});
    }
    removed_->entryModel()->setRecords(rows, dueDelGrid().rowMap());
    dueGrowToShowList(this);
    return true;
}

// Every added row with its instrument named, or the first without told and
// the user put back on it with what was typed.
bool frmRDEditDueDate::addedRowsComplete()
{
    const ui::EntryGridModel* m = added_->entryModel();
    for (int r = 0; r < m->rowCount(); ++r) {
        const std::string why = dueAddedRowRefusal(m->record(r, dueAddGrid().rowMap()));
        if (why.empty()) continue;
        widgets::MsgBox(why);
        added_->setCurrentCell(r, m->columnOf("InstNo"));
        return false;
    }
    return true;
}

RDDepositArgs frmRDEditDueDate::addedMonth(int row) const
{
    const DueAddedMonth m = added_->entryModel()->record(row, dueAddGrid().rowMap());
    RDDepositArgs a;
    a.dueDate = m.on;
    a.depoDate = m.on;
    a.refuseAhead = false;  // the month's own due day
    a.amount = m.amount;  // one month, no default option, no bank of the list
    a.depoBy = static_cast<std::uint8_t>(dueInCash(m) ? kDueCashCode : m.mode);
    a.chequeDate = m.on;
    if (!dueInCash(m)) {
        a.chequeNo = dao::trimWhite(m.instrumentNo);
        a.bank = dao::trimWhite(m.bank);
    }
    return a;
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
    const bool adding = added_->isVisibleTo(this);
    if ((adding || (!removed_->isVisibleTo(this) && added_->rowCount() > 0)) && !addedRowsComplete()) return;
    std::string refused;
    try {
        // One write transaction for the whole move: all the instalments or none.
        dao::inTransaction(gdbPos.workspace(), [&] {
            if (adding) {
                for (int r = 0; r < added_->rowCount(); ++r) {
                    clsRDDeposit dep({}, gdbPos);
                    dep.init(rdId_, 0);
                    dep.RDDeposit(addedMonth(r));
                }
            } else if (removed_->isVisibleTo(this)) {
                const ui::EntryGridModel* m = removed_->entryModel();
                for (int r = m->rowCount() - 1; r >= 0; --r) {
                    clsRDDeposit dep({}, gdbPos);
                    dep.init(rdId_, m->record(r, dueDelGrid().rowMap()).tranId);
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
