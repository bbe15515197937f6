#include <rd/lot_form.h>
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
#include <ui/namedbutton.h>
#include <ui/lookups.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>
#include <set>
#include <sstream>

namespace kd::schemes::rd {

namespace {

using ui::EntryColumn;
using ui::EntryKind;
using ui::RowVerdict;

// Deposit grid columns.
constexpr const char* kLfSrNo = "Sr No";
constexpr const char* kLfName = "Individual";
constexpr const char* kLfAcntNo = "A/c No";
constexpr const char* kLfCardNo = "Card No";
constexpr const char* kLfMonths = "Depo. Mnth";
constexpr const char* kLfGroup = "Group";
constexpr const char* kLfGap = "Gap";
constexpr const char* kLfDue = "Collection Due";
constexpr const char* kLfDeno = "Deno. Amt.";
constexpr const char* kLfBad = "BAD";
constexpr const char* kLfDueDate = "Due. Date";
constexpr const char* kLfPenalty = "Penalty";
constexpr const char* kLfRebate = "Rebate";
constexpr const char* kLfNet = "Net. Depo";
constexpr const char* kLfDepoBy = "IntDepoBy";
constexpr const char* kLfBank = "Bank";
constexpr const char* kLfChqNo = "Chk. No.";
constexpr const char* kLfRdId = "RDIdno";
constexpr const char* kLfDepoCnt = "Depo_Cnt";
constexpr const char* kLfTranId = "Tran_Id";
constexpr const char* kLfMatDate = "Mat.Date";
constexpr const char* kLfAdvCount = "AdvChqCount";
constexpr const char* kLfSisId = "SisIdNo";
constexpr const char* kLfIndvSno = "IndvSno";
constexpr const char* kLfChqList = "AdvChqNos";  // the advance cheques the row pays, "n,n"
// Advance-cheque list columns.
constexpr const char* kLfChqTick = "Deposit";
constexpr const char* kLfChqSno = "S.No.";
constexpr const char* kLfChqChq = "Chq_No";
constexpr const char* kLfChqDate = "Cheque_date";
constexpr const char* kLfChqBank = "Bank_name";
constexpr const char* kLfChqAmnt = "Amnt";
// Lot grid columns.
constexpr const char* kLfPrint = "Print";
constexpr const char* kLfLabel = "Group Label";
constexpr const char* kLfTotal = "Group Total";
constexpr const char* kLfDate = "Date";
constexpr const char* kLfTds = "TDS Rate";
constexpr const char* kLfGrp = "Grp";

std::int32_t lfLong(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return 0;
    if (v.isText() && !v.isNumeric()) return 0;
    return v.toLong();
}
dao::Currency lfCur(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty() || (v.isText() && !v.isNumeric())) return {};
    return v.toCurrency();
}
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

dao::RowValues lfEmptyRow(int serial)
{
    dao::RowValues v;
    v[kLfSrNo] = serial;
    v[kLfName] = dao::Variant(dao::Null);
    v[kLfAcntNo] = dao::Variant(dao::Null);
    v[kLfCardNo] = dao::Variant(dao::Null);
    v[kLfMonths] = 0;
    v[kLfGroup] = false;
    v[kLfGap] = false;
    v[kLfDue] = dao::Currency();
    v[kLfDeno] = dao::Currency();
    v[kLfBad] = dao::Currency();
    v[kLfDueDate] = dao::Variant(dao::Null);
    v[kLfPenalty] = dao::Currency();
    v[kLfRebate] = dao::Currency();
    v[kLfNet] = dao::Currency();
    v[kLfDepoBy] = 2;
    v[kLfBank] = std::string();
    v[kLfChqNo] = std::string();
    v[kLfRdId] = 0;
    v[kLfDepoCnt] = 0;
    v[kLfTranId] = 0;
    v[kLfMatDate] = dao::Variant(dao::Null);
    v[kLfAdvCount] = 0;
    v[kLfSisId] = 0;
    v[kLfIndvSno] = -1;
    v[kLfChqList] = std::string();
    return v;
}

// A row never posted that names neither an account nor a client.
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
        return it == v.end() ? 0 : lfLong(it->second);
    };
    return number(kLfTranId) <= 0 && number(kLfRdId) <= 0 && number(kLfIndvSno) <= 0 && blank(kLfAcntNo) &&
           blank(kLfCardNo) && blank(kLfName);
}

