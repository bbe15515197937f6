#include <ui/entrygrid.h>

#include <widgets/focus.h>

#include "entrygrid_values.h"

#include <ui/gridmask.h>
#include <ui/libmisc.h>
#include <ui/list_cell_paint.h>

#include <widgets/focus.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/format.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QCompleter>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>
#include <numeric>

namespace kd::ui {

namespace {

// A plain line edit over a text column, opened and closed like the typed
// boxes so that every cell of the grid is entered the same way.
class TextColumnEditor : public GridColumnEditor {
public:
    explicit TextColumnEditor(EntryGrid* grid, int column) : GridColumnEditor(kTextEditorFocusDelayMs, grid) { bind(grid, column); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        const auto* m = qobject_cast<const EntryGridModel*>(index.model());
        if (m && m->maxLength(index.column()) > 0)
            edit->setMaxLength(m->maxLength(index.column()));
        if (m && !m->column(index.column()).choices.empty()) {
            const EntryColumn& col = m->column(index.column());
            QStringList entries;
            for (const std::string& c : col.choices) entries << QString::fromStdString(c);
            QCompleter* completer = nullptr;
            if (col.choiceNotes.empty()) {
                completer = new QCompleter(entries, edit);
            } else {
                // Two columns: the entry (what completes) and its note beside it.
                auto* list = new QStandardItemModel(static_cast<int>(col.choices.size()), 2, edit);
                for (int i = 0; i < static_cast<int>(col.choices.size()); ++i) {
                    list->setItem(i, 0, new QStandardItem(entries.at(i)));
                    if (i < static_cast<int>(col.choiceNotes.size()))
                        list->setItem(i, 1, new QStandardItem(QString::fromStdString(col.choiceNotes[static_cast<std::size_t>(i)])));
                }
                completer = new QCompleter(list, edit);
                auto* view = new QTreeView;
                view->setRootIsDecorated(false);
                view->setHeaderHidden(true);
                view->setSelectionBehavior(QAbstractItemView::SelectRows);
                completer->setPopup(view);
            }
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            completer->setCompletionMode(QCompleter::InlineCompletion);
            edit->setCompleter(completer);
        }
        rememberEditor(edit);
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit) return;
        QString text = edit->text();
        if (const auto* m = qobject_cast<const EntryGridModel*>(model))
            for (const std::string& c : m->column(index.column()).choices)
                if (text.compare(QString::fromStdString(c), Qt::CaseInsensitive) == 0) text = QString::fromStdString(c);
        if (text != index.data(Qt::EditRole).toString())
            model->setData(index, text, Qt::EditRole);
    }
};

// Headings that keep each label's size. Qt sizes a grid's labels anew
// whenever it is laid out (twice as it is shown, again after rows are
// stored), a text layout each, the first and last hundred of the rows'; with
// no size, font or icon of the model's, a label's size follows from its text
// while the font, the style and the sort mark stay. Kept for every grid:
// their labels are the same numbers and captions.
class KeptSizeHeadings : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        ensurePolished();
        const QAbstractItemModel* m = model();
        const Qt::Orientation o = orientation();
        // What else a model gives a heading, and a style sheet's rules (which
        // differ from one widget to another under one style), are sized as Qt does.
        if (!m || style()->inherits("QStyleSheetStyle") ||
            m->headerData(logicalIndex, o, Qt::SizeHintRole).isValid() ||
            m->headerData(logicalIndex, o, Qt::FontRole).isValid() ||
            m->headerData(logicalIndex, o, Qt::DecorationRole).isValid())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        Sizes& k = kept(o);
        if (style() != k.style || style()->name() != k.styleName || font() != k.font ||
            isSortIndicatorShown() != k.sorted || k.sizes.size() > kMostKept) {
            k.sizes.clear();
            k.style = style();
            k.styleName = style()->name();
            k.font = font();
            k.sorted = isSortIndicatorShown();
        }
        const QString text = m->headerData(logicalIndex, o, Qt::DisplayRole).toString();
        if (const auto it = k.sizes.constFind(text); it != k.sizes.cend()) return it.value();
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        k.sizes.insert(text, size);
        return size;
    }

    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) kept(orientation()).sizes.clear();
        return QHeaderView::event(e);
    }

