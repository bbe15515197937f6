#pragma once
// The entry grid of the grid forms (lot deposits, multiple deposits,
// certificate lists, dues). Its rows come from a work table or a described
// query and are bound to columns by name; each column says how its cells are
// shown and edited. Typed cells are edited with the form kit's grid editors
// (gridmask.h), code lists with the data-bound combo, tick cells are check
// boxes (Space toggles) and button cells emit buttonClicked.
//
// Rows are stored, not cells: when the user leaves a changed row the form's
// row check runs; a refusal shows its message, keeps the user on the row and
// leaves the stored row as it was. Before the form's check, a typed cell
// holding text that is not a value of its kind (31/02/2024) refuses the row
// the same way. An accepted row is written back at once (to the work table
// through its recordset, or handed to the form's store) unless the form has
// switched that off; save() stores every row still changed in one transaction.
//
// Escape in a cell closes its editor; Escape again on the grid puts the row
// back as stored.
//
// Enter and Tab walk the editable cells: to the right, then the first
// editable cell of the next row; past the last one they leave the grid.
// Alt+Down (and Space, where the column asks for it) opens a text cell's
// list of choices.
// Clicking a tick column's heading ticks every row, again unticks them all;
// clicking another heading sorts the rows by that column (again: descending),
// or, on a grid whose headings choose columns, adds that column to the chosen
// ones (again: takes it off) for the form to sort by.
// Column groups, when given, stand on a line of their own just above the
// headings, inside the grid's frame.

// moc cannot read the C++20 library headers these pull in; it needs only the names.
#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/querydesc.h>
#include <dao/rowmap.h>
#include <dao/rowvalues.h>
#endif

#include <ui/column_groups.h>
#include <ui/grid_cell.h>

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;

namespace kd::widgets {
class QDBCombo;
}

namespace kd::ui {

// The last three are for described forms (ui/formdesc.h); a grid shows their
// values as text.
enum class EntryKind { Text, Integer, Money, Date, Time, Tick, Button, CodeList, Options, Letters, List };

struct EntryColumn {
    std::string name;     // the column of the rows; a button column may have none
    std::string caption;  // heading
    EntryKind kind = EntryKind::Text;
    int width = 0;        // characters; 0 = from the caption
    bool readOnly = false;
    int maxLength = 0;    // text cells; 0 = the field's size when the rows have one
    std::string format;   // display pattern (dao::format); "" = the kind's usual form
    int decimals = 2;     // money cells
    bool grouped = true;  // money cells with a format: false keeps its digits ungrouped
    // Code-list cells: fills a combo (CodeField, NameField, RecordSource). The
    // cell holds the code and shows the matching name.
    std::function<void(widgets::QDBCombo*)> codeList;
    std::string buttonText;  // button cells: "" = the cell's value
    // Code-list cells: fills the combo the cell's editor opens, when that
    // offers fewer rows than the names shown (empty: codeList). Run at each
    // opening, so it may depend on the row.
    std::function<void(widgets::QDBCombo*)> editList;
    // Code-list cells: a name typed that the list does not offer is kept, as
    // text, for the row check to say why (rather than left out unsaid).
    bool keepTyped = false;
    // Text cells: the entries the cell offers. What is typed is completed to
    // the first entry it begins (any case), and an entry typed in another
    // case is kept as listed; other text stays as typed for the checks.
    std::vector<std::string> choices;
    // Text cells with choices: Space opens the list of every entry (as
    // Alt+Down would) instead of typing a space; an entry picked from it
    // fills the cell.
    bool spaceOpensChoices = false;
    // Text cells with choices: what each entry stands for (a code's name),
    // shown beside it in the list; the cell takes the entry only.
    std::vector<std::string> choiceNotes;

