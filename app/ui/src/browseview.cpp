// The list view's window: how it is built (grid, second state, year step, rows below, sums).

#include "browse_common.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace kd::ui {

namespace {

// The names keep the query's own order, so a name's place in the result is its column number in
// the grid; both group headers are built from this list.
std::vector<std::string> queryColumnNames(const BrowseDesc& desc)
{
    std::vector<std::string> names;
    for (const auto& c : desc.query.columns) names.push_back(c.name);
    return names;
}

}  // namespace

// ---- the window ------------------------------------------------------------------

namespace {

// Widths from the description's characters; a heading wider than that gets
// its own width now, so the window is sized to what the grid will show.
void setBrowseColumnWidths(BrowseGrid* grid, const std::vector<dao::QueryColumn>& columns)
{
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const auto& c = columns[static_cast<std::size_t>(i)];
        // Without a described width the caption sets it: "Total" has 5 characters and gets 5 + 2 =
        // 7.
        setColumnChars(grid, i, c.width > 0 ? c.width : static_cast<int>(c.caption.size()) + 2, c.kind);
    }
}

// A column of -1 or one past the query's last gives false before the name is looked up, so callers
// may pass an index they haven't checked.
bool isButtonColumn(const BrowseDesc& d, int column)
{
    return column >= 0 && column < static_cast<int>(d.query.columns.size()) &&
           d.buttonColumns.count(d.query.columns[static_cast<std::size_t>(column)].name) > 0;
}

// A button column's cell: a push button drawn over it, captioned with what the
// column holds (a list whose buttons carry no caption gives them empty text).
class BrowseButtonDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The cell is only painted as a button and no widget stands in it. The press itself comes from
    // the grid's clicked signal, which buildMainGrid connects to PressButton.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionButton button;
        button.rect = option.rect.adjusted(1, 1, -1, -1);
        button.text = index.data(Qt::DisplayRole).toString();
        button.state = QStyle::State_Raised | (option.state & QStyle::State_Enabled);
        // A style option may come without a widget, and the application's style then does the
        // drawing.
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    }
};

}  // namespace

BrowseWindow::BrowseWindow(BrowseDesc desc, QWidget* parent) : QWidget(parent)
{
    setObjectName("frmBrowse");
    setWindowTitle(QString::fromStdString(desc.caption));
    // The description is moved into the model here, so the caption is read from desc just before,
    // and later code asks model_->desc() instead.
    model_ = new BrowseModel(std::move(desc), this);

    // The order matters: the detail grid must exist before buildCommandButtons decides on Back and
    // Zoom, and ordering_ must exist before the sort buttons are made from it and the pop-ups are
    // attached.
    buildMainGrid();
    buildDetailGrid();
    buildOrdering();
    buildCommandButtons();
    if (model_->desc().columnFilters) popups_ = ordering_->attachPopups();
    connect(zoom_, &QPushButton::clicked, this, [this] { Zoom(); });
    connect(refresh_, &QPushButton::clicked, this, [this] { Refresh(); });
    // A closeAsks that returns false keeps the window open; a list without one closes straight
    // away.
    connect(close_, &QPushButton::clicked, this, [this] {
        if (const auto& asks = model_->desc().closeAsks; asks && !asks()) return;
        CloseWindow();
    });
    // Needs the grids and command buttons already built. It also makes the remaining widgets: year
    // step, shown fields, panel, sums, rows below and described buttons.
    layOutWindow();
    resize(640, 480);

    // Qt calls the event filter installed last first, so watchGridKeys must follow
    // installFormBehaviour for the window to see the keys before the form does.
    installFormBehaviour(this);
    watchGridKeys();

    // A list that tells it is empty, or may refuse a reading, reads at once.
    firstReadHeld_ = true;
    // Only a list with a year step, no readable test and no empty message stays unread after this.
    // Its first read waits until something calls settleFirstRead, as sumBox and ShowBelow do.
    const BrowseDesc& d = model_->desc();
    if (!d.yearStep || d.readable || !d.emptyMessage.empty()) settleFirstRead();
}

