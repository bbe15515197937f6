/*
 * Backs an editable table whose rows come from a recordset, from ready lists or from callbacks
 * that read them page by page when they are wanted. A row is held either as plain cells in column
 * order or as a map by column name; drawing reads the cells directly, while writing to a row first
 * turns it into the map. Columns have to be set before rows, because setColumns empties the rows
 * and the loaders complete each row from the names it gathers. Edits go into the map beside a
 * stored copy, and comparing the two decides whether the row counts as changed. Once a callback
 * for it is set, a blank row for typing is restored at the end after rows are loaded, edited,
 * added or removed.
 */
#include <ui/entrygrid.h>

#include "entrygrid_values.h"

#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <dao/format.h>

#include <QFont>

#include <algorithm>
#include <numeric>

namespace kd::ui {

namespace {

// Only how the column is shown: a cell's text needs nothing else of it.
dao::QueryColumn entryColumnShownAs(const EntryColumn& c)
{
    dao::QueryColumn q;
    q.format = c.format;
    switch (c.kind) {
    case EntryKind::Integer: q.kind = dao::ColumnKind::Integer; break;
    case EntryKind::Money: q.kind = dao::ColumnKind::Money; break;
    case EntryKind::Date: q.kind = dao::ColumnKind::Date; break;
    case EntryKind::Tick: q.kind = dao::ColumnKind::Flag; break;
    // No column kind is set for a time, so the format alone makes it show as one. A column without
    // a format gets hours and minutes; a format of its own wins.
    case EntryKind::Time:
        if (q.format.empty())
            q.format = "hh:nn";
        break;
    default: break;
    }
    return q;
}

}  // namespace

// The column is for looking at only: readOnly makes setData refuse it, and isBlankRow passes over
// it when it decides whether a row is still empty.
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
    // A real number goes in as text, so roleData aligns it left, where Integer and Money go right.
    case dao::ColumnKind::Real:
    case dao::ColumnKind::Text: e.kind = EntryKind::Text; break;
    }
    return e;
}

// ---- EntryGridModel ---------------------------------------------------------

EntryGridModel::EntryGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// Defined here because destroying lookups_ deletes the combos it owns, which needs their full
// type.
EntryGridModel::~EntryGridModel() = default;

// Changes only the heading, without a model reset, so rows, edits and selection stay as they are.
// A column number out of range is ignored.
void EntryGridModel::setCaption(int c, std::string caption)
{
    if (c < 0 || c >= static_cast<int>(columns_.size())) return;
    columns_[static_cast<std::size_t>(c)].caption = std::move(caption);
    emit headerDataChanged(Qt::Horizontal, c, c);
}

// Replaces the columns and drops all rows with them, since both row forms are laid out by the
// columns. The names are sorted in the map's order and freed of duplicates; columnCell_ gives each
// column its place among them, or -1 if unnamed, and cellColumn_ gives each name its first column.
// Columns b, a, b yield the names a, b, with columnCell_ 1, 0, 1 and cellColumn_ 1, 0.
void EntryGridModel::setColumns(std::vector<EntryColumn> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    namesInOrder_.clear();
    for (const auto& col : columns_)
        if (!col.name.empty())
            namesInOrder_.push_back(col.name);
    const dao::ColumnNameLess less;
    std::sort(namesInOrder_.begin(), namesInOrder_.end(), less);
    // Two names are the same when neither sorts before the other, which is the test the map's keys
    // go by as well. A plain comparison could leave two entries here for one key.
    namesInOrder_.erase(std::unique(namesInOrder_.begin(), namesInOrder_.end(),
                                    [&](const std::string& a, const std::string& b) { return !less(a, b) && !less(b, a); }),
                        namesInOrder_.end());
    columnCell_.assign(columns_.size(), -1);
    cellColumn_.assign(namesInOrder_.size(), -1);
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (columns_[c].name.empty())
            continue;
        const int k = cellIndex(columns_[c].name);
        columnCell_[c] = k;
        if (cellColumn_[static_cast<std::size_t>(k)] < 0)
            cellColumn_[static_cast<std::size_t>(k)] = static_cast<int>(c);
    }
    // Cleared before it is resized: resizing alone would leave a combo filled for an old column at
    // the same index.
    lookups_.clear();
    lookups_.resize(columns_.size());
    fieldSizes_.assign(columns_.size(), 0);
    rows_.clear();
    pages_ = nullptr;
    cellPages_ = nullptr;
    unreadValues_.clear();
    unread_ = 0;
    rs_ = dao::Recordset();
    fieldNames_.clear();
    endResetModel();
}

