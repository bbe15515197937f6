// The lot window's deposit rows: how a row takes an account and works out
// its figures, the check of a row being left and the posting of one accepted.

#include <rd/lot_form.h>
#include "lot_form_rows.h"
#include "lot_lists.h"

#include <rd/lot_book.h>
#include <rd/rd_posting_util.h>

#include <kd/data/databases.h>
#include <shell/agency_state.h>
#include <ui/entrygrid.h>
#include <ui/grid_links.h>
#include <ui/grid_numbers.h>
#include <ui/lookups.h>
#include <ui/record_changes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>

namespace kd::schemes::rd {

namespace lotrows {

// Empty parts are skipped, so "12,,15" gives 12 and 15, and an empty text gives an empty list. A
// part that does not start with a number makes std::stoll throw.
std::vector<std::int64_t> lfChequeList(const std::string& s)
{
    std::vector<std::int64_t> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty()) out.push_back(std::stoll(part));
    return out;
}

// The reverse of lfChequeList: 12 and 15 become "12,15", and no cheques become an empty text. The
// order is kept, and onChequeTicked compares these texts, so the same cheques in another order
// would count as a change.
std::string lfChequeText(const std::vector<std::int64_t>& nos)
{
    std::string s;
    for (std::int64_t n : nos) s += (s.empty() ? "" : ",") + std::to_string(n);
    return s;
}

namespace {

bool lfBlankCell(const dao::Variant& x)
{
    // A text also counts as blank when textOf leaves nothing of it.
    return x.isNull() || x.isEmpty() || (x.isText() && posting::textOf(x).empty());
}

}  // namespace

// Ties each column to its field in LotGridRow. The name, account, card and mode columns come from
// the caller because their editors depend on the window. The hidden columns carry the ids, the
// counts and the cheque list, so the values of a row are enough to check and post it without a
// second record beside the grid.
ui::GridRecord<LotGridRow> lfDepositGrid(LotChosenColumns chosen)
{
    using G = LotGridRow;
    using ui::EntryKind;
    return ui::GridRecord<G>()
        .add(ui::EntryColumn::shown("Sr No", "Sr No", EntryKind::Integer, 5), &G::serial)
        .add(std::move(chosen.name), &G::name)
        .add(std::move(chosen.acnt), &G::acnt)
        .add(std::move(chosen.card), &G::card)
        .add({.name = kLfMonths, .caption = "Deposit Month", .kind = EntryKind::Integer, .width = 11}, &G::months)
        .add({.name = kLfGroup, .caption = "Group", .kind = EntryKind::Tick, .width = 5}, &G::group)
        .add({.name = kLfGap, .caption = "Gap", .kind = EntryKind::Tick, .width = 4}, &G::gap)
        .add({.name = kLfDue, .caption = "Collection Due", .kind = EntryKind::Money, .width = 10}, &G::due)
        .add(ui::EntryColumn::shown("Deno. Amt.", "Deno. Amount", EntryKind::Money, 10), &G::deno)
        .add(ui::EntryColumn::shown("BAD", "Balance After Deposit", EntryKind::Money, 12), &G::bad)
        .add(ui::EntryColumn::shown("Due. Date", "Due Date", EntryKind::Date, 10), &G::dueDate)
        .add(ui::EntryColumn::shown("Penalty", "Penalty", EntryKind::Money, 8), &G::penalty)
        .add(ui::EntryColumn::shown("Rebate", "Rebate", EntryKind::Money, 8), &G::rebate)
        .add(ui::EntryColumn::shown("Net. Depo", "Net. Deposit", EntryKind::Money, 10), &G::net)
        .add(std::move(chosen.mode), &G::depoBy)
        .add({.name = kLfBank, .caption = "Bank Name", .width = 20, .maxLength = 30}, &G::bank)
        .add({.name = kLfChqNo, .caption = "Cheque Number", .width = 10, .maxLength = 12}, &G::chqNo)
        .add(ui::EntryColumn::shown("Mat.Date", "Matu.Date", EntryKind::Date, 10), &G::matDate)
        .hidden(ui::EntryColumn::shown("RDIdno", "RDIdno", EntryKind::Integer), &G::rdId)
        .hidden(ui::EntryColumn::shown("Depo_Cnt", "Depo_Cnt", EntryKind::Integer), &G::depoCnt)
        .hidden(ui::EntryColumn::shown("Tran_Id", "Tran_Id", EntryKind::Integer), &G::tranId)
        .hidden(ui::EntryColumn::shown("AdvChqCount", "AdvChqCount", EntryKind::Integer), &G::advCount)
        .hidden(ui::EntryColumn::shown("SisIdNo", "SisIdNo", EntryKind::Integer), &G::sisId)
        .hidden(ui::EntryColumn::shown("IndvSno", "IndvSno", EntryKind::Integer), &G::indvSno)
        .hidden(ui::EntryColumn::shown("AdvChqNos", "AdvChqNos", EntryKind::Text), &G::chqList);
}

// Only names are given for the four chosen columns, because the map needs just the name and the
// field, not the look. One map therefore serves every window, as long as buildDepositColumns uses
// the same names.
const dao::RowMap<LotGridRow>& LotGridRow::rowMap()
{
    static const ui::GridRecord<LotGridRow> g =
        lfDepositGrid({{.name = kLfName}, {.name = kLfAcntNo}, {.name = kLfCardNo}, {.name = kLfDepoBy}});
    return g.rowMap();
}

// A single description gives both the columns of the cheque list in lfFormDesc and the row map
// that fills and reads it, so the two cannot drift apart.
const ui::GridRecord<LotChequeRow>& lfChequeGrid()
{
    using C = LotChequeRow;
    using ui::EntryKind;
    static const ui::GridRecord<C> g =
        ui::GridRecord<C>()
            .add(ui::EntryColumn::shown("S.No.", "S.No.", EntryKind::Integer, 4), &C::serial)
            .add({.name = kLfChqTick, .caption = "Deposit", .kind = EntryKind::Tick, .width = 6}, &C::ticked)
            .add(ui::EntryColumn::shown("Chq_No", "Adv.Chq.No.", EntryKind::Text, 10), &C::chequeNo)
            .add(ui::EntryColumn::shown("Cheque_date", "Adv.Chq.Date", EntryKind::Date, 10), &C::date)
            .add(ui::EntryColumn::shown("Bank_name", "Bank Name", EntryKind::Text, 16), &C::bank)
            .add(ui::EntryColumn::shown("Amnt", "Amount", EntryKind::Money, 10), &C::amount);
    return g;
}

const dao::RowMap<LotChequeRow>& LotChequeRow::rowMap() { return lfChequeGrid().rowMap(); }

// A number typed but matching no account still makes the row count as filled, so the row check
// gets to explain the refusal and the row is not dropped in silence.
bool lfEmptyNewRow(const LotGridRow& g)
{
    return g.tranId <= 0 && g.rdId <= 0 && g.indvSno <= 0 && lfBlankCell(g.acnt) && lfBlankCell(g.card) &&
           lfBlankCell(g.name);
}

// With `stored` set the row is read as it was last stored; otherwise what has been typed since is
// included.
LotGridRow lfRow(const ui::EntryGridModel* m, int row, bool stored)
{
    LotGridRow g;
    LotGridRow::rowMap().fromValues(stored ? m->storedValues(row) : m->rowValues(row), g);
    return g;
}

}  // namespace lotrows

