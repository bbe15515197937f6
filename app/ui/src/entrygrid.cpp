#include <ui/entrygrid.h>

#include <ui/gridmask.h>
#include <ui/libmisc.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/format.h>

#include <QApplication>
#include <QCompleter>
#include <QFont>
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

bool isBlank(const dao::Variant& v)
{
    return v.isNull() || v.isEmpty() || (v.isText() && v.toString().empty());
}

// Equal as the user sees them: blank text and Null are the same; numbers of
// different types compare by value.
bool sameShown(const dao::Variant& a, const dao::Variant& b)
{
    if (isBlank(a) || isBlank(b))
        return isBlank(a) == isBlank(b);
    try {
        const auto c = dao::compareValues(a, b);
        return c && *c == 0;
    } catch (const dao::Error&) {
        return false;
    }
}

dao::QueryColumn shownAs(const EntryColumn& c)
{
    dao::QueryColumn q;
    q.name = c.name;
    q.caption = c.caption;
    q.format = c.format;
    switch (c.kind) {
    case EntryKind::Integer: q.kind = dao::ColumnKind::Integer; break;
    case EntryKind::Money: q.kind = dao::ColumnKind::Money; break;
    case EntryKind::Date: q.kind = dao::ColumnKind::Date; break;
    case EntryKind::Tick: q.kind = dao::ColumnKind::Flag; break;
    case EntryKind::Time:
        if (q.format.empty())
            q.format = "hh:nn";
        break;
    default: break;
    }
    return q;
}

bool isTyped(EntryKind k)
{
    return k == EntryKind::Integer || k == EntryKind::Money || k == EntryKind::Date || k == EntryKind::Time;
}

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

