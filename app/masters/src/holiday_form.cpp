/*
 * Lets the user view, add and change the weekly and festival holiday rules of a database, in one
 * form with two layouts. The constructor builds the widgets, fills the grids' columns and then
 * picks the add layout when no rules can be read, otherwise the edit layout; mode_ records the
 * choice and decides which grids are checked and saved. Edits gather in the grid models and set
 * changed_; nothing reaches the database before OK, which stores the open row, asks, validates and
 * saves, in that order. Event filters on grids, cell editors, calendars and two inputs supply the
 * keyboard handling.
 */
#include <masters/holiday_form.h>

#include <masters/holidays.h>

#include "form_helpers.h"

#include <kd/data/databases.h>
#include <ui/entrygrid.h>
#include <ui/fitform.h>
#include <ui/gridmask.h>
#include <ui/libmisc.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/error.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace kd::masters {

namespace {

namespace msgbox = widgets::msgbox;
using ui::EntryColumn;
using ui::EntryGrid;
using ui::EntryKind;
using ui::RowVerdict;

// One entry of a drop-down list. The grid cells hold the text and the holiday rules hold the code,
// so each text and each code must be unique within its list for hfTextOf and hfCodeOf to undo each
// other.
struct HfItem {
    const char* text;
    int code;
};

// The two drop-down lists of the weekly grids, in the order they are offered.
constexpr HfItem kHfFrequencies[] = {{"Every", 1},  {"First", 2}, {"Second", 3}, {"Third", 4},
                                     {"Fourth", 5}, {"Fifth", 6}, {"Last", 7}};
constexpr HfItem kHfWeekdays[] = {{"Sunday", 1},   {"Monday", 2}, {"Tuesday", 3}, {"Wednesday", 4},
                                  {"Thursday", 5}, {"Friday", 6}, {"Saturday", 7}};

// Looks a code up in one list: 7 gives "Last" among the frequencies but "Saturday" among the
// weekdays. A code outside the list gives an empty text, so the cell reads as blank and
// missingValues stops the save until something is chosen.
template <std::size_t N>
std::string hfTextOf(const HfItem (&items)[N], long code)
{
    for (const HfItem& i : items)
        if (i.code == code) return i.text;
    return {};
}

// The way back from cell text to code. The match is exact, including case, and text not in the
// list gives 0, which no entry uses.
template <std::size_t N>
int hfCodeOf(const HfItem (&items)[N], const std::string& text)
{
    for (const HfItem& i : items)
        if (text == i.text) return i.code;
    return 0;
}

// Column names as the grids carry them.
constexpr const char* kHfFreq = "AHldyFreq";
constexpr const char* kHfDow = "AHldyDOW";
constexpr const char* kHfEffFrom = "EffDtFr";
constexpr const char* kHfEffTo = "EffDtTo";
constexpr const char* kHfFestName = "AFestName";
constexpr const char* kHfFestDate = "AFestDate";
constexpr const char* kHfFestYear = "Year";
// Must match the position of kHfFestDate in the column list built in FillDayLists, since delegates
// and model indexes go by number while values are read by name.
constexpr int kHfDateColumn = 1;  // the Date column of both festival grids

// Text made only of spaces counts as blank too, so a cell holding "  " is refused like an empty
// one.
bool hfBlank(const dao::Variant& v) { return v.isNull() || v.isEmpty() || (v.isText() && dao::trim(v.toString()).empty()); }

// A cell that holds a date (not text that failed to be one).
bool hfIsDate(const dao::Variant& v) { return !hfBlank(v) && !v.isText() && v.isDate(); }

// A row is blank only when every column of it is. One filled cell makes it a typed row, which is
// then validated and saved.
bool hfRowBlank(const EntryGrid* grid, int row)
{
    for (const EntryColumn& c : grid->entryModel()->columns())
        if (!hfBlank(grid->entryModel()->value(row, c.name))) return false;
    return true;
}

// A year the festival list may carry.
bool hfYearValid(long long y) { return y >= 1900 && y <= 2999; }

void hfInfo(const std::string& title, const std::string& text) { widgets::goUiHelper().InfoBox(title, text); }

// A column editor of ours takes the column over from the grid's own one,
// which then no longer opens over it.
void hfTakeOverColumn(EntryGrid* grid, int column)
{
    // Works on the delegate set at this moment, so it has to run before the new one is installed;
    // afterwards it would cut off the new editor instead. The old delegate is only disconnected
    // here, not deleted.
    if (QAbstractItemDelegate* old = grid->itemDelegateForColumn(column)) {
        grid->removeEventFilter(old);
        QObject::disconnect(grid->selectionModel(), nullptr, old, nullptr);
    }
}

// A fixed drop-down list over a grid column, in the list's own order (the
// data-bound combo sorts by name). The cell holds the item's text.
class HfListColumn : public ui::GridColumnEditor {
public:
    // The takeover comes before bind for the reason given at hfTakeOverColumn. The items are held
    // as a copy, so the list passed in need not outlive the constructor.
    HfListColumn(EntryGrid* grid, int column, std::vector<HfItem> items)
        : ui::GridColumnEditor(25, grid), items_(std::move(items))
    {
        hfTakeOverColumn(grid, column);
        bind(grid, column);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(parent);
        combo->setFrame(false);
        for (const HfItem& i : items_) combo->addItem(QString::fromLatin1(i.text), i.code);
        // Qt selects the first item when a list without a selection is filled, so the selection is
        // cleared. This happens before the connect below, otherwise it would count as a choice.
        combo->setCurrentIndex(-1);
        // A choice shows in the cell at once.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] {
            // The method is const while signals are not, hence the cast. commitData leads the view
            // to call setModelData, which writes the text into the cell while the list is still
            // open.
            if (!loading_) emit const_cast<HfListColumn*>(this)->commitData(combo);
        });
        rememberEditor(combo);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (!combo) return;
        loading_ = true;
        // Text that is not in the list gives index -1, so the combo shows nothing selected. The
        // flag around this call keeps the index change from being committed back to the cell.
        combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
        loading_ = false;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* combo = qobject_cast<QComboBox*>(editor);
        // Writes only a real and different choice. Opening the list over "First" and leaving it
        // unchanged therefore writes nothing, and so does leaving it with no selection.
        if (combo && combo->currentIndex() >= 0 && combo->currentText() != index.data(Qt::EditRole).toString())
            model->setData(index, combo->currentText(), Qt::EditRole);
    }