private:
    static constexpr qsizetype kMostKept = 4096;
    struct Sizes {
        QHash<QString, QSize> sizes;
        const QStyle* style = nullptr;
        QString styleName;
        QFont font;
        bool sorted = false;
    };
    static Sizes& kept(Qt::Orientation o)
    {
        static Sizes k[2];
        return k[o == Qt::Horizontal ? 0 : 1];
    }
};

// Headings that ask for room above them: the grid lays them out that much
// taller and puts its line of group captions in the room.
class GroupedHeadings : public KeptSizeHeadings {
public:
    explicit GroupedHeadings(QWidget* parent) : KeptSizeHeadings(Qt::Horizontal, parent) {}
    int above = 0;
    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        s.rheight() += above;
        return s;
    }
};

// A cell drawn as a push button; a click on it is reported, never edited.
class ButtonCellDelegate : public QStyledItemDelegate {
public:
    ButtonCellDelegate(QObject* parent, std::function<void(const QModelIndex&)> clicked)
        : QStyledItemDelegate(parent), clicked_(std::move(clicked))
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionButton b;
        b.rect = option.rect.adjusted(1, 1, -1, -1);
        b.text = index.data(Qt::DisplayRole).toString();
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        if (option.state & QStyle::State_HasFocus)
            b.state |= QStyle::State_HasFocus;
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &b, painter, w);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() != Qt::LeftButton || !option.rect.contains(m->position().toPoint()))
            return false;
        clicked_(index);
        return true;
    }

private:
    std::function<void(const QModelIndex&)> clicked_;
};

}  // namespace

// ---- EntryGrid --------------------------------------------------------------

EntryGrid::EntryGrid(QWidget* parent) : QTableView(parent), model_(new EntryGridModel(this))
{
    setHorizontalHeader(new GroupedHeadings(this));
    auto* rowHeadings = new KeptSizeHeadings(Qt::Vertical, this);
    rowHeadings->setSectionsClickable(verticalHeader()->sectionsClickable());
    rowHeadings->setHighlightSections(verticalHeader()->highlightSections());
    setVerticalHeader(rowHeadings);
    setModel(model_);
    setItemDelegate(new ListCellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // The column editors open the cells themselves (gridmask.h).
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(true);
    setSortingEnabled(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &EntryGrid::onHeaderClicked);
    // Rows set anew move the headings (the row numbers' width) before the
    // grid is next drawn, not while it is: headings moved while drawn are
    // drawn again on the next round.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { executeDelayedItemsLayout(); });
}

EntryGrid::~EntryGrid() = default;

std::optional<BrowseCell> EntryGrid::item(int row, int column) const
{
    if (row < 0 || row >= model_->rowCount() || column < 0 || column >= model_->columnCount()) return std::nullopt;
    const QVariant tick = model_->index(row, column).data(Qt::CheckStateRole);
    return BrowseCell{model_->displayText(row, column), tick.isValid() ? tick.value<Qt::CheckState>() : Qt::Unchecked};
}

std::vector<int> EntryGrid::pickedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedIndexes()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void EntryGrid::setCurrentCell(int row, int column)
{
    const QModelIndex i = model_->index(row, column);
    if (i.isValid()) setCurrentIndex(i);
}

QSize EntryGrid::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    int wide = horizontalHeader()->length() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    // Not isVisible(): a window framed before it is first shown asks for the
    // row headings too, or it opens narrower and grows as it shows.
    if (!verticalHeader()->isHidden()) wide += verticalHeader()->sizeHint().width();
    const QScreen* s = screen();
    const int room = s ? s->availableGeometry().width() * 9 / 10 : 1200;
    hint.setWidth(std::max(hint.width(), std::min(wide, room)));
    return hint;
}