    // A read-only column shaped like a described query's column.
    static EntryColumn fromQuery(const dao::QueryColumn& c);
    // A column the grid only shows.
    static EntryColumn shown(std::string name, std::string caption, EntryKind kind, int width = 0);
};

// What a row check says about a row the user is leaving.
struct RowVerdict {
    bool accepted = true;
    std::string message;  // shown when refused
    // The refusal box's title and style; empty / 0: the grid's own.
    std::string title;
    int style = 0;
    // An empty row the grid never stored: taken out, and the user goes on.
    bool dropped = false;
    // The refusal box takes `style` as it is, OKOnly (0) too, not the grid's warning.
    bool styleAsGiven = false;

    static RowVerdict accept() { return {}; }
    static RowVerdict drop()
    {
        RowVerdict v;
        v.dropped = true;
        return v;
    }
    static RowVerdict refuse(std::string text) { return {false, std::move(text)}; }
    static RowVerdict refuse(std::string text, std::string title, int style)
    {
        return {false, std::move(text), std::move(title), style};
    }
    RowVerdict plain() const
    {
        RowVerdict v = *this;
        v.styleAsGiven = true;
        return v;
    }
};

// The check may fill in values derived from the typed ones; they are stored with the row.
using RowCheck = std::function<RowVerdict(int row, dao::RowValues& values)>;
// Stores one accepted row; throws (a dao::Error) to undo the whole save.
using RowStore = std::function<void(int row, const dao::RowValues& values)>;
// Checks one cell whose editor brought a changed value; it may fill in the
// row's other cells (taken in whether accepted or not).
using CellCheck = std::function<RowVerdict(int row, int column, dao::RowValues& values)>;

class EntryGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit EntryGridModel(QObject* parent = nullptr);
    ~EntryGridModel() override;

    void setColumns(std::vector<EntryColumn> columns);
    const std::vector<EntryColumn>& columns() const { return columns_; }
    const EntryColumn& column(int c) const { return columns_.at(static_cast<std::size_t>(c)); }
    // A new heading for column c; the rows stay as they are.
    void setCaption(int c, std::string caption);
    int columnOf(const std::string& name) const;  // -1 when none

    // Reads every row of `rs` from its first; the recordset is kept for writing back.
    void load(dao::Recordset rs);
    dao::Recordset recordset() const { return rs_; }
    // Rows given by the form (no recordset behind them).
    void setRows(std::vector<dao::RowValues> rows);
    // Reads rows first..first+count-1 of the list, in its order.
    using RowPages = std::function<std::vector<dao::RowValues>(int first, int count)>;
    // A long list given by the form, read as it comes into view: `count`
    // rows in all (each one there to scroll to, tick or choose), a page of
    // them read by `read` the first time one is asked for and kept. What
    // needs every row (the ticked rows, a sort, a row put in or taken out)
    // reads the rest in one go; a value set in many rows at once (ticking
    // them all) waits in a row not read yet and stands over what is read. A row the read does not give
    // (it failed, the row has gone since it was counted) shows blank.
    // `unreadValues`: what every row not read yet holds in these columns
    // (no row ticked, say), so asking for them reads nothing.
    void setPagedRows(int count, RowPages read, dao::RowValues unreadValues = {}, int pageRows = kPageRows);
    // The same, a page's rows given as their cells, one for each column in
    // the columns' order: a row read is kept as its cells, and made a map of
    // values only when something edits or asks for all of it, so reading and
    // showing a page names no column for a row.
    using CellPages = std::function<std::vector<std::vector<dao::Variant>>(int first, int count)>;
    void setPagedCells(int count, CellPages read, dao::RowValues unreadValues = {}, int pageRows = kPageRows);
    // Rows given as cells in the columns' order, as setPagedCells reads them.
    void setCells(std::vector<std::vector<dao::Variant>> rows);
    static constexpr int kPageRows = 100;
    // Reads every row not yet read (a list set in pages).
    void readAll() const;
    // False for a paged list's row not read yet.
    bool isRowRead(int row) const;
    // A paged list whose rows the form stored anew where its pages are read
    // from (many at once): every row read and not changed since is read
    // again as it comes into view; changed rows keep what was typed. The
    // rows, their count and the current cell stay.
    void rereadRows();
    // Adds a row the form gives at the end / takes a row out (grid-only
    // rows: nothing is written).
    int appendRow(dao::RowValues values = {});
    void removeRow(int row);