// Headings that ask for room above them: the grid lays them out that much
// taller and puts its line of group captions in the room.
class GroupedHeadings : public QHeaderView {
public:
    explicit GroupedHeadings(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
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

EntryColumn EntryColumn::shown(std::string name, std::string caption, EntryKind kind, int width)
{
    EntryColumn e;
    e.name = std::move(name);
    e.caption = std::move(caption);
    e.kind = kind;
    e.width = width;
    e.readOnly = true;
    return e;
}

EntryColumn EntryColumn::fromQuery(const dao::QueryColumn& c)
{
    EntryColumn e;
    e.name = c.name;
    e.caption = c.caption;
    e.width = c.width;
    e.format = c.format;
    e.readOnly = true;
    switch (c.kind) {
    case dao::ColumnKind::Integer: e.kind = EntryKind::Integer; break;
    case dao::ColumnKind::Money: e.kind = EntryKind::Money; break;
    case dao::ColumnKind::Date: e.kind = EntryKind::Date; break;
    case dao::ColumnKind::Flag: e.kind = EntryKind::Tick; break;
    case dao::ColumnKind::Real:
    case dao::ColumnKind::Text: e.kind = EntryKind::Text; break;
    }
    return e;
}

// ---- EntryGridModel ---------------------------------------------------------

EntryGridModel::EntryGridModel(QObject* parent) : QAbstractTableModel(parent) {}

EntryGridModel::~EntryGridModel() = default;

void EntryGridModel::setCaption(int c, std::string caption)
{
    if (c < 0 || c >= static_cast<int>(columns_.size())) return;
    columns_[static_cast<std::size_t>(c)].caption = std::move(caption);
    emit headerDataChanged(Qt::Horizontal, c, c);
}

void EntryGridModel::setColumns(std::vector<EntryColumn> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    lookups_.clear();
    lookups_.resize(columns_.size());
    fieldSizes_.assign(columns_.size(), 0);
    rows_.clear();
    rs_ = dao::Recordset();
    fieldNames_.clear();
    endResetModel();
}

int EntryGridModel::columnOf(const std::string& name) const
{
    const dao::ColumnNameLess less;
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (!less(columns_[c].name, name) && !less(name, columns_[c].name))
            return static_cast<int>(c);
    return -1;
}

void EntryGridModel::load(dao::Recordset rs)
{
    beginResetModel();
    rows_.clear();
    fieldNames_.clear();
    rs_ = rs;
    fieldSizes_.assign(columns_.size(), 0);
    const int n = rs.fieldCount();
    for (int i = 0; i < n; ++i) {
        const dao::Field f = rs.field(i);
        fieldNames_.push_back(f.name());
        const int c = columnOf(f.name());
        if (c >= 0 && f.type() == dao::DataType::Text)
            fieldSizes_[static_cast<std::size_t>(c)] = f.size();
    }
    if (!(rs.bof() && rs.eof())) {
        rs.moveFirst();
        const bool marks = rs.bookmarkable();
        while (!rs.eof()) {
            Row r;
            for (int i = 0; i < n; ++i)
                r.values[fieldNames_[static_cast<std::size_t>(i)]] = rs.field(i).value();
            for (const auto& col : columns_)
                if (!col.name.empty())
                    r.values.try_emplace(col.name);
            r.stored = r.values;
            if (marks)
                r.bookmark = rs.bookmark();
            rows_.push_back(std::move(r));
            rs.moveNext();
        }
    }
    endResetModel();
    keepBlankRow();
}

void EntryGridModel::setRows(std::vector<dao::RowValues> rows)
{
    beginResetModel();
    rows_.clear();
    rs_ = dao::Recordset();
    fieldNames_.clear();
    for (auto& v : rows) {
        Row r;
        r.values = std::move(v);
        for (const auto& col : columns_)
            if (!col.name.empty())
                r.values.try_emplace(col.name);
        r.stored = r.values;
        rows_.push_back(std::move(r));
    }
    endResetModel();
    keepBlankRow();
}

int EntryGridModel::appendRow(dao::RowValues values)
{
    // The blank row kept for typing stays last.
    const bool beforeBlank = keepsBlankRow() && rowCount() > 0 && isBlankRow(rowCount() - 1);
    const int at = beforeBlank ? rowCount() - 1 : rowCount();
    beginInsertRows({}, at, at);
    Row r;
    r.values = std::move(values);
    for (const auto& col : columns_)
        if (!col.name.empty())
            r.values.try_emplace(col.name);
    r.stored = r.values;
    rows_.insert(rows_.begin() + at, std::move(r));
    endInsertRows();
    keepBlankRow();
    return at;
}

void EntryGridModel::removeRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
    keepBlankRow();
}

void EntryGridModel::setKeepBlankRow(std::function<dao::RowValues(int row)> blank)
{
    blankRow_ = std::move(blank);
    keepBlankRow();
}

bool EntryGridModel::isBlankRow(int row) const
{
    for (const auto& col : columns_) {
        if (col.readOnly || col.name.empty() || col.kind == EntryKind::Button)
            continue;
        const dao::Variant v = value(row, col.name);
        if (col.kind == EntryKind::Tick ? !isBlank(v) && v.toBool() : !isBlank(v))
            return false;
    }
    return true;
}

void EntryGridModel::keepBlankRow()
{
    if (!blankRow_ || columns_.empty())
        return;
    auto untouchedBlank = [this](int row) { return isBlankRow(row) && !isRowChanged(row); };
    // A row typed into and emptied again leaves two blank rows: one is enough.
    while (rowCount() >= 2 && untouchedBlank(rowCount() - 1) && untouchedBlank(rowCount() - 2)) {
        const int last = rowCount() - 1;
        beginRemoveRows({}, last, last);
        rows_.pop_back();
        endRemoveRows();
    }
    const int last = rowCount() - 1;
    if (last >= 0 && isBlankRow(last)) {
        // Rows taken out or put before it moved it: its own values follow its place.
        if (isRowChanged(last))
            return;
        dao::RowValues v = blankRow_(last);
        for (const auto& col : columns_)
            if (!col.name.empty())
                v.try_emplace(col.name);
        Row& r = rows_.back();
        bool same = v.size() == r.values.size();
        for (const auto& [name, value] : v) {
            const auto it = r.values.find(name);
            same = same && it != r.values.end() && sameShown(value, it->second);
        }
        if (same)
            return;
        r.values = v;
        r.stored = std::move(v);
        rowChangedSignal(last);
        return;
    }
    const int at = rowCount();
    beginInsertRows({}, at, at);
    Row r;
    r.values = blankRow_(at);
    for (const auto& col : columns_)
        if (!col.name.empty())
            r.values.try_emplace(col.name);
    r.stored = r.values;
    rows_.push_back(std::move(r));
    endInsertRows();
}

const dao::RowValues& EntryGridModel::rowValues(int row) const { return rows_.at(static_cast<std::size_t>(row)).values; }

const dao::RowValues& EntryGridModel::storedValues(int row) const
{
    return rows_.at(static_cast<std::size_t>(row)).stored;
}

dao::Variant EntryGridModel::value(int row, const std::string& name) const
{
    const auto& v = rowValues(row);
    const auto it = v.find(name);
    return it == v.end() ? dao::Variant() : it->second;
}

void EntryGridModel::setValue(int row, const std::string& name, const dao::Variant& v)
{
    rows_.at(static_cast<std::size_t>(row)).values[name] = v;
    rowChangedSignal(row);
    keepBlankRow();
}

void EntryGridModel::adoptValues(int row, const dao::RowValues& values)
{
    rows_.at(static_cast<std::size_t>(row)).values = values;
    rowChangedSignal(row);
    keepBlankRow();
}

bool EntryGridModel::isRowChanged(int row) const
{
    const Row& r = rows_.at(static_cast<std::size_t>(row));
    for (const auto& [name, v] : r.values) {
        const auto it = r.stored.find(name);
        if (!sameShown(v, it == r.stored.end() ? dao::Variant() : it->second))
            return true;
    }
    return false;
}

std::vector<int> EntryGridModel::tickedRows(const std::string& name) const
{
    std::vector<int> out;
    for (int r = 0; r < rowCount(); ++r) {
        const dao::Variant v = value(r, name);
        if (!v.isNull() && !v.isEmpty() && v.toBool()) out.push_back(r);
    }
    return out;
}

std::vector<int> EntryGridModel::changedRows() const
{
    std::vector<int> out;
    for (int r = 0; r < rowCount(); ++r)
        if (isRowChanged(r))
            out.push_back(r);
    return out;
}

void EntryGridModel::markStored(int row, const dao::RowValues& values)
{
    Row& r = rows_.at(static_cast<std::size_t>(row));
    r.values = values;
    r.stored = values;
    rowChangedSignal(row);
    keepBlankRow();
}

void EntryGridModel::revertRow(int row)
{
    Row& r = rows_.at(static_cast<std::size_t>(row));
    r.values = r.stored;
    rowChangedSignal(row);
    keepBlankRow();
}

void EntryGridModel::writeBack(int row, const dao::RowValues& values)
{
    const Row& r = rows_.at(static_cast<std::size_t>(row));
    rs_.setBookmark(r.bookmark);
    rs_.edit();
    for (const auto& name : fieldNames_) {
        const auto it = values.find(name);
        if (it == values.end())
            continue;
        const auto st = r.stored.find(name);
        if (st != r.stored.end() && sameShown(it->second, st->second))
            continue;
        rs_.setValue(name, it->second);
    }
    rs_.update();
}

void EntryGridModel::rowChangedSignal(int row)
{
    if (columns_.empty())
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, row, row);
}