// Gives the row an empty value for each named column it lacks and leaves other names in it alone.
// With columns a, b, c and a row holding a and c, the walk passes a, finds c where b belongs, puts
// b in before it and goes on to c. It works only while namesInOrder_ and the map are sorted alike.
void EntryGridModel::withEveryColumn(dao::RowValues& values) const
{
    // Both in the same order: one walk down the row's values, rather than a
    // search of them for each column. A row's names are mostly the columns'
    // own as written, found equal without folding their case.
    auto at = values.begin();
    for (const std::string& name : namesInOrder_) {
        int c = -1;
        while (at != values.end() && (c = at->first == name ? 0 : dao::compareNoCase(at->first, name)) < 0)
            ++at;
        if (at == values.end() || c > 0)
            at = values.emplace_hint(at, name, dao::Variant());
        ++at;
    }
}

// Place of a name among the sorted names, or -1 if no column has it. The search stops at the first
// name that does not sort before the wanted one, so it must still be checked that the two are
// equal.
int EntryGridModel::cellIndex(const std::string& name) const
{
    const dao::ColumnNameLess less;
    const auto it = std::lower_bound(namesInOrder_.begin(), namesInOrder_.end(), name, less);
    return it == namesInOrder_.end() || less(name, *it) ? -1 : static_cast<int>(it - namesInOrder_.begin());
}

// Turns a row of cells into the map form, in place and once only; an empty cells vector is what
// marks a row as a map. The values are moved out, so a pointer got from cellOf is dead afterwards,
// while a reference to the row itself stays good.
EntryGridModel::Row& EntryGridModel::mapped(Row& r) const
{
    if (r.cells.empty())
        return r;
    // In the map's own order: each put in at its end, a column named twice
    // taking its first column's cell.
    r.values.clear();
    for (std::size_t k = 0; k < namesInOrder_.size(); ++k)
        r.values.emplace_hint(r.values.end(), namesInOrder_[k],
                              std::move(r.cells[cellAt(static_cast<int>(k))]));
    r.cells.clear();
    return r;
}

// The quick way to a value while the row is still held as cells. Null does not mean an empty cell:
// it means the row is unread or already a map, and the caller has to go through value() instead.
const dao::Variant* EntryGridModel::cellOf(int row, int column) const
{
    const Row* r = rows_.at(static_cast<std::size_t>(row)).get();
    if (!r || !r->read || r->cells.empty() || column < 0 || column >= static_cast<int>(columnCell_.size()))
        return nullptr;
    // Static, so that a pointer to an empty value can be handed out for a column without a name.
    static const dao::Variant none;
    // A column named again shows its first column's cell; an unnamed one nothing.
    const int k = columnCell_[static_cast<std::size_t>(column)];
    return k < 0 ? &none : &r->cells[cellAt(k)];
}

// Gives the column number, not the place among the sorted names that cellIndex gives, hence the
// plain walk. Of columns with the same name the first one is found.
int EntryGridModel::columnOf(const std::string& name) const
{
    const dao::ColumnNameLess less;
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (!less(columns_[c].name, name) && !less(name, columns_[c].name))
            return static_cast<int>(c);
    return -1;
}

// Reads the recordset to its end at once, which moves its cursor. The recordset is kept in rs_ and
// each row keeps its bookmark, if there are any, because writeBack finds the record again through
// them.
void EntryGridModel::load(dao::Recordset rs)
{
    beginResetModel();
    rows_.clear();
    pages_ = nullptr;
    cellPages_ = nullptr;
    unreadValues_.clear();
    unread_ = 0;
    fieldNames_.clear();
    rs_ = rs;
    fieldSizes_.assign(columns_.size(), 0);
    const int n = rs.fieldCount();
    for (int i = 0; i < n; ++i) {
        const dao::Field f = rs.field(i);
        fieldNames_.push_back(f.name());
        const int c = columnOf(f.name());
        // Only text fields pass on their size; it is the limit maxLength falls back on for a
        // column that sets none. Other columns keep 0, which means no limit.
        if (c >= 0 && f.type() == dao::DataType::Text)
            fieldSizes_[static_cast<std::size_t>(c)] = f.size();
    }
    // Being before the first and after the last record at once is how a recordset shows that it is
    // empty; there is then no first record to move to.
    if (!(rs.bof() && rs.eof())) {
        rs.moveFirst();
        const bool marks = rs.bookmarkable();
        while (!rs.eof()) {
            Row r;
            for (int i = 0; i < n; ++i)
                r.values[fieldNames_[static_cast<std::size_t>(i)]] = rs.field(i).value();
            withEveryColumn(r.values);
            if (marks)
                r.bookmark = rs.bookmark();
            rows_.push_back(std::make_unique<Row>(std::move(r)));
            rs.moveNext();
        }
    }
    endResetModel();
    // Called after the reset has ended, because it may announce inserted or removed rows itself
    // and such signals must not be nested in a reset.
    keepBlankRow();
}