private:
    std::vector<HfItem> items_;
    mutable bool loading_ = false;  // the cell's value going into the list is no choice
};

// The festival Date column is filled from the calendar only: no editor opens over it.
class HfCalendarOnly : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A null editor tells the view that the cell cannot be edited in place. calendarPicked writes
    // the date straight into the model instead.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

// Adding the grid to the layout makes the box its parent. commitGrids depends on that: it looks at
// the grid's parent to learn whether the box is hidden.
QGroupBox* hfBox(const char* caption, QWidget* inside)
{
    auto* box = new QGroupBox(QString::fromLatin1(caption));
    auto* l = new QVBoxLayout(box);
    l->addWidget(inside);
    return box;
}

void hfNamed(QWidget* w, const char* name) { w->setObjectName(name); }

}  // namespace

frmHolidayPO::frmHolidayPO(QWidget* parent) : frmHolidayPO(kd::gdbPos, parent) {}

// The order matters: build creates the widgets, FillDayLists gives the grids columns and checks,
// and only then may a layout put rows into them. Because closing deletes the form, it has to be
// created with new.
frmHolidayPO::frmHolidayPO(dao::Database db, QWidget* parent) : QWidget(parent), db_(std::move(db))
{
    setObjectName("frmHolidayPO");
    setWindowTitle("Post-Office Holidays ");
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    mode_ = AddLayout;
    FillDayLists();
    for (EntryGrid* g : {GrdDowHldyAdd_, GrdDowHldyEdit_, GrdFestHldyAdd_, GrdFestHldyEdit_})
        widgets::goUiHelper().GridSetup(g);
    // The tests run left to right, so the rules are read only from an open database. With no
    // connection or no stored rule there is nothing to edit, and the form starts with empty add
    // grids.
    if (!db_ || !db_.isOpen() || holidays::readRules(db_).empty())
        showAddLayout();
    else
        showEditLayout();
}

// The child widgets are deleted after this body, in the QWidget destructor. A focus change during
// that time would otherwise run the focusChanged handler, whose gridOf goes through grid pointers
// that may already be dangling.
frmHolidayPO::~frmHolidayPO()
{
    // The grids go before QObject would drop this connection.
    disconnect(qApp, nullptr, this, nullptr);
}

// Inputs first, because the layout and the connections use the pointers they set. Qt runs the
// filter installed last first, so FillDayLists, which installs the form's own filters, has to
// follow this method.
void frmHolidayPO::build()
{
    buildHolidayInputs();
    layOutHolidayTabs();
    connectHolidayControls();

    // Focus colouring and Enter as Tab first: the filters below run before it.
    ui::installFormBehaviour(this);
}

