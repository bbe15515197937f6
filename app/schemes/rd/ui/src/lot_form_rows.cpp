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
#include <ui/lookups.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>

namespace kd::schemes::rd {

namespace lotrows {

std::vector<std::int64_t> lfChequeList(const std::string& s)
{
    std::vector<std::int64_t> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty()) out.push_back(std::stoll(part));
    return out;
}

std::string lfChequeText(const std::vector<std::int64_t>& nos)
{
    std::string s;
    for (std::int64_t n : nos) s += (s.empty() ? "" : ",") + std::to_string(n);
    return s;
}

dao::RowValues lfEmptyRow(int serial)
{
    LotGridRow g;
    g.serial = serial;
    return LotGridRow::rowMap().toValues(g);
}

bool lfEmptyNewRow(const dao::RowValues& v)
{
    auto blank = [&](const char* column) {
        const auto it = v.find(column);
        if (it == v.end()) return true;
        const dao::Variant& x = it->second;
        return x.isNull() || x.isEmpty() || (x.isText() && textOf(x).empty());
    };
    auto number = [&](const char* column) {
        const auto it = v.find(column);
        return it == v.end() ? 0 : lotCellNumber(it->second);
    };
    return number(kLfTranId) <= 0 && number(kLfRdId) <= 0 && number(kLfIndvSno) <= 0 && blank(kLfAcntNo) &&
           blank(kLfCardNo) && blank(kLfName);
}

}  // namespace lotrows

namespace {

using namespace lotrows;
using lotlists::lotCellAmount;
using lotlists::lotCellNumber;
using ui::EntryColumn;
using ui::EntryKind;
using ui::RowVerdict;
using posting::textOf;
dao::Date lfDateOr(const dao::Variant& v) { return v.isDate() ? v.toDate() : dao::Date(); }

// The number a cheque number starts with (0 when it starts otherwise).
long lfLeadingNumber(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    long n = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) n = n * 10 + (s[i] - '0');
    return n;
}

// The account cells hold the account's RD_IdNo (the combos show its number);
// the client cell its Indv_Sno when rows are chosen by name, else the name.
void lfPutFigures(dao::RowValues& v, const LotRowFigures& f, bool byName)
{
    v[kLfRdId] = f.rdId;
    v[kLfIndvSno] = f.indvSno;
    v[kLfName] = byName ? dao::Variant(f.indvSno) : dao::Variant(f.name);
    v[kLfAcntNo] = f.rdId;
    v[kLfCardNo] = f.rdId;
    v[kLfMonths] = f.months;
    v[kLfDeno] = f.deno;
    v[kLfBad] = f.balanceAfter;
    v[kLfDueDate] = f.dueDate;
    v[kLfPenalty] = f.penalty;
    v[kLfRebate] = f.rebate;
    v[kLfNet] = f.net;
    v[kLfDepoCnt] = f.instalmentsBefore;
    v[kLfMatDate] = f.matDate;
    v[kLfSisId] = f.sisId;
}

std::function<void(widgets::QDBCombo*)> lfModes()
{
    return [](widgets::QDBCombo* c) { ui::fillCombo(c, ui::codeList(19)); };
}

}  // namespace

