/*
 * Checks the version stamps kept in AGENT and runs the upgrade steps that a file's stamp calls
 * for. CheckCommonDbVersion handles the common file; CheckAgencyDbVersion handles an agency's
 * files, through UpgradeAgencyDb and then the opening steps. Step names are turned into routines
 * by resolveStep, and drRunStep runs each in a transaction of its own. The new stamp is stored
 * after the steps, so steps that were committed before a failure can run again at the next opening
 * and must cope with their own earlier results.
 */
#include <upgrade/driver.h>

#include "ladder_builtins.h"

#include <kd/data/agency_tables.h>
#include <kd/data/common_file.h>
#include <kd/data/common_tables.h>
#include <kd/data/tables.h>
#include <kd/data/upgrade_helpers.h>

#include <dao/error.h>
#include <dao/tabledesc.h>
#include <dao/text.h>

#include <sorvik/libremote.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace kd::upgrade {

namespace {

std::string drFileName(const dao::Database& db) {
    return db ? std::filesystem::path(db.name()).filename().string() : std::string("(no file)");
}

// Walks the table list because the database is const here; letter case is ignored.
bool drHasTable(const dao::Database& db, const std::string& name) {
    for (const dao::TableDef& t : db.tableDefs())
        if (dao::iequals(t.name(), name)) return true;
    return false;
}

StepRun drFind(std::span<const NamedStep> steps, const std::string& name) {
    for (const NamedStep& s : steps)
        if (name == s.name) return s.run;
    return nullptr;
}

// One step in one write transaction over `writes`. A transaction refused
// for another user's lock is begun again a few times; the step is rolled
// back each time, so running it again is safe.
std::optional<StepFailure> drRunStep(const std::string& name, StepFiles& files,
                                     const std::vector<dao::Database>& writes,
                                     const UpgradeOptions& options) {
    // The kind only picks the file named in the failure and the log; the transaction covers
    // everything in `writes`.
    const StepFileKind kind = ladderStepFile(name);
    const std::string file = drFileName(kind == StepFileKind::Common  ? files.common
                                        : kind == StepFileKind::Agent ? files.agent
                                                                      : files.pos);
    StepFailure failure{name, file, {}};
    const StepRun run = resolveStep(name, options.extraSteps);
    if (!run) {
        failure.what = "the step is not part of this program";
        data::modLic_Conv::WriteErrLog("0 : " + failure.what + " : " + name + " : " + file);
        return failure;
    }
    files.say(name);
    for (int attempt = 0;; ++attempt) {
        try {
            dao::inTransaction(files.ws, writes, [&] { run(files); });
            return std::nullopt;
        } catch (const dao::Error& e) {
            // Only a locking error is tried again, and lockRetries counts the repeats: with 3, the
            // step runs at most four times. The last locking error is logged and returned like any
            // other.
            if (sorvik::LibRemote::isLockingErrorNumber(e.number()) && attempt < options.lockRetries) continue;
            failure.what = e.description();
            data::modLic_Conv::WriteErrLog(std::to_string(e.number()) + " : " + e.description() + " : " +
                                           name + " : " + file);
        } catch (const std::exception& e) {
            failure.what = e.what();
            data::modLic_Conv::WriteErrLog("0 : " + failure.what + " : " + name + " : " + file);
        }
        return failure;
    }
}

// The AGENT row of `agntSno`, opened on the key index; nullopt when none.
std::optional<dao::Recordset> drAgentRow(dao::Database& common, long agntSno) {
    dao::Recordset rs = common.openRecordset("AGENT", dao::RecordsetType::Table);
    rs.setIndex("O_AGNT_SNO");
    // The key is sought as a 16-bit number, so agntSno has to fit into one.
    rs.seek("=", {static_cast<std::int16_t>(agntSno)});
    if (rs.noMatch()) {
        rs.close();
        return std::nullopt;
    }
    // The recordset is handed over open and standing on the row; the caller closes it.
    return rs;
}

// Stops at the first table that differs from its description.
bool drTablesMatch(dao::Database& db, const std::vector<const dao::TableDesc*>& descs) {
    for (const dao::TableDesc* d : descs)
        if (!dao::checkTable(db, *d).matches()) return false;
    return true;
}

}  // namespace