// The rows the user picked: a whole row by its heading, or any cell of it.
std::vector<int> lfPickedRows(const ui::EntryGrid* g)
{
    std::set<int> rows;
    for (const QModelIndex& i : g->selectionModel()->selectedIndexes()) rows.insert(i.row());
    return {rows.begin(), rows.end()};
}

// Runs a change of the book (one transaction); a refusal or failure is told
// after it and the grids stay as they are.
bool lfChanged(const std::function<void()>& change)
{
    try {
        change();
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what());
        return false;
    }
    return true;
}

std::function<void(widgets::QDBCombo*)> lfModes()
{
    return [](widgets::QDBCombo* c) { ui::fillCombo(c, ui::codeList(19)); };
}

}  // namespace

frmRDDepoWithAslass::frmRDDepoWithAslass(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmRDDepoWithAslass");
    setWindowTitle("RD Multi Deposit With Aslass");
    setAttribute(Qt::WA_DeleteOnClose);
    buildUi();
}

frmRDDepoWithAslass::~frmRDDepoWithAslass() = default;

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
            own = lfLong(m->value(row, kLfRdId));
            if (byName_) indv = lfLong(m->value(row, kLfIndvSno));
        }
        auto offered = std::make_shared<std::set<std::int32_t>>();
        for (std::int32_t id : book_->offeredAccounts(otherRowsAccounts(row), byName_ ? std::max(indv, 0) : -1))
            offered->insert(id);
        if (byName_ && indv <= 0) offered->clear();  // no client chosen yet
        if (own > 0) offered->insert(own);
        connect(c, &widgets::QDBCombo::RowFilter, c, [offered](dao::Recordset& rs, bool* accept) {
            *accept = offered->count(lfLong(rs.value("RD_IdNo"))) != 0;
        });
    }
    c->setRecordSource(gdbPos.openRecordset("SELECT RD_IdNo, Acnt_No, Card_No FROM RD_Main WHERE Brnc_Sno = ? ORDER BY RD_IdNo",
                                            dao::RecordsetType::Snapshot, dao::opt::None, {branch_}));
}

void frmRDDepoWithAslass::fillClientCombo(widgets::QDBCombo* c, bool editing) const
{
    ui::LookupCondition offeredOnly;
    if (editing && book_) {
        // Clients with an account of the branch due in the window.
        auto offered = std::make_shared<std::set<std::int32_t>>();
        std::string sql = "SELECT DISTINCT Indv_Sno FROM RD_Main WHERE Brnc_Sno = ? AND DateValue(FUP_Date) >= ? "
                          "AND DateValue(FUP_Date) <= ?";
        std::vector<dao::Variant> p{branch_, book_->dueFrom(), book_->dueUpto()};
        if (gbGroupMode) {
            sql += " AND Agnt_Sno = ?";
            p.emplace_back(gnAgntSno);
        }
        dao::Recordset r = gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, p);
        for (; !r.eof(); r.moveNext()) offered->insert(lfLong(r.value("Indv_Sno")));
        r.close();
        offeredOnly = [offered](dao::Recordset& rs) { return offered->count(lfLong(rs.value("Indv_Sno"))) != 0; };
    }
    ui::fillCombo(c, ui::lookup(ui::look::Clients), std::move(offeredOnly));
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

void frmRDDepoWithAslass::buildUi()
{
    buildDepositGrid();
    buildLotGrids();
    buildChequeList();
    buildButtons();

    auto* sum = new QHBoxLayout;
    sum->addWidget(new QLabel("Sum Of  Selected Deposits", this));
    sum->addWidget(LblSumSeleDepo_);
    sum->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd_, cmdDelete_, cmdGrp_, cmdUnGrp_, cmdGrpShow_, cmdOk_, cmdRptDef_, cmdCancel_})
        buttons->addWidget(b);
    auto* lots = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Form Groups", this));
    left->addWidget(GrdGrp_);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("Current Group Detail", this));
    right->addWidget(GrdGrpDtl_);
    lots->addLayout(left, 1);
    lots->addLayout(right, 1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(GrdDeposit_, 3);
    main->addWidget(fraAdvChq_, 1);
    main->addLayout(sum);
    main->addLayout(lots, 1);
    main->addLayout(buttons);
}

