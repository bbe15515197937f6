#include <dailyrd/regular_deposit_form.h>

#include <dailyrd/rules.h>

#include <kd/data/account_closing.h>
#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <ui/entrygrid.h>
#include <ui/fitform.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <dao/clock.h>
#include <dao/format.h>
#include <dao/rowmap.h>

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <initializer_list>
#include <map>
#include <utility>

namespace kd::schemes::dailyrd {

namespace {

namespace mb = widgets::msgbox;
using ui::EntryColumn;
using ui::EntryKind;

// The grid's own columns: the subscriber's name and the padded number.
constexpr const char* kRdfName = "Indv_Name";
constexpr const char* kRdfAcNo = "AcNo";

dao::Currency rdfMoney(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(); }
std::optional<dao::Date> rdfDate(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    if (v.isText()) return widgets::DateBox::parse(QString::fromStdString(v.toString()));
    const dao::Date d = v.toDate();
    if (d.isZero()) return std::nullopt;
    return d;
}
std::int32_t rdfLong(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : static_cast<std::int32_t>(v.toLong()); }
bool rdfTicked(const dao::Variant& v) { return !v.isNull() && !v.isEmpty() && v.toBool(); }

// A line of the grid as a record. The received date and amount stay as the
// grid holds them: the line's check says what a blank or a bad value means.
struct DrdDepoLine {
    std::int32_t sr = 0, idNo = 0, tranId = 0, indvSno = 0;
    std::string name, acNo;
    dao::Variant startDate, dueDate, dueAmt, tranDate, tranAmt;
    bool recv = false;

    // The cells a receipt fills; the only ones a line's check writes back.
    static const dao::RowMap<DrdDepoLine>& receiptCells()
    {
        using L = DrdDepoLine;
        static const dao::RowMap<L> map =
            dao::RowMap<L>()
                .add({"Depo_Recv", [](L& l, const dao::Variant& v) { l.recv = rdfTicked(v); },
                      [](const L& l) { return std::optional<dao::Variant>(l.recv); }})
                .add("Tran_Date", &L::tranDate)
                .add("Tran_Amt", &L::tranAmt);
        return map;
    }
    static const dao::RowMap<DrdDepoLine>& rowMap()
    {
        using L = DrdDepoLine;
        // The keys and the subscriber are read, never put back.
        static const auto drdReadOnly = [](const char* column, std::int32_t L::*member) {
            return dao::RowMap<L>::Column{column, [member](L& l, const dao::Variant& v) { l.*member = rdfLong(v); }, {}};
        };
        static const dao::RowMap<L> map = [] {
            dao::RowMap<L> m = dao::RowMap<L>()
                                   .add("Sr", &L::sr)
                                   .add(kRdfName, &L::name)
                                   .add(kRdfAcNo, &L::acNo)
                                   .add("Start_Date", &L::startDate)
                                   .add("Due_Date", &L::dueDate)
                                   .add("Due_Amt", &L::dueAmt)
                                   .add(drdReadOnly("DlyRD_IdNo", &L::idNo))
                                   .add(drdReadOnly("Tran_Idno", &L::tranId))
                                   .add(drdReadOnly("Indv_Sno", &L::indvSno));
            for (const auto& c : receiptCells().columns()) m.add(c);
            return m;
        }();
        return map;
    }
    static DrdDepoLine of(const dao::RowValues& v)
    {
        DrdDepoLine l;
        rowMap().fromValues(v, l);
        return l;
    }
    // The cells of `map` into `row`; its other cells stay.
    void putInto(dao::RowValues& row, const dao::RowMap<DrdDepoLine>& map) const
    {
        for (auto& [column, value] : map.toValues(*this)) row[column] = std::move(value);
    }

