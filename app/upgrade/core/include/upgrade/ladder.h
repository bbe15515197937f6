#pragma once
// The upgrade ladder as data: each row a test on the stored stamp, the steps
// it runs (by name, in order) and whether it changes the files' structure.
// The common file's rows run at start, the agency rows at each opening; the
// tests are independent, so an old stamp runs every row from its version on.

#include <upgrade/version.h>

#include <string>
#include <vector>

namespace kd::upgrade {

enum class Test {
    // Common rows: major <= a, minor <= b, revision < n (Null read as 0).
    CommonBelow,
    // Agency rows; every test but Always and the Null ones fails on a Null field.
    Below10,         // 1.0.x < n
    AtMost10,        // 1.0.x <= n
    Below11,         // 1.1.x < n
    NullOrBelow10,   // any field Null, or 1.0.x < n
    NullOrRevision,  // any field Null, or revision < n whatever major and minor are
    Always,
};

struct LadderRow {
    int number;
    Test test;
    int n;
    std::vector<std::string> steps;
    bool structural = false;
    // The row holds only while the scheme file has no table of this name.
    std::string unlessSchemeTable = {};
    // CommonBelow only: the major and minor bounds.
    int majorAtMost = 1;
    int minorAtMost = 0;
};

const std::vector<LadderRow>& commonLadder();  // 5 rows
const std::vector<LadderRow>& agencyLadder();  // 61 rows, then the program's own

// Whether a row's test holds for a stamp (its table condition aside).
bool rowHolds(const LadderRow& row, const Stamp& stamp);
// The rows a stamp calls for, in ladder order.
std::vector<const LadderRow*> commonRowsFor(const Stamp& stamp);
std::vector<const LadderRow*> ladderFor(const Stamp& stamp);

// The steps of the common check around its version rows: the AGENT layout
// repair, the missing AGENT indexes, and the GENE_HELP steps of every start.
inline constexpr const char* kConvertAgentTable = "modLic_Conv.ConvertAgentTable";
inline constexpr const char* kConvertBranchTable = "modLic_Conv.ConvertBranchTable";
inline constexpr const char* kReindexAgent = "modLic1Indx.ReindexAgent";
inline constexpr const char* kUpgradeGeneHelpFields = "modLic_Conv.UpgradeGeneHelpFields";
inline constexpr const char* kConvertGeneHelpTable = "modLic_Conv.ConvertGeneHelpTable";
// The client-file field steps of every agency opening, after the ladder.
const std::vector<std::string>& agencyOpeningSteps();

// Every step name the ladders and checks call, each once.
std::vector<std::string> everyLadderStep();

}  // namespace kd::upgrade