// Const so that getters such as sumBox can bring about the first read; the const_cast exists for
// that alone. Calls after the first return at once.
void BrowseWindow::settleFirstRead() const
{
    if (!firstReadHeld_) return;
    auto* self = const_cast<BrowseWindow*>(this);
    // Cleared before apply, so a call coming back here during the read returns at once instead of
    // starting a second one.
    self->firstReadHeld_ = false;
    // A panel still lacking its dates opens empty, without a message.
    if (const auto values = self->readPanel(true)) self->apply(*values);
}

// The main grid, its heading and the signals that keep the counts and buttons current.
void BrowseWindow::buildMainGrid()
{
    grid_ = new BrowseGrid(this);
    grid_->setObjectName("grdBrowse");
    grid_->setModel(model_);
    QHeaderView* header = grid_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    // With the column pop-ups the heading is theirs.
    if (!model_->desc().columnFilters)
        connect(header, &QHeaderView::sectionClicked, this, &BrowseWindow::headingClicked);
    setBrowseColumnWidths(grid_, model_->desc().query.columns);
    // belowModel_ and belowInDetail_ are set later, in buildBelow; the handler reads them at the
    // double click, so connecting this early does no harm. Button columns are left out because
    // their single click already acts.
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!i.isValid() || isButtonColumn(model_->desc(), i.column())) return;
        if (belowModel_ && !belowInDetail_)
            ShowBelow(model_->key(i.row()));
        else
            Zoom();
    });
    // A view doesn't take ownership of an item delegate, so the grid is given as its parent and
    // deletes it.
    for (int i = 0; i < static_cast<int>(model_->desc().query.columns.size()); ++i)
        if (isButtonColumn(model_->desc(), i)) grid_->setItemDelegateForColumn(i, new BrowseButtonDelegate(grid_));
    connect(grid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && isButtonColumn(model_->desc(), i.column()))
            PressButton(i.row(), model_->desc().query.columns[static_cast<std::size_t>(i.column())].name);
    });
    // Queued, so the message box opens from the event loop once the failed read has returned.
    // Shown directly, its own event loop would run in the middle of the model's fetch.
    connect(model_, &BrowseModel::fetchFailed, this, [this](const QString& message) {
        widgets::MsgBox(message.toStdString(), widgets::msgbox::Exclamation, model_->desc().caption);
    }, Qt::QueuedConnection);
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { showCounts(); });
    connect(model_, &BrowseModel::reloaded, this, [this] {
        // The list read again once it has shown (a sort, a refresh, a
        // filter): its columns may widen, the window keeps the size it has.
        if (fitted_ && listRead_) keepsSize_ = true;
        listRead_ = true;
        countLater(model_);
        showCounts();
        widenToRowsLater(grid_);
    });
    growWithColumns(grid_);

    if (model_->desc().gridHeight > 0) grid_->setFixedHeight(model_->desc().gridHeight);
    totals_ = new BrowseTotals(grid_, model_, this);
    totals_->setVisible(showsTotals(*model_));
    if (!model_->desc().columnGroups.empty())
        groups_ = new BrowseGroupHeader(grid_, model_->desc().columnGroups, queryColumnNames(model_->desc()), this);
}

// The second state's grid, hidden until a row is opened into it.
void BrowseWindow::buildDetailGrid()
{
    const auto& detail = model_->desc().detail;
    if (!detail) return;
    // The second state has a complete description of its own, with its own columns, heights and
    // groups, and so gets its own model beside the main one.
    detailModel_ = new BrowseModel(*detail, this);
    detailGrid_ = new BrowseGrid(this);
    detailGrid_->setObjectName("grdDetail");
    detailGrid_->setModel(detailModel_);
    setBrowseColumnWidths(detailGrid_, detail->query.columns);
    // Mirrors the main grid's double click: the rows below open from here only when the detail's
    // description is the one that has them.
    connect(detailGrid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!i.isValid()) return;
        if (belowModel_ && belowInDetail_)
            ShowBelow(detailModel_->key(i.row()));
        else
            Zoom();
    });
    connect(detailModel_, &QAbstractItemModel::rowsInserted, this, [this] { showCounts(); });
    connect(detailModel_, &BrowseModel::reloaded, this, [this] {
        countLater(detailModel_);
        showCounts();
        widenToRowsLater(detailGrid_);
    });
    growWithColumns(detailGrid_);
    if (detail->gridHeight > 0) detailGrid_->setFixedHeight(detail->gridHeight);
    detailTotals_ = new BrowseTotals(detailGrid_, detailModel_, this);
    // The grid, its totals and its group header are three separate widgets in the window's layout,
    // so each has to be hidden by itself.
    detailGrid_->hide();
    detailTotals_->hide();
    if (!detail->columnGroups.empty()) {
        detailGroups_ = new BrowseGroupHeader(detailGrid_, detail->columnGroups, queryColumnNames(*detail), this);
        detailGroups_->hide();
    }
}

