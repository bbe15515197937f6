#include <ui/lookups.h>

#include <ui/qdblist.h>

#include <kd/data/databases.h>
#include <kd/data/recordfilter.h>
#include <widgets/qdbcombo.h>

#include <dao/text.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace kd::ui {

namespace {

Lookup masterLookup(std::string name, std::string caption, bool agencyFile, std::string table, std::string code,
              std::string nameField, std::string codeIndex, std::string nameIndex, std::int32_t filterId)
{
    Lookup l;
    l.name = std::move(name);
    l.caption = std::move(caption);
    l.agencyFile = agencyFile;
    l.table = std::move(table);
    l.codeField = std::move(code);
    l.nameField = std::move(nameField);
    l.codeIndex = std::move(codeIndex);
    l.nameIndex = std::move(nameIndex);
    l.filterId = filterId;
    return l;
}

const std::vector<Lookup>& lookupTable()
{
    namespace F = data::ListFilterId;
    static const std::vector<Lookup> table = [] {
        std::vector<Lookup> t{
            masterLookup(look::Agencies, "Agent Index", false, "AGENT", "Agnt_Sno", "Agnt_Name", "O_AGNT_SNO",
                   "O_AGNT_NAME", F::AgentOther),
            masterLookup(look::Branches, "Branch Index", false, "BRANCH", "Brnc_Sno", "Brnc_Name", "O_BRNC_SNO",
                   "O_BRNC_NAME", F::Branch),
            masterLookup(look::BranchMaster, "Branch Index", false, "BranchMaster", "Brnc_Sno", "Brnc_Name", "O_BRNC_SNO",
                   "O_BRNC_NAME", F::Branch),
            masterLookup(look::Banks, "Bank Index", false, "Bank_Mast", "Bank_Sno", "Bank_Name", "O_BANK_SNO",
                   "O_BANK_NAME", F::None),
            masterLookup(look::Clients, "Individual Index", true, "INDIVIDUAL", "Indv_Sno", "Indv_NmPst", "O_INDV_SNO",
                   "O_INDV_NMPST", F::Individual),
            masterLookup(look::Families, "Group Index", true, "FAMILY", "Fmly_Sno", "Fmly_NmPst", "O_FMLY_SNO",
                   "O_FMLY_NMPST", F::Family),
            masterLookup(look::FamilyNames, "Group Index", true, "FAMILY", "Fmly_Sno", "Fmly_Name", "O_FMLY_SNO",
                   "O_FMLY_NAME", F::Family),
            masterLookup(look::BankCodes, "Bank Index", false, "Bank_Mast", "Bank_Sno", "Bank_Code", "O_BANK_SNO",
                   "O_BANK_CODE", F::None),
            masterLookup(look::EveryBranch, "Branch Index", false, "BranchMaster", "Brnc_Sno", "Brnc_Name", "O_BRNC_SNO",
                   "O_BRNC_NAME", F::None),
        };
        // A branch without a print name shows its name.
        for (Lookup& l : t)
            if (l.name == look::BranchMaster || l.name == look::EveryBranch) l.nameFallback = "Brnc_NameD";
        Lookup localities = codeList(12, true);
        localities.name = look::Localities;
        t.push_back(std::move(localities));
        return t;
    }();
    return table;
}

// Rows of one help type; code 1 is the list's own new-entry row.
void filterCodeList(widgets::QDBCombo* combo, int helpType, bool codeOne)
{
    QObject::connect(combo, &widgets::QDBCombo::RowFilter, combo, [helpType, codeOne](dao::Recordset& r, bool* accept) {
        if (!*accept) return;  // hidden by another condition
        const long code = r.value("Help_Code").toLong();
        *accept = r.value("Help_Type").toLong() == helpType && (code > 1 || (codeOne && code == 1));
    });
}

}  // namespace

const Lookup& lookup(const std::string& name)
{
    for (const Lookup& l : lookupTable())
        if (dao::iequals(l.name, name)) return l;
    throw std::invalid_argument("No look-up named " + name);
}

Lookup codeList(int helpType, bool codeOne)
{
    Lookup l = masterLookup("CodeList" + std::to_string(helpType), "", false, "GENE_HELP", "Help_Code", "Help_Desc",
                      "O_GHLP_TYPE_CODE", "O_GHLP_TYPE_DESC", 0);
    l.helpType = helpType;
    l.codeOne = codeOne;
    return l;
}

dao::Database& lookupFile(const Lookup& l)
{
    if (l.schemeFile) return gdbPos;
    return l.agencyFile ? gdbAgent : gdbCommon;
}

namespace {

// fillCombo; the table opened for a combo that reads its rows when first used
// only when `keepTable` (the caller closes it with the form).
dao::Recordset fillComboOf(widgets::QDBCombo* combo, const Lookup& l, dao::Database& db, bool keepTable)
{
    static clsQDBCombo recordFilter;
    combo->CodeField = l.codeField;
    combo->NameField = l.nameField;
    combo->NameFallbackField = l.nameFallback;
    combo->CodeOrder = l.codeIndex;
    combo->NameOrder = l.nameIndex;
    if (l.isCodeList()) {
        combo->Prefix = dao::Variant(l.helpType);
        filterCodeList(combo, l.helpType, l.codeOne);
    } else {
        combo->CallBack = &recordFilter;
        combo->FilterID = l.filterId;
    }
    if (!db || !db.isOpen()) return {};
    const bool throughTable = l.isCodeList() || combo->hasRowFilter();
    dao::Recordset rs;
    if (throughTable || keepTable) {
        rs = db.openRecordset(l.table, dao::RecordsetType::Table);
        rs.setIndex(l.codeIndex);
    }
    if (throughTable) {
        combo->setRecordSource(rs);
        return rs;
    }
    // Only the columns shown and those the record filter reads, and only
    // when the combo is first used.
    std::vector<std::string> columns{l.codeField, l.nameField};
    if (!l.nameFallback.empty()) columns.push_back(l.nameFallback);
    for (auto& f : data::modLicGetDF::RecordFilterFields(l.filterId))
        if (std::find(columns.begin(), columns.end(), f) == columns.end()) columns.push_back(std::move(f));
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + columns[i];
    sql += " FROM " + l.table + " ORDER BY " + l.codeField;
    combo->setDeferredSource([file = db, sql]() mutable -> dao::Recordset {
        if (!file || !file.isOpen()) return {};
        return file.openRecordset(sql, dao::RecordsetType::Snapshot);
    });
    return rs;
}

}  // namespace

dao::Recordset fillCombo(widgets::QDBCombo* combo, const Lookup& l, dao::Database& db)
{
    return fillComboOf(combo, l, db, true);
}

dao::Recordset setUpCombo(widgets::QDBCombo* combo, const Lookup& l)
{
    return fillComboOf(combo, l, lookupFile(l), false);
}

dao::Recordset fillCombo(widgets::QDBCombo* combo, const Lookup& l, dao::Database& db, LookupCondition condition)
{
    if (condition)
        QObject::connect(combo, &widgets::QDBCombo::RowFilter, combo,
                         [condition = std::move(condition)](dao::Recordset& r, bool* accept) {
                             if (*accept) *accept = condition(r);
                         });
    return fillCombo(combo, l, db);
}

Lookup everyRow(Lookup l)
{
    l.filterId = data::ListFilterId::None;
    return l;
}

}  // namespace kd::ui
