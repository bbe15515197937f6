/*
 * Runs the whole import as one unit: all steps succeed and are committed together, or nothing is
 * kept. The source tables, the workspace and the number counters are checked before the
 * transaction opens, and any exception is turned into failure text in the result. A dry run does
 * the same work and rolls it back at the end. The same code also makes a dated copy of the three
 * databases and words the result for the user.
 */
#include <upkeep/import_run.h>

#include <kd/data/current_agency.h>
#include <kd/data/lanctrl.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace kd::upkeep {

namespace {

using IrnStep = ImportReport (*)(const jet::Source&, ImportFiles&);

// The order matters: account steps look up clients and branches by name, so those are imported
// first. The entries run parallel to importStepTexts(), which is read with the same index; a step
// added to one needs its place in the other.
constexpr IrnStep kIrnSteps[] = {ImportFamilies, ImportIndividuals, ImportBranches, ImportMIS,
                                 ImportNscKvp,   ImportRD,          ImportTD};

// The counters the families and clients are numbered from. One missing would
// be told in a box by the draw, inside the run's transaction: looked for first.
bool irnCountersReady(ImportFiles& files)
{
    // DISTINCT makes several rows of one code count once, so 2 means that both counters exist and
    // not merely that two rows were found.
    dao::Recordset rs = files.common.openRecordset(
        "SELECT Count(DISTINCT Tabl_Code) FROM LAN_CTRL WHERE Agnt_Agrp = ? AND Tabl_Code IN (?, ?)",
        dao::RecordsetType::Snapshot, dao::opt::None,
        {dao::Variant(static_cast<int>(kd::gnDataAgntSno)), dao::Variant(int(data::modDWLanCtrl::LanTablCode::Family)),
         dao::Variant(int(data::modDWLanCtrl::LanTablCode::Individual))});
    const long n = rs.field(0).value().toLong();
    rs.close();
    return n == 2;
}

std::string irnFailure(const std::exception& e, const std::string& step)
{
    return (step.empty() ? std::string() : step + ": ") + e.what();
}

}  // namespace

const std::vector<std::string>& importSourceTables()
{
    static const std::vector<std::string> tables{"POSTOFFICE", "Customer", "MIS", "NscKvp", "PPF", "RDMAST", "TD"};
    return tables;
}

void checkImportSource(const jet::Source& source, const std::string& file)
{
    // Tests only that the tables exist and stops at the first one missing. Their columns are
    // checked later by the steps that read them.
    for (const std::string& t : importSourceTables()) {
        if (source.hasTable(t)) continue;
        if (file.empty()) throw jet::SourceError("The file has no table " + t);
        throw jet::SourceError(file + " does not hold the other program's data: it has no table " + t +
                               ". Choose the data file of that program.");
    }
}

// Each second text must begin with one blank, because RunImport drops its first character when it
// uses it to name a failed step.
const std::vector<ImportStepText>& importStepTexts()
{
    static const std::vector<ImportStepText> texts{
        {" Importing Family Table in Process..plz wait..", " Family Table Complete"},
        {" Importing Individual Table in Process..plz wait..", " Individual Table Complete"},
        {" Importing Branch Master Table in Process..plz wait..", " Branch Master Table Complete"},
        {"Importing MIS Table in Process..plz wait..", " MIS Table Complete"},
        {"Importing KVP/NSC Table in Process..plz wait..", " NSC/KVP Table Complete"},
        {"Importing RD Table in Process..plz wait..", " RD Table Complete"},
        {"Importing FD Table in Process..plz wait..", " FD Table Complete"},
    };
    return texts;
}