// The date range, the year, the four grids in their boxes and the two calendars.
void frmHolidayPO::buildHolidayInputs()
{
    mhEffDtFrom_ = new widgets::DateBox;
    hfNamed(mhEffDtFrom_, "mhEffDtFrom");
    mhEffDtTo_ = new widgets::DateBox;
    mhEffDtFrom_->setNoDateMessage("Effective Date From is not a valid date");
    mhEffDtTo_->setNoDateMessage("Effective Date To is not a valid date");
    hfNamed(mhEffDtTo_, "mhEffDtTo");
    mhFestYear_ = new widgets::IntBox;
    hfNamed(mhFestYear_, "mhFestYear");
    // The box takes any year from 0 up, so the lower limit of 1900 is enforced in ValidHolidays:
    // 1800 can be typed here but is refused on OK.
    mhFestYear_->setRange(0, 2999);
    mhFestYear_->setMaxLength(4);

    framDateRange_ = new QGroupBox("Effective Date Range");
    hfNamed(framDateRange_, "framDateRange");
    auto* range = new QHBoxLayout(framDateRange_);
    range->addWidget(new QLabel("From :"));
    range->addWidget(mhEffDtFrom_);
    range->addWidget(new QLabel("To :"));
    range->addWidget(mhEffDtTo_);
    range->addStretch();

    framHldYear_ = new QGroupBox;
    hfNamed(framHldYear_, "framHldYear");
    auto* year = new QHBoxLayout(framHldYear_);
    year->addWidget(new QLabel("Festival Holidays Year :"));
    year->addWidget(mhFestYear_);
    year->addStretch();

    // Loops over the addresses of the members, so that each new grid is stored in the form and not
    // in a loop copy.
    for (EntryGrid** g : {&GrdDowHldyAdd_, &GrdDowHldyEdit_, &GrdFestHldyAdd_, &GrdFestHldyEdit_}) {
        *g = new EntryGrid;
        (*g)->setStoreOnLeave(false);  // the rows are written by OK, all at once
    }
    hfNamed(GrdDowHldyAdd_, "GrdDowHldyAdd");
    hfNamed(GrdDowHldyEdit_, "GrdDowHldyEdit");
    hfNamed(GrdFestHldyAdd_, "GrdFestHldyAdd");
    hfNamed(GrdFestHldyEdit_, "GrdFestHldyEdit");
    boxDowAdd_ = hfBox("Add Day Of Week Based Holidays", GrdDowHldyAdd_);
    boxDowEdit_ = hfBox("Day Of Week Based Holidays", GrdDowHldyEdit_);
    boxFestAdd_ = hfBox("Add Festival Holidays", GrdFestHldyAdd_);
    boxFestEdit_ = hfBox("Festival Holidays", GrdFestHldyEdit_);

    Calendar1_ = new QCalendarWidget;
    hfNamed(Calendar1_, "Calendar1");
    Calendar2_ = new QCalendarWidget;
    hfNamed(Calendar2_, "Calendar2");
    const dao::Date today = dao::Date::today();
    for (QCalendarWidget* c : {Calendar1_, Calendar2_}) {
        c->setGridVisible(true);
        c->setSelectedDate(QDate(today.year(), today.month(), today.day()));
    }
}

// The two tabs (regular holidays, festivals) over the Add, OK and Cancel row.
void frmHolidayPO::layOutHolidayTabs()
{
    auto* framHldy = new QWidget;
    hfNamed(framHldy, "framHldy");
    auto* hl = new QVBoxLayout(framHldy);
    hl->addWidget(framDateRange_);
    hl->addWidget(boxDowAdd_);
    hl->addWidget(boxDowEdit_);

    auto* framFest = new QWidget;
    hfNamed(framFest, "framFest");
    auto* fl = new QHBoxLayout(framFest);
    auto* festLeft = new QVBoxLayout;
    festLeft->addWidget(framHldYear_);
    festLeft->addWidget(boxFestAdd_);
    festLeft->addWidget(boxFestEdit_);
    fl->addLayout(festLeft, 1);
    auto* calendars = new QVBoxLayout;
    calendars->addWidget(Calendar1_);
    calendars->addWidget(Calendar2_);
    calendars->addStretch();
    fl->addLayout(calendars);

    tabHldy_ = new QTabWidget;
    hfNamed(tabHldy_, "tabHldy");
    tabHldy_->addTab(framHldy, " Regular Holidays");
    tabHldy_->addTab(framFest, "Festivals");

    cmdAdd_ = new QPushButton("&Add");
    hfNamed(cmdAdd_, "cmdAdd");
    cmdOk_ = new QPushButton("&OK");
    hfNamed(cmdOk_, "cmdOk");
    cmdCancel_ = new QPushButton("&Cancel");
    hfNamed(cmdCancel_, "cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAdd_);
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);

    auto* top = new QVBoxLayout(this);
    top->addWidget(tabHldy_);
    top->addLayout(buttons);
}

// The buttons, the calendars' picks, Ctrl+1/Ctrl+2 and the cell editors' Ctrl+Delete.
void frmHolidayPO::connectHolidayControls()
{
    connect(cmdAdd_, &QPushButton::clicked, this, &frmHolidayPO::cmdAdd);
    connect(cmdOk_, &QPushButton::clicked, this, &frmHolidayPO::cmdOk);
    connect(cmdCancel_, &QPushButton::clicked, this, &QWidget::close);
    connect(Calendar1_, &QCalendarWidget::clicked, this,
            [this] { calendarPicked(Calendar1_, GrdFestHldyAdd_, false); });
    // changed_ is set before the pick, so a click here makes OK ask about saving even when the
    // edit grid has no row to take the date.
    connect(Calendar2_, &QCalendarWidget::clicked, this, [this] {
        changed_ = true;
        calendarPicked(Calendar2_, GrdFestHldyEdit_, false);
    });

    for (int key : {Qt::Key_1, Qt::Key_2}) {
        auto* sc = new QShortcut(QKeySequence(Qt::CTRL | key), this);
        // The shortcuts act only while the focus is inside this form, so other windows can use the
        // same keys.
        sc->setContext(Qt::WidgetWithChildrenShortcut);
        connect(sc, &QShortcut::activated, this, [this, key] { showTab(key == Qt::Key_1 ? 0 : 1); });
    }
    // A cell's editor hears Ctrl+Delete too: the filter goes on each one as it takes the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The grids are left out because FillDayLists already puts the filter on them. Removing it
        // before installing keeps a single filter on an editor that gets the focus repeatedly, and
        // puts it in front of the others.
        if (now && gridOf(now) && !qobject_cast<EntryGrid*>(now)) {
            now->removeEventFilter(this);
            now->installEventFilter(this);
        }
    });
}