void frmRDDepoWithAslass::fillAccountCombo(widgets::QDBCombo* c, bool card, bool editing) const
{
    c->CodeField = "RD_IdNo";
    c->NameField = card ? "Card_No" : "Acnt_No";
    c->CodeOrder = "O_RD_IDNO";
    c->NameOrder = card ? "O_RD_CARDNO" : "O_RD_ACNTNO";
    if (editing && book_) {
        // The row's own account and the accounts the book offers it.
        const int row = GrdDeposit_->currentIndex().row();
        const ui::EntryGridModel* m = GrdDeposit_->entryModel();
        std::int32_t own = 0, indv = -1;
        if (row >= 0 && row < m->rowCount()) {
            own = lotCellNumber(m->value(row, kLfRdId));
            if (byName_) indv = lotCellNumber(m->value(row, kLfIndvSno));
        }
        auto offered = std::make_shared<std::set<std::int32_t>>();
        for (std::int32_t id : book_->offeredAccounts(otherRowsAccounts(row), byName_ ? std::max(indv, 0) : -1))
            offered->insert(id);
        if (byName_ && indv <= 0) offered->clear();  // no client chosen yet
        if (own > 0) offered->insert(own);
        connect(c, &widgets::QDBCombo::RowFilter, c, [offered, code = c->CodeField](dao::Recordset& rs, bool* accept) {
            *accept = offered->count(lotCellNumber(rs.value(code))) != 0;
        });
    }
    // Every account of the branch, so a saved row still shows its number once the
    // account is no longer due; the filter above narrows only what an editor offers.
    // No look-up lists one branch's RD accounts by both numbers: the query is the window's.
    c->setRecordSource(gdbPos.openRecordset("SELECT RD_IdNo, Acnt_No, Card_No FROM RD_Main WHERE Brnc_Sno = ? ORDER BY RD_IdNo",
                                            dao::RecordsetType::Snapshot, dao::opt::None, {branch_}));
}

void frmRDDepoWithAslass::fillClientCombo(widgets::QDBCombo* c, bool editing) const
{
    const ui::Lookup& clients = ui::lookup(ui::look::Clients);
    ui::LookupCondition offeredOnly;
    if (editing && book_) {
        // Clients with an account of the branch due in the window.
        const std::vector<std::int32_t> due = book_->dueClients();
        auto offered = std::make_shared<std::set<std::int32_t>>(due.begin(), due.end());
        offeredOnly = [offered, code = clients.codeField](dao::Recordset& rs) {
            return offered->count(lotCellNumber(rs.value(code))) != 0;
        };
    }
    ui::fillCombo(c, clients, std::move(offeredOnly));
}

