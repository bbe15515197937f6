/*
 * Lists deposits on which a collection is still due and records what the user receives against
 * them. The filter boxes and sort state form one filter, and each refill starts with nothing
 * ticked. The tick and the amount of a row are kept in agreement by rowChanged, which compares the
 * row with shown_, the values it left there last; applying_ keeps its own writes from calling it
 * again. Nothing is stored until Ok posts all ticked rows together.
 */
#include <rd/collection_due_form.h>
#include <rd/services.h>
#include <rd/deposit.h>

#include <rd/rd_posting_util.h>

#include "posting_outcome.h"

#include <kd/data/databases.h>
#include <kd/data/record_columns.h>

#include <ui/entrygrid.h>
#include <ui/grid_links.h>
#include <ui/form_wiring.h>
#include <ui/formdesc.h>
#include <ui/grid_record.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <set>

namespace kd::schemes::rd {

namespace {

using ui::EntryColumn;
using ui::EntryKind;

// Column positions in cdGrid, counted from 0: eight columns of the deposit come first, so the tick
// is 8 and the amount 9. A column added before them moves both, and the limit of 7 in sortBy as
// well.
constexpr int kCdTick = 8;
constexpr int kCdRecv = 9;

// A deposit with a due, and what the user receives of it (nothing at first).
struct CdGridRow {
    RDCollectionDueRow due;
    bool receive = false;
    dao::Currency received;
};

const ui::GridRecord<CdGridRow>& cdGrid()
{
    using R = RDCollectionDueRow;
    using C = EntryColumn;
    // The deposit's columns are mapped through the due member, the other two directly. The hidden
    // transaction id is added last so that it does not shift the tick and amount columns.
    static const ui::GridRecord<CdGridRow> g =
        ui::GridRecord<R>()
            .add(C::shown("Indv_NmPst", "A/c Holder", EntryKind::Text), &R::holder)
            .add(C::shown("Acnt_No", "A/c No", EntryKind::Text), &R::acntNo)
            .add(C::shown("Card_No", "Card No", EntryKind::Text), &R::cardNo)
            .add(C::shown("Pass_Date", "Start Date", EntryKind::Date), data::recDate("Pass_Date", &R::passDate, true))
            .add(C::shown("Deno_Amt", "Denomination", EntryKind::Money), &R::deno)
            .add(C::shown("Tran_Date", "Deposit Date", EntryKind::Date), &R::tranDate)
            .add(C::shown("NetDepo", "Net Deposit", EntryKind::Money), &R::netDeposit)
            .add(C::shown("Due_Collection", "Collection Due", EntryKind::Money), &R::due)
            .inside(&CdGridRow::due)
            .add({"Receive", "Receive", EntryKind::Tick}, &CdGridRow::receive)
            .add({"RecvAmt", "Receive Amt.", EntryKind::Money}, &CdGridRow::received)
            .add(ui::GridRecord<R>().hidden(C::shown("Tran_Idno", "TranId", EntryKind::Integer), &R::tranId)
                     .inside(&CdGridRow::due));
    return g;
}

const ui::FormDesc& cdFormDesc()
{
    static const ui::FormDesc d =
        ui::FormDesc()
            .section("Deposit Date", 2, ui::SectionDesc::Shape::Box)
            .field("", "From", "mhdFrom", EntryKind::Date)
            .field("", "Upto", "mhdUpto", EntryKind::Date)
            .section({}, 3)
            .field("", "A/c No", "txtAcntNo")
            .combo("", "Family", "qdbFamily", ui::lookup(ui::look::FamilyNames))
            .combo("", "Subscriber", "QDBSubscriber", ui::lookup(ui::look::Clients))
            .combo("", "Branch ", "qdbBrnch", ui::everyRow(ui::lookup(ui::look::BranchMaster)))
            .combo("", "City", "qdbCity", ui::codeList(11))
            .combo("", "Locality", "qdbLocality", ui::codeList(12))
            .grid("SSDBGAcInfo", cdGrid().columns())
            .hideColumns(cdGrid().hiddenColumns())
            .button("cmdAscen", "&Ascending")
            .button("cmdDesc", "&Descending")
            .button("cmdSeleAll", "&Select All")
            .button("cmdDeSele", "&Deselect All")
            .button("cmdOk", "&Ok").pushedRight()
            .button("cmdClose", "&Cancel");
    return d;
}

}  // namespace

frmRDCollectionDue::frmRDCollectionDue(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmRDCollectionDue");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("RD Collection Due");

    fields_.build(this, cdFormDesc());
    // The combos are filled before the first FillGrid, which reads their codes for the filter.
    fields_.fillLookups();
    const dao::Date t = dao::Date::today();
    fields_.get<widgets::DateBox>("mhdFrom")->setDate(dao::Date::fromYmd(t.year(), t.month(), 1));
    // Day 0 of the following month is this month's last day; in December 2024, serial(2024, 13, 0)
    // gives 31 December.
    fields_.get<widgets::DateBox>("mhdUpto")->setDate(dao::Date::serial(t.year(), t.month() + 1, 0));

    grid_ = fields_.grid("SSDBGAcInfo");
    // Moving to another row stores nothing; the entries wait in the grid for Ok.
    grid_->setStoreOnLeave(false);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(grid_->entryModel(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& tl, const QModelIndex& br) {
                // Skips a change that does not touch the tick or the amount: a block of columns 0
                // to 7 ends before 8 and is ignored, while one spanning 0 to 10 is handled.
                if (tl.column() > kCdRecv || br.column() < kCdTick) return;
                for (int r = tl.row(); r <= br.row(); ++r) rowChanged(r);
            });
    resize(980, 560);

    auto box = [this](const char* name) { return fields_.get<QLineEdit>(name); };
    // The list is read again only if the text of a box has changed by the time it is left, so
    // tabbing through the filters keeps the ticks.
    left_.onChangedLeave(this,
                         {box("mhdFrom"), box("mhdUpto"), box("txtAcntNo"), box("qdbFamily"), box("QDBSubscriber"),
                          box("qdbBrnch"), box("qdbCity"), box("qdbLocality")},
                         [this](QWidget*) { FillGrid(); });
    ui::onClicked(fields_, this,
                  {{"cmdAscen", [this] { sortBy(false); }},
                   {"cmdDesc", [this] { sortBy(true); }},
                   {"cmdSeleAll", [this] { tickAll(true); }},
                   {"cmdDeSele", [this] { tickAll(false); }},
                   {"cmdOk", [this] { onOk(); }},
                   {"cmdClose", [this] { close(); }}});

    ui::installFormBehaviour(this);
    FillGrid();
}

// Collects the boxes and the sort state for one query. The account number is trimmed, so stray
// blanks do not spoil the match, and an empty date box gives the zero date.
RDCollectionDueFilter frmRDCollectionDue::currentFilter() const
{
    RDCollectionDueFilter f;
    f.agency = currentRDAgencyRules();
    auto date = [this](const char* name) { return fields_.get<widgets::DateBox>(name)->date().value_or(dao::Date()); };
    auto code = [this](const char* name) { return fields_.get<widgets::QDBCombo>(name)->LongValue(); };
    f.from = date("mhdFrom");
    f.upto = date("mhdUpto");
    f.family = code("qdbFamily");
    f.subscriber = code("QDBSubscriber");
    f.branch = code("qdbBrnch");
    f.city = code("qdbCity");
    f.locality = code("qdbLocality");
    f.acntNo = fields_.get<QLineEdit>("txtAcntNo")->text().trimmed().toStdString();
    f.sortColumns = sortColumns_;
    f.descending = descending_;
    return f;
}

// Loads the list afresh, so ticks and amounts not yet posted are gone afterwards.
void frmRDCollectionDue::FillGrid()
{
    std::vector<CdGridRow> rows;
    // Only the deposit is given; the tick and the received amount take their defaults, off and
    // zero.
    for (RDCollectionDueRow& d : RDCollectionDues(currentFilter())) rows.push_back({std::move(d)});
    // Must have one entry per row and match the fresh rows, since rowChanged looks up its row here
    // by number.
    shown_.assign(rows.size(), {false, dao::Currency()});
    // Loading the rows may itself report changes, which are not edits by the user.
    applying_ = true;
    grid_->entryModel()->setRecords(rows, cdGrid().rowMap());
    applying_ = false;
}

void frmRDCollectionDue::sortBy(bool descending)
{
    // A set, because several cells of one column may be selected and each column should count
    // once. It also puts the columns in order from the left: cells picked in column 5 and then
    // column 0 sort by 0 first.
    std::set<int> picked;
    for (const QModelIndex& i : grid_->selectionModel()->selectedIndexes())
        if (i.column() <= 7) picked.insert(i.column());
    sortColumns_.assign(picked.begin(), picked.end());
    // With no column picked the sort list is empty and only the direction is passed on.
    descending_ = descending;
    FillGrid();
}

// Each row changed is put under the cell rules, as a tick by hand is.
void frmRDCollectionDue::tickAll(bool ticked) { grid_->tickAll(kCdTick, ticked); }

// The cell rules: a tick takes the whole due, an amount ticks the row and
// never goes above the due, nothing received unticks it. The grid tells a
// changed row, so the cell is found against what the rules left last.
void frmRDCollectionDue::rowChanged(int row)
{
    // Writing the corrected row back below raises dataChanged again; the flag ends that second
    // call at once.
    if (applying_ || row < 0 || row >= static_cast<int>(shown_.size())) return;
    ui::EntryGridModel* m = grid_->entryModel();
    CdGridRow g = m->record(row, cdGrid().rowMap());
    // Bound by reference, so the assignments at the end update shown_ itself.
    auto& [shownTick, shownAmt] = shown_[static_cast<std::size_t>(row)];
    if (g.received == shownAmt && g.receive == shownTick) return;
    applying_ = true;
    // The amount is as it was, so the tick is what changed. With 500 due, ticking sets 500 and
    // unticking sets 0.
    if (g.received == shownAmt) {
        g.received = g.receive ? g.due.due : dao::Currency();
    } else {
        // With 500 due, 700 typed is reported and cut to 500, while 200 stands as a part receipt.
        if (g.received > g.due.due) {
            widgets::MsgBox("Receive Amount Can't be more than collection due");
            g.received = g.due.due;
        }
        // An amount above zero ticks the row; zero or a negative one unticks it and is put to 0.
        g.receive = g.received > dao::Currency();
        if (!g.receive) g.received = dao::Currency();
    }
    m->setRecord(row, cdGrid().rowMap(), g);
    // Remembers the corrected values, not those typed, so the next change is measured against what
    // the row now shows.
    shownTick = g.receive;
    shownAmt = g.received;
    applying_ = false;
}

// Sends the transaction id and the amount of each ticked row in a single posting. After success
// the list is read again from the stored data.
void frmRDCollectionDue::onOk()
{
    // An amount still being typed is put into the row first, or it would be missing from the
    // receipts.
    grid_->commitRow();
    std::vector<RDCollectionReceipt> receipts;
    for (const CdGridRow& g : ui::tickedRecords(*grid_->entryModel(), "Receive", cdGrid().rowMap()))
        receipts.push_back({g.due.tranId, g.received});
    // Said as the other tick lists say it; the list stays as the user left it.
    if (receipts.empty()) {
        widgets::MsgBox("No record Selected.", widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        return;
    }
    // Refused or failed, the ticks stay.
    if (!postAndTell([&] { RDReceiveCollectionDue(receipts); },
                     "The collection due could not be received; nothing was stored.",
                     widgets::msgbox::OKOnly))
        return;
    FillGrid();
}

}  // namespace kd::schemes::rd