// The count label and the fixed buttons; Back and the sort pair only when described.
void BrowseWindow::buildCommandButtons()
{
    rows_ = new QLabel(this);
    rows_->setObjectName(model_->desc().countName.empty() ? QStringLiteral("lblRows")
                                                          : QString::fromStdString(model_->desc().countName));
    rows_->setVisible(model_->desc().countShown);

    zoom_ = new QPushButton(tr("&Zoom"), this);
    zoom_->setObjectName("cmdZoom");
    zoom_->setEnabled(false);  // until there is a row to zoom
    // A list that opens nothing shows no Zoom, rather than one greyed for good.
    const BrowseDesc& d = model_->desc();
    if (!d.zoom && !d.zoomForm && !detailModel_) zoom_->hide();
    refresh_ = new QPushButton(tr("&Refresh"), this);
    refresh_->setObjectName("cmdRefresh");
    close_ = new QPushButton(tr("&Close"), this);
    close_->setObjectName("cmdClose");
    // Without this, a push button in a dialog can become the default one and be pressed by Enter,
    // which the window wants for the grid and the panel.
    for (QPushButton* b : {zoom_, refresh_, close_}) b->setAutoDefault(false);
    if (detailModel_) {
        back_ = new QPushButton(tr("&Back"), this);
        back_->setObjectName("cmdBack");
        back_->setAutoDefault(false);
        // There is nothing to go back from while the main list is showing.
        back_->setEnabled(false);
        connect(back_, &QPushButton::clicked, this, [this] { ShowList(); });
    }
    if (model_->desc().sortButtons != BrowseDesc::SortButtons::None) {
        // The pair stays null when no sort buttons are described; layOutWindow tests ascending_
        // alone, since the two are set together.
        const auto [up, down] = ordering_->makeOrderButtons(this, "cmdDesc", [this](Qt::SortOrder o) { SortBy(o); });
        ascending_ = up;
        descending_ = down;
        for (QPushButton* b : {ascending_, descending_}) b->setAutoDefault(false);
    }
}

// The heading's pop-ups and the sort buttons, one a column, sorting and filtering by the query's names.
void BrowseWindow::buildOrdering()
{
    // One entry for each query column, in the same order, so the column numbers the callbacks
    // below receive are also the model's.
    std::vector<GridPopupColumn> pc;
    for (const dao::QueryColumn& c : model_->desc().query.columns)
        pc.push_back({QString::fromStdString(c.caption), quoteName(c.name), gridColumnKind(c.kind), {}});
    ordering_ = new GridOrdering(grid_, std::move(pc), this);
    ordering_->onOrder = [this](int column, Qt::SortOrder order) { sortColumns({column}, order); };
    ordering_->onFilter = [this](int column, const GridCondition& c) { columnFilterChosen(column, c); };
    // Removing drops the chosen column's filter and the marks first and then the sort order, so a
    // Refresh that follows reads with all of them gone. It runs only when sortColumns returns
    // true.
    ordering_->onRemove = [this] {
        columnFilter_.erase(popups_->chosenColumn());
        model_->setMarkedColumns({});
        if (sortColumns({}, Qt::AscendingOrder)) Refresh();
    };
    // conditionFor is set only when the description has a hook, so the lambda can call it without
    // testing it again.
    if (model_->desc().columnFilterHook)
        ordering_->conditionFor = [this](const GridFilterChoice& choice) {
            return model_->desc().columnFilterHook(*this, choice);
        };
    ordering_->tellRefusal = [this](const std::string& refusal) {
        widgets::MsgBox(refusal, widgets::msgbox::Exclamation, model_->desc().caption);
    };
}