void frmRDDepoWithAslass::buildDepositGrid()
{
    GrdDeposit_ = new ui::EntryGrid(this);
    GrdDeposit_->setObjectName("GrdDeposit");
    ui::EntryGridModel* dm = GrdDeposit_->entryModel();

    // Cells the row's own state locks: bank and cheque of a cash deposit, the
    // gap of a row with no penalty, the account of a saved deposit.
    dm->setCellLock([dm](int row, int column) {
        const std::string& n = dm->column(column).name;
        if (n == kLfBank || n == kLfChqNo) return lfLong(dm->value(row, kLfDepoBy)) == 2;
        if (n == kLfGap) return lfCur(dm->value(row, kLfPenalty)) <= dao::Currency() && !dm->value(row, kLfGap).toBool();
        // A saved row's due is lowered only by receipts; a re-post keeps it.
        if (n == kLfName || n == kLfAcntNo || n == kLfCardNo || n == kLfDue) return lfLong(dm->value(row, kLfTranId)) > 0;
        return false;
    });
    connect(dm, &ui::EntryGridModel::cellEdited, this, &frmRDDepoWithAslass::onCellEdited);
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
                QTimer::singleShot(0, this, [this, left = QPersistentModelIndex(prev)] {
                    ui::EntryGridModel* m = GrdDeposit_->entryModel();
                    if (!left.isValid() || left.row() == GrdDeposit_->currentIndex().row()) return;
                    const int row = left.row();
                    if (m->isRowChanged(row) || !lfEmptyNewRow(m->rowValues(row))) return;
                    m->removeRow(row);
                });
            });
    // The model is replaced by setColumns only in content, so this connection lives.

    // Leaving a row checks it (and works out its figures), then posts it.
    GrdDeposit_->setRowCheck([this](int row, dao::RowValues& v) { return checkDepositRow(row, v); });
    GrdDeposit_->setRowStore([this](int, const dao::RowValues& v) { storeDeposit(v); });
    connect(GrdDeposit_, &ui::EntryGrid::rowStored, this, [this](int row) {
        ui::EntryGridModel* m = GrdDeposit_->entryModel();
        dao::RowValues v = m->rowValues(row);
        v[kLfTranId] = lastPosted_;
        m->markStored(row, v);
        if (row == chequeRow_) {
            // The cheques are paid: the list of the row is done with.
            fraAdvChq_->hide();
            chequeRow_ = -1;
        }
        recountSum();
    });
}

RowVerdict frmRDDepoWithAslass::checkDepositRow(int row, dao::RowValues& v)
{
    if (!book_) return RowVerdict::refuse("Invalid Deposit Months");
    const std::int32_t tranId = lfLong(v[kLfTranId]);
    const std::int32_t rowAccount = lfLong(v[kLfRdId]);
    const char* accountColumn = byAcnt_ ? kLfAcntNo : kLfCardNo;
    const dao::Variant named = v[accountColumn];
    const std::int32_t indv = byName_ ? lfLong(v[kLfIndvSno]) : -1;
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
        rdId = lfLong(named);
        if (rdId > 0 && rdId != rowAccount && !book_->acceptAccount(rdId, otherRowsAccounts(row), indv)) rdId = 0;
    }
    // A saved deposit stays on its account: another one means deleting it first.
    if (tranId > 0 && rdId != rowAccount)
        return RowVerdict::refuse("The deposit of this row is saved: delete it before choosing another account.");
    if (rdId <= 0) return RowVerdict::refuse("Invalid Deposit Months");

    if (rdId != rowAccount) loadAccount(v, rdId);
    else recomputeRow(v);
    if (lfLong(v[kLfDepoBy]) == 2) {
        v[kLfBank] = std::string();
        v[kLfChqNo] = std::string();
    }
    if (lfCur(v[kLfDue]) > lfCur(v[kLfNet])) return RowVerdict::refuse("Invalid Collection Due");
    if (lfLong(v[kLfDepoBy]) == 3 &&
        (lfLeadingNumber(textOf(v[kLfChqNo])) == 0 || textOf(v[kLfBank]).empty()))
        return RowVerdict::refuse("Bank Name or Cheque No can't be left blank", "Invalid Entry",
                                  widgets::msgbox::Critical);
    if (lfLong(v[kLfMonths]) <= 0) return RowVerdict::refuse("Invalid Deposit Months");
    return RowVerdict::accept();
}

