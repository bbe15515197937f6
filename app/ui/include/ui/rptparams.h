#pragma once
// Report-parameter forms. Each print form of the program is a description of
// what the user picks before a report prints (a date range, an agency, a
// branch, a subscriber, family or locality, named choices, check boxes, text,
// and a grid of accounts to tick) plus a callback that starts the report
// class. frmRptParams builds the form from the description and handles OK,
// "Define Rpt." and "Print Setup" the same way for every report:
//
//  OK          checks the values (valid dates, and From not after Upto
//              unless lenient; required pickers; the description's own
//              check), remembers them in the report
//              options file, finds the definition to print (the one chosen
//              through "Define Rpt.", else the default for the printer and
//              paper, else the chooser; cancelling it prints nothing) and
//              hands the form's print parameters and the values to the
//              callback.
//  Define Rpt. opens the definition chooser of the report; its choice holds
//              for every later OK of the opening.
//  Print Setup opens the page control on the form's print parameters (pages,
//              copies, output, printer); they hold for every later OK.
//
// Selection modes: a parameter marked when(choice, option) is offered only
// while that option of the choice is chosen; otherwise it is hidden, cleared
// and its value is Null.
//
// Values are kept by parameter name, as dao::Variant (dates as dates, codes
// as numbers, choices as the option's name) or, for the account grid, as the
// list of ticked keys. In the options file each form has its own section and
// each value its own key (dates dd/mm/yyyy, ticks a comma-separated list);
// the DEFAULT_ keys are the starting values of a value never used (or last
// left blank), before the description's own.

// moc cannot read the C++20 library headers these pull in; it needs only the names.
#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/querydesc.h>
#include <dao/rowvalues.h>
#include <dao/value.h>
#include <kit/services.h>
#include <quillon/rpt_ids.h>
#include <quillon/rpt_iprint.h>
#endif

