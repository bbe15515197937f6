#pragma once
// QDBCombo: the data-bound combo of the entry forms. It lists the rows of a
// recordset (a code and a name each), shows the chosen row's name and holds
// its code. Typing filters the list to the rows whose name (or code) starts
// with the text; the text matches a row when it equals its name (case aside)
// or its code. Opening the list (its arrow, F4, Down, Alt+Down) shows every
// row, the chosen one current; typing narrows it again. Insert asks the form
// for a new entry (NewEntryRequest), F2 for a change to the entry of the
// shown code (EditEntryRequest); a combo whose form answers Insert says so
// in its tool tip and, while it has the focus, on the status line.
//
// The rows are read again when a table they come from has been written
// through the program since (its write stamp moved): checked when the combo
// gets the focus, opens its list or is given a code it does not hold.
//
// Set CodeField, NameField, FilterID, CallBack... first and RecordSource last.
// The rows are read, filtered (callback and RowFilter) and kept the first time
// something needs them (the list opens, a text or value is set or typed, a
// caller asks for them), so a combo that is never used reads nothing.

// moc cannot read the C++20 library headers these pull in; it needs only the names.
#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/value.h>
#endif

#include <widgets/variantconv.h>

#include <QColor>
#include <QLineEdit>
#include <QListView>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAction;

namespace kd::widgets {

class QDBComboList;

class IQDBComboCallback {
public:
    virtual ~IQDBComboCallback() = default;
    // False hides the row; called with the combo's FilterID.
    virtual bool QDBComboFilter(std::int32_t lFilterID, dao::Recordset& oRecordSet) = 0;
    virtual bool QDBComboPrefix(std::int32_t lPrefixID, dao::Recordset& oRecordSet) = 0;
};

// Its user property "code" is the chosen row's code (invalid when the text
// matches no row); writing it preselects that code.
class QDBCombo : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant code READ code WRITE setCode NOTIFY codeChanged USER true)
public:
    struct Row {
        dao::Variant code;
        QString name;
    };

    explicit QDBCombo(QWidget* parent = nullptr);
    ~QDBCombo() override;

    // ---- set before RecordSource ----
    std::string CodeField;
    std::string NameField;
    // Shown instead when a row's NameField is blank (a branch without a
    // print name shows its branch name); "" for none.
    std::string NameFallbackField;
    std::string CodeOrder;  // index names; the list is shown in name order
    std::string NameOrder;
    // Names that are amounts (a list of face values): listed by the amount
    // they begin with, not as text, so 500 comes before 1000; a name that is
    // no amount follows them, in name order.
    bool NamesByValue = false;
    // Key prefixes (Null: none): with Prefix set only the rows whose key in
    // the source's current index begins with it are listed (the first key
    // field equal to Prefix, and the second to Prefix2 when that is set
    // too), as a code list's help type narrows GENE_HELP. A source without
    // an index is not narrowed.
    dao::Variant Prefix = dao::Null;
    dao::Variant Prefix2 = dao::Null;
    std::int32_t FilterID = 0;
    std::int32_t PrefixID = 0;
    IQDBComboCallback* CallBack = nullptr;

    // Takes `rs` as the source: when first needed, every row of it (from its
    // first) is read and those the callback and RowFilter accept are kept.
    // The text is cleared.
    void setRecordSource(dao::Recordset rs);
    // As setRecordSource, with a source not opened until first needed (a
    // snapshot reads all its rows when opened). Setting the source it opened
    // again (setRecordSource(RecordSource())) opens it afresh.
    void setDeferredSource(std::function<dao::Recordset()> open);
    // The source; a deferred one is opened now.
    dao::Recordset RecordSource() const;
    const std::vector<Row>& rows() const;
    // Whether a RowFilter handler is connected (it may read any field).
    bool hasRowFilter() const;
    // Whether the rows of the current source have been read.
    bool rowsRead() const { return !unread_; }

    // The chosen row's code; Null when the text matches no row.
    dao::Variant Value() const;
    // The chosen row's code as a 32-bit number; -1 while nothing is chosen
    // (or the code is no number). setValue(-1) clears the choice.
    std::int32_t LongValue() const;
    // Preselects a code: its name becomes the text; an unknown code clears it.
    void setValue(const dao::Variant& code);
    bool IsMatched() const { return matched_ >= 0; }
    QVariant code() const { return toQVariant(Value()); }
    void setCode(const QVariant& code) { setValue(fromQVariant(code)); }

    QString Text() const { return text(); }
    void setTextValue(const QString& t) { setText(t); }

    QColor BackColor() const;
    void setBackColor(const QColor& c);
    QColor ForeColor() const;
    void setForeColor(const QColor& c);

    // Height of the text part.
    int TextHeight() const { return height(); }
    void setTextHeight(int h);
    // The list opens above the text (no room below it).
    bool ListOnTop() const { return listOnTop_; }

    // The open list (for tests and the grid editor); visible only while open.
    QDBComboList* list() const;
    bool isListOpen() const;
    void openList();
    void closeList();
    // Enter on the open list: chooses its current row. False when the list
    // is closed or empty.
    bool chooseFromList();
    // The drop-down button at the right of the text: shows it is a list and
    // opens or closes the list when clicked.
    QAction* dropDownAction() const { return dropDown_; }
    // Whether the form answers Insert with a new entry (NewEntryRequest is connected).
    bool canAddEntry() const;
    // What the tool tip and the status line say of Insert then.
    static QString addEntryHint();
    // Reads the rows again when a table they come from was written since
    // they were read; true when it did.
    bool rereadIfChanged();