namespace {

using namespace lotrows;
using ui::EntryColumn;
using ui::EntryKind;
using ui::RowVerdict;
using posting::textOf;
// A cell that holds no date gives a default date, so callers can pass a blank due date on to the
// book.
dao::Date lfDateOr(const dao::Variant& v) { return v.isDate() ? v.toDate() : dao::Date(); }

// The number a cheque number starts with (0 when it starts otherwise).
long lfLeadingNumber(const std::string& s)
{
    // Leading spaces are skipped and reading stops at the first other character: " 123AB" gives
    // 123, "AB12" gives 0. Since "000" gives 0 as well, the row check treats it as no cheque
    // number.
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    long n = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) n = n * 10 + (s[i] - '0');
    return n;
}

// Shared by loadAccount and recomputeRow, so a newly chosen account and a recomputed row take
// these fields in the same way. Both callers go on to set or restore fields afterwards, so this
// has to run before those steps.
void lfPutFigures(LotGridRow& g, const LotRowFigures& f, bool byName)
{
    lfPutAccount(g, f, byName);
    g.dueDate = f.dueDate;
    g.matDate = f.matDate;
    g.sisId = f.sisId;
}

// A cash deposit names no bank and no cheque.
void lfCashHasNoCheque(LotGridRow& g)
{
    // Mode 2 is cash. This runs when the mode is changed and again in the row check, so a bank or
    // cheque number left from an earlier mode is not posted with a cash deposit.
    if (g.depoBy != 2) return;
    g.bank.clear();
    g.chqNo.clear();
}

