/*
 * Shows an account's deposits in a modal dialog and lets the user choose which entries of one
 * disputed month to keep. Menu stores the account and period, load fills both grids from a single
 * review, and onOk sends every listed deposit with its tick to RDRewriteMonth. The column
 * descriptions also map records to rows, so onOk reads back through the same mapping that load
 * wrote with. The flag leaving_ links the buttons and closeEvent: once it is set, closing asks
 * nothing more.
 */
#include <rd/deposit.h>
#include <rd/services.h>
#include <rd/rewrite_month_form.h>

#include <rd/rd_posting_util.h>

#include "posting_outcome.h"

#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <kd/data/periods.h>
#include <dao/text.h>
#include <masters/services.h>

#include <ui/entrygrid.h>
#include <ui/grid_record.h>
#include <ui/libmisc.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kd::schemes::rd {

namespace {

using ui::EntryColumn;
using ui::EntryKind;

// A deposit as both lists show it.
ui::GridRecord<RDMonthDeposit> rwDeposits()
{
    using D = RDMonthDeposit;
    using C = EntryColumn;
    // The upper grid uses this set directly and the month's grid nests it after its tick, so a
    // column added here appears in both lists.
    return ui::GridRecord<D>()
        .add(C::shown("Tran_Date", "Date", EntryKind::Date), &D::tranDate)
        .add(C::shown("Tran_Amt", "Amount", EntryKind::Money), &D::amount)
        .add(C::shown("For_Mnth", "Duration", EntryKind::Text), &D::forMnth)
        .add(C::shown("Pnlt_Amt", "Penalty", EntryKind::Money), &D::penalty)
        .add(C::shown("Rebate_Amt", "Rebate", EntryKind::Money), &D::rebate)
        .add(C::shown("Form_Grp", "Related Aslass", EntryKind::Integer), &D::lot);
}

// A deposit of the month, and whether the user keeps it.
struct RwMonthRow {
    bool retain = false;
    RDMonthDeposit d;
};

// The month's list: RETAIN (fixed when the month's deposits disagree: the
// offered one is kept), the deposits, their number and status carried.
ui::GridRecord<RwMonthRow> rwMonthGrid(bool fixed)
{
    using D = RDMonthDeposit;
    using C = EntryColumn;
    // The hidden id has to travel with the row, because onOk uses it to tell which deposit a tick
    // belongs to.
    return ui::GridRecord<RwMonthRow>()
        .add({.name = "Retain", .caption = "RETAIN", .kind = EntryKind::Tick, .readOnly = fixed}, &RwMonthRow::retain)
        .add(rwDeposits()
                 .hidden(C::shown("Tran_Idno", "TranId", EntryKind::Integer), &D::tranId)
                 .hidden(C::shown("Status", "Status", EntryKind::Integer), &D::status)
                 .inside(&RwMonthRow::d));
}

// The names are the keys by which the constructor and load find the widgets. GrdRectifyRDDepo is
// declared without columns because whether its tick is read-only is known only after the review;
// load sets them up.
const ui::FormDesc& rwFormDesc()
{
    // The account's values are shown as text, the denomination in whole rupees.
    static const ui::FormDesc d = ui::FormDesc()
                                      .shown({}, "Individual", "txtIndvName")
                                      .shown({}, "A/c No", "txtAcntNo")
                                      .shown({}, "Card No", "txtCardNo")
                                      .shown({}, "Start Date", "txtStartDate")
                                      .shown({}, "Denomination", "txtDeno")
                                      .boxed("All Deposits Entries")
                                      .grid("GrdAllDepo", rwDeposits().columns())
                                      .end()
                                      .section()
                                      .note({}, "lblRectifyCaption")
                                      .grid("GrdRectifyRDDepo", {})
                                      .bar()
                                      .button("cmdOk", "&Ok").pushedRight()
                                      .button("cmdCancel", "&Decide\nLater..");
    return d;
}

}  // namespace