void frmRDDepoWithAslass::buildDepositColumns()
{
    EntryColumn name{.name = kLfName, .caption = "Individual Name", .width = 24, .readOnly = !byName_};
    if (byName_) {
        name.kind = EntryKind::CodeList;
        name.codeList = [this](widgets::QDBCombo* c) { fillClientCombo(c, false); };
        name.editList = [this](widgets::QDBCombo* c) { fillClientCombo(c, true); };
    }
    EntryColumn acnt{.name = kLfAcntNo, .caption = "Account Number", .kind = EntryKind::CodeList, .width = 12,
                     .readOnly = !byAcnt_};
    // A number the list does not offer is kept for the row check to say why.
    acnt.keepTyped = true;
    acnt.codeList = [this](widgets::QDBCombo* c) { fillAccountCombo(c, false, false); };
    acnt.editList = [this](widgets::QDBCombo* c) { fillAccountCombo(c, false, true); };
    EntryColumn card{.name = kLfCardNo, .caption = "Card Number", .kind = EntryKind::CodeList, .width = 10,
                     .readOnly = byAcnt_};
    card.codeList = [this](widgets::QDBCombo* c) { fillAccountCombo(c, true, false); };
    card.keepTyped = true;
    card.editList = [this](widgets::QDBCombo* c) { fillAccountCombo(c, true, true); };
    EntryColumn mode{.name = kLfDepoBy, .caption = "Deposited By", .kind = EntryKind::CodeList, .width = 12};
    mode.codeList = lfModes();

    GrdDeposit_->setColumns({
        {.name = kLfSrNo, .caption = "Sr No", .kind = EntryKind::Integer, .width = 5, .readOnly = true},
        name,
        acnt,
        card,
        {.name = kLfMonths, .caption = "Deposit Month", .kind = EntryKind::Integer, .width = 11},
        {.name = kLfGroup, .caption = "Group", .kind = EntryKind::Tick, .width = 5},
        {.name = kLfGap, .caption = "Gap", .kind = EntryKind::Tick, .width = 4},
        {.name = kLfDue, .caption = "Collection Due", .kind = EntryKind::Money, .width = 10},
        {.name = kLfDeno, .caption = "Deno. Amount", .kind = EntryKind::Money, .width = 10, .readOnly = true},
        {.name = kLfBad, .caption = "Balance After Deposit", .kind = EntryKind::Money, .width = 12, .readOnly = true},
        {.name = kLfDueDate, .caption = "Due Date", .kind = EntryKind::Date, .width = 10, .readOnly = true},
        {.name = kLfPenalty, .caption = "Penalty", .kind = EntryKind::Money, .width = 8, .readOnly = true},
        {.name = kLfRebate, .caption = "Rebate", .kind = EntryKind::Money, .width = 8, .readOnly = true},
        {.name = kLfNet, .caption = "Net. Deposit", .kind = EntryKind::Money, .width = 10, .readOnly = true},
        mode,
        {.name = kLfBank, .caption = "Bank Name", .width = 20, .maxLength = 30},
        {.name = kLfChqNo, .caption = "Cheque Number", .width = 10, .maxLength = 12},
        {.name = kLfMatDate, .caption = "Matu.Date", .kind = EntryKind::Date, .width = 10, .readOnly = true},
        {.name = kLfRdId, .caption = "RDIdno", .kind = EntryKind::Integer, .readOnly = true},
        {.name = kLfDepoCnt, .caption = "Depo_Cnt", .kind = EntryKind::Integer, .readOnly = true},
        {.name = kLfTranId, .caption = "Tran_Id", .kind = EntryKind::Integer, .readOnly = true},
        {.name = kLfAdvCount, .caption = "AdvChqCount", .kind = EntryKind::Integer, .readOnly = true},
        {.name = kLfSisId, .caption = "SisIdNo", .kind = EntryKind::Integer, .readOnly = true},
        {.name = kLfIndvSno, .caption = "IndvSno", .kind = EntryKind::Integer, .readOnly = true},
        {.name = kLfChqList, .caption = "AdvChqNos", .readOnly = true},
    });
    for (const char* hidden : {kLfRdId, kLfDepoCnt, kLfTranId, kLfAdvCount, kLfSisId, kLfIndvSno, kLfChqList})
        GrdDeposit_->setColumnHidden(GrdDeposit_->entryModel()->columnOf(hidden), true);
}

RowVerdict frmRDDepoWithAslass::checkDepositRow(int row, dao::RowValues& v)
{
    if (!book_) return RowVerdict::refuse("Invalid Deposit Months");
    const std::int32_t tranId = lotCellNumber(v[kLfTranId]);
    const std::int32_t rowAccount = lotCellNumber(v[kLfRdId]);
    const char* accountColumn = byAcnt_ ? kLfAcntNo : kLfCardNo;
    const dao::Variant named = v[accountColumn];
    const std::int32_t indv = byName_ ? lotCellNumber(v[kLfIndvSno]) : -1;
    // A new row with neither account nor client is left behind as it came.
    if (lfEmptyNewRow(v)) return RowVerdict::drop();
    std::int32_t rdId = 0;
    if (named.isText()) {
        // A number typed into the cell: the offered account that has it.
        const std::string typed = textOf(named);
        std::vector<std::int32_t> candidates = book_->offeredAccounts(otherRowsAccounts(row), indv);
        if (rowAccount > 0) candidates.insert(candidates.begin(), rowAccount);
        for (std::int32_t id : candidates) {
            const LotRowFigures f = book_->figures(id);
            if ((byAcnt_ ? f.acntNo : f.cardNo) == typed) {
                rdId = id;
                break;
            }
        }
        if (rdId <= 0) return RowVerdict::refuse(book_->whyNotOffered(typed, !byAcnt_, otherRowsAccounts(row), indv));
    } else {
        rdId = lotCellNumber(named);
        if (rdId > 0 && rdId != rowAccount && !book_->acceptAccount(rdId, otherRowsAccounts(row), indv)) rdId = 0;
    }
    // A saved deposit stays on its account: another one means deleting it first.
    if (tranId > 0 && rdId != rowAccount)
        return RowVerdict::refuse("The deposit of this row is saved: delete it before choosing another account.");
    if (rdId <= 0) return RowVerdict::refuse("Invalid Deposit Months");

    if (rdId != rowAccount) loadAccount(v, rdId);
    else recomputeRow(v);
    if (lotCellNumber(v[kLfDepoBy]) == 2) {
        v[kLfBank] = std::string();
        v[kLfChqNo] = std::string();
    }
    if (lotCellAmount(v[kLfDue]) > lotCellAmount(v[kLfNet])) return RowVerdict::refuse("Invalid Collection Due");
    if (lotCellNumber(v[kLfDepoBy]) == 3 &&
        (lfLeadingNumber(textOf(v[kLfChqNo])) == 0 || textOf(v[kLfBank]).empty()))
        return RowVerdict::refuse("Bank Name or Cheque No can't be left blank", "Invalid Entry",
                                  widgets::msgbox::Critical);
    if (lotCellNumber(v[kLfMonths]) <= 0) return RowVerdict::refuse("Invalid Deposit Months");
    return RowVerdict::accept();
}

