// The multiple-deposit window: its controls, the fill of a page, the row
// check and Ok.
#include <rd/deposit.h>
#include <rd/deposit_run.h>
#include <rd/services.h>
#include <rd/rd_posting_util.h>
#include <rd/form_parts.h>
#include <rd/multi_deposit_form.h>
#include "rd/multi_deposit_grid.h"

#include <kd/data/account_entry.h>
#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/periods.h>
#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/choices.h>
#include <ui/entrygrid.h>
#include <ui/formdesc.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/format.h>
#include <dao/text.h>

#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

namespace kd::schemes::rd {

namespace {

namespace mmb = widgets::msgbox;

using multi_grid::MdGridRow;
using multi_grid::mdCell;
using multi_grid::mdDateOf;
using multi_grid::mdSame;
using posting::curOf;
// A row of the grid as it is now, by every column it holds.
multi_grid::MdGridRow mfRow(const ui::EntryGrid* g, int row)
{
    return g->entryModel()->record(row, multi_grid::MdGridRow::gridColumns());
}
// The deposit modes of a grid's list ("* New *" is no way of paying).
std::function<void(widgets::QDBCombo*)> mfModes(int helpType)
{
    return [helpType](widgets::QDBCombo* c) { ui::fillCombo(c, ui::codeList(helpType)); };
}

// Every column either grid shows; each grid names the ones it shows, in its
// order, with its own caption where the two differ.
struct MfColumnDef {
    const char* name;
    const char* caption;
    ui::EntryKind kind;
    bool readOnly;
    int width;
};

constexpr MfColumnDef kMfColumnDefs[] = {
    {"Indv_Name", "Individual", ui::EntryKind::Text, true, 20},
    {"Acnt_No", "A/c No", ui::EntryKind::Text, true, 10},
    {"Card_No", "Card No", ui::EntryKind::Text, true, 0},
    {"Pass_Date", "Start Date", ui::EntryKind::Date, true, 0},
    {"Deno_Cnt", "Depo. Count", ui::EntryKind::Integer, true, 0},
    {"Regular_Bal", "A/c Bal.", ui::EntryKind::Money, true, 12},  // balances run to lakhs
    {"Deno_Amt", "Denomination", ui::EntryKind::Money, true, 0},
    {"FUP_Date", "Due Date", ui::EntryKind::Date, true, 0},
    {"Wdrl_Balance", "Wdrl. Balance", ui::EntryKind::Money, true, 0},
    {"Recv", "Receive", ui::EntryKind::Tick, false, 0},
    {"Due_Collection", "Collection Due", ui::EntryKind::Money, false, 0},
    {"Tran_Date", "Depo. Date", ui::EntryKind::Date, false, 0},
    {"Mnth", "Months", ui::EntryKind::Integer, false, 0},
    {"Wdrl_Repay", "Wdrl. Repay", ui::EntryKind::Button, false, 0},
    {"Depo_Amt", "Depo. Amt", ui::EntryKind::Money, true, 12},
    {"Panelty", "Penalty", ui::EntryKind::Money, false, 0},
    {"Rebate", "Rebate", ui::EntryKind::Money, false, 0},
    {"Total", "Total", ui::EntryKind::Money, true, 12},
    {"Depo_By", "Deposit By", ui::EntryKind::CodeList, false, 12},
    {"Chk_No", "Cheque No", ui::EntryKind::Text, false, 0},
    {"Chk_Date", "Chq. Date", ui::EntryKind::Date, false, 0},
    {"Bank_Name", "Bank Name", ui::EntryKind::Text, false, 15},
    {"TotalChqAmt", "Total Chq Amt", ui::EntryKind::Money, false, 0},
};

struct MfShown {
    const char* name;
    const char* caption = nullptr;  // null: the column's own
};

std::vector<ui::EntryColumn> mfGridColumns(const std::vector<MfShown>& shown, int modesHelpType)
{
    std::vector<ui::EntryColumn> cols;
    for (const MfShown& s : shown) {
        const MfColumnDef* d = std::find_if(std::begin(kMfColumnDefs), std::end(kMfColumnDefs),
                                            [&](const MfColumnDef& x) { return std::string_view(x.name) == s.name; });
        ui::EntryColumn c;
        c.name = d->name;
        c.caption = s.caption ? s.caption : d->caption;
        c.kind = d->kind;
        c.readOnly = d->readOnly;
        c.width = d->width;
        if (c.kind == ui::EntryKind::Money) c.format = "0.00";  // amounts always with two decimals
        if (c.name == "Depo_By") c.codeList = mfModes(modesHelpType);
        if (c.name == "Chk_No") c.maxLength = 12;
        if (c.name == "Bank_Name") c.maxLength = 50;
        cols.push_back(std::move(c));
    }
    return cols;
}

// The up-to-date grid shows every column, in the table's order.
std::vector<ui::EntryColumn> mfAllColumns()
{
    std::vector<MfShown> every;
    for (const MfColumnDef& d : kMfColumnDefs) every.push_back({d.name});
    return mfGridColumns(every, 19);
}

std::vector<ui::EntryColumn> mfRegularColumns()
{
    return mfGridColumns({{"Indv_Name"}, {"Acnt_No"}, {"Card_No"}, {"Pass_Date"}, {"Deno_Amt"},
                          {"Deno_Cnt", "Depo Count"}, {"Regular_Bal"}, {"Wdrl_Balance", "Wdrl. Bal."}, {"Recv"},
                          {"Due_Collection"}, {"Depo_By"}, {"Wdrl_Repay"}, {"Chk_No"}, {"Chk_Date", "Cheque Date"},
                          {"Bank_Name"}},
                         30);
}

// The row's advance cheques, only read here, their amounts as they always showed.
std::vector<ui::EntryColumn> mfChequeColumns()
{
    using K = ui::EntryKind;
    using C = ui::EntryColumn;
    std::vector<C> c = {C::shown("SNo", "S.No.", K::Integer), C::shown("Chq_No", "Adv.Chq.No.", K::Integer),
                        C::shown("Cheque_Date", "Adv.Chq.Date", K::Date), C::shown("Bank_Name", "Bank Name", K::Text, 20),
                        C::shown("Amnt", "Amount", K::Money, 12)};
    c.back().format = "0.00";
    c.back().grouped = false;
    return c;
}

// What the year or month box holds when it names no year or month of the
// monthly list (which then lists nothing); nullopt when it does.
std::optional<std::string> mfYearFault(const QComboBox* year)
{
    const QString t = year->currentText().trimmed();
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (fourDigits.match(t).hasMatch()) return std::nullopt;
    return "Invalid Year \"" + t.toStdString() + "\": type the year in four digits.";
}
std::optional<std::string> mfMonthFault(const QComboBox* month)
{
    const QString t = month->currentText().trimmed();
    if (data::rules::GetMonthNo(t.toStdString()) != 0) return std::nullopt;
    return "Invalid Month \"" + t.toStdString() + "\": choose a month from January to December.";
}

// The account columns a sort may use.
constexpr int kMfAllAccountCols = 9;
constexpr int kMfRegularAccountCols = 8;

// The window below its modes: the dues' filters, the two modes' grids, the
// advance cheques of the row, and the page's status with the commands.
ui::FormDesc mfWindowDesc()
{
    using K = ui::EntryKind;
    ui::FormDesc d;
    // The mode with its month or date.
    d.sideBySide()
        .section()
        .options("", {}, "fraDepoOption",
                 {{"0", "Regular Monthly Due", "OptDepoOption0"}, {"1", "Due Upto Date", "OptDepoOption1"}})
        .boxed("    Year           Month", "fraRegular")
        .section({}, 2)
        .list("", {}, "cmbYear", {})
        .list("", {}, "cmbMonth", {})
        .end()
        .boxed({}, "fraUpto")
        .section()
        .field("", "Date :", "mhdUptodate", K::Date)
        .end()
        .end()
        .bar()
        .combo("", "Family", "qdbFamily", ui::lookup(ui::look::FamilyNames))
        .combo("", "Subscriber", "QDBSubscriber", ui::lookup(ui::look::Clients))
        .field("", "Schedule No", "txtScheduleNo")
        .field("", "Date of Deposit", "mhdDepDate", K::Date)
        .grid("GrdRegular", mfRegularColumns())
        .grid("GrdAll", mfAllColumns())
        .boxed("Advance Cheque Information", "FraAdvChqInfo")
        .section()
        .note("", "lblAdvChqInfo")
        .grid("SSDBGAdvChq", mfChequeColumns())
        .end()
        .bar()
        .field("", {}, "txtStatus")
        .derived()
        .note("", "lblPosted");
    for (const auto& [name, caption] : {std::pair{"cmdPrev", "&Prev 50"}, std::pair{"cmdNext", "&Next 50"},
                                        std::pair{"cmdSelect", "&Select All"}, std::pair{"cmdDeselect", "&Deselect All"},
                                        std::pair{"cmdAscen", "&Ascending"}, std::pair{"cmdDesc", "&Descending"},
                                        std::pair{"cmdDeposit", "&Ok"}, std::pair{"cmdCancel", "&Cancel"}})
        d.button(name, caption);
    return d;
}

}  // namespace

frmRDMultiDeposit::frmRDMultiDeposit(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmRDMultiDeposit");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("RD Multiple Deposit         ( **  Deposit upto 50 A/c Dues in single lot)");
    buildUi();

    // The lists are filled before the list of dues is read, once.
    filling_ = true;
    // The year list covers the agency's accounts' terms.
    for (const int y : RDTermYears(kd::gdbPos, kd::gbGroupMode ? std::optional<std::int32_t>(static_cast<std::int32_t>(kd::gnAgntSno))
                                                               : std::nullopt))
        cmbYear_->addItem(QString::number(y));
    for (const std::string& m : data::periodMonthNames()) cmbMonth_->addItem(QString::fromStdString(m));

    const dao::Date today = dao::Date::today();
    mhdDepDate_->setDate(today);
    mhdUptodate_->setDate(today);
    cmbYear_->setEditText(QString::number(today.year()));
    cmbMonth_->setEditText(QString::fromStdString(data::fullMonthName(today.month())));
    filling_ = false;
    switchMode(RDMultiMode::Regular);

    // The focused control is coloured and Enter moves on like Tab, from the option buttons too.
    ui::installFormBehaviour(this);
}

frmRDMultiDeposit::~frmRDMultiDeposit() = default;

void frmRDMultiDeposit::buildUi()
{
    parts_ = std::make_unique<ui::FormFields>();
    parts_->build(this, mfWindowDesc());
    parts_->fillLookups();
    takeParts();
    connectButtons();
    connectChoices();
}

// The described controls, and what the grids do.
void frmRDMultiDeposit::takeParts()
{
    // The mode's code is its option's number, as the option buttons are named.
    options_ = parts_->get<ui::OptionGroup>("fraDepoOption");
    options_->setValue("0");
    cmbYear_ = parts_->get<QComboBox>("cmbYear");
    cmbMonth_ = parts_->get<QComboBox>("cmbMonth");
    // Any year or month may be typed, not only those listed.
    for (QComboBox* c : {cmbYear_, cmbMonth_}) c->setEditable(true);
    mhdUptodate_ = parts_->get<widgets::DateBox>("mhdUptodate");
    qdbFamily_ = parts_->get<widgets::QDBCombo>("qdbFamily");
    qdbSubscriber_ = parts_->get<widgets::QDBCombo>("QDBSubscriber");
    txtScheduleNo_ = parts_->get<QLineEdit>("txtScheduleNo");
    mhdDepDate_ = parts_->get<widgets::DateBox>("mhdDepDate");
    GrdRegular_ = parts_->grid("GrdRegular");
    GrdAll_ = parts_->grid("GrdAll");
    for (ui::EntryGrid* g : {GrdRegular_, GrdAll_}) {
        g->setRowCheck([this, g](int row, dao::RowValues& v) { return checkRow(g, row, v); });
        // The Ascending and Descending buttons sort by the headings clicked.
        g->setHeadingsChoose(true);
        connect(g, &ui::EntryGrid::rowStored, this,
                [this, g](int row) { checked_.erase(mfRow(g, row).rdId); });
        // The rows live in the grid until Ok posts them.
        g->setRowStore([](int, const dao::RowValues&) {});
        connect(g, &ui::EntryGrid::buttonClicked, this, [this](int row, int) { wdrlRepay(row); });
    }
    GrdAll_->setCellCheck([this](int row, int column, dao::RowValues& v) { return checkCell(row, column, v); });
    connect(GrdAll_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showAdvChqInfo(); });

