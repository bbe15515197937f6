// The list view's window at work: reading, zoom, the second state, sorting, column filters, counting and fitting.

#include "browse_common.h"

#include <widgets/focus.h>

#include <QScopedValueRollback>

namespace kd::ui {

namespace {

// A list read anew: the row that was current is current again, though it
// lay beyond the first page (a zoom's return, a Refresh far down the list);
// where it moved, it is found among the rows read; where it went, the same
// place is current.
void placeAgain(BrowseGrid* grid, BrowseModel* m, int row, const dao::Variant& key)
{
    m->readTo(row);
    if (m->rowCount() == 0) return;
    int at = std::clamp(row, 0, m->rowCount() - 1);
    if (row >= 0 && !blank(key) && !(m->key(at) == key))
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->key(r) == key) {
                at = r;
                break;
            }
    grid->setCurrentIndex(m->index(at, 0));
}

// The row holding `key`, read on a page at a time until it comes; -1 when
// the list does not hold it.
int rowOfKey(BrowseModel* m, const dao::Variant& key)
{
    if (blank(key)) return -1;
    for (int r = 0;; ++r) {
        if (r >= m->rowCount()) {
            if (!m->canFetchMore({})) return -1;
            m->fetchMore({});
            if (r >= m->rowCount()) return -1;
        }
        if (m->key(r) == key) return r;
    }
}

}  // namespace

bool BrowseWindow::Refresh()
{
    if (refreshing_) return false;
    const QScopedValueRollback<bool> once(refreshing_, true);
    if (inDetail_ && model_->desc().panelInDetail) {
        const auto values = readPanel(false);
        if (!values) return false;
        try {
            model_->setCriteria(criteriaFor(model_->desc(), *values));
        } catch (const std::exception& e) {
            widgets::MsgBox(e.what(), widgets::msgbox::Critical, model_->desc().caption);
            return false;
        }
        return ShowDetail(detailKey_);
    }
    if (inDetail_) {
        zoomOver();  // the second state's rows read again, in place
        return true;
    }
    if (model_->desc().sortAndFilterOnce) {
        columnFilter_.clear();
        model_->setMarkedColumns({});
        model_->sortBy({}, Qt::AscendingOrder, false);  // the read below orders it
        grid_->horizontalHeader()->setSortIndicatorShown(false);
    }
    const auto values = readPanel(false);
    return values && apply(*values);
}

bool BrowseWindow::apply(const std::vector<BrowseFilterValue>& values)
{
    firstReadHeld_ = false;  // a reading ends the hold
    widgets::BusyCursor busy;
    const int row = grid_->currentRow();
    const dao::Variant key = row >= 0 ? model_->key(row) : dao::Variant(dao::Null);
    try {
        dao::QueryParams year;
        if (const auto& step = model_->desc().yearStep)
            year[step->param] = year_ ? dao::Variant(*year_) : dao::Variant(dao::Null);
        BrowseCriteria c = criteriaFor(model_->desc(), values, year);
        if (model_->desc().readable && !model_->desc().readable(c)) return false;
        dropColumnFiltersOnChange(values);
        if (!columnFilter_.empty()) {
            if (model_->desc().columnFilterAlone) {
                // The fixed condition (the agency) is never dropped.
                c.where.clear();
                addCondition(c.where, model_->desc().where);
            }
            for (const auto& [column, one] : columnFilter_)
                GridNamedCondition(one, "KdColumn" + std::to_string(column) + "_", c.where, c.params);
        }
        // The count and the totals follow the first page (countLater).
        model_->setCriteria(std::move(c));
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what(), widgets::msgbox::Critical, model_->desc().caption);
        return false;
    }
    if (const auto& hide = model_->desc().hiddenColumns) {
        const std::set<std::string> hidden = hide(values);
        const auto& columns = model_->desc().query.columns;
        for (std::size_t i = 0; i < columns.size(); ++i)
            grid_->setColumnHidden(static_cast<int>(i), hidden.count(columns[i].name) > 0);
        totals_->update();
        if (groups_) groups_->update();
    }
    placeAgain(grid_, model_, row, key);
    if (const std::string& empty = model_->desc().emptyMessage; !empty.empty()) {
        grid_->setEnabled(model_->rowCount() > 0);
        if (model_->rowCount() == 0) widgets::MsgBox(empty, widgets::msgbox::Critical);
    }
    return true;
}