void frmRDDepoWithAslass::storeDeposit(const dao::RowValues& v)
{
    RDDepositArgs a;
    a.dueDate = v.at(kLfDueDate).toDate();
    a.months = static_cast<std::uint8_t>(lfLong(v.at(kLfMonths)));
    a.amount = lfCur(v.at(kLfDeno)) * lfLong(v.at(kLfMonths));
    a.penalty = lfCur(v.at(kLfPenalty));
    a.rebate = lfCur(v.at(kLfRebate));
    a.defaultOption = v.at(kLfGap).toBool() ? 1 : 2;
    a.depoBy = static_cast<std::uint8_t>(lfLong(v.at(kLfDepoBy)));
    a.bank = textOf(v.at(kLfBank));
    a.chequeNo = textOf(v.at(kLfChqNo));
    a.chequeDate = depoDate_;
    a.dueCollection = lfCur(v.at(kLfDue));
    const std::int32_t rdId = lfLong(v.at(kLfRdId));
    const std::int32_t tranId = lfLong(v.at(kLfTranId));
    // A saved deposit keeps the cheques it paid; a new one pays those ticked (or its only one).
    const std::vector<std::int64_t> cheques =
        tranId > 0 ? book_->chequesOf(rdId, tranId) : lfChequeList(textOf(v.at(kLfChqList)));
    lastPosted_ = book_->post(rdId, tranId, a, cheques);
}

void frmRDDepoWithAslass::buildLotGrids()
{
    GrdGrp_ = new ui::EntryGrid(this);
    GrdGrp_->setObjectName("GrdGrp");
    GrdGrp_->setColumns({
        {.name = kLfPrint, .caption = "Print", .kind = EntryKind::Tick, .width = 5},
        {.name = kLfLabel, .caption = "Group", .width = 16, .readOnly = true},
        {.name = kLfTotal, .caption = "Group Tot", .kind = EntryKind::Money, .width = 10, .readOnly = true},
        {.name = kLfDate, .caption = "Date", .kind = EntryKind::Date, .width = 10},
        {.name = kLfTds, .caption = "TDS Rate", .kind = EntryKind::Money, .width = 8},
        {.name = kLfGrp, .caption = "Grp", .kind = EntryKind::Integer, .readOnly = true},
    });
    GrdGrp_->setColumnHidden(GrdGrp_->entryModel()->columnOf(kLfGrp), true);
    GrdGrp_->setRowStore([this](int, const dao::RowValues& v) {
        if (book_) book_->setLot(lfLong(v.at(kLfGrp)), v.at(kLfDate).toDate(), lfCur(v.at(kLfTds)));
    });

    GrdGrpDtl_ = new ui::EntryGrid(this);
    GrdGrpDtl_->setObjectName("GrdGrpDtl");
    GrdGrpDtl_->setColumns({
        {.name = kLfAcntNo, .caption = "A/c No", .width = 12, .readOnly = true},
        {.name = kLfCardNo, .caption = "Card No", .width = 10, .readOnly = true},
        {.name = "Depo. Amt", .caption = "Depo. Amt", .kind = EntryKind::Money, .width = 10, .readOnly = true},
        {.name = kLfPenalty, .caption = "Penalty", .kind = EntryKind::Money, .width = 8, .readOnly = true},
        {.name = kLfRebate, .caption = "Rebate", .kind = EntryKind::Money, .width = 8, .readOnly = true},
    });
    connect(GrdGrp_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur, const QModelIndex&) {
                std::vector<dao::RowValues> rows;
                if (book_ && cur.isValid())
                    for (const LotBook::LotLine& l : book_->lotLines(lfLong(GrdGrp_->entryModel()->value(cur.row(), kLfGrp)))) {
                        dao::RowValues v;
                        v[kLfAcntNo] = l.acntNo;
                        v[kLfCardNo] = l.cardNo;
                        v["Depo. Amt"] = l.amount;
                        v[kLfPenalty] = l.penalty;
                        v[kLfRebate] = l.rebate;
                        rows.push_back(std::move(v));
                    }
                GrdGrpDtl_->entryModel()->setRows(std::move(rows));
            });
}