void EntryGridModel::sortBy(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    const EntryColumn& col = columns_[static_cast<std::size_t>(column)];
    std::vector<int> perm(rows_.size());
    std::iota(perm.begin(), perm.end(), 0);
    auto cmp = [&](int a, int b) {
        const dao::Variant va = value(a, col.name);
        const dao::Variant vb = value(b, col.name);
        int c = 0;
        if (col.kind == EntryKind::CodeList) {
            c = QString::compare(codeName(column, va), codeName(column, vb), Qt::CaseInsensitive);
        } else if (isBlank(va) || isBlank(vb)) {
            c = isBlank(va) == isBlank(vb) ? 0 : (isBlank(va) ? -1 : 1);
        } else {
            try {
                c = dao::compareValues(va, vb).value_or(0);
            } catch (const dao::Error&) {
                c = 0;
            }
        }
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    };
    // The blank row kept for typing is not sorted in: it stays last.
    const bool blankLast = keepsBlankRow() && !rows_.empty() && isBlankRow(rowCount() - 1);
    std::stable_sort(perm.begin(), blankLast ? perm.end() - 1 : perm.end(), cmp);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(rows_.size());
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    for (std::size_t i = 0; i < perm.size(); ++i) {
        newRowOf[static_cast<std::size_t>(perm[i])] = static_cast<int>(i);
        sorted.push_back(std::move(rows_[static_cast<std::size_t>(perm[i])]));
    }
    rows_ = std::move(sorted);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    for (const QModelIndex& i : from)
        to.append(index(newRowOf[static_cast<std::size_t>(i.row())], i.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int EntryGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int EntryGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

int EntryGridModel::maxLength(int column) const
{
    const EntryColumn& c = this->column(column);
    return c.maxLength > 0 ? c.maxLength : fieldSizes_.at(static_cast<std::size_t>(column));
}

QString EntryGridModel::codeName(int column, const dao::Variant& code) const
{
    if (isBlank(code))
        return {};
    const EntryColumn& c = this->column(column);
    auto& combo = lookups_.at(static_cast<std::size_t>(column));
    if (!combo && c.codeList) {
        combo = std::make_unique<widgets::QDBCombo>();
        c.codeList(combo.get());
    }
    if (!combo)
        return QString::fromStdString(code.toString());
    combo->setValue(code);
    if (combo->IsMatched()) return combo->text();
    // What was typed stays in sight until the row check has said why it is no entry.
    return c.keepTyped && code.isText() ? QString::fromStdString(code.toString()) : QString();
}

QString EntryGridModel::displayText(int row, int column) const
{
    const EntryColumn& c = this->column(column);
    const dao::Variant v = value(row, c.name);
    switch (c.kind) {
    case EntryKind::Tick: return {};
    case EntryKind::Button:
        if (!c.buttonText.empty())
            return QString::fromStdString(c.buttonText);
        break;
    case EntryKind::CodeList: return codeName(column, v);
    default: break;
    }
    // Text that is not yet a valid value of the kind is shown as typed.
    if (v.isText() && c.kind != EntryKind::Text && c.kind != EntryKind::Button)
        return QString::fromStdString(v.toString());
    try {
        return QString::fromStdString(dao::formatColumn(shownAs(c), v));
    } catch (const dao::Error&) {
        return QString::fromStdString(v.toString());
    }
}

QVariant EntryGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const EntryColumn& c = column(index.column());
    const dao::Variant v = value(index.row(), c.name);
    switch (role) {
    case Qt::DisplayRole: return displayText(index.row(), index.column());
    case Qt::EditRole:
        if (isBlank(v))
            return c.kind == EntryKind::Tick ? QVariant(false) : QVariant();
        if (v.isText() && c.kind != EntryKind::Text)
            return QString::fromStdString(v.toString());
        switch (c.kind) {
        case EntryKind::Integer: return QVariant::fromValue<qlonglong>(v.toLongLong());
        case EntryKind::Money: return QString::fromStdString(v.toCurrency().toString());
        case EntryKind::Date: return QString::fromStdString(v.toDate().toDmy());
        case EntryKind::Time: return QString::fromStdString(dao::format(v, "hh:nn"));
        case EntryKind::Tick: return v.toBool();
        case EntryKind::CodeList: return codeName(index.column(), v);
        default: return QString::fromStdString(v.toString());
        }
    case Qt::CheckStateRole:
        if (c.kind == EntryKind::Tick)
            return !isBlank(v) && v.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::UserRole:
        if (c.kind == EntryKind::CodeList && !isBlank(v))
            return v.isNumeric() ? QVariant::fromValue<qlonglong>(v.toLongLong())
                                 : QVariant(QString::fromStdString(v.toString()));
        return {};
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
        if (cellColours_)
            if (const std::optional<CellColours> cc = cellColours_(index.row(), index.column()))
                return role == Qt::ForegroundRole ? cc->text : cc->ground;
        return {};
    case Qt::TextAlignmentRole:
        if (c.kind == EntryKind::Integer || c.kind == EntryKind::Money)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (c.kind == EntryKind::Tick || c.kind == EntryKind::Button)
            return QVariant::fromValue(Qt::AlignCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

dao::Variant EntryGridModel::fromCell(int column, const QVariant& v) const
{
    const EntryColumn& c = this->column(column);
    if (c.kind == EntryKind::Tick)
        return v.toBool();
    const QString text = v.toString().trimmed();
    if (!v.isValid() || text.isEmpty())
        return dao::Null;
    switch (c.kind) {
    case EntryKind::Integer: {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        return ok ? dao::Variant(static_cast<long long>(n)) : dao::Variant(text.toStdString());
    }
    case EntryKind::Money: {
        // The box hands over a double: rounding to its decimals gives the exact amount typed.
        const int places = std::clamp(c.decimals, 0, 4);
        try {
            if (v.typeId() == QMetaType::Double)
                return dao::Currency::fromDouble(v.toDouble()).roundedBankers(places);
            if (const auto cur = dao::Currency::parse(text.toStdString()))
                return cur->roundedBankers(places);
        } catch (const dao::Error&) {
        }
        return text.toStdString();
    }
    case EntryKind::Date:
        if (const auto d = widgets::DateBox::parse(text))
            return *d;
        return text.toStdString();
    case EntryKind::Time:
        if (const auto t = widgets::TimeBox::parse(text))
            return *t;
        return text.toStdString();
    default: {
        QString t = v.toString();
        if (const int n = maxLength(column); n > 0 && t.size() > n)
            t.truncate(n);
        return t.toStdString();
    }
    }
}

bool EntryGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    const EntryColumn& c = column(index.column());
    if (c.readOnly || c.name.empty())
        return false;
    Row& r = rows_[static_cast<std::size_t>(index.row())];
    dao::Variant v;
    if (c.kind == EntryKind::Tick) {
        if (role != Qt::CheckStateRole && role != Qt::EditRole)
            return false;
        v = role == Qt::CheckStateRole ? dao::Variant(value.toInt() == Qt::Checked) : dao::Variant(value.toBool());
    } else if (c.kind == EntryKind::CodeList) {
        // The combo writes the name (shown from the code) and then the code.
        if (role == Qt::EditRole)
            return true;
        if (role != Qt::UserRole)
            return false;
        if (!value.isValid())
            v = dao::Null;
        else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
            v = static_cast<long long>(value.toLongLong());
        else
            v = value.toString().toStdString();
    } else {
        if (role != Qt::EditRole)
            return false;
        v = fromCell(index.column(), value);
    }
    dao::Variant& cell = r.values[c.name];
    if (sameShown(cell, v) && cell.isText() == v.isText())
        return true;
    cell = v;
    emit dataChanged(index, index);
    emit headerDataChanged(Qt::Vertical, index.row(), index.row());
    emit cellEdited(index.row(), index.column());
    keepBlankRow();
    return true;
}

Qt::ItemFlags EntryGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const EntryColumn& c = column(index.column());
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (c.readOnly || c.name.empty())
        return f;
    if (cellLock_ && cellLock_(index.row(), index.column()))
        return f;
    if (c.kind == EntryKind::Tick)
        f |= Qt::ItemIsUserCheckable;
    else if (c.kind != EntryKind::Button)
        f |= Qt::ItemIsEditable;
    return f;
}

void EntryGridModel::setMarkedHeadings(std::vector<int> columns)
{
    markedHeadings_ = std::move(columns);
    if (!columns_.empty())
        emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(columns_.size()) - 1);
}

QVariant EntryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::FontRole &&
        std::find(markedHeadings_.begin(), markedHeadings_.end(), section) != markedHeadings_.end()) {
        QFont f;
        f.setBold(true);
        f.setUnderline(true);
        return f;
    }
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole && section >= 0 && section < columnCount())
            return QString::fromStdString(column(section).caption);
        return {};
    }
    // A row not yet stored is marked in its heading.
    if (role == Qt::DisplayRole && section >= 0 && section < rowCount())
        return isRowChanged(section) ? QStringLiteral("*") : QString::number(section + 1);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---- EntryGrid --------------------------------------------------------------