// Finds the grid an object belongs to, be it the grid itself or a cell editor anywhere inside it.
// Objects that are no widgets, or that lie outside the four grids, give null.
ui::EntryGrid* frmHolidayPO::gridOf(QObject* o) const
{
    auto* w = qobject_cast<QWidget*>(o);
    for (EntryGrid* g : {GrdDowHldyAdd_, GrdDowHldyEdit_, GrdFestHldyAdd_, GrdFestHldyEdit_})
        if (w && (w == g || g->isAncestorOf(w))) return g;
    return nullptr;
}

// Ctrl+1 / Ctrl+2: the tab, and its input when the add layout shows it.
void frmHolidayPO::showTab(int tab)
{
    tabHldy_->setCurrentIndex(tab);
    QWidget* input = tab == 0 ? static_cast<QWidget*>(mhEffDtFrom_) : static_cast<QWidget*>(mhFestYear_);
    // Asked only after the tab switch, because a widget on a page not shown is not visible. In the
    // edit layout the frames around both inputs are hidden, so neither is given the focus here.
    if (input->isVisible()) input->setFocus();
}

// Sets up columns, column editors, row checks and event filters for all four grids. Columns come
// first, since the editors replace what is installed on column numbers 0 and 1.
void frmHolidayPO::FillDayLists()
{
    const std::vector<HfItem> freq(std::begin(kHfFrequencies), std::end(kHfFrequencies));
    const std::vector<HfItem> days(std::begin(kHfWeekdays), std::end(kHfWeekdays));
    auto listColumns = [&](EntryGrid* g) {
        new HfListColumn(g, 0, freq);
        new HfListColumn(g, 1, days);
        // The grid takes Enter before any column editor does.
        g->removeEventFilter(g);
        g->installEventFilter(g);
    };
    std::vector<EntryColumn> dow{{.name = kHfFreq, .caption = "Frequency", .width = 10},
                                 {.name = kHfDow, .caption = "Day Of Week", .width = 12}};
    GrdDowHldyAdd_->setColumns(dow);
    listColumns(GrdDowHldyAdd_);
    // The same list grows from two to four columns for the edit grid. There each rule carries its
    // own dates, while rows of the add grid share the range typed above them.
    dow.push_back({.name = kHfEffFrom, .caption = "Eff From", .kind = EntryKind::Date, .width = 11});
    dow.push_back({.name = kHfEffTo, .caption = "Eff UpTo", .kind = EntryKind::Date, .width = 11});
    GrdDowHldyEdit_->setColumns(dow);
    listColumns(GrdDowHldyEdit_);

    std::vector<EntryColumn> fest{{.name = kHfFestName, .caption = "Festival Name", .width = 24, .maxLength = 30},
                                  {.name = kHfFestDate, .caption = "Date", .kind = EntryKind::Date, .width = 11}};
    GrdFestHldyAdd_->setColumns(fest);
    fest.push_back({.name = kHfFestYear, .caption = "Year", .width = 6, .maxLength = 4});
    GrdFestHldyEdit_->setColumns(fest);
    for (EntryGrid* g : {GrdFestHldyAdd_, GrdFestHldyEdit_}) {
        hfTakeOverColumn(g, kHfDateColumn);
        g->setItemDelegateForColumn(kHfDateColumn, new HfCalendarOnly(g));
    }

    // Row checks: a refusal keeps the user on the row.
    auto refuse = [](const char* text, const char* title) {
        return RowVerdict::refuse(text, title, msgbox::OKOnly | msgbox::Information);
    };
    GrdDowHldyAdd_->setRowCheck([refuse](int, dao::RowValues& v) {
        if (hfBlank(v[kHfFreq])) return refuse("Select frequency of Week Days type", "Days Frequency");
        if (hfBlank(v[kHfDow])) return refuse("Select Week Day", "Week Day");
        return RowVerdict::accept();
    });
    GrdDowHldyEdit_->setRowCheck([refuse](int, dao::RowValues& v) {
        if (hfBlank(v[kHfFreq])) return refuse("Select frequency of Week Days type", "Days Frequency");
        if (hfBlank(v[kHfDow])) return refuse("select Week day", "Week Day");
        if (!hfIsDate(v[kHfEffFrom])) return refuse("Select Effective Date From", "Effective Date From");
        if (!hfIsDate(v[kHfEffTo])) return refuse("Select Effective Date UpTo", "Effective Date UpTo");
        // Equal dates pass: 01/03 to 01/03 is accepted, 02/03 to 01/03 is refused. The two checks
        // above guarantee that both values are dates before they are converted here.
        if (v[kHfEffFrom].toDate().dateOnly() > v[kHfEffTo].toDate().dateOnly())
            return refuse("Invalid Effective Date Range", "Date Range");
        return RowVerdict::accept();
    });
    auto festCheck = [refuse](dao::RowValues& v) {
        if (hfBlank(v[kHfFestName])) return refuse("Select Festival Name", "Festival Name");
        if (!hfIsDate(v[kHfFestDate])) return refuse("Select Festival Date", "Festival Date");
        return RowVerdict::accept();
    };
    GrdFestHldyAdd_->setRowCheck([festCheck](int, dao::RowValues& v) { return festCheck(v); });
    GrdFestHldyEdit_->setRowCheck([festCheck, refuse](int, dao::RowValues& v) {
        // Name and date are checked first, and their refusal is returned unchanged, so the user
        // sees one message at a time.
        RowVerdict verdict = festCheck(v);
        if (!verdict.accepted) return verdict;
        if (hfBlank(v[kHfFestYear])) return refuse("Select Year", "Festival Year");
        // A year that is no year would be written as the dates' year.
        bool ok = false;
        // The number has to fill the whole trimmed text: " 2024 " passes, "20a4" leaves ok false,
        // and "1899" is a number but out of range.
        const long long y = QString::fromStdString(dao::trim(v[kHfFestYear].toString())).toLongLong(&ok);
        if (!ok || !hfYearValid(y)) return refuse("Festival Year is between 1900 to 2999", "Festival Year");
        return RowVerdict::accept();
    });

    for (EntryGrid* g : {GrdDowHldyAdd_, GrdDowHldyEdit_, GrdFestHldyAdd_, GrdFestHldyEdit_}) {
        // Typing in the last row of an add grid fills it, so keepNewRow adds a fresh blank one
        // below. Edit grids get no such row.
        connect(g->entryModel(), &QAbstractItemModel::dataChanged, this, [this, g] {
            changed_ = true;
            if (g == GrdDowHldyAdd_ || g == GrdFestHldyAdd_) keepNewRow(g);
        });
        // Of the filters installed in this method, the form's comes last and so sees a key before
        // the grid's own filter does. That lets it claim Space or block typing in the Date column.
        g->installEventFilter(this);
    }
    for (QCalendarWidget* c : {Calendar1_, Calendar2_}) {
        c->installEventFilter(this);
        // Inside a QCalendarWidget the keys arrive at its inner table view, so the filter on the
        // calendar alone would miss them.
        for (QTableView* v : c->findChildren<QTableView*>()) v->installEventFilter(this);
    }
    for (QWidget* w : {static_cast<QWidget*>(mhEffDtTo_), static_cast<QWidget*>(mhFestYear_)})
        w->installEventFilter(this);
}