// Top to bottom: year step, shown fields, notes, panel, grids, sums, rows below, buttons.
void BrowseWindow::layOutWindow()
{
    auto* buttons = new QHBoxLayout;
    buttons_ = buttons;
    buttons->addWidget(rows_);
    buttons->addStretch();
    if (ascending_) {
        buttons->addWidget(ascending_);
        buttons->addWidget(descending_);
    }
    const bool backFirst = model_->desc().backPlace == BrowseDesc::BackPlace::BeforeZoom;
    if (back_ && backFirst) buttons->addWidget(back_);
    // Fills described_, which the next line walks; called any later, the described buttons would
    // be missing from the row.
    buildButtons();
    for (QPushButton* b : described_) buttons->addWidget(b);
    buttons->addWidget(zoom_);
    if (back_ && !backFirst) buttons->addWidget(back_);
    buttons->addWidget(refresh_);
    buttons->addWidget(close_);

    auto* lay = new QVBoxLayout(this);
    layout_ = lay;
    // topWidgets_ counts what stands above the panel: with a year step and two notes it ends at 3,
    // which is the layout index of the item that follows them.
    if (QWidget* year = buildYearStep()) {
        lay->addWidget(year);
        ++topWidgets_;
    }
    if (QWidget* shown = buildShownFields()) {
        lay->addWidget(shown);
        ++topWidgets_;
    }
    for (const BrowseNote& n : model_->desc().notes) {
        auto* note = new QLabel(QString::fromStdString(n.text), this);
        note->setObjectName(QString::fromStdString(n.name));
        lay->addWidget(note);
        ++topWidgets_;
    }
    if (QWidget* panel = buildPanel()) lay->addWidget(panel);
    if (groups_) lay->addWidget(groups_);
    // The stretch of 1 hands spare height to the grids, while totals and sums keep their own
    // height.
    lay->addWidget(grid_, 1);
    lay->addWidget(totals_);
    if (detailGrid_) {
        if (detailGroups_) lay->addWidget(detailGroups_);
        lay->addWidget(detailGrid_, 1);
        lay->addWidget(detailTotals_);
    }
    if (QWidget* sums = buildSums()) lay->addWidget(sums);
    buildBelow();
    // below_ and belowRoom_ are made together and shown in turn: the empty widget holds the room
    // while the rows below are closed.
    if (below_) {
        lay->addWidget(below_);
        lay->addWidget(belowRoom_);
    }
    lay->addLayout(buttons);
}

// After the form's own filter, so Enter on the grid and in the panel is ours.
void BrowseWindow::watchGridKeys()
{
    grid_->installEventFilter(this);
    // Keys arrive at the view itself but mouse events at its viewport, so both are watched; the
    // same goes for the detail grid.
    grid_->viewport()->installEventFilter(this);
    if (detailGrid_) detailGrid_->installEventFilter(this);
    if (detailGrid_) detailGrid_->viewport()->installEventFilter(this);
    grid_->horizontalHeader()->viewport()->installEventFilter(this);
    // The explicit list type lets the different control classes share one loop. A filter has only
    // some of the four controls, so the empty ones are passed over.
    for (const FilterControls& fc : controls_)
        for (QWidget* w : std::initializer_list<QWidget*>{fc.from, fc.upto, fc.text, fc.combo})
            if (w) w->installEventFilter(this);
}

BrowseWindow::~BrowseWindow()
{
    for (FilterControls& fc : controls_) {
        // An exception leaving a destructor would end the program. The try stands inside the loop
        // so that one source failing to close doesn't keep the others open.
        try {
            if (fc.source && fc.source.isOpen()) fc.source.close();
        } catch (...) {
        }
    }
}