    // The opening deposit of an account, which cannot be changed here.
    bool initialDue() const
    {
        const auto start = rdfDate(startDate), due = rdfDate(dueDate);
        return start && due && start->dateOnly() == due->dateOnly();
    }
};

std::vector<EntryColumn> rdfColumns()
{
    return {
        // Every date's lines of a large agency run past a hundred thousand: numbered whole.
        {.name = "Sr", .caption = "Sr", .kind = EntryKind::Integer, .width = 7, .readOnly = true},
        {.name = kRdfName, .caption = "Individual", .width = 20, .readOnly = true},
        {.name = kRdfAcNo, .caption = "A/c No", .width = 8, .readOnly = true},
        {.name = "UserDef_AccNo", .caption = "ID(User Def)", .width = 12, .readOnly = true},
        {.name = "Start_Date", .caption = "Start Date", .kind = EntryKind::Date, .width = 10, .readOnly = true},
        {.name = "Due_Date", .caption = "Due Date", .kind = EntryKind::Date, .width = 10, .readOnly = true},
        {.name = "Due_Amt", .caption = "Due Amount", .kind = EntryKind::Money, .width = 10, .readOnly = true},
        {.name = "Depo_Recv", .caption = "Depo Recd", .kind = EntryKind::Tick, .width = 8},
        {.name = "Tran_Date", .caption = "Recd. Date", .kind = EntryKind::Date, .width = 10},
        {.name = "Tran_Amt", .caption = "Recd. Amt", .kind = EntryKind::Money, .width = 10},
        {.name = "DlyRD_IdNo", .caption = "DlyRD_Idno", .kind = EntryKind::Integer, .readOnly = true},
        {.name = "Tran_Idno", .caption = "Tran_IdNo", .kind = EntryKind::Integer, .readOnly = true},
    };
}

// The sort key of each sortable column, in column order.
const std::map<std::string, DlyRDDepoKey, dao::ColumnNameLess>& rdfSortKeys()
{
    static const std::map<std::string, DlyRDDepoKey, dao::ColumnNameLess> keys{
        {kRdfName, DlyRDDepoKey::Subscriber}, {kRdfAcNo, DlyRDDepoKey::Account},
        {"UserDef_AccNo", DlyRDDepoKey::UserDef}, {"Start_Date", DlyRDDepoKey::Start},
        {"Due_Date", DlyRDDepoKey::Due},          {"Due_Amt", DlyRDDepoKey::DueAmt},
        {"Depo_Recv", DlyRDDepoKey::Received},    {"Tran_Date", DlyRDDepoKey::RecdDate},
    };
    return keys;
}

const ui::FormDesc& rdfDesc()
{
    static const ui::FormDesc d = ui::FormDesc()
                                      .section({}, 3)
                                      .field("", "Due Date", "mhdDepoDate", EntryKind::Date)
                                      .combo("", "Family", "qdbFamily", ui::lookup(ui::look::FamilyNames))
                                      .combo("", "Subscriber", "qdbSubscriber", ui::lookup(ui::look::Clients))
                                      .grid("GrdDeposit", rdfColumns())
                                      .hideColumns({"DlyRD_IdNo", "Tran_Idno"})
                                      .field("", "Total Collection", "mhrTotDepo").readOnly()
                                      .button("cmdSelect", "&Select All")
                                      .button("cmdDeselect", "&DeSelect All")
                                      .button("cmdAscen", "&Ascending")
                                      .button("cmdDesc", "&Descending")
                                      .button("cmdDeposit", "&Ok")
                                      .button("cmdCancel", "&Cancel");
    return d;
}

std::int32_t rdfComboValue(const widgets::QDBCombo* c)
{
    const dao::Variant v = c->Value();
    return v.isNull() || v.isEmpty() ? -1 : static_cast<std::int32_t>(v.toLong());
}

// A line's check; an accepted line's receipt cells come out as they are stored.
ui::RowVerdict drdCheckLine(DrdDepoLine& l)
{
    const auto recd = rdfDate(l.tranDate);
    const auto due = rdfDate(l.dueDate);
    if (l.initialDue() &&
        (!l.recv || rdfMoney(l.tranAmt) != rdfMoney(l.dueAmt) || !recd || recd->dateOnly() != due->dateOnly()))
        return ui::RowVerdict::refuse("Initial Deposit Information Can't Change!!!");
    if (l.recv) {
        // A negative amount is refused like a missing one.
        if (l.tranAmt.isText() || rdfMoney(l.tranAmt) <= dao::Currency())
            return ui::RowVerdict::refuse("Invalid Deposit Amount");
        if (!recd) return ui::RowVerdict::refuse("Invalid Deposit Date");
        const auto start = rdfDate(l.startDate);
        if (start && recd->dateOnly() < start->dateOnly()) return ui::RowVerdict::refuse(kDlyRDRecdBeforeStart);
        if (recd->dateOnly() > dao::Date::today().dateOnly()) return ui::RowVerdict::refuse(kDlyRDRecdAhead);
        l.tranDate = recd->dateOnly();
    } else {
        l.tranAmt = dao::Currency();
        l.tranDate = dao::Null;
    }
    return ui::RowVerdict::accept();
}

}  // namespace

frmDlyRDDeposit::frmDlyRDDeposit(QWidget* parent)
    : QWidget(parent),
      list_(std::make_unique<DlyRDDepositList>(gdbPos, gbGroupMode ? static_cast<std::int32_t>(gnAgntSno) : 0))
{
    setObjectName(kDlyRDDepositForm);
    setWindowTitle("Daily Deposit");
    setAttribute(Qt::WA_DeleteOnClose);
    buildUi();
    // A day's dues run long: the list opens with fifteen lines in view and
    // every column whole; the frame keeps the window within the area it is
    // shown in.
    const QSize laidOut = sizeHint();
    const QSize gridHint = GrdDeposit_->sizeHint();
    resize(std::max(laidOut.width(), laidOut.width() - gridHint.width() + ui::wholeColumnsWidth(GrdDeposit_)),
           std::max(laidOut.height(), laidOut.height() - gridHint.height() + ui::rowsInViewHeight(GrdDeposit_, 15)));
    listedDay_ = dao::Date::today().dateOnly();
    mhdDepoDate_->setDate(listedDay_);
    try {
        list_->openDate(listedDay_);
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what(), mb::OKOnly | mb::Exclamation);
    }
    fillGrid();
}