    // Rows from records: each row holds the columns `map` gives its record
    // (a column the grid does not show is kept with the row all the same).
    template <class Rec>
    void setRecords(const std::vector<Rec>& records, const dao::RowMap<Rec>& map)
    {
        std::vector<dao::RowValues> rows;
        rows.reserve(records.size());
        for (const Rec& r : records) rows.push_back(map.toValues(r));
        setRows(std::move(rows));
    }
    // A paged list of records (setPagedRows); `map` outlives the rows.
    template <class Rec>
    void setPagedRecords(int count, std::function<std::vector<Rec>(int first, int count)> read,
                         const dao::RowMap<Rec>& map, dao::RowValues unreadValues = {})
    {
        setPagedRows(
            count,
            [read = std::move(read), &map](int first, int n) {
                std::vector<dao::RowValues> rows;
                for (const Rec& r : read(first, n)) rows.push_back(map.toValues(r));
                return rows;
            },
            std::move(unreadValues));
    }
    template <class Rec>
    int appendRecord(const Rec& record, const dao::RowMap<Rec>& map)
    {
        return appendRow(map.toValues(record));
    }
    // The row as it is now read into a record: the columns `map` names,
    // the other members as `into` has them.
    template <class Rec>
    Rec record(int row, const dao::RowMap<Rec>& map, Rec into = {}) const
    {
        map.fromValues(rowValues(row), into);
        return into;
    }
    // Puts the record's columns into the row as the user would (the row
    // becomes changed); the row's other columns stay.
    template <class Rec>
    void setRecord(int row, const dao::RowMap<Rec>& map, const Rec& record)
    {
        dao::RowValues v = rowValues(row);
        for (auto& [name, value] : map.toValues(record)) v[name] = std::move(value);
        adoptValues(row, v);
    }
    // Takes in values the row check filled in; the row stays changed.
    void adoptValues(int row, const dao::RowValues& values);

    // A grid where new rows are typed: it always ends in one blank row (every
    // editable cell empty), added again after rows are set, taken out or
    // typed into; a row the form appends goes before it, and a sort leaves
    // it last. `blank` gives the values of a new blank row at `row` (its
    // read-only cells, such as its serial). An empty function switches it off.
    void setKeepBlankRow(std::function<dao::RowValues(int row)> blank);
    // Every editable cell of the row is empty.
    bool isBlankRow(int row) const;

    const dao::RowValues& rowValues(int row) const;
    const dao::RowValues& storedValues(int row) const;
    dao::Variant value(int row, const std::string& name) const;
    // Changes a value as the user would (the row becomes changed).
    void setValue(int row, const std::string& name, const dao::Variant& v);
    // The same value put into one column of many rows, told to the view once.
    void setValues(const std::vector<int>& rows, const std::string& name, const dao::Variant& v);
    bool isRowChanged(int row) const;
    std::vector<int> changedRows() const;
    // The rows whose tick cell `name` is ticked (a Null tick is not), top
    // to bottom; of a paged list they are read.
    std::vector<int> tickedRows(const std::string& name) const;
    // The row as it is now becomes the stored one (after the check filled it in).
    void markStored(int row, const dao::RowValues& values);
    // The same for many rows at once, told to the view once rather than a row at a time.
    void markStored(std::vector<std::pair<int, dao::RowValues>> rows);
    // Many rows' given cells set and stored as they are; their other cells stay as they were.
    void markCellsStored(std::vector<std::pair<int, dao::RowValues>> cells);
    void revertRow(int row);
    // Writes the row's changed fields through the recordset (which must be updatable).
    void writeBack(int row, const dao::RowValues& values);

    // Sorts the rows by a column (stable; blanks first when ascending).
    void sortBy(int column, Qt::SortOrder order);