void EntryGrid::setColumns(std::vector<EntryColumn> columns)
{
    // The view lets go of the old column editors before they go.
    if (editor_) {
        QWidget* e = editor_;
        closeEditor(e, QAbstractItemDelegate::NoHint);
    }
    for (int c = 0; c < model_->columnCount(); ++c)
        setItemDelegateForColumn(c, nullptr);
    qDeleteAll(editors_);
    editors_.clear();
    model_->setColumns(std::move(columns));
    buildEditors();
    sortColumn_ = -1;
    horizontalHeader()->setSortIndicatorShown(false);
    setChosenColumns({});
    if (groups_) buildGroups();
}

void EntryGrid::setColumnGroups(std::vector<BrowseColumnGroup> groups)
{
    groupDescs_ = std::move(groups);
    buildGroups();
}

void EntryGrid::buildGroups()
{
    delete groups_;
    groups_ = nullptr;
    auto* headings = static_cast<GroupedHeadings*>(horizontalHeader());
    headings->above = 0;
    if (!groupDescs_.empty()) {
        std::vector<std::string> names;
        for (const EntryColumn& c : model_->columns()) names.push_back(c.name);
        groups_ = new BrowseGroupHeader(this, groupDescs_, names, this);
        headings->above = groups_->sizeHint().height();
        groups_->show();
    }
    updateGeometries();
}

void EntryGrid::updateGeometries()
{
    if (placingGroups_) return;
    placingGroups_ = true;
    QTableView::updateGeometries();
    // The headings were given their height and the room above it: they go
    // down by that room and the captions take it.
    if (groups_) {
        QHeaderView* h = horizontalHeader();
        const int above = static_cast<GroupedHeadings*>(h)->above;
        groups_->setVisible(!h->isHidden());
        if (!h->isHidden()) {
            const QRect r = h->geometry();
            h->setGeometry(r.x(), r.y() + above, r.width(), r.height() - above);
            groups_->setGeometry(r.x(), r.y(), r.width(), above);
            groups_->raise();
        }
    }
    placingGroups_ = false;
}

void EntryGrid::buildEditors()
{
    const QFontMetrics fm(font());
    for (int c = 0; c < model_->columnCount(); ++c) {
        const EntryColumn& col = model_->column(c);
        // A date shows whole (dd/mm/yyyy) under however short a heading.
        const int least = col.kind == EntryKind::Date ? 10 : 4;
        const int chars = col.width > 0 ? col.width : std::max<int>(static_cast<int>(col.caption.size()), least);
        setColumnWidth(c, fm.horizontalAdvance(QLatin1Char('0')) * chars + 12);
        if (col.kind == EntryKind::Button) {
            editors_.push_back(new ButtonCellDelegate(this, [this](const QModelIndex& i) {
                emit buttonClicked(i.row(), i.column());
            }));
            setItemDelegateForColumn(c, static_cast<QAbstractItemDelegate*>(editors_.back()));
            continue;
        }
        if (col.readOnly || col.name.empty() || col.kind == EntryKind::Tick)
            continue;
        if (entrycell::isTyped(col.kind)) {
            auto* mask = new clsGridMask(this);
            const int kind = col.kind == EntryKind::Integer ? 0
                             : col.kind == EntryKind::Money ? 1
                             : col.kind == EntryKind::Date  ? 2
                                                            : 3;
            mask->SetDecimals(col.decimals);
            mask->init(this, c, kind);
            editors_.push_back(mask);
        } else if (col.kind == EntryKind::CodeList) {
            auto* combo = new clsGridMaskQDB(this);
            combo->init(this, c, col.editList ? col.editList : col.codeList);
            combo->setKeepTyped(col.keepTyped);
            editors_.push_back(combo);
        } else {
            editors_.push_back(new TextColumnEditor(this, c));
        }
    }
    // The column editors take a key typed into the grid as a call for the
    // editor; Enter is not one: it walks on. Installed last, so it runs first.
    removeEventFilter(this);
    installEventFilter(this);
}