frmDlyRDDeposit::~frmDlyRDDeposit()
{
    // The boxes losing the focus as they go check nothing.
    closing_ = true;
}

void frmDlyRDDeposit::buildUi()
{
    fields_.build(this, rdfDesc());
    fields_.fillLookups();
    mhdDepoDate_ = fields_.get<widgets::DateBox>("mhdDepoDate");
    qdbFamily_ = fields_.get<widgets::QDBCombo>("qdbFamily");
    qdbSubscriber_ = fields_.get<widgets::QDBCombo>("qdbSubscriber");
    GrdDeposit_ = fields_.grid("GrdDeposit");
    mhrTotDepo_ = fields_.get<QLineEdit>("mhrTotDepo");
    mhrTotDepo_->setAlignment(Qt::AlignRight);
    for (auto [name, slot] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"cmdSelect", [this] { selectAll(); }},
             {"cmdDeselect", [this] { deselectAll(); }},
             {"cmdAscen", [this] { sortList(false); }},
             {"cmdDesc", [this] { sortList(true); }},
             {"cmdDeposit", [this] { deposit(); }},
             {"cmdCancel", [this] { cancel(); }}})
        connect(fields_.get<QPushButton>(name), &QPushButton::clicked, this, slot);
    GrdDeposit_->setHeadingsChoose(true);
    GrdDeposit_->setRowCheck([this](int, dao::RowValues& v) { return checkRow(v); });
    GrdDeposit_->setRowStore([this](int, const dao::RowValues& v) { storeRow(v); });
    connect(GrdDeposit_, &ui::EntryGrid::rowStored, this, [this] {
        if (totalStale_) showTotal();
    });
    ui::EntryGridModel* m = GrdDeposit_->entryModel();
    connect(m, &ui::EntryGridModel::cellEdited, this, [this, m](int row, int column) {
        bChanged_ = true;
        if (m->column(column).name == "Depo_Recv") fillReceipt(row, rdfTicked(m->value(row, "Depo_Recv")));
    });
    connect(GrdDeposit_, &ui::EntryGrid::allTicked, this, [this, m](int, bool ticked) {
        bChanged_ = true;
        for (int r = 0; r < m->rowCount(); ++r) fillReceipt(r, ticked);
    });

    connect(mhdDepoDate_, &widgets::TypedBox::Validate, this, [this] { dateChanged(); });
    // A line being edited is stored before another list replaces it.
    connect(qdbFamily_, &widgets::QDBCombo::codeChanged, this, [this] {
        if (GrdDeposit_->save()) fillGrid();
    });
    connect(qdbSubscriber_, &widgets::QDBCombo::codeChanged, this, [this] {
        if (GrdDeposit_->save()) fillGrid();
    });
}

DlyRDDepoFilter frmDlyRDDeposit::filter() const
{
    DlyRDDepoFilter f;
    f.dueDate = mhdDepoDate_->date();
    if (f.dueDate) f.dueDate = f.dueDate->dateOnly();
    f.family = rdfComboValue(qdbFamily_);
    f.subscriber = rdfComboValue(qdbSubscriber_);
    f.order = order_;
    f.descending = descending_;
    return f;
}

void frmDlyRDDeposit::fillGrid()
{
    const DlyRDDepoFilter f = filter();
    DlyRDDepoTally tally;
    try {
        tally = list_->tally(f);
    } catch (const dao::Error& e) {
        widgets::MsgBox(e.description(), mb::OKOnly | mb::Exclamation);
    }
    GrdDeposit_->entryModel()->setPagedRows(static_cast<int>(tally.lines),
                                            [this, f](int first, int n) { return shownRows(f, first, n); }, {},
                                            kShownPage);
    showTotal(tally.total);
}