EntryGridModel::Row EntryGridModel::filled(dao::RowValues values) const
{
    Row r;
    r.values = std::move(values);
    withEveryColumn(r.values);
    return r;
}

EntryGridModel::Row EntryGridModel::cellRow(std::vector<dao::Variant> given) const
{
    // Kept as given, one cell for each column; a cell not given is empty.
    Row r;
    r.cells = std::move(given);
    // At least one cell even when there are no columns: with none the row would pass for one
    // already held as a map.
    r.cells.resize(std::max<std::size_t>(columns_.size(), 1));
    return r;
}

void EntryGridModel::setCells(std::vector<std::vector<dao::Variant>> rows)
{
    resetRows(std::move(rows), [this](std::vector<dao::Variant> v) { return cellRow(std::move(v)); });
}

void EntryGridModel::setRows(std::vector<dao::RowValues> rows)
{
    resetRows(std::move(rows), [this](dao::RowValues v) { return filled(std::move(v)); });
}

// Common part of setCells and setRows; make turns what was given for a row into a Row of the one
// form or the other. The old recordset, its field names and any page callbacks go, so nothing of
// an earlier source is mixed with the new rows.
template <class Given, class Make>
void EntryGridModel::resetRows(std::vector<Given> rows, Make make)
{
    beginResetModel();
    rows_.clear();
    pages_ = nullptr;
    cellPages_ = nullptr;
    unreadValues_.clear();
    unread_ = 0;
    rs_ = dao::Recordset();
    fieldNames_.clear();
    rows_.reserve(rows.size());
    for (auto& v : rows)
        rows_.push_back(std::make_unique<Row>(make(std::move(v))));
    endResetModel();
    keepBlankRow();
}

void EntryGridModel::setPagedRows(int count, RowPages read, dao::RowValues unreadValues, int pageRows)
{
    startPages(count, std::move(read), nullptr, std::move(unreadValues), pageRows);
}

void EntryGridModel::setPagedCells(int count, CellPages read, dao::RowValues unreadValues, int pageRows)
{
    startPages(count, nullptr, std::move(read), std::move(unreadValues), pageRows);
}

// Sets up count places without reading anything. A null pointer stands for a row neither read nor
// touched, and unread_ counts the rows still to be read, so that readRange can leave at once when
// it reaches 0. The callers set one of the two callbacks and leave the other null. A negative
// count is taken as 0, and a page has at least one row because readRange divides by its size.
void EntryGridModel::startPages(int count, RowPages rows, CellPages cells, dao::RowValues unreadValues, int pageRows)
{
    beginResetModel();
    rows_.clear();
    rs_ = dao::Recordset();
    fieldNames_.clear();
    pages_ = std::move(rows);
    cellPages_ = std::move(cells);
    unreadValues_ = std::move(unreadValues);
    pageRows_ = std::max(1, pageRows);
    count = std::max(0, count);
    rows_.resize(static_cast<std::size_t>(count));
    unread_ = count;
    endResetModel();
    // When a blank row is kept, this reads all pages straight away, since keepBlankRow begins with
    // readAll.
    keepBlankRow();
}

// Called before rows are added, removed or sorted: the callbacks are asked by row position, which
// no longer fits once rows have moved.
void EntryGridModel::readAll() const
{
    if (unread_ > 0)
        readRange(0, rowCount() - 1);
}

// Forgets the rows that were read and not changed, so that they are read afresh when next wanted.
// Changed rows keep their edits, and unread rows keep the values waiting for them.
void EntryGridModel::rereadRows()
{
    // A kept blank row is none of the pages' rows.
    if ((!pages_ && !cellPages_) || rows_.empty() || keepsBlankRow())
        return;
    for (auto& r : rows_) {
        if (!r || !r->read || r->changed)
            continue;
        // This destroys the row, so references handed out by rowValues or storedValues for it end
        // here.
        r.reset();
        ++unread_;
    }
    rowsChangedSignal(0, rowCount() - 1);
}

// Four ways to a row, by how much they do: made only creates a missing one, slot also turns it
// into a map, readRow reads its page but leaves cells as cells, and at reads it and turns it into
// a map. Code that must not cause a read uses slot; code that edits against the stored values uses
// at.
EntryGridModel::Row& EntryGridModel::at(int row) const { return mapped(readRow(row)); }

EntryGridModel::Row& EntryGridModel::readRow(int row) const
{
    if (const auto i = static_cast<std::size_t>(row); i < rows_.size() && !readAt(i))
        readRange(row, row);
    return made(row);
}