void EntryGrid::afterLoad()
{
    const QModelIndex first = firstEditable();
    if (first.isValid())
        setCurrentIndex(first);
}

void EntryGrid::setWorkTable(dao::Database db, const std::string& table, const std::string& order)
{
    std::string sql = "SELECT * FROM " + dao::bracketName(table);
    if (!order.empty())
        sql += " ORDER BY " + order;
    ws_ = db.workspace();
    model_->load(db.openRecordset(sql, dao::RecordsetType::Dynaset));
    afterLoad();
}

void EntryGrid::setRecordset(dao::Recordset rs, dao::Workspace ws)
{
    ws_ = ws;
    model_->load(std::move(rs));
    afterLoad();
}

void EntryGrid::setQuery(dao::Database db, const dao::QueryDesc& q, const dao::QueryParams& params,
                         const std::string& extraWhere)
{
    if (model_->columnCount() == 0) {
        std::vector<EntryColumn> cols;
        for (const auto& qc : q.columns)
            cols.push_back(EntryColumn::fromQuery(qc));
        setColumns(std::move(cols));
    }
    ws_ = db.workspace();
    model_->load(dao::openQuery(db, q, params, extraWhere));
    afterLoad();
}

bool EntryGrid::isWalkable(const QModelIndex& index) const
{
    if (!index.isValid() || isColumnHidden(index.column()) || isRowHidden(index.row()))
        return false;
    return (index.flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)) != 0;
}

QModelIndex EntryGrid::nextEditable(const QModelIndex& from, bool forward) const
{
    const int cols = model_->columnCount();
    const long long cells = static_cast<long long>(model_->rowCount()) * cols;
    if (cells == 0)
        return {};
    long long at = from.isValid() ? static_cast<long long>(from.row()) * cols + from.column() : (forward ? -1 : cells);
    for (at += forward ? 1 : -1; at >= 0 && at < cells; at += forward ? 1 : -1) {
        const QModelIndex i = model_->index(static_cast<int>(at / cols), static_cast<int>(at % cols));
        if (isWalkable(i))
            return i;
    }
    return {};
}

QModelIndex EntryGrid::firstEditable() const { return nextEditable({}, true); }

void EntryGrid::takeInEditor()
{
    if (!editor_)
        return;
    QWidget* e = editor_;
    editor_ = nullptr;
    commitData(e);
    closeEditor(e, QAbstractItemDelegate::NoHint);
}

