#pragma once
// A list view is a description: caption, columns, the query, the filter
// panel and where Zoom goes. One model shows any described query a page at a
// time and one window puts it on screen, so a new list is a new description,
// never a new form.

// moc cannot read the C++20 library headers these pull in; it needs only the names.
#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/querydesc.h>
#endif

#include <ui/browse_filter.h>
#include <ui/column_groups.h>
#include <ui/grid_cell.h>
#include <ui/grid_popups.h>
#include <ui/lookups.h>

#include <QAbstractTableModel>
#include <QTableView>
#include <QWidget>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kd::widgets {
class QDBCombo;
}

namespace kd::ui {

class BrowseWindow;
class GridOrdering;

// A year above the panel, stepped with "<" and ">" (as the report forms
// step theirs) while its check box is on. Each reading binds `param` to the
// chosen year's start, Null while the box is off; a tick starts on today's
// year, and every tick or step reads the list again.
struct BrowseYearStep {
    std::string param;
    std::string checkCaption;
    // Object names of the check box, the frame of the stepper, its box and buttons.
    std::string checkName = "chkYear", frameName = "fraYear", boxName = "txtYear";
    std::string prevName = "cmdPrev", nextName = "cmdNext";
    // The text the box shows for a chosen date ("2011-12").
    std::function<std::string(dao::Date)> label;
    // Where a date's year begins (a financial year's 1 April, say); none: the date itself.
    std::function<dao::Date(dao::Date)> yearStart;
};

// One box of a sums line, after its label ("" for none).
struct BrowseSumBox {
    std::string caption;
    std::string name;    // the box's object name
    std::string column;  // the column summed ("" for a box `text` alone fills)
    // The box's text from the sums of the line's columns (by column name);
    // null: its own column's sum, formatted as the column is.
    std::function<QString(const std::map<std::string, dao::Currency>& sums)> text;
    // With the line under the columns: the column the box stands under
    // ("": its own `column`).
    std::string under;
};

// Read-only boxes under the grid with sums of named columns over every row
// the list holds (computed columns too), worked out again at each reading.
struct BrowseSums {
    // A caption before the boxes ("Total :"), which then stand to the right.
    std::string caption;
    std::vector<BrowseSumBox> boxes;
    // The rows summed; null: all.
    std::function<bool(const class BrowseModel& model, int row)> counts;
    // No row listed: every box blank.
    bool blankWhenEmpty = true;
    // Each box stands under its column, as wide, following the columns as
    // they are sized and scrolled; the caption ends just before the first.
    bool underColumns = false;
};

// What a zoomed form calls when it is done: the list is read again unless
// `reread` is false. Called with no argument it stands for a plain callback.
struct BrowseZoomOver {
    std::function<void(bool reread)> done;
    void operator()(bool reread = true) const
    {
        if (done) done(reread);
    }
};

struct BrowseRowsBelow;

// A list's count and counted sums (by column name) as the file states them.
struct BrowseStatedCount {
    long rows = 0;
    std::map<std::string, dao::Currency> sums;
};

// A view's own button in the row of buttons, before Zoom.
struct BrowseButton {
    std::string caption;
    std::string name;  // its object name
    std::function<void(BrowseWindow& window)> press;
};

// One read-only box of the line above the panel, after its label ("" for
// none): what the whole list is about (an account's holder, say).
struct BrowseShownField {
    std::string caption;
    std::string name;  // the box's object name
    std::string text;
};

// A line of text above the panel, after any shown fields: a word on how the
// list is used.
struct BrowseNote {
    std::string name;  // the label's object name
    std::string text;
};

// A column's values for a page's rows, worked out at once from their keys:
// one value a key, in their order.
using PageColumn = std::function<std::vector<dao::Variant>(const std::vector<dao::Variant>& keys)>;

struct BrowseDesc {
    std::string caption;
    dao::QueryDesc query;  // columns in display order, default order
    // The database the query reads (a global such as &gdbAgent, read at each
    // query so a reopened file is followed).
    dao::Database* database = nullptr;
    // Counted and totalled in place of the query when set: the same rows
    // and values by a plan cheaper for reading all of them, a range of the
    // key column at a time (the query's own may walk an index for its
    // first page). "" : the query.
    std::string totalsSql;
    // The column whose value Zoom hands on; also breaks ties of a sort so
    // pages never overlap. Need not be shown.
    std::string keyColumn;
    std::vector<BrowseFilter> filters;
    // Parameters and a condition every run has (for example the agency).
    dao::QueryParams params;
    std::string where;
    // Rows the program's record filters keep out (reads the row's fields,
    // never moves the recordset); applied to pages and totals alike.
    std::function<bool(dao::Recordset&)> rowFilter;
    // Brought up to date before each reading of the rows, the count and the
    // sums (a set the query reads that is kept between readings, say); it
    // raises as a reading would. Null: nothing.
    std::function<void()> beforeReading;
    // The count and the sums boxes' figures of a reading, stated by the file
    // without reading its rows (totals it keeps up to date), or none for
    // criteria it keeps nothing of: then they are counted in pieces. Asked
    // as each count starts; never for a list with a totals line or a row filter.
    std::function<std::optional<BrowseStatedCount>(const BrowseCriteria& criteria)> statedCount;
    // Further parameters and conditions worked out at each reading, from
    // what the window knows then (for example the rows it shows beside the
    // list); applied after the filters. Of a second state's description: at
    // each reading of that state, after the key.
    std::function<void(BrowseCriteria& criteria)> moreCriteria;
    // Said in a critical box whenever a reading of the list gives no row
    // ("" says nothing); the empty grid is disabled until rows come back.
    std::string emptyMessage;
    // Whether the panel's criteria make a list at all (a period whose lists
    // are still incomplete, say); while they do not, the window reads nothing
    // and the rows and totals it shows stay. Null: always.
    std::function<bool(const BrowseCriteria& criteria)> readable;
    // Columns (by name) whose value is worked out from the row read, in
    // place of what the query gives (say a balance from the account's id);
    // their sort key still orders by the file's own figures. Not totalled.
    std::map<std::string, std::function<dao::Variant(dao::Recordset& row)>> computed;
    // Columns (by name) worked out for a page's rows at once from their
    // keys (keyColumn), one value a key in their order: a figure each row
    // would otherwise read with a statement of its own. Their sort key still
    // orders by the file's own figures. Not totalled.
    std::map<std::string, PageColumn> pageComputed;
    // Columns (by name) read in the page's own statement by an SQL
    // expression over the page's row, which it names q (q.[Acnt_Id], say),
    // with the reading's :parameters: worked out for the page's rows alone,
    // not for every row a sort passes. The query's own column still sorts
    // and counts them. Not totalled; not beside a worked-out column or a
    // record filter.
    std::map<std::string, std::string> pageSql;
    // Columns (by name) shown by what their stored value names (a code's
    // description), asked once for each distinct value of a page rather than
    // once a row; their sort key still orders by the stored value.
    std::map<std::string, std::function<dao::Variant(const dao::Variant& stored)>> lookedUp;
    // Captions over runs of columns, in a line above the headings (a
    // second state by its own description); none: no such line.
    std::vector<BrowseColumnGroup> columnGroups;
    // The column that shows each row's line number, from 1.
    std::string lineNumberColumn;
    // The count under the grid, from the number of rows the whole list has
    // ("12 MIS A/cs."); null: "12 rows" (or "200 of 312 rows" while paging).
    std::function<QString(long rows)> countText;
    // The object name of the count under the grid; "": lblRows. A countText
    // is blank until a list is read (a `readable` panel: until it is).
    std::string countName;
    // Columns (by name) kept out of view for the filter values the list was
    // last read with (one a check box makes pointless, say); null: none.
    std::function<std::set<std::string>(const std::vector<BrowseFilterValue>& values)> hiddenColumns;
    // Receives the key of the current row; no Zoom button without it.
    std::function<void(const dao::Variant& key)> zoom;
    // Opens a form on the key and calls `over` when that form is done (its
    // ProcessOver); the window is disabled meanwhile, then enabled and
    // refilled, or only enabled when the form says `over(false)` (closed
    // with nothing changed). False: nothing was opened. Used instead of `zoom`.
    // An exception from it is told in a critical box and counts as false.
    std::function<bool(const dao::Variant& key, BrowseZoomOver over)> zoomForm;
    // Button columns (by name; their query gives them no text): each cell of
    // the list shows a push button, and a click on it opens a form on that
    // row's key just as zoomForm does (the window disabled, then refilled).
    std::map<std::string, std::function<bool(const dao::Variant& key, BrowseZoomOver over)>> buttonColumns;
    // The close button asks first (true: close); null closes at once.
    // Closing the window's frame never asks.
    std::function<bool()> closeAsks;