    FraAdvChqInfo_ = parts_->box("FraAdvChqInfo");
    SSDBGAdvChq_ = parts_->grid("SSDBGAdvChq");
    FraAdvChqInfo_->hide();
}

void frmRDMultiDeposit::connectButtons()
{
    const auto on = [this](const char* name, auto slot) {
        connect(parts_->get<QPushButton>(name), &QPushButton::clicked, this, slot);
    };
    on("cmdPrev", [this] { prevPage(); });
    on("cmdNext", [this] { nextPage(); });
    on("cmdSelect", [this] { grid()->tickAll(grid()->entryModel()->columnOf("Recv"), true); });
    on("cmdDeselect", [this] { grid()->tickAll(grid()->entryModel()->columnOf("Recv"), false); });
    on("cmdAscen", [this] { sortList(false); });
    on("cmdDesc", [this] { sortList(true); });
    on("cmdDeposit", [this] { deposit(); });
    on("cmdCancel", [this] {
        // The page a posting read again holds nothing typed until a row is ticked or edited.
        if ((listAfterPost_ && !pageTyped()) ||
            widgets::MsgBox("Quit Y/N", mmb::YesNo | mmb::Question | mmb::DefaultButton2) == mmb::Yes)
            close();
    });
}

// Each choice fills the list again.
void frmRDMultiDeposit::connectChoices()
{
    options_->showWhileChosen("0", {parts_->box("fraRegular"), GrdRegular_});
    options_->showWhileChosen("1", {parts_->box("fraUpto"), GrdAll_});
    connect(options_, &ui::OptionGroup::valueChanged, this, [this](const QString& code) {
        const RDMultiMode m = code == "1" ? RDMultiMode::UptoDate : RDMultiMode::Regular;
        if (nDepoOption_ != m) switchMode(m);
    });
    for (QComboBox* c : {cmbYear_, cmbMonth_})
        connect(c, &QComboBox::editTextChanged, this, [this] {
            if (!filling_) fill();
        });
    // The other mode reads no year or month: going to it is never held up.
    new RDLeaveRefusal(cmbYear_, [this] { return mfYearFault(cmbYear_); }, options_);
    new RDLeaveRefusal(cmbMonth_, [this] { return mfMonthFault(cmbMonth_); }, options_);
    // The lot's day that has not come is told as its box is left, as a row's is; the posting refuses it again.
    new RDLeaveRefusal(
        mhdDepDate_,
        [this]() -> std::optional<std::string> {
            const std::optional<dao::Date> d = mhdDepDate_->date();
            if (d && data::StartsAfterToday(*d)) return std::string(kDepoDateAhead);
            return std::nullopt;
        },
        options_);
    connect(txtScheduleNo_, &QLineEdit::editingFinished, this, [this] {
        // An emptied box lifts the filter again.
        bScheduleFilter_ = !txtScheduleNo_->text().trimmed().isEmpty();
        fill();
    });
    connect(mhdUptodate_, &widgets::TypedBox::Validate, this, [this] {
        if (nDepoOption_ == RDMultiMode::UptoDate) fill();
    });
    connect(qdbFamily_, &widgets::QDBCombo::codeChanged, this, [this] { fill(); });
    connect(qdbSubscriber_, &widgets::QDBCombo::codeChanged, this, [this] { fill(); });
}

