#pragma once
// Brings an agency's report-definition file up to the definitions a newer
// release ships: new and changed printers, paper sizes, item types, report
// ids, section and group layouts of the users' copies, pictures, and the
// shipped charts' withdrawals; the tables and columns an older file lacks.
//
// The run is one write transaction on the agency's file: a failing stage
// leaves the file as it was, unstamped, so the next opening tries again. A
// numbered copy of the file is made first and never deleted here. The
// shipped file is only read. Messages (the copy, a failure, charts kept) are
// shown once the transaction has ended.

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace quillon {

struct RptConversionResult {
    bool ran = false;     // the agency's file was older and a run took place
    bool ok = true;       // false: the run failed and was undone
    std::string failure;  // the failing stage's prefix and the error
    std::string backup;   // the copy made before the run
    // Charts the user changed that the shipped file withdraws: kept.
    std::vector<std::string> keptCharts;
    // The compaction after a successful run failed (the file is converted).
    std::string compactError;
};

// A definition layout number as the stages compare it: the files of this
// program carry 1 and have had every column (Fld_Id included) from the
// start, so they count as 105.
long rptLayoutNumber(long stored);

class clsRptConv {
public:
    clsRptConv(std::string shippedFile, std::string userFile);

    // Runs when the shipped file's VersionNo is higher than the agency's (or
    // the agency's is empty). displayErrMsg: a failure is shown as well.
    RptConversionResult ConvertMDBs(bool displayErrMsg, QWidget* host = nullptr);

    long RptUserVersionNo() const { return userLayout_; }
    long RptPkgVersionNo() const { return pkgLayout_; }

    // The stage prefixes in run order ("Printers: ", ...).
    static const std::vector<std::string>& StagePrefixes();
    // For the checks of the rollback: the stage with this prefix raises an
    // engine error after its work.
    void FailStageForTest(const std::string& prefix) { failAt_ = prefix; }

private:
    struct Run;
    std::string shippedFile_;
    std::string userFile_;
    long userLayout_ = 0;
    long pkgLayout_ = 0;
    std::string failAt_;
};

// The name of the next copy of `userFile`: its folder, its name without the
// extension, "_", the next free five-digit number and ".Tmp". Copies of
// earlier runs stay.
std::string rptNextBackupName(const std::string& userFile);

}  // namespace quillon