EntryGridModel::Row& EntryGridModel::slot(int row) const { return mapped(made(row)); }

// A row created here is marked unread and unread_ stays as it was: it only holds values set before
// its page comes. A row number out of range throws.
EntryGridModel::Row& EntryGridModel::made(int row) const
{
    std::unique_ptr<Row>& r = rows_.at(static_cast<std::size_t>(row));
    if (!r) {
        r = std::make_unique<Row>();
        r->read = false;
    }
    return *r;
}

// Reads the pages that cover first to last, one call for each stretch of unread rows. With pages
// of 50 and 200 rows, asking for 60 to 120 widens to 50 to 149; if 70 to 79 are already read, the
// callback is asked for 20 rows from 50 and then for 70 rows from 80. It sends no signals, so it
// can run while a view is drawing.
void EntryGridModel::readRange(int first, int last) const
{
    if (unread_ == 0 || (!pages_ && !cellPages_))
        return;
    const int n = rowCount();
    // Whole pages, so rows scrolled to one at a time are read a page at a time.
    int from = std::max(0, first) / pageRows_ * pageRows_;
    const int upto = std::min(n - 1, (std::max(first, last) / pageRows_ + 1) * pageRows_ - 1);
    while (from <= upto) {
        while (from <= upto && readAt(static_cast<std::size_t>(from)))
            ++from;
        int to = from;
        while (to <= upto && !readAt(static_cast<std::size_t>(to)))
            ++to;
        if (from > upto)
            break;
        std::vector<dao::RowValues> got;
        std::vector<std::vector<dao::Variant>> gotCells;
        try {
            if (cellPages_)
                gotCells = cellPages_(from, to - from);
            else
                got = pages_(from, to - from);
        } catch (const std::exception&) {
            // Asked while the list is drawn: the rows it could not read stay blank.
        }
        // Every row of the stretch is filled, also where the callback threw or gave fewer rows
        // than asked. Such rows are blank and count as read, so they are not asked for again with
        // each repaint.
        for (int i = from; i < to; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - from);
            std::unique_ptr<Row>& r = rows_[static_cast<std::size_t>(i)];
            Row fresh = cellPages_ ? cellRow(k < gotCells.size() ? std::move(gotCells[k]) : std::vector<dao::Variant>())
                                   : filled(k < got.size() ? std::move(got[k]) : dao::RowValues());
            // Values set before the row was read (ticking every row) stand over what was read.
            if (r && !r->values.empty()) {
                dao::RowValues& set = mapped(fresh).edit();
                for (auto& [name, v] : r->values)
                    set[name] = std::move(v);
            }
            // Nothing set on it before: it holds what it stores.
            fresh.changed = r && !r->values.empty() && differs(fresh);
            // Assigned into the row that is there rather than replacing it, so a reference to that
            // row stays good.
            if (r)
                *r = std::move(fresh);
            else
                r = std::make_unique<Row>(std::move(fresh));
            --unread_;
        }
        from = to;
    }
}

// Adds a row as it would have been loaded, not as an edit, and returns where it went. With five
// rows, the last being the blank one, the new row goes in at 4 and the blank row moves to 5.
int EntryGridModel::appendRow(dao::RowValues values)
{
    readAll();  // the rows after it would no longer be the pages' rows
    // The blank row kept for typing stays last.
    const bool beforeBlank = keepsBlankRow() && rowCount() > 0 && isBlankRow(rowCount() - 1);
    const int at = beforeBlank ? rowCount() - 1 : rowCount();
    beginInsertRows({}, at, at);
    rows_.insert(rows_.begin() + at, std::make_unique<Row>(filled(std::move(values))));
    endInsertRows();
    keepBlankRow();
    return at;
}

void EntryGridModel::removeRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    readAll();
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
    keepBlankRow();
}

// The callback gets the row number and returns the values a new blank row starts with. An empty
// function ends the keeping, but a blank row already there stays.
void EntryGridModel::setKeepBlankRow(std::function<dao::RowValues(int row)> blank)
{
    blankRow_ = std::move(blank);
    keepBlankRow();
}

// Counts only what can be typed or ticked: read-only, unnamed and button columns are passed over,
// so a default in one of them does not make the row filled. An unticked box is as blank as an
// empty one.
bool EntryGridModel::isBlankRow(int row) const
{
    for (const auto& col : columns_) {
        if (col.readOnly || col.name.empty() || col.kind == EntryKind::Button)
            continue;
        const dao::Variant v = value(row, col.name);
        if (col.kind == EntryKind::Tick ? !entrycell::isBlank(v) && v.toBool() : !entrycell::isBlank(v))
            return false;
    }
    return true;
}