ui::EntryGrid* frmRDMultiDeposit::grid() const
{
    return nDepoOption_ == RDMultiMode::UptoDate ? GrdAll_ : GrdRegular_;
}

clsRDDeposit* frmRDMultiDeposit::rowDeposit(int row) const
{
    if (row < 0 || row >= grid()->entryModel()->rowCount()) return nullptr;
    const auto it = oRDDepo_.find(mfRow(grid(), row).rdId);
    return it == oRDDepo_.end() ? nullptr : it->second.get();
}

void frmRDMultiDeposit::switchMode(RDMultiMode m)
{
    nDepoOption_ = m;
    options_->setValue(m == RDMultiMode::UptoDate ? "1" : "0");
    FraAdvChqInfo_->hide();
    fill();
}

RDMultiQuery frmRDMultiDeposit::query() const
{
    RDMultiQuery q;
    q.agency = currentRDAgencyRules();
    q.mode = nDepoOption_;
    q.year = cmbYear_->currentText().trimmed().section(' ', 0, 0).toInt();
    q.month = data::rules::GetMonthNo(cmbMonth_->currentText().trimmed().toStdString());
    q.upto = mhdUptodate_->date().value_or(dao::Date());
    q.family = qdbFamily_->LongValue();
    q.subscriber = qdbSubscriber_->LongValue();
    if (bScheduleFilter_) q.scheduleNo = txtScheduleNo_->text().trimmed().toStdString();
    q.order = nDepoOption_ == RDMultiMode::UptoDate ? orderAll_ : orderReg_;
    q.descending = nDepoOption_ == RDMultiMode::UptoDate ? descAll_ : descReg_;
    q.page = nPageNo_;
    return q;
}

