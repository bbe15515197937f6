#pragma once
// The definitions users made (copies and new layouts; System_Created False):
// the rows the deletion list shows, and their deletion. Shipped definitions
// are never listed and never deleted here.

#include <quillon/rpt_main.h>
#include <quillon/rpt_paint.h>

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace quillon {

struct RptUserDefinitionRow {
    RptDefinitionKey key;
    std::int16_t nRptOrgUserID = -1;
    std::string sRptName;
    std::string sRptShort;
    std::string sPrinterName;    // "" when the code is not in Printers
    std::string sPaperSizeName;  // "" when the code is not in PaperSizes
};

// Every user-made definition of the open file, by identity.
std::vector<RptUserDefinitionRow> rptUserDefinitions(clsRptMain& main);

// A sub-report item of `parent` that prints `subReport`.
struct RptSubReportUse {
    RptDefinitionKey subReport;
    RptDefinitionKey parent;
    bool parentIsUserMade = false;
    bool operator==(const RptSubReportUse&) const = default;
};

struct RptDeletion {
    enum class Outcome {
        Deleted,         // every definition in `deleted` is gone
        SubReportInUse,  // nothing deleted: see `inUse`
        NotUserMade,     // nothing deleted: a chosen one is shipped or missing
    };
    Outcome outcome = Outcome::Deleted;
    std::vector<RptDefinitionKey> deleted;  // in identity order
    std::vector<RptSubReportUse> inUse;     // uses by parents that were not chosen
};

// Deletes the chosen user-made definitions (their rows in the four
// definition tables and their default rows) in one transaction; a failure
// keeps everything and rethrows. A chosen sub-report that a parent not
// chosen still uses is refused, unless `withUsingParents` (the user agreed
// to delete both): then the user-made parents go too, and a shipped parent
// still refuses.
RptDeletion rptDeleteUserDefinitions(clsRptMain& main, const std::vector<RptDefinitionKey>& chosen,
                                     bool withUsingParents = false);

}  // namespace quillon