    // Cells of an editable column the form locks row by row (true: locked).
    // A locked cell is neither edited nor walked onto.
    void setCellLock(std::function<bool(int row, int column)> locked) { cellLock_ = std::move(locked); }

    // Single cells drawn in colours of their own (what a legend explains):
    // the text and ground of (row, column), or none for the grid's usual.
    struct CellColours {
        QColor text, ground;
    };
    void setCellColours(std::function<std::optional<CellColours>(int row, int column)> colours)
    {
        cellColours_ = std::move(colours);
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void multiData(const QModelIndex& index, QModelRoleDataSpan roles) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Headings shown as chosen (bold).
    void setMarkedHeadings(std::vector<int> columns);
    // True (the default): a changed row's heading shows "*" until it is
    // stored. False: every row keeps its number, for a list whose ticks only
    // choose rows and are never stored.
    void setMarksChangedRows(bool on);

    // The text a cell shows.
    QString displayText(int row, int column) const;
    // Characters a text cell takes (0: no limit).
    int maxLength(int column) const;

signals:
    // A cell took a different value from its editor, a tick or Space (not
    // from setValue and the other calls of the form).
    void cellEdited(int row, int column);

private:
    struct Row {
        dao::RowValues values;
        // A row given as cells, one for each column (values then empty),
        // until a map of them is wanted.
        std::vector<dao::Variant> cells;
        // What the row stores, kept apart only once its values are set
        // (none: the same as values), so a page read is one map a row.
        std::optional<dao::RowValues> stored;
        std::string bookmark;
        bool changed = false;  // values differ from stored; kept so a scan of the rows is cheap
        bool read = true;      // false: a paged list's row not read yet (values: those set on it since)
        const dao::RowValues& storedValues() const { return stored ? *stored : values; }
        // The values, to be set: what is stored is kept apart first.
        dao::RowValues& edit()
        {
            if (!stored) stored = values;
            return values;
        }
    };
    // The row, read first when it is a paged list's row not yet read.
    Row& at(int row) const;
    // The same, a row read as cells left so.
    Row& readRow(int row) const;
    // The row as it is, made (not read, not mapped) when nothing was set on it yet.
    Row& made(int row) const;
    // A paged list of `count` rows, its pages read by one of `rows` and `cells`.
    void startPages(int count, RowPages rows, CellPages cells, dao::RowValues unreadValues, int pageRows);
    // The row's values made a map, when they are still its cells.
    Row& mapped(Row& r) const;
    // The cell of (row, column) of a row kept as cells; null for any other row.
    const dao::Variant* cellOf(int row, int column) const;
    int cellIndex(const std::string& name) const;  // in namesInOrder_, -1 when none
    // Where a row kept as cells holds namesInOrder_[k]: its first column's cell.
    std::size_t cellAt(int k) const { return static_cast<std::size_t>(cellColumn_[static_cast<std::size_t>(k)]); }
    // The row as it is, made (not read) for a paged list's row nothing was set on yet.
    Row& slot(int row) const;
    bool readAt(std::size_t row) const { return rows_[row] && rows_[row]->read; }
    // Reads the rows of first..last not yet read, a run of them at a time.
    void readRange(int first, int last) const;
    Row filled(dao::RowValues values) const;
    Row cellRow(std::vector<dao::Variant> given) const;
    // The rows given, each made a row by `make`: nothing paged, no recordset.
    template <class Given, class Make>
    void resetRows(std::vector<Given> rows, Make make);
    // Puts an empty value in for each column the row lacks.
    void withEveryColumn(dao::RowValues& values) const;
    static bool differs(const Row& r);
    // One signal pair for rows first..last, whose values changed.
    void rowsChangedSignal(int first, int last);
    QString codeName(int column, const dao::Variant& code) const;
    bool isCell(const QModelIndex& index) const;
    // A role of the cell whose value is `v` (looked up only for the roles that show it).
    QVariant roleData(const QModelIndex& index, int role, const dao::Variant& v) const;
    QString shownText(int column, const dao::Variant& v) const;
    dao::Variant fromCell(int column, const QVariant& v) const;
    void rowChangedSignal(int row);
    bool keepsBlankRow() const { return static_cast<bool>(blankRow_); }
    // With a blank row kept: a blank row ends the rows, and only one.
    void keepBlankRow();

    std::vector<EntryColumn> columns_;
    std::vector<std::string> namesInOrder_;  // the columns' names, each once, in the rows' order
    std::vector<int> cellColumn_;            // for each of namesInOrder_, its first column
    std::vector<int> columnCell_;            // for each column, its place in namesInOrder_ (-1: unnamed)
    // Mutable: a paged list's rows are read when they are first shown.
    // Null: a paged list's row not read and nothing set on it, so a long
    // list's rows cost a pointer each until they are read.
    mutable std::vector<std::unique_ptr<Row>> rows_;
    RowPages pages_;  // set while some rows of a paged list are not read
    CellPages cellPages_;  // or this, its pages given as cells
    dao::RowValues unreadValues_;
    int pageRows_ = kPageRows;
    mutable int unread_ = 0;
    std::vector<int> fieldSizes_;  // per column, text fields of the recordset
    dao::Recordset rs_;
    std::vector<std::string> fieldNames_;
    // One hidden combo per code-list column, to turn codes into names.
    mutable std::vector<std::unique_ptr<widgets::QDBCombo>> lookups_;
    std::function<bool(int, int)> cellLock_;
    std::function<std::optional<CellColours>(int, int)> cellColours_;
    std::vector<int> markedHeadings_;
    bool marksChangedRows_ = true;
    std::function<dao::RowValues(int)> blankRow_;
};

class EntryGrid : public QTableView {
    Q_OBJECT
public:
    explicit EntryGrid(QWidget* parent = nullptr);
    ~EntryGrid() override;