std::vector<dao::RowValues> frmDlyRDDeposit::shownRows(const DlyRDDepoFilter& f, int first, int n) const
{
    std::vector<dao::RowValues> rows = list_->rows(f, first, n);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        dao::RowValues& r = rows[i];
        // Only the cells the grid adds or shows otherwise are touched.
        const auto cell = [&r](const char* column) -> dao::Variant& { return r[column]; };
        cell("Sr") = dao::Variant(first + static_cast<int>(i) + 1);
        const std::int32_t indvSno = rdfLong(cell("Indv_Sno"));
        const auto joined = r.find(kDlyRDDepoHolderName);
        const dao::Variant name = joined == r.end() ? dao::Variant(dao::Null) : std::move(joined->second);
        if (joined != r.end()) r.erase(joined);
        // A client gone reads as GetName shows it.
        cell(kRdfName) = dao::Variant(indvSno <= 0      ? std::string()
                                      : name.isNull() ? data::GetName::GetIndvNmPst(indvSno)
                                                      : name.toString());
        cell(kRdfAcNo) = dao::Variant(DlyRDAccountNumber(rdfLong(cell("DlyRD_IdNo"))));
        dao::Variant& ticked = cell("Depo_Recv");
        ticked = dao::Variant(rdfTicked(ticked));
        // A due not received shows no date.
        dao::Variant& recd = cell("Tran_Date");
        if (!rdfDate(recd)) recd = dao::Null;
    }
    return rows;
}

void frmDlyRDDeposit::showTotal()
{
    dao::Currency total;
    try {
        total = list_->total(filter());
    } catch (const dao::Error&) {
    }
    showTotal(total);
}

void frmDlyRDDeposit::showTotal(dao::Currency total)
{
    totalStale_ = false;
    // Grouped as every amount the program shows (1,92,120.00).
    mhrTotDepo_->setText(QString::fromStdString(data::IndianAmount(total)));
}

void frmDlyRDDeposit::fillReceipt(int row, bool ticked)
{
    ui::EntryGridModel* m = GrdDeposit_->entryModel();
    if (ticked) {
        m->setValue(row, "Depo_Recv", true);
        m->setValue(row, "Tran_Amt", m->value(row, "Due_Amt"));
        m->setValue(row, "Tran_Date", m->value(row, "Due_Date"));
    } else {
        m->setValue(row, "Depo_Recv", false);
        m->setValue(row, "Tran_Amt", dao::Currency());
        m->setValue(row, "Tran_Date", dao::Null);
    }
}

ui::RowVerdict frmDlyRDDeposit::checkRow(dao::RowValues& v) const
{
    DrdDepoLine l = DrdDepoLine::of(v);
    const ui::RowVerdict verdict = drdCheckLine(l);
    if (verdict.accepted) l.putInto(v, DrdDepoLine::receiptCells());
    return verdict;
}

void frmDlyRDDeposit::storeRow(const dao::RowValues& v)
{
    const DrdDepoLine l = DrdDepoLine::of(v);
    list_->store(l.tranId, l.recv, rdfDate(l.tranDate), rdfMoney(l.tranAmt));
    bRowsStored_ = true;
    // Summed once the grid has stored all it was saving, not once a line.
    totalStale_ = true;
}

void frmDlyRDDeposit::selectAll() { sweep(true); }

void frmDlyRDDeposit::deselectAll() { sweep(false); }

void frmDlyRDDeposit::sweep(bool ticked)
{
    ui::EntryGridModel* m = GrdDeposit_->entryModel();
    if (m->rowCount() == 0) return;
    // Lines typed into go first, as the grid stores them; a refused one keeps
    // its input. The copy then holds every line as the grid does.
    if (!GrdDeposit_->save()) return;
    bChanged_ = true;
    // The lines picked, checked and stored in the copy in one go rather than
    // line by line: a day at a large agency has tens of thousands.
    DlyRDDepoSweep sweep;
    try {
        sweep = list_->sweepOf(filter(), ticked);
    } catch (const dao::Error& e) {
        widgets::MsgBox(e.description(), mb::OKOnly | mb::Exclamation);
        return;
    }
    // Lines that cannot be received (nothing due, or no due day) are not
    // among them: they stay unticked, as their own check would have them.
    if (sweep.lines == 0) return;
    try {
        list_->storeSweep(filter(), ticked);
    } catch (const dao::Error& e) {
        // Told as the grid tells a store that failed.
        widgets::MsgBoxWhenNoTransaction(e.description(), mb::OKOnly | mb::Critical, widgets::kProgramTitleCaps);
        return;
    }
    // The lines shown are read again from the copy.
    m->rereadRows();
    bRowsStored_ = true;
    showTotal();
}