    // The panel acts as the entry forms do: Enter moves on, and leaving a
    // control whose value differs from the one it last acted on refills the
    // list (no Refresh needed).
    bool refillOnLeave = false;
    // Whenever the window becomes the active one, its grid takes the focus
    // (not the control the user last left).
    bool gridFocusOnActivate = false;
    // False: the list has no totals line (nothing in it adds up), in
    // either state of the window (a second state by its own description).
    bool totalsLine = true;
    // A stepped year above the panel, and sums under the grid (the first state only).
    std::optional<BrowseYearStep> yearStep;
    std::optional<BrowseSums> sums;

    // Ascending / Descending buttons and what they sort by: the grid's
    // current column, the first marked column, or every marked column in
    // column order (a heading click marks a column, Ctrl+click adds one).
    // With nothing to sort by (for FirstMarked: the first mark unsortable)
    // they go back to the default order.
    enum class SortButtons { None, CurrentColumn, FirstMarked, Marked };
    SortButtons sortButtons = SortButtons::None;
    // Columns (by name) that neither heading clicks nor the buttons sort by.
    std::set<std::string> unsortable;
    // A right-click on the grid filters by a column's value (GridPopups):
    // each column holds one bound condition (filtering it again replaces
    // it), the columns' conditions are joined by AND, and they join the
    // fixed `where` and the panel's, or the fixed `where` alone with
    // columnFilterAlone. "Remove" on a column drops that column's condition
    // and the sort.
    bool columnFilters = false;
    bool columnFilterAlone = false;
    // One column filter at a time: a new one replaces the one in force.
    bool singleColumnFilter = false;
    // Flag columns shown as tick boxes rather than "Yes"/"No".
    bool flagTicks = false;
    // Flag columns (by name) the user ticks on and off in the list, shown as
    // tick boxes: each change is handed at once to `storeFlag` with the row's
    // key and shows only when it was stored (false: refused, after its own
    // message; an error is shown as the list's reading errors are).
    std::set<std::string> editableFlags;
    std::function<bool(const dao::Variant& key, const std::string& column, bool on)> storeFlag;
    // A sort or a column filter holds for the one reading it asks for: the
    // next Refresh (the panel, its options, the Refresh button) reads the
    // panel's list in the default order again.
    bool sortAndFilterOnce = false;
    // Reads a right-click filter in place of the column's usual reading: the
    // condition to apply to the chosen column (an empty one drops every
    // column's condition), or nullopt
    // when the view refused it (after its message) and the list stays.
    std::function<std::optional<GridCondition>(BrowseWindow& window, const GridFilterChoice& choice)>
        columnFilterHook;

