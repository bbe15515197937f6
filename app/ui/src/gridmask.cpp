#include <ui/gridmask.h>

#include <ui/libmisc.h>
#include <ui/list_cell_paint.h>
#include <ui/timerfocus.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace kd::ui {

using widgets::DateBox;
using widgets::IntBox;
using widgets::QDBCombo;
using widgets::RealBox;
using widgets::TimeBox;
using widgets::TypedBox;

// ---- GridColumnEditor ---------------------------------------------------------

GridColumnEditor::GridColumnEditor(int focusDelayMs, QObject* parent)
    : QStyledItemDelegate(parent), focusDelayMs_(focusDelayMs)
{
}

void GridColumnEditor::bind(QAbstractItemView* grid, int column)
{
    grid_ = grid;
    column_ = column;
    if (!grid)
        return;
    grid->setItemDelegateForColumn(column, this);
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    if (auto* sel = grid->selectionModel())
        connect(sel, &QItemSelectionModel::currentChanged, this, &GridColumnEditor::onCurrentChanged);
}

bool GridColumnEditor::isActive() const
{
    if (!grid_)
        return false;
    const QModelIndex cur = grid_->currentIndex();
    return cur.isValid() && cur.column() == column_ && (cur.flags() & Qt::ItemIsEditable);
}

void GridColumnEditor::showEditor()
{
    if (!isActive())
        return;
    const QModelIndex cur = grid_->currentIndex();
    idle_ = false;
    grid_->edit(cur);
    idle_ = true;
    if (editor_)
        requestTimerFocus(editor_, focusDelayMs_);
}

void GridColumnEditor::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    paintListCell(painter, opt);
}

void GridColumnEditor::rememberEditor(QWidget* editor) const { editor_ = editor; }

void GridColumnEditor::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor == editor_)
        editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void GridColumnEditor::onCurrentChanged(const QModelIndex& current, const QModelIndex&)
{
    if (!idle_ || !grid_)
        return;
    if (current.isValid() && current.column() == column_)
        showEditor();
}

void GridColumnEditor::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const
{
    // One pixel in from the cell's top left, so the grid lines stay visible.
    editor->setGeometry(option.rect.adjusted(1, 1, 0, 0));
}

QColor GridColumnEditor::rowBackground(int row) const
{
    const QPalette p = grid_ ? grid_->palette() : QApplication::palette();
    const bool odd = row % 2 != 0;
    return odd && grid_ && grid_->alternatingRowColors() ? p.color(QPalette::AlternateBase) : p.color(QPalette::Base);
}

QColor GridColumnEditor::rowText(int row) const
{
    Q_UNUSED(row);
    const QPalette p = grid_ ? grid_->palette() : QApplication::palette();
    return p.color(QPalette::Text);
}

void GridColumnEditor::colourForRow(QWidget* editor, int row) const
{
    const QColor back = addItemMode_ ? modLibMisc::kFocusColour : rowBackground(row);
    if (auto* box = qobject_cast<TypedBox*>(editor)) {
        box->setFillColor(back);
        box->setTextColor(rowText(row));
    } else if (auto* combo = qobject_cast<QDBCombo*>(editor)) {
        combo->setBackColor(back);
        combo->setForeColor(rowText(row));
    }
}