bool EntryGrid::takeInEditorChecked()
{
    if (!editor_)
        return true;
    const QPointer<QAbstractButton> pressed = pressedButton_;
    pressedButton_ = nullptr;
    // A button that only closes takes nothing from the cell: it stays in
    // editing, unchecked and untold, for the form's OK to check.
    if (pressed && widgets::onlyCloses(pressed)) return true;
    const QPersistentModelIndex at = editorCell_;
    const bool checked = cellCheck_ && at.isValid() && !busy_ && !model_->column(at.column()).name.empty();
    takeInEditor();
    // A cell refused before is checked again even when left as it was.
    const bool again = refusedCell_.isValid() && refusedCell_ == at;
    refusedCell_ = QPersistentModelIndex();
    if (!checked || !at.isValid() ||
        (!again && entrycell::sameShown(editorStart_, model_->value(at.row(), model_->column(at.column()).name))))
        return true;
    // A window going away takes no message and opens no editor again (one
    // made while it is destroyed brings the program down): the cell keeps
    // its text, which the row's check still refuses.
    if (window()->isHidden() && window()->testAttribute(Qt::WA_WState_ExplicitShowHide)) return true;
    dao::RowValues values = model_->rowValues(at.row());
    const EntryColumn& col = model_->column(at.column());
    // Text in a money or number cell is no amount or number: refused before
    // the form's rules, which work with them (a date's the form may word itself).
    RowVerdict v;
    const bool numeric = col.kind == EntryKind::Money || col.kind == EntryKind::Integer;
    if (std::string why = numeric ? entrycell::notOfItsKind(col, model_->value(at.row(), col.name)) : std::string();
        !why.empty()) {
        v.accepted = false;
        v.message = std::move(why);
    } else {
        busy_ = true;
        v = cellCheck_(at.row(), at.column(), values);
        busy_ = false;
        model_->adoptValues(at.row(), values);
    }
    if (v.accepted)
        return true;
    // The button pressed to leave the cell (OK) does not go on to act on it, nor tell it again.
    if (pressed) widgets::swallowPressingClick(pressed);
    widgets::MsgBox(v.message, v.style != 0 ? v.style : widgets::msgbox::OKOnly | widgets::msgbox::Exclamation,
                    v.title.empty() ? std::string(widgets::kProgramTitleCaps) : v.title);
    // The cell stays in editing with what was typed.
    setCurrentIndex(at);
    reopenEditor();
    refusedCell_ = at;
    return false;
}

std::vector<int> EntryGrid::chosenColumns() const
{
    std::vector<int> c = chosen_;
    std::sort(c.begin(), c.end());
    return c;
}

void EntryGrid::setChosenColumns(std::vector<int> columns)
{
    chosen_ = std::move(columns);
    model_->setMarkedHeadings(chosen_);
}

void EntryGrid::reopenEditor()
{
    const QModelIndex cur = currentIndex();
    if (editor_ || !cur.isValid() || !(cur.flags() & Qt::ItemIsEditable))
        return;
    QAbstractItemView::edit(cur);
    if (editor_)
        editor_->setFocus();
}

bool EntryGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool done = QTableView::edit(index, trigger, event);
    // A click on a tick box does not move the cursor by itself (the box takes
    // the click): its row is the one being changed now, left and stored as
    // any other. A different current row was left before the click came here.
    if (done && event && event->type() == QEvent::MouseButtonPress && index.isValid() &&
        model_->column(index.column()).kind == EntryKind::Tick && currentIndex() != index)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    if (done && state() == EditingState) {
        if (auto* ce = qobject_cast<GridColumnEditor*>(itemDelegateForIndex(index)); ce && ce->openEditor()) {
            editor_ = ce->openEditor();
            editorCell_ = index;
            // The editors show each keystroke in the cell: what it held is kept for the cell check.
            editorStart_ = model_->column(index.column()).name.empty()
                               ? dao::Variant()
                               : model_->value(index.row(), model_->column(index.column()).name);
            // Ours runs before the column editor's own filter (the last installed runs first).
            editor_->installEventFilter(this);
            // The view may already have given it the focus.
            if (editor_->hasFocus())
                modLibMisc::HighlightControl(editor_);
        }
    }
    return done;
}

void EntryGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor == editor_ && !busy_ && hint != QAbstractItemDelegate::RevertModelCache) {
        // The delegate lets go of the editor because the focus left it (a
        // click elsewhere, a choice from a list): the cell is taken in and
        // checked as when a key leaves it. Escape (revert) gives it up.
        takeInEditorChecked();
        return;
    }
    if (editor == editor_)
        editor_ = nullptr;
    const QModelIndex at = currentIndex();
    QTableView::closeEditor(editor, hint);
    if (at.isValid())
        emit editorClosed(at.row(), at.column());
}

