#include <rd/collection_due_form.h>
#include <rd/services.h>
#include <rd/deposit.h>

#include <rd/rd_posting_util.h>

#include "posting_outcome.h"

#include <kd/data/databases.h>

#include <ui/entrygrid.h>
#include <ui/form_wiring.h>
#include <ui/formdesc.h>
#include <ui/grid_numbers.h>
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

constexpr int kCdTick = 8;
constexpr int kCdRecv = 9;

using posting::boolOf;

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
            .grid("SSDBGAcInfo",
                  {
                      EntryColumn::shown("Indv_NmPst", "A/c Holder", EntryKind::Text),
                      EntryColumn::shown("Acnt_No", "A/c No", EntryKind::Text),
                      EntryColumn::shown("Card_No", "Card No", EntryKind::Text),
                      EntryColumn::shown("Pass_Date", "Start Date", EntryKind::Date),
                      EntryColumn::shown("Deno_Amt", "Denomination", EntryKind::Money),
                      EntryColumn::shown("Tran_Date", "Deposit Date", EntryKind::Date),
                      EntryColumn::shown("NetDepo", "Net Deposit", EntryKind::Money),
                      EntryColumn::shown("Due_Collection", "Collection Due", EntryKind::Money),
                      {"Receive", "Receive", EntryKind::Tick},
                      {"RecvAmt", "Receive Amt.", EntryKind::Money},
                      EntryColumn::shown("Tran_Idno", "TranId", EntryKind::Integer),
                  })
            .hideColumns({"Tran_Idno"})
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
    fields_.fillLookups();
    from_ = fields_.get<widgets::DateBox>("mhdFrom");
    upto_ = fields_.get<widgets::DateBox>("mhdUpto");
    const dao::Date t = dao::Date::today();
    from_->setDate(dao::Date::fromYmd(t.year(), t.month(), 1));
    upto_->setDate(dao::Date::serial(t.year(), t.month() + 1, 0));
    acntNo_ = fields_.get<QLineEdit>("txtAcntNo");
    family_ = fields_.get<widgets::QDBCombo>("qdbFamily");
    subscriber_ = fields_.get<widgets::QDBCombo>("QDBSubscriber");
    branch_ = fields_.get<widgets::QDBCombo>("qdbBrnch");
    city_ = fields_.get<widgets::QDBCombo>("qdbCity");
    locality_ = fields_.get<widgets::QDBCombo>("qdbLocality");

    grid_ = fields_.grid("SSDBGAcInfo");
    grid_->setStoreOnLeave(false);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(grid_->entryModel(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& tl, const QModelIndex& br) {
                if (tl.column() > kCdRecv || br.column() < kCdTick) return;
                for (int r = tl.row(); r <= br.row(); ++r) rowChanged(r);
            });
    resize(980, 560);

    for (QLineEdit* e : std::initializer_list<QLineEdit*>{from_, upto_, acntNo_, family_, subscriber_, branch_, city_,
                                                          locality_})
        connect(e, &QLineEdit::editingFinished, this, &frmRDCollectionDue::filterLeft);
    ui::onClicked(fields_, this,
                  {{"cmdAscen", [this] { sortBy(false); }},
                   {"cmdDesc", [this] { sortBy(true); }},
                   {"cmdSeleAll", [this] { tickAll(true); }},
                   {"cmdDeSele", [this] { tickAll(false); }},
                   {"cmdOk", [this] { onOk(); }},
                   {"cmdClose", [this] { close(); }}});

    ui::installFormBehaviour(this);
    last_ = currentFilter();
    FillGrid();
}

RDCollectionDueFilter frmRDCollectionDue::currentFilter() const
{
    RDCollectionDueFilter f;
    f.agency = currentRDAgencyRules();
    f.from = from_->date().value_or(dao::Date());
    f.upto = upto_->date().value_or(dao::Date());
    f.family = family_->LongValue();
    f.subscriber = subscriber_->LongValue();
    f.branch = branch_->LongValue();
    f.city = city_->LongValue();
    f.locality = locality_->LongValue();
    f.acntNo = acntNo_->text().trimmed().toStdString();
    f.sortColumns = sortColumns_;
    f.descending = descending_;
    return f;
}