QWidget* BrowseWindow::buildYearStep()
{
    const auto& step = model_->desc().yearStep;
    if (!step) return nullptr;
    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    yearCheck_ = new QCheckBox(QString::fromStdString(step->checkCaption), top);
    yearCheck_->setObjectName(QString::fromStdString(step->checkName));
    auto* frame = new QGroupBox(top);
    frame->setObjectName(QString::fromStdString(step->frameName));
    yearFrame_ = frame;
    yearBox_ = new QLineEdit(frame);
    yearBox_->setObjectName(QString::fromStdString(step->boxName));
    // The box only displays; the year changes through the tick box and the two step buttons.
    yearBox_->setReadOnly(true);
    yearBox_->setAlignment(Qt::AlignCenter);
    const YearStepLine line = yearStepLine(frame, yearBox_, QString::fromStdString(step->prevName),
                                           QString::fromStdString(step->nextName));
    yearPrev_ = line.prev;
    yearNext_ = line.next;
    frame->setLayout(line.line);
    // Matches the empty year_ at the start; showYear enables the frame once a year is chosen.
    frame->setEnabled(false);
    row->addWidget(yearCheck_);
    row->addWidget(frame);
    row->addStretch();
    connect(yearCheck_, &QCheckBox::toggled, this, [this](bool on) {
        const auto& y = *model_->desc().yearStep;
        const dao::Date today = dao::Date::today();
        // Unticking leaves year_ empty, so chosenYear returns nothing. Ticking starts again from
        // today, or from what yearStart makes of today, and not from the year last stepped to.
        year_.reset();
        if (on) year_ = y.yearStart ? y.yearStart(today) : today;
        showYear();
        Refresh();
    });
    connect(yearPrev_, &QPushButton::clicked, this, [this] { stepYear(-1); });
    connect(yearNext_, &QPushButton::clicked, this, [this] { stepYear(1); });
    return top;
}

// Reads yearStep and the frame without testing them, so it may be called only for a list that has
// a year step.
void BrowseWindow::showYear()
{
    const auto& y = *model_->desc().yearStep;
    yearFrame_->setEnabled(year_.has_value());
    yearBox_->setText(year_ && y.label ? QString::fromStdString(y.label(*year_)) : QString());
}

void BrowseWindow::stepYear(int by)
{
    if (!year_) return;
    // When there is no date to step to, the year stays as it is and the list isn't read again.
    const std::optional<dao::Date> to = yearStepped(*year_, by);
    if (!to) return;
    year_ = to;
    showYear();
    Refresh();
}

std::optional<dao::Date> BrowseWindow::chosenYear() const { return year_; }

QWidget* BrowseWindow::buildShownFields()
{
    const auto& fields = model_->desc().shownFields;
    if (fields.empty()) return nullptr;
    auto* line = new QWidget(this);
    auto* lay = new QHBoxLayout(line);
    lay->setContentsMargins(0, 0, 0, 0);
    for (const BrowseShownField& f : fields) {
        if (!f.caption.empty()) lay->addWidget(new QLabel(QString::fromStdString(f.caption), line));
        auto* box = new QLineEdit(QString::fromStdString(f.text), line);
        box->setObjectName(QString::fromStdString(f.name));
        box->setReadOnly(true);
        lay->addWidget(box);
    }
    return line;
}

void BrowseWindow::buildButtons()
{
    for (const BrowseButton& d : model_->desc().buttons) {
        auto* b = new QPushButton(QString::fromStdString(d.caption), this);
        b->setObjectName(QString::fromStdString(d.name));
        b->setAutoDefault(false);
        // The handler keeps its own copy of the function, so it doesn't depend on the loop's
        // reference. A button described without one is shown but does nothing.
        if (d.press) connect(b, &QPushButton::clicked, this, [this, press = d.press] { press(*this); });
        described_.push_back(b);
    }
}

// Finds described buttons only, not Zoom, Refresh, Close or Back. The first match wins when names
// repeat, and an unknown name gives null.
QPushButton* BrowseWindow::button(const std::string& name) const
{
    for (QPushButton* b : described_)
        if (b->objectName().toStdString() == name) return b;
    return nullptr;
}

// The main list's rows below win over the detail's when both are described. The null result means
// neither has them, and buildBelow then leaves below_ and belowModel_ unset.
const BrowseRowsBelow* BrowseWindow::belowDesc() const
{
    if (model_->desc().rowsBelow) return model_->desc().rowsBelow.get();
    return detailModel_ ? detailModel_->desc().rowsBelow.get() : nullptr;
}

