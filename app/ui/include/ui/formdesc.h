#pragma once
// Described forms: a form is its description (sections of fields) plus its
// own checks and actions. FormFields makes the controls of a description,
// lays them out section by section and binds them to the form's binder;
// the Tab order is the layout's reading order, which is the description's.
// A whole form:
//
//     const ui::FormDesc& petDesc() {
//         static const ui::FormDesc d = ui::FormDesc(tables::Pets())
//             .section({}, 2)
//             .field("Pet_Name", "Name", "txtName").span(2).required("Please enter the name.")
//             .field("Pet_Born", "Born", "txtBorn", ui::EntryKind::Date)
//             .combo("Pet_Home", "Home", "qdbHome", ui::lookup(ui::look::Branches))
//             .options("Pet_Sex", "Sex", "fraSex", {{"M", "Male", "optMale"}, {"F", "Female", "optFemale"}})
//             .letters("Pet_Shots", "Shots", "fraShots", {{"R", "Rabies", "chkRabies"}})
//             .codeList("Pet_City", "City", "qdbCity", 11).none(dao::Variant(-1))
//             .field("Pet_Note", "Note", "txtNote").readOnly()
//             .field("Pet_Age", "Age", "txtAge", ui::EntryKind::Integer).derived()
//             .combo("Pet_Vet", {}, "qdbVet", ui::lookup(ui::look::BankCodes)).beside()
//             .page("Address", 2)   // .section("Address", 2) for a box
//             .pageBox("Home", 1)   // boxes side by side on that page
//             .field("Pet_Add1", {}, "txtAdd1").field("Pet_Add2", {}, "txtAdd2");
//         return d;
//     }
//     frmPet::frmPet() { QVBoxLayout* top = fields_.build(this, petDesc()); top->addLayout(buttonRow()); }
//     void frmPet::prepare(Setup& s) { ...; fields_.bind(binder()); }
//
// A section is a grid of `columns` slots; a field takes `span` slots, its
// label the first cell and its control the rest (all of them when it has no
// caption). A field goes in the next free slot, on a new row when it does
// not fit, or in the slot it names (at()). A field beside() the one before
// shares its cell, after its control, without a label.
//
// A grid section (grid()) is a list taking the form's spare height, with the
// fields after it (buttons, a total, a count) in one row under it; bar() is
// such a row alone, holder() an empty part for a widget the form makes:
//
//     .grid("GrdDue", dueColumns(), "Dues").hideColumns({"Due_Id"})
//     .field("", "Total", "mhrTotal", ui::EntryKind::Money).readOnly()
//     .button("cmdOk", "&Ok").pushedRight()
//
// Runs of sections may stand side by side or in a box (ui/formsections.h).