bool EntryGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            advance(true);
            return true;
        }
        return false;
    }
    if (editor_ && watched == editor_) {
        if (event->type() == QEvent::FocusOut) {
            // A button pressed with the mouse: a refusal of the cell takes its click.
            pressedButton_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason
                                 ? qobject_cast<QAbstractButton*>(QApplication::focusWidget())
                                 : nullptr;
        } else if (event->type() == QEvent::FocusIn) {
            modLibMisc::HighlightControl(editor_);
        } else if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            const int key = k->key();
            const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
            if (opensChoices(*k) && openChoices())
                return true;
            if ((enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) &&
                !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                if (auto* combo = qobject_cast<widgets::QDBCombo*>(editor_.data()); combo && enter && combo->isListOpen()) {
                    // Enter chooses from the open list and the editor stays
                    // open; the column editor must not take it as the end of the edit.
                    static_cast<QObject*>(combo)->event(event);
                    return true;
                }
                const bool forward = key != Qt::Key_Backtab && !(k->modifiers() & Qt::ShiftModifier);
                if (takeInEditorChecked())
                    advance(forward);
                return true;
            }
        }
    }
    return QTableView::eventFilter(watched, event);
}

QModelIndex EntryGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    refused_ = false;
    const QModelIndex cur = currentIndex();
    QModelIndex target;
    if (cursorAction == MoveNext || cursorAction == MovePrevious) {
        target = nextEditable(cur, cursorAction == MoveNext);
        if (!target.isValid()) {
            // Past the last editable cell: the row is left with the grid.
            if (!takeInEditorChecked()) {
                refused_ = true;
                return cur;
            }
            if (cur.isValid() && !leaveRow(cur.row())) {
                refused_ = true;
                reopenEditor();
                return cur;
            }
            return {};
        }
    } else {
        target = QTableView::moveCursor(cursorAction, modifiers);
    }
    if (cur.isValid() && target.isValid() && target.row() != cur.row()) {
        if (!takeInEditorChecked()) {
            refused_ = true;
            return cur;
        }
        const int targetRow = target.row(), targetColumn = target.column();
        droppedRow_ = -1;
        if (!leaveRow(cur.row())) {
            refused_ = true;
            reopenEditor();
            return cur;
        }
        // The row left was dropped: the rows after it moved up by one.
        if (droppedRow_ >= 0) {
            const int row = targetRow > droppedRow_ ? targetRow - 1 : targetRow;
            droppedRow_ = -1;
            return row < model_->rowCount() ? model_->index(row, targetColumn) : QModelIndex();
        }
    }
    return target;
}

