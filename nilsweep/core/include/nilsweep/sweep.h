#pragma once
// The null-removal pass: every data file of the product in one folder, each
// opened alone, its user tables' Nulls replaced by a value of the field's
// type in one transaction. Widget-free: it asks and reports through Dialogue
// and tells its progress through SweepView.

#include <functional>
#include <string>
#include <vector>

namespace kd::nilsweep {

// Message styles and answers, the values of the program's message boxes.
namespace box {
constexpr int OkOnly = 0;
constexpr int YesNo = 4;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Information = 64;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace box

struct Dialogue {
    virtual ~Dialogue() = default;
    virtual int message(const std::string& text, int style, const std::string& title) = 0;
};

// What the window shows while the pass works; any member may be left empty.
struct SweepView {
    std::function<void(const std::string& file, int k, int count)> fileStarted;
    std::function<void(const std::vector<std::string>& tables)> tablesListed;
    std::function<void(const std::string& table)> tableStarted;
    // After each table (and once for a skipped file): the file bar, the
    // table bar, the table bar's maximum, and the percentage caption.
    std::function<void(double fileBar, int tableIndex, int tableMax, const std::string& percent)> progressed;
    // The walk is over, before its closing message.
    std::function<void()> finishing;
};

struct SweepOptions {
    std::string product = "KALVO DUNET";
    std::string fileExt = ".QDW";
    bool validateDate = false;
};

// The files of `folder` the pass treats, in listing order: the product's
// extension in any case, never a report-definition file ("REPO").
std::vector<std::string> qualifyingFiles(const std::string& folder, const std::string& fileExt);

// "37.5% Complete": the share of the file bar, cut to hundredths.
std::string percentCaption(double fileBar, int fileCount);

// Where the file bar stands after table `tableIndex` of a file whose table
// bar runs to `tableMax`; `barBefore` is its value before the file.
double fileBarAfter(double barBefore, int tableIndex, int tableMax);

// The password of a data file by its kind (the installation's settings).
std::string passwordForFile(const std::string& fileName);

struct SweepResult {
    bool ran = false;              // false: no file of the product in the folder
    int filesCleared = 0;
    std::vector<std::string> failures;  // "file: reason", in listing order
};

// The whole walk, closing message included.
SweepResult processFolder(const std::string& folder, const SweepOptions& options, Dialogue& dialogue,
                          const SweepView& view = {});

// One file, opened exclusively with `password`; throws dao::Error when it
// cannot be opened or cleared (nothing of it is then changed).
void processDatabase(const std::string& path, const std::string& password, const SweepOptions& options,
                     const SweepView& view, double& fileBar, int fileCount);

}  // namespace kd::nilsweep

namespace kd::nilsweep {
// Provides the data files' passwords from the installation settings of
// `programFolder` ([Passwords]), as the main program reads them.
void loadInstallationPasswords(const std::string& programFolder);
}  // namespace kd::nilsweep
