/*
 * Walks the scheme files of the agencies listed in the common database and hands each one, opened,
 * to a callback that can end the walk. MarkSBRateChangeEverywhere uses that walk to note in the
 * files found from which date savings interest is to be rebuilt. Where the shared gdbPos already
 * has a file open, that connection is used in place of a second one.
 */
#include <kd/data/scheme_files.h>

#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <kd/data/rules_codes.h>

#include <filesystem>
#include <vector>

namespace kd::data {

namespace {

// Compares the files themselves, so two spellings of one path match; a comparison that fails
// counts as not open.
bool schemeFileIsOpen(const std::string& path)
{
    if (!kd::gdbPos || !kd::gdbPos.isOpen()) return false;
    std::error_code ec;
    return std::filesystem::equivalent(kd::gdbPos.name(), path, ec);
}

}  // namespace

// Returns false only when fn asked to stop; an agency without a number text or without a file is
// passed over.
bool ForEachSchemeFile(const std::function<bool(dao::Database& db, const std::string& nn)>& fn, bool readOnly)
{
    dao::Database& common = kd::gdbCommon;
    std::vector<std::int16_t> owners;
    {
        dao::Recordset rs = common.openRecordset("SELECT Agnt_Sno FROM AGENT WHERE Agnt_Agrp = 2 AND Agnt_Sno > 2"
                                                 " ORDER BY Agnt_Sno",
                                                 dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) owners.push_back(rs["Agnt_Sno"].toInt());
        rs.close();
    }
    for (std::int16_t owner : owners) {
        const std::string nn = AgntServ::GetAgencyNoText(owner);
        if (nn.empty()) continue;
        const std::string path = joinPath(kd::gsDataFolder, "POS" + nn + ".QDW");
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        bool goOn = true;
        // The shared connection is handed over as it stands: readOnly does not apply to it, and it
        // is not closed here.
        if (schemeFileIsOpen(path)) {
            goOn = fn(kd::gdbPos, nn);
        } else {
            dao::OpenOptions o;
            o.readOnly = readOnly;
            o.password = databasePassword(FileKind::Pos);
            dao::Database db = common.workspace().openDatabase(path, o);
            try {
                goOn = fn(db, nn);
            } catch (...) {
                db.close();
                throw;
            }
            db.close();
        }
        if (!goOn) return false;
    }
    return true;
}

void MarkSBRateChange(dao::Date from, dao::Database& db)
{
    if (!db.hasTable("SB_Main") || !db.tableDef("SB_Main").hasField(kSBRebuildColumn)) return;
    from = from.dateOnly();
    const std::string col = kSBRebuildColumn;
    // A closed or transferred account has been paid out or handed over:
    // rebuilding its interest would leave money on an account that holds none.
    namespace st = rules::AcntStatus;
    // The earliest date wins: with from at 1 April a stored 1 July falls to 1 April, but a stored
    // 1 January stays.
    db.execute("UPDATE SB_Main SET " + col + " = ? WHERE (" + col + " IS NULL OR " + col +
                   " > ?) AND (Status IS NULL OR Status NOT IN (?, ?))",
               dao::opt::FailOnError, {from, from, std::int32_t{st::Matured}, std::int32_t{st::Transferred}});
}

void MarkSBRateChangeEverywhere(dao::Date from)
{
    ForEachSchemeFile(
        [from](dao::Database& db, const std::string&) {
            MarkSBRateChange(from, db);
            return true;
        },
        false);
}

}  // namespace kd::data