    // A second state of the window: the rows of one row of this list, its
    // key bound as `detailKeyParam`, with their own columns, totals and
    // Zoom. Zoom (Enter, a double click) on a row of this list opens it; the
    // panel is hidden there, and Back returns to this list, read again.
    std::shared_ptr<const BrowseDesc> detail;
    std::string detailKeyParam;
    // The panel stays in the second state: its rows are read with the
    // panel's parameters too, and a refill from the panel (leaving a box, an
    // option) reads them again on the same key.
    bool panelInDetail = false;
    // Of the second state's description: a form zoomed from it that is done
    // (BrowseZoomOver, rereading) takes the window back to the list, read
    // again, rather than reading the second state's rows again.
    bool zoomOverShowsList = false;
    // Of the list's description: no count under the grid, and neither
    // state's rows counted by the window on its own (a view that shows no
    // count and no totals line); a count asked of the model is still made.
    bool countShown = true;
    // Of the list's description: where Back stands in the row of buttons.
    enum class BackPlace { BeforeZoom, AfterZoom };
    BackPlace backPlace = BackPlace::BeforeZoom;

    // The grid's height in pixels, in either state (a second state by its
    // own description); 0: what the window leaves it.
    int gridHeight = 0;
    // Rows of their own under this state's grid for the row chosen there
    // (a double click shows them in place of a zoom); of the list's
    // description, else of the second state's. None: no such rows.
    std::shared_ptr<const BrowseRowsBelow> rowsBelow;
    // Of the list's description: buttons of the view's own, in this order,
    // and a line of read-only boxes above the panel.
    std::vector<BrowseButton> buttons;
    std::vector<BrowseShownField> shownFields;
    // Notes, one a line, under the shown fields.
    std::vector<BrowseNote> notes;
};

// The rows under a grid for its chosen row (a client's dues under the
// clients, say), hidden until asked for and hidden again whenever the
// window changes state. They are read with the parameters of the rows
// above, their own, and the chosen row's key as `keyParam`.
struct BrowseRowsBelow {
    BrowseDesc desc;
    std::string keyParam;
    // The caption over them until a row is chosen, and for a chosen key
    // (null: the first one stays); the object names of caption and grid.
    std::string caption;
    std::function<std::string(const dao::Variant& key)> captionFor;
    std::string captionName = "lblBelow", gridName = "grdBelow";
    // The grid above is this high while they are shown (0: as it was);
    // while they are hidden their room stays empty, so it never grows.
    int gridHeightAbove = 0;
    // A double click on one of their rows.
    std::function<void(BrowseWindow& window, int row)> activated;
};

// The filters' starting values.
std::vector<BrowseFilterValue> initialFilterValues(const BrowseDesc& desc);
// The description's fixed criteria plus what the filters give. Raises
// std::invalid_argument when a required date is missing.
// `extra` joins the parameters before the description's moreCriteria sees them.
BrowseCriteria criteriaFor(const BrowseDesc& desc, const std::vector<BrowseFilterValue>& values,
                           const dao::QueryParams& extra = {});
// `text` with LIKE's wildcards and the escape mark itself escaped by '\'.
std::string escapeLike(const std::string& text);
// Where a column's values stand across it: as described, else numbers right and the rest left.
Qt::Alignment columnAlignment(const dao::QueryColumn& c);

// Rows of a described query, read a page at a time, sorted by asking the
// query again. Totals are summed exactly over the whole filtered query.
class BrowseModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kDefaultPageRows = 200;