bool BrowseWindow::Zoom()
{
    settleFirstRead();
    BrowseModel* m = activeModel();
    const int row = activeGrid()->currentRow();
    const BrowseDesc& d = m->desc();
    if (!inDetail_ && detailModel_) {
        if (row < 0) {
            QApplication::beep();
            return false;
        }
        return ShowDetail(m->key(row));
    }
    if ((!d.zoom && !d.zoomForm) || row < 0) {
        QApplication::beep();
        return false;
    }
    if (!d.zoomForm) {
        d.zoom(m->key(row));
        return true;
    }
    return openForm(d.zoomForm, m->key(row), d.caption);
}

bool BrowseWindow::PressButton(int row, const std::string& column)
{
    settleFirstRead();
    const BrowseDesc& d = model_->desc();
    const auto button = d.buttonColumns.find(column);
    if (inDetail_ || button == d.buttonColumns.end() || row < 0 || row >= model_->rowCount()) return false;
    return openForm(button->second, model_->key(row), d.caption);
}

bool BrowseWindow::openForm(const std::function<bool(const dao::Variant&, BrowseZoomOver)>& open,
                            const dao::Variant& key, const std::string& caption)
{
    // The form may be modal and be over before the call returns.
    QPointer<BrowseWindow> self(this);
    auto waiting = std::make_shared<bool>(true);
    setEnabled(false);
    bool opened = false;
    try {
        opened = open(key, BrowseZoomOver{[self, waiting](bool reread) {
            if (!*waiting) return;
            *waiting = false;
            if (self) self->zoomOver(reread);
        }});
    } catch (const std::exception& e) {
        // A form that could not open (its account unreadable) leaves the list usable.
        widgets::MsgBox(std::string("The entry could not be opened.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical, caption);
        opened = false;
    }
    if (!opened && *waiting && self) {
        *waiting = false;
        setEnabled(true);
    }
    return opened;
}

void BrowseWindow::zoomOver(bool reread)
{
    setEnabled(true);
    if (!reread) return;
    if (inDetail_ && detailModel_->desc().zoomOverShowsList) {
        ShowList();
        return;
    }
    if (inDetail_) {
        const int row = detailGrid_->currentRow();
        const dao::Variant key = row >= 0 ? detailModel_->key(row) : dao::Variant(dao::Null);
        try {
            detailModel_->reload();
        } catch (const std::exception& e) {
            widgets::MsgBox(e.what(), widgets::msgbox::Critical, model_->desc().caption);
            return;
        }
        placeAgain(detailGrid_, detailModel_, row, key);
        return;
    }
    // The row the user was on stays current (apply keeps its place).
    if (const auto values = readPanel(true)) {
        apply(*values);
        return;
    }
    try {
        model_->reload();
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what(), widgets::msgbox::Critical, model_->desc().caption);
    }
}

bool BrowseWindow::ShowDetail(const dao::Variant& key)
{
    settleFirstRead();
    if (!detailModel_) return false;
    const BrowseDesc& d = detailModel_->desc();
    const dao::QueryParams panel = model_->desc().panelInDetail ? model_->criteria().params : dao::QueryParams{};
    try {
        detailModel_->setCriteria(keyedCriteria(d, panel, model_->desc().detailKeyParam, key));
        detailModel_->countTotals();
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what(), widgets::msgbox::Critical, model_->desc().caption);
        return false;
    }
    detailKey_ = key;
    inDetail_ = true;
    if (panel_ && !model_->desc().panelInDetail) panel_->hide();
    grid_->hide();
    totals_->hide();
    if (groups_) groups_->hide();
    if (detailGroups_) detailGroups_->show();
    detailGrid_->show();
    detailTotals_->setVisible(showsTotals(*detailModel_));
    back_->setEnabled(true);
    if (detailModel_->rowCount() > 0) detailGrid_->setCurrentIndex(detailModel_->index(0, 0));
    showCounts();
    if (isVisible()) fitToColumns();
    detailGrid_->setFocus();
    HideBelow();
    emit stateChanged(true);
    return true;
}

void BrowseWindow::ShowList()
{
    if (!detailModel_) return;
    inDetail_ = false;
    detailGrid_->hide();
    detailTotals_->hide();
    if (detailGroups_) detailGroups_->hide();
    if (panel_) panel_->show();
    if (groups_) groups_->show();
    grid_->show();
    totals_->setVisible(showsTotals(*model_));
    back_->setEnabled(false);
    if (const auto values = readPanel(true))
        apply(*values);
    else
        showCounts();
    if (isVisible()) fitToColumns();
    grid_->setFocus();
    HideBelow();
    emit stateChanged(false);
}