// Puts the end of the list in order in three steps: surplus blank rows go, a blank last row has
// its start values brought up to date, and if the last row is not blank a new one is added. It
// does nothing until both a callback and columns are there.
void EntryGridModel::keepBlankRow()
{
    if (!blankRow_ || columns_.empty())
        return;
    readAll();
    // A blank row that counts as changed is not dropped: emptying a stored row is itself an edit
    // that has yet to be saved.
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
        withEveryColumn(v);
        Row& r = mapped(*rows_.back());
        // Compared first, so that a row whose start values are still right sends no signal.
        bool same = v.size() == r.values.size();
        for (const auto& [name, value] : v) {
            const auto it = r.values.find(name);
            same = same && it != r.values.end() && entrycell::sameShown(value, it->second);
        }
        if (same)
            return;
        // The stored side takes the new start values too; otherwise they would look like something
        // the user had typed.
        if (r.stored)
            *r.stored = v;
        r.values = std::move(v);
        rowChangedSignal(last);
        return;
    }
    const int at = rowCount();
    beginInsertRows({}, at, at);
    Row r;
    r.values = blankRow_(at);
    withEveryColumn(r.values);
    rows_.push_back(std::make_unique<Row>(std::move(r)));
    endInsertRows();
}

const dao::RowValues& EntryGridModel::rowValues(int row) const { return at(row).values; }

const dao::RowValues& EntryGridModel::storedValues(int row) const { return at(row).storedValues(); }

// Reads a page only when it must. For an unread row, a value set on it comes first, then the value
// given beforehand for all unread rows, and only for other names is the page read. A name the row
// does not have gives an empty value.
dao::Variant EntryGridModel::value(int row, const std::string& name) const
{
    if (const Row* r = rows_.at(static_cast<std::size_t>(row)).get(); !r || !r->read) {
        if (r)
            if (const auto set = r->values.find(name); set != r->values.end())
                return set->second;
        if (const auto known = unreadValues_.find(name); known != unreadValues_.end())
            return known->second;
    }
    const Row& r = readRow(row);
    if (!r.cells.empty()) {
        const int k = cellIndex(name);
        return k < 0 ? dao::Variant() : r.cells[cellAt(k)];
    }
    const auto it = r.values.find(name);
    return it == r.values.end() ? dao::Variant() : it->second;
}

void EntryGridModel::setValue(int row, const std::string& name, const dao::Variant& v)
{
    Row& r = at(row);
    // Edited before it is compared: differs finds no difference in a row without a stored map.
    r.edit()[name] = v;
    r.changed = differs(r);
    rowChangedSignal(row);
    keepBlankRow();
}

void EntryGridModel::setValues(const std::vector<int>& rows, const std::string& name, const dao::Variant& v)
{
    if (rows.empty())
        return;
    const auto [lo, hi] = std::minmax_element(rows.begin(), rows.end());
    const int first = *lo, last = *hi;
    for (int row : rows) {
        // Taken by slot, not at, so that setting one value on thousands of unread rows does not
        // read their pages.
        Row& r = slot(row);
        // A row not read yet takes the value when it is read.
        (r.read ? r.edit() : r.values)[name] = v;
        if (r.read)
            r.changed = differs(r);
    }
    // One signal for the whole span instead of one for each row: rows 3, 90 and 7 send a single
    // one for 3 to 90, which also covers rows that were not touched.
    rowsChangedSignal(first, last);
    keepBlankRow();
}

// Replaces the whole row as an edit: the stored side stays, so the row counts as changed if the
// new values differ. markStored is the counterpart that replaces both sides.
void EntryGridModel::adoptValues(int row, const dao::RowValues& values)
{
    Row& r = at(row);
    r.edit() = values;
    r.changed = differs(r);
    rowChangedSignal(row);
    keepBlankRow();
}

bool EntryGridModel::isRowChanged(int row) const
{
    const Row* r = rows_.at(static_cast<std::size_t>(row)).get();
    if (!r)
        return false;
    // A row read later is changed only when values were set on it meanwhile.
    return r->read || r->values.empty() ? r->changed : at(row).changed;
}

bool EntryGridModel::isRowRead(int row) const
{
    const Row* r = rows_.at(static_cast<std::size_t>(row)).get();
    return r && r->read;
}

// Goes by the names the row has now, and a name missing on the stored side is compared as empty.
// Typing a value and then the old one again therefore leaves the row unchanged.
bool EntryGridModel::differs(const Row& r)
{
    if (!r.stored)
        return false;
    for (const auto& [name, v] : r.values) {
        const auto it = r.stored->find(name);
        if (!entrycell::sameShown(v, it == r.stored->end() ? dao::Variant() : it->second))
            return true;
    }
    return false;
}