void frmRDDepoWithAslass::buildChequeList()
{
    // The advance cheques of the current row when it has several.
    fraAdvChq_ = new QFrame(this);
    fraAdvChq_->setObjectName("fraAdvChq");
    fraAdvChq_->setFrameShape(QFrame::Box);
    SSDBGAdvChq_ = new ui::EntryGrid(fraAdvChq_);
    SSDBGAdvChq_->setObjectName("SSDBGAdvChq");
    SSDBGAdvChq_->setStoreOnLeave(false);
    SSDBGAdvChq_->setColumns({
        {.name = kLfChqSno, .caption = "S.No.", .kind = EntryKind::Integer, .width = 4, .readOnly = true},
        {.name = kLfChqTick, .caption = "Deposit", .kind = EntryKind::Tick, .width = 6},
        {.name = kLfChqChq, .caption = "Adv.Chq.No.", .width = 10, .readOnly = true},
        {.name = kLfChqDate, .caption = "Adv.Chq.Date", .kind = EntryKind::Date, .width = 10, .readOnly = true},
        {.name = kLfChqBank, .caption = "Bank Name", .width = 16, .readOnly = true},
        {.name = kLfChqAmnt, .caption = "Amount", .kind = EntryKind::Money, .width = 10, .readOnly = true},
    });
    connect(SSDBGAdvChq_->entryModel(), &ui::EntryGridModel::cellEdited, this, [this] { onChequeTicked(); });
    chkDeposit_ = new QCheckBox("All", fraAdvChq_);
    chkDeposit_->setObjectName("chkDeposit");
    connect(chkDeposit_, &QCheckBox::clicked, this, [this] {
        // The grey state is the list's to set; a click ticks or clears all.
        if (chkDeposit_->checkState() == Qt::PartiallyChecked) chkDeposit_->setCheckState(Qt::Checked);
        onAllCheques(chkDeposit_->checkState());
    });
    auto* adv = new QVBoxLayout(fraAdvChq_);
    adv->addWidget(chkDeposit_);
    adv->addWidget(SSDBGAdvChq_);
    fraAdvChq_->hide();
}

void frmRDDepoWithAslass::buildButtons()
{
    LblSumSeleDepo_ = new QLabel(this);
    LblSumSeleDepo_->setObjectName("LblSumSeleDepo");
    cmdAdd_ = ui::NamedButton(this, "cmdAdd", "&Add (F3)");
    cmdDelete_ = ui::NamedButton(this, "cmdDelete", "&Delete");
    cmdGrp_ = ui::NamedButton(this, "cmdGrp", "&Group");
    cmdUnGrp_ = ui::NamedButton(this, "cmdUnGrp", "&UnGroup");
    cmdGrpShow_ = ui::NamedButton(this, "cmdGrpShow", "&Show Group");
    cmdOk_ = ui::NamedButton(this, "cmdOk", "&Print");
    cmdRptDef_ = ui::NamedButton(this, "cmdRptDef", "&Define Rpt.");
    cmdCancel_ = ui::NamedButton(this, "cmdCancel", "&Close");
    connect(cmdAdd_, &QPushButton::clicked, this, &frmRDDepoWithAslass::addRow);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmRDDepoWithAslass::deleteDeposit);
    connect(cmdGrp_, &QPushButton::clicked, this, &frmRDDepoWithAslass::groupDeposits);
    connect(cmdUnGrp_, &QPushButton::clicked, this, &frmRDDepoWithAslass::ungroupLot);
    connect(cmdGrpShow_, &QPushButton::clicked, this, &frmRDDepoWithAslass::showPostedLots);
    connect(cmdOk_, &QPushButton::clicked, this, &frmRDDepoWithAslass::printLots);
    connect(cmdRptDef_, &QPushButton::clicked, this, &frmRDDepoWithAslass::defineReport);
    connect(cmdCancel_, &QPushButton::clicked, this, &QWidget::close);
}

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
    cmdGrpShow_->setVisible(false);
    show();
}

std::string frmRDDepoWithAslass::selectedSum() const { return LblSumSeleDepo_->text().toStdString(); }

bool frmRDDepoWithAslass::chequesShown() const { return !fraAdvChq_->isHidden(); }