void frmRDDepoWithAslass::storeDeposit(const dao::RowValues& v)
{
    RDDepositArgs a;
    a.dueDate = v.at(kLfDueDate).toDate();
    a.months = static_cast<std::uint8_t>(lotCellNumber(v.at(kLfMonths)));
    a.amount = lotCellAmount(v.at(kLfDeno)) * lotCellNumber(v.at(kLfMonths));
    a.penalty = lotCellAmount(v.at(kLfPenalty));
    a.rebate = lotCellAmount(v.at(kLfRebate));
    a.defaultOption = v.at(kLfGap).toBool() ? 1 : 2;
    a.depoBy = static_cast<std::uint8_t>(lotCellNumber(v.at(kLfDepoBy)));
    a.bank = textOf(v.at(kLfBank));
    a.chequeNo = textOf(v.at(kLfChqNo));
    a.chequeDate = depoDate_;
    a.dueCollection = lotCellAmount(v.at(kLfDue));
    const std::int32_t rdId = lotCellNumber(v.at(kLfRdId));
    const std::int32_t tranId = lotCellNumber(v.at(kLfTranId));
    // A saved deposit keeps the cheques it paid; a new one pays those ticked (or its only one).
    const std::vector<std::int64_t> cheques =
        tranId > 0 ? book_->chequesOf(rdId, tranId) : lfChequeList(textOf(v.at(kLfChqList)));
    lastPosted_ = book_->post(rdId, tranId, a, cheques);
}

std::vector<std::int32_t> frmRDDepoWithAslass::otherRowsAccounts(int row) const
{
    std::vector<std::int32_t> out;
    const ui::EntryGridModel* m = GrdDeposit_->entryModel();
    for (int r = 0; r < m->rowCount(); ++r)
        if (r != row) out.push_back(lotCellNumber(m->value(r, kLfRdId)));
    return out;
}

void frmRDDepoWithAslass::loadAccount(dao::RowValues& v, std::int32_t rdId) const
{
    const LotRowFigures f = book_->figures(rdId);
    lfPutFigures(v, f, byName_);
    v[kLfGap] = false;
    v[kLfDepoBy] = 2;
    v[kLfBank] = std::string();
    v[kLfChqNo] = std::string();
    v[kLfChqList] = std::string();
    v[kLfAdvCount] = static_cast<int>(f.cheques.size());
    if (f.cheques.empty()) return;
    // Cheques given in advance are paid in by cheque; with several the user ticks them.
    const dao::Currency base = f.balanceAfter - f.deno * std::max(f.months, 1);
    const LotAdvanceCheque& first = f.cheques.front();
    v[kLfDepoBy] = 3;
    v[kLfBank] = first.bank;
    v[kLfChqNo] = std::to_string(first.chequeNo);
    if (f.cheques.size() == 1) {
        v[kLfNet] = first.amount;
        v[kLfBad] = base + first.amount;
        v[kLfChqList] = std::to_string(first.chequeNo);
    } else {
        v[kLfNet] = dao::Currency();
        v[kLfBad] = base;
    }
}

