#include <nilsweep/sweep.h>

#include <kd/data/databases.h>

#include <dao/dao.h>
#include <dao/error.h>
#include <dao/text.h>
#include <dao/value.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace kd::nilsweep {

namespace {

constexpr const char* kSweepTitle = "Nilsweep";

// The value a Null of this type becomes; false when the type has none
// (binary, and dates, which have their own rule).
bool nilsweepFillValue(dao::DataType type, dao::Variant& value)
{
    switch (type) {
    case dao::DataType::Boolean:
    case dao::DataType::Byte:
    case dao::DataType::Integer:
    case dao::DataType::Long:
    case dao::DataType::Currency:
    case dao::DataType::Single:
    case dao::DataType::Double:
    case dao::DataType::LongBinary:
        value = dao::Variant(std::int32_t{0});
        return true;
    case dao::DataType::Text:
    case dao::DataType::Memo:
        value = dao::Variant(std::string());
        return true;
    default:
        return false;
    }
}

bool nilsweepIsSystemTable(const std::string& name)
{
    return dao::lower(name.substr(0, 4)) == "msys";
}

}  // namespace

std::vector<std::string> qualifyingFiles(const std::string& folder, const std::string& fileExt)
{
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::error_code ec;
    const std::string ext = dao::upper(fileExt);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        const std::string u = dao::upper(name);
        if (u.size() < ext.size() || u.compare(u.size() - ext.size(), ext.size(), ext) != 0) continue;
        if (u.find("REPO") != std::string::npos) continue;
        out.push_back(name);
    }
    // The order the user sees in the folder: by name, without regard to case.
    std::sort(out.begin(), out.end(),
              [](const std::string& a, const std::string& b) { return dao::upper(a) < dao::upper(b); });
    return out;
}

std::string percentCaption(double fileBar, int fileCount)
{
    if (fileCount <= 0) return "0% Complete";
    const long hundredths = static_cast<long>(std::floor(fileBar * 10000.0 / fileCount + 1e-9));
    char buf[32];
    if (hundredths % 100 == 0)
        std::snprintf(buf, sizeof buf, "%ld", hundredths / 100);
    else if (hundredths % 10 == 0)
        std::snprintf(buf, sizeof buf, "%ld.%ld", hundredths / 100, (hundredths % 100) / 10);
    else
        std::snprintf(buf, sizeof buf, "%ld.%02ld", hundredths / 100, hundredths % 100);
    return std::string(buf) + "% Complete";
}

double fileBarAfter(double barBefore, int tableIndex, int tableMax)
{
    const double whole = std::floor(barBefore + 1e-9);
    // A file of one table has a table bar without length: its one table
    // finishes the file.
    if (tableMax <= 0) return whole + 1.0;
    return whole + static_cast<double>(tableIndex) / tableMax;
}

std::string passwordForFile(const std::string& fileName)
{
    return data::databasePassword(data::fileKindOfName(fileName));
}

