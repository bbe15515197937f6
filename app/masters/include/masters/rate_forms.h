#pragma once
// Rate tables are kept through pairs of forms: a list of the table's rows and
// an entry dialog that adds, changes or deletes one row. Every pair is a
// description (RatePair): the table, the grid's columns, the dialog's inputs
// with their checks, and the few hooks a table needs of its own (values
// derived from the typed ones, companion rows of other tables). One list
// form and one dialog serve them all.
//
// The dialog refuses what would spoil the table: a blank or invalid date, a
// rate outside 0-100, a number where 0 means nothing, a key another row has.
// A save or delete, with its hooks' rows, is one transaction on the rates
// database. Changing rates needs the administrator's right.

#include <ui/entryform.h>

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <kit/services.h>
#include <dao/rowvalues.h>
#endif

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace kd::masters {

// One input of an entry dialog, bound to one column.
struct RateInput {
    enum class Kind { Date, Real, Integer, Choice };
    enum class Range {
        Any,
        Percent,   // 0 to 100
        Positive,  // above 0: a 0 would mean nothing (or divide by it)
        NotNegative,
    };
    std::string control;  // "mhdDatewef"
    std::string label;    // "Date w.e.f."
    std::string column;
    Kind kind = Kind::Real;
    Range range = Range::Any;
    int decimals = 2;
    dao::Variant initial = dao::Null;  // shown when a row is added
    std::string after;                 // a label after the input, "(in Years)"
    bool required = true;
    // Choice: the entries of a drop-down list; the column holds the chosen
    // entry's position (0 for the first).
    std::vector<std::string> choices;
    // A value the dialog works out from the row (a term from the date): shown
    // read-only, worked out again when the date is left, never stored.
    std::function<dao::Variant(const dao::RowValues& row)> shownFrom;
};

// One column of the list's grid. An empty `column` is the row's number.
struct RateColumn {
    std::string caption;
    std::string column;
    bool hidden = false;
    bool money = false;  // an amount: shown as every window shows one
    // The cell's text from the column's value, where the value itself is not
    // what the list shows (a code's name).
    std::function<std::string(const dao::Variant&)> text;
};

// A read-only text above a dialog's inputs (the certificate's name).
struct RateText {
    std::string control;
    std::string label;
    std::string text;
};

// What follows a change of the PPF interest rates in the PPF ledgers,
// provided by the PPF engine: called inside the rates save's transaction
// with the first day the change alters. None provided, nothing follows.
struct PPFRateChange {
    virtual ~PPFRateChange() = default;
    virtual void changedFrom(dao::Date from) = 0;
};
kit::ServiceSlot<PPFRateChange>& ppfRateChange();

// A save's new row: the hooks may fill in values derived from the typed ones.
struct RateSave {
    dao::Database& db;
    bool add;
    dao::RowValues oldKey;  // the key the row was opened with (edit)
    dao::RowValues row;     // every bound column, then what the hooks add
};

struct RatePair {
    std::string listName, listCaption;
    std::string dialogName, dialogCaption;
    std::string table;
    // The table's unique key: the dialog finds the row to change by it and
    // refuses a second row with the same values.
    std::string keyIndex;
    std::vector<std::string> keyColumns;
    std::string order;  // ORDER BY of the list: effective date first
    std::vector<RateColumn> grid;
    std::vector<RateInput> inputs;
    // Names and captions where a pair's forms differ from the common ones.
    std::string gridName = "SSDBGIntInfo";
    bool listDelete = false;  // the list shows a Delete that stays disabled: rows are deleted in the dialog
    std::string emptyMessage;                    // "" : an empty table says nothing
    std::string deleteText = "Interest Table";  // the text of "Delete Entry"
    std::string duplicateMessage;                // "" : "There is already an entry for this Date w.e.f."
    std::string note;                            // a line under the inputs, when the dialog derives a value
    std::vector<RateText> texts;                 // shown above the inputs, not stored
    std::string frame, frameCaption;             // "" : the inputs sit in no frame
    std::string okAfter;                         // leaving this input enables Ok ("" : the date)
    bool dateFixedInEdit = false;                // a row keeps its date; only add mode sets it
    bool okAtOnce = false;                       // Ok is on from the start, not only once the date is left
    std::string okCaption = "&Ok";               // the Ok button of the list and of the dialog

    // The dialog's own checks after the inputs' (each shows its message).
    std::function<bool(const dao::RowValues& row, bool add)> check;
    // Inside the save's transaction, before the row is written.
    std::function<void(RateSave&)> derive;
    // Inside the save's transaction, after the row is written.
    std::function<void(const RateSave&)> afterSave;
    // Inside the delete's transaction, after the row is deleted.
    std::function<void(dao::Database&, const dao::RowValues& key)> afterDelete;
    // Inside the delete's transaction, before the row goes: its inputs' values.
    std::function<void(dao::Database&, const dao::RowValues& row)> beforeDelete;
};

// The plain text of a value in a grid cell: dates dd/mm/yyyy, numbers
// without fixed decimals (0.5, 1, 7.1 for a single-precision 7.1).
std::string rateCellText(const dao::Variant& v);

class RateEntryDialog : public ui::EntryForm {
    Q_OBJECT
public:
    explicit RateEntryDialog(const RatePair& pair, QWidget* parent = nullptr);

    // 1 adds a row; 2 changes or deletes the row of `key`. Shows the dialog;
    // the outcome comes back through ProcessOver.
    void Menu(int inAddorEdit, const dao::RowValues& key = {});
    const RatePair& pair() const { return pair_; }

protected:
    void prepare(Setup& setup) override;
    dao::RowValues fetch(std::int32_t code, bool add) override;
    bool check() override;
    std::int32_t store(const dao::RowValues& row, bool add) override;
    bool canDelete(std::int32_t code) override;
    void remove(std::int32_t code) override;
    void shown() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool keyTaken(const dao::RowValues& key, const dao::RowValues& except);
    void showWorkedOut();
    bool seekRow(const dao::RowValues& key);

    RatePair pair_;
    dao::Database db_;
    dao::Recordset table_;
    dao::RowValues openedKey_;
    QWidget* dateInput_ = nullptr;
    QWidget* okInput_ = nullptr;
};

class RateListForm : public QWidget {
    Q_OBJECT
public:
    explicit RateListForm(const RatePair& pair, QWidget* parent = nullptr);
    ~RateListForm() override;

    // Reads the table again into the grid.
    void FillGrid();
    void cmdAddClick();
    void cmdEditClick();
    QTableWidget* grid() const { return grid_; }
    RateEntryDialog* dialog() const { return dialog_; }
    // The key of each grid row, in grid order.
    const std::vector<dao::RowValues>& rowKeys() const { return keys_; }

protected:
    // A pair whose table is chosen on the form (certificate, term) changes
    // it here and fills the grid again.
    void setPair(const RatePair& pair);
    const RatePair& pair() const { return pair_; }
    // Where a form puts its own controls, above the grid.
    QVBoxLayout* topArea() const { return top_; }
    // A new dialog for the current pair; forms whose dialog needs more than
    // the pair give their own.
    virtual RateEntryDialog* makeDialog();
    virtual void openDialog(int mode, const dao::RowValues& key);
    void keyPressEvent(QKeyEvent* e) override;
    // The first showing is the list's load: it is fitted to the main window.
    void showEvent(QShowEvent* e) override;

private:
    void onProcessOver(int nAction, int code, bool modified);
    void attachDialog();
    // The grid's minimum width: its columns whole within the main window's area.
    void fitGridToColumns();

    RatePair pair_;
    QVBoxLayout* top_;
    QTableWidget* grid_;
    QPushButton *cmdAdd_, *cmdEdit_, *cmdDelete_ = nullptr, *cmdOk_, *cmdCancel_;
    QPointer<RateEntryDialog> dialog_;
    std::vector<dao::RowValues> keys_;
    int remembered_ = 0;
    bool fitted_ = false;
    bool refitPending_ = false;
};

// Every pair the program keeps, by list name.
const std::vector<RatePair>& ratePairs();
const RatePair* ratePair(const std::string& listName);

// Registers every pair's list with the form registry.
void registerRateForms();

// The entry dialog each registered rate list opens, by the list's name (the
// name its right is kept under).
std::map<std::string, std::string> rateEntryDialogs();

}  // namespace kd::masters