#include <ui/column_groups.h>
#include <ui/entrygrid.h>
#include <ui/formsections.h>
#include <ui/lookups.h>

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/rowvalues.h>
#include <dao/tabledesc.h>
#endif

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QBoxLayout;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QObject;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace kd::ui {

class Binder;

// An option button, a letter's box, or an entry of a plain list.
struct FieldChoice {
    QString code;  // Options: the code; Letters: the letter; List: unused
    QString caption;
    QString name;  // the button's object name
};

struct FieldDesc {
    std::string column;  // "" = a control the form handles itself (not bound)
    std::string caption;
    std::string name;       // the control's object name
    std::string labelName;  // the label's object name
    EntryKind kind = EntryKind::Text;
    std::string required;  // the message when left blank; "" = may be blank
    bool readOnly = false;  // shown, never written: a value kept elsewhere
    bool derived = false;   // shown, never typed, written: worked out by the form's rules
    bool passedByTab = false;  // a shown box Tab and the mouse pass (no focus)
    bool beside = false;    // in the cell of the field before it
    int span = 1;
    int slot = -1;      // -1: the next free one
    int maxLength = 0;  // 0: the column's size in the table description
    bool wholeValue = false;  // a text box wide enough for a value of its full size
    int decimals = 2;   // Money
    std::optional<Lookup> lookup;       // CodeList
    std::vector<FieldChoice> choices;   // Options, Letters, List
    std::optional<dao::Variant> none;   // the column's "nothing chosen" value (Null)
    bool blankIsNull = false;
    bool listOnly = false;  // CodeList: a text its list does not hold is refused at saving
    bool hidden = false;  // made and bound, never shown: it carries its column from load to save
    bool note = false;    // no control: a text shown, word-wrapped (caption; name its label's)
    bool wrapped = false;  // Tick: its caption in a word-wrapped label beside the box (labelName)
    bool captionBeside = false;  // Tick: the caption is a label beside the box; the box's own text is the form's
    bool indented = false;  // no caption: its label cell left empty, the control in line with those above
    bool pushedRight = false;  // in a grid's row: the room left goes before it
    bool pushedLeft = false;   // in a grid's row: the room left goes after it
    bool vertical = false;     // Options, Letters: one under another
};

// A grid section's list: an EntryGrid with its columns, a caption above it;
// the section's fields are the row under it (buttons, totals, a count), in
// reading order, each caption a label before its control.
struct GridPartDesc {
    std::string name;  // the grid's object name
    std::string caption;  // a label above the grid ("" = none)
    std::string captionName;
    std::vector<EntryColumn> columns;
    std::vector<std::string> hiddenColumns;  // carried in the rows, never shown
    std::vector<BrowseColumnGroup> columnGroups;  // captions over runs of its columns
};

struct SectionDesc {
    // Page: a page of the form's tab control; Grid: a list (grid) and the row under it.
    enum class Shape { Plain, Box, Page, Grid };
    std::string title;
    std::string name;  // the box's or page's object name
    Shape shape = Shape::Plain;
    int columns = 1;
    bool onPage = false;  // Box: on the page before it, beside that page's other boxes
    std::vector<FieldDesc> fields;
    GridPartDesc grid;  // Grid
    bool holder = false;  // an empty part (named `name`) the form fills with a widget of its own
    bool spacer = false;  // no fields: room taking what is left
    int stretch = -1;     // its share of the spare height; -1: a grid's 1, others none
};

struct FormDesc {
    FormDesc() = default;
    // Text columns take their maximum lengths from `table`.
    explicit FormDesc(dao::TableDesc table) : table(std::move(table)) {}

    std::optional<dao::TableDesc> table;
    std::string messageTitle;  // the required messages' title ("" = the binder's)
    std::string pagesName = "SSTab1";  // the tab control of the Page sections
    std::vector<SectionDesc> sections;
    std::vector<SectionGroup> groups;  // how runs of the sections stand

    // Builders: a section, then its fields in reading order.
    FormDesc& section(std::string title = {}, int columns = 1, SectionDesc::Shape shape = SectionDesc::Shape::Plain,
                      std::string name = {});
    FormDesc& page(std::string title, int columns = 1, std::string name = {});
    // A box on the page before it, below the page's fields, in a row with the page's other boxes.
    FormDesc& pageBox(std::string title, int columns = 1, std::string name = {});
    FormDesc& messages(std::string title);  // the required messages' title
    FormDesc& field(std::string column, std::string caption, std::string name, EntryKind kind = EntryKind::Text);
    // A read-only field: shown, never typed.
    FormDesc& shown(std::string column, std::string caption, std::string name, EntryKind kind = EntryKind::Text);
    FormDesc& combo(std::string column, std::string caption, std::string name, Lookup lookup);
    FormDesc& codeList(std::string column, std::string caption, std::string name, int helpType, bool codeOne = false);
    FormDesc& options(std::string column, std::string caption, std::string name, std::vector<FieldChoice> choices);
    FormDesc& letters(std::string column, std::string caption, std::string name, std::vector<FieldChoice> choices);
    // A plain drop-down list; the column holds the index of the entry chosen.
    FormDesc& list(std::string column, std::string caption, std::string name, std::vector<QString> entries);
    // A text to read, no control: word-wrapped, the label named `name`.
    FormDesc& note(std::string text, std::string name);
    // A list in a section of its own, taking the room the form has; the
    // fields after it (buttons, totals) make the row under it.
    FormDesc& grid(std::string name, std::vector<EntryColumn> columns, std::string caption = {},
                   std::string captionName = {});
    // A row of buttons and boxes (the fields after it) with no list above it.
    FormDesc& bar();
    // An empty part, in its place in the form and its Tab order, for a
    // widget the form makes itself (its layout: a margin-less column).
    FormDesc& holder(std::string name);
    // Groups of the sections that follow, up to their end() (ui/formsections.h).
    FormDesc& sideBySide();
    FormDesc& boxed(std::string title, std::string name = {});
    FormDesc& framed(std::string name);
    FormDesc& end();
    // Room that takes what is left (side by side: between the parts it parts).
    FormDesc& spacer();
    // Of the section added last: its share of the spare height.
    FormDesc& stretch(int share);
    // Of the grid added last: columns carried in its rows, never shown.
    FormDesc& hideColumns(std::vector<std::string> columns);
    // Of the grid added last: captions over runs of its columns, on a line
    // right above its headings.
    FormDesc& columnGroups(std::vector<BrowseColumnGroup> groups);
    // A button in the row under a grid (or anywhere a field goes).
    FormDesc& button(std::string name, std::string caption);
    // Of the field added last:
    FormDesc& span(int width);  // in slots
    FormDesc& at(int slot);
    FormDesc& required(std::string message);
    FormDesc& readOnly();
    FormDesc& derived();
    // The field before, shown only: Tab and the mouse pass it (it takes no focus).
    FormDesc& passedByTab();
    FormDesc& beside();
    FormDesc& size(int characters);
    // A text box wide enough to show a value of its full size (size(), else
    // the column's in the table description) whole at the form's font: a
    // name that would scroll inside a box of the usual width. A value
    // shorter than that width (a post name) keeps the box to its own width.
    FormDesc& wholeValue();
    FormDesc& none(dao::Variant value);
    FormDesc& blankIsNull();
    // A code combo whose text must be one of its list's (or blank).
    FormDesc& listOnly();
    FormDesc& label(std::string name);
    FormDesc& hidden();
    // A tick whose caption is too long for one line: a click on the caption works the box.
    FormDesc& wrapped();
    FormDesc& captionBeside();
    // A field with no caption of its own under one with a caption (an address's further lines).
    FormDesc& indented();
    // In a grid's row: at its right end, the room left before it.
    FormDesc& pushedRight();
    // In a grid's row: the room left after it.
    FormDesc& pushedLeft();
    // Options, letters: one under another.
    FormDesc& vertical();
    FieldDesc& last();

private:
    FormDesc& openGroup(SectionGroup::Kind kind, std::string title, std::string name);
    bool partDone_ = false;  // a group opened or closed since the last section: fields start a new one
};

// The controls made from one description.
class FormFields {
public:
    FormFields() = default;
    FormFields(const FormFields&) = delete;
    FormFields& operator=(const FormFields&) = delete;

    // Makes the controls (keeping a copy of `desc`) as children of `form`, lays the sections out in a
    // new top layout of `form` (which must have none) and answers it, for
    // the form to add its buttons below. A `form` that is a window (not a
    // part of another) gets the form behaviour (installFormBehaviour): Enter
    // moves on as Tab.
    QVBoxLayout* build(QWidget* form, const FormDesc& desc);
    // Binds every described column (call once, when the files are open:
    // combos read their look-ups then).
    void bind(Binder& binder) const;
    // As bind(), for a form over one of several like sets of columns (one
    // scheme's of a row that has a set per scheme): each described column is
    // bound under the name `columnAs` gives it.
    void bind(Binder& binder, const std::function<std::string(const std::string&)>& columnAs) const;
    // Binds the fields with no column under their control names instead:
    // values a form keeps to itself, whose look-ups, required messages and
    // reading the binder still serves.
    void bindOwn(Binder& binder) const;
    // Without a binder (a window that shows its values itself): reads the
    // described combos' look-ups, once, when the files are open.
    void fillLookups() const;

    // The described date columns of `row` (a binder's values) as an entry
    // reads them: the box's date, or Null when it holds none or a text that
    // is no date.
    void readDates(dao::RowValues& row) const;

    // The control of a column or of an object name; nullptr when none.
    QWidget* control(const std::string& columnOrName) const;
    template <class W>
    W* get(const std::string& columnOrName) const
    {
        return qobject_cast<W*>(control(columnOrName));
    }
    QLabel* label(const std::string& columnOrName) const;
    // The described button `name`, never a dialog's default (Enter moves on
    // as Tab), its clicks running `pressed` while `owner` lives.
    QPushButton* onPress(const std::string& name, QObject* owner, std::function<void()> pressed) const;
    // A described grid by its object name; nullptr when none.
    EntryGrid* grid(const std::string& name) const;
    // A described holder by its object name; nullptr when none.
    QWidget* holder(const std::string& name) const;
    // A described Box section or box group by its object name; nullptr when none.
    QGroupBox* box(const std::string& name) const;
    // A described frame group by its object name; nullptr when none.
    QFrame* frame(const std::string& name) const;
    // The tab control of the Page sections (nullptr when none).
    QTabWidget* pages() const { return pages_; }
    const FormDesc& desc() const { return desc_; }

private:
    struct Made {
        const FieldDesc* field;
        QPointer<QWidget> control;
        QPointer<QLabel> label;
    };
    const Made* find(const std::string& columnOrName) const;
    // One section into the layout its group gives; its share of the height.
    int buildSection(QWidget* form, QBoxLayout* into, const SectionDesc& s);
    void buildFields(QWidget* form, QGridLayout* grid, const SectionDesc& s);
    void buildGrid(QWidget* form, QBoxLayout* into, const SectionDesc& s, int stretch);
    void buildRow(QWidget* form, QBoxLayout* into, const SectionDesc& s);

    FormDesc desc_;
    std::vector<Made> made_;
    std::vector<QPointer<EntryGrid>> grids_;
    std::vector<QPointer<QWidget>> holders_;
    std::vector<QPointer<QGroupBox>> boxes_;
    std::vector<QPointer<QFrame>> frames_;
    QTabWidget* pages_ = nullptr;
    QGridLayout* pageGrid_ = nullptr;   // the grid of the last page made
    QHBoxLayout* pageBoxes_ = nullptr;  // that page's row of boxes
};

}  // namespace kd::ui