void frmRDCollectionDue::FillGrid()
{
    std::vector<dao::RowValues> rows;
    for (const RDCollectionDueRow& d : RDCollectionDues(currentFilter())) {
        dao::RowValues v = RDCollectionDueRow::rowMap().toValues(d);
        // What the user ticks and types, nothing at first.
        v["Receive"] = false;
        v["RecvAmt"] = dao::Currency();
        rows.push_back(std::move(v));
    }
    shown_.assign(rows.size(), {false, dao::Currency()});
    applying_ = true;
    grid_->entryModel()->setRows(std::move(rows));
    applying_ = false;
}

void frmRDCollectionDue::filterLeft()
{
    RDCollectionDueFilter f = currentFilter();
    const bool same = f.from == last_.from && f.upto == last_.upto && f.family == last_.family &&
                      f.subscriber == last_.subscriber && f.branch == last_.branch && f.city == last_.city &&
                      f.locality == last_.locality && f.acntNo == last_.acntNo;
    if (same) return;
    last_ = f;
    FillGrid();
}

void frmRDCollectionDue::sortBy(bool descending)
{
    std::set<int> picked;
    for (const QModelIndex& i : grid_->selectionModel()->selectedIndexes())
        if (i.column() <= 7) picked.insert(i.column());
    sortColumns_.assign(picked.begin(), picked.end());
    descending_ = descending;
    FillGrid();
}

void frmRDCollectionDue::tickAll(bool ticked)
{
    ui::EntryGridModel* m = grid_->entryModel();
    for (int r = 0; r < m->rowCount(); ++r) m->setValue(r, "Receive", ticked);
}

// The cell rules: a tick takes the whole due, an amount ticks the row and
// never goes above the due, nothing received unticks it. The grid tells a
// changed row, so the cell is found against what the rules left last.
void frmRDCollectionDue::rowChanged(int row)
{
    if (applying_ || row < 0 || row >= static_cast<int>(shown_.size())) return;
    ui::EntryGridModel* m = grid_->entryModel();
    const bool tick = boolOf(m->value(row, "Receive"));
    const dao::Currency typed = ui::cellAmount(m->value(row, "RecvAmt"));
    auto& [shownTick, shownAmt] = shown_[static_cast<std::size_t>(row)];
    int column = -1;
    if (typed != shownAmt) column = kCdRecv;
    else if (tick != shownTick) column = kCdTick;
    if (column < 0) return;
    applying_ = true;
    const dao::Currency due = ui::cellAmount(m->value(row, "Due_Collection"));
    if (column == kCdTick) {
        m->setValue(row, "RecvAmt", boolOf(m->value(row, "Receive")) ? due : dao::Currency());
    } else {
        dao::Currency amt = ui::cellAmount(m->value(row, "RecvAmt"));
        if (amt > due) {
            widgets::MsgBox("Receive Amount Can't be more than collection due");
            amt = due;
            m->setValue(row, "RecvAmt", amt);
        }
        if (amt > dao::Currency()) {
            m->setValue(row, "Receive", true);
        } else {
            m->setValue(row, "Receive", false);
            m->setValue(row, "RecvAmt", dao::Currency());
        }
    }
    shownTick = boolOf(m->value(row, "Receive"));
    shownAmt = ui::cellAmount(m->value(row, "RecvAmt"));
    applying_ = false;
}

void frmRDCollectionDue::onOk()
{
    grid_->commitRow();
    ui::EntryGridModel* m = grid_->entryModel();
    std::vector<RDCollectionReceipt> receipts;
    for (int r : m->tickedRows("Receive"))
        receipts.push_back({static_cast<std::int32_t>(m->value(r, "Tran_Idno").toLongLong()),
                            ui::cellAmount(m->value(r, "RecvAmt"))});
    // Refused or failed, the ticks stay.
    if (!postAndTell([&] { RDReceiveCollectionDue(receipts); },
                     "The collection due could not be received; nothing was stored.",
                     widgets::msgbox::OKOnly))
        return;
    FillGrid();
}

}  // namespace kd::schemes::rd