// Shows the widgets for new rules and hides those for stored ones. Both add grids are emptied and
// given their blank row, so anything typed in them before is gone.
void frmHolidayPO::showAddLayout()
{
    mode_ = AddLayout;
    boxDowEdit_->hide();
    boxFestEdit_->hide();
    Calendar2_->hide();
    cmdAdd_->hide();
    boxDowAdd_->show();
    boxFestAdd_->show();
    framDateRange_->show();
    framHldYear_->show();
    Calendar1_->show();
    for (EntryGrid* g : {GrdDowHldyAdd_, GrdFestHldyAdd_}) {
        g->entryModel()->setRows({});
        keepNewRow(g);
    }
}

void frmHolidayPO::showEditLayout()
{
    mode_ = EditLayout;
    boxDowAdd_->hide();
    boxFestAdd_->hide();
    framDateRange_->hide();
    framHldYear_->hide();
    Calendar1_->hide();
    boxDowEdit_->show();
    boxFestEdit_->show();
    Calendar2_->show();
    cmdAdd_->show();
    // Reads the rules afresh, so the edit grids start from what is stored.
    FillEditGrids();
}

// Splits the stored rules by type over the two edit grids and turns codes into list texts: a
// regular rule with whichthDay 2 and dayWeek 3 shows as "Second", "Tuesday". The dates lose any
// time part, and the add grids are emptied.
void frmHolidayPO::FillEditGrids()
{
    for (EntryGrid* g : {GrdDowHldyAdd_, GrdFestHldyAdd_}) g->entryModel()->setRows({});
    std::vector<dao::RowValues> weekly, festivals;
    for (const holidays::HolidayRule& r : holidays::readRules(db_)) {
        if (r.type == holidays::kRegular)
            weekly.push_back({{kHfFreq, hfTextOf(kHfFrequencies, r.whichthDay)},
                              {kHfDow, hfTextOf(kHfWeekdays, r.dayWeek)},
                              {kHfEffFrom, r.from.dateOnly()},
                              {kHfEffTo, r.upTo.dateOnly()}});
        else if (r.type == holidays::kFestival)
            festivals.push_back(
                {{kHfFestName, r.occasion}, {kHfFestDate, r.from.dateOnly()}, {kHfFestYear, r.festYear}});
    }
    GrdDowHldyEdit_->entryModel()->setRows(std::move(weekly));
    GrdFestHldyEdit_->entryModel()->setRows(std::move(festivals));
}

// The year is blanked along with the grids, so new festivals cannot be saved under a year left
// over from earlier; ValidHolidays asks for one. The date range keeps its contents.
void frmHolidayPO::cmdAdd()
{
    showAddLayout();
    mhFestYear_->setValue(std::nullopt);
}

// An add grid always ends in one blank row, where the next rule is typed.
void frmHolidayPO::keepNewRow(EntryGrid* grid)
{
    auto* m = grid->entryModel();
    // The count is tested first, so that an empty grid is never asked about row -1. A last row
    // that is still blank is kept, which stops repeated calls from piling up empty rows.
    if (m->rowCount() == 0 || !hfRowBlank(grid, m->rowCount() - 1)) m->appendRow();
}