    explicit BrowseModel(BrowseDesc desc, QObject* parent = nullptr);
    ~BrowseModel() override;

    const BrowseDesc& desc() const { return desc_; }
    void setPageRows(int rows) { pageRows_ = rows > 0 ? rows : kDefaultPageRows; }
    int pageRows() const { return pageRows_; }

    // Runs the query again with these criteria: the first page and the
    // totals. Errors of the query reach the caller.
    void setCriteria(BrowseCriteria criteria);
    void reload();
    const BrowseCriteria& criteria() const { return criteria_; }

    // -1 = the description's default order.
    int sortColumn() const { return sortColumns_.empty() ? -1 : sortColumns_.front(); }
    const std::vector<int>& sortColumns() const { return sortColumns_; }
    // Sorts by these columns in turn, all one way; none (or none that can
    // be sorted by): the default order. Reads the list again.
    void sortBy(std::vector<int> columns, Qt::SortOrder order, bool read = true);
    // Columns shown as marked in the headings (the sort buttons' choice).
    void setMarkedColumns(std::vector<int> columns);
    const std::vector<int>& markedColumns() const { return marked_; }
    bool sortable(int column) const;
    Qt::SortOrder sortOrder() const { return sortOrder_; }
    // The ORDER BY body the pages are read with.
    std::string orderBy() const;

    // Reads every row left, in one read.
    void fetchAll();
    // Reads on, in one read, until `row` is among the rows read or none is left.
    void readTo(int row);
    // The named columns' sums over the whole filtered query, asked of the
    // file (no computed column); errors of the query reach the caller.
    std::map<std::string, dao::Currency> sumsOf(const std::vector<std::string>& names) const;
    dao::Variant value(int row, int column) const;
    dao::Variant key(int row) const;
    // The index of the column named `name`; -1 for none.
    int columnOf(const std::string& name) const;
    QString text(int row, int column) const;