void BrowseWindow::CloseWindow()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void BrowseWindow::headingClicked(int section)
{
    const BrowseDesc::SortButtons mode = model_->desc().sortButtons;
    if (mode == BrowseDesc::SortButtons::FirstMarked || mode == BrowseDesc::SortButtons::Marked) {
        // A heading marks its column for the sort buttons; Ctrl or Shift adds to the marks.
        std::vector<int> marked = model_->markedColumns();
        if (headingModifiers_ & (Qt::ControlModifier | Qt::ShiftModifier)) {
            if (const auto at = std::find(marked.begin(), marked.end(), section); at != marked.end())
                marked.erase(at);
            else
                marked.push_back(section);
        } else {
            marked = {section};
        }
        std::sort(marked.begin(), marked.end());
        model_->setMarkedColumns(std::move(marked));
        return;
    }
    if (!model_->sortable(section)) return;
    Qt::SortOrder order = model_->sortColumn() == section && model_->sortOrder() == Qt::AscendingOrder
                              ? Qt::DescendingOrder
                              : Qt::AscendingOrder;
    if (mode == BrowseDesc::SortButtons::CurrentColumn) order = Qt::AscendingOrder;  // the buttons give the other way
    if (!sortColumns({section}, order)) return;
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, section));
}

bool BrowseWindow::SortBy(Qt::SortOrder order)
{
    settleFirstRead();
    std::vector<int> columns;
    switch (model_->desc().sortButtons) {
    case BrowseDesc::SortButtons::None: return false;
    case BrowseDesc::SortButtons::CurrentColumn: {
        const QModelIndex cur = grid_->currentIndex();
        if (!cur.isValid()) return false;
        columns = {cur.column()};
        break;
    }
    case BrowseDesc::SortButtons::FirstMarked:
        // The first mark decides, sortable or not: an unsortable one lists in the default order.
        if (const std::vector<int> marked = model_->markedColumns(); !marked.empty()) columns = {marked.front()};
        break;
    case BrowseDesc::SortButtons::Marked: columns = model_->markedColumns(); break;
    }
    return sortColumns(std::move(columns), order);
}

bool BrowseWindow::sortColumns(std::vector<int> columns, Qt::SortOrder order)
{
    const int row = grid_->currentRow();
    const dao::Variant key = row >= 0 ? model_->key(row) : dao::Variant(dao::Null);
    const int col = std::max(0, grid_->currentIndex().column());
    try {
        model_->sortBy(std::move(columns), order);
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what(), widgets::msgbox::Critical, model_->desc().caption);
        return false;
    }
    QHeaderView* h = grid_->horizontalHeader();
    h->setSortIndicatorShown(model_->sortColumn() >= 0);
    if (model_->sortColumn() >= 0) h->setSortIndicator(model_->sortColumn(), order);
    if (model_->rowCount() > 0) {
        // The row the user was on stays current wherever the order puts it.
        int at = rowOfKey(model_, key);
        if (at < 0) at = std::clamp(row, 0, model_->rowCount() - 1);
        const QModelIndex current = model_->index(at, col);
        grid_->setCurrentIndex(current);
        // Shown too, once the rows read to reach it are laid out.
        QTimer::singleShot(0, grid_, [grid = grid_, current = QPersistentModelIndex(current)] {
            if (current.isValid()) grid->scrollTo(current);
        });
    }
    emit sorted(model_->sortColumns(), order);
    return true;
}

std::string BrowseWindow::columnFilterSql() const
{
    std::string sql;
    for (const auto& [column, one] : columnFilter_)
        if (!one.sql.empty()) sql += (sql.empty() ? "(" : " AND (") + one.sql + ")";
    return sql;
}

void BrowseWindow::columnFilterChosen(int column, const GridCondition& c)
{
    const auto values = readPanel(false);
    if (!values) return;
    // A picker changed but not yet read: its change goes first, then this condition.
    dropColumnFiltersOnChange(*values);
    const std::map<int, GridCondition> before = columnFilter_;
    if (c.sql.empty() || model_->desc().singleColumnFilter) columnFilter_.clear();
    if (!c.sql.empty()) columnFilter_[column] = c;
    if (!apply(*values)) columnFilter_ = before;
}