void frmDlyRDDeposit::sortList(bool descending)
{
    order_.clear();
    descending_ = descending;
    const ui::EntryGridModel* m = GrdDeposit_->entryModel();
    for (int c : GrdDeposit_->chosenColumns()) {
        const auto k = rdfSortKeys().find(m->column(c).name);
        if (k != rdfSortKeys().end()) order_.push_back(k->second);
    }
    if (!order_.empty() && GrdDeposit_->save()) fillGrid();
}

bool frmDlyRDDeposit::postDeposits()
{
    // Every changed line is checked and stored first; a refusal keeps it.
    if (!GrdDeposit_->save()) return false;
    if (!bRowsStored_) return false;
    std::vector<DlyRDDepoChange> changes;
    try {
        changes = list_->changes();
    } catch (const dao::Error& e) {
        widgets::MsgBox(e.description(), mb::OKOnly | mb::Exclamation);
        return false;
    }
    int takenBack = 0;
    for (const DlyRDDepoChange& c : changes) takenBack += c.received ? 0 : 1;
    if (takenBack > 0 &&
        !widgets::goUiHelper().YesNoBox("Save", std::to_string(takenBack) +
                                                    " received deposit(s) will be marked not received. Continue?"))
        return false;
    try {
        list_->post(changes);
    } catch (const DlyRDDepoRefusal& e) {
        widgets::MsgBox(e.what(), mb::OKOnly | mb::Exclamation);
        return false;
    }
    showTotal();
    return true;
}

bool frmDlyRDDeposit::deposit()
{
    if (!postDeposits()) return false;
    bChanged_ = bRowsStored_ = false;
    fillGrid();
    return true;
}

void frmDlyRDDeposit::dateChanged()
{
    if (closing_) return;
    const std::optional<dao::Date> d = mhdDepoDate_->date();
    if (!mhdDepoDate_->isBlank() && (!d || d->year() > 2099)) {
        widgets::MsgBox("Invalid Due Deposit Date", mb::OKOnly | mb::Exclamation);
        mhdDepoDate_->setFocus();
        return;
    }
    // No dues are made for a day not come: the day lists nothing, and is told
    // so it is not taken for a day with nothing due.
    if (d) {
        if (const std::string ahead = data::paidAheadRefusal(*d, "Due Date"); !ahead.empty()) {
            widgets::MsgBox(ahead, mb::OKOnly | mb::Exclamation);
            mhdDepoDate_->setFocus();
        }
    }
    // Left on the day the list holds (every day for an empty box), nothing
    // changed: the list already follows the box.
    const std::optional<dao::Date> day = d ? std::optional<dao::Date>(d->dateOnly()) : std::nullopt;
    if (day == listedDay_ && !bChanged_) return;
    if (bChanged_) {
        if (pendingChanges() && widgets::goUiHelper().YesNoBox("Save", "Save Changes?")) {
            if (!postDeposits()) {
                // Back to the day listed; today for a list of every day.
                mhdDepoDate_->setDate(listedDay_.value_or(dao::Date::today().dateOnly()));
                return;
            }
        }
        bChanged_ = bRowsStored_ = false;
    }
    try {
        // An empty box lists every date and makes no dues.
        list_->openDate(day);
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what(), mb::OKOnly | mb::Exclamation);
    }
    listedDay_ = day;
    fillGrid();
}

bool frmDlyRDDeposit::pendingChanges() const
{
    if (!bChanged_) return false;
    // Ticks taken back again (Select All, then Deselect All) leave nothing to post.
    if (!GrdDeposit_->entryModel()->changedRows().empty()) return true;
    try {
        return !list_->changes().empty();
    } catch (const dao::Error&) {
        return true;
    }
}

void frmDlyRDDeposit::cancel()
{
    if (!widgets::goUiHelper().QuitBox("Quit Y/N")) return;
    if (pendingChanges() && widgets::goUiHelper().YesNoBox("Save", "Save Changes?") && !postDeposits()) return;
    closing_ = true;
    close();
}

void frmDlyRDDeposit::closeEvent(QCloseEvent* event)
{
    if (!closing_) {
        // The window's close box asks as Cancel does.
        event->ignore();
        cancel();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace kd::schemes::dailyrd