void frmRDMultiDeposit::fill()
{
    // Marked before the reading, so a write during it is taken for a later one.
    duesMark_ = RDMultiWrites();
    const RDMultiQuery q = query();
    // A chosen order needs the whole list; the file's order reads a page at a time.
    if (q.order.empty())
        dues_.clear();
    else
        dues_ = RDMultiDueRows(q);
    showPage();
}

void frmRDMultiDeposit::showPage()
{
    oRDDepo_.clear();
    checked_.clear();
    const RDMultiQuery q = query();
    RDMultiPage p = q.order.empty() ? RDMultiDues(q) : RDMultiPageOf(dues_, q);
    nDueCount_ = p.dueCount;
    filled_.clear();
    for (const dao::RowValues& r : p.rows) {
        const std::int32_t id = MdGridRow::of(r).rdId;
        auto d = std::make_unique<clsRDDeposit>();
        d->init(id, 0, false);
        oRDDepo_[id] = std::move(d);
        filled_[id] = r;
    }
    ui::EntryGrid* g = grid();
    g->setUpdatesEnabled(false);
    g->entryModel()->setRows(std::move(p.rows));
    g->setUpdatesEnabled(true);
    parts_->get<QLineEdit>("txtStatus")->setText(QString::fromStdString(RDMultiPageStatus(nPageNo_, nDueCount_)));
    // What an earlier Ok posted is not this list's news.
    parts_->get<QLabel>("lblPosted")->clear();
    showAdvChqInfo();
}