void BrowseWindow::buildBelow()
{
    const BrowseRowsBelow* d = belowDesc();
    if (!d) return;
    // Records which grid the rows hang under; double clicks and ShowBelow compare against it.
    belowInDetail_ = !model_->desc().rowsBelow;
    below_ = new QWidget(this);
    auto* box = new QVBoxLayout(below_);
    box->setContentsMargins(0, 0, 0, 0);
    belowCaption_ = new QLabel(QString::fromStdString(d->caption), below_);
    belowCaption_->setObjectName(QString::fromStdString(d->captionName));
    belowModel_ = new BrowseModel(d->desc, below_);
    belowGrid_ = new BrowseGrid(below_);
    belowGrid_->setObjectName(QString::fromStdString(d->gridName));
    belowGrid_->setModel(belowModel_);
    setBrowseColumnWidths(belowGrid_, d->desc.query.columns);
    if (d->desc.gridHeight > 0) belowGrid_->setFixedHeight(d->desc.gridHeight);
    box->addWidget(belowCaption_);
    box->addWidget(belowGrid_);
    below_->hide();
    if (const auto activated = d->activated)
        connect(belowGrid_, &QAbstractItemView::doubleClicked, this, [this, activated](const QModelIndex& i) {
            if (i.isValid()) activated(*this, i.row());
        });
    belowRoom_ = new QWidget(this);
    belowRoom_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

bool BrowseWindow::belowShown() const
{
    // isHidden tells whether the widget itself was hidden. isVisible would also be false while the
    // window has not been shown yet.
    return below_ && !below_->isHidden();
}

bool BrowseWindow::ShowBelow(const dao::Variant& key)
{
    settleFirstRead();
    const BrowseRowsBelow* d = belowDesc();
    // Refuses when there are no rows below, when the key is Null, and when the window is in the
    // other state than the one whose grid the rows belong to.
    if (!d || key.isNull() || inDetail_ != belowInDetail_) return false;
    // Kept so that RefillBelow can read the same row's entries again without being given the key.
    belowKey_ = key;
    if (d->captionFor) belowCaption_->setText(QString::fromStdString(d->captionFor(key)));
    if (d->gridHeightAbove > 0) aboveGrid()->setFixedHeight(d->gridHeightAbove);
    belowRoom_->hide();
    // Must come before RefillBelow, which returns without reading while the part is hidden.
    below_->show();
    RefillBelow();
    emit rowsBelowToggled(true);
    return true;
}

bool BrowseWindow::RefillBelow()
{
    if (!belowShown()) return false;
    const BrowseDesc& d = belowModel_->desc();
    try {
        // The grid above lends its current parameters, so the rows below are read under the same
        // criteria, narrowed by the key.
        const dao::QueryParams& above = aboveModel()->criteria().params;
        belowModel_->setCriteria(keyedCriteria(d, above, belowDesc()->keyParam, belowKey_));
        belowModel_->fetchAll();
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what(), widgets::msgbox::Critical, model_->desc().caption);
        return false;
    }
    return true;
}

void BrowseWindow::HideBelow()
{
    if (!below_) return;
    // Taken before hiding, so the signal goes out only when the rows were really open; calling
    // this twice emits it once.
    const bool was = belowShown();
    below_->hide();
    belowRoom_->show();
    const int height = aboveModel()->desc().gridHeight;
    // With a gridHeight of 300 and a gridHeightAbove of 120, the grid is 120 high while the rows
    // below are open and returns to 300 here.
    if (belowDesc()->gridHeightAbove > 0 && height > 0) aboveGrid()->setFixedHeight(height);
    belowKey_ = dao::Variant(dao::Null);
    if (was) emit rowsBelowToggled(false);
}