void frmHolidayPO::removeCurrentRow(EntryGrid* grid)
{
    const int row = grid->currentIndex().row();
    if (row < 0 || row >= grid->entryModel()->rowCount()) return;
    // A row that is blank and unchanged is left alone, so Ctrl+Delete on the spare row of an add
    // grid neither removes it nor marks the form as changed.
    if (hfRowBlank(grid, row) && !grid->entryModel()->isRowChanged(row)) return;
    grid->revertRow(row);
    grid->entryModel()->removeRow(row);
    changed_ = true;
    // The removed row may have been the last one, so the blank row is restored if needed.
    if (grid == GrdDowHldyAdd_ || grid == GrdFestHldyAdd_) keepNewRow(grid);
}

void frmHolidayPO::focusGrid(EntryGrid* grid)
{
    // The tab is switched before the focus is set, because the grid cannot take the focus while
    // its page is hidden.
    tabHldy_->setCurrentIndex(grid == GrdDowHldyAdd_ || grid == GrdDowHldyEdit_ ? 0 : 1);
    grid->setFocus();
}

// Starts the calendar on the date already in the current row. If that cell holds no date, the
// calendar keeps its last selection. For the edit grid, opening it is enough to mark the form as
// changed.
void frmHolidayPO::openCalendar(EntryGrid* grid)
{
    QCalendarWidget* cal = grid == GrdFestHldyAdd_ ? Calendar1_ : Calendar2_;
    const QModelIndex cur = grid->currentIndex();
    if (cur.isValid()) {
        const dao::Variant d = grid->entryModel()->value(cur.row(), kHfFestDate);
        if (hfIsDate(d)) {
            const dao::Date date = d.toDate();
            cal->setSelectedDate(QDate(date.year(), date.month(), date.day()));
        }
    }
    if (grid == GrdFestHldyEdit_) changed_ = true;
    cal->show();
    cal->raise();
    cal->setFocus();
}

// Writes the calendar's date into the current row of the grid, or into the last row when no cell
// is current. A mouse pick stops on the Date cell; a key pick moves on as well.
void frmHolidayPO::calendarPicked(QCalendarWidget* calendar, EntryGrid* grid, bool byKey)
{
    auto* m = grid->entryModel();
    QModelIndex cur = grid->currentIndex();
    int row = cur.isValid() ? cur.row() : m->rowCount() - 1;
    if (row < 0) return;  // an edit grid without rows
    const QDate d = calendar->selectedDate();
    // The date is handed over as text with the day first, for example 25/12/2024. Writing to the
    // model directly is needed because the column has no editor.
    m->setData(m->index(row, kHfDateColumn), d.toString("dd/MM/yyyy"), Qt::EditRole);
    grid->raise();
    focusGrid(grid);
    if (!byKey) {
        grid->setCurrentIndex(m->index(row, kHfDateColumn));
        return;
    }
    // On from the Date cell as Tab would: the Year of an edit row; in the add
    // grid (no third column) the next row, after the row's checks.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Tab starts from the current cell, so the picked row is made current first if it is not
    // already. The event then passes this form's eventFilter, which lets Tab through on the Date
    // column.
    if (!grid->currentIndex().isValid() || grid->currentIndex().row() != row)
        grid->setCurrentIndex(m->index(row, kHfDateColumn));
    QApplication::sendEvent(grid, &tab);
}

// Stores the row being edited in each grid of the current layout. The first row refused by its
// check gets the focus and gives false, which makes cmdOk stop before it asks or saves anything.
bool frmHolidayPO::commitGrids()
{
    for (EntryGrid* g : {GrdDowHldyAdd_, GrdDowHldyEdit_, GrdFestHldyAdd_, GrdFestHldyEdit_}) {
        // isHidden and not isVisible: a grid on the other tab is not visible, yet its row still
        // has to be stored. The parent is asked too, because hiding a box does not mark the grid
        // inside it as hidden.
        if (g->isHidden() || g->parentWidget()->isHidden()) continue;
        const QModelIndex cur = g->currentIndex();
        // A grid with no open editor and no change in its current row is passed over, so an
        // untouched row, such as the spare one of an add grid, is not put through the row check.
        if (!g->openEditor() && (!cur.isValid() || !g->entryModel()->isRowChanged(cur.row()))) continue;
        if (!g->commitRow()) {
            focusGrid(g);
            return false;
        }
    }
    return true;
}

// Rows with a blank cell, from the first: the box, and the user put on the row.
bool frmHolidayPO::missingValues(EntryGrid* grid)
{
    auto* m = grid->entryModel();
    const bool addGrid = grid == GrdDowHldyAdd_ || grid == GrdFestHldyAdd_;
    for (int r = 0; r < m->rowCount(); ++r) {
        // In an edit grid a wholly blank row is not skipped and counts as missing values.
        if (addGrid && hfRowBlank(grid, r)) continue;  // the new row, not yet typed
        for (const EntryColumn& c : m->columns()) {
            if (!hfBlank(m->value(r, c.name))) continue;
            hfInfo("Missing Values", "Some values are missing ");
            focusGrid(grid);
            grid->setCurrentIndex(m->index(r, 0));
            return true;
        }
    }
    return false;
}

