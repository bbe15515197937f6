#pragma once
// An older installation's Jet data file turned into one of our own data
// files, rows and stamps included, so that the upgrade can bring it forward.

#include <functional>
#include <string>
#include <vector>

namespace kd::jet {

struct ConvertOptions {
    // Called after each table is written, inside the transaction (tests
    // make a conversion fail half-way through it).
    std::function<void(const std::string& table)> afterTable;
    // The tables every file of the kind it stands for has had since the
    // oldest release, and that kind as the refusal names it ("a scheme
    // file"): a Jet file without one of them is another program's or another
    // kind's, and is refused before anything is written.
    std::vector<std::string> requiredTables;
    std::string kind;
};

// Reads every table of the Jet file at `path` (which may carry `password`)
// and writes them, with their column types and Text sizes, into a new data
// file under `password`, in one transaction. The Jet file is then kept
// beside as `<file>.jet` and the new file takes its name. On any failure
// (a damaged file or table, one without the required tables) nothing is
// written: the Jet file stays as it was and SourceError names it.
// Answers the path the Jet file was kept under.
std::string convertJetFile(const std::string& path, const std::string& password,
                           const ConvertOptions& options = {});

}  // namespace kd::jet