bool frmRDMultiDeposit::pageTyped() const
{
    const ui::EntryGridModel* m = grid()->entryModel();
    if (!m->tickedRows("Recv").empty()) return true;
    for (int r = 0; r < m->rowCount(); ++r)
        if (rowEdited(r)) return true;
    return false;
}

bool frmRDMultiDeposit::rowEdited(int row) const
{
    if (row < 0 || row >= grid()->entryModel()->rowCount()) return false;
    const dao::RowValues& now = grid()->entryModel()->rowValues(row);
    const auto it = filled_.find(MdGridRow::of(now).rdId);
    if (it == filled_.end()) return false;
    const dao::RowValues& was = it->second;
    for (const auto& [name, value] : now)
        if (QString::fromStdString(name).compare("Recv", Qt::CaseInsensitive) != 0 && !mdSame(value, mdCell(was, name.c_str())))
            return true;
    return false;
}

ui::RowVerdict frmRDMultiDeposit::checkRow(ui::EntryGrid* g, int row, dao::RowValues& values)
{
    if (g == GrdAll_) {
        // Cells changed without their own check (or refused by it) are worked
        // out here, in the order they depend on each other.
        const auto seen = checked_.find(MdGridRow::of(values).rdId);
        const dao::RowValues& base = seen != checked_.end() ? seen->second : g->entryModel()->storedValues(row);
        for (const char* col : {"Tran_Date", "Mnth", "Panelty", "Rebate", "Due_Collection"}) {
            if (mdSame(mdCell(values, col), mdCell(base, col))) continue;
            if (std::optional<std::string> fault = RDMultiCalcRow(values, col, currentRDAgencyRules())) {
                if (std::string(col) == "Due_Collection") g->entryModel()->adoptValues(row, values);
                return ui::RowVerdict::refuse(*fault);
            }
        }
    }
    if (std::optional<std::string> fault = RDMultiChequeFault(values)) return ui::RowVerdict::refuse(*fault);
    const std::int32_t mode = MdGridRow::of(values).depoBy;
    if (mode != 2 && mode != 6) chequeTotal(g, row, values);
    return ui::RowVerdict::accept();
}

