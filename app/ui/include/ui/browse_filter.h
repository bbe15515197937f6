#pragma once
// What a list's filter panel is made of: its controls, the values they hold
// and the criteria those give the list's query.

// moc cannot read the C++20 library headers these pull in; it needs only the names.
#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/querydesc.h>
#endif

#include <ui/lookups.h>

#include <string>
#include <utility>
#include <vector>

namespace kd::ui {

// One control of the filter panel. Each gives named parameters to the query
// and, when `column` is set, a condition on that column; values are always
// bound, never written into the SQL.
struct BrowseFilter {
    enum class Kind {
        DateRange,  // two dates, both required, bound as `param` and `param2`
        Text,       // typed text; a blank box sets no condition
        Choice,     // one of `choices`; an Empty value means "all"
        Check,      // a check box; `whenOn` / `whenOff` are its conditions
        Combo,      // a data-bound combo over `lookup`; its code, -1 for none
    };
    // Equal: the text trimmed of blanks, compared whole. Number: the trimmed
    // text read as a number (anything else is refused with a message).
    enum class Match { StartsWith, Contains, Equal, Number };

    Kind kind = Kind::Text;
    std::string caption;
    // SQL expression over the query's columns the condition tests; "" when
    // the query's own text uses the parameters.
    std::string column;
    std::string param;   // DateRange: the From date
    std::string param2;  // DateRange: the Upto date
    Match match = Match::StartsWith;
    std::vector<std::pair<std::string, dao::Variant>> choices;
    // Choice: each choice's own condition ("" for none), and option buttons
    // of these names shown in place of a list (a choice named "" has no
    // button: on it no option is set).
    std::vector<std::string> choiceWhere;
    std::vector<std::string> choiceNames;
    // Choice: push buttons (named by choiceNames) in place of option buttons;
    // each press reads the list with its choice, even when it is the same.
    bool choiceButtons = false;
    // DateRange: a blank side puts no bound on that side.
    bool openEnded = false;
    std::string whenOn, whenOff;
    // Combo: where its rows come from (its record filter keeps placeholder
    // rows out) and the condition a chosen code sets, using :param; "" for
    // "column = :param". The parameter is always bound, -1 when nothing is
    // chosen, so another filter's condition may test it.
    Lookup lookup;
    std::string condition;
    // Combo: a push button of this caption beside it ("" for none), named
    // `clearName` with the tool tip `clearTip`, that clears the choice and
    // reads the list again.
    std::string clearCaption, clearName, clearTip;
    // Combo: text that names no row counts as none chosen, without a word
    // (else it is refused with a message and the list stays as it was).
    bool unmatchedIsNone = false;
    // The control's object name; "" for a made-up one. A date range's From
    // box takes `name`, its Upto box `name2`.
    std::string name;
    std::string name2;
    // The caption's label's object name, for a window whose labels are
    // looked up by name; "" leaves it unnamed.
    std::string labelName;
    // Where the panel puts it: a row (-1: a row of its own after the last)
    // and a pair of columns (label, control) in that row.
    int panelRow = -1;
    int panelColumn = 0;
    // A panel that refills on leaving (BrowseDesc::refillOnLeave): the value
    // taken as already acted on when the window opens (Null: the starting
    // value), and whether leaving refills even when nothing changed.
    dao::Variant remembered = dao::Null;
    bool refillAlways = false;
    // Combo: a change of its value (from the one the list was last read
    // with) drops the column filters (BrowseDesc::columnFilters).
    bool dropsColumnFilters = false;
    // Combo: offers only the rows whose `withinField` equals the code chosen
    // in the combo filter named `within` (every row while that one has
    // none). Another choice there reads the rows again, which clears this
    // one: at once when `withinClearsFirst`, so the list is read without it;
    // else as that combo is left, after the list is read.
    std::string within;
    std::string withinField;
    bool withinClearsFirst = false;
    // Text: the list is read again at each change of the trimmed text, as it
    // is typed (an Equal match lists nothing until the whole value is in).
    bool refillOnType = false;
    // First values: DateRange dates (Null: blank), Text text, Choice index,
    // Check state.
    dao::Variant initial = dao::Null;
    dao::Variant initial2 = dao::Null;

    // "col >= :From AND col < the day after :Upto", so times on the Upto day count.
    static BrowseFilter dateRange(std::string caption, std::string column, std::string from = "From",
                                  std::string upto = "Upto");
    // "col LIKE :param" with the text's wildcards taken literally; with no
    // column the parameter holds the text as typed.
    static BrowseFilter text(std::string caption, std::string column, std::string param,
                             Match match = Match::StartsWith);
    // "col = :param" unless the choice's value is Empty.
    static BrowseFilter choice(std::string caption, std::string column, std::string param,
                               std::vector<std::pair<std::string, dao::Variant>> choices);
    // The parameter is True/False; the condition is `whenOn` or `whenOff`.
    static BrowseFilter check(std::string caption, std::string param, std::string whenOff,
                              std::string whenOn = {});
    // "column = :param" (or `condition`) while a row is chosen.
    static BrowseFilter combo(std::string caption, Lookup lookup, std::string column, std::string param,
                              std::string condition = {});
};

// What the panel holds for one filter.
struct BrowseFilterValue {
    dao::Variant from = dao::Null, upto = dao::Null;  // DateRange
    std::string text;                                 // Text
    int choice = 0;                                   // Choice: index into choices
    bool checked = false;                             // Check
    dao::Variant code = -1;                           // Combo: -1 for none
};

// The parameters and the extra condition a query runs with.
struct BrowseCriteria {
    dao::QueryParams params;
    std::string where;  // "" for none
    // Read in place of the description's query when set: the same rows by
    // another plan, for a narrowing the query's own plan would walk into.
    std::string query;
    // This reading's rows kept once in a temporary table, in the list's
    // order, for its pages, count and totals: a query that groups a large
    // table, or reads most of it, then does so once a reading, not again for
    // the count and for each page. Served for a list of plain columns alone
    // (no worked-out column, record filter, page SQL or totalsSql); others
    // read as usual.
    bool readOnce = false;
};

}  // namespace kd::ui