// If the value of unread rows is known beforehand, no page is read to find the ticks; otherwise
// all pages are. With that value unticked and three of 10,000 unread rows ticked by hand, only
// those three are looked up.
std::vector<int> EntryGridModel::tickedRows(const std::string& name) const
{
    const auto ticked = [](const dao::Variant& v) { return !v.isNull() && !v.isEmpty() && v.toBool(); };
    const auto known = unreadValues_.find(name);
    if (known == unreadValues_.end())
        readAll();
    // Rows not read and not touched all hold the known value: decided once.
    const bool unreadTicked = known != unreadValues_.end() && ticked(known->second);
    std::vector<int> out;
    for (int r = 0; r < rowCount(); ++r) {
        const Row* row = rows_[static_cast<std::size_t>(r)].get();
        if (!row || (!row->read && row->values.empty()) ? unreadTicked : ticked(value(r, name))) out.push_back(r);
    }
    // They are wanted next: read in one go rather than a page at a time.
    if (!out.empty())
        readRange(out.front(), out.back());
    return out;
}

std::vector<int> EntryGridModel::changedRows() const
{
    // Whether a value set on an unread row is a change is known only once there is something to
    // compare it with. A single such row is therefore enough to read the rest before the changed
    // flags are gone through.
    for (const auto& r : rows_)
        if (r && !r->read && !r->values.empty()) {
            readAll();
            break;
        }
    std::vector<int> out;
    for (int r = 0; r < rowCount(); ++r)
        if (const Row* row = rows_[static_cast<std::size_t>(r)].get(); row && row->changed)
            out.push_back(r);
    return out;
}

// Takes the values as both the current and the stored side, as after saving the row, so no edit is
// left open and a later revertRow comes back to these.
void EntryGridModel::markStored(int row, const dao::RowValues& values)
{
    Row& r = at(row);
    r.values = values;
    // A row once edited keeps its own stored map, so a reference to it stays good.
    if (r.stored)
        *r.stored = values;
    r.changed = false;
    rowChangedSignal(row);
    keepBlankRow();
}

void EntryGridModel::markStored(std::vector<std::pair<int, dao::RowValues>> rows)
{
    if (rows.empty())
        return;
    int first = rows.front().first, last = rows.front().first;
    for (auto& [row, values] : rows) {
        Row& r = at(row);
        // Copied to the stored side first, because the next step moves the values away.
        if (r.stored)
            *r.stored = values;
        r.values = std::move(values);
        r.changed = false;
        first = std::min(first, row);
        last = std::max(last, row);
    }
    rowsChangedSignal(first, last);
    keepBlankRow();
}

// Like markStored, but for single cells: edits in the row's other cells stay open, and the row
// stays marked as long as one of them differs.
void EntryGridModel::markCellsStored(std::vector<std::pair<int, dao::RowValues>> cells)
{
    if (cells.empty())
        return;
    int first = cells.front().first, last = cells.front().first;
    for (auto& [row, values] : cells) {
        // An unread row is not read for this. It keeps the values, and readRange lays them over
        // the page when it comes.
        Row& r = slot(row);
        for (auto& [name, v] : values) {
            if (r.stored)
                (*r.stored)[name] = v;
            r.values[name] = std::move(v);
        }
        // The same cells on both sides make no new difference: a row that had none has none.
        if (r.changed)
            r.changed = differs(r);
        first = std::min(first, row);
        last = std::max(last, row);
    }
    rowsChangedSignal(first, last);
    keepBlankRow();
}

// Goes back to the stored values. The stored map is kept, not dropped, so references to it stay
// good; a row without one has nothing to undo.
void EntryGridModel::revertRow(int row)
{
    Row& r = at(row);
    if (r.stored)
        r.values = *r.stored;
    r.changed = false;
    rowChangedSignal(row);
    keepBlankRow();
}

// Writes the given values to the record the row was loaded from, found by its bookmark, so it is
// for rows that came through load. Only fields of the recordset whose value differs from the
// stored one are set. The row itself is left as it is: marking it as stored is a step of its own.
void EntryGridModel::writeBack(int row, const dao::RowValues& values)
{
    const Row& r = at(row);
    rs_.setBookmark(r.bookmark);
    rs_.edit();
    for (const auto& name : fieldNames_) {
        const auto it = values.find(name);
        if (it == values.end())
            continue;
        const dao::RowValues& stored = r.storedValues();
        const auto st = stored.find(name);
        if (st != stored.end() && entrycell::sameShown(it->second, st->second))
            continue;
        rs_.setValue(name, it->second);
    }
    rs_.update();
}

void EntryGridModel::rowChangedSignal(int row) { rowsChangedSignal(row, row); }