ui::RowVerdict frmRDMultiDeposit::checkCell(int, int column, dao::RowValues& values)
{
    if (std::optional<std::string> fault = RDMultiCalcRow(values, GrdAll_->entryModel()->column(column).name,
                                                                 currentRDAgencyRules()))
        return ui::RowVerdict::refuse(*fault);
    checked_[MdGridRow::of(values).rdId] = values;
    return ui::RowVerdict::accept();
}

// One cheque may pay several accounts: its total is what it already paid in
// deposits not dishonoured plus the rows of the page carrying it, unless a
// larger total was typed on one of them.
void frmRDMultiDeposit::chequeTotal(ui::EntryGrid* g, int row, dao::RowValues& values)
{
    MdGridRow typed = MdGridRow::of(values);
    const std::string& chqNo = typed.chkNo;
    const dao::Date chqDate = *mdDateOf(typed.chkDate);
    const std::string key = dao::trimWhite(chqNo);
    ui::EntryGridModel* m = g->entryModel();
    const auto sameCheque = [&](const MdGridRow& r) {
        const std::optional<dao::Date> d = mdDateOf(r.chkDate);
        return d && *d == chqDate && dao::iequals(dao::trimWhite(r.chkNo), key);
    };
    dao::Currency lot, highest;
    std::vector<int> rows;
    for (int r = 0; r < m->rowCount(); ++r) {
        const MdGridRow v = r == row ? typed : mfRow(g, r);
        if (!sameCheque(v)) continue;
        rows.push_back(r);
        lot += g == GrdAll_ ? curOf(v.total) : v.deno;
        highest = std::max(highest, v.totalChqAmt.value_or(dao::Currency()));
    }
    const dao::Currency sum = RDPostedChequeAmount(chqNo, chqDate) + lot;
    const dao::Currency expected = sum > highest ? sum : highest;
    const dao::Currency entered = typed.totalChqAmt.value_or(dao::Currency());
    if (entered != dao::Currency() && entered == expected) return;
    if (widgets::MsgBox("Total Cheque Amount is : " + expected.toString() + "\r\nof ChqNo " + chqNo + " and not " +
                            entered.toString() + "\r\nDo you want to enter correct Amount !",
                        mmb::YesNo | mmb::Question) != mmb::Yes)
        return;
    typed.totalChqAmt = expected;
    multi_grid::mdPut(values, MdGridRow::chequeTotalCell(), typed);
    for (int r : rows)
        if (r != row) m->setRecord(r, MdGridRow::chequeTotalCell(), typed);
}