void frmRDDepoWithAslass::recomputeRow(dao::RowValues& v) const
{
    const std::int32_t rdId = lotCellNumber(v[kLfRdId]);
    if (rdId <= 0) return;
    const std::int32_t tranId = lotCellNumber(v[kLfTranId]);
    const dao::Currency net = lotCellAmount(v[kLfNet]);
    const dao::Currency bad = lotCellAmount(v[kLfBad]);
    LotRowFigures f;
    if (tranId > 0) {
        LotBook::PostedRow p{lfDateOr(v[kLfDueDate]), lotCellNumber(v[kLfDepoCnt])};
        f = book_->figures(rdId, lotCellNumber(v[kLfMonths]), v[kLfGap].toBool(), &p);
    } else {
        f = book_->figures(rdId, lotCellNumber(v[kLfMonths]), v[kLfGap].toBool());
    }
    const dao::Variant name = v[kLfName];
    lfPutFigures(v, f, byName_);
    if (tranId > 0) v[kLfName] = name;
    // A row paid by advance cheques shows what the cheques bring.
    if (lotCellNumber(v[kLfAdvCount]) > 0) {
        v[kLfNet] = net;
        v[kLfBad] = bad;
    }
}

void frmRDDepoWithAslass::onCellEdited(int row, int column)
{
    if (loading_ || !book_) return;
    ui::EntryGridModel* m = GrdDeposit_->entryModel();
    const std::string name = m->column(column).name;
    dao::RowValues v = m->rowValues(row);
    const bool saved = lotCellNumber(v[kLfTranId]) > 0;
    bool changed = true;
    if ((name == kLfAcntNo || name == kLfCardNo) && !saved) {
        // A number typed that the list lacks is text: the row check says why.
        const std::int32_t rdId = v[name].isText() ? 0 : lotCellNumber(v[name]);
        if (rdId > 0) loadAccount(v, rdId);
    } else if (name == kLfName && byName_ && !saved) {
        const std::int32_t indv = lotCellNumber(v[kLfName]);
        if (indv != lotCellNumber(v[kLfIndvSno])) {
            // Another client: the row's account is chosen again.
            dao::RowValues fresh = lfEmptyRow(lotCellNumber(v[kLfSrNo]));
            fresh[kLfName] = indv;
            fresh[kLfIndvSno] = indv;
            v = std::move(fresh);
        }
    } else if (name == kLfMonths) {
        // The box writes as it is typed into; the months count once it is left.
        if (GrdDeposit_->openEditor()) return;
        if (lotCellNumber(v[kLfMonths]) < 1) {
            widgets::MsgBox("Deposit Months must be at least 1");
            const dao::RowValues& stored = m->storedValues(row);
            const auto it = stored.find(kLfMonths);
            const std::int32_t before = it == stored.end() ? 0 : lotCellNumber(it->second);
            v[kLfMonths] = before >= 1 ? before : 1;
        }
        recomputeRow(v);
    } else if (name == kLfGap) {
        recomputeRow(v);
    } else if (name == kLfDepoBy) {
        if (lotCellNumber(v[kLfDepoBy]) == 2) {
            v[kLfBank] = std::string();
            v[kLfChqNo] = std::string();
        }
    } else {
        changed = false;
    }
    if (changed) {
        loading_ = true;
        m->adoptValues(row, v);
        loading_ = false;
        if (name == kLfAcntNo || name == kLfCardNo) {
            chequeRow_ = -1;
            onCurrentRowChanged(row);
        }
    }
    recountSum();
}

}  // namespace kd::schemes::rd
