#pragma once
// Binder: ties the controls of an entry form to the columns of its row. Each
// control is read and written through its Qt user property (line edits,
// check boxes, the typed boxes, the code combos), so one binding rule serves
// them all: the maximum length comes from the column's size, a required
// column refuses a blank control with its message and puts the focus there,
// a column's "none" value (Null, or a code such as -1) shows as a blank
// control and a blank control writes it back. Values cross both ways
// between the controls and dao::RowValues or a recordset's current row; a
// user's edit marks the form changed, a load does not.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/rowvalues.h>
#endif

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace dao {
struct TableDesc;
}
namespace kd::data {
using TableDesc = dao::TableDesc;
}
namespace kd::widgets {
class QDBCombo;
class TypedBox;
}

namespace kd::ui {

class Binder;
struct Lookup;

// One control tied to one column. Built by Binder::bind and refined in place.
class Binding {
public:
    // The maximum length, when the table description has none (or another).
    Binding& size(int characters);
    // A blank control is refused with `message`.
    Binding& required(std::string message);
    // The column value that means "nothing chosen" (e.g. code -1): read as a
    // blank control, written back for one. Null by default.
    Binding& none(dao::Variant value);
    // A blank text control writes Null rather than "".
    Binding& blankIsNull();
    // A code combo: text that matches none of its rows is refused, not
    // written as nothing chosen (Binder::checkListed).
    Binding& listOnly();
    // A plain combo box holds the column as its current index (-1: none).
    Binding& byIndex();
    // Shown but never written back (a value the form keeps to itself).
    Binding& readOnly();

    const std::string& column() const { return column_; }
    QWidget* widget() const { return widget_; }
    // The maximum length in force (0: none).
    int maxLength() const { return maxLength_; }
    bool isRequired() const { return !requiredMessage_.empty(); }

private:
    friend class Binder;
    void applySize(int fromTable);

    std::string column_;
    QPointer<QWidget> widget_;
    int statedSize_ = 0;
    int maxLength_ = 0;
    std::string requiredMessage_;
    dao::Variant none_ = dao::Null;
    bool blankIsNull_ = false;
    bool listOnly_ = false;
    bool byIndex_ = false;
    bool readOnly_ = false;
};

class Binder : public QObject {
    Q_OBJECT
public:
    explicit Binder(QWidget* form);
    ~Binder() override;

    // Where the columns' sizes come from: a table description, or any
    // look-up (0 for a column with no size). Sizes already bound are applied again.
    void setTable(const data::TableDesc& desc);
    void setColumnSizes(std::function<int(const std::string& column)> sizeOf);
    // The title of the required-field messages ("KALVO DUNET" unless set).
    void setMessageTitle(std::string title) { title_ = std::move(title); }

    // Ties `w` (any control with a user property) to `column`.
    Binding& bind(const std::string& column, QWidget* w);
    // A code combo over the code list GENE_HELP of `db` for `helpType`:
    // code 1 (the list's own new-entry row) is offered only with
    // `allowCodeOne`; Insert and F2 open the code-list editor and the list
    // is read again afterwards, in every combo of the binder over that list.
    // Nothing chosen writes `none` (Null by default).
    Binding& bindCodeList(const std::string& column, widgets::QDBCombo* combo, dao::Database db, int helpType,
                          bool allowCodeOne);
    // A code combo over a named look-up (ui/lookups.h) read from the file it
    // names; a code list gets the code-list editor as bindCodeList does.
    Binding& bindLookup(const std::string& column, widgets::QDBCombo* combo, const Lookup& lookup);

    const std::vector<std::unique_ptr<Binding>>& bindings() const { return bindings_; }
    Binding* find(const std::string& column) const;

    // Values into the controls; a column missing from `row` reads as Null.
    // The form stays unchanged.
    void load(const dao::RowValues& row);
    void load(const dao::Recordset& rs);
    // The controls' values into `row` (only the bound, writable columns).
    void store(dao::RowValues& row) const;
    dao::RowValues values() const;
    // Into the current edit buffer of `rs` (after addNew or edit).
    void store(dao::Recordset& rs) const;

    // The value one control holds, as the column would get it.
    dao::Variant value(const std::string& column) const;

    // The first required control left blank: its message is shown, it gets
    // the focus (its page of a tab control turned up), and the result is false.
    bool checkRequired() const;
    // The same for the first number or amount box holding text it cannot read
    // (its own message, "Invalid Number", "Invalid Amount"): neither blank nor
    // another value is stored for it.
    bool checkAmounts() const;
    // The same for the first date box holding text that is no date, in the
    // box's own words (its noDateMessage).
    bool checkDates() const;
    // The same for the first list-only code combo holding text its list does not hold.
    bool checkListed() const;

    bool changed() const { return changed_; }
    void setChanged(bool changed) { changed_ = changed; }

signals:
    // A user changed a control (not a load).
    void edited();

private slots:
    void onEdited();

private:
    Binding& bindCombo(const std::string& column, widgets::QDBCombo* combo, const Lookup& lookup, dao::Database db);
    // Says `message`, turns up the box's page and gives it the focus; false.
    bool refuse(QLineEdit* box, const std::string& message) const;
    void show(const Binding& b, const dao::Variant& v);
    dao::Variant read(const Binding& b) const;
    int sizeOf(const std::string& column) const;

    QWidget* form_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    std::function<int(const std::string&)> sizeOf_;
    std::vector<dao::Recordset> codeTables_;
    // The code-list combos, so that an entry added from one reaches the others of its list.
    struct CodeCombo {
        QPointer<widgets::QDBCombo> combo;
        int helpType = 0;
        dao::Recordset rows;
    };
    std::vector<CodeCombo> codeCombos_;
    std::string title_ = "KALVO DUNET";
    bool loading_ = false;
    bool changed_ = false;
};

}  // namespace kd::ui