void frmRDMultiDeposit::deposit()
{
    // The monthly list's deposits are dated in its year and month: none without them.
    if (nDepoOption_ == RDMultiMode::Regular) {
        for (QComboBox* box : {cmbYear_, cmbMonth_})
            if (const std::optional<std::string> why = box == cmbYear_ ? mfYearFault(box) : mfMonthFault(box)) {
                widgets::MsgBox(*why, mmb::OKOnly);
                box->setFocus();
                return;
            }
    }
    ui::EntryGrid* g = grid();
    // The row being edited and every changed row are checked first; a refusal posts nothing.
    if (!g->commitRow()) return;
    if (!g->save()) return;
    ui::EntryGridModel* m = g->entryModel();
    const std::vector<int> ticked = m->tickedRows("Recv");
    int droppedEdits = 0;
    for (int r = 0; r < m->rowCount(); ++r)
        if (!std::binary_search(ticked.begin(), ticked.end(), r) && rowEdited(r)) ++droppedEdits;
    if (ticked.empty() && droppedEdits == 0) {
        fill();
        return;
    }
    if (droppedEdits > 0) {
        const std::string q = ticked.empty()
                                  ? "No account is ticked for deposit; the changes made on this page will be lost.\nReload the list?"
                                  : "The changes of " + std::to_string(droppedEdits) +
                                        " account(s) not ticked will be lost.\nPost the ticked accounts?";
        if (widgets::MsgBox(q, mmb::YesNo | mmb::Question | mmb::DefaultButton2) != mmb::Yes) return;
    }
    std::map<int, std::int64_t> chosen;
    if (nDepoOption_ == RDMultiMode::Regular && !chooseCheques(ticked, chosen)) return;

    const dao::Date depDate = mhdDepDate_->date().value_or(dao::Date::today());
    const RDMultiQuery q = query();
    // Writes since the list was read that were not this posting's: the list is read again, as a whole.
    const bool othersWrote = RDMultiWrites() != duesMark_;
    std::vector<std::int32_t> tried;
    int posted = 0;
    const auto postedSoFar = [&] {
        return posted == 0 ? std::string() : "\n" + std::to_string(posted) + " deposit(s) before it were posted.";
    };
    // The lot's statements prepared once for all its rows, each still its own transaction.
    std::optional<RDDepositRun> run;
    for (int r : ticked) {
        RDMultiPosting p;
        p.mode = nDepoOption_;
        p.row = m->rowValues(r);
        if (nDepoOption_ == RDMultiMode::UptoDate) {
            p.depoDate = mdDateOf(MdGridRow::of(p.row).tranDate).value_or(q.upto);
            p.chequeMarkDate = p.depoDate;
        } else {
            // A day beyond the month's end runs into the next month.
            p.depoDate = dao::Date::serial(q.year, q.month, depDate.day());
            p.chequeMarkDate = depDate;
            if (const auto c = chosen.find(r); c != chosen.end()) p.advanceCheque = c->second;
        }
        try {
            clsRDDeposit* depo = rowDeposit(r);
            if (!depo) continue;
            tried.push_back(depo->rdId());
            if (!run) run.emplace(depo->database());
            RDMultiPostRow(*depo, p, &*run);
            ++posted;
        } catch (const RDPostingRefused& e) {
            widgets::MsgBoxWhenNoTransaction("A/c No " + MdGridRow::of(p.row).acntNo + ": " + e.what() +
                                                 postedSoFar() + "\nThe accounts after it were not posted.",
                                             mmb::OKOnly);
            break;
        } catch (const std::exception& e) {
            widgets::MsgBoxWhenNoTransaction("The deposit of A/c No " + MdGridRow::of(p.row).acntNo +
                                                 " could not be saved; nothing of it was stored.\n" + e.what() +
                                                 postedSoFar() + "\nThe accounts after it were not posted.",
                                             mmb::OKOnly | mmb::Critical);
            break;
        }
    }
    if (posted > 0) listAfterPost_ = true;
    const RDMultiWriteMark now = RDMultiWrites();
    // In the file's order the page is simply read again.
    if (q.order.empty() || othersWrote || now.posVersion != duesMark_.posVersion ||
        now.agentVersion != duesMark_.agentVersion) {
        fill();
    } else {
        duesMark_ = now;
        RDMultiRefreshRows(dues_, q, tried);
        showPage();
    }
    // Told on the form, not in a box: a lot of fifty needs no more clicks.
    parts_->get<QLabel>("lblPosted")->setText(QString::number(posted) + " deposit(s) posted");
}

bool frmRDMultiDeposit::chooseCheques(const std::vector<int>& ticked, std::map<int, std::int64_t>& chosen)
{
    ui::EntryGridModel* m = GrdRegular_->entryModel();
    const RDMultiQuery q = query();
    for (int r : ticked) {
        const MdGridRow row = m->record(r, MdGridRow::gridColumns());
        if (row.depoBy != 3) continue;
        std::vector<RDPendingCheque> cheques = RDMonthCheques(row.rdId, q.year, q.month);
        if (cheques.size() < 2) continue;
        // The cheque named in the row is offered first.
        const std::string named = dao::trimWhite(row.chkNo);
        std::stable_partition(cheques.begin(), cheques.end(),
                              [&](const RDPendingCheque& c) { return std::to_string(c.chqNo) == named; });
        std::int64_t pick = 0;
        for (const RDPendingCheque& c : cheques) {
            const int a = widgets::MsgBox(
                "A/c No " + row.acntNo + " has " + std::to_string(cheques.size()) +
                    " advance cheques due in " + data::fullMonthName(q.month) + " " + std::to_string(q.year) +
                    ".\r\nMark cheque No " + std::to_string(c.chqNo) + " of " + c.chequeDate.toDmy() + ", " + c.bank +
                    ", " + data::IndianAmount(c.amount) +
                    " as deposited?",
                mmb::YesNoCancel | mmb::Question);
            if (a == mmb::Cancel) return false;
            if (a == mmb::Yes) {
                pick = c.chqNo;
                break;
            }
        }
        chosen[r] = pick;
    }
    return true;
}