ImportRunResult RunImport(const jet::Source& source, ImportFiles& files, bool dryRun, const ImportProgress& progress)
{
    ImportRunResult result;
    try {
        checkImportSource(source);
    } catch (const std::exception& e) {
        result.failure = e.what();
        return result;
    }
    // The run commits or rolls back by itself, so it refuses to start within a transaction that
    // belongs to someone else.
    if (!files.ws || files.ws.inTransaction()) {
        result.failure = "The import cannot run inside another transaction.";
        return result;
    }
    try {
        if (!irnCountersReady(files)) {
            result.failure = "The agency has no next numbers for its families and clients.";
            return result;
        }
    } catch (const std::exception& e) {
        result.failure = e.what();
        return result;
    }
    std::string step;
    try {
        // All three databases join the one transaction, since a step may read or write in more
        // than one of them.
        files.ws.beginTrans({files.common, files.agent, files.pos});
    } catch (const std::exception& e) {
        result.failure = irnFailure(e, step);
        return result;
    }
    try {
        const auto& texts = importStepTexts();
        for (std::size_t i = 0; i < std::size(kIrnSteps); ++i) {
            // Empty while a step is running, which tells the handler below to take the label from
            // the number of finished reports.
            step.clear();
            if (progress) progress(static_cast<int>(i), texts[i].running);
            ImportReport r = kIrnSteps[i](source, files);
            // Copied before the report is moved away in the next statement.
            step = r.step;
            result.reports.push_back(std::move(r));
            // Reports the number of finished steps, so the values after each step run from 1 to 7.
            if (progress) progress(static_cast<int>(i + 1), texts[i].done);
        }
        // A failure in the commit or rollback belongs to no step and is told without a label.
        step.clear();
        if (dryRun) {
            // The rows were really inserted up to here, so the counts and notes of a dry run come
            // from the same path as a real one.
            files.ws.rollback();
        } else {
            files.ws.commitTrans();
        }
        result.completed = true;
    } catch (const std::exception& e) {
        // Nothing of a run that did not go through is kept.
        if (files.ws.inTransaction()) files.ws.rollback();
        // The number of reports equals the index of the step that threw. With three reports the
        // fourth text is taken, giving "MIS Table Complete" as the label. With all seven present
        // there is no text to take.
        const std::string at = result.reports.size() < std::size(kIrnSteps)
                                   ? importStepTexts()[result.reports.size()].done.substr(1)
                                   : std::string();
        result.failure = irnFailure(e, step.empty() ? at : step);
        result.completed = false;
    }
    return result;
}

std::string CopyImportFiles(const ImportFiles& files, const std::string& parent)
{
    namespace fs = std::filesystem;
    const dao::Date now = dao::Date::now();
    char stamp[40];
    // The time is written with hyphens because Windows does not allow colons in file names.
    std::snprintf(stamp, sizeof stamp, "Import copy %04d-%02d-%02d %02d-%02d-%02d", now.year(), now.month(), now.day(),
                  now.hour(), now.minute(), now.second());
    fs::path folder = fs::path(parent) / stamp;
    // A second copy within the same second gets " (2)" after its name, the next " (3)", so an
    // existing folder is never reused.
    for (int n = 2; fs::exists(folder); ++n) folder = fs::path(parent) / (std::string(stamp) + " (" + std::to_string(n) + ")");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) dao::raise(3044, "Import", "Could not make the folder '" + folder.string() + "'.");
    for (const dao::Database* db : {&files.common, &files.agent, &files.pos})
        db->copyTo((folder / fs::path(db->name()).filename()).string());
    return folder.string();
}

// The counts of all steps come first and the notes after them. A report with 12 imported, 3
// skipped and 2 notes reads "MIS: 12 imported, 3 imported before, 2 noted"; parts that are zero
// are left out, except the first.
std::vector<std::string> importSummary(const ImportRunResult& result, bool dryRun)
{
    std::vector<std::string> lines;
    for (const ImportReport& r : result.reports) {
        std::string line = r.step + ": " + std::to_string(r.imported) + (dryRun ? " to import" : " imported");
        if (r.skipped) line += ", " + std::to_string(r.skipped) + " imported before";
        if (!r.notes.empty()) line += ", " + std::to_string(r.notes.size()) + " noted";
        lines.push_back(line);
    }
    for (const ImportReport& r : result.reports)
        for (const std::string& n : r.notes) lines.push_back(r.step + ": " + n);
    return lines;
}

}  // namespace kd::upkeep