void BrowseWindow::dropColumnFiltersOnChange(const std::vector<BrowseFilterValue>& values)
{
    const auto& filters = model_->desc().filters;
    for (std::size_t i = 0; i < filters.size() && i < values.size(); ++i) {
        if (!filters[i].dropsColumnFilters) continue;
        const dao::Variant now = blank(values[i].code) ? dao::Variant(-1) : values[i].code;
        const auto seen = readWithCodes_.find(i);
        if (seen != readWithCodes_.end() && seen->second.toLong() != now.toLong()) columnFilter_.clear();
        readWithCodes_[i] = now;
    }
}

void BrowseWindow::countLater(BrowseModel* m)
{
    if (m->totalsKnown() || !model_->desc().countShown) return;
    // Every row in hand: counted from them, no query.
    if (!m->canFetchMore()) {
        m->countTotals();
        return;
    }
    afterPaint(m);
}

void BrowseWindow::afterPaint(BrowseModel* m)
{
    // Counted once the page is on screen, not before its first paint.
    countAfterPaint_ = true;
    (m == detailModel_ ? detailGrid_ : grid_)->viewport()->update();
}

void BrowseWindow::countNow()
{
    // A new reading while counting goes on in the same run of pieces: the
    // model started its count again from nothing.
    for (BrowseModel* m : {model_, detailModel_}) {
        if (!m || m->totalsKnown()) continue;
        try {
            if (!m->countPiece()) {
                showCounts();
                QTimer::singleShot(0, this, [this] { countNow(); });
                return;
            }
        } catch (const std::exception& e) {
            // The count stays untold until the next reading.
            counting_ = false;
            sumsPending_ = false;
            widgets::MsgBox(e.what(), widgets::msgbox::Critical, m->desc().caption);
            showCounts();
            return;
        }
    }
    counting_ = false;
    if (sumsPending_) {
        sumsPending_ = false;
        fillSums();
    }
    showCounts();
    emit countsShown();
}

void BrowseWindow::showCounts()
{
    BrowseModel* m = activeModel();
    const long shown = m->rowCount();
    const BrowseDesc& d = m->desc();
    // Read to its end while the count was still to come: the rows are the count.
    if (!m->totalsKnown() && !m->canFetchMore()) m->countTotals();
    if (!m->totalsKnown()) {
        rows_->setText(d.countText ? tr("counting…") : tr("%1 of … rows, counting").arg(shown));
    } else {
        const long all = m->totalRows();
        if (d.countText)
            rows_->setText(d.countText(all));
        else
            rows_->setText(shown < all ? tr("%1 of %2 rows").arg(shown).arg(all)
                                        : all == 1 ? tr("1 row") : tr("%1 rows").arg(all));
    }
    // In the list a row opens the second state.
    const bool zooms = d.zoom || d.zoomForm || (!inDetail_ && detailModel_);
    zoom_->setEnabled(zooms && shown > 0);
    (inDetail_ ? detailTotals_ : totals_)->update();
}

bool BrowseWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The page is being painted: the count follows it on the event loop.
    if (event->type() == QEvent::Paint && countAfterPaint_ &&
        (watched == grid_->viewport() || (detailGrid_ && watched == detailGrid_->viewport()))) {
        countAfterPaint_ = false;
        if (!counting_) {
            counting_ = true;
            QTimer::singleShot(0, this, [this] { countNow(); });
        }
    }
    if (watched == grid_->horizontalHeader()->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        headingModifiers_ = static_cast<QMouseEvent*>(event)->modifiers();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                           !(k->modifiers() & Qt::ControlModifier);
        if (watched == grid_ || (detailGrid_ && watched == detailGrid_)) {
            if (enter) {
                Zoom();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                CloseWindow();
                return true;
            }
        } else if (enter && !model_->desc().refillOnLeave) {
            // An open combo list takes its own Enter.
            if (auto* combo = qobject_cast<widgets::QDBCombo*>(watched); combo && combo->isListOpen())
                return QWidget::eventFilter(watched, event);
            // Enter in a filter box runs the query with what was typed.
            Refresh();
            return true;
        }
    }
    // Its own list or a menu, or a message over the window (the check of
    // the box left before), is no leaving of a filter box; nor is a click
    // on a button that only closes the window (Tab to it still moves on).
    const bool clickedToClose = event->type() == QEvent::FocusOut &&
                                static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason &&
                                widgets::onlyCloses(QApplication::focusWidget());
    if (widgets::leftByUser(event) && model_->desc().refillOnLeave && !clickedToClose) {
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            const FilterControls& fc = controls_[i];
            if (watched == fc.text || watched == fc.combo || watched == fc.from || watched == fc.upto) {
                filterLeft(static_cast<int>(i));
                break;
            }
        }
    }
    // A combo narrowed by the one left follows its choice, after the list was read.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        for (std::size_t i = 0; i < controls_.size(); ++i)
            if (const int j = controls_[i].within;
                j >= 0 && watched == controls_[static_cast<std::size_t>(j)].combo && !model_->desc().filters[i].withinClearsFirst)
                rereadNarrowed(static_cast<int>(i));
    return QWidget::eventFilter(watched, event);
}

