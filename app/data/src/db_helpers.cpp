#include <kd/data/db_helpers.h>

#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <kd/data/rates_merge.h>
#include <kd/data/schema.h>

#include <dao/error.h>
#include <dao/text.h>

#include <filesystem>

namespace kd::data {

bool sameName(std::string_view a, std::string_view b) { return dao::iequals(a, b); }

void setAttributesNormal(const std::string& path) {
    namespace fs = std::filesystem;
    if (!fs::exists(path)) dao::raise(53, "SetAttr", "File not found");
    fs::permissions(path, fs::perms::owner_write | fs::perms::owner_read, fs::perm_options::add);
}

void createDescribedTable(dao::Database& db, const TableDesc& desc, const std::function<void()>& rows) {
    dao::TableDef def = appendTable(db, desc);
    if (rows) rows();
    if (!desc.indexes.empty()) appendIndexes(def, desc.indexes);
}

}  // namespace kd::data

namespace kd::data::ComnConvZenw {

long RecordCount(dao::Recordset& rs) {
    long result = 0;
    try {
        if (rs.bof() || rs.eof()) {
            if (rs.bof() && rs.eof()) return 0;
            if (rs.eof())
                rs.movePrevious();
            else
                rs.moveNext();
        }
        if (rs.recordCount() > 0) {
            rs.moveFirst();
            rs.moveLast();
            result = rs.recordCount();
        }
    } catch (const dao::Error& e) {
        showMessage("KALVO DUNET", e.description());
    } catch (const std::exception& e) {
        showMessage("KALVO DUNET", e.what());
    }
    return result;
}

bool TableExists(dao::Database& db, const std::string& tableName) {
    // A look-up in the file's catalogue of names: no table definition is read.
    return db.hasTable(tableName);
}

bool IndexExists(dao::TableDef& tableDef, const std::string& indexName) {
    for (const auto& index : tableDef.indexes())
        if (sameName(index.name(), indexName)) return true;
    return false;
}

void OpenRatesDatabase() {
    namespace fs = std::filesystem;
    const std::string path = gsRatesFile;
    const std::string password = databasePassword(FileKind::Rates);
    // The shipped rows reach the installation's file first: made from them
    // when missing, else merged without undoing the user's own edits. A merge
    // that fails leaves the file as it was, and it opens as before; the user
    // is told, so new rates that did not arrive are not taken for granted.
    const std::string shipped = rates::shippedRatesFileFor(path);
    std::string failure;
    try {
        if (fs::exists(shipped)) {
            if (fs::exists(path)) setAttributesNormal(path);
            rates::takeInShippedRates(shipped, path, password);
        }
    } catch (const dao::Error& e) {
        failure = e.description();
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (!failure.empty()) {
        const std::string name = fs::path(path).filename().string();
        showMessage("KALVO DUNET", "The rates that came with this version could not be taken in (" + failure + ").\n" +
                                       (fs::exists(path) ? "The rates already in " + name + " stay in use."
                                                         : name + " could not be made."));
    }
    try {
        if (!fs::exists(path)) return;
        setAttributesNormal(path);
        dao::OpenOptions options;
        options.password = password;
        auto ws = dao::Engine::instance().defaultWorkspace();
        try {
            gdbRates = ws.openDatabase(path, options);
        } catch (const dao::Error& e) {
            if (e.number() != dao::err::DatabaseCorrupt) return;
            dao::Engine::instance().repairDatabase(path, options.password);
            gdbRates = ws.openDatabase(path, options);
        }
    } catch (...) {
        // Silent by design: callers test gdbRates and may try again.
    }
}

}  // namespace kd::data::ComnConvZenw