bool GridColumnEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (grid_ && watched == grid_) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            const QString t = k->text();
            const bool character = !t.isEmpty() && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab &&
                                   k->key() != Qt::Key_Escape;
            if (character && isActive() && !editor_) {
                // The key only calls the editor up; it is not typed into it.
                showEditor();
                if (editor_)
                    editor_->setFocus();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // The grid got the focus back (for example after a click on
            // another control): the editor returns over the current cell,
            // once the grid has finished its own handling.
            if (returnFocus_) {
                QTimer::singleShot(0, this, [this] {
                    if (grid_ && grid_->hasFocus() && !editor_ && idle_) {
                        returnFocus_ = false;
                        showEditor();
                    }
                });
            }
        }
        return false;
    }
    if (grid_ && watched == grid_->viewport()) {
        // A click on the current cell changes nothing the view reacts to: the
        // editor is called up here, as entering the column would have.
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() == Qt::LeftButton && !editor_ && idle_ && isActive() &&
                grid_->indexAt(m->position().toPoint()) == grid_->currentIndex())
                showEditor();
        }
        return false;
    }
    if (editor_ && watched == editor_ && event->type() == QEvent::FocusOut) {
        // The box's own message took the focus from inside its key press:
        // closing the editor now would delete it under that key press.
        if (const auto* box = qobject_cast<TypedBox*>(editor_); box && box->isRefusing())
            return false;
        QWidget* to = QApplication::focusWidget();
        returnFocus_ = to && grid_ && to != grid_ && !grid_->isAncestorOf(to) && !editor_->isAncestorOf(to);
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

// ---- clsGridMask ---------------------------------------------------------------

clsGridMask::clsGridMask(QObject* parent) : GridColumnEditor(kTextEditorFocusDelayMs, parent) {}

void clsGridMask::init(QAbstractItemView* igrdTarget, int inColNo, int gmControlType)
{
    kind_ = gmControlType;
    bound_ = gmControlType >= 0 && gmControlType <= 3;
    if (bound_)
        bind(igrdTarget, inColNo);
}

void clsGridMask::setEnabled(bool ibEnabled)
{
    if (ibEnabled == enabled_)
        return;
    enabled_ = ibEnabled;
    if (enabled_)
        showEditor();
}

void clsGridMask::SetDecimals(int nDecimals)
{
    nDecimals = std::min(nDecimals, 9);
    if (nDecimals == decimals_)
        return;
    decimals_ = nDecimals;
    if (auto* box = qobject_cast<RealBox*>(openEditor()))
        box->setDecimals(decimals_);
}

void clsGridMask::SetColor(int nRowNo)
{
    if (auto* box = qobject_cast<TypedBox*>(openEditor())) {
        box->setFillColor(rowBackground(nRowNo));
        box->setTextColor(rowText(nRowNo));
    }
}

namespace {

// What a box puts into its cell.
QVariant cellValue(const TypedBox* box)
{
    switch (box->kind()) {
    case TypedBox::Kind::Integer:
        if (const auto v = static_cast<const IntBox*>(box)->value())
            return QVariant::fromValue<qlonglong>(*v);
        return box->isBlank() ? QVariant() : QVariant(box->text());
    case TypedBox::Kind::Real:
        if (const auto v = static_cast<const RealBox*>(box)->value())
            return *v;
        return box->isBlank() ? QVariant() : QVariant(box->text());
    case TypedBox::Kind::Date:
        if (const auto d = static_cast<const DateBox*>(box)->date())
            return QString::fromStdString(d->toDmy());
        return box->text();
    case TypedBox::Kind::Time:
        return box->text();
    }
    return box->text();
}

}  // namespace

QWidget* clsGridMask::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (!enabled_ || !bound_)
        return nullptr;
    TypedBox* box = nullptr;
    switch (kind_) {
    case 0: {
        // So does a number: the row check says the cell wants a whole number.
        box = new IntBox(parent);
        box->setRefusesOnLeave(false);
        break;
    }
    case 1: {
        // An amount the box cannot read goes to the cell as typed, for the row check to refuse.
        auto* real = new RealBox(parent);
        real->setDecimals(decimals_);
        real->setRefusesOnLeave(false);
        box = real;
        break;
    }
    case 2: {
        // The row check takes the cell as typed; the editor never holds the focus back.
        auto* date = new DateBox(parent);
        date->setRefusesOnLeave(false);
        box = date;
        break;
    }
    default: box = new TimeBox(parent); break;
    }
    box->setFrame(false);
    colourForRow(box, index.row());
    const QPersistentModelIndex cell(index);
    // Typing marks the cell as changed; every change shows in the cell at once.
    connect(box, &QLineEdit::textEdited, this, [this] { typed_ = true; });
    connect(box, &QLineEdit::textChanged, this, [this, box, cell] {
        if (idle_ && cell.isValid() && box->hasFocus()) {
            syncing_ = true;
            const_cast<QAbstractItemModel*>(cell.model())->setData(cell, cellValue(box), Qt::EditRole);
            syncing_ = false;
        }
    });
    rememberEditor(box);
    return box;
}