std::function<void(widgets::QDBCombo*)> lfModes()
{
    return [](widgets::QDBCombo* c) { ui::fillCombo(c, ui::codeList(19)); };
}

}  // namespace

void frmRDDepoWithAslass::fillAccountCombo(widgets::QDBCombo* c, bool card) const
{
    // The code is the RD id whichever number is shown, so the account and card cells hold the same
    // id for an account and differ only in what they display.
    c->CodeField = "RD_IdNo";
    c->NameField = card ? "Card_No" : "Acnt_No";
    c->CodeOrder = "O_RD_IDNO";
    c->NameOrder = card ? "O_RD_CARDNO" : "O_RD_ACNTNO";
    // Every account of the branch, so a saved row still shows its number once the
    // account is no longer due; only what an editor offers is narrowed.
    // No look-up lists one branch's RD accounts by both numbers: the query is the window's.
    c->setRecordSource(gdbPos.openRecordset("SELECT RD_IdNo, Acnt_No, Card_No FROM RD_Main WHERE Brnc_Sno = ? ORDER BY RD_IdNo",
                                            dao::RecordsetType::Snapshot, dao::opt::None, {branch_}));
}

std::set<std::int32_t> frmRDDepoWithAslass::offeredAccounts() const
{
    // The row's own account and the accounts the book offers it; by name,
    // none until a client is chosen.
    const int row = GrdDeposit_->currentIndex().row();
    // Without a current row an empty record stands in: it has no client, so a window that goes by
    // name then offers nothing.
    const ui::EntryGridModel* m = GrdDeposit_->entryModel();
    const LotGridRow g = row >= 0 && row < m->rowCount() ? lfRow(m, row) : LotGridRow();
    std::set<std::int32_t> offered;
    if (!byName_ || g.indvSno > 0)
        for (std::int32_t id : book_->offeredAccounts(otherRowsAccounts(row), byName_ ? g.indvSno : -1))
            offered.insert(id);
    // Added apart from the book's offer, so the editor of a row still lists the account the row
    // already has. The set absorbs a duplicate.
    if (g.rdId > 0) offered.insert(g.rdId);
    return offered;
}

void frmRDDepoWithAslass::buildDepositColumns()
{
    // The name can be edited only when the window goes by name. Of the account and card numbers
    // exactly one is open for typing, chosen by byAcnt_; the other just follows the account.
    EntryColumn name{.name = kLfName, .caption = "Individual Name", .width = 24, .readOnly = !byName_};
    if (byName_) {
        name.kind = EntryKind::CodeList;
        // Clients with an account of the branch due in the window.
        ui::offerOnly(
            name, [](widgets::QDBCombo* c) { ui::fillCombo(c, ui::lookup(ui::look::Clients)); },
            [this] {
                // The book is asked on each call, so the clients offered follow the deposits
                // posted or deleted in the meantime.
                const std::vector<std::int32_t> due = book_->dueClients();
                return std::set<std::int32_t>(due.begin(), due.end());
            });
    }
    EntryColumn acnt{.name = kLfAcntNo, .caption = "Account Number", .kind = EntryKind::CodeList, .width = 12,
                     .readOnly = !byAcnt_};
    // A number the list does not offer is kept for the row check to say why.
    acnt.keepTyped = true;
    ui::offerOnly(
        acnt, [this](widgets::QDBCombo* c) { fillAccountCombo(c, false); }, [this] { return offeredAccounts(); });
    EntryColumn card{.name = kLfCardNo, .caption = "Card Number", .kind = EntryKind::CodeList, .width = 10,
                     .readOnly = byAcnt_};
    card.keepTyped = true;
    ui::offerOnly(
        card, [this](widgets::QDBCombo* c) { fillAccountCombo(c, true); }, [this] { return offeredAccounts(); });
    EntryColumn mode{.name = kLfDepoBy, .caption = "Deposited By", .kind = EntryKind::CodeList, .width = 12};
    mode.codeList = lfModes();

    lfDepositGrid({name, acnt, card, mode}).setUp(GrdDeposit_);
}