// Checks only the grids of the current layout. In the add layout the date range is required only
// if weekly rows were typed, and the year only if festival rows were. SaveHolidays relies on this
// when it reads those inputs without asking again.
bool frmHolidayPO::ValidHolidays()
{
    if (mode_ == EditLayout) {
        if (missingValues(GrdDowHldyEdit_)) return false;
        return !missingValues(GrdFestHldyEdit_);
    }
    auto rowsTyped = [](EntryGrid* g) {
        for (int r = 0; r < g->entryModel()->rowCount(); ++r)
            if (!hfRowBlank(g, r)) return true;
        return false;
    };
    // Blank and malformed dates get different messages, but both go on to the lines that show the
    // first tab and put the user in the box. True is returned only for a real date.
    auto dateBox = [this](widgets::DateBox* box, const char* blankTitle, const char* blankText, const char* name) {
        if (box->isBlank()) {
            hfInfo(blankTitle, blankText);
        } else if (!box->isValidDate()) {
            hfInfo(name, std::string(name) + " is not a valid date");
        } else {
            return true;
        }
        tabHldy_->setCurrentIndex(0);
        box->setFocus();
        return false;
    };
    if (rowsTyped(GrdDowHldyAdd_)) {
        if (!dateBox(mhEffDtFrom_, "Effective Date From Blank", "Effective Date From must not be blank",
                     "Effective Date From"))
            return false;
        if (!dateBox(mhEffDtTo_, "Effective Date To Blank", "Effective Date To must not be blank",
                     "Effective Date To"))
            return false;
        // To must be later than From, so equal dates are refused here. Both dates can be
        // dereferenced because dateBox has just accepted them.
        if (*mhEffDtTo_->date() <= *mhEffDtFrom_->date()) {
            hfInfo("Date Range", "Invalid Effective Date Range");
            tabHldy_->setCurrentIndex(0);
            mhEffDtFrom_->setFocus();
            return false;
        }
        if (missingValues(GrdDowHldyAdd_)) return false;
    }
    // Without festival rows a blank year is fine and the check ends here.
    if (!rowsTyped(GrdFestHldyAdd_)) return true;
    const auto year = mhFestYear_->value();
    if (!year || !hfYearValid(*year)) {
        hfInfo("Festival Year Zero or Blank", "Festival Year is between 1900 to 2999");
        tabHldy_->setCurrentIndex(1);
        mhFestYear_->setFocus();
        return false;
    }
    return !missingValues(GrdFestHldyAdd_);
}

// Turns the rows of the current layout into rules and passes them on: the add layout appends, the
// edit layout replaces. Call it only after ValidHolidays has accepted the form. Failures arrive as
// exceptions, which cmdOk handles.
void frmHolidayPO::SaveHolidays()
{
    std::vector<holidays::HolidayRule> rules;
    int everyWeekday = 0;
    auto weekly = [&](EntryGrid* g, bool rangeFromInputs) {
        auto* m = g->entryModel();
        for (int r = 0; r < m->rowCount(); ++r) {
            if (hfRowBlank(g, r)) continue;
            holidays::HolidayRule rule;
            rule.type = holidays::kRegular;
            rule.whichthDay = hfCodeOf(kHfFrequencies, m->value(r, kHfFreq).toString());
            rule.dayWeek = hfCodeOf(kHfWeekdays, m->value(r, kHfDow).toString());
            rule.from = rangeFromInputs ? *mhEffDtFrom_->date() : m->value(r, kHfEffFrom).toDate().dateOnly();
            rule.upTo = rangeFromInputs ? *mhEffDtTo_->date() : m->value(r, kHfEffTo).toDate().dateOnly();
            rule.occasion = holidays::kRegularText;
            // A monthly rule on the weekday of this save's "Every" rule adds nothing.
            if (rangeFromInputs && everyWeekday == 0 && rule.whichthDay == holidays::kEvery)
                everyWeekday = rule.dayWeek;
            rules.push_back(std::move(rule));
        }
    };
    // A pointer, so that null can mean "take each row's own Year". The add grid has no such column
    // and passes the one year typed above it. A festival lasts one day, so both its dates are the
    // same.
    auto festivals = [&](EntryGrid* g, const std::string* year) {
        auto* m = g->entryModel();
        for (int r = 0; r < m->rowCount(); ++r) {
            if (hfRowBlank(g, r)) continue;
            holidays::HolidayRule rule;
            rule.type = holidays::kFestival;
            rule.from = rule.upTo = m->value(r, kHfFestDate).toDate().dateOnly();
            rule.festYear = year ? *year : dao::trim(m->value(r, kHfFestYear).toString());
            rule.occasion = m->value(r, kHfFestName).toString();
            rules.push_back(std::move(rule));
        }
    };
    if (mode_ == AddLayout) {
        weekly(GrdDowHldyAdd_, true);
        // The text is empty only when the year box is blank, which ValidHolidays lets through only
        // if there are no festival rows to use it.
        const std::string year = mhFestYear_->value() ? std::to_string(*mhFestYear_->value()) : std::string();
        festivals(GrdFestHldyAdd_, &year);
        holidays::appendHolidays(db_, rules, everyWeekday);
    } else {
        weekly(GrdDowHldyEdit_, false);
        festivals(GrdFestHldyEdit_, nullptr);
        holidays::replaceHolidays(db_, rules);
    }
}