#include <QDialog>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace quillon {
class clsRptMain;
}

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd::ui {

// ---- values -----------------------------------------------------------------

class RptParamValues {
public:
    // Empty when the form has no such value; Null for a blank picker or date.
    dao::Variant value(const std::string& name) const;
    // A value as a report class takes it; a missing, Null or empty value gives
    // `none`, "", a zero date or false.
    std::int32_t code(const std::string& name, std::int32_t none = -1) const;
    std::string text(const std::string& name) const;
    dao::Date date(const std::string& name) const;
    bool checked(const std::string& name) const;
    // A number typed into a text (a year); none when blank or not a number.
    std::optional<double> number(const std::string& name) const;
    // Whether a picker or date was left blank (or the form has no such value).
    bool blank(const std::string& name) const;
    // The place (from 1) of the picked option of a choice among `options`; 0 when none.
    int optionNo(const std::string& name, std::initializer_list<const char*> options) const;
    void set(const std::string& name, dao::Variant v) { values_[name] = std::move(v); }
    bool has(const std::string& name) const { return values_.count(name) != 0; }
    // The ticked keys of a grid, in grid order (empty when none or no grid).
    const std::vector<dao::Variant>& ticked(const std::string& name) const;
    // The ticked keys as codes (an account's number), a blank key left out.
    std::vector<std::int32_t> tickedCodes(const std::string& name) const;
    void setTicked(const std::string& name, std::vector<dao::Variant> keys) { ticks_[name] = std::move(keys); }

    // Every single value by name, for binding into a described query
    // (dao::openQuery): a report class reads its rows with the values the
    // user picked, never with text spliced into its SQL.
    dao::QueryParams queryParams() const { return {values_.begin(), values_.end()}; }

private:
    std::map<std::string, dao::Variant> values_;
    std::map<std::string, std::vector<dao::Variant>> ticks_;
};

// ---- description ------------------------------------------------------------

enum class RptParamKind {
    DateRange,   // two DateBoxes; values `name` (From) and `name2` (Upto)
    Agency,      // AGENT of the common file: Agnt_Sno
    Branch,      // BRANCH (or BranchMaster) of the common file: Brnc_Sno
    Subscriber,  // INDIVIDUAL of the agency file: Indv_Sno
    Family,      // FAMILY of the agency file: Fmly_Sno
    Locality,    // code list 12 (GENE_HELP): Help_Code
    City,        // code list 11 (GENE_HELP): Help_Code
    Account,     // rows of a described query: `key` the code, `shown` the text
    Choice,      // named options as radio buttons or a drop-down list
    Check,       // a check box: true / false
    Text,        // a line of text (or one year stepped with < and >: RptParam::stepsYear)
    AccountGrid, // rows of a described query with a tick column
    YearRange    // a From and an Upto year stepped with < and >; values `name` and `name2` (dates)
};

// A YearRange: the years are dates shown through `label` and stepped one
// calendar year at a time inside bounds the form works out from its other
// values (a scheme's financial years, say, without the kit knowing them).
struct RptYearSteps {
    std::string fromCaption = "From", uptoCaption = "Upto";
    // The text a box shows for a chosen date ("2011 - 2012").
    std::function<std::string(dao::Date)> label;
    // Where a date's year begins; a bound or a chosen date is kept as that,
    // so a step from 31 March lands on a year's start, never on 1 March.
    // None: dates are kept as given.
    std::function<dao::Date(dao::Date)> yearStart;
    // The earliest and the latest year for the form's values now; nullopt
    // when they hold no year (the range and the boxes then stay as they were).
    // A single stepped year: asked at each step; none or nullopt: no bound.
    std::function<std::optional<std::pair<dao::Date, dao::Date>>(const RptParamValues&)> bounds;
};

struct RptParam {
    RptParamKind kind = RptParamKind::Text;
    std::string name;   // key of the value and of its options-file entry
    std::string name2;  // DateRange: the Upto value's name
    std::string caption;
    std::string caption2;  // DateRange: the Upto caption

    // DateRange: the starting dates (else the working period; the zero date: blank).
    std::optional<dao::Date> from, upto;
    bool allowBlank = false;  // DateRange: blank dates are allowed (Null)
    std::string frame;        // DateRange: the caption of a frame around its boxes ("" : none)
    // Check with a frame: the boxes added one after another with the same
    // frame share it, on one line, whatever else the form shows or hides
    // beside them; the frame's object name is this ("": the first box's name
    // and "Frame").
    std::string frameName;
    // DateRange: From after Upto is left to the report (which then finds
    // nothing). Text that is no date is refused all the same.
    bool lenientDates = false;
    // DateRange: what a box without a valid date is refused with, on leaving
    // it and at OK (a blank box too, unless allowed).
    std::string badDateMessage = "Enter a valid date (dd/mm/yyyy).";

    // Pickers: a blank picker means "all" (Null) unless required.
    bool required = false;
    // Pickers, required: what one left blank or holding text that is none of
    // its rows is refused with, in the box of the description's validateStyle
    // (the form's own words); "": "Choose <caption>." and "Choose <caption>
    // from the list.".
    std::string requiredMessage;
    // Pickers: a change is told when the user leaves the picker, not at every key
    // (a look-up that refuses a choice would otherwise refuse each letter typed).
    bool changedOnLeave = false;
    bool useBranchMaster = false;  // Branch: the BranchMaster table
    // Agency, Branch, Subscriber, Family, Locality: the look-up listed (a
    // look:: name of the same table, such as look::FamilyNames for the
    // families' own names); "": the kind's usual one.
    std::string lookupName;

    // Choice: the options' names (the value) and whether they are a drop-down list.
    std::vector<std::string> options;
    bool dropDown = false;
    int optionsPerLine = 0;  // Choice buttons: this many to a line (0: all on one)
    // Choice: the text shown for an option whose name (the value kept in the
    // options file) is not the one to show; others show their name.
    std::map<std::string, std::string> optionCaptions;

    // Starting value of Choice (an option's name), Check (bool) and Text.
    dao::Variant start;

    // AccountGrid: the rows; `key` is the column whose values are ticked.
    // The query's :Name parameters are bound from the other values of the
    // form, and the rows are read again when one of those changes.
    dao::QueryDesc query;
    // The program's own values the query names (the agent in group mode), bound with the form's.
    dao::QueryParams programValues;
    std::string key;
    dao::Database* database = nullptr;  // nullptr: the agency file
    bool tickAllAtStart = true;         // ticks of rows never saved
    bool atLeastOne = true;             // OK needs one tick
    bool emptyDoesNothing = false;      // OK on a grid without rows does nothing, quietly
    std::string emptyMessage;           // OK on a grid without rows says this (OK button only)
    // No ticks: the current row is the one chosen (ticked() gives it alone);
    // a value that follows the grid is worked out again when that row moves.
    bool currentRowOnly = false;
    std::string allCaption = "&All", noneCaption = "&None";  // its tick-all buttons
    bool keepTicks = true;              // a row still listed after a refill keeps its tick
    // Rows worked out rather than read (figures no query gives): when set,
    // called with the form's values instead of opening `query`, whose columns
    // still caption and format the cells; the grid is filled again when one
    // of the values named in `rowsUse` changes.
    std::function<std::vector<dao::RowValues>(const RptParamValues&)> computedRows;
    std::vector<std::string> rowsUse;
    // A long list: its cells made as its rows come into view (a first page at
    // the filling), every row still listed, counted and ticked from the start.
    bool rowsAsShown = false;
    // Rows worked out only as they come into view (in place of computedRows,
    // rowsAsShown implied): every row's key in grid order at each filling, and
    // the rows of some of those keys, in their order, from the same values.
    std::function<std::vector<dao::Variant>(const RptParamValues&)> rowKeys;
    std::function<std::vector<dao::RowValues>(const RptParamValues&, const std::vector<dao::Variant>& keys)>
        rowsOfKeys;
    // Columns (by name) of the rows `query` reads whose cells are worked out
    // from the row and the form's values at the filling (a figure to a date
    // the form holds, say), in place of what the query gives.
    std::map<std::string, std::function<dao::Variant(dao::Recordset& row, const RptParamValues& values)>> computed;
    // Told after every filling of the grid (the form is then whole).
    std::function<void(class frmRptParams&)> filled;
    // AccountGrid: headings worked out from the form's values at every filling
    // (a rate of the day in a heading), by column name; the others keep the query's.
    std::function<std::map<std::string, std::string>(const RptParamValues&)> captionsOf;
    // AccountGrid: OK is offered only while the grid lists a row.
    bool okNeedsRows = false;
    // Choice as a drop-down list: the option a typed character picks; -1
    // leaves the key to the list (moving, opening).
    std::function<int(char typed)> typedOption;

    // Account: the column whose text the picker shows (the account number).
    // The query (`query`, `database` as for the grid) is bound and read again
    // like the grid's, so ":Branch" narrows it to the branch picked.
    std::string shown;

    // Offered only while the Choice `whenChoice` has one of `whenOptions`.
    std::string whenChoice;
    std::vector<std::string> whenOptions;
    // And only while the Check `whenCheck` is ticked (whenTicked) or clear; a
    // box the form does not offer now counts as clear.
    std::string whenCheck;
    bool whenTicked = true;
    // Not offered: shown greyed in its place rather than hidden, so the
    // controls below it stay where they are.
    bool whenGreys = false;

    // Kept in the options file (off for values that must start afresh).
    bool remember = true;
    // Shown only: the form's own look-ups fill it (a Text or a date).
    bool readOnly = false;
    // Text: a line of help just before the box ("... in this field.>>>>").
    std::string hint;

    // YearRange: its captions, labels and bounds; the bounds are worked out
    // again when a value named in `rowsUse` (or the selection mode) changes.
    // A Text with stepsYear: its label, year start and bounds.
    RptYearSteps years;
    // Text: "<" and ">" beside the box move a date the form holds one
    // calendar year back or on (starting on `from`, else today) and the box
    // shows its label. The buttons never read the box: typed text stays the
    // value until a step replaces it, and the description's own check reads it.
    bool stepsYear = false;
};

struct RptFormDesc {
    std::string formName;  // section of the options file ("frmPrRDList")
    std::string caption;
    std::int16_t reportId = 0;
    std::int32_t reportSubId = 0;
    bool draft = false;  // print on the draft (text) printer's definitions
    std::vector<RptParam> params;
    // The report's own check after the common ones: a message to show, or "".
    std::function<std::string(const RptParamValues&)> validate;
    // The box of that message (message-box style flags; -1: OK with the exclamation icon).
    int validateStyle = -1;
    // The form stays open after a report was started (hidden while it runs
    // when the form is modeless).
    bool keepOpen = false;

    // The report number the values ask for (a choice between reports of
    // their own layouts); none: reportId. Define Rpt. works on it too, and
    // its choice holds only while the number stays.
    std::function<std::int16_t(const RptParamValues&)> reportIdOf;
    // The layout the values fix (a road printed on a layout of its own):
    // above 0, OK prints that user number without a look-up or the
    // definition chosen through Define Rpt.; 0: as usual.
    std::function<std::int16_t(const RptParamValues&)> userIdOf;

    // Told with "" once the form holds its starting values, then with the
    // name of each value the user (or this hook) changes: a form whose
    // values follow one another (a look-up filling shown fields).
    std::function<void(class frmRptParams&, const std::string& name)> changed;

    // Every OK prints to the screen preview, whatever Print Setup chose.
    bool forcePreview = false;
    // The Print Setup button is offered.
    bool printSetup = true;
    // Print Setup that leaves the printer and paper as they were makes the
    // next OK look the default layout up again (a layout chosen with
    // Define Rpt. is dropped).
    bool setupLooksUpAgain = false;
    // The Define Rpt. button is offered (a printout standing in for another
    // program's report has no choice of layout to offer).
    bool defineRpt = true;
    // OK looks up the default definition (and the chooser when there is
    // none); false: OK prints `reportUserId` until Define Rpt. chooses one.
    bool useDefault = true;
    std::int16_t reportUserId = 0;
    // The layout the first OK found (or had chosen) stays for the later OKs
    // of the window, as one chosen with Define Rpt. does.
    bool keepFirstLayout = false;
    // The print parameters the form starts with (the report class's own).
    quillon::clsRptPrintParams printParams;
    // A line under the account grid telling how many rows it lists: this
    // caption and the count ("Records =" shows "Records =12"); "": no line.
    std::string gridCount;
    // Buttons of the form's own beside Print Setup (a layout dialog, say);
    // the `changed` hook enables them as the values call for.
    struct Button {
        std::string name;  // its object name, for button()
        std::string caption;
        std::function<void(class frmRptParams&)> clicked;
    };
    std::vector<Button> buttons;

    // Builders, in the order the controls appear.
    RptFormDesc& dateRange(std::string fromName = "From", std::string uptoName = "Upto",
                           std::string fromCaption = "&From", std::string uptoCaption = "&Upto");
    // One date (a DateRange without its Upto); its starting date is `from`.
    RptFormDesc& date(std::string name, std::string caption);
    RptFormDesc& agency(std::string name = "Agency", std::string caption = "&Agency", bool required = false);
    RptFormDesc& branch(std::string name = "Branch", std::string caption = "&Branch", bool required = false);
    RptFormDesc& subscriber(std::string name = "Subscriber", std::string caption = "&Subscriber",
                            bool required = false);
    RptFormDesc& family(std::string name = "Family", std::string caption = "Fa&mily", bool required = false);
    RptFormDesc& locality(std::string name = "Locality", std::string caption = "&Locality", bool required = false);
    RptFormDesc& city(std::string name = "City", std::string caption = "C&ity", bool required = false);
    // Account numbers from `query`: `code` is the value, `shown` the text.
    // E.g. "SELECT RD_IdNo, Acnt_No FROM RD_Main WHERE CAST(Acnt_No AS
    // INTEGER) > 0 AND (:Branch IS NULL OR Brnc_Sno = :Branch)" follows a
    // branch picker named "Branch" (blank: every account).
    RptFormDesc& account(std::string name, std::string caption, dao::QueryDesc query, std::string code,
                         std::string shown);
    RptFormDesc& choice(std::string name, std::string caption, std::vector<std::string> options,
                        bool dropDown = false);
    RptFormDesc& check(std::string name, std::string caption, bool start = false);
    RptFormDesc& text(std::string name, std::string caption, std::string start = {});
    RptFormDesc& accounts(std::string name, dao::QueryDesc query, std::string key);
    // A From and an Upto year in a frame captioned `caption`, starting on the
    // whole range the bounds give; `follows`: the values that change them.
    // Not remembered: every opening starts on the data's range.
    RptFormDesc& yearRange(std::string fromName, std::string uptoName, std::string caption, RptYearSteps steps,
                           std::vector<std::string> follows = {});
    // One year in a text box with "<" and ">" (a Text with stepsYear) in a
    // frame captioned `frame` ("": none), starting on the year of `start`
    // (none: today). Not remembered: every opening starts on that year.
    RptFormDesc& steppedYear(std::string name, std::string caption, RptYearSteps steps, std::string frame = {},
                             std::optional<dao::Date> start = std::nullopt);
    // The parameter added last (to set the less common fields).
    RptParam& last() { return params.back(); }
    // Offers the parameter added last only with that option of the choice
    // (call again for more options).
    RptFormDesc& when(const std::string& choice, const std::string& option);
    // Offers the parameter added last only while the check box `check` is
    // ticked (`ticked`) or clear, besides any when().
    RptFormDesc& whenCheck(const std::string& check, bool ticked = true);
    // Shows `caption` for the option `option` of the choice added last; its
    // name stays the value.
    RptFormDesc& showOption(const std::string& option, std::string caption);
};

// ---- the engine behind the buttons ----------------------------------------------

// The files a report prints into for keeping or sending on: the HTML page
// a mail carries, the workbook (.xlsx) of its texts in columns, plain text.
enum class RptFileKind { Pdf, RichText, Text, Html, Sheet };

// What the form asks of the report engine. The program uses the engine's
// own dialogs (QuillonRptEngine); tests put a double in.
class RptEngine {
public:
    virtual ~RptEngine() = default;
    // The definition (user number) to print with the current printer and
    // paper, written into id.nRptUserId; false when the report has none.
    virtual bool defaultDefinition(quillon::clsRptID& id) = 0;
    // The definition chooser on id; true with the chosen user number in id.
    // `getDefault`: OK found no default and asks for one (New, Modify and
    // Copy offered); false: Define Rpt., preselecting the printer's default.
    virtual bool chooseDefinition(quillon::clsRptID& id, bool getDefault, QWidget* parent) = 0;
    // The page range, copies and output device (and the printer through its
    // own set-up button); written back only when confirmed.
    virtual bool pageControl(quillon::clsRptPrintParams& params, QWidget* parent) = 0;
    // The same for the definition `id` the caller will print (user -1: the
    // default for the current printer): its Printer Setup shows that
    // definition's orientation, not the printer's.
    virtual bool pageControlFor(quillon::clsRptPrintParams& params, const quillon::clsRptID& id, QWidget* parent)
    {
        return pageControl(params, parent);
    }
    // Runs the report class on the definition and output.
    virtual void print(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id,
                       const quillon::clsRptPrintParams& params) = 0;
    // Runs it into the PDF file `path` (a letter to send on); false when no
    // page was written.
    virtual bool printPdf(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id, const std::string& path)
    {
        return false;
    }
    // The short name (Rpt_Short) of the definition `id` names; "" when there is none.
    virtual std::string definitionShortName(const quillon::clsRptID& id) { return {}; }
    // Runs it into the file `path` (replaced) of `kind`; false when nothing
    // was written there.
    virtual bool printFile(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id, const std::string& path,
                           RptFileKind kind)
    {
        return kind == RptFileKind::Pdf && printPdf(report, id, path);
    }
    // The definitions stored for the report (sub number 0) in user-number
    // order: a report whose every layout is a kind of its own (a letter type).
    struct Definition {
        std::int16_t userId = 0;
        std::string name;  // Rpt_Name
    };
    virtual std::vector<Definition> definitions(std::int16_t rptId) { return {}; }
};

// The engine's dialogs over the report-definition database that `main`
// gives at the time of each call (it changes when another agency opens).
class QuillonRptEngine : public RptEngine {
public:
    explicit QuillonRptEngine(std::function<std::shared_ptr<quillon::clsRptMain>()> main);
    bool defaultDefinition(quillon::clsRptID& id) override;
    bool chooseDefinition(quillon::clsRptID& id, bool getDefault, QWidget* parent) override;
    bool pageControl(quillon::clsRptPrintParams& params, QWidget* parent) override;
    bool pageControlFor(quillon::clsRptPrintParams& params, const quillon::clsRptID& id, QWidget* parent) override;
    void print(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id,
               const quillon::clsRptPrintParams& params) override;
    bool printPdf(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id, const std::string& path) override;
    std::string definitionShortName(const quillon::clsRptID& id) override;
    bool printFile(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id, const std::string& path,
                   RptFileKind kind) override;
    std::vector<Definition> definitions(std::int16_t rptId) override;

private:
    std::function<std::shared_ptr<quillon::clsRptMain>()> main_;
};

// What the parameter forms ask of the program: the engine every one prints
// through and the working period (the starting date range).
struct RptParamServices {
    virtual ~RptParamServices() = default;
    virtual std::shared_ptr<RptEngine> engine() = 0;
    // nullopt: today to today.
    virtual std::optional<std::pair<dao::Date, dao::Date>> workingPeriod() = 0;
};
kit::ServiceSlot<RptParamServices>& rptParamServices();
// The engine the program provides; nullptr when none.
std::shared_ptr<RptEngine> providedRptEngine();

// The services over an engine and a working period given once.
class GivenRptParamServices final : public RptParamServices {
public:
    using Period = std::pair<dao::Date, dao::Date>;
    // `workingPeriod` none: today to today.
    explicit GivenRptParamServices(std::shared_ptr<RptEngine> engine, std::function<Period()> workingPeriod = {})
        : engine_(std::move(engine)), workingPeriod_(std::move(workingPeriod))
    {
    }
    std::shared_ptr<RptEngine> engine() override { return engine_; }
    std::optional<Period> workingPeriod() override
    {
        if (!workingPeriod_) return std::nullopt;
        return workingPeriod_();
    }

private:
    std::shared_ptr<RptEngine> engine_;
    std::function<Period()> workingPeriod_;
};

struct RptParamHooks {
    // The options file; none: <data folder>/KalvoDunetReports<agency no>.INI.
    std::function<std::string()> optionsFile;
};
RptParamHooks& rptParamHooks();
// The report options file every option form of the agency keeps its choices
// in (the hook's when set).
std::string reportOptionsFile();

// What OK hands to the report's callback.
struct RptRequest {
    RptParamValues values;
    quillon::clsRptID id;
    quillon::clsRptPrintParams params;  // the output device and pages the user chose
    RptEngine* engine = nullptr;
    QWidget* form = nullptr;

    // Gives the report class the definition and output, and runs it.
    void print(const quillon::RptIPrintPtr& report) const;
};
using RptStart = std::function<void(RptRequest&)>;

// ---- the form --------------------------------------------------------------

class frmRptParams : public QDialog {
    Q_OBJECT
public:
    // Restores the remembered values. `engine` nullptr: the installed one.
    frmRptParams(RptFormDesc desc, RptStart start, std::shared_ptr<RptEngine> engine = nullptr,
                 QWidget* parent = nullptr);
    ~frmRptParams() override;

    const RptFormDesc& desc() const { return desc_; }
    // The values as the controls hold them now.
    RptParamValues values() const;
    // The control of a value (the DateBox, the QDBCombo, the check box, the
    // line edit, the drop-down list, the first radio button, the grid).
    QWidget* control(const std::string& name) const;
    QAbstractButton* option(const std::string& name, const std::string& option) const;
    // The picker button beside a subscriber or family.
    QPushButton* pickButton(const std::string& name) const;
    // A YearRange's "<" (next false) or ">" button beside the box of `name`
    // (its From or its Upto value), or a stepped year's.
    QPushButton* stepButton(const std::string& name, bool next) const;
    // Works out the bounds of a YearRange again (a form's own reason, such
    // as a holder it accepted); both years go to the ends of the new range.
    void ShowYearRange(const std::string& name);
    // The bounds shown by a YearRange now; nullopt while it has none.
    std::optional<std::pair<dao::Date, dao::Date>> yearBounds(const std::string& name) const;
    // The keys of every row the grid lists now, ticked or not, in grid order
    // (empty when it has none or there is no such grid).
    std::vector<dao::Variant> gridKeys(const std::string& name) const;
    // The grid's All / None buttons.
    QPushButton* allButton(const std::string& name) const;
    QPushButton* noneButton(const std::string& name) const;
    // A button of the description's own (nullptr when there is none of that name).
    QPushButton* button(const std::string& name) const;
    // The line with the grid's row count (nullptr without RptFormDesc::gridCount).
    QLabel* countLabel() const { return count_; }
    // The user number OK prints without a look-up: chosen through Define
    // Rpt. in this opening, or the description's fixed one (-1: none).
    std::int16_t chosenUserId() const { return chosenUser_; }
    // The print parameters Print Setup keeps for every OK.
    const quillon::clsRptPrintParams& printParams() const { return params_; }
    // Whether the parameter is offered in the selection mode now chosen.
    bool offered(const std::string& name) const;
    // Sets a value as the user would (a Null date blanks the box, a Null
    // code clears the picker); the form hears of it as of the user's.
    void setParamValue(const std::string& name, const dao::Variant& value);

    QPushButton* cmdOk;
    QPushButton* cmdDefine;
    QPushButton* cmdPrintSetup;
    QPushButton* cmdCancel;

    // The options file (last-used set, or the DEFAULT_ set).
    void SaveValues(bool asDefault = false);
    void RestoreValues();
    // Reads the grid's rows again with the current values (ticks kept).
    void RefillGrid(const std::string& name);

public slots:
    void cmdOk_Click();
    void cmdDefine_Click();
    void cmdPrintSetup_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // The first showing is the form's load: it is fitted to the screen.
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Control;
    void build();
    QLabel* paramLabel(Control& c, const std::string& caption, QWidget* buddy);
    void buildDateRange(Control& c, QGridLayout* grid, int& row);
    void buildPicker(Control& c, QGridLayout* grid, int& row);
    void buildChoice(Control& c, QGridLayout* grid, int& row);
    void buildCheck(Control& c, QGridLayout* grid, int& row);
    void buildText(Control& c, QGridLayout* grid, int& row);
    void buildYearRange(Control& c, QGridLayout* grid, int& row);
    void buildAccountGrid(Control& c, QGridLayout* grid, int& row);
    void popCalendar(widgets::DateBox* b);
    void finishControl(Control& c);
    void buildButtons(QVBoxLayout* top);
    bool check();
    void setValue(const Control& c, const std::string& which, const std::string& text);
    void valueChanged(const std::string& name);
    void refreshFor(const std::string& name);
    void fillGrid(Control& c, const std::vector<dao::Variant>* ticks);
    // A long list's rows from `first` up to `last` (excluded) given their cells, those not made yet.
    void makeRows(Control& c, int first, int last);
    void makeShownRows(Control& c);
    static bool tickedAt(const Control& c, int row);
    static void tickAll(Control& c, bool on);
    std::string boundText(const Control& c) const;
    void fillAccounts(Control& c);
    void applyModes();
    void showYears(Control& c);
    void stepYear(Control& c, int which, int by);
    void stepTextYear(Control& c, int by);
    void startTextYear(Control& c);
    bool offered(const Control& c) const;
    RptEngine* engine() const;
    std::string iniFile() const;

    RptFormDesc desc_;
    RptStart start_;
    std::shared_ptr<RptEngine> engine_;
    std::vector<std::unique_ptr<Control>> controls_;
    QCalendarWidget* calendar_ = nullptr;
    std::int16_t chosenUser_ = -1;
    std::int16_t chosenFor_ = 0;  // the report number chosenUser_ belongs to
    std::int16_t currentReportId() const;
    // The definition OK would print with, without asking the user.
    quillon::clsRptID definitionToPrint() const;
    quillon::clsRptPrintParams params_;
    QLabel* count_ = nullptr;
    bool restoring_ = false;
    bool fitted_ = false;
};

// Opens the form for the description modally; returns after it has closed.
void ShowRptParams(const RptFormDesc& desc, RptStart start, QWidget* parent = nullptr);
// Opens a new form for the description as a modeless window of `parent`
// (a menu choice: several may be open); it deletes itself when closed.
frmRptParams* OpenRptParams(const RptFormDesc& desc, RptStart start, QWidget* parent = nullptr);

}  // namespace kd::ui