namespace {

// The sums' line under the columns: each box placed under its column, as
// wide, again whenever the line or the columns move. It holds what it
// places, so a signal in the window's teardown finds nothing gone.
class SumsUnderColumns : public QWidget {
public:
    SumsUnderColumns(QWidget* parent, QTableView* grid) : QWidget(parent), grid_(grid) {}
    void add(QLineEdit* box, int column) { boxes_.emplace_back(box, column); }
    void setCaption(QLabel* caption) { caption_ = caption; }
    void place()
    {
        if (!grid_) return;
        QHeaderView* h = grid_->horizontalHeader();
        int first = -1;
        for (const auto& [box, c] : boxes_) {
            if (!box) continue;
            // A box whose column isn't in the list (-1) or is hidden has nothing to stand under
            // and is hidden too.
            if (c < 0 || h->isSectionHidden(c)) {
                box->hide();
                continue;
            }
            // The line and the grid's viewport are different widgets, so the column's left edge
            // goes through screen coordinates to become an x of this line.
            const int x = mapFromGlobal(grid_->viewport()->mapToGlobal(QPoint(h->sectionViewportPosition(c), 0))).x();
            box->setGeometry(x, 0, h->sectionSize(c), height());
            box->show();
            if (first < 0 || x < first) first = x;
        }
        if (!caption_) return;
        const int wide = caption_->sizeHint().width();
        // With the first box at 200 and a caption 60 wide, the caption starts at 200 - 60 - 6 =
        // 134. With the box at 40 it would start at -26, and max holds it at 0. If no box is
        // shown, first stays -1 and the caption is hidden.
        caption_->setGeometry(std::max(0, first - wide - 6), 0, wide, height());
        caption_->setVisible(first >= 0);
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        place();
    }
    void showEvent(QShowEvent* e) override
    {
        QWidget::showEvent(e);
        place();
    }

private:
    // These pointers turn null when their widget is deleted, which is what the tests in place rely
    // on.
    QPointer<QTableView> grid_;
    QPointer<QLabel> caption_;
    std::vector<std::pair<QPointer<QLineEdit>, int>> boxes_;
};

}  // namespace

QWidget* BrowseWindow::buildSums()
{
    const auto& sums = model_->desc().sums;
    if (!sums) return nullptr;
    QWidget* bottom = nullptr;
    // Adds the box to sumBoxes_ in the order of sums->boxes; fillSums pairs the two by index, so
    // both must keep that order.
    const auto sumBox = [this](QWidget* on, const BrowseSumBox& b) {
        auto* box = new QLineEdit(on);
        box->setObjectName(QString::fromStdString(b.name));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        sumBoxes_.push_back(box);
        return box;
    };
    if (sums->underColumns) {
        auto* line = new SumsUnderColumns(this, grid_);
        bottom = line;
        bottom->setObjectName("fraSums");
        if (!sums->caption.empty()) line->setCaption(new QLabel(QString::fromStdString(sums->caption), bottom));
        // A box can stand under another column than the one it sums: under gives the place, column
        // the amount.
        for (const BrowseSumBox& b : sums->boxes)
            line->add(sumBox(bottom, b), model_->columnOf(b.under.empty() ? b.column : b.under));
        // The boxes are placed by hand and not by a layout, so the line has no height of its own
        // and takes that of a box.
        if (!sumBoxes_.empty()) bottom->setFixedHeight(sumBoxes_.front()->sizeHint().height());
        QHeaderView* h = grid_->horizontalHeader();
        connect(h, &QHeaderView::sectionResized, line, &SumsUnderColumns::place);
        connect(h, &QHeaderView::geometriesChanged, line, &SumsUnderColumns::place);
        connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, line, &SumsUnderColumns::place);
    } else {
        bottom = new QWidget(this);
        bottom->setObjectName("fraSums");
        auto* row = new QHBoxLayout(bottom);
        row->setContentsMargins(0, 0, 0, 0);
        if (!sums->caption.empty()) {
            row->addStretch();
            row->addWidget(new QLabel(QString::fromStdString(sums->caption), bottom));
        }
        for (const BrowseSumBox& b : sums->boxes) {
            if (!b.caption.empty()) row->addWidget(new QLabel(QString::fromStdString(b.caption), bottom));
            row->addWidget(sumBox(bottom, b));
        }
    }
    // The model is told which columns to add up while it counts; boxes without a column in the
    // list are left out.
    if (sumsInFile()) {
        std::vector<std::string> counted;
        for (const BrowseSumBox& b : sums->boxes)
            if (model_->columnOf(b.column) >= 0) counted.push_back(b.column);
        model_->setCountedSums(std::move(counted));
    }
    // Before any slot a view connects later, so it sees the rows summed. A
    // list longer than its first page is summed once that page is painted.
    connect(model_, &BrowseModel::reloaded, bottom, [this] {
        // Sums are filled at once when the rows must be added up here anyway, or when the first
        // page already holds the whole list. Otherwise they wait until after the paint.
        if (!sumsInFile() || !model_->canFetchMore()) {
            sumsPending_ = false;
            fillSums();
            return;
        }
        for (QLineEdit* b : sumBoxes_) {
            // A placeholder shows only in an empty box, so the old sum has to go first.
            b->clear();
            b->setPlaceholderText(tr("counting…"));
        }
        sumsPending_ = true;
        afterPaint(model_);
    });
    return bottom;
}