frmRDRewriting::frmRDRewriting(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmRDRewriting");
    setWindowTitle("RD Rewriting");
    // The widgets exist only after this call, so the lookups by name must follow it.
    fields_.build(this, rwFormDesc());
    all_ = fields_.grid("GrdAllDepo");
    month_ = fields_.grid("GrdRectifyRDDepo");
    for (ui::EntryGrid* g : {all_, month_}) g->setStoreOnLeave(false);
    resize(760, 560);

    ui::installFormBehaviour(this);
    connect(fields_.get<QPushButton>("cmdOk"), &QPushButton::clicked, this, &frmRDRewriting::onOk);
    connect(fields_.get<QPushButton>("cmdCancel"), &QPushButton::clicked, this, [this] {
        // Set before reject, so that a close event that follows finds the choice made and does not
        // ask again.
        leaving_ = true;
        reject();
    });
}

// load reads all three fields, so they are stored first, and the dialog opens already filled.
void frmRDRewriting::Menu(std::int32_t rdId, int month, int year)
{
    rdId_ = rdId;
    monthNo_ = month;
    year_ = year;
    load();
    masters::runModal(this);
}

void frmRDRewriting::load()
{
    using namespace posting;
    {
        const RDAccount acc = accountRow(gdbPos, rdId_);
        auto show = [this](const char* name, const QString& text) { fields_.get<QLineEdit>(name)->setText(text); };
        show("txtAcntNo", QString::fromStdString(acc.acntNo));
        show("txtCardNo", QString::fromStdString(acc.cardNo));
        show("txtStartDate", acc.passDate.isZero() ? QString() : QString::fromStdString(acc.passDate.toDmy()));
        // The amount is held in units of 1/Scale, so the division gives rupees and drops any
        // fraction.
        show("txtDeno", QString::number(acc.deno.units() / dao::Currency::Scale));
        // A client not on file shows no name.
        show("txtIndvName", QString::fromStdString(dao::trimRight(data::GetName::GetIndvName(acc.indvSno))));
    }
    const RDMonthReview review = RDReviewMonth(rdId_, monthNo_, year_, currentRDAgencyRules());
    all_->entryModel()->setRecords(review.all, rwDeposits().rowMap());

    // The arithmetic folds the month into 1 to 12: 4 stays 4, 13 becomes 24 % 12 + 1 = 1, and 0
    // becomes 12.
    fields_.get<QLabel>("lblRectifyCaption")->setText(QString("Found Confusing deposits in %1-%2,  Select RETAIN for valid entry, the rest entry(s) "
                              "will be removed")
                          .arg(QString::fromStdString(data::shortMonthName((monthNo_ + 11) % 12 + 1)))
                          .arg(year_));
    // Inconsistent deposits make the tick read-only, so the preselected row stays the one kept.
    const ui::GridRecord<RwMonthRow> month = rwMonthGrid(review.inconsistent);
    month.setUp(month_);
    std::vector<RwMonthRow> rows;
    // The size before the push is the index of the row being added: with preselected = 1 the
    // second deposit is ticked. An index outside the list ticks none.
    for (const RDMonthDeposit& d : review.month)
        rows.push_back({static_cast<int>(rows.size()) == review.preselected, d});
    month_->entryModel()->setRecords(rows, month.rowMap());
}

void frmRDRewriting::onOk()
{
    // Brings the row still being edited into the model before the rows are read; otherwise its
    // last tick could be missed.
    month_->commitRow();
    const ui::EntryGridModel* m = month_->entryModel();
    // The argument only affects whether the tick can be edited, not the mapping, so false reads
    // back either kind of grid.
    const ui::GridRecord<RwMonthRow> month = rwMonthGrid(false);
    std::vector<std::pair<std::int32_t, bool>> listed;
    for (int r = 0; r < m->rowCount(); ++r) {
        const RwMonthRow row = m->record(r, month.rowMap());
        listed.emplace_back(row.d.tranId, row.retain);
    }
    // On failure the dialog stays open with its ticks, and leaving_ stays false, so closing it
    // still asks.
    if (!postAndTell([&] { RDRewriteMonth(rdId_, listed); }, "The month could not be rewritten; nothing was changed.",
                     widgets::msgbox::OKOnly))
        return;
    leaving_ = true;
    accept();
}

// The question appears only when neither button has settled the matter; answering no ignores the
// event and keeps the dialog open.
void frmRDRewriting::closeEvent(QCloseEvent* event)
{
    if (leaving_ || widgets::goUiHelper().YesNoBox("Are You Sure???", "Decide Later....")) {
        leaving_ = true;
        event->accept();
        return;
    }
    event->ignore();
}

}  // namespace kd::schemes::rd