std::vector<std::int32_t> frmRDDepoWithAslass::otherRowsAccounts(int row) const
{
    std::vector<std::int32_t> out;
    const ui::EntryGridModel* m = GrdDeposit_->entryModel();
    for (int r = 0; r < m->rowCount(); ++r)
        if (r != row) out.push_back(lfLong(m->value(r, kLfRdId)));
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
    const std::int32_t rdId = lfLong(v[kLfRdId]);
    if (rdId <= 0) return;
    const std::int32_t tranId = lfLong(v[kLfTranId]);
    const dao::Currency net = lfCur(v[kLfNet]);
    const dao::Currency bad = lfCur(v[kLfBad]);
    LotRowFigures f;
    if (tranId > 0) {
        LotBook::PostedRow p{lfDateOr(v[kLfDueDate]), lfLong(v[kLfDepoCnt])};
        f = book_->figures(rdId, lfLong(v[kLfMonths]), v[kLfGap].toBool(), &p);
    } else {
        f = book_->figures(rdId, lfLong(v[kLfMonths]), v[kLfGap].toBool());
    }
    const dao::Variant name = v[kLfName];
    lfPutFigures(v, f, byName_);
    if (tranId > 0) v[kLfName] = name;
    // A row paid by advance cheques shows what the cheques bring.
    if (lfLong(v[kLfAdvCount]) > 0) {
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
    const bool saved = lfLong(v[kLfTranId]) > 0;
    bool changed = true;
    if ((name == kLfAcntNo || name == kLfCardNo) && !saved) {
        // A number typed that the list lacks is text: the row check says why.
        const std::int32_t rdId = v[name].isText() ? 0 : lfLong(v[name]);
        if (rdId > 0) loadAccount(v, rdId);
    } else if (name == kLfName && byName_ && !saved) {
        const std::int32_t indv = lfLong(v[kLfName]);
        if (indv != lfLong(v[kLfIndvSno])) {
            // Another client: the row's account is chosen again.
            dao::RowValues fresh = lfEmptyRow(lfLong(v[kLfSrNo]));
            fresh[kLfName] = indv;
            fresh[kLfIndvSno] = indv;
            v = std::move(fresh);
        }
    } else if (name == kLfMonths) {
        // The box writes as it is typed into; the months count once it is left.
        if (GrdDeposit_->openEditor()) return;
        if (lfLong(v[kLfMonths]) < 1) {
            widgets::MsgBox("Deposit Months must be at least 1");
            const dao::RowValues& stored = m->storedValues(row);
            const auto it = stored.find(kLfMonths);
            const std::int32_t before = it == stored.end() ? 0 : lfLong(it->second);
            v[kLfMonths] = before >= 1 ? before : 1;
        }
        recomputeRow(v);
    } else if (name == kLfGap) {
        recomputeRow(v);
    } else if (name == kLfDepoBy) {
        if (lfLong(v[kLfDepoBy]) == 2) {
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

void frmRDDepoWithAslass::onCurrentRowChanged(int row)
{
    if (!book_ || row == chequeRow_) return;
    const ui::EntryGridModel* m = GrdDeposit_->entryModel();
    const bool several = row >= 0 && row < m->rowCount() && lfLong(m->value(row, kLfAdvCount)) >= 2 &&
                         lfLong(m->value(row, kLfTranId)) == 0 && lfLong(m->value(row, kLfRdId)) > 0;
    if (!several) {
        fraAdvChq_->hide();
        chequeRow_ = -1;
        return;
    }
    chequeRow_ = row;
    const std::vector<std::int64_t> ticked = lfChequeList(textOf(m->value(row, kLfChqList)));
    std::vector<dao::RowValues> rows;
    int serial = 0;
    for (const LotAdvanceCheque& c : book_->figures(lfLong(m->value(row, kLfRdId))).cheques) {
        dao::RowValues v;
        v[kLfChqSno] = ++serial;
        v[kLfChqTick] = std::find(ticked.begin(), ticked.end(), c.chequeNo) != ticked.end();
        v[kLfChqChq] = std::to_string(c.chequeNo);
        v[kLfChqDate] = c.chequeDate;
        v[kLfChqBank] = c.bank;
        v[kLfChqAmnt] = c.amount;
        rows.push_back(std::move(v));
    }
    loading_ = true;
    SSDBGAdvChq_->entryModel()->setRows(std::move(rows));
    loading_ = false;
    onChequeTicked();
    fraAdvChq_->show();
    fraAdvChq_->raise();
}

void frmRDDepoWithAslass::onChequeTicked()
{
    if (loading_ || chequeRow_ < 0) return;
    const ui::EntryGridModel* cm = SSDBGAdvChq_->entryModel();
    dao::Currency sum;
    std::vector<std::int64_t> nos;
    for (int r = 0; r < cm->rowCount(); ++r) {
        if (!cm->value(r, kLfChqTick).toBool()) continue;
        sum += lfCur(cm->value(r, kLfChqAmnt));
        nos.push_back(std::stoll(textOf(cm->value(r, kLfChqChq))));
    }
    const int n = cm->rowCount();
    const int t = static_cast<int>(nos.size());
    chkDeposit_->setTristate(t > 0 && t < n);
    chkDeposit_->setCheckState(t == 0 ? Qt::Unchecked : t == n ? Qt::Checked : Qt::PartiallyChecked);

    ui::EntryGridModel* m = GrdDeposit_->entryModel();
    dao::RowValues v = m->rowValues(chequeRow_);
    // The balance before anything is received, plus what the ticked cheques bring.
    const dao::Currency base = lfCur(v[kLfBad]) - lfCur(v[kLfNet]);
    const std::string list = lfChequeText(nos);
    if (textOf(v[kLfChqList]) == list && lfCur(v[kLfNet]) == sum) return;
    v[kLfNet] = sum;
    v[kLfBad] = base + sum;
    v[kLfChqList] = list;
    loading_ = true;
    m->adoptValues(chequeRow_, v);
    loading_ = false;
}

void frmRDDepoWithAslass::onAllCheques(int state)
{
    if (state == Qt::PartiallyChecked) return;
    ui::EntryGridModel* cm = SSDBGAdvChq_->entryModel();
    loading_ = true;
    for (int r = 0; r < cm->rowCount(); ++r) cm->setValue(r, kLfChqTick, state == Qt::Checked);
    loading_ = false;
    onChequeTicked();
}

void frmRDDepoWithAslass::recountSum()
{
    // Months x denomination of the ticked rows; penalty, rebate and dues do not count.
    dao::Currency sum;
    const ui::EntryGridModel* m = GrdDeposit_->entryModel();
    for (int r : m->tickedRows(kLfGroup)) sum += lfCur(m->value(r, kLfDeno)) * lfLong(m->value(r, kLfMonths));
    LblSumSeleDepo_->setText(QString::fromStdString(sum.toString()));
}

void frmRDDepoWithAslass::addRow()
{
    if (!book_) return;
    if (!GrdDeposit_->commitRow()) return;
    ui::EntryGridModel* m = GrdDeposit_->entryModel();
    // An untouched new row is enough.
    if (m->rowCount() > 0 && lfLong(m->value(m->rowCount() - 1, kLfTranId)) == 0) return;
    const int row = m->appendRow(lfEmptyRow(m->rowCount() + 1));
    const char* first = byName_ ? kLfName : byAcnt_ ? kLfAcntNo : kLfCardNo;
    GrdDeposit_->setFocus();
    GrdDeposit_->setCurrentIndex(m->index(row, m->columnOf(first)));
}

void frmRDDepoWithAslass::deleteDeposit()
{
    if (!book_) return;
    const std::vector<int> picked = lfPickedRows(GrdDeposit_);
    if (picked.empty()) {
        widgets::MsgBox("No deposit selected for deletion..");
        return;
    }
    if (picked.size() > 1) {
        widgets::MsgBox("Invalid!!...More then one deposit selected for deletion..");
        return;
    }
    const int row = picked.front();
    const std::int32_t tranId = lfLong(GrdDeposit_->entryModel()->storedValues(row).count(kLfTranId)
                                           ? GrdDeposit_->entryModel()->storedValues(row).at(kLfTranId)
                                           : dao::Variant());
    if (tranId > 0) {
        if (!lfChanged([&] { book_->remove(tranId); })) return;
    }
    refill();
}

void frmRDDepoWithAslass::groupDeposits()
{
    if (!book_) return;
    if (!GrdDeposit_->commitRow()) return;
    std::vector<std::int32_t> ticked;
    const ui::EntryGridModel* m = GrdDeposit_->entryModel();
    for (int r : m->tickedRows(kLfGroup)) ticked.push_back(lfLong(m->value(r, kLfTranId)));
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
    const std::vector<int> picked = lfPickedRows(GrdGrp_);
    if (picked.empty()) {
        widgets::MsgBox("Select Group For Un-Group");
        return;
    }
    const int first = picked.front();
    if (!lfChanged([&] { book_->ungroup(lfLong(GrdGrp_->entryModel()->value(first, kLfGrp))); })) return;
    refill();
}

void frmRDDepoWithAslass::showPostedLots()
{
    if (!book_) return;
    fillLots(book_->postedLots());
    cmdGrpShow_->setVisible(GrdGrp_->entryModel()->rowCount() > 0);
}

void frmRDDepoWithAslass::fillLots(const std::vector<LotEntry>& lots)
{
    std::vector<dao::RowValues> rows;
    for (const LotEntry& l : lots) {
        dao::RowValues v;
        v[kLfPrint] = false;
        v[kLfLabel] = LotBook::lotLabel(l.formGrp, l.depoDate, kd::gbAslassMonthWise);
        v[kLfTotal] = l.total;
        v[kLfDate] = l.depoDate;
        v[kLfTds] = l.tdsRate;
        v[kLfGrp] = l.formGrp;
        rows.push_back(std::move(v));
    }
    GrdGrp_->entryModel()->setRows(std::move(rows));
}

void frmRDDepoWithAslass::refill()
{
    std::vector<dao::RowValues> rows;
    int serial = 0;
    for (const LotDeposit& d : book_->deposits()) {
        dao::RowValues v = lfEmptyRow(++serial);
        v[kLfName] = byName_ ? dao::Variant(d.indvSno) : dao::Variant(d.name);
        v[kLfIndvSno] = d.indvSno;
        v[kLfAcntNo] = d.rdId;
        v[kLfCardNo] = d.rdId;
        v[kLfMonths] = d.months;
        v[kLfGap] = d.gap;
        v[kLfDue] = d.dueCollection;
        v[kLfDeno] = d.deno;
        v[kLfBad] = d.balanceAfter;
        v[kLfDueDate] = d.dueOn;
        v[kLfPenalty] = d.penalty;
        v[kLfRebate] = d.rebate;
        v[kLfNet] = d.net;
        v[kLfDepoBy] = static_cast<int>(d.depoBy);
        v[kLfBank] = d.bank;
        v[kLfChqNo] = d.chequeNo;
        v[kLfRdId] = d.rdId;
        v[kLfDepoCnt] = d.instalmentsBefore;
        v[kLfTranId] = d.tranId;
        v[kLfChqList] = lfChequeText(book_->chequesOf(d.rdId, d.tranId));
        rows.push_back(std::move(v));
    }
    loading_ = true;
    GrdDeposit_->entryModel()->setRows(std::move(rows));
    loading_ = false;
    fraAdvChq_->hide();
    chequeRow_ = -1;
    GrdGrpDtl_->entryModel()->setRows({});
    fillLots(book_->lots());
    LblSumSeleDepo_->setText("0");
    cmdGrpShow_->setVisible(GrdGrp_->entryModel()->rowCount() == 0);
}

void frmRDDepoWithAslass::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F3) {
        addRow();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmRDDepoWithAslass::printLots()
{
    if (!book_) return;
    if (!GrdGrp_->commitRow()) return;
    std::vector<std::int32_t> lots;
    const ui::EntryGridModel* m = GrdGrp_->entryModel();
    for (int r : m->tickedRows(kLfPrint)) lots.push_back(lfLong(m->value(r, kLfGrp)));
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

void frmRDDepoWithAslass::defineReport()
{
    if (const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine()) layout_.define(*engine, this);
}

void openLotDepositWindow(const shell::FormCall& call)
{
    auto* w = new frmRDDepoWithAslass;
    const auto arg = [&](std::size_t i) { return i < call.args.size() ? call.args[i] : dao::Variant(); };
    const dao::Date depo = arg(2).isDate() ? arg(2).toDate() : dao::Date::today();
    shell::addChild(w);
    w->Menu(arg(0).toBool(), arg(1).isEmpty() ? true : arg(1).toBool(), depo, lfLong(arg(3)));
}

}  // namespace kd::schemes::rd