void processDatabase(const std::string& path, const std::string& password, const SweepOptions& options,
                     const SweepView& view, double& fileBar, int fileCount)
{
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::OpenOptions open;
    // Alone on the file: no one else writes it while its Nulls are cleared.
    open.exclusive = true;
    open.password = password;
    dao::Database db = ws.openDatabase(path, open);

    const std::vector<dao::TableDef> defs = db.tableDefs();
    std::vector<std::string> names;
    for (const auto& td : defs) names.push_back(td.name());
    if (view.tablesListed) view.tablesListed(names);
    const int tableMax = static_cast<int>(defs.size()) - 1;
    const double barBefore = fileBar;
    const bool datesToo = options.validateDate && options.product == "KALVO DUNET";
    const dao::Date zeroDate;
    const dao::Date cutOff = dao::Date::fromYmd(1900, 12, 31);

    try {
        dao::inTransaction(ws, {db}, [&] {
            for (int i = 0; i < static_cast<int>(defs.size()); ++i) {
                const dao::TableDef& td = defs[static_cast<std::size_t>(i)];
                const std::string table = td.name();
                const std::vector<dao::Field> fields = td.fields();
                if (!nilsweepIsSystemTable(table) && !td.isAttached() && !fields.empty()) {
                    if (view.tableStarted) view.tableStarted(table);
                    const std::string target = dao::bracketName(table);
                    for (const auto& f : fields) {
                        if (f.attributes() & dao::fattr::AutoIncrField) continue;  // counters keep their numbers
                        const std::string column = dao::bracketName(f.name());
                        dao::Variant fill;
                        if (f.type() == dao::DataType::Date) {
                            if (!datesToo) continue;
                            db.execute("UPDATE " + target + " SET " + column + " = ? WHERE " + column +
                                           " IS NULL OR " + column + " <= ?",
                                       dao::opt::FailOnError, {dao::Variant(zeroDate), dao::Variant(cutOff)});
                        } else if (nilsweepFillValue(f.type(), fill)) {
                            // A text field that refuses the empty text keeps its Nulls
                            // rather than failing the whole file.
                            if ((f.type() == dao::DataType::Text || f.type() == dao::DataType::Memo) &&
                                !f.allowZeroLength())
                                continue;
                            db.execute("UPDATE " + target + " SET " + column + " = ? WHERE " + column + " IS NULL",
                                       dao::opt::FailOnError, {fill});
                        }
                    }
                }
                fileBar = fileBarAfter(barBefore, i, tableMax);
                if (view.progressed) view.progressed(fileBar, i, tableMax, percentCaption(fileBar, fileCount));
            }
        });
    } catch (...) {
        fileBar = barBefore;
        db.close();
        throw;
    }
    if (defs.empty()) {
        fileBar = fileBarAfter(barBefore, 0, 0);
        if (view.progressed) view.progressed(fileBar, 0, 0, percentCaption(fileBar, fileCount));
    }
    db.close();
}

SweepResult processFolder(const std::string& folder, const SweepOptions& options, Dialogue& dialogue,
                          const SweepView& view)
{
    SweepResult result;
    const std::vector<std::string> files = qualifyingFiles(folder, options.fileExt);
    if (files.empty()) {
        dialogue.message("Wrong Project Selected", box::OkOnly, kSweepTitle);
        return result;
    }
    result.ran = true;
    const int count = static_cast<int>(files.size());
    double fileBar = 0.0;
    for (int n = 0; n < count; ++n) {
        const std::string& name = files[static_cast<std::size_t>(n)];
        const int k = static_cast<int>(std::floor(fileBar + 1e-9)) + 1;
        if (view.fileStarted) view.fileStarted(name, k, count);
        const std::string path = (std::filesystem::path(folder) / name).string();
        bool stop = false;
        std::string reason;
        try {
            processDatabase(path, passwordForFile(name), options, view, fileBar, count);
            ++result.filesCleared;
        } catch (const dao::Error& e) {
            switch (e.number()) {
            case dao::err::NotValidPassword:
                reason = e.description();
                stop = dialogue.message(e.description() + "! Do you want Process Continue with other DataBases ?",
                                        box::YesNo | box::Question, kSweepTitle) != box::Yes;
                break;
            case dao::err::FileInUse:
            case dao::err::FileAlreadyExclusive:
            case 3051:  // held exclusively elsewhere, or no permission
                reason = "DataBase file Already in use";
                dialogue.message(reason, box::OkOnly | box::Critical, kSweepTitle);
                break;
            default:
                reason = e.description();
                break;
            }
        } catch (const std::exception& e) {
            reason = e.what();
        }
        if (!reason.empty()) {
            result.failures.push_back(name + ": " + reason);
            // A skipped file still counts as gone by.
            fileBar = std::floor(fileBar + 1e-9) + 1.0;
            if (view.progressed) view.progressed(fileBar, 0, 0, percentCaption(fileBar, count));
        }
        if (stop) break;
    }
    if (view.finishing) view.finishing();
    std::string closing = "Process Complete";
    if (!result.failures.empty()) {
        closing += "\n\nNot cleared:";
        for (const auto& f : result.failures) closing += "\n" + f;
    }
    dialogue.message(closing, box::OkOnly | box::Information, kSweepTitle);
    return result;
}

}  // namespace kd::nilsweep