bool EntryGrid::opensChoices(const QKeyEvent& k) const
{
    const QModelIndex cur = currentIndex();
    if (!cur.isValid() || model_->column(cur.column()).choices.empty())
        return false;
    if (k.key() == Qt::Key_Down && k.modifiers() == Qt::AltModifier)
        return true;
    return k.key() == Qt::Key_Space && !(k.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
           model_->column(cur.column()).spaceOpensChoices;
}

bool EntryGrid::openChoices()
{
    const QModelIndex cur = currentIndex();
    if (!editor_ && cur.isValid())
        edit(cur, AllEditTriggers, nullptr);
    auto* line = qobject_cast<QLineEdit*>(editor_.data());
    if (!line || !line->completer())
        return false;
    // The whole list, whatever the cell holds; a pick replaces its text.
    QCompleter* c = line->completer();
    c->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    c->setCompletionPrefix(QString());
    c->complete();
    return true;
}

void EntryGrid::advance(bool forward)
{
    const QModelIndex next = moveCursor(forward ? MoveNext : MovePrevious, Qt::NoModifier);
    if (refused_) {
        reopenEditor();
        return;
    }
    if (next.isValid()) {
        setCurrentIndex(next);
        return;
    }
    QAbstractScrollArea::focusNextPrevChild(forward);
}

void EntryGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plain && (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        advance(key != Qt::Key_Backtab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    if (opensChoices(*event) && openChoices()) {
        event->accept();
        return;
    }
    const QModelIndex cur = currentIndex();
    if (key == Qt::Key_Escape && !editor_ && cur.isValid() && model_->isRowChanged(cur.row())) {
        // The editor's Escape closes it; a second one on the grid undoes the row.
        revertRow(cur.row());
        event->accept();
        return;
    }
    if (plain && key == Qt::Key_Space && cur.isValid()) {
        const EntryColumn& col = model_->column(cur.column());
        if (col.kind == EntryKind::Tick) {
            if (cur.flags() & Qt::ItemIsUserCheckable) {
                const bool on = cur.data(Qt::CheckStateRole).toInt() == Qt::Checked;
                model_->setData(cur, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            }
            event->accept();
            return;
        }
        if (col.kind == EntryKind::Button) {
            emit buttonClicked(cur.row(), cur.column());
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void EntryGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (editor_ && at.isValid() && at != QModelIndex(editorCell_) && !takeInEditorChecked()) {
        event->accept();
        return;
    }
    const QModelIndex cur = currentIndex();
    if (at.isValid() && cur.isValid() && at.row() != cur.row()) {
        takeInEditor();
        droppedRow_ = -1;
        if (!leaveRow(cur.row())) {
            reopenEditor();
            event->accept();
            return;
        }
        if (droppedRow_ >= 0) {
            // The row left was dropped: the row clicked is now one higher when it came after.
            const int row = at.row() > droppedRow_ ? at.row() - 1 : at.row();
            droppedRow_ = -1;
            if (row < model_->rowCount()) setCurrentIndex(model_->index(row, at.column()));
            event->accept();
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void EntryGrid::revertRow(int row)
{
    if (row == currentIndex().row() && editor_) {
        QWidget* e = editor_;
        editor_ = nullptr;
        closeEditor(e, QAbstractItemDelegate::NoHint);
    }
    model_->revertRow(row);
}

void EntryGrid::tickAll(int column, bool ticked)
{
    if (column < 0 || column >= model_->columnCount() || model_->column(column).kind != EntryKind::Tick)
        return;
    const std::string& name = model_->column(column).name;
    std::vector<int> rows;
    for (int r = 0; r < model_->rowCount(); ++r) {
        // A row not read yet takes the tick as it is read: nothing is read for it now.
        if (!model_->isRowRead(r)) {
            rows.push_back(r);
            continue;
        }
        const dao::Variant v = model_->value(r, name);
        if ((!entrycell::isBlank(v) && v.toBool()) != ticked)
            rows.push_back(r);
    }
    model_->setValues(rows, name, ticked);
}

void EntryGrid::onHeaderClicked(int section)
{
    if (section < 0 || section >= model_->columnCount() || busy_ || !headingActs_)
        return;
    const EntryColumn& col = model_->column(section);
    if (col.kind == EntryKind::Tick) {
        if (col.readOnly || col.name.empty())
            return;
        model_->readAll();
        bool allTickedNow = model_->rowCount() > 0;
        for (int r = 0; r < model_->rowCount() && allTickedNow; ++r) {
            const dao::Variant v = model_->value(r, col.name);
            allTickedNow = !entrycell::isBlank(v) && v.toBool();
        }
        tickAll(section, !allTickedNow);
        emit allTicked(section, !allTickedNow);
        return;
    }
    if (col.kind == EntryKind::Button)
        return;
    if (headingsChoose_) {
        std::vector<int> chosen = chosen_;
        const auto it = std::find(chosen.begin(), chosen.end(), section);
        if (it == chosen.end())
            chosen.push_back(section);
        else
            chosen.erase(it);
        setChosenColumns(std::move(chosen));
        return;
    }
    // Sorting moves the rows under the user: the row being typed is settled first.
    if (!takeInEditorChecked())
        return;
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && !leaveRow(cur.row())) {
        reopenEditor();
        return;
    }
    sortOrder_ = sortColumn_ == section && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortColumn_ = section;
    model_->sortBy(section, sortOrder_);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(section, sortOrder_);
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

}  // namespace kd::ui
