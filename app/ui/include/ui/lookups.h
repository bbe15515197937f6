#pragma once
// The look-ups, named once: where a coded master's rows come from (file,
// table, code and name columns, indexes, record filter). An entry form's code
// combo, a report-parameter picker and a list picker over the same look-up
// offer the same rows. A code list (GENE_HELP of one help type) is a look-up
// too, made by codeList().

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <cstdint>
#include <functional>
#include <string>

namespace kd::widgets {
class QDBCombo;
}

namespace kd::ui {

struct Lookup {
    std::string name;
    std::string caption;      // the list picker's title
    bool agencyFile = false;  // the agency file's table, else the common file's
    bool schemeFile = false;  // the scheme data file's (before agencyFile)
    std::string table;
    std::string codeField, nameField;
    std::string nameFallback;  // shown when a row's name is blank
    std::string codeIndex, nameIndex;
    std::int32_t filterId = 0;  // the record filter (data::ListFilterId)
    int helpType = 0;           // a code list: its help type
    bool codeOne = false;       // a code list offers code 1, its new-entry row

    bool isCodeList() const { return helpType != 0; }
};

// The names of the table's look-ups.
namespace look {
inline constexpr const char* Agencies = "Agencies";          // AGENT
inline constexpr const char* Branches = "Branches";          // BRANCH
inline constexpr const char* BranchMaster = "BranchMaster";  // BranchMaster: its name when no print name
inline constexpr const char* Banks = "Banks";                // Bank_Mast
inline constexpr const char* BankCodes = "BankCodes";        // Bank_Mast by its short codes
inline constexpr const char* EveryBranch = "EveryBranch";    // BranchMaster, its placeholder row too
inline constexpr const char* Clients = "Clients";            // INDIVIDUAL
inline constexpr const char* Families = "Families";          // FAMILY
inline constexpr const char* FamilyNames = "FamilyNames";    // FAMILY: the group's name, not its name with post
inline constexpr const char* Localities = "Localities";      // code list 12
}  // namespace look

// The look-up of that name; std::invalid_argument for a name not in the table.
const Lookup& lookup(const std::string& name);
// The code list of `helpType`, offering code 1 only with `codeOne`.
Lookup codeList(int helpType, bool codeOne = false);

// The file a look-up reads now: the open scheme data file, the agency's or the common file.
dao::Database& lookupFile(const Lookup& l);

// Sets `combo` up for the look-up and reads its rows from `db` (nothing
// when the file is not open): the recordset it reads, for the caller to
// close with the form.
dao::Recordset fillCombo(widgets::QDBCombo* combo, const Lookup& l, dao::Database& db);
inline dao::Recordset fillCombo(widgets::QDBCombo* combo, const Lookup& l) { return fillCombo(combo, l, lookupFile(l)); }
// As fillCombo, but a combo that reads its rows when first used opens
// nothing until then. Gives back the table a combo reads its rows through
// (a code list, a row filter), for the caller to close with the form; else none.
dao::Recordset setUpCombo(widgets::QDBCombo* combo, const Lookup& l);

// A window's own narrowing of a look-up's rows (false hides the row); it
// reads fields of the current row only.
using LookupCondition = std::function<bool(dao::Recordset&)>;
// As fillCombo, offering only the rows `condition` also accepts.
dao::Recordset fillCombo(widgets::QDBCombo* combo, const Lookup& l, dao::Database& db, LookupCondition condition);
inline dao::Recordset fillCombo(widgets::QDBCombo* combo, const Lookup& l, LookupCondition condition)
{
    return fillCombo(combo, l, lookupFile(l), std::move(condition));
}
// The look-up without its record filter: every row, placeholders included.
Lookup everyRow(Lookup l);

}  // namespace kd::ui