void EntryGridModel::rowsChangedSignal(int first, int last)
{
    // Without columns there is no last column to form an index for the end of the range.
    if (columns_.empty())
        return;
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    // The row headings go with the cells because they show the mark for a changed row.
    emit headerDataChanged(Qt::Vertical, first, last);
}

// Sorts a list of row numbers and then moves the row pointers to match, so the rows themselves
// stay where they are in memory. Rows that compare equal keep their order, which lets a sort by
// one column follow a sort by another.
void EntryGridModel::sortBy(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    const EntryColumn& col = columns_[static_cast<std::size_t>(column)];
    readAll();
    std::vector<int> perm(rows_.size());
    std::iota(perm.begin(), perm.end(), 0);
    auto cmp = [&](int a, int b) {
        const dao::Variant va = value(a, col.name);
        const dao::Variant vb = value(b, col.name);
        int c = 0;
        // Code lists are ordered by the name that is shown, not by the code behind it.
        if (col.kind == EntryKind::CodeList) {
            c = QString::compare(codeName(column, va), codeName(column, vb), Qt::CaseInsensitive);
        } else if (entrycell::isBlank(va) || entrycell::isBlank(vb)) {
            // Two blanks are equal, and a blank comes before any value; descending order turns
            // this round and puts the blanks last.
            c = entrycell::isBlank(va) == entrycell::isBlank(vb) ? 0 : (entrycell::isBlank(va) ? -1 : 1);
        } else {
            try {
                c = dao::compareValues(va, vb).value_or(0);
            } catch (const dao::Error&) {
                c = 0;
            }
        }
        // Descending turns the comparison round rather than reversing the result, so equal rows
        // keep their order here too.
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    };
    // The blank row kept for typing is not sorted in: it stays last.
    const bool blankLast = keepsBlankRow() && !rows_.empty() && isBlankRow(rowCount() - 1);
    std::stable_sort(perm.begin(), blankLast ? perm.end() - 1 : perm.end(), cmp);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The reverse of perm, which names the old row for each new place. If perm is 2, 0, 1, then
    // old row 0 is now at 1, row 1 at 2 and row 2 at 0.
    std::vector<int> newRowOf(rows_.size());
    std::vector<std::unique_ptr<Row>> sorted;
    sorted.reserve(rows_.size());
    for (std::size_t i = 0; i < perm.size(); ++i) {
        newRowOf[static_cast<std::size_t>(perm[i])] = static_cast<int>(i);
        sorted.push_back(std::move(rows_[static_cast<std::size_t>(perm[i])]));
    }
    rows_ = std::move(sorted);
    // The indexes that views hold for the selection and the current cell are moved along with
    // their rows. This has to happen between the two layout signals.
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

// The column's own limit comes first, then the size of the text field it was loaded from. 0 means
// no limit.
int EntryGridModel::maxLength(int column) const
{
    const EntryColumn& c = this->column(column);
    return c.maxLength > 0 ? c.maxLength : fieldSizes_.at(static_cast<std::size_t>(column));
}

QString EntryGridModel::codeName(int column, const dao::Variant& code) const
{
    if (entrycell::isBlank(code))
        return {};
    const EntryColumn& c = this->column(column);
    auto& combo = lookups_.at(static_cast<std::size_t>(column));
    // The combo is made and filled when a name is first wanted, then kept for the column: filling
    // it for each cell would repeat the work with every repaint. A column without a list shows the
    // code itself.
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
    return shownText(column, value(row, this->column(column).name));
}

QString EntryGridModel::shownText(int column, const dao::Variant& v) const
{
    const EntryColumn& c = this->column(column);
    switch (c.kind) {
    // A tick is drawn from its check state, so it has no text.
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
        if (c.kind == EntryKind::Money && !c.grouped && !c.format.empty() && !entrycell::isBlank(v))
            return QString::fromStdString(dao::format(v, c.format)).trimmed();
        return QString::fromStdString(dao::formatColumn(entryColumnShownAs(c), v));
    } catch (const dao::Error&) {
        // A value that cannot be formatted is shown plainly rather than left out.
        return QString::fromStdString(v.toString());
    }
}

namespace {
// Has to keep step with roleData: for a role not named here, data() passes an empty value, so a
// new role that uses the value must be added.
bool roleShowsValue(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::CheckStateRole || role == Qt::UserRole;
}
}  // namespace

bool EntryGridModel::isCell(const QModelIndex& index) const
{
    return index.isValid() && index.row() < rowCount() && index.column() < columnCount();
}

QVariant EntryGridModel::data(const QModelIndex& index, int role) const
{
    if (!isCell(index))
        return {};
    if (!roleShowsValue(role))
        return roleData(index, role, dao::Variant());
    if (const dao::Variant* cell = cellOf(index.row(), index.column()))
        return roleData(index, role, *cell);
    return roleData(index, role, value(index.row(), column(index.column()).name));
}

void EntryGridModel::multiData(const QModelIndex& index, QModelRoleDataSpan roles) const
{
    // A cell being drawn asks for all its roles at once: its value is looked up once for them.
    static const dao::Variant none;
    // Copied: a colour asked of the form in between may make the row a map.
    std::optional<dao::Variant> v;
    for (QModelRoleData& d : roles) {
        if (!isCell(index)) {
            d.clearData();
            continue;
        }
        // Fetched only when the first role that needs it comes up, so asking for the alignment
        // alone reads no page.
        if (!v && roleShowsValue(d.role())) {
            const dao::Variant* cell = cellOf(index.row(), index.column());
            v = cell ? *cell : value(index.row(), column(index.column()).name);
        }
        d.setData(roleData(index, d.role(), v ? *v : none));
    }
}

QVariant EntryGridModel::roleData(const QModelIndex& index, int role, const dao::Variant& v) const
{
    const EntryColumn& c = column(index.column());
    switch (role) {
    case Qt::DisplayRole: return shownText(index.column(), v);
    case Qt::EditRole:
        if (entrycell::isBlank(v))
            return c.kind == EntryKind::Tick ? QVariant(false) : QVariant();
        // Text that is not yet a valid number or date goes back to the editor as it was typed,
        // before the conversions below are tried on it.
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
            return !entrycell::isBlank(v) && v.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    // The code behind the shown name, a number or text as it is stored. setData takes a code
    // list's choice under the same role.
    case Qt::UserRole:
        if (c.kind == EntryKind::CodeList && !entrycell::isBlank(v))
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

// Turns what an editor hands over into a value of the column's kind. What cannot be read as that
// kind is kept as text instead of being refused: in an Integer column "12" becomes the number 12,
// while "12a" stays as typed. Empty or blank input becomes Null, except for a tick, which is then
// false.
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
            // Text that is no amount ("1,0.0", "1e3", "-500": a grid's box takes no sign)
            // stays as typed for the row check to refuse.
            if (const std::optional<QString> plain = widgets::plainAmount(text, places, false))
                if (const auto cur = dao::Currency::parse(plain->toStdString()))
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
        // Taken again without trimming, so spaces around real text are kept. The limit cuts the
        // end off: with 5, "abcdefg" becomes "abcde".
        QString t = v.toString();
        if (const int n = maxLength(column); n > 0 && t.size() > n)
            t.truncate(n);
        return t.toStdString();
    }
    }
}

