/*
 * Runs the window where RD deposits are typed row by row, formed into lots and printed as a
 * schedule. The constructor builds the widgets once; Menu then makes the LotBook, the deposit
 * columns and the first fill, and the button handlers that use the book return early without it. A
 * row is checked and posted through the book as it is left, while deleting, grouping and
 * ungrouping change the book and then call refill to read it again. loading_ keeps the window's
 * own grid writes from being handled as edits, and chequeRow_ is the row whose advance cheques are
 * listed, or -1.
 */
#include <rd/lot_form.h>
#include "lot_form_rows.h"
#include "lot_lists.h"
#include <rd/services.h>
#include <rd/rd_posting_util.h>

#include <rd/lot_book.h>
#include <rd/rpt_aslaas6.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/scheme_agency.h>
#include <quillon/rpt_described.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <ui/grid_links.h>
#include <ui/grid_numbers.h>
#include <ui/form_wiring.h>
#include <ui/formdesc.h>
#include <ui/record_changes.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QTimer>

#include <set>

namespace kd::schemes::rd {

namespace {

using namespace lotrows;
using ui::EntryColumn;
using ui::EntryKind;

// The lot list's own column names and widths.
constexpr lotlists::LotListLook kLfLots{.labelColumn = "Group Label", .totalColumn = "Group Total",
                                        .totalCaption = "Group Tot", .labelWidth = 16, .acntWidth = 12,
                                        .cardWidth = 10};

// Runs a change of the book (one transaction); a refusal or failure is told
// after it and the grids stay as they are.
bool lfChanged(const std::function<void()>& change)
{
    // On false the callers return before refill, so the rows the user picked or ticked are still
    // there for another try.
    try {
        change();
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what());
        return false;
    }
    return true;
}

// A click on a row's heading picks the whole row for Delete or UnGroup, as
// a click on one of its read-only cells does; the current row and the
// Group tick pick nothing.
void lfHeadingSelectsRow(ui::EntryGrid* g)
{
    // The grid is also the connection's context object, so the connection ends with it; the model
    // is asked for at each click, not captured.
    QObject::connect(g->verticalHeader(), &QHeaderView::sectionClicked, g, [g](int row) {
        if (row < 0 || row >= g->entryModel()->rowCount()) return;
        g->selectionModel()->select(g->entryModel()->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

// The deposit rows (their columns follow the window's choice of first
// cell), the advance cheques of the current row, the sum, the lots and
// the current lot's lines side by side, the buttons.
const ui::FormDesc& lfFormDesc()
{
    // Built once and shared by every window of this class. The names are keys: buildUi,
    // connectButtons and the tab order look the widgets up by them, so a rename has to be made in
    // all of these places.
    static const ui::FormDesc d =
        ui::FormDesc()
            .grid("GrdDeposit", {}).stretch(3)
            .framed("fraAdvChq")
                .bar()
                .field("", "All", "chkDeposit", EntryKind::Tick)
                .grid("SSDBGAdvChq", lfChequeGrid().columns())
            .end()
            .bar()
            .note("Sum Of  Selected Deposits", "")
            .note("", "LblSumSeleDepo").pushedLeft()
            .sideBySide()
                .grid("GrdGrp", {}, "Form Groups")
                .grid("GrdGrpDtl", {}, "Current Group Detail")
            .end()
            .bar()
            .button("cmdAdd", "&Add (F3)")
            .button("cmdDelete", "&Delete")
            .button("cmdGrp", "&Group")
            .button("cmdUnGrp", "&UnGroup")
            .button("cmdGrpShow", "&Show Group")
            .button("cmdOk", "&Print")
            .button("cmdRptDef", "&Define Rpt.")
            .button("cmdCancel", "&Close");
    return d;
}

}  // namespace

frmRDDepoWithAslass::frmRDDepoWithAslass(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmRDDepoWithAslass");
    setWindowTitle("RD Multi Deposit With Aslass");
    // The window deletes itself when it is closed, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    buildUi();
}

frmRDDepoWithAslass::~frmRDDepoWithAslass() = default;

void frmRDDepoWithAslass::buildUi()
{
    // The widgets exist only once this has run, and the build steps further down use the pointers
    // taken here, so the order of this method matters.
    fields_.build(this, lfFormDesc());
    GrdDeposit_ = fields_.grid("GrdDeposit");
    GrdGrp_ = fields_.grid("GrdGrp");
    GrdGrpDtl_ = fields_.grid("GrdGrpDtl");
    fraAdvChq_ = fields_.frame("fraAdvChq");
    SSDBGAdvChq_ = fields_.grid("SSDBGAdvChq");
    chkDeposit_ = fields_.get<QCheckBox>("chkDeposit");
    LblSumSeleDepo_ = fields_.get<QLabel>("LblSumSeleDepo");
    cmdGrpShow_ = fields_.get<QPushButton>("cmdGrpShow");
    buildDepositGrid();
    buildLotGrids();
    buildChequeList();
    connectButtons();
    // Tab keeps the window's order: the lists, the cheques, then the buttons.
    ui::tabThrough(this, {"GrdDeposit", "GrdGrp", "GrdGrpDtl", "SSDBGAdvChq", "chkDeposit", "cmdAdd", "cmdDelete",
                          "cmdGrp", "cmdUnGrp", "cmdGrpShow", "cmdOk", "cmdRptDef", "cmdCancel"});
}

void frmRDDepoWithAslass::buildDepositGrid()
{
    ui::EntryGridModel* dm = GrdDeposit_->entryModel();

    // Cells the row's own state locks: bank and cheque of a cash deposit, the
    // gap of a row with no penalty, the account of a saved deposit.
    dm->setCellLock([dm](int row, int column) {
        // Columns are told apart by name, so the lock does not depend on their position in the
        // grid.
        const std::string& n = dm->column(column).name;
        const bool cheque = n == kLfBank || n == kLfChqNo;
        // A saved row's due is lowered only by receipts; a re-post keeps it.
        const bool savedLocks = n == kLfName || n == kLfAcntNo || n == kLfCardNo || n == kLfDue;
        if (!cheque && !savedLocks && n != kLfGap) return false;  // the row is read only for these
        const LotGridRow g = lfRow(dm, row);
        if (cheque) return g.depoBy == 2;
        if (savedLocks) return g.tranId > 0;
        // A ticked gap stays open even with no penalty, so it can be unticked again: penalty 0
        // with the gap off locks the cell, penalty 0 with the gap on does not.
        return g.penalty <= dao::Currency() && !g.gap;
    });
    connect(dm, &ui::EntryGridModel::cellEdited, this, &frmRDDepoWithAslass::onCellEdited);
    // onCellEdited passes over the months while their editor is open; this second call, once the
    // editor has closed, is what works out the row. An index past the last row is ignored.
    connect(GrdDeposit_, &ui::EntryGrid::editorClosed, this, [this](int row, int column) {
        const ui::EntryGridModel* m = GrdDeposit_->entryModel();
        if (row < m->rowCount() && m->column(column).name == kLfMonths) onCellEdited(row, column);
    });
    connect(GrdDeposit_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur, const QModelIndex& prev) {
                onCurrentRowChanged(cur.row());
                // An added row left as it came is dropped (a changed one is
                // dropped by its check), once the move is over.
                if (!prev.isValid() || prev.row() == cur.row()) return;
                // Removing the row at once would change the model while the selection model is
                // still reporting the move, so the removal waits for the event loop. The
                // persistent index follows the row if others come or go meanwhile and turns
                // invalid if the row itself is removed. A user who has come back to the row by
                // then keeps it.
                QTimer::singleShot(0, this, [this, left = QPersistentModelIndex(prev)] {
                    ui::EntryGridModel* m = GrdDeposit_->entryModel();
                    if (!left.isValid() || left.row() == GrdDeposit_->currentIndex().row()) return;
                    const int row = left.row();
                    if (m->isRowChanged(row) || !lfEmptyNewRow(lfRow(m, row))) return;
                    m->removeRow(row);
                });
            });
    // The model is replaced by setColumns only in content, so this connection lives.
    lfHeadingSelectsRow(GrdDeposit_);

    // Leaving a row checks it (and works out its figures), then posts it.
    GrdDeposit_->setRowCheck([this](int row, dao::RowValues& v) { return checkDepositRow(row, v); });
    GrdDeposit_->setRowStore([this](int, const dao::RowValues& v) { storeDeposit(v); });
    connect(GrdDeposit_, &ui::EntryGrid::rowStored, this, [this](int row) {
        ui::EntryGridModel* m = GrdDeposit_->entryModel();
        // The number that storeDeposit left in lastPosted_ goes into the row. From then on tranId
        // is above 0, so the next post of the row names the same deposit, its account cells lock,
        // and deleting it asks first.
        m->markStored(row, ui::changedRowValues(*m, row, LotGridRow::rowMap(),
                                                [this](LotGridRow& g) { g.tranId = lastPosted_; }));
        if (row == chequeRow_) {
            // The cheques are paid: the list of the row is done with.
            fraAdvChq_->hide();
            chequeRow_ = -1;
        }
        recountSum();
    });
}

void frmRDDepoWithAslass::buildLotGrids()
{
    lfHeadingSelectsRow(GrdGrp_);
    // This runs in the constructor, before Menu has made the book, so the callback tests book_
    // each time it is called and gives no lines until there is one.
    lotlists::setUpLotLists(GrdGrp_, GrdGrpDtl_, kLfLots, [this](std::int32_t lot) {
        return book_ ? book_->lotLines(lot) : std::vector<LotBook::LotLine>();
    });
    // A lot's edited date and TDS reach the book only when its row is stored, which is why
    // printLots commits the current row before it prints.
    GrdGrp_->setRowStore([this](int, const dao::RowValues& v) {
        const lotlists::LotListRow l = lotlists::lotListRow(v);
        if (book_) book_->setLot(l.grp, l.date.toDate(), l.tds);
    });
}

void frmRDDepoWithAslass::buildChequeList()
{
    // The advance cheques of the current row when it has several.
    SSDBGAdvChq_->setStoreOnLeave(false);
    // A single tick and the All box end in the same handler. It only rewrites the deposit row's
    // net, balance and cheque list; the cheques are handed to the book when that row is posted.
    connect(SSDBGAdvChq_->entryModel(), &ui::EntryGridModel::cellEdited, this, [this] { onChequeTicked(); });
    ui::bindTickAllBox(chkDeposit_, SSDBGAdvChq_, kLfChqTick, [this] { onChequeTicked(); });
    fraAdvChq_->hide();
}

void frmRDDepoWithAslass::connectButtons()
{
    ui::onClicked(fields_, this,
                  {{"cmdAdd", [this] { addRow(); }},
                   {"cmdDelete", [this] { deleteDeposit(); }},
                   {"cmdGrp", [this] { groupDeposits(); }},
                   {"cmdUnGrp", [this] { ungroupLot(); }},
                   {"cmdGrpShow", [this] { showPostedLots(); }},
                   {"cmdOk", [this] { printLots(); }},
                   {"cmdRptDef",
                    [this] {
                        // With no report engine provided the button does nothing. printLots
                        // settles its report through the same layout_.
                        if (auto engine = ui::providedRptEngine()) layout_.define(*engine, this);
                    }},
                   {"cmdCancel", [this] { close(); }}});
    // The shortcut works while the window or one of its child widgets has the focus, so F3 also
    // adds a row from within the cheque list or the lots.
    ui::onKey(this, Qt::Key_F3, [this] { addRow(); }, Qt::WidgetWithChildrenShortcut);
}

// The order of steps counts. The two choices and the branch are set first because the columns
// depend on them, the book is made next because refill reads it, and the columns must be in place
// before the rows come.
void frmRDDepoWithAslass::Menu(bool byName, bool byAcnt, dao::Date depoDate, std::int32_t branch)
{
    byName_ = byName;
    byAcnt_ = byAcnt;
    depoDate_ = depoDate.dateOnly();
    branch_ = branch;
    book_ = std::make_unique<LotBook>(depoDate_, branch_, schemeAgency(AgentScheme::RD).aslassLimit,
                                      currentRDAgencyRules());
    buildDepositColumns();
    refill();
    // Comes after refill, which shows or hides this button by the lots it finds, so the window
    // opens without it in either case.
    cmdGrpShow_->setVisible(false);
    show();
}

std::string frmRDDepoWithAslass::selectedSum() const { return LblSumSeleDepo_->text().toStdString(); }

// isHidden tells whether the frame itself was hidden; isVisible would also be false while the
// window around it is not on screen.
bool frmRDDepoWithAslass::chequesShown() const { return !fraAdvChq_->isHidden(); }

void frmRDDepoWithAslass::onCurrentRowChanged(int row)
{
    // For the same row the list is left alone. A caller that has changed the account of that row
    // sets chequeRow_ to -1 first to force a new list.
    if (!book_ || row == chequeRow_) return;
    const ui::EntryGridModel* m = GrdDeposit_->entryModel();
    const LotGridRow g = row >= 0 && row < m->rowCount() ? lfRow(m, row) : LotGridRow();
    // Only an unposted deposit with two or more advance cheques gets the list: loadAccount takes a
    // single cheque by itself, and a posted deposit keeps the cheques it has paid.
    if (g.advCount < 2 || g.tranId != 0 || g.rdId <= 0) {
        fraAdvChq_->hide();
        chequeRow_ = -1;
        return;
    }
    chequeRow_ = row;
    // The ticks live in the deposit row's chqList, so leaving the row and coming back shows the
    // same cheques ticked.
    const std::vector<std::int64_t> ticked = lfChequeList(g.chqList);
    std::vector<LotChequeRow> rows;
    for (const LotAdvanceCheque& c : book_->figures(g.rdId).cheques) {
        const bool tick = std::find(ticked.begin(), ticked.end(), c.chequeNo) != ticked.end();
        rows.push_back({static_cast<std::int32_t>(rows.size()) + 1, tick, std::to_string(c.chequeNo), c.chequeDate,
                        c.bank, c.amount});
    }
    // Filling the grid must not count as ticking; the one call after it brings the row's net and
    // balance in line with the restored ticks.
    loading_ = true;
    SSDBGAdvChq_->entryModel()->setRecords(rows, LotChequeRow::rowMap());
    loading_ = false;
    onChequeTicked();
    fraAdvChq_->show();
    fraAdvChq_->raise();
}

void frmRDDepoWithAslass::onChequeTicked()
{
    if (loading_ || chequeRow_ < 0) return;
    dao::Currency sum;
    std::vector<std::int64_t> nos;
    const ui::EntryGridModel* cm = SSDBGAdvChq_->entryModel();
    for (const LotChequeRow& c : ui::tickedRecords(*cm, kLfChqTick, LotChequeRow::rowMap())) {
        sum += c.amount;
        nos.push_back(std::stoll(c.chequeNo));
    }

    ui::EntryGridModel* m = GrdDeposit_->entryModel();
    const std::string list = lfChequeText(nos);
    // When nothing differs the deposit row is not written, so merely showing the list leaves it
    // untouched.
    if (const LotGridRow g = lfRow(m, chequeRow_); g.chqList == list && g.net == sum) return;
    const dao::RowValues v = ui::changedRowValues(*m, chequeRow_, LotGridRow::rowMap(), [&](LotGridRow& g) {
        // The balance before anything is received, plus what the ticked cheques bring.
        g.bad = g.bad - g.net + sum;
        // Set after the balance, which still needs the old net: a balance of 5,000 with net 500
        // becomes 5,300 when the ticked cheques bring 800.
        g.net = sum;
        g.chqList = list;
    });
    // Without the flag the window's own write could be taken by onCellEdited for something the
    // user typed.
    loading_ = true;
    m->adoptValues(chequeRow_, v);
    loading_ = false;
}

void frmRDDepoWithAslass::recountSum()
{
    // Months x denomination of the ticked rows; penalty, rebate and dues do not count.
    dao::Currency sum;
    // Ticked rows of 500 for 3 months and 200 for 2 months show 1,900; with no row ticked the sum
    // is zero.
    for (const LotGridRow& g : ui::tickedRecords(*GrdDeposit_->entryModel(), kLfGroup, LotGridRow::rowMap()))
        sum += g.deno * g.months;
    LblSumSeleDepo_->setText(QString::fromStdString(sum.toString()));
}

void frmRDDepoWithAslass::addRow()
{
    if (!book_) return;
    // A refused current row keeps the user on it, and no new row is added.
    if (!GrdDeposit_->commitRow()) return;
    ui::EntryGridModel* m = GrdDeposit_->entryModel();
    // An untouched new row is enough.
    if (m->rowCount() > 0 && lfRow(m, m->rowCount() - 1).tranId == 0) return;
    const int row = m->appendRecord(LotGridRow{.serial = m->rowCount() + 1}, LotGridRow::rowMap());
    // The cursor starts in the cell that leads to the account: the client's name if the window
    // goes by name, otherwise whichever of the two numbers buildDepositColumns leaves open for
    // typing.
    const char* first = byName_ ? kLfName : byAcnt_ ? kLfAcntNo : kLfCardNo;
    GrdDeposit_->setFocus();
    GrdDeposit_->setCurrentIndex(m->index(row, m->columnOf(first)));
}

void frmRDDepoWithAslass::deleteDeposit()
{
    if (!book_) return;
    const std::vector<int> picked = GrdDeposit_->pickedRows();
    if (picked.empty()) {
        widgets::MsgBox("No deposit selected for deletion..");
        return;
    }
    if (picked.size() > 1) {
        widgets::MsgBox("Invalid!!...More then one deposit selected for deletion..");
        return;
    }
    ui::EntryGridModel* m = GrdDeposit_->entryModel();
    // commitRow may remove a row above the chosen one, so a plain row number could end up pointing
    // at another deposit. If the chosen row itself goes, the index turns invalid and the deletion
    // stops.
    const QPersistentModelIndex chosen = m->index(picked.front(), 0);
    // Another row being typed is left first, as moving to the chosen row
    // leaves it: posted, or refused with its message; the refill would drop it.
    if (GrdDeposit_->currentIndex().row() != chosen.row() && !GrdDeposit_->commitRow()) return;
    if (!chosen.isValid()) return;
    // Reads the values as last stored, not what may since have been typed, so the question and the
    // removal concern the deposit that was posted.
    const LotGridRow g = lfRow(m, chosen.row(), true);
    // A row that was never posted has nothing in the book to remove; the refill at the end is
    // enough to drop it.
    if (g.tranId > 0) {
        // The cell can hold the RD id in place of the number, so the text on display is taken for
        // the question.
        const QString number = m->displayText(chosen.row(), m->columnOf(byAcnt_ ? kLfAcntNo : kLfCardNo)).trimmed();
        const std::string what = byAcnt_ ? "A/c No " : "Card No ";
        if (widgets::MsgBox("The deposit of " + what + number.toStdString() + " will be deleted...Continue?",
                            widgets::msgbox::YesNo | widgets::msgbox::Question | widgets::msgbox::DefaultButton2) !=
            widgets::msgbox::Yes)
            return;
        if (!lfChanged([&] { book_->remove(g.tranId); })) return;
    }
    refill();
}

void frmRDDepoWithAslass::groupDeposits()
{
    if (!book_) return;
    // Posting the row being typed comes first, because the ticks are passed on as tranIds and a
    // new row has none until it is posted.
    if (!GrdDeposit_->commitRow()) return;
    std::vector<std::int32_t> ticked;
    for (const LotGridRow& g : ui::tickedRecords(*GrdDeposit_->entryModel(), kLfGroup, LotGridRow::rowMap()))
        ticked.push_back(g.tranId);
    // The book judges the ticked deposits before anything is written. NoDeposits and Refused end
    // here with the message, AskBelow goes on only after a Yes, and another verdict groups without
    // a question. The sum shown is the book's own, not that of recountSum.
    const LotGroupCheck check = book_->checkGroup(ticked);
    using V = LotGroupCheck::Verdict;
    if (check.verdict == V::NoDeposits || check.verdict == V::Refused) {
        LblSumSeleDepo_->setText(QString::fromStdString(check.sum.toString()));
        widgets::MsgBox(check.message());
        return;
    }
    LblSumSeleDepo_->setText(QString::fromStdString(check.sum.toString()));
    if (check.verdict == V::AskBelow &&
        widgets::MsgBox(check.message(), widgets::msgbox::YesNo | widgets::msgbox::Question, LotGroupCheck::askTitle) != widgets::msgbox::Yes)
        return;
    if (!lfChanged([&] { book_->group(ticked); })) return;
    refill();
}

void frmRDDepoWithAslass::ungroupLot()
{
    if (!book_) return;
    const std::vector<int> picked = GrdGrp_->pickedRows();
    if (picked.empty()) {
        widgets::MsgBox("Select Group For Un-Group");
        return;
    }
    // One lot is ungrouped at a time: with several rows picked, only the first counts.
    const int first = picked.front();
    if (!lfChanged([&] { book_->ungroup(lotlists::lotOfRow(GrdGrp_, first)); })) return;
    refill();
}

void frmRDDepoWithAslass::showPostedLots()
{
    if (!book_) return;
    // The posted lots take the place of those listed until the next refill brings back the book's
    // current lots. If there are none, the button hides itself.
    lotlists::fillLots(GrdGrp_, book_->postedLots(), kLfLots);
    cmdGrpShow_->setVisible(GrdGrp_->entryModel()->rowCount() > 0);
}

void frmRDDepoWithAslass::refill()
{
    std::vector<LotGridRow> rows;
    for (const LotDeposit& d : book_->deposits()) {
        // The reference holds only for this turn of the loop, since the next emplace_back may move
        // the rows.
        LotGridRow& g = rows.emplace_back();
        // Taken after the row was added, so the serial numbers start at 1.
        g.serial = static_cast<std::int32_t>(rows.size());
        lfPutAccount(g, d, byName_);
        g.gap = d.gap;
        g.due = d.dueCollection;
        g.dueDate = d.dueOn;
        g.depoBy = d.depoBy;
        g.bank = d.bank;
        g.chqNo = d.chequeNo;
        g.tranId = d.tranId;
        // These are the cheques this deposit has already paid, kept as text in a hidden column.
        g.chqList = lfChequeText(book_->chequesOf(d.rdId, d.tranId));
    }
    loading_ = true;
    GrdDeposit_->entryModel()->setRecords(rows, LotGridRow::rowMap());
    loading_ = false;
    fraAdvChq_->hide();
    chequeRow_ = -1;
    // The lines shown belong to a lot that a delete or an ungroup may just have removed, so they
    // are cleared before the lots are filled again.
    GrdGrpDtl_->entryModel()->setRows({});
    lotlists::fillLots(GrdGrp_, book_->lots(), kLfLots);
    // The rows come back without a Group tick, so the sum starts again from zero.
    LblSumSeleDepo_->setText("0");
    // Posted lots are offered only while the book has no current ones to list.
    cmdGrpShow_->setVisible(GrdGrp_->entryModel()->rowCount() == 0);
}

void frmRDDepoWithAslass::printLots()
{
    if (!book_) return;
    // Stores a date or TDS still being typed, so the schedule is printed from what the book holds;
    // a refusal stops the print.
    if (!GrdGrp_->commitRow()) return;
    const std::vector<std::int32_t> lots = lotlists::tickedLots(GrdGrp_);
    if (lots.empty()) {
        widgets::MsgBox("No Entry Found..");
        return;
    }
    const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
    if (!engine) return;
    quillon::clsRptID id;
    if (!layout_.settle(*engine, id, this)) return;
    printAslaasSchedule(*engine, id, lots);
}

// The arguments are, in order, by name, by account, the deposit date and the branch. One that is
// not given reads as an empty variant: the second then counts as true and the third as today.
void openLotDepositWindow(const shell::FormCall& call)
{
    auto* w = new frmRDDepoWithAslass;
    const auto arg = [&](std::size_t i) { return i < call.args.size() ? call.args[i] : dao::Variant(); };
    const dao::Date depo = arg(2).isDate() ? arg(2).toDate() : dao::Date::today();
    shell::addChild(w);
    w->Menu(arg(0).toBool(), arg(1).isEmpty() ? true : arg(1).toBool(), depo, ui::cellNumber(arg(3)));
}

}  // namespace kd::schemes::rd