    // Wide enough for every shown column (within a screen's width), so a
    // window laid out round the grid opens with its columns in view.
    QSize sizeHint() const override;

    // Set the columns first, then the rows.
    void setColumns(std::vector<EntryColumn> columns);
    // Rows of a work table (an updatable dynaset in `order`), written back to it.
    void setWorkTable(dao::Database db, const std::string& table, const std::string& order = {});
    // Rows of an open recordset; written back through it when it is updatable
    // and no store is set. Saves run in a transaction of `ws` (the engine's
    // default workspace when Nothing).
    void setRecordset(dao::Recordset rs, dao::Workspace ws = {});
    // Rows of a described query (read only: accepted rows go to the store).
    // Without columns set, the query's columns are shown read only.
    void setQuery(dao::Database db, const dao::QueryDesc& q, const dao::QueryParams& params = {},
                  const std::string& extraWhere = {});

    void setRowCheck(RowCheck check) { check_ = std::move(check); }
    void setRowStore(RowStore store) { store_ = std::move(store); }
    // Runs when a cell's editor is left with a changed value (Tab, Enter, a
    // move, a click elsewhere, commitRow): a refusal shows its message and the
    // cell stays in editing with what was typed.
    void setCellCheck(CellCheck check) { cellCheck_ = std::move(check); }
    // Heading clicks choose columns instead of sorting the rows (tick
    // columns still tick every row).
    void setHeadingsChoose(bool on) { headingsChoose_ = on; }
    // The chosen columns, in column order.
    std::vector<int> chosenColumns() const;
    void setChosenColumns(std::vector<int> columns);
    // True (the default): an accepted row is stored when it is left.
    // False: leaving only checks it; save() stores.
    void setStoreOnLeave(bool on) { storeOnLeave_ = on; }
    // Off: a heading click neither sorts nor ticks, for a host whose own
    // heading pop-up orders the list through its query.
    void setHeadingActs(bool on) { headingActs_ = on; }
    bool storeOnLeave() const { return storeOnLeave_; }

    EntryGridModel* entryModel() const { return model_; }