void frmHolidayPO::cmdOk()
{
    // Has to come before changed_ is read: storing an open cell can itself be the first change,
    // and the form would otherwise close without saving it.
    if (!commitGrids()) return;
    if (!changed_) {
        close();
        return;
    }
    if (widgets::MsgBox("   Do you want save the details ?", msgbox::YesNo | msgbox::Question, "Save Changes") !=
        msgbox::Yes)
        return;
    // A refusal, like the answer No above, leaves the form open with all that was typed. So does a
    // failed save, where changed_ stays true and OK can be tried again.
    if (!ValidHolidays()) return;
    try {
        SaveHolidays();
    } catch (const std::exception& e) {
        // The save ran in one transaction: nothing of it was kept.
        widgets::MsgBox("The holidays could not be saved; nothing was stored.\n" + detail::describe(e),
                        msgbox::OKOnly | msgbox::Critical, detail::kTitle);
        return;
    }
    changed_ = false;
    widgets::MsgBox("      Record Saved", msgbox::OKOnly | msgbox::Information, "Update");
    close();
}

// Handles, in this order, Ctrl+Delete in a grid or its cell editor, the grids' focus colour and
// keys, the calendars' keys, and the step from an input into its grid. True swallows the event;
// false passes it on to its usual handling.
bool frmHolidayPO::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::ControlModifier) {
            if (EntryGrid* g = gridOf(watched)) {
                removeCurrentRow(g);
                return true;
            }
        }
    }
    if (auto* grid = qobject_cast<EntryGrid*>(watched)) {
        if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
            // The current cell of the grid with the focus shows in the active colour.
            QPalette p = grid->palette();
            p.setColor(QPalette::Highlight, type == QEvent::FocusIn ? ui::modLibMisc::kFocusColour
                                                                    : QApplication::palette().color(QPalette::Highlight));
            p.setColor(QPalette::HighlightedText, type == QEvent::FocusIn
                                                      ? QColor(Qt::black)
                                                      : QApplication::palette().color(QPalette::HighlightedText));
            grid->setPalette(p);
            // The event is only observed for its colour; the grid still has to process the focus
            // change itself.
            return false;
        }
        if (type == QEvent::MouseButtonDblClick && (grid == GrdFestHldyAdd_ || grid == GrdFestHldyEdit_) &&
            grid->currentIndex().column() == kHfDateColumn) {
            openCalendar(grid);
            return true;
        }
        if (type != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(event);
        const bool festival = grid == GrdFestHldyAdd_ || grid == GrdFestHldyEdit_;
        const QModelIndex cur = grid->currentIndex();
        // Limited to the two list columns, so Space in the date columns of the weekly edit grid
        // stays ordinary input.
        if (!festival && k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier && cur.isValid() &&
            cur.column() <= 1) {
            // Space opens the Frequency or Day Of Week list at once.
            if (!grid->openEditor()) static_cast<QAbstractItemView*>(grid)->edit(cur);
            if (auto* combo = qobject_cast<QComboBox*>(grid->openEditor())) {
                combo->setFocus();
                combo->showPopup();
            }
            return true;
        }
        // With no current cell the column is -1, so this also lets the key through then.
        if (!festival || cur.column() != kHfDateColumn) return false;
        const int key = k->key();
        if (key == Qt::Key_Space || key == Qt::Key_F4 ||
            (key == Qt::Key_Down && (k->modifiers() & Qt::AltModifier))) {
            openCalendar(grid);
            return true;
        }
        // A date is only chosen on the calendar.
        const bool passes = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
                            key == Qt::Key_Backtab || key == Qt::Key_Escape;
        // Keys that carry text are swallowed, so "5" or Backspace does nothing, while arrows have
        // none and still move. Enter, Tab and Escape carry text as well, which is why they are
        // named as exceptions.
        return !passes && !k->text().isEmpty();
    }
    if (type == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        for (QCalendarWidget* cal : {Calendar1_, Calendar2_}) {
            if (watched != cal && !cal->isAncestorOf(qobject_cast<QWidget*>(watched))) continue;
            if (k->text().isEmpty() || k->key() == Qt::Key_Escape || (k->modifiers() & Qt::ControlModifier))
                return false;  // arrows move over the days
            // Any other key with text, such as Enter or Space, picks the selected day. Each
            // calendar serves its own grid, and the last argument makes the cursor move on
            // afterwards.
            calendarPicked(cal, cal == Calendar1_ ? GrdFestHldyAdd_ : GrdFestHldyEdit_, true);
            return true;
        }
    }
    if (type == QEvent::FocusOut && (watched == mhEffDtTo_ || watched == mhFestYear_)) {
        EntryGrid* grid = watched == mhEffDtTo_ ? GrdDowHldyAdd_ : GrdFestHldyAdd_;
        // On into the grid: its first column.
        QWidget* to = QApplication::focusWidget();
        // During FocusOut Qt already reports the new focus widget, so this can tell going into the
        // grid from going elsewhere. The row count guards the index below.
        if (to && (to == grid || grid->isAncestorOf(to)) && grid->entryModel()->rowCount() > 0) {
            // Keeps the row the grid was last on: left at row 2, column 1, it is entered again at
            // row 2, column 0. Without a current cell it starts at row 0.
            const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
            grid->setCurrentIndex(grid->entryModel()->index(row, 0));
        }
    }
    return false;
}

void frmHolidayPO::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A form can be shown more than once, for instance after being hidden. The tab order and the
    // fitting are done the first time only, so a later show does not fit the form again.
    if (fitted_) return;
    fitted_ = true;
    ui::setTabOrderFromLayout(this, {cmdAdd_, cmdOk_, cmdCancel_});
    ui::FitFormAtLoad(this);
}

}  // namespace kd::masters