// The account a row names: the offered account with the number typed, or
// the one chosen from the list; 0 when none is acceptable (`refusal` says
// why a typed number is not offered).
std::int32_t frmRDDepoWithAslass::rowAccountNamed(int row, const LotGridRow& g, std::string& refusal) const
{
    // Only the number open for typing names the account. It is either text as typed, or the RD id
    // of an entry chosen from the list.
    const dao::Variant& named = byAcnt_ ? g.acnt : g.card;
    // -1 stands for no particular client, when the window does not go by name.
    const std::int32_t indv = byName_ ? g.indvSno : -1;
    if (!named.isText()) {
        const std::int32_t rdId = ui::cellNumber(named);
        // The row's own account passes without being asked about again; only a change of account
        // has to be accepted by the book. A change not accepted gives 0 without a refusal text,
        // and the row check then uses its own message.
        if (rdId > 0 && rdId != g.rdId && !book_->acceptAccount(rdId, otherRowsAccounts(row), indv)) return 0;
        return rdId;
    }
    const std::string typed = textOf(named);
    std::vector<std::int32_t> candidates = book_->offeredAccounts(otherRowsAccounts(row), indv);
    // The row's own account is tried first, so typing its number again still finds it when the
    // book no longer offers it.
    if (g.rdId > 0) candidates.insert(candidates.begin(), g.rdId);
    for (std::int32_t id : candidates) {
        // The offer consists of ids only, so each candidate's figures are fetched to compare its
        // number with the typed text.
        const LotRowFigures f = book_->figures(id);
        if ((byAcnt_ ? f.acntNo : f.cardNo) == typed) return id;
    }
    // The only place where refusal is filled; the caller takes a non-empty text as the sign that a
    // typed number was turned down.
    refusal = book_->whyNotOffered(typed, !byAcnt_, otherRowsAccounts(row), indv);
    return 0;
}

// The tests follow an order: an empty row is dropped, then the account is settled, then the
// figures are worked out, and only then are the limits tested, because they read those figures.
// Whatever changed is also written into v, the values that are stored if the row is accepted.
RowVerdict frmRDDepoWithAslass::checkDepositRow(int row, dao::RowValues& v)
{
    if (!book_) return RowVerdict::refuse("Invalid Deposit Months");
    LotGridRow g;
    LotGridRow::rowMap().fromValues(v, g);
    // A new row with neither account nor client is left behind as it came.
    if (lfEmptyNewRow(g)) return RowVerdict::drop();
    std::string refusal;
    const std::int32_t rdId = rowAccountNamed(row, g, refusal);
    if (!refusal.empty()) return RowVerdict::refuse(refusal);
    // A saved deposit stays on its account: another one means deleting it first.
    if (g.tranId > 0 && rdId != g.rdId)
        return RowVerdict::refuse("The deposit of this row is saved: delete it before choosing another account.");
    if (rdId <= 0) return RowVerdict::refuse("Invalid Deposit Months");

    // The row as it was read is kept for comparison, so only the columns that really changed are
    // written back to v.
    const LotGridRow read = g;
    // A number typed as text was not loaded when its cell was edited, so the account found for it
    // is loaded here. An unchanged account only has its figures worked out again.
    if (rdId != g.rdId) loadAccount(g, rdId);
    else recomputeRow(g);
    lfCashHasNoCheque(g);
    ui::putChangedColumns(v, LotGridRow::rowMap(), read, g);
    // The due collected cannot be more than the net deposit: with a net of 500, a due of 600 is
    // refused and one of 500 passes.
    if (g.due > g.net) return RowVerdict::refuse("Invalid Collection Due");
    // Mode 3 is payment by cheque, which needs both a bank and a number that begins with a digit
    // and is not zero.
    if (g.depoBy == 3 && (lfLeadingNumber(g.chqNo) == 0 || g.bank.empty()))
        return RowVerdict::refuse("Bank Name or Cheque No can't be left blank", "Invalid Entry",
                                  widgets::msgbox::Critical);
    if (g.months <= 0) return RowVerdict::refuse("Invalid Deposit Months");
    // When the book has no months left for the account, even one month is refused here.
    if (g.months > rowMonthsLeft(g)) return RowVerdict::refuse("Invalid no of months");
    return RowVerdict::accept();
}

int frmRDDepoWithAslass::rowMonthsLeft(const LotGridRow& g) const
{
    // A row without an account has no months left, so the book is not asked about it.
    return g.rdId > 0 ? book_->monthsLeft(g.rdId, lfDateOr(g.dueDate)) : 0;
}

