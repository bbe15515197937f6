// The relationship master window: number, dates, the grid of completed rows
// with Add and Delete, and OK's balance and number checks before the save.
#include <sis/master_form.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/getname.h>
#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>
#include <kd/data/scheme_table.h>
#include <schemes/sis_accounts.h>
#include <ui/entrygrid.h>
#include <ui/formdesc.h>
#include <ui/lookups.h>
#include <widgets/qdbcombo.h>
#include <widgets/busycursor.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/value.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

namespace kd::schemes::sis {

namespace {

namespace smb = widgets::msgbox;


// 1234.50 -> "1234.5", 300.00 -> "300".
std::string sisPlainAmount(dao::Currency c)
{
    // Printing two decimals first means there is a point to stop at: 300.00 loses two zeros and
    // then the point, while the zeros of 300 itself stay.
    QString s = QString::number(c.toDouble(), 'f', 2);
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
    return s.toStdString();
}

// The lenient reader, for cells the window has filled itself: "1,250.50" gives 1250.50, and null,
// blank or unreadable text gives zero. Text typed by the user goes through sisTypedMoney instead,
// which can tell a bad entry from a zero.
dao::Currency sisCellMoney(const dao::Variant& v)
{
    if (v.isNull()) return {};
    const std::string text = QString::fromStdString(v.toString()).remove(',').trimmed().toStdString();
    return text.empty() ? dao::Currency() : dao::Currency::parse(text).value_or(dao::Currency());
}

// What was typed into an amount cell: grouping commas ignored, empty is 0;
// none for text that is not an amount of zero or more.
std::optional<dao::Currency> sisTypedMoney(const dao::Variant& v)
{
    if (v.isNull()) return dao::Currency();
    const std::string text = QString::fromStdString(v.toString()).remove(',').trimmed().toStdString();
    if (text.empty()) return dao::Currency();
    const std::optional<dao::Currency> c = dao::Currency::parse(text);
    // A negative amount is treated like unreadable text. checkCell turns the missing value into a
    // refusal, so the cell is not taken as zero.
    if (!c || *c < dao::Currency()) return std::nullopt;
    return c;
}

// Null and text that is not a whole number both give -1, the same value the blank row carries as
// its key. Callers test for a sign or for a value above zero, so a missing number cannot pass for
// a real one.
std::int32_t sisCellLong(const dao::Variant& v)
{
    if (v.isNull()) return -1;
    bool ok = false;
    const long long n = QString::fromStdString(v.toString()).trimmed().toLongLong(&ok);
    return ok ? static_cast<std::int32_t>(n) : -1;
}

// Cuts the dd/mm/yyyy text by position: 05/03/2024 gives 05/03 here and 03/2024 from the next
// function. A zero date gives an empty text in both.
std::string sisDayMonth(dao::Date d) { return d.isZero() ? std::string() : d.toDmy().substr(0, 5); }
std::string sisMonthYear(dao::Date d) { return d.isZero() ? std::string() : d.toDmy().substr(3); }

using SisGridCell = dao::RowMap<SISGridRow>::Column;

// Ties one amount of the work row to a text cell. The amount is shown with grouping commas and
// read back by sisCellMoney, which removes them, so a value survives the trip through the grid
// unchanged.
SisGridCell sisMoneyCell(std::string name, dao::Currency SISWorkRow::*m)
{
    return {std::move(name), [m](SISGridRow& g, const dao::Variant& v) { g.entry.row.*m = sisCellMoney(v); },
            [m](const SISGridRow& g) { return std::optional<dao::Variant>(data::IndianAmount(g.entry.row.*m)); }};
}

// The account cells of a row as the blank row has them; the type stays.
void sisClearAccountCells(dao::RowValues& v) { SISGridRow().putInto(v, SISGridRow::clientAndAccountCells()); }

}  // namespace

// The single conversion between a row's cells and its SISGridRow, used in both directions. The
// smaller maps below are cut from it by column name, so a renamed column has to be renamed there
// and in the form description as well.
const dao::RowMap<SISGridRow>& SISGridRow::rowMap()
{
    using G = SISGridRow;
    static const dao::RowMap<G> map = [] {
        dao::RowMap<G> m;
        m.add("AccountType", &G::typeName);
        // These members lie inside the entry, and those of the next map one level deeper in its
        // work row. Each part is described against its own struct and then lifted to the grid row
        // by inside().
        const dao::RowMap<G> texts = dao::RowMap<SISMasterEntry>()
                                         .add("IndividualName", &SISMasterEntry::individualName)
                                         .add("DepositBranch", &SISMasterEntry::branchName)
                                         .add("MaturityDate", &SISMasterEntry::maturity)
                                         .inside(&G::entry);
        const dao::RowMap<G> rowTexts = dao::RowMap<SISWorkRow>()
                                            .add("AccountNo", &SISWorkRow::accountIdNo)
                                            .add("OpenDate", &SISWorkRow::openDate)
                                            .inside(&SISMasterEntry::row)
                                            .inside(&G::entry);
        for (const dao::RowMap<G>* part : {&texts, &rowTexts})
            for (const auto& c : part->columns()) m.add(c);
        m.add(sisMoneyCell("RcvdAmount", &SISWorkRow::amtRecvd));
        m.add(sisMoneyCell("DepAmount", &SISWorkRow::amtDeposit));
        // The hidden cell that links a grid row to its item in work_. Grid positions shift when
        // rows are deleted, so the link is this key; -1 marks a row that is not in work_ yet.
        m.add({"RecordNo", [](G& g, const dao::Variant& v) { g.key = sisCellLong(v); },
               [](const G& g) { return std::optional<dao::Variant>(std::to_string(g.key)); }});
        // No branch is 0 in the work row but "-1" in the cell. Reading turns anything not above
        // zero back into 0, so a row without a branch stays one after being shown and read again.
        m.add({"BranchSNo",
               [](G& g, const dao::Variant& v) {
                   const std::int32_t brnc = sisCellLong(v);
                   g.entry.row.brncSno = static_cast<std::int16_t>(brnc > 0 ? brnc : 0);
               },
               [](const G& g) {
                   const std::int16_t b = g.entry.row.brncSno;
                   return std::optional<dao::Variant>(b > 0 ? std::to_string(b) : std::string("-1"));
               }});
        // A row without a client shows a null cell, not a number, and null is read back as -1.
        // Tests for a chosen client must therefore ask for a value above zero.
        m.add({"IndividualSNo", [](G& g, const dao::Variant& v) { g.entry.row.individualSNo = sisCellLong(v); },
               [](const G& g) {
                   const std::int32_t n = g.entry.row.individualSNo;
                   return std::optional<dao::Variant>(n > 0 ? dao::Variant(static_cast<long long>(n)) : dao::Variant(dao::Null));
               }});
        return m;
    }();
    return map;
}

// The cells that follow from the chosen account, written together by fillFromAccount. The type,
// the client and the row key are left out, so filling in an account cannot disturb them.
const dao::RowMap<SISGridRow>& SISGridRow::accountCells()
{
    static const dao::RowMap<SISGridRow> map =
        rowMap().only({"AccountNo", "RcvdAmount", "DepAmount", "OpenDate", "DepositBranch", "MaturityDate", "BranchSNo"});
    return map;
}

// Adds the client to the account cells, for emptying a row whose type has changed. RecordNo is not
// among them, so an emptied row that was already in work_ keeps its key and later replaces its own
// item.
const dao::RowMap<SISGridRow>& SISGridRow::clientAndAccountCells()
{
    static const dao::RowMap<SISGridRow> map = [] {
        dao::RowMap<SISGridRow> m = accountCells();
        const dao::RowMap<SISGridRow> client = rowMap().only({"IndividualSNo", "IndividualName"});
        for (const auto& c : client.columns()) m.add(c);
        return m;
    }();
    return map;
}

// Used when only the balance has moved, so that writing the two amounts leaves the row's other
// cells as they are.
const dao::RowMap<SISGridRow>& SISGridRow::amountCells()
{
    static const dao::RowMap<SISGridRow> map = rowMap().only({"RcvdAmount", "DepAmount"});
    return map;
}

// Written once, when checkRow gives a new row its key. Without it the next check of that row would
// see -1 and add the row a second time.
const dao::RowMap<SISGridRow>& SISGridRow::keyCell()
{
    static const dao::RowMap<SISGridRow> map = rowMap().only({"RecordNo"});
    return map;
}

// Works on a copy: changes made to the result reach the grid only when they are written back with
// putInto.
SISGridRow SISGridRow::of(const dao::RowValues& values)
{
    SISGridRow g;
    rowMap().fromValues(values, g);
    return g;
}

void SISGridRow::putInto(dao::RowValues& values, const dao::RowMap<SISGridRow>& cells) const
{
    // Overwrites the cells named by the map and leaves the others in values alone, which is why
    // callers pass the narrowest map that covers their change.
    for (auto& [name, value] : cells.toValues(*this)) values[name] = std::move(value);
}

frmSISMaster::frmSISMaster(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmSISMaster");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("RD-MIS-SB A/cs Relationship");
    // Must come first, since it sets the control pointers used below.
    build();
    const dao::Date today = dao::Date::today();
    mhdMachineDate_->setDate(today);
    mhdEffectiveDateFrom_->setDate(today);
    mhdEffectiveDateUpto_->setDate(today);
    // Only a proposal. The number can be typed over, and it is checked against the table when the
    // box is left and again on OK.
    txtSISNo_->setText(QString::number(NextRelationshipNo()));
    // The first row comes with its type set to MIS, as checkCell and checkRow refuse any other
    // type in row 0.
    AddGridRow(true);
}

frmSISMaster::~frmSISMaster() = default;

// The title, the number and the date; the grid with Add and Delete under
// it; the period and totals, then OK and Cancel. The account cell's list
// depends on the row, so the window gives it.
ui::FormDesc sisMasterDesc(std::function<void(widgets::QDBCombo*)> accountList)
{
    using ui::EntryColumn;
    using ui::EntryKind;
    // The individual is held by serial (clients of one name stay apart) and
    // picked from the clients' list; the account from the individual's
    // running accounts of the row's scheme.
    EntryColumn type{.name = "AccountType", .caption = "A/c Type", .kind = EntryKind::Text, .width = 6, .maxLength = 4};
    type.choices = {"MIS", "RD", "SB", "SELF"};
    type.spaceOpensChoices = true;
    EntryColumn client{.name = "IndividualSNo", .caption = "Individual Name", .kind = EntryKind::CodeList, .width = 24};
    client.codeList = [](widgets::QDBCombo* c) { ui::fillCombo(c, ui::lookup(ui::look::Clients)); };
    EntryColumn account{.name = "AccountNo", .caption = "A/c No", .kind = EntryKind::CodeList, .width = 10};
    // The list depends on the row being edited, so it is filled through the window's function when
    // it is needed, unlike the clients' list, which is the same for all rows.
    account.editList = std::move(accountList);
    // The amounts are typed only on a SELF row once it is in (the window's cell lock).
    EntryColumn recvd{.name = "RcvdAmount", .caption = "Amount", .kind = EntryKind::Text, .width = 12, .maxLength = 16};
    EntryColumn dep{.name = "DepAmount", .caption = "Dep Amount", .kind = EntryKind::Text, .width = 12, .maxLength = 16};
    ui::FormDesc d;
    d.section({}, 4)
        .note("Master Entry of RD A/c Operated by MIS Interest", "lblTitle").span(4)
        .field({}, "RD-MIS-SB Relationship No :", "txtSISNo").span(2)
        .field({}, "Date :", "mhdMachineDate", EntryKind::Date).span(2)
        .grid("SSDBGSIS", {type, client, account, recvd, dep,
                           EntryColumn::shown("OpenDate", "Date(dd/mm)", EntryKind::Text, 11),
                           EntryColumn::shown("DepositBranch", "Deposit Branch", EntryKind::Text, 16),
                           EntryColumn::shown("MaturityDate", "Maturity Month", EntryKind::Text, 14),
                           EntryColumn::shown("RecordNo", "RecordNo", EntryKind::Text, 4),
                           EntryColumn::shown("BranchSNo", "BranchSNo", EntryKind::Text, 4),
                           EntryColumn::shown("IndividualName", "IndividualName", EntryKind::Text, 4)})
        .hideColumns({"RecordNo", "BranchSNo", "IndividualName"})
        .columnGroups({{"Ac Details", "AccountType", "AccountNo"},
                       {"Receive From", "RcvdAmount", ""},
                       {"Deposit Into", "DepAmount", ""},
                       {"Transaction Details", "OpenDate", "IndividualName"}})
        .button("cmdAddNewRow", "     &Add")
        .button("cmdDelete", "         &Delete")
        .section("Criteria", 4, ui::SectionDesc::Shape::Box)
        .field({}, "Effective Date from :", "mhdEffectiveDateFrom", EntryKind::Date).span(2)
        .note("Total Amt to be Received:", "lblTotalAmountReceivedCaption")
        .note({}, "lblTotalAmountReceived")
        .field({}, "Effective Date upto :", "mhdEffectiveDateUpto", EntryKind::Date).span(2)
        .note("Total Amt to be Deposited:", "lblTotalAmountDepositedCaption")
        .note({}, "lblTotalAmountDeposited")
        .section("Save", 2, ui::SectionDesc::Shape::Box)
        .field({}, "&OK", "cmdOK", EntryKind::Button)
        .field({}, "&Cancel", "cmdCancel", EntryKind::Button);
    return d;
}

// Creates the controls, looks them up by name and hooks the window into the grid. Editing then
// runs through three functions: amountLocked decides whether an amount may be typed, checkCell
// fills the cells that follow from an entry, and checkRow takes the finished row into work_.
void frmSISMaster::build()
{
    fields_.build(this, sisMasterDesc([this](widgets::QDBCombo* c) { fillAccountList(c); }));
    txtSISNo_ = fields_.get<QLineEdit>("txtSISNo");
    mhdMachineDate_ = fields_.get<widgets::DateBox>("mhdMachineDate");
    grid_ = fields_.grid("SSDBGSIS");
    grid_->entryModel()->setCellLock([this](int row, int column) { return amountLocked(row, column); });
    grid_->setCellCheck([this](int row, int column, dao::RowValues& values) { return checkCell(row, column, values); });
    grid_->setRowCheck([this](int row, dao::RowValues& values) { return checkRow(row, values); });
    grid_->setStoreOnLeave(false);
    cmdAddNewRow_ = fields_.get<QPushButton>("cmdAddNewRow");
    cmdDelete_ = fields_.get<QPushButton>("cmdDelete");
    mhdEffectiveDateFrom_ = fields_.get<widgets::DateBox>("mhdEffectiveDateFrom");
    mhdEffectiveDateUpto_ = fields_.get<widgets::DateBox>("mhdEffectiveDateUpto");
    lblTotalAmountReceived_ = fields_.get<QLabel>("lblTotalAmountReceived");
    lblTotalAmountDeposited_ = fields_.get<QLabel>("lblTotalAmountDeposited");
    cmdOK_ = fields_.get<QPushButton>("cmdOK");
    cmdCancel_ = fields_.get<QPushButton>("cmdCancel");

    connect(cmdAddNewRow_, &QPushButton::clicked, this, [this] { AddGridRow(false); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { cmdDeleteClick(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { close(); });
    connect(txtSISNo_, &QLineEdit::editingFinished, this, [this] {
        // The call also returns true, without a message, for text that is no usable number, so the
        // focus goes back to the box in that case too.
        if (RelationshipNoExists()) txtSISNo_->setFocus();
    });
}

std::int32_t frmSISMaster::NextRelationshipNo() const
{
    // On an empty table Max gives null and numbering starts at 1; otherwise the next number is one
    // above the largest, so gaps left by removed relationships are not filled.
    const dao::Variant largest = data::firstValue(gdbPos, "SELECT Max(SISNo) AS LMax FROM SISMaster");
    if (largest.isNull() || largest.toLongLong() <= 0) return 1;
    return static_cast<std::int32_t>(largest.toLongLong() + 1);
}

// The typed number brought to a whole one, half to even (12.5 -> 12).
std::optional<std::int32_t> frmSISMaster::typedNumber() const
{
    bool ok = false;
    const double v = txtSISNo_->text().trimmed().toDouble(&ok);
    // The range is tested before rounding, so 0.9 is refused although it would round to 1. The
    // upper bound is the largest 32-bit value, which keeps the cast below within range.
    if (!ok || v < 1 || v > 2147483647.0) return std::nullopt;
    return static_cast<std::int32_t>(std::nearbyint(v));
}

bool frmSISMaster::RelationshipNoExists()
{
    const std::optional<std::int32_t> no = typedNumber();
    // Unusable text counts as existing, so callers stop on it. It also means that a false result
    // guarantees typedNumber() has a value, which cmdOKClick relies on.
    if (!no) return true;
    const bool used = data::longOf(data::firstValue(gdbPos, "SELECT Count(*) AS N FROM SISMaster WHERE SISNo = ?", {*no})) > 0;
    if (!used) return false;
    widgets::MsgBox("This RD-MIS Relationship number already exists.", smb::OKOnly | smb::Information);
    txtSISNo_->setFocus();
    txtSISNo_->selectAll();
    return true;
}

// Adds at most one blank row at a time. The row being edited is committed first, and if it was not
// accepted, or a blank row is already waiting, nothing is added.
void frmSISMaster::AddGridRow(bool misRow)
{
    grid_->commitRow();
    if (emptyRowWaiting_ || !bRowAccepted_) return;
    emptyRowWaiting_ = true;
    emptyRowIsMis_ = misRow;
    // Stays false until checkRow accepts the new row, which blocks a further Add in the meantime.
    bRowAccepted_ = false;
    FillGridFromWork();
    // FillGridFromWork puts the waiting row after the stored ones, so the last row is the one to
    // make current, at its type cell.
    grid_->setCurrentIndex(grid_->entryModel()->index(grid_->entryModel()->rowCount() - 1, 0));
}

// Puts a finished entry straight into work_ and returns its key. It does not go through checkRow,
// so the duplicate test, the test for an existing relationship and the rebalancing are not made
// here.
int frmSISMaster::SaveGridRow(const SISMasterEntry& entry)
{
    const int key = nextKey_++;
    work_.emplace_back(key, entry);
    emptyRowWaiting_ = false;
    bRowAccepted_ = true;
    FillGridFromWork();
    RefreshTotals();
    return key;
}

// Rebuilds the whole grid from work_, in its order, with the waiting row last under key -1. Text
// typed but not yet accepted is lost by this, so code that runs during a cell or row check updates
// single rows instead.
void frmSISMaster::FillGridFromWork()
{
    std::vector<SISGridRow> rows;
    for (const auto& [key, e] : work_) rows.push_back({data::rules::GetSchemeName(e.row.accountType), e, key});
    if (emptyRowWaiting_) rows.push_back({emptyRowIsMis_ ? "MIS" : "", {}, -1});
    grid_->entryModel()->setRecords(rows, SISGridRow::rowMap());
}

// Counts accepted rows only. cmdOKClick compares this sum with totalDeposited(), so it commits the
// current row before asking for either.
dao::Currency frmSISMaster::totalReceived() const
{
    dao::Currency t;
    for (const auto& [key, e] : work_) t += e.row.amtRecvd;
    return t;
}

dao::Currency frmSISMaster::totalDeposited() const
{
    dao::Currency t;
    for (const auto& [key, e] : work_) t += e.row.amtDeposit;
    return t;
}

// Updates the two totals and the effective period together. During an edit the caller passes the
// row's current cells, and they count in place of the stored version: a row stored with 500 and
// now showing 700 adds 700, not 1,200.
void frmSISMaster::RefreshTotals(const dao::RowValues* pending)
{
    // The row being filled counts with what it holds now.
    const std::optional<SISGridRow> typed = pending ? std::optional(SISGridRow::of(*pending)) : std::nullopt;
    const int slot = typed ? typed->key : -1;
    dao::Currency r, d;
    std::vector<SISPeriodRow> rows;
    for (const auto& [key, e] : work_) {
        // Skips the stored copy of the row being edited, which is added from its current cells
        // below. With no pending row the slot is -1, the key of a row outside work_.
        if (key == slot) continue;
        r += e.row.amtRecvd;
        d += e.row.amtDeposit;
        rows.push_back({e.row.accountType, e.row.openDate, e.maturity});
    }
    if (typed) {
        r += typed->entry.row.amtRecvd;
        d += typed->entry.row.amtDeposit;
        rows.push_back({SISTypeCode(typed->typeName), typed->entry.row.openDate, typed->entry.maturity});
    }
    lblTotalAmountReceived_->setText(QString::fromStdString(data::IndianAmount(r)));
    lblTotalAmountDeposited_->setText(QString::fromStdString(data::IndianAmount(d)));
    // The stored opening dates hold only day and month, so a full date goes along with them: the
    // one in the form, or today when that box is empty.
    const SISPeriod p = SISPeriodOf(rows, mhdMachineDate_->date().value_or(dao::Date::today()));
    // A bound that the rows do not determine leaves its box untouched, so a date the user typed
    // there stays.
    if (p.from) mhdEffectiveDateFrom_->setDate(*p.from);
    if (p.upto) mhdEffectiveDateUpto_->setDate(*p.upto);
}

// The caller's own row can be left out, because its stored version may still be an SB row while
// the user is changing it to something else.
bool frmSISMaster::hasSBRow(int except) const
{
    return std::any_of(work_.begin(), work_.end(),
                       [except](const auto& w) { return w.first != except && w.second.row.accountType == kSisSB; });
}

// The latest maturity month of the rows of one scheme ("" when none).
std::string frmSISMaster::latestMaturity(std::uint8_t type) const
{
    std::pair<int, int> best{0, 0};
    std::string shown;
    for (const auto& [key, e] : work_) {
        // Only a full mm/yyyy text has seven characters, so rows with no maturity are passed over.
        if (e.row.accountType != type || e.maturity.size() != 7) continue;
        const std::pair<int, int> ym{QString::fromStdString(e.maturity.substr(3)).toInt(),
                                     QString::fromStdString(e.maturity.substr(0, 2)).toInt()};
        // Year comes before month in the pair, so 01/2026 beats 12/2025; comparing the texts
        // themselves would order them the other way round.
        if (ym > best) {
            best = ym;
            shown = e.maturity;
        }
    }
    return shown;
}

// Builds the account list for the current row from its type and client. Only accounts with status
// 1 in the scheme's own table are offered.
void frmSISMaster::fillAccountList(widgets::QDBCombo* c) const
{
    const int row = grid_->currentIndex().row();
    const ui::EntryGridModel* m = grid_->entryModel();
    std::uint8_t type = 0;
    std::int32_t indv = -1;
    if (row >= 0 && row < m->rowCount()) {
        // Taken from the model and not from work_, since a row still being entered is not in
        // work_.
        const SISGridRow g = m->record(row, SISGridRow::rowMap());
        type = SISTypeCode(g.typeName);
        indv = g.entry.row.individualSNo;
    }
    c->CodeField = "Acnt_No";
    c->NameField = "Acnt_No";
    // A SELF row takes an account of any of the three schemes.
    std::string sql;
    std::vector<dao::Variant> params;
    using data::Scheme;
    // The statement and its parameters grow in the same pass, one placeholder and one value for
    // each scheme taken. A SELF row gives three SELECTs joined by UNION ALL and the client's
    // number three times; an RD row gives one of each.
    for (const Scheme code : {Scheme::RD, Scheme::MIS, Scheme::SB}) {
        // The instruction types are coded as the schemes.
        if (type != kSisSELF && type != code) continue;
        const data::SchemeInfo& s = data::scheme(code);
        if (!sql.empty()) sql += " UNION ALL ";
        sql += std::string("SELECT ") + s.acntNoColumn + " FROM " + s.mainTable + " WHERE " + s.columns.subscriber +
               " = ? AND " + s.columns.status + " = 1";
        params.emplace_back(indv);
    }
    // With no usable type no scheme matches. A query that returns no rows still supplies the
    // Acnt_No column the combo is bound to, so the list opens empty.
    if (sql.empty()) sql = std::string("SELECT Acnt_No FROM ") + data::scheme(Scheme::SB).mainTable + " WHERE 1 = 0";
    c->setRecordSource(gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params));
}

// Fills the row from one account; an SB or SELF row balances the others.
void frmSISMaster::fillFromAccount(int row, dao::RowValues& v, const SISAccountChoice& a)
{
    // Works on the row's cells, not on work_; the result is stored only when checkRow accepts the
    // row. An MIS amount counts as received and an RD amount as deposited, while SB and SELF rows
    // take what the other rows leave open.
    SISGridRow g = SISGridRow::of(v);
    const std::uint8_t type = SISTypeCode(g.typeName);
    const int slot = g.key;
    dao::Currency othersR, othersD;
    for (const auto& [key, e] : work_) {
        // The row's own stored amounts are left out. Counting them would make a balancing row
        // balance against itself when its account is chosen again.
        if (key == slot) continue;
        othersR += e.row.amtRecvd;
        othersD += e.row.amtDeposit;
    }
    dao::Currency recvd, dep;
    std::string maturity = sisMonthYear(a.maturity);
    if (type == kSisMIS) {
        recvd = a.amount;
    } else if (type == kSisRD) {
        dep = a.amount;
    } else if (type == kSisSELF && hasSBRow(slot)) {
        // The SB row balances; the SELF row carries nothing.
    } else {
        // With 1,000 received and 800 deposited on the other rows, this row has to deposit 200 to
        // make the two sides equal.
        const SISBalance b = SISBalancingAmounts(othersR, othersD);
        recvd = b.received;
        dep = b.deposited;
        // The maturity of an SB row comes from the rows it serves. If it is drawn on, or balances
        // at zero, it takes the latest RD month; if money is paid into it, the latest MIS month. A
        // deposit of 200 therefore follows the MIS rows.
        if (type == kSisSB) maturity = latestMaturity(recvd > dao::Currency() || dep == dao::Currency() ? kSisRD : kSisMIS);
        else if (a.accountType == kSisSB) maturity = latestMaturity(kSisMIS);
    }
    (void)row;
    g.entry.row.accountIdNo = a.accountNo;
    g.entry.row.amtRecvd = recvd;
    g.entry.row.amtDeposit = dep;
    g.entry.row.openDate = sisDayMonth(a.openDate);
    g.entry.branchName = a.brncSno > 0 ? data::GetName::GetBranchName(a.brncSno) : std::string();
    g.entry.maturity = maturity;
    // Account number "0" is what checkCell uses for a SELF client with no account, and such a row
    // has no branch.
    g.entry.row.brncSno = a.accountNo == "0" ? std::int16_t(0) : a.brncSno;
    g.putInto(v, SISGridRow::accountCells());
    // The row may not be in work_ yet, so its cells are passed along; otherwise the totals on
    // screen would leave it out until it is accepted.
    RefreshTotals(&v);
}

// Amounts of MIS and RD rows come from their accounts and those of SB rows from the balance, so
// only a SELF row can be typed into, and only once it has a key. Other columns are not locked
// here.
bool frmSISMaster::amountLocked(int row, int column) const
{
    const ui::EntryGridModel* m = grid_->entryModel();
    const std::string& name = m->column(column).name;
    if (name != "RcvdAmount" && name != "DepAmount") return false;
    const SISGridRow g = m->record(row, SISGridRow::rowMap());
    return SISTypeCode(g.typeName) != kSisSELF || g.key < 0;
}

// An amount typed on a SELF row: with an SB row the SB row takes up the
// difference and this row keeps what was typed (the other side 0); without
// one this row is the balancing row and goes back to the others' difference.
void frmSISMaster::selfAmountTyped(dao::RowValues& v, bool received, dao::Currency typed)
{
    SISGridRow g = SISGridRow::of(v);
    const int slot = g.key;
    dao::Currency recvd, dep;
    if (hasSBRow(slot)) {
        (received ? recvd : dep) = typed;
    } else {
        // The typed figure is not used on this path. With 1,000 received and 800 deposited
        // elsewhere, typing 500 on either side still ends as a deposit of 200.
        dao::Currency othersR, othersD;
        for (const auto& [key, e] : work_) {
            if (key == slot) continue;
            othersR += e.row.amtRecvd;
            othersD += e.row.amtDeposit;
        }
        const SISBalance b = SISBalancingAmounts(othersR, othersD);
        recvd = b.received;
        dep = b.deposited;
    }
    g.entry.row.amtRecvd = recvd;
    g.entry.row.amtDeposit = dep;
    g.putInto(v, SISGridRow::amountCells());
    // work_ has to hold the new amounts before BalanceRelationship runs, because that sums work_
    // and not the cells. With 1,000 received, 800 deposited and 150 typed here as a deposit, the
    // SB row then comes to a deposit of 50.
    for (auto& [key, e] : work_) {
        if (key != slot) continue;
        e.row.amtRecvd = recvd;
        e.row.amtDeposit = dep;
    }
    // Passing this row's key keeps the call from changing the row when it is itself the balancing
    // one.
    BalanceRelationship(slot);
    RefreshTotals(&v);
}

ui::RowVerdict frmSISMaster::checkCell(int row, int column, dao::RowValues& v)
{
    const std::string name = grid_->entryModel()->column(column).name;
    SISGridRow g = SISGridRow::of(v);
    const std::uint8_t type = SISTypeCode(g.typeName);
    if (name == "RcvdAmount" || name == "DepAmount") {
        // Reads the cell's own text and not the converted row, where unreadable text has already
        // become zero and could no longer be refused.
        const std::optional<dao::Currency> typed = sisTypedMoney(v[name]);
        if (!typed) return ui::RowVerdict::refuse("Please enter the amount in figures");
        selfAmountTyped(v, name == "RcvdAmount", *typed);
        return ui::RowVerdict::accept();
    }
    if (name == "AccountType") {
        if (type == 0) return ui::RowVerdict::refuse("Please select A/c type");
        // The first row stays the relationship's MIS row.
        if (row == 0 && type != kSisMIS) return ui::RowVerdict::refuse("The first A/c of a relationship is its MIS A/c");
        // The cell gets the scheme's standard name in place of what was typed. The client and
        // account picked under the earlier type no longer apply, so they are cleared.
        v[name] = data::rules::GetSchemeName(type);
        sisClearAccountCells(v);
        return ui::RowVerdict::accept();
    }
    if (name == "IndividualSNo") {
        const std::int32_t indv = g.entry.row.individualSNo;
        if (indv <= 0) return ui::RowVerdict::refuse("Please select Individual");
        static const dao::RowMap<SISGridRow> picked = SISGridRow::rowMap().only({"IndividualName", "AccountNo"});
        g.entry.individualName = data::GetName::GetIndvName(indv);
        // An account belongs to one client, so the earlier account must go as soon as another
        // client is picked. If no account is filled in below, checkRow refuses the row until one
        // is chosen.
        g.entry.row.accountIdNo.clear();
        g.putInto(v, picked);
        // Without a type there is no scheme to search for accounts, so only the client's name is
        // filled in.
        if (type == 0) return ui::RowVerdict::accept();
        const std::vector<SISAccountChoice> all = SISAccountsOf(type, indv);
        // The client is emptied along with the account, yet the cell is accepted, so the user can
        // leave it and pick someone else. SELF rows are exempt because they can stand without an
        // account.
        if (all.empty() && type != kSisSELF) {
            sisClearAccountCells(v);
            widgets::MsgBox(data::rules::GetSchemeName(type) + " A/c does not exist", smb::OKOnly | smb::Information);
            return ui::RowVerdict::accept();
        }
        if (type == kSisSELF && all.empty()) {
            SISAccountChoice none;
            none.accountType = kSisSELF;
            // checkRow refuses an empty account number, so "0" is what lets a SELF row without an
            // account be accepted. Its opening and maturity dates are taken from the effective
            // period in the form.
            none.accountNo = "0";
            none.openDate = mhdEffectiveDateFrom_->date().value_or(dao::Date());
            none.maturity = mhdEffectiveDateUpto_->date().value_or(dao::Date());
            fillFromAccount(row, v, none);
        } else if (type == kSisSB || all.size() == 1) {
            // An SB row takes the first SB account; one account fills the row.
            fillFromAccount(row, v, all.front());
        }
        // Otherwise the user picks the account from the row's list.
        return ui::RowVerdict::accept();
    }
    if (name == "AccountNo") {
        const std::string& no = g.entry.row.accountIdNo;
        // The accounts are read again for the row's present type and client, so a number typed by
        // hand passes only if it is one of theirs. The match also supplies the amount, branch and
        // dates.
        const std::vector<SISAccountChoice> all = SISAccountsOf(type, g.entry.row.individualSNo);
        const auto it = std::find_if(all.begin(), all.end(), [&](const SISAccountChoice& a) { return a.accountNo == no; });
        if (it == all.end()) return ui::RowVerdict::refuse("Please select the A/c from the list");
        fillFromAccount(row, v, *it);
    }
    return ui::RowVerdict::accept();
}

// The gate into work_: a row is stored only after its type, client and account are present and the
// account is free to use. Each refusal before the storing step leaves bRowAccepted_ as it was,
// which keeps Add from going on after a failed new row.
ui::RowVerdict frmSISMaster::checkRow(int row, dao::RowValues& v)
{
    SISGridRow g = SISGridRow::of(v);
    const std::uint8_t type = SISTypeCode(g.typeName);
    if (type == 0) return ui::RowVerdict::refuse("Please select A/c type");
    if (row == 0 && type != kSisMIS) return ui::RowVerdict::refuse("The first A/c of a relationship is its MIS A/c");
    if (g.entry.row.individualSNo <= 0) return ui::RowVerdict::refuse("Please select Individual");
    if (g.entry.row.accountIdNo.empty()) return ui::RowVerdict::refuse("Please select the A/c");
    SISMasterEntry e = g.entry;
    // The grid cells carry the type only by name, so the code is set here before the entry is
    // stored.
    e.row.accountType = type;
    const int slot = g.key;
    const std::string key = SISRowKey(type, e.row.accountIdNo);
    const auto same = std::find_if(work_.begin(), work_.end(), [&](const auto& w) {
        // The row's own item is skipped, otherwise committing an unchanged row would report the
        // account as a duplicate of itself.
        return w.first != slot && SISRowKey(w.second.row.accountType, w.second.row.accountIdNo) == key;
    });
    if (same != work_.end()) {
        // An SB or SELF account taken again replaces its earlier row.
        if (type != kSisSB && type != kSisSELF) return ui::RowVerdict::refuse("This A/c already exist");
        // Done before the row's own item is looked up, because erasing shifts the items and would
        // make an earlier lookup invalid.
        work_.erase(same);
    }
    const auto mine = std::find_if(work_.begin(), work_.end(), [&](const auto& w) { return w.first == slot; });
    // A row that still holds the account it was accepted with is not tested again; only a new or
    // changed account is looked for in existing relationships.
    const bool sameAccount = mine != work_.end() && mine->second.row.accountType == type &&
                             mine->second.row.accountIdNo == e.row.accountIdNo;
    if (!sameAccount && InExistingRelationship(type, e.row.accountIdNo, mhdMachineDate_->date().value_or(dao::Date::today())))
        return ui::RowVerdict::refuse(ExistingRelationshipMessage(type), "Kalvo Dunet",
                                      widgets::msgbox::OKOnly | widgets::msgbox::Information);
    if (mine != work_.end()) {
        mine->second = e;
    } else {
        const int k = nextKey_++;
        work_.emplace_back(k, e);
        g.key = k;
        // The new key goes back into the row's cells, so the next edit of this row replaces its
        // item and does not add another.
        g.putInto(v, SISGridRow::keyCell());
        emptyRowWaiting_ = false;
    }
    bRowAccepted_ = true;
    const int committed = mine != work_.end() ? slot : work_.back().first;
    BalanceRelationship(committed);
    RefreshTotals();
    return ui::RowVerdict::accept();
}

// The first SB row (else the first SELF row) takes the difference of the
// others again, so that it never carries a negative amount.
void frmSISMaster::BalanceRelationship(int exceptSlot)
{
    // An SB row is preferred wherever it stands in the list; a SELF row balances only when there
    // is no SB row.
    auto balancing = std::find_if(work_.begin(), work_.end(), [](const auto& w) { return w.second.row.accountType == kSisSB; });
    if (balancing == work_.end())
        balancing = std::find_if(work_.begin(), work_.end(), [](const auto& w) { return w.second.row.accountType == kSisSELF; });
    // Without a balancing row the difference stays open, and cmdOKClick then asks for one. The row
    // named by the caller is also left alone, as its amounts have just been settled.
    if (balancing == work_.end() || balancing->first == exceptSlot) return;
    dao::Currency r, d;
    for (const auto& [key, e] : work_) {
        // The old balance is left out of the sums, so the new one depends only on the other rows
        // and running this twice gives the same result.
        if (key == balancing->first) continue;
        r += e.row.amtRecvd;
        d += e.row.amtDeposit;
    }
    const SISBalance b = SISBalancingAmounts(r, d);
    balancing->second.row.amtRecvd = b.received;
    balancing->second.row.amtDeposit = b.deposited;
    ui::EntryGridModel* m = grid_->entryModel();
    // Finds the grid row by key and changes its two amounts in place. Rebuilding the grid here
    // would discard the row being edited, since this runs from within the cell and row checks.
    for (int row = 0; row < m->rowCount(); ++row) {
        dao::RowValues v = m->rowValues(row);
        SISGridRow g = SISGridRow::of(v);
        if (g.key != balancing->first) continue;
        g.entry.row.amtRecvd = b.received;
        g.entry.row.amtDeposit = b.deposited;
        g.putInto(v, SISGridRow::amountCells());
        m->markStored(row, v);
    }
}

void frmSISMaster::cmdDeleteClick()
{
    const QModelIndex cur = grid_->currentIndex();
    // A current cell alone is not enough: without a selection nothing is deleted, so a stray click
    // on Delete does no harm to a row that is not marked.
    if (!cur.isValid() || !grid_->selectionModel()->hasSelection()) return;
    const int row = cur.row();
    const SISGridRow shown = grid_->entryModel()->record(row, SISGridRow::rowMap());
    // The other rows depend on the first MIS row, so deleting it empties the relationship, after a
    // question. Deleting any other row asks nothing.
    if (row == 0 && shown.typeName == "MIS") {
        if (widgets::MsgBox("All Records Beside MIS will also be Lost!!", smb::YesNo | smb::Question) != smb::Yes)
            return;
        work_.clear();
        // Both flags are reset before AddGridRow, which would otherwise return without adding the
        // blank row.
        emptyRowWaiting_ = false;
        bRowAccepted_ = true;
        AddGridRow(false);
        lblTotalAmountReceived_->setText("0.00");
        lblTotalAmountDeposited_->setText("0.00");
    } else {
        const int key = shown.key;
        // Key -1 means the blank row, which exists only through this flag; the rebuild below then
        // leaves it out.
        if (key < 0) emptyRowWaiting_ = false;
        // The balancing SB or SELF row goes with any deleted row and is entered again.
        std::erase_if(work_, [key](const auto& w) {
            // Deleting the RD row from a relationship of MIS, RD and SB rows therefore leaves the
            // MIS row alone. Codes 1 and 10 are the SB and SELF types.
            return w.first == key || w.second.row.accountType == 1 || w.second.row.accountType == 10;
        });
        FillGridFromWork();
        RefreshTotals();
    }
    bRowAccepted_ = true;
}

void frmSISMaster::cmdOKClick()
{
    // Takes in the row still being edited, so that it counts in the totals. If the row is refused,
    // the save stops here and the grid keeps it.
    if (!grid_->commitRow()) return;
    const dao::Currency r = totalReceived();
    const dao::Currency d = totalDeposited();
    // The two sides must match exactly. With 1,000 received and 1,200 deposited the message names
    // a deficit of 200; with the figures exchanged, an excess of 200.
    if (r != d) {
        const std::string text = r < d ? "from which the Deficit amount of " + sisPlainAmount(d - r) + " is to be Received."
                                       : "into which the Excess amount of " + sisPlainAmount(r - d) + " is to be deposited.";
        widgets::MsgBox("Please specify the SB A/c or SELF A/c  \n" + text, smb::OKOnly | smb::Information);
        return;
    }
    // Asked again because the number may have been taken since the form proposed it. A false
    // result also means the text is a valid number, so typedNumber() can be dereferenced below.
    if (RelationshipNoExists()) return;
    SISHeader header;
    header.sisNo = *typedNumber();
    header.defnDt = mhdMachineDate_->date().value_or(dao::Date());
    header.effFromDt = mhdEffectiveDateFrom_->date().value_or(dao::Date());
    header.effUptoDt = mhdEffectiveDateUpto_->date().value_or(dao::Date());
    std::vector<SISWorkRow> rows;
    // The rows are passed on in the order they were accepted; the keys serve the grid only and are
    // not saved.
    for (const auto& [key, e] : work_) rows.push_back(e.row);
    try {
        // Scoped to the try block, so the busy cursor is gone before the failure or success
        // message appears.
        widgets::BusyCursor busy;
        SaveSISMaster(header, rows, dao::Date::today().year(), currentAgencyRules());
    } catch (const std::exception& e) {
        // Nothing was written: the rows stay for the user to mend.
        widgets::MsgBox(std::string("The relationship was not saved: ") + e.what(), smb::OKOnly | smb::Critical);
        return;
    }
    widgets::MsgBox("Updated", smb::OKOnly | smb::Information);
    // Sent before close(), since the window deletes itself on closing. Listeners get the number
    // that was just saved.
    emit ProcessOver(1, header.sisNo, true);
    close();
}

// Created without a parent. The delete-on-close attribute set in the constructor frees it, so a
// caller must not keep the pointer after the window is closed.
QWidget* newSISMasterForm() { return new frmSISMaster(); }

}  // namespace kd::schemes::sis