    // Cells read like a table widget's (as ui::BrowseGrid's are).
    int rowCount() const { return model_->rowCount(); }
    int currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
    // The cell's shown text and tick; nullopt outside the rows.
    std::optional<BrowseCell> item(int row, int column) const;
    // Makes the cell current (and its row selected, when rows are selected); nothing outside the rows.
    void setCurrentCell(int row, int column);
    // The rows the user picked (a whole row by its heading, or any cell of
    // it), top to bottom, each once.
    std::vector<int> pickedRows() const;

    // Captions over runs of the columns (by name). Kept when the columns
    // are set again; an empty list takes the line away.
    void setColumnGroups(std::vector<BrowseColumnGroup> groups);
    // The line of group captions (nullptr without groups).
    BrowseGroupHeader* groupHeader() const { return groups_; }

    // Runs the check on the current row (after taking in an open editor) and
    // stores it when storing on leave. False when refused or the write failed.
    bool commitRow();
    // Checks every changed row (a refusal: its message, the user is put on
    // that row, nothing is written), then stores them all in one transaction.
    bool save();
    // Puts a row back as stored.
    void revertRow(int row);

    // Ticks or unticks every row of a tick column, as its heading does. The
    // rows are changed, not yet stored: save() (or leaving each) stores them.
    void tickAll(int column, bool ticked);
    // Editable cells in walking order (for the form's first cell).
    QModelIndex firstEditable() const;
    QModelIndex nextEditable(const QModelIndex& from, bool forward) const;
    bool isWalkable(const QModelIndex& index) const;

    // The editor open over the current cell, if any.
    QWidget* openEditor() const { return editor_; }
    // The heading sort of the last click (-1: none).
    int sortColumn() const { return sortColumn_; }

signals:
    void buttonClicked(int row, int column);
    // A tick column's heading ticked (true) or unticked every row.
    void allTicked(int column, bool ticked);
    void rowStored(int row);
    // The editor over a cell closed, its value taken in (typed cells write
    // as they are typed into: this is when the typing is over).
    void editorClosed(int row, int column);
    void rowRefused(int row, const QString& message);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void updateGeometries() override;

private:
    void buildGroups();
    void buildEditors();
    void afterLoad();
    void onHeaderClicked(int section);
    // The check (and store, when storing on leave) for a row being left.
    bool leaveRow(int row);
    bool checkRow(int row, dao::RowValues& values);
    // Stores rows in one transaction; shows the error and returns false when a write fails.
    bool storeRows(const std::vector<std::pair<int, dao::RowValues>>& rows);
    void storeOne(int row, const dao::RowValues& values);
    void takeInEditor();
    // takeInEditor with the cell check; false when it refused (the editor is open again).
    bool takeInEditorChecked();
    // Enter/Tab from a cell: on to the next editable one, or out of the grid.
    void advance(bool forward);
    // Alt+Down, or Space where the column asks, on a cell with choices.
    bool opensChoices(const QKeyEvent& k) const;
    // Opens the current cell's list of choices; false when it has none.
    bool openChoices();
    void reopenEditor();

    EntryGridModel* model_;
    std::vector<QObject*> editors_;  // one column editor per edited column
    QPointer<QWidget> editor_;
    dao::Workspace ws_;
    RowCheck check_;
    RowStore store_;
    bool storeOnLeave_ = true;
    bool busy_ = false;       // a check or store is running
    bool headingActs_ = true;
    bool refused_ = false;    // the last row leave was refused
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    CellCheck cellCheck_;
    QPersistentModelIndex editorCell_, refusedCell_;
    // The button the mouse took the focus to out of the editor, until the cell is checked.
    QPointer<QAbstractButton> pressedButton_;
    dao::Variant editorStart_;
    bool headingsChoose_ = false;
    std::vector<int> chosen_;
    bool dropNow_ = false;     // the last check dropped its row
    int droppedRow_ = -1;      // the row the last leave took out (-1: none)
    std::vector<BrowseColumnGroup> groupDescs_;
    BrowseGroupHeader* groups_ = nullptr;
    bool placingGroups_ = false;
};

}  // namespace kd::ui