// Takes an edit from the view. Each kind listens to its own role: ticks to the check state or the
// edit role, code lists to the user role, the rest to the edit role. False means nothing was
// taken.
bool EntryGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    const EntryColumn& c = column(index.column());
    if (c.readOnly || c.name.empty())
        return false;
    Row& r = at(index.row());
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
    dao::Variant& cell = r.edit()[c.name];
    // Looking the same is not enough: the text "5" and the number 5 may show alike, and the number
    // still has to replace the text. When nothing changes, no signal goes out.
    if (entrycell::sameShown(cell, v) && cell.isText() == v.isText())
        return true;
    cell = v;
    r.changed = differs(r);
    emit dataChanged(index, index);
    emit headerDataChanged(Qt::Vertical, index.row(), index.row());
    // Sent before the blank row is seen to, so what a directly connected listener fills in or
    // empties still counts when keepBlankRow looks at the last row.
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
    // A locked cell can still be selected, like one in a read-only column. The lock is asked for
    // each cell, so it may depend on the row.
    if (cellLock_ && cellLock_(index.row(), index.column()))
        return f;
    // Ticks are switched by their box and open no editor; a button gets neither flag.
    if (c.kind == EntryKind::Tick)
        f |= Qt::ItemIsUserCheckable;
    else if (c.kind != EntryKind::Button)
        f |= Qt::ItemIsEditable;
    return f;
}

void EntryGridModel::setMarkedHeadings(std::vector<int> columns)
{
    markedHeadings_ = std::move(columns);
    // Without columns the range would end at -1, which is no section.
    if (!columns_.empty())
        emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(columns_.size()) - 1);
}

void EntryGridModel::setMarksChangedRows(bool on)
{
    marksChangedRows_ = on;
    if (rowCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

// Marked column headings are bold and underlined. A row's heading is its number counted from 1, or
// a star while the row is changed and such marks are on; asking for it reads an unread row that
// has values set on it, since only then is it known whether they are a change.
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
        return marksChangedRows_ && isRowChanged(section) ? QStringLiteral("*") : QString::number(section + 1);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace kd::ui