void frmRDDepoWithAslass::storeDeposit(const dao::RowValues& v)
{
    LotGridRow g;
    LotGridRow::rowMap().fromValues(v, g);
    RDDepositArgs a;
    a.dueDate = g.dueDate.toDate();
    // Fits the narrow type because the row check has already refused months below 1 or above the
    // months left.
    a.months = static_cast<std::uint8_t>(g.months);
    // The plain instalments, 500 for 3 months being 1,500; penalty and rebate travel in their own
    // fields and are not worked into this amount.
    a.amount = g.deno * g.months;
    a.penalty = g.penalty;
    a.rebate = g.rebate;
    a.defaultOption = g.gap ? 1 : 2;
    a.depoBy = static_cast<std::uint8_t>(g.depoBy);
    a.bank = g.bank;
    a.chequeNo = g.chqNo;
    // The cheque is dated with the window's deposit date, not with the date of an advance cheque.
    a.chequeDate = depoDate_;
    a.dueCollection = g.due;
    // A saved deposit keeps the cheques it paid; a new one pays those ticked (or its only one).
    const std::vector<std::int64_t> cheques =
        g.tranId > 0 ? book_->chequesOf(g.rdId, g.tranId) : lfChequeList(g.chqList);
    // The deposit's number is kept for the rowStored handler in buildDepositGrid, which writes it
    // into the row. If post throws, lastPosted_ keeps its earlier value.
    lastPosted_ = book_->post(g.rdId, g.tranId, a, cheques);
}

// Rows not yet posted count too, so two open rows can be kept off the same account. A row without
// an account adds its rdId of 0, and passing -1 for `row` leaves no row out.
std::vector<std::int32_t> frmRDDepoWithAslass::otherRowsAccounts(int row) const
{
    std::vector<std::int32_t> out;
    const ui::EntryGridModel* m = GrdDeposit_->entryModel();
    for (int r = 0; r < m->rowCount(); ++r)
        if (r != row) out.push_back(lfRow(m, r).rdId);
    return out;
}

void frmRDDepoWithAslass::loadAccount(LotGridRow& g, std::int32_t rdId) const
{
    const LotRowFigures f = book_->figures(rdId);
    lfPutFigures(g, f, byName_);
    // What was chosen for the row's former account is reset: no gap, cash, no bank and no cheques.
    // Advance cheques, if there are any, then override the cash mode.
    g.gap = false;
    g.depoBy = 2;
    g.bank.clear();
    g.chqNo.clear();
    g.chqList.clear();
    g.advCount = static_cast<int>(f.cheques.size());
    if (f.cheques.empty()) return;
    // Cheques given in advance are paid in by cheque; with several the user ticks them.
    const dao::Currency base = f.balanceAfter - f.deno * std::max(f.months, 1);
    // The base just worked out is the balance without this deposit: 5,500 after one month of 500
    // gives 5,000. Months of 0 are taken as 1 there. A single cheque of 600 then brings the
    // balance to 5,600.
    const LotAdvanceCheque& first = f.cheques.front();
    g.depoBy = 3;
    g.bank = first.bank;
    g.chqNo = std::to_string(first.chequeNo);
    // A single cheque counts as ticked from the start, so its amount is the net deposit and its
    // number goes into the list to be paid.
    if (f.cheques.size() == 1) {
        g.net = first.amount;
        g.bad = base + first.amount;
        g.chqList = std::to_string(first.chequeNo);
    } else {
        // With several cheques the net starts at zero and the balance at the base; onChequeTicked
        // then adds what the ticked ones bring.
        g.net = dao::Currency();
        g.bad = base;
    }
}

void frmRDDepoWithAslass::recomputeRow(LotGridRow& g) const
{
    if (g.rdId <= 0) return;
    // Kept because lfPutFigures writes over the row, and some of the old values are put back after
    // it.
    const LotGridRow was = g;
    LotRowFigures f;
    if (g.tranId > 0) {
        // For a saved deposit the book is also given the due date and deposit count held in the
        // row, so the row is figured as the posted deposit it is and not as a further one.
        LotBook::PostedRow p{lfDateOr(g.dueDate), g.depoCnt};
        f = book_->figures(g.rdId, g.months, g.gap, &p);
    } else {
        f = book_->figures(g.rdId, g.months, g.gap);
    }
    lfPutFigures(g, f, byName_);
    // A saved row keeps the name it was showing, whatever the figures bring.
    if (g.tranId > 0) g.name = was.name;
    // A row paid by advance cheques shows what the cheques bring.
    if (g.advCount > 0) {
        // The cheques decide these two, not the months: with one cheque of 600, going from 1 month
        // to 2 leaves the net at 600.
        g.net = was.net;
        g.bad = was.bad;
    }
}