    // Of the whole filtered query, not only the rows read so far; counted
    // when first asked for, so a list that shows no count opens on its
    // first page alone.
    long totalRows() const;
    // Counts and sums now; errors of the query reach the caller.
    void countTotals();
    // Counts and sums one more piece of the whole filtered query: a slice
    // of its rows in the key column's order, so no piece reads more than a
    // bounded share of a large list. True once the count and totals of the
    // present reading are complete; a new reading starts them again from
    // nothing. Errors of the query reach the caller. Without a key column,
    // or with every row in hand, the first piece is the whole.
    bool countPiece();
    // Rows a piece covers: fixed, or (0) sized anew after each piece to take a few ms.
    void setCountPieceRows(int rows) { fixedPieceRows_ = rows > 0 ? rows : 0; }
    // How long a piece may take before the count takes its query for one that
    // sorts every row and reads the rest at once. It is the machine's time:
    // a caller that must count in pieces however loaded the machine is sets it longer.
    void setSlowCountEdge(double ms) { slowCountEdgeMs_ = ms; }
    // Pieces read so far for the present reading's count.
    int countPieces() const { return countPieces_; }
    // Columns (by name) summed in the file with the count, as sumsOf sums
    // them; their sums are countedSums() once totalsKnown().
    void setCountedSums(std::vector<std::string> names) { countedNames_ = std::move(names); }
    const std::map<std::string, dao::Currency>& countedSums() const { return countedSums_; }
    // Whether the count and totals of the present reading are in hand.
    bool totalsKnown() const { return totalsKnown_; }
    bool isTotalled(int column) const;
    dao::Currency total(int column) const;
    QString totalText(int column) const;
    // Why reading stopped early ("" when it did not).
    const QString& lastError() const { return lastError_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A tick of an editable flag column, stored through the description.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    void reloaded();
    void fetchFailed(const QString& message);

private:
    dao::Database& db() const;
    // The rows to read: the page's query, or (`whole`) the one that counts and sums them all.
    std::string source(const std::string& select, const std::string& whole = {}) const;
    // The same from the description's query, never from kept rows.
    std::string queried(const std::string& select, const std::string& whole = {}) const;
    // Whether this reading's rows are kept (the criteria's readOnce, where it serves).
    bool readsOnce() const;
    // The present reading's rows kept, unless they are for the file read now.
    void ensureKept() const;
    std::vector<std::vector<dao::Variant>> readPage(long& sourceOffset, bool& atEnd, bool rest = false,
                                                    int rows = 0) const;
    // The page's text prepared once for the file it reads: the next page and
    // each reading again send the same text.
    dao::Statement& pageStatement(const std::string& sql) const;
    // Reads the next page, or with `rest` every row left; `rows` (above 0)
    // rows at least, in one read.
    void readOn(bool rest, int rows = 0);
    void computeTotals() const;
    void ensureTotals() const;
    bool countOnePiece() const;
    // Whether the count reads the rows (a totals line or a record filter).
    bool countsByRows() const;
    bool countPieceOfRows(bool after, dao::QueryParams params, std::chrono::steady_clock::time_point started) const;
    // With a whole-number key: the next piece a range of its values, so no
    // piece walks the rows to find where it ends.
    bool countKeySpan(std::chrono::steady_clock::time_point started) const;
    // After the first piece: where a whole-number key's values end, to count on by spans of them.
    void startKeySpans(const dao::QueryParams& params) const;
    std::string countSource(const std::string& select, bool after, bool upto) const;
    // Adds the rows of a range to the count: the rows and totals (with
    // `countRows`) and the counted sums.
    void tallyRange(bool after, bool upto, const dao::QueryParams& params, bool countRows) const;
    void restartCount() const;
    // The count as the description states it; false when it states none.
    bool takeStatedCount() const;
    bool editableFlag(int column) const;

    BrowseDesc desc_;
    BrowseCriteria criteria_;
    int pageRows_ = kDefaultPageRows;
    std::vector<int> sortColumns_;
    std::vector<int> marked_;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    // Values of the shown columns, then the key.
    std::vector<std::vector<dao::Variant>> rows_;
    long sourceOffset_ = 0;  // rows of the query read so far (filtered out ones included)
    bool atEnd_ = true;
    mutable dao::Statement pageStatement_;
    mutable std::string pageSql_;
    mutable const void* pageFile_ = nullptr;
    mutable bool totalsKnown_ = false;
    mutable long totalRows_ = 0;
    mutable std::vector<dao::Currency> totals_;
    mutable QString lastError_;
    // The count in pieces: how far it has gone (the last key counted, Null
    // before the first piece) and what it holds so far.
    std::vector<std::string> countedNames_;
    mutable std::map<std::string, dao::Currency> countedSums_;
    mutable dao::Variant countedUpto_;
    mutable int countPieces_ = 0;
    mutable int pieceRows_ = 0;
    int fixedPieceRows_ = 0;
    double slowCountEdgeMs_;
    // Counting by spans of key values (0: by rows): the span and the last key.
    mutable long long keySpan_ = 0;
    mutable long long lastKey_ = 0;
    // The kept rows' table and the file they were kept for (null: to keep again).
    mutable std::string keptTable_;
    mutable const void* keptFile_ = nullptr;
};

// A read-only grid of whole rows; cells read like a table widget's.
class BrowseGrid : public QTableView {
    Q_OBJECT
public:
    explicit BrowseGrid(QWidget* parent = nullptr);
    int rowCount() const;
    int currentRow() const;
    // The cell's shown text; nullopt outside the rows on show.
    std::optional<BrowseCell> item(int row, int column) const;
    // Makes the cell current (its row selected); nothing outside the rows on show.
    void setCurrentCell(int row, int column);

protected:
    // Ctrl+End goes to the list's last row, not the last one read so far.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
};

// The line under the grid: each total under its column.
class BrowseTotals : public QWidget {
    Q_OBJECT
public:
    BrowseTotals(BrowseGrid* grid, BrowseModel* model, QWidget* parent = nullptr);
    QString text(int column) const;
    // Where column's total is drawn, under the column as the grid shows it
    // (scrolled or not); empty for a column out of range or hidden.
    QRect cellRect(int column) const;
    // Where column's total text is drawn: its cell, widened away from the
    // side it is aligned to when the text is wider, so a total never shows
    // cut (03,07,500.00 for 1,03,07,500.00). A column too narrow for its
    // total is widened to it once painted, so totals never run together.
    QRect textRect(int column) const;
    // Where "Total" is drawn: the untotalled columns before the first total,
    // so a narrow first column (a line number) does not cut it.
    QRect labelRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void widenToTotals();

