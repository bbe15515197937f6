/*
 * Lists accounts closed in a date range, by scheme and holder, and prints the ticked ones on the
 * SB-7A form. The list is refreshed when a control loses focus: eventFilter() calls controlLeft(),
 * which compares the control with its remembered value, sets changed_ on a difference and calls
 * FillGrid(). FillGrid() does nothing unless changed_ is set, and replaces rows_ and the grid
 * together. cmdOk_Click() first runs the same path for the filter controls, then finds the ticked
 * rows in rows_ by key and hands them to the report engine.
 */
#include <letters/frm_pr_closure.h>

#include <letters/crpt_closure.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <ui/rptlayout.h>
#include <ui/rptparams.h>
#include <widgets/busycursor.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>
#include <quillon/rpt_ids.h>

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <map>
#include <set>

namespace kd::letters {

namespace {

using ui::EntryColumn;
using ui::EntryKind;

constexpr const char* kClsrBadDate = "Enter a valid date (dd/mm/yyyy).";
constexpr const char* kClsrKey = "Key";

// A zero date means no date and goes to the grid as Null.
dao::Variant clsrDateCell(dao::Date d) { return d.isZero() ? dao::Variant(dao::Null) : dao::Variant(d); }

void clsrSay(const std::string& text, int style = widgets::msgbox::OKOnly | widgets::msgbox::Exclamation)
{
    widgets::MsgBox(text, style, widgets::kProgramTitleCaps);
}

// The schemes whose closures are listed, one box each; RD is ticked.
QGroupBox* clsrSchemeFrame(QWidget* form, std::array<QCheckBox*, kClosureSchemeCount>& checks)
{
    auto* frame4 = new QGroupBox("Scheme Type", form);
    frame4->setObjectName("Frame4");
    auto* schemes = new QHBoxLayout(frame4);
    // The order must follow ClosureScheme: the index gives the label here, and currentFilter()
    // uses it again as the place in schemes.
    const char* const boxNames[kClosureSchemeCount] = {"chkRD", "chkFD", "chkPPF", "chkSCSS", "chkNSC", "chkKVP",
                                                        "chkMIS"};
    for (std::size_t i = 0; i < kClosureSchemeCount; ++i) {
        auto* box = new QCheckBox(ClosureSchemeLabel(static_cast<ClosureScheme>(i)), frame4);
        box->setObjectName(boxNames[i]);
        schemes->addWidget(box);
        checks[i] = box;
    }
    checks[0]->setChecked(true);
    return frame4;
}

QGroupBox* clsrDateRange(QWidget* form, widgets::DateBox*& from, widgets::DateBox*& upto)
{
    auto* dates = new QGroupBox("Date Range", form);
    dates->setObjectName("fraDateRange");
    auto* dl = new QHBoxLayout(dates);
    from = new widgets::DateBox(dates);
    from->setObjectName("mhdDateFrom");
    upto = new widgets::DateBox(dates);
    upto->setObjectName("mhdDateUpto");
    auto* lblFrom = new QLabel("From", dates);
    lblFrom->setObjectName("lblFrom");
    auto* lblUpto = new QLabel("Upto", dates);
    lblUpto->setObjectName("lblUpto");
    for (widgets::DateBox* b : {from, upto}) b->setNoDateMessage(kClsrBadDate);
    dl->addWidget(lblFrom);
    dl->addWidget(from);
    dl->addWidget(lblUpto);
    dl->addWidget(upto);
    dl->addStretch();
    return dates;
}

// FillGrid() addresses the cells by the first name given for each column, so a column renamed here
// must be renamed there too. The key must stay at index 9, counted from 0, where the constructor
// hides it.
std::vector<EntryColumn> clsrPreMatColumns()
{
    return {
        EntryColumn::shown("Name", "Name", EntryKind::Text, 30),
        EntryColumn::shown("A/C Type", "Type", EntryKind::Text, 5),
        EntryColumn::shown("A/C No.", "A/C No.", EntryKind::Text, 14),
        EntryColumn::shown("Start Date", "Start Date", EntryKind::Date, 11),
        EntryColumn::shown("Depo Amount", "Depo Amt", EntryKind::Money, 12),
        EntryColumn::shown("Pre-Mature Date", "Date", EntryKind::Date, 11),
        EntryColumn::shown("Pre-Mat Amount", "Amount", EntryKind::Money, 12),
        {kClosureTick, "Print", EntryKind::Tick},
        EntryColumn::shown("PO", "PO", EntryKind::Text, 24),
        EntryColumn::shown(kClsrKey, "Key", EntryKind::Text),
    };
}

}  // namespace

FrmPrClosure::FrmPrClosure(QWidget* parent) : QWidget(parent), layout_(std::make_unique<ui::RptLayoutChoice>())
{
    setObjectName(kClosureFormName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("A/C Closure Form -S.B. 7A");
    layout_->report = kRptSB7A;

    QGroupBox* frame4 = clsrSchemeFrame(this, checks_);
    QGroupBox* dates = clsrDateRange(this, from_, upto_);

    // The first of last month to today (January: from 1 December).
    const dao::Date today = dao::Date::today();
    // On 15 March this gives 1 February. In January the month passed is 0, which serial() carries
    // back to December of the year before.
    from_->setDate(dao::Date::serial(today.year(), today.month() - 1, 1));
    upto_->setDate(today);

    subscriber_ = new widgets::QDBCombo(this);
    subscriber_->setObjectName("QDBSubscriber");
    auto* lblIndv = new QLabel("Subscriber :", this);
    lblIndv->setObjectName("lblIndv");
    lblIndv->setBuddy(subscriber_);
    SetSubscriberCombo();

    grid_ = new ui::EntryGrid(this);
    grid_->setObjectName("GridListPreMat");
    grid_->setColumns(clsrPreMatColumns());
    grid_->setColumnHidden(9, true);
    // Ticks are the window's own: nothing is stored.
    grid_->setStoreOnLeave(false);

    cmdOk = new QPushButton("      &Ok", this);
    cmdOk->setObjectName("cmdOk");
    cmdCancel = new QPushButton("      &Cancel", this);
    cmdCancel->setObjectName("cmdCancel");

    auto* top = new QHBoxLayout;
    top->addWidget(frame4);
    top->addWidget(dates);
    auto* who = new QHBoxLayout;
    who->addWidget(lblIndv);
    who->addWidget(subscriber_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(who);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(1000, 520);

    // Routes the controls' loss of focus to eventFilter(). The constructor does not read the
    // closures itself; the list waits for a control to be left.
    for (QCheckBox* b : checks_) b->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{from_, upto_, subscriber_}) w->installEventFilter(this);
    connect(cmdOk, &QPushButton::clicked, this, &FrmPrClosure::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);

    ui::installFormBehaviour(this);
}

// Placed here because destroying layout_, a unique_ptr, needs the complete type of what it holds.
FrmPrClosure::~FrmPrClosure() = default;

void FrmPrClosure::SetSubscriberCombo()
{
    // Individual 1 is the placeholder of "no holder": never offered.
    ui::fillCombo(subscriber_, ui::lookup(ui::look::Clients), [](dao::Recordset& rs) {
        // Null and empty are ruled out before toLong() is asked for a number.
        const dao::Variant v = rs.value("Indv_Sno");
        return !v.isNull() && !v.isEmpty() && v.toLong() > 1;
    });
}

std::int32_t FrmPrClosure::chosenSubscriber() const
{
    // 1 or less is no holder: every holder is listed.
    const std::int32_t v = subscriber_->LongValue();
    return v > 1 ? v : 0;
}

// A box with no date would give a zero date, but FillGrid() has checked both boxes before it calls
// this. The agency is read at each call, so the list follows the one selected at that moment.
ClosureFilter FrmPrClosure::currentFilter() const
{
    ClosureFilter f;
    for (std::size_t i = 0; i < kClosureSchemeCount; ++i) f.schemes[i] = checks_[i]->isChecked();
    f.from = from_->date().value_or(dao::Date());
    f.upto = upto_->date().value_or(dao::Date());
    f.agency = gnSelAgntSno;
    f.subscriber = chosenSubscriber();
    return f;
}

bool FrmPrClosure::eventFilter(QObject* watched, QEvent* event)
{
    // The filter merely watches: the event goes on to the control, which still handles its own
    // loss of focus.
    if (event->type() == QEvent::FocusOut) controlLeft(watched);
    return QWidget::eventFilter(watched, event);
}

// Notes whether the control differs from its last remembered value. With both dates valid, ticking
// FD and leaving the box sets changed_ and reads the list; leaving it again untouched does not.
void FrmPrClosure::controlLeft(QObject* control)
{
    for (std::size_t i = 0; i < kClosureSchemeCount; ++i) {
        if (control != checks_[i]) continue;
        const bool now = checks_[i]->isChecked();
        // Or-ed, so a change still waiting to be listed, say behind an unfinished date, is not
        // lost when an unchanged control is left.
        changed_ = changed_ || now != rememberedSchemes_[i];
        rememberedSchemes_[i] = now;
    }
    for (auto [box, remembered] : {std::pair{from_, &rememberedFrom_}, std::pair{upto_, &rememberedUpto_}}) {
        if (control != box) continue;
        // Compared as text, not as a date, so an unfinished entry counts as a change too.
        const std::string text = box->text().toStdString();
        changed_ = changed_ || text != *remembered;
        *remembered = text;
    }
    if (control == subscriber_) {
        // Compared after chosenSubscriber() has turned values of 1 or less into 0, so a move from
        // 0 to 1 is no change.
        const std::int32_t now = chosenSubscriber();
        if (now != rememberedSubscriber_) {
            rememberedSubscriber_ = now;
            changed_ = true;
        }
    }
    FillGrid();
}

void FrmPrClosure::FillGrid()
{
    if (!changed_) return;
    // A box holding no date lists nothing new: the box itself says why,
    // and the list stays as it was until a date is there.
    if (!from_->isValidDate() || !upto_->isValidDate()) return;
    // Cleared before the read and set again if it fails; otherwise one failure would leave the old
    // list in place until some control changed.
    changed_ = false;

    ui::EntryGridModel* m = grid_->entryModel();
    std::set<std::string> ticked;
    // Collected before setRows() replaces the rows, and by key, since a row's position can differ
    // in the new list.
    for (int r : m->tickedRows(kClosureTick)) ticked.insert(m->value(r, kClsrKey).toString());

    std::vector<ClosureRow> found;
    try {
        // Lives inside the try, so the busy cursor is gone before the catch shows its message.
        widgets::BusyCursor busy;
        found = ClosureRows(gdbPos, gdbAgent, gdbCommon, currentFilter());
    } catch (const std::exception& e) {
        clsrSay(std::string("The closed accounts could not be listed.\n") + e.what(),
                widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        // Read again at the next leaving.
        changed_ = true;
        return;
    }
    std::vector<dao::RowValues> cells;
    cells.reserve(found.size());
    for (const ClosureRow& r : found) {
        const std::string key = r.key();
        cells.push_back({{"Name", r.name},
                         {"A/C Type", std::string(ClosureSchemeLabel(r.scheme))},
                         {"A/C No.", r.acntNo},
                         {"Start Date", clsrDateCell(r.start)},
                         {"Depo Amount", r.depo},
                         {"Pre-Mature Date", clsrDateCell(r.closed)},
                         {"Pre-Mat Amount", r.paid},
                         // A row still listed keeps the tick the user gave it.
                         {kClosureTick, ticked.count(key) != 0},
                         {"PO", r.po},
                         {kClsrKey, key}});
    }
    // Replaced after the read has succeeded, so a failure keeps the old list. Both change together
    // because cmdOk_Click() looks up the grid's keys in rows_.
    rows_ = std::move(found);
    m->setRows(std::move(cells));
}

void FrmPrClosure::cmdOk_Click()
{
    // Must come first: FillGrid() returns silently on a bad date, and Ok would then print from the
    // earlier list.
    for (widgets::DateBox* b : {from_, upto_}) {
        if (b->isValidDate()) continue;
        clsrSay(kClsrBadDate);
        b->setFocus();
        b->selectAll();
        return;
    }
    // A value typed and not yet left (Ok by its access key) counts as left.
    for (QCheckBox* b : checks_) controlLeft(b);
    controlLeft(from_);
    controlLeft(upto_);
    controlLeft(subscriber_);

    ui::EntryGridModel* m = grid_->entryModel();
    if (rows_.empty()) {
        clsrSay("No closed account is listed for the schemes and dates chosen.");
        return;
    }
    // Read after the controlLeft() calls, which may have refilled the grid and dropped rows that
    // were ticked.
    const std::vector<int> ticked = m->tickedRows(kClosureTick);
    if (ticked.empty()) {
        clsrSay("Tick the accounts to print in the Print column.");
        return;
    }
    // The shared_ptr keeps the engine alive until the print returns.
    const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
    if (!engine) {
        clsrSay("The report engine is not ready.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    quillon::clsRptID id;
    // If no layout is settled, nothing is printed and the ticks stay.
    if (!layout_->settle(*engine, id, this)) return;
    auto report = std::make_shared<CrptClosure>();
    report->agencyName = ClosureAgencyName(gdbCommon, gnSelAgntSno);
    // By key: a heading click may have sorted the grid since it was filled.
    std::map<std::string, const ClosureRow*> byKey;
    // The pointers stay valid because rows_ is not changed while the map is in use.
    for (const ClosureRow& r : rows_) byKey[r.key()] = &r;
    for (int r : ticked)
        if (auto it = byKey.find(m->value(r, kClsrKey).toString()); it != byKey.end())
            report->rows.push_back(*it->second);
    quillon::clsRptPrintParams params;
    params.bPrintToScreen = true;
    try {
        widgets::BusyCursor busy;
        engine->print(report, id, params);
    } catch (const std::exception& e) {
        clsrSay(std::string("The SB-7A forms could not be printed.\n") + e.what(),
                widgets::msgbox::OKOnly | widgets::msgbox::Critical);
    }
    // The ticks stay for another print.
}

// The form deletes itself on close, so no pointer to it is kept here.
void openFrmPrClosure() { shell::addChild(new FrmPrClosure()); }

}  // namespace kd::letters