// A changed cell's consequences for its row.
frmRDDepoWithAslass::CellEffect frmRDDepoWithAslass::cellConsequences(int row, const std::string& name,
                                                                      LotGridRow& g)
{
    // Changes only the record g. The result tells onCellEdited what to write to the grid: None
    // nothing, Cells the columns that differ, WholeRow every column. A posted row takes no change
    // of account or client here.
    const bool saved = g.tranId > 0;
    if ((name == kLfAcntNo || name == kLfCardNo) && !saved) {
        // A number typed that the list lacks is text: the row check says why.
        const dao::Variant& cell = name == kLfAcntNo ? g.acnt : g.card;
        const std::int32_t rdId = cell.isText() ? 0 : ui::cellNumber(cell);
        if (rdId > 0) loadAccount(g, rdId);
    } else if (name == kLfName && byName_ && !saved) {
        const std::int32_t indv = ui::cellNumber(g.name);
        // Choosing the same client again leaves the row and its account as they are.
        if (indv != g.indvSno) {
            // Another client: the row's account is chosen again.
            LotGridRow fresh;
            fresh.serial = g.serial;
            fresh.name = indv;
            fresh.indvSno = indv;
            g = fresh;
            // The new record has lost its account and all figures, so the whole row is replaced
            // and nothing of the former client stays in a cell.
            return CellEffect::WholeRow;
        }
    } else if (name == kLfMonths) {
        if (g.months < 1) {
            widgets::MsgBox("Deposit Months must be at least 1");
            const std::int32_t before = lfRow(GrdDeposit_->entryModel(), row, true).months;
            // Goes back to the months last stored: 0 typed over a stored 3 gives 3 again. A row
            // with no such value gets 1.
            g.months = before >= 1 ? before : 1;
        } else if (const int left = rowMonthsLeft(g); g.rdId > 0 && g.months > left && left >= 1) {
            // As the single deposit window does: the months left come back.
            widgets::MsgBox("Invalid no of months");
            // With 5 months left, 12 typed becomes 5. With none left the typed value stays, and
            // the row check refuses it.
            g.months = left;
        }
        // Runs after the correction, so the figures belong to the months that stay in the row.
        recomputeRow(g);
    } else if (name == kLfGap) {
        recomputeRow(g);
    } else if (name == kLfDepoBy) {
        lfCashHasNoCheque(g);
    } else {
        return CellEffect::None;
    }
    return CellEffect::Cells;
}

void frmRDDepoWithAslass::onCellEdited(int row, int column)
{
    // Also ends the calls that the adoptValues further down may cause; without the flag a row
    // could go on working itself out again.
    if (loading_ || !book_) return;
    ui::EntryGridModel* m = GrdDeposit_->entryModel();
    const std::string name = m->column(column).name;
    // The box writes as it is typed into; the months count once it is left.
    if (name == kLfMonths && GrdDeposit_->openEditor()) return;
    const LotGridRow was = lfRow(m, row);
    LotGridRow g = was;
    if (const CellEffect effect = cellConsequences(row, name, g); effect != CellEffect::None) {
        dao::RowValues v = m->rowValues(row);
        // Replacing every column is kept for a new client; otherwise only the columns that differ
        // are written, so the other cells stay as they were.
        if (effect == CellEffect::WholeRow) v = LotGridRow::rowMap().toValues(g);
        else ui::putChangedColumns(v, LotGridRow::rowMap(), was, g);
        loading_ = true;
        m->adoptValues(row, v);
        loading_ = false;
        if (name == kLfAcntNo || name == kLfCardNo) {
            // The row is still the current one but its account may have changed; without this
            // reset onCurrentRowChanged would return at once and leave the cheques of the former
            // account on show.
            chequeRow_ = -1;
            onCurrentRowChanged(row);
        }
    }
    // Outside the test above on purpose: a Group tick has no effect on its own row, yet it changes
    // the sum of the selected deposits.
    recountSum();
}

}  // namespace kd::schemes::rd