// The promise that nothing was kept covers the failed step alone; steps before it have their own
// transactions and stay.
std::string StepFailure::message() const {
    return "The data files could not be brought up to date.\n\nStep " + step + " failed on " + file + ":\n" +
           what + "\n\nNothing of that step was kept; it is tried again at the next opening.";
}

// Looks in the caller's extra steps first, so these can replace a routine of the same name; null
// means that no source knows the name.
StepRun resolveStep(const std::string& name, std::span<const NamedStep> extra) {
    for (const NamedStep& s : extra)
        if (name == s.name) return s.run;
    // A group's own step comes before the program's service of that name.
    if (StepRun r = findStep(name)) return r;
    if (StepRun r = drFind(ladderBuiltinSteps(), name)) return r;
    // A group may name its routine without the module in front.
    const std::size_t dot = name.find('.');
    // "DBCreate.AddBankSnoFields" is looked up again as "AddBankSnoFields". A name with a
    // parenthesis is not cut, and the shorter name is sought only among the groups' steps.
    if (dot != std::string::npos && name.find('(') == std::string::npos)
        if (StepRun r = findStep(name.substr(dot + 1))) return r;
    return nullptr;
}

// Needs no data file: it only asks, for every ladder step, whether a routine can be found.
std::vector<std::string> unknownLadderSteps() {
    std::vector<std::string> out;
    for (const std::string& s : everyLadderStep())
        if (!resolveStep(s)) out.push_back(s);
    return out;
}

// True only when the common file's own tables and the four named below all match their
// descriptions.
bool commonFileMatches(dao::Database& common) {
    std::vector<const dao::TableDesc*> descs;
    // Built once and kept, so the pointers collected below outlive the loop.
    static const std::vector<dao::TableDesc> own = data::commonFileTables();
    for (const dao::TableDesc& d : own) descs.push_back(&d);
    for (const dao::TableDesc* d : {&data::tables::AgentMaster(), &data::tables::BranchMaster(),
                                    &data::tables::FamilyMaster(), &data::tables::Bank_Mast()})
        descs.push_back(d);
    return drTablesMatch(common, descs);
}