void clsGridMask::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = qobject_cast<TypedBox*>(editor);
    if (!box || syncing_)
        return;
    auto* self = const_cast<clsGridMask*>(this);
    self->idle_ = false;
    start_ = index.data(Qt::EditRole);
    if (auto* real = qobject_cast<RealBox*>(box); real && start_.isValid() && !start_.toString().isEmpty()) {
        // A number is shown as the box shows it; text only when it reads as an
        // amount, else as typed ("1e3" is no 1000).
        const std::optional<QString> plain =
            start_.typeId() == QMetaType::QString
                ? widgets::plainAmount(start_.toString(), real->Decimals(), real->allowNegative())
                : std::optional<QString>(start_.toString());
        bool ok = false;
        const double v = plain ? plain->toDouble(&ok) : 0.0;
        if (ok)
            real->setValue(v);
        else
            real->setText(start_.toString());
    } else {
        box->setText(start_.toString());
    }
    typed_ = false;
    self->idle_ = true;
}

void clsGridMask::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* box = qobject_cast<TypedBox*>(editor);
    if (!box)
        return;
    if (!typed_) {
        if (box->kind() == TypedBox::Kind::Date) {
            // A date put in without a key (the calendar) still counts.
            if (const auto d = static_cast<DateBox*>(box)->date()) {
                const auto start = DateBox::parse(start_.toString());
                typed_ = !start || *start != *d;
            }
        } else if (box->kind() == TypedBox::Kind::Time) {
            typed_ = box->text() != start_.toString();
        }
    }
    if (typed_) {
        syncing_ = true;
        model->setData(index, cellValue(box), Qt::EditRole);
        syncing_ = false;
    }
    typed_ = false;
}

// ---- clsGridMaskQDB ------------------------------------------------------------

clsGridMaskQDB::clsGridMaskQDB(QObject* parent) : GridColumnEditor(kComboEditorFocusDelayMs, parent) {}

void clsGridMaskQDB::init(QAbstractItemView* iSSGrid, int inCol, std::function<void(QDBCombo*)> setup)
{
    setup_ = std::move(setup);
    bind(iSSGrid, inCol);
}

void clsGridMaskQDB::SetColor(int nRowNo)
{
    if (auto* combo = qobject_cast<QDBCombo*>(openEditor())) {
        combo->setBackColor(rowBackground(nRowNo));
        combo->setForeColor(rowText(nRowNo));
    }
}

void clsGridMaskQDB::Reset()
{
    auto* combo = qobject_cast<QDBCombo*>(openEditor());
    if (!combo)
        return;
    if (combo->hasFocus())
        combo->clear();
    changed_ = false;  // a reset is not a choice
    emit const_cast<clsGridMaskQDB*>(this)->closeEditor(combo, QAbstractItemDelegate::NoHint);
    idle_ = true;
}

QWidget* clsGridMaskQDB::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* combo = new QDBCombo(parent);
    combo->setFrame(false);
    if (setup_)
        setup_(combo);
    colourForRow(combo, index.row());
    connect(combo, &QDBCombo::Changed, this, [this] {
        if (idle_)
            changed_ = true;
    });
    rememberEditor(combo);
    return combo;
}

void clsGridMaskQDB::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QDBCombo*>(editor);
    if (!combo || syncing_)
        return;
    auto* self = const_cast<clsGridMaskQDB*>(this);
    self->idle_ = false;
    combo->setText(index.data(Qt::DisplayRole).toString());
    changed_ = false;
    self->idle_ = true;
}

void clsGridMaskQDB::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QDBCombo*>(editor);
    if (!combo)
        return;
    if (combo->IsMatched() && changed_) {
        syncing_ = true;
        model->setData(index, combo->text(), Qt::EditRole);
        const dao::Variant code = combo->Value();
        QVariant q;
        if (code.isNumeric())
            q = QVariant::fromValue<qlonglong>(code.toLongLong());
        else if (!code.isNull())
            q = QString::fromStdString(code.toString());
        model->setData(index, q, Qt::UserRole);
        syncing_ = false;
    } else if (keepTyped_ && !combo->IsMatched()) {
        const QString typed = combo->text().trimmed();
        if (!typed.isEmpty() && typed != index.data(Qt::DisplayRole).toString().trimmed()) {
            syncing_ = true;
            model->setData(index, typed, Qt::UserRole);
            syncing_ = false;
        }
    }
    changed_ = false;
}

}  // namespace kd::ui