// The held reading before the window shows: a list reset while shown lays
// its grid out again.
void BrowseWindow::setVisible(bool visible)
{
    if (visible) settleFirstRead();
    QWidget::setVisible(visible);
}

void BrowseWindow::showEvent(QShowEvent* event)
{
    settleFirstRead();  // shown with its parent, not through setVisible
    QWidget::showEvent(event);
    if (fitted_ || event->spontaneous()) return;
    fitted_ = true;
    if (model_->desc().gridFocusOnActivate) {
        // Inside the MDI area a child is activated without an activation event of its own.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            connect(sub, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates was, Qt::WindowStates now) {
                        if (!(was & Qt::WindowActive) && (now & Qt::WindowActive)) focusGridLater();
                    });
        if (isActiveWindow()) focusGridLater();
    }
    openingWidth_ = width();
    const QScopedValueRollback<bool> fitting(fittingAtLoad_, true);
    fitToColumns();
    FitFormAtLoad(this);
}

void BrowseWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && model_->desc().gridFocusOnActivate && window() == this &&
        isActiveWindow())
        focusGridLater();
}

void BrowseWindow::focusGridLater()
{
    QTimer::singleShot(0, this, [this] {
        if (isEnabled() && activeGrid()->isVisible()) activeGrid()->setFocus(Qt::ActiveWindowFocusReason);
    });
}

int BrowseWindow::wholeColumnsWidth() const
{
    const QMargins m = layout()->contentsMargins();
    return ui::wholeColumnsWidth(activeGrid()) + m.left() + m.right();
}

void BrowseWindow::fitToColumns()
{
    // Never narrower than the window opened or its own controls need.
    const int want = std::max({openingWidth_, wholeColumnsWidth(), minimumSizeHint().width(), minimumWidth()});
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (frame->isMaximized() || frame->isMinimized()) return;
        QMargins around = frame->contentsMargins();
        if (frame->layout()) around += frame->layout()->contentsMargins();
        const QMdiArea* area = frame->mdiArea();
        const int room = area ? area->viewport()->width() : QWIDGETSIZE_MAX;
        const int width = std::max(std::min(want + around.left() + around.right(), room), frame->minimumWidth());
        frame->resize(width, frame->height());
        // Grown past the area's right edge: moved back into it.
        if (area && frame->x() + frame->width() > room) frame->move(std::max(0, room - frame->width()), frame->y());
        return;
    }
    if (!isWindow()) return;  // a part of another form: that form is sized
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect avail = s ? s->availableGeometry() : QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const int around = frameGeometry().width() - geometry().width();
    resize(std::max(std::min(want, avail.width() - around), minimumWidth()), height());
    if (frameGeometry().right() > avail.right()) move(std::max(avail.left(), avail.right() + 1 - frameGeometry().width()), y());
}

void BrowseWindow::widenToRowsLater(QTableView* grid)
{
    // Queued: the rows are laid out and their codes named first. The window
    // follows the wider columns (growWithColumns).
    QTimer::singleShot(0, grid, [grid] { widenToShownRows(grid); });
}

void BrowseWindow::growWithColumns(QTableView* grid)
{
    // Whoever widens a column (the rows read, a total counted, a heading),
    // before the window shows or after: the window grows to it, never
    // shrinks. A column the user drags wider scrolls in the window he sized;
    // so does one widened by a later reading of the list (keepsSize_).
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this, grid] {
        // Before the first showing the showing fits the window; while it
        // fits (a stretch to the screen) the window is sized with its columns.
        if (!fitted_ || fittingAtLoad_ || userSizing(grid->horizontalHeader()) || growPending_) return;
        if (grid == grid_ && keepsSize_) return;
        growPending_ = true;
        // One check for a burst of widenings, of the grid then on show.
        QTimer::singleShot(0, this, [this] {
            growPending_ = false;
            if (isVisible() && wholeColumnsWidth() > width()) fitToColumns();
        });
    });
}

void BrowseWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        CloseWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kd::ui