void frmRDMultiDeposit::sortList(bool descending)
{
    ui::EntryGrid* g = grid();
    const int accountCols = nDepoOption_ == RDMultiMode::UptoDate ? kMfAllAccountCols : kMfRegularAccountCols;
    // The headings clicked, and whole columns chosen in the grid.
    std::set<int> chosen;
    for (int c : g->chosenColumns())
        if (c < accountCols) chosen.insert(c);
    for (const QModelIndex& i : g->selectionModel()->selectedIndexes())
        if (i.column() < accountCols) chosen.insert(i.column());
    std::vector<std::string> order;
    for (int c : chosen) order.push_back(g->entryModel()->column(c).name);
    auto& clause = nDepoOption_ == RDMultiMode::UptoDate ? orderAll_ : orderReg_;
    auto& desc = nDepoOption_ == RDMultiMode::UptoDate ? descAll_ : descReg_;
    clause = order;
    desc = descending;
    if (!order.empty()) fill();
}

// Another page of the sorted list read last, unless somebody wrote since; else the page read anew.
void frmRDMultiDeposit::turnPage()
{
    if (!query().order.empty() && RDMultiWrites() == duesMark_)
        showPage();
    else
        fill();
}

void frmRDMultiDeposit::nextPage()
{
    if (nDueCount_ / static_cast<double>(kRDMultiPageSize) > nPageNo_ + 1) {
        ++nPageNo_;
        turnPage();
    }
}

void frmRDMultiDeposit::prevPage()
{
    if (nPageNo_ > 0) {
        --nPageNo_;
        turnPage();
    }
}

void frmRDMultiDeposit::wdrlRepay(int row)
{
    clsRDDeposit* depo = rowDeposit(row);
    if (!depo) return;
    dao::Date d;
    if (nDepoOption_ == RDMultiMode::UptoDate) {
        d = mdDateOf(mfRow(grid(), row).tranDate).value_or(dao::Date::today());
    } else {
        const RDMultiQuery q = query();
        d = dao::Date::serial(q.year, q.month, dao::Date::today().day());
    }
    depo->WdrlRepay(d);
}

// From two pending cheques on, the account's advance cheques up to the date are listed.
void frmRDMultiDeposit::showAdvChqInfo()
{
    const int row = GrdAll_->currentIndex().row();
    const bool listed = nDepoOption_ == RDMultiMode::UptoDate && row >= 0 && row < GrdAll_->entryModel()->rowCount();
    const MdGridRow account = listed ? mfRow(GrdAll_, row) : MdGridRow();
    if (!listed || account.advChqCount <= 1) {
        FraAdvChqInfo_->hide();
        return;
    }
    const dao::Date upto = mhdUptodate_->date().value_or(dao::Date::today());
    std::vector<dao::RowValues> rows;
    for (const RDPendingCheque& c : RDPendingChequesUpto(account.rdId, upto))
        rows.push_back({{"SNo", static_cast<std::int32_t>(rows.size() + 1)}, {"Chq_No", c.chqNo},
                        {"Cheque_Date", c.chequeDate}, {"Bank_Name", c.bank}, {"Amnt", c.amount}});
    const int n = static_cast<int>(rows.size());
    SSDBGAdvChq_->entryModel()->setRows(std::move(rows));
    if (n == 0) {
        FraAdvChqInfo_->hide();
        return;
    }
    parts_->get<QLabel>("lblAdvChqInfo")->setText(QString::fromStdString(account.name) + " has " +
                            QString::number(n) + " Advance Cheque(s) Before " + QString::fromStdString(upto.toDmy()) +
                            ". By Marking 'Receive' Column All the Cheques Shown Below Will Be Marked as Deposited");
    FraAdvChqInfo_->show();
}

void openRDMultiDepositWindow(const shell::FormCall&) { shell::addChild(new frmRDMultiDeposit); }

}  // namespace kd::schemes::rd