    BrowseGrid* grid_;
    BrowseModel* model_;
    bool widening_ = false;
};

// The window of a list: filter panel, grid, totals line, Zoom / Refresh /
// Close. A heading click sorts (again: the other way), Enter or a double
// click zooms, Esc closes.
class BrowseWindow : public QWidget {
    Q_OBJECT
public:
    explicit BrowseWindow(BrowseDesc desc, QWidget* parent = nullptr);
    ~BrowseWindow() override;

    void setVisible(bool visible) override;
    BrowseModel* model() const
    {
        settleFirstRead();
        return model_;
    }
    BrowseGrid* grid() const { return grid_; }
    BrowseTotals* totals() const { return totals_; }
    // The group captions over the list's and the second state's headings
    // (nullptr for a state without BrowseDesc::columnGroups).
    BrowseGroupHeader* groupHeader() const { return groups_; }
    BrowseGroupHeader* detailGroupHeader() const { return detailGroups_; }
    QLabel* rowsLabel() const { return rows_; }
    QPushButton* cmdZoom() const { return zoom_; }
    QPushButton* cmdRefresh() const { return refresh_; }
    QPushButton* cmdClose() const { return close_; }
    // The second state's rows, grid and totals line, and Back (nullptr without BrowseDesc::detail).
    BrowseModel* detailModel() const { return detailModel_; }
    BrowseGrid* detailGrid() const { return detailGrid_; }
    QPushButton* cmdBack() const { return back_; }
    // A described button by its name (nullptr for none).
    QPushButton* button(const std::string& name) const;
    // The rows under the grid, their caption and grid (nullptr without BrowseDesc::rowsBelow).
    BrowseModel* belowModel() const { return belowModel_; }
    BrowseGrid* belowGrid() const { return belowGrid_; }
    QLabel* belowCaption() const { return belowCaption_; }
    bool belowShown() const;
    // The key they were shown for (Null while hidden).
    const dao::Variant& belowKey() const { return belowKey_; }
    BrowseTotals* detailTotals() const { return detailTotals_; }
    bool inDetail() const { return inDetail_; }
    // The key whose rows the second state shows.
    const dao::Variant& detailKey() const { return detailKey_; }
    // The sort buttons (nullptr without BrowseDesc::sortButtons).
    QPushButton* cmdAscending() const { return ascending_; }
    QPushButton* cmdDescending() const { return descending_; }
    // The column pop-ups (nullptr without BrowseDesc::columnFilters).
    GridPopups* popups() const { return popups_; }
    // The column conditions in force, joined ("" for none; its `?`s bind
    // the conditions' parameters in column order).
    std::string columnFilterSql() const;
    // The column conditions in force, by grid column.
    const std::map<int, GridCondition>& columnConditions() const { return columnFilter_; }
    // Drops every column condition (the list is read again at the next Refresh).
    void clearColumnFilters() { columnFilter_.clear(); }
    // The control of filter `i` (DateRange: part 0 From, part 1 Upto).
    QWidget* filterControl(int i, int part = 0) const;
    // A Choice filter's chosen index; setChoice changes it without reading the list.
    int choice(int i) const;
    void setChoice(int i, int index);
    // The combo of a Combo filter; nullptr for another kind.
    widgets::QDBCombo* filterCombo(int i) const;
    // The frame holding the filters (nullptr without filters).
    QWidget* panel() const { return panel_; }
    // The year step's check box, its box and buttons (nullptr without BrowseDesc::yearStep).
    QCheckBox* yearCheck() const { return yearCheck_; }
    QLineEdit* yearBox() const { return yearBox_; }
    QPushButton* cmdYearPrev() const { return yearPrev_; }
    QPushButton* cmdYearNext() const { return yearNext_; }
    // The chosen year's start; nullopt while the check box is off.
    std::optional<dao::Date> chosenYear() const;
    // The sums line's box `name` (nullptr for none).
    QLineEdit* sumBox(const std::string& name) const;
    // A view's own part above the panel and the grid (a header, say); the
    // window owns it from then on.
    void addTopWidget(QWidget* w);
    // A view's own part under the grid and its totals line (figures worked
    // out beside the list, say), above the buttons; owned by the window.
    void addBottomWidget(QWidget* w);
    // A view's own button in the row of buttons, before Zoom.
    void addButton(QPushButton* b);