bool agencyFilesMatch(dao::Database& agent, dao::Database& pos) {
    std::vector<const dao::TableDesc*> descs;
    for (const dao::TableDesc& d : data::agencyFileTables()) descs.push_back(&d);
    if (!drTablesMatch(agent, descs)) return false;
    for (const dao::TableDesc* d : data::tables::schemeFileTables()) {
        if (dao::checkTable(pos, *d).matches()) continue;
        // the cash limits take their account type as a new file is opened
        if (d == &data::tables::CASH_LIMIT() &&
            dao::checkTable(pos, data::tables::CASH_LIMIT_ByType()).matches())
            continue;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------

CommonCheck CheckCommonDbVersion(dao::Database& common, const UpgradeOptions& options) {
    // Order matters here: the stamp is judged first, then AGENT and GENE_HELP are mended, then the
    // ladder rows run, and the stamp is stored last. Each early return leaves the old stamp in
    // place.
    CommonCheck out;
    StepFiles files{common.workspace(), common, {}, {}, 1, options.progress};
    const std::vector<dao::Database> writes = {common};
    // Records the failure in `out` before answering false, so callers only have to return `out`.
    const auto run = [&](const std::string& step) {
        if (auto f = drRunStep(step, files, writes, options)) {
            out.verdict = CommonVerdict::Failed;
            out.failure = *f;
            return false;
        }
        return true;
    };

    // The stamp is read before anything is changed: a newer program's file
    // is refused untouched. A file without row 1 is brought forward as the
    // oldest, and gets its row back with the stamp.
    bool rowOne = false;
    if (std::optional<dao::Recordset> rs = drAgentRow(common, 1)) {
        rowOne = true;
        out.stored = readStamp(*rs);
        // Closed before the steps begin, since they change AGENT itself.
        rs->close();
    }
    if (newerThan(out.stored, programStamp())) {
        out.verdict = CommonVerdict::Refused;
        out.refusal = refusalText(out.stored);
        return out;
    }

    // The AGENT layout, then its missing indexes.
    if (!dao::checkTable(common, data::tblAGENT()).matches()) {
        // Asked before the conversion, which gives AGENT its Comp_Sno; afterwards the answer would
        // be lost and BRANCH would not be converted.
        const bool noCompany = !data::modLic_Conv::FieldExists(common.tableDef("AGENT"), "Comp_Sno");
        if (!run(kConvertAgentTable)) return out;
        if (noCompany && !run(kConvertBranchTable)) return out;
    }
    // Runs even when the layout matched or was just converted, as it adds only indexes that are
    // missing.
    if (!run(kReindexAgent)) return out;
    if (!run(kUpgradeGeneHelpFields) || !run(kConvertGeneHelpTable)) return out;

    // This program's own files (0.1.0) need only their stamp when their
    // tables are as described.
    const bool ownCurrent = rowOne && out.stored == stampOf(0, 1, 0) && commonFileMatches(common);
    // The costly comparison of tables comes last in the condition and sees the tables as the steps
    // above left them. Without row 1 the ladder always runs.
    if (!ownCurrent) {
        for (const LadderRow* row : commonRowsFor(out.stored)) {
            // Noted before its steps run, so a row that fails halfway is listed too.
            out.rowsRun.push_back(row->number);
            for (const std::string& step : row->steps)
                if (!run(step)) return out;
        }
    }

    try {
        dao::inTransaction(common.workspace(), writes, [&] {
            // Row 1 is sought again rather than remembered, because the steps may have changed
            // AGENT. If it is still missing, a new row 1 is added.
            if (std::optional<dao::Recordset> rs = drAgentRow(common, 1)) {
                out.stamped = StoreDbVersion(*rs);
                rs->close();
                return;
            }
            dao::Recordset rs = common.openRecordset("AGENT", dao::RecordsetType::Table);
            data::ComnConvZenw::AddAgentRow(rs, 1, "* ** New AGENT ** *", 0, dao::Currency::fromWhole(1), 0);
            rs.close();
            out.stamped = true;
        });
    } catch (const dao::Error& e) {
        // The flag may have been set inside the transaction before it failed, so it is taken back.
        out.stamped = false;
        out.verdict = CommonVerdict::Failed;
        out.failure = {"StoreDbVersion", drFileName(common), e.description()};
    }
    return out;
}

// `structural` is only ever raised to true, so the caller must set it to false beforehand. It is
// raised once all steps of a structural row have succeeded.
LadderRun UpgradeAgencyDb(const AgencyFiles& files, const Stamp& stamp, bool& structural,
                          const UpgradeOptions& options) {
    LadderRun out;
    StepFiles sf{files.common.workspace(), files.common,    files.agent, files.pos,
                 files.dataAgntSno,        options.progress};
    const std::vector<dao::Database> writes = {files.common, files.agent, files.pos};
    // Handles that are not const, as agencyFilesMatch asks for; `files` itself is const.
    dao::Database agent = files.agent, pos = files.pos;
    const bool ownCurrent = stamp == stampOf(0, 1, 0) && agencyFilesMatch(agent, pos);
    for (const LadderRow* row : ladderFor(stamp)) {
        // Files stamped 0.1.0 whose tables match skip rows up to 61; row 62 and later ones still
        // run.
        if (ownCurrent && row->number <= 61) continue;
        // Tested as each row is reached, so a scheme table made by an earlier row counts as well.
        // Skipped rows do not appear in rowsRun.
        if (!row->unlessSchemeTable.empty() && drHasTable(files.pos, row->unlessSchemeTable)) continue;
        out.rowsRun.push_back(row->number);
        for (const std::string& step : row->steps) {
            if (auto f = drRunStep(step, sf, writes, options)) {
                out.ok = false;
                out.failure = *f;
                return out;
            }
            // Unlike rowsRun, this holds only steps that succeeded.
            out.stepsRun.push_back(step);
        }
        if (row->structural) structural = out.structural = true;
    }
    return out;
}

// Two AGENT rows are involved: the stamp is read from the row of selAgntSno, but written to the
// row of dataAgntSno and to the rows grouped under it.
AgencyCheck CheckAgencyDbVersion(const AgencyFiles& files, const UpgradeOptions& options) {
    AgencyCheck out;
    dao::Database common = files.common;
    // Returns a copy of `out` with the failure filled in, so what the ladder has already recorded
    // is reported as well.
    const auto failed = [&](StepFailure f) {
        out.ok = false;
        out.failure = std::move(f);
        return out;
    };
    if (std::optional<dao::Recordset> rs = drAgentRow(common, files.selAgntSno)) {
        out.stored = readStamp(*rs);
        rs->close();
    } else {
        return failed({"CheckAgencyDbVersion", drFileName(common),
                       "AGENT has no row " + std::to_string(files.selAgntSno)});
    }

    bool structural = false;
    out.ladder = UpgradeAgencyDb(files, out.stored, structural, options);
    if (!out.ladder.ok) return failed(out.ladder.failure);

    StepFiles sf{common.workspace(), files.common,      files.agent,
                 files.pos,          files.dataAgntSno, options.progress};
    const std::vector<dao::Database> writes = {files.common, files.agent, files.pos};
    // These run at every opening, whatever the stamp, once the ladder has succeeded.
    for (const std::string& step : agencyOpeningSteps())
        if (auto f = drRunStep(step, sf, writes, options)) return failed(*f);

    // The owner's row and its group's rows carry the stamp of its files.
    std::optional<dao::Recordset> owner = drAgentRow(common, files.dataAgntSno);
    if (!owner) {
        out.ownerMissing = true;
        return failed({"CheckAgencyDbVersion", drFileName(common), "Error Main_Agnt not found"});
    }
    // A structural row forces the stamp to be written even if the owner already carries the
    // program's own.
    const bool current = !structural && readStamp(*owner) == programStamp();
    owner->close();
    if (current) return out;
    try {
        dao::inTransaction(common.workspace(), {files.common}, [&] {
            out.stampedRows.clear();
            dao::Recordset rs = common.openRecordset("AGENT", dao::RecordsetType::Table);
            rs.setIndex("O_AGNT_SNO");
            rs.seek("=", {static_cast<std::int16_t>(files.dataAgntSno)});
            if (rs.noMatch())
                dao::raise(dao::err::NoCurrentRecord, "CheckAgencyDbVersion", "Error Main_Agnt not found");
            StoreDbVersion(rs);
            out.stampedRows.push_back(files.dataAgntSno);
            // Leaves the sought row and walks the whole table. With dataAgntSno 3, each row whose
            // Agnt_Agrp is 3 is stamped.
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                const dao::Variant g = rs.value("Agnt_Agrp");
                // Null and empty are sorted out before toLong is asked for a number.
                if (g.isNull() || g.isEmpty() || g.toLong() != files.dataAgntSno) continue;
                const long sno = rs.value("Agnt_Sno").toLong();
                // The owner may belong to its own group; it was stamped above and must not be
                // listed twice.
                if (sno == files.dataAgntSno) continue;
                StoreDbVersion(rs);
                out.stampedRows.push_back(sno);
            }
            rs.close();
        });
    } catch (const dao::Error& e) {
        // The stamps were rolled back together, so none of the rows may be reported as stamped.
        out.stampedRows.clear();
        return failed({"StoreDbVersion", drFileName(common), e.description()});
    }
    return out;
}

}  // namespace kd::upgrade