EntryGrid::EntryGrid(QWidget* parent) : QTableView(parent), model_(new EntryGridModel(this))
{
    setHorizontalHeader(new GroupedHeadings(this));
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // The column editors open the cells themselves (gridmask.h).
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(true);
    setSortingEnabled(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &EntryGrid::onHeaderClicked);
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
    if (verticalHeader()->isVisible()) wide += verticalHeader()->sizeHint().width();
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
        const int chars = col.width > 0 ? col.width : std::max<int>(static_cast<int>(col.caption.size()), 4);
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
        if (isTyped(col.kind)) {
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
    const QPersistentModelIndex at = editorCell_;
    const bool checked = cellCheck_ && at.isValid() && !busy_ && !model_->column(at.column()).name.empty();
    takeInEditor();
    // A cell refused before is checked again even when left as it was.
    const bool again = refusedCell_.isValid() && refusedCell_ == at;
    refusedCell_ = QPersistentModelIndex();
    if (!checked || !at.isValid() ||
        (!again && sameShown(editorStart_, model_->value(at.row(), model_->column(at.column()).name))))
        return true;
    dao::RowValues values = model_->rowValues(at.row());
    busy_ = true;
    const RowVerdict v = cellCheck_(at.row(), at.column(), values);
    busy_ = false;
    model_->adoptValues(at.row(), values);
    if (v.accepted)
        return true;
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
        if (event->type() == QEvent::FocusIn) {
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

bool EntryGrid::checkRow(int row, dao::RowValues& values)
{
    QString refusal;
    std::string title = widgets::kProgramTitleCaps;
    int style = widgets::msgbox::OKOnly | widgets::msgbox::Exclamation;
    // Typed cells must hold a value of their kind before the form sees the row.
    for (const auto& col : model_->columns()) {
        if (col.readOnly || !isTyped(col.kind))
            continue;
        const auto it = values.find(col.name);
        if (it == values.end() || !it->second.isText() || isBlank(it->second))
            continue;
        const char* what = col.kind == EntryKind::Date   ? "a valid date"
                           : col.kind == EntryKind::Time ? "a valid time"
                           : col.kind == EntryKind::Money ? "a valid amount"
                                                          : "a whole number";
        refusal = QStringLiteral("Enter %1 in %2.").arg(QLatin1String(what), QString::fromStdString(col.caption));
        break;
    }
    if (refusal.isEmpty() && check_) {
        const RowVerdict v = check_(row, values);
        if (v.dropped) {
            dropNow_ = true;
            return true;
        }
        if (!v.accepted) {
            refusal = QString::fromStdString(v.message);
            if (!v.title.empty())
                title = v.title;
            if (v.style != 0)
                style = v.style;
        }
    }
    if (refusal.isEmpty())
        return true;
    widgets::MsgBox(refusal.toStdString(), style, title);
    emit rowRefused(row, refusal);
    return false;
}

bool EntryGrid::leaveRow(int row)
{
    if (busy_)
        return false;
    if (row < 0 || row >= model_->rowCount() || !model_->isRowChanged(row))
        return true;
    busy_ = true;
    dao::RowValues values = model_->rowValues(row);
    dropNow_ = false;
    bool ok = checkRow(row, values);
    if (ok && dropNow_) {
        dropNow_ = false;
        model_->removeRow(row);
        droppedRow_ = row;
        busy_ = false;
        return true;
    }
    if (ok && storeOnLeave_) {
        ok = storeRows({{row, values}});
        if (ok) {
            model_->markStored(row, values);
            emit rowStored(row);
        }
    } else if (ok) {
        model_->adoptValues(row, values);
    }
    busy_ = false;
    return ok;
}

void EntryGrid::storeOne(int row, const dao::RowValues& values)
{
    if (store_)
        store_(row, values);
    else if (model_->recordset() && model_->recordset().isOpen() && model_->recordset().updatable())
        model_->writeBack(row, values);
    // Otherwise the rows live in the grid only; the form reads them from the model.
}

bool EntryGrid::storeRows(const std::vector<std::pair<int, dao::RowValues>>& rows)
{
    if (rows.empty())
        return true;
    const auto work = [&] {
        for (const auto& [row, values] : rows)
            storeOne(row, values);
    };
    try {
        // Inside the form's own transaction this nests in it.
        dao::inTransaction(ws_ ? ws_ : dao::Engine::instance().defaultWorkspace(), work);
    } catch (const dao::Error& e) {
        // Inside the form's transaction the failure is told once that ends.
        widgets::MsgBoxWhenNoTransaction(e.description(), widgets::msgbox::OKOnly | widgets::msgbox::Critical,
                                         widgets::kProgramTitleCaps);
        return false;
    } catch (const std::exception& e) {
        widgets::MsgBoxWhenNoTransaction(e.what(), widgets::msgbox::OKOnly | widgets::msgbox::Critical,
                                         widgets::kProgramTitleCaps);
        return false;
    }
    return true;
}

bool EntryGrid::commitRow()
{
    if (!takeInEditorChecked())
        return false;
    const bool ok = leaveRow(currentIndex().row());
    reopenEditor();
    return ok;
}

bool EntryGrid::save()
{
    if (busy_)
        return false;
    if (!takeInEditorChecked())
        return false;
    busy_ = true;
    std::vector<std::pair<int, dao::RowValues>> pending;
    std::vector<int> dropped;
    for (int row : model_->changedRows()) {
        dao::RowValues values = model_->rowValues(row);
        dropNow_ = false;
        const bool accepted = checkRow(row, values);
        if (accepted && dropNow_) {
            dropNow_ = false;
            dropped.push_back(row);
            continue;
        }
        if (!accepted) {
            busy_ = false;
            QModelIndex at = nextEditable(model_->index(row, 0), true);
            if (isWalkable(model_->index(row, 0)) || !at.isValid() || at.row() != row)
                at = model_->index(row, 0);
            setCurrentIndex(at);
            reopenEditor();
            return false;
        }
        pending.emplace_back(row, std::move(values));
    }
    const bool ok = storeRows(pending);
    if (ok) {
        for (const auto& [row, values] : pending) {
            model_->markStored(row, values);
            emit rowStored(row);
        }
    }
    for (auto it = dropped.rbegin(); it != dropped.rend(); ++it) model_->removeRow(*it);
    busy_ = false;
    return ok;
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
    for (int r = 0; r < model_->rowCount(); ++r) {
        const dao::Variant v = model_->value(r, name);
        if ((!isBlank(v) && v.toBool()) != ticked)
            model_->setValue(r, name, ticked);
    }
}

void EntryGrid::onHeaderClicked(int section)
{
    if (section < 0 || section >= model_->columnCount() || busy_ || !headingActs_)
        return;
    const EntryColumn& col = model_->column(section);
    if (col.kind == EntryKind::Tick) {
        if (col.readOnly || col.name.empty())
            return;
        bool allTickedNow = model_->rowCount() > 0;
        for (int r = 0; r < model_->rowCount() && allTickedNow; ++r) {
            const dao::Variant v = model_->value(r, col.name);
            allTickedNow = !isBlank(v) && v.toBool();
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