    // Reads the panel and runs the query; false (after a message) when a
    // filter value is wrong or the query fails, and false (without one, the
    // list left as it was) when the description finds the panel unreadable.
    bool Refresh();
    // Hands the current row's key to the description's zoom; false when
    // there is no row or nowhere to go.
    bool Zoom();
    // The button of column `column` (a button column) on list row `row`;
    // false when there is no such row or column, or nothing was opened.
    bool PressButton(int row, const std::string& column);
    // Closes the window (its MDI frame too).
    void CloseWindow();
    // What the sort buttons do.
    bool SortBy(Qt::SortOrder order);
    // The second state on `key`'s rows; false (after a message) when they
    // cannot be read.
    bool ShowDetail(const dao::Variant& key);
    // Back to the list, read again with the panel as it was.
    void ShowList();
    // The rows under the grid for `key`, a row of the state they stand
    // under; false when that state is not on or the key is Null.
    bool ShowBelow(const dao::Variant& key);
    // Reads them again (a form opened on one of them is over); false
    // (after a message when the query fails) when they are not read.
    bool RefillBelow();
    void HideBelow();
    // The count, totals and sums of a reading still to come: a window opens
    // on its first page, and a list that holds more than that counts and
    // sums the whole of it on the event loop once that page is painted, a
    // piece at a time (BrowseModel::countPiece), the window usable between.
    bool countsPending() const
    {
        settleFirstRead();
        return countAfterPaint_ || counting_;
    }

signals:
    // The count and totals of the latest reading are shown.
    void countsShown();
    // The window went to its second state (true) or back to the list.
    void stateChanged(bool detail);
    // The rows under the grid were shown or hidden.
    void rowsBelowToggled(bool shown);
    // After a sort by these columns (empty: the default order).
    void sorted(const std::vector<int>& columns, Qt::SortOrder order);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The first showing is the window's load: it is sized to its columns
    // and fitted to the screen.
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct FilterControls {
        QLineEdit* from = nullptr;
        QLineEdit* upto = nullptr;
        QLineEdit* text = nullptr;
        QComboBox* choice = nullptr;
        QCheckBox* check = nullptr;
        widgets::QDBCombo* combo = nullptr;
        dao::Recordset source;  // the combo's table, closed with the window
        // A combo narrowed by another (BrowseFilter::within): that one's
        // index, and its choice the rows were last read for (-1 none).
        int within = -1;
        long withinCode = -1;
    };
    long withinChoice(int i) const;
    void rereadNarrowed(int i);
    void buildMainGrid();
    void buildDetailGrid();
    void buildCommandButtons();
    void buildOrdering();
    void layOutWindow();
    void watchGridKeys();
    QWidget* buildPanel();
    QLabel* addPanelFilter(QGridLayout* lay, QWidget* panel, std::size_t i, int row, int lc,
                           const BrowseFilterValue& start, FilterControls& fc);
    QGroupBox* buildChoiceOptions(QWidget* panel, const BrowseFilter& f, std::size_t i, QComboBox* list,
                                  int startChoice);
    void fillComboFilter(FilterControls& fc, std::size_t i);
    QWidget* buildYearStep();
    QWidget* buildSums();
    QWidget* buildShownFields();
    void buildBelow();
    void buildButtons();
    const BrowseRowsBelow* belowDesc() const;
    // The grid the rows below stand under, and its rows.
    BrowseGrid* aboveGrid() const { return belowInDetail_ ? detailGrid_ : grid_; }
    BrowseModel* aboveModel() const { return belowInDetail_ ? detailModel_ : model_; }
    void showYear();
    void stepYear(int by);
    void fillSums();
    // The sums are one aggregate of the file (no computed column, no record filter).
    bool sumsInFile() const;
    // Filter `i` lost the focus: refills when its value moved on.
    void filterLeft(int i);
    // Filter `i`'s text changed (refillOnType): refills when its trimmed text moved on.
    void filterTyped(int i);
    // The combo's code: -1 when blank, nullopt (after a message) when its
    // text names no row.
    std::optional<dao::Variant> comboCode(int i, bool quiet);
    std::optional<std::vector<BrowseFilterValue>> readPanel(bool quiet);
    bool apply(const std::vector<BrowseFilterValue>& values);
    void headingClicked(int section);
    bool sortColumns(std::vector<int> columns, Qt::SortOrder order);
    // A checked column condition joins the list's (an empty one drops them all).
    void columnFilterChosen(int column, const GridCondition& c);
    // Drops the column filters when a filter marked dropsColumnFilters holds
    // another code than the list was last read with.
    void dropColumnFiltersOnChange(const std::vector<BrowseFilterValue>& values);
    // The zoomed form is over: enabled again, the list read again when `reread`.
    void zoomOver(bool reread = true);
    // Opens a form as zoomForm does: the window waits for `over`.
    bool openForm(const std::function<bool(const dao::Variant&, BrowseZoomOver)>& open, const dao::Variant& key,
                  const std::string& caption);
    BrowseModel* activeModel() const { return inDetail_ ? detailModel_ : model_; }
    BrowseGrid* activeGrid() const { return inDetail_ ? detailGrid_ : grid_; }
    // After the activation has put the focus back where it was.
    void focusGridLater();
    void showCounts();
    // Counts `m` now when every row is read, else on the event loop once
    // its page has been painted (countNow).
    void countLater(BrowseModel* m);
    // One piece of the count; the next is queued until the count is whole.
    void countNow();
    // Has countNow run once `m`'s grid has painted.
    void afterPaint(BrowseModel* m);
    // The width that shows every column of the grid on show whole.
    int wholeColumnsWidth() const;
    // Widens (or narrows back) the window, its MDI frame if it has one, to
    // that width, within the MDI area or the screen; past that the grid scrolls.
    void fitToColumns();
    // Widens `grid`'s columns to the rows it shows once they are read.
    void widenToRowsLater(QTableView* grid);
    // Has the window grow to `grid`'s columns as the program widens them.
    void growWithColumns(QTableView* grid);

