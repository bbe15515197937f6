// Branches of the post office named by the other program's client and
// account tables, added to the common file once per name.

#include <upkeep/import.h>
#include <upkeep/import_rules.h>

#include <dao/text.h>

#include <cstdint>
#include <string>

namespace kd::upkeep {

namespace {

namespace imp = import;

// Brnc_NameD, the name printed, holds 45 characters.
constexpr std::size_t kBrnPrintChars = 45;

struct BrnSource {
    const char* table;
    int position;  // the branch name's column, counted from 0
};
// The order matters: a name in several tables is added from the first that holds it, which fixes
// its spelling and its number; the later tables then find it.
constexpr BrnSource kBrnSources[] = {{"Customer", 6}, {"MIS", 6}, {"NscKvp", 7}, {"TD", 6}};

}  // namespace

// Walks the four tables row by row and adds a branch for each name findBranch does not know. A
// known name is passed over without counting in report.skipped, so running it again over the same
// source adds nothing.
ImportReport ImportBranches(const jet::Source& source, ImportFiles& files)
{
    imp::needRunTransaction(files, "Branch Master");
    ImportReport report;
    report.step = "Branch Master";
    const dao::Variant empty{std::string()};
    const dao::Variant none{std::int16_t(-1)};
    for (const BrnSource& from : kBrnSources) {
        const jet::Table t = source.readTable(from.table);
        // Stops the step when the table as a whole is too narrow; a single row may still be
        // shorter, which is tested below.
        const int at = imp::needPosition(t, from.position);
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            // A row that ends before the column reads as Null, hence as an empty name, and is
            // passed over.
            const std::string name = dao::trim(imp::cellText(at < static_cast<int>(t.rows[r].size()) ? t.rows[r][at] : std::nullopt));
            // A row without a branch name names no branch.
            if (name.empty()) continue;
            // Found, this run's additions included: each name once.
            if (imp::findBranch(files, name)) continue;
            // findBranch compares the same first 50 characters, so two longer names that differ
            // only after them share one branch: the first is added and noted, the second is found.
            const std::string stored = imp::midChars(name, 0, imp::kBranchChars);
            if (stored != name)
                report.notes.push_back("branch name " + name + " cut to " + std::to_string(imp::kBranchChars) +
                                       " characters (" + t.name + " row " + std::to_string(r + 1) + ")");
            // The number is the largest in the table plus one, so each row must be added before
            // the next number is drawn; two draws in a row would give the same number.
            const std::int32_t sno = imp::nextBranchId(files);
            // The name goes in twice, cut to different widths. A name of 48 characters is whole in
            // Brnc_Name but loses its last three in Brnc_NameD, and no note is made of that.
            files.common.addRow("BranchMaster", {
                                                    {"Brnc_NameD", dao::Variant(imp::midChars(name, 0, kBrnPrintChars))},
                                                    {"Brnc_Sno", dao::Variant(static_cast<std::int16_t>(sno))},
                                                    {"BR_TYPE", dao::Variant(std::int16_t(0))},
                                                    {"BR_DESIGNA", empty},
                                                    {"CNT_Title", empty},
                                                    {"Cnt_TitleCode", none},
                                                    {"CNT_Name", empty},
                                                    {"BRH_TitleCode", none},
                                                    {"BRH_Name", empty},
                                                    {"BR_Phone", empty},
                                                    {"BR_BranchOf", dao::Variant(std::string("   R"))},
                                                    {"BR_HeadBranch", dao::Variant(std::uint8_t(0))},
                                                    {"Brnc_Name", dao::Variant(stored)},
                                                    {"Brnc_Add1", empty},
                                                    {"Brnc_Add2", empty},
                                                    {"Brnc_Add3", empty},
                                                    {"Brnc_Add4", empty},
                                                    {"Brnc_Mobil", empty},
                                                    {"Brnc_FaxNo", empty},
                                                    {"Brnc_PinCode", empty},
                                                    {"Brnc_City", none},
                                                    {"Brnc_State", none},
                                                });
            ++report.imported;
        }
    }
    return report;
}

}  // namespace kd::upkeep