signals:
    void Changed();
    void codeChanged();
    void ItemChosen();
    // Clearing *accept hides the row.
    void RowFilter(dao::Recordset& rs, bool* accept);
    void NewEntryRequest();
    void EditEntryRequest(dao::Variant* code);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void connectNotify(const QMetaMethod& signal) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void onTextEdited(const QString& t);
    void rematch();
    void selectRow(std::size_t i);
    void refill();
    // Reads the source's rows if not yet read.
    void needRows();
    void readRows();
    void clearRows();
    void forgetRows();
    // The list with every row, the matched one current.
    void showEveryRow();
    int findCode(const dao::Variant& code) const;
    void tellStatusLine(const QString& tip);
    void placeList();
    // The drop-down, made the first time it is filled or shown.
    QDBComboList* dropList();
    void choose(int rowIndex);
    int findExact(const QString& t) const;

    dao::Recordset source_;
    std::function<dao::Recordset()> open_;
    std::function<dao::Recordset()> reopen_;
    bool unread_ = false;
    // The source's write stamp when its rows were read.
    std::uint64_t stamp_ = 0;
    std::vector<Row> rows_;
    // Per row, what typing is matched against, made once when the rows are
    // read: the code as text and the name case-folded (the rows are in that
    // order, so the names a text starts form one run); and the rows in the
    // order of their code texts.
    std::vector<QString> codeTexts_;
    // Each name trimmed and folded, and the rows in that order (ties in row
    // order), so a name typed in full is found by halving.
    std::vector<QString> trimmedFolded_;
    std::vector<int> byTrimmedFolded_;
    std::vector<QString> foldedNames_;
    std::vector<int> byCodeText_;
    // The text the list was last filtered by.
    QString filter_;
    bool filtered_ = false;
    int matched_ = -1;
    // The row a code or a pick chose while its name goes into the text: a
    // namesake further down keeps its own code.
    int pending_ = -1;
    bool listOnTop_ = false;
    QDBComboList* list_ = nullptr;
    QAction* dropDown_ = nullptr;
};

class QDBComboRows;

// The combo's drop-down. It shows the rows that match the typed text
// through a model over the combo's rows: no item is made per row, and
// filtering changes only which rows show.
class QDBComboList : public QListView {
public:
    explicit QDBComboList(const std::vector<QDBCombo::Row>& rows, QWidget* parent = nullptr);

    // Rows shown and the current one (-1 for none), as a list widget counts them.
    int count() const;
    int currentRow() const;
    void setCurrentRow(int row);
    // The text of shown row `row`, and its index in the combo's rows().
    QString text(int row) const;
    int rowIndex(int row) const;

    const std::vector<int>& shown() const;
    // Shows these of the combo's rows, in this order.
    void setShown(std::vector<int> rows);

private:
    QDBComboRows* model_;
};

}  // namespace kd::widgets