// True when the sums can be had without reading the rows into the window. A counts test or a row
// filter decides row by row in the program, and computed, looked-up or line number columns aren't
// summed this way, so one such column among the boxes makes it false for all. Needs sums to be
// described.
bool BrowseWindow::sumsInFile() const
{
    const BrowseDesc& desc = model_->desc();
    const BrowseSums& sums = *desc.sums;
    if (sums.counts || desc.rowFilter) return false;
    for (const BrowseSumBox& b : sums.boxes)
        if (model_->columnOf(b.column) >= 0 &&
            (desc.computed.contains(b.column) || desc.pageComputed.contains(b.column) ||
             desc.pageSql.contains(b.column) || desc.lookedUp.contains(b.column) ||
             b.column == desc.lineNumberColumn))
            return false;
    return true;
}

void BrowseWindow::fillSums()
{
    const BrowseSums& sums = *model_->desc().sums;
    // Done before anything can return early, so an empty list with blankWhenEmpty, or a failed
    // count, leaves blank boxes and neither old sums nor the counting text.
    for (QLineEdit* b : sumBoxes_) {
        b->clear();
        b->setPlaceholderText({});
    }
    const BrowseDesc& desc = model_->desc();
    const auto& columns = desc.query.columns;
    std::vector<std::string> summed;
    for (const BrowseSumBox& b : sums.boxes)
        if (model_->columnOf(b.column) >= 0) summed.push_back(b.column);
    const bool inFile = sumsInFile();
    std::map<std::string, dao::Currency> totals;
    if (inFile) {
        // Every row is the file's own: one aggregate, no row read beyond the first page.
        if (sums.blankWhenEmpty && model_->rowCount() == 0) return;
        try {
            // Summed with the count (setCountedSums), in its pieces.
            model_->countTotals();
            for (const std::string& name : summed) {
                const auto at = model_->countedSums().find(name);
                // A column the count gave no sum for is shown as zero.
                totals[name] = at == model_->countedSums().end() ? dao::Currency() : at->second;
            }
        } catch (const std::exception& e) {
            // As a failed read of the rows tells: the boxes stay blank.
            emit model_->fetchFailed(QString::fromStdString(e.what()));
            return;
        }
    } else {
        // The rows are added up one by one here, so all pages must be in the model first;
        // otherwise only the loaded part would be summed.
        model_->fetchAll();
        if (sums.blankWhenEmpty && model_->rowCount() == 0) return;
        for (const std::string& name : summed) {
            const int c = model_->columnOf(name);
            dao::Currency sum;
            for (int r = 0; r < model_->rowCount(); ++r) {
                if (sums.counts && !sums.counts(*model_, r)) continue;
                const dao::Variant v = model_->value(r, c);
                // Null and empty values are skipped before the conversion: 10, Null and 5 give 15.
                if (!v.isNull() && !v.isEmpty()) sum = sum + v.toCurrency();
            }
            totals[name] = sum;
        }
    }
    for (std::size_t i = 0; i < sums.boxes.size(); ++i) {
        const BrowseSumBox& b = sums.boxes[i];
        QString text;
        // A box with its own text function gets all the totals and needs no column, so it can show
        // a figure made from several. One with neither a function nor a known column is left
        // empty.
        if (b.text) {
            text = b.text(totals);
        } else if (const int c = model_->columnOf(b.column); c >= 0) {
            text = QString::fromStdString(
                dao::formatColumn(columns[static_cast<std::size_t>(c)], dao::Variant(totals[b.column])));
        }
        sumBoxes_[i]->setText(text);
    }
}

QLineEdit* BrowseWindow::sumBox(const std::string& name) const
{
    // A list whose first read was held back is read now, so the caller doesn't get boxes that were
    // never filled.
    settleFirstRead();
    for (QLineEdit* b : sumBoxes_)
        if (b->objectName().toStdString() == name) return b;
    return nullptr;
}

}  // namespace kd::ui