    BrowseModel* model_;
    BrowseGrid* grid_;
    BrowseTotals* totals_;
    QLabel* rows_;
    QPushButton* zoom_;
    QPushButton* refresh_;
    QPushButton* close_;
    QPushButton* ascending_ = nullptr;
    QPushButton* descending_ = nullptr;
    GridOrdering* ordering_ = nullptr;
    GridPopups* popups_ = nullptr;
    BrowseModel* detailModel_ = nullptr;
    BrowseGrid* detailGrid_ = nullptr;
    BrowseTotals* detailTotals_ = nullptr;
    BrowseGroupHeader* groups_ = nullptr;
    BrowseGroupHeader* detailGroups_ = nullptr;
    QPushButton* back_ = nullptr;
    bool inDetail_ = false;
    dao::Variant detailKey_;
    std::map<int, GridCondition> columnFilter_;  // by grid column
    // The codes of the filters that drop the column filters, as last read.
    std::map<std::size_t, dao::Variant> readWithCodes_;
    Qt::KeyboardModifiers headingModifiers_;  // of the last press on a heading
    std::vector<FilterControls> controls_;
    // What each filter last acted on (refillOnLeave).
    std::vector<dao::Variant> remembered_;
    QWidget* panel_ = nullptr;
    QCheckBox* yearCheck_ = nullptr;
    QWidget* yearFrame_ = nullptr;
    QLineEdit* yearBox_ = nullptr;
    QPushButton* yearPrev_ = nullptr;
    QPushButton* yearNext_ = nullptr;
    std::optional<dao::Date> year_;  // the stepped year's start, while on
    std::vector<QLineEdit*> sumBoxes_;
    QVBoxLayout* layout_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    int topWidgets_ = 0;
    bool fitted_ = false;
    // A window with a year step may be ticked onto a year before it shows:
    // its first reading waits for the show, a look into its list or sums, or
    // an action, so that it reads once. Any reading of the list ends the wait.
    bool firstReadHeld_ = false;
    void settleFirstRead() const;
    bool counting_ = false;  // pieces of the count follow one another on the event loop
    // A reading is under way: a second asked for meanwhile (a box left as
    // the focus goes back to a refused one, under its message) is none.
    bool refreshing_ = false;
    bool countAfterPaint_ = false;
    bool sumsPending_ = false;  // the sums line waits for countNow
    int openingWidth_ = 0;  // before the first fit
    bool growPending_ = false;  // growWithColumns's check queued
    bool listRead_ = false;     // the list has been read once
    // The list was read again after showing: nothing resizes under the user.
    bool keepsSize_ = false;
    bool fittingAtLoad_ = false;  // the first showing's fit under way
    std::vector<QPushButton*> described_;
    QWidget* below_ = nullptr;
    QWidget* belowRoom_ = nullptr;
    QLabel* belowCaption_ = nullptr;
    BrowseModel* belowModel_ = nullptr;
    BrowseGrid* belowGrid_ = nullptr;
    bool belowInDetail_ = false;  // under the second state's grid
    dao::Variant belowKey_;
};

}  // namespace kd::ui
