#include <kd/data/lanctrl.h>

#include <kd/data/common_file.h>
#include <kd/data/current_agency.h>
#include <kd/data/db_helpers.h>
#include <kd/data/paths.h>

#include <dao/error.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace kd::data::modDWLanCtrl {

namespace {

constexpr const char* kIndex = "O_AGNT_GRP_TABL_FLTCODE";
constexpr const char* kTitleCaps = "KALVO DUNET";

// Errors that mean "another user holds or just changed it": try again.
bool isLockConflict(int number) {
    switch (number) {
    case dao::err::LockedOtherMachine:
    case dao::err::UpdateLocked:
    case dao::err::TableLockedOther:
    case dao::err::NotLockableOtherMachine:
    case dao::err::DataChanged:
    case dao::err::TableInUse:
        return true;
    default:
        return false;
    }
}

// A short pause between tries, so waiting processes do not spin hot.
void pause(int attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(1 + attempt, 20)));
}

// Outside a transaction a conflict always clears; inside one our own reads
// may be what blocks the other side, so give up after a while and let the
// caller roll back.
constexpr int kMaxTriesInTransaction = 50;
constexpr auto kMaxWait = std::chrono::seconds(60);

std::int16_t ownerFor(std::uint8_t tablCode) {
    switch (tablCode) {
    case LanTablCode::Agent:
    case LanTablCode::Branch:
    case LanTablCode::GeneHelp:
    case LanTablCode::Spare:
        return 0;
    default:
        return gnDataAgntSno;
    }
}

void closeQuietly(dao::Recordset& rs) {
    try {
        if (rs && rs.isOpen()) {
            if (rs.editMode() != dao::EditMode::None) rs.cancelUpdate();
            rs.close();
        }
    } catch (const dao::Error&) {
    }
}

dao::Recordset openCounters(dao::Database& db) {
    dao::Recordset rs = db.openRecordset("LAN_CTRL", dao::RecordsetType::Table);
    rs.setIndex(kIndex);
    return rs;
}

bool seekCounter(dao::Recordset& rs, std::int16_t owner, std::uint8_t tabl, std::uint8_t flt) {
    rs.seek("=", {dao::Variant(owner), dao::Variant(tabl), dao::Variant(flt)});
    return !rs.noMatch();
}

std::int32_t firstValue(std::uint8_t tabl) { return tabl == LanTablCode::CommSumr ? 1 : 2; }

constexpr std::uint8_t kOwnerCodes[] = {4, 10, 5, 6, 7, 8, 9};

// Runs `step` again while it fails on a lock conflict; any other error is
// shown and ends the step (false).
template <typename Step>
bool withRetry(dao::Database& db, Step step) {
    const auto start = std::chrono::steady_clock::now();
    for (int attempt = 0;; ++attempt) {
        try {
            step();
            return true;
        } catch (const dao::Error& e) {
            const bool inTrans = db.workspace().inTransaction();
            if (isLockConflict(e.number()) && (inTrans ? attempt < kMaxTriesInTransaction
                                                       : std::chrono::steady_clock::now() - start < kMaxWait)) {
                pause(attempt);
                continue;
            }
            showMessage("", e.description());
            return false;
        }
    }
}

// The number a text begins with (leading blanks skipped); 0 when none.
double leadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t j = i;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t digitsFrom = j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    if (j < text.size() && text[j] == '.') {
        ++j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    }
    if (j == digitsFrom || (j == digitsFrom + 1 && text[digitsFrom] == '.')) return 0;
    try {
        return std::stod(text.substr(i, j - i));
    } catch (...) {
        return 0;
    }
}

// Raises a counter to `next` when it is lower; never lowers it. A counter
// already high enough is not written: a rebuild that finds nothing to raise
// commits no change (and makes no disk sync). The rebuild holds the table's
// write lock, so the row read is the row as stored.
void raiseCounter(dao::Recordset& rs, std::int32_t next) {
    const dao::Variant cur = rs.value("Next_ID");
    const std::int32_t have = cur.isNull() ? 0 : cur.toLong();
    if (next <= have) return;
    rs.edit();
    rs.setValue("Next_ID", next);
    rs.update();
}

struct MaxCount {
    std::int32_t max = 0;
    long count = 0;
};

MaxCount maxOf(dao::Database& db, const std::string& field, const std::string& table) {
    dao::Recordset q = db.openRecordset("Select Max(" + field + ") As ID, Count(*) As Cnt From " + table,
                                        dao::RecordsetType::Snapshot);
    MaxCount r;
    const dao::Variant id = q.value("ID");
    r.max = id.isNull() ? 0 : id.toLong();
    r.count = q.value("Cnt").toLong();
    q.close();
    return r;
}

}  // namespace

void CreateLanCtrlIndex(dao::TableDef& def) {
    dao::Index ix = def.createIndex(kIndex);
    ix.setFields("Agnt_Agrp;Tabl_Code;Flt_Code");
    ix.setPrimary(false);
    ix.setUnique(false);
    ix.setIgnoreNulls(false);
    def.appendIndex(ix);
}

std::int32_t GetNextId(std::uint8_t tablCode, std::uint8_t fieldCode, bool increment, dao::Database& db) {
    const std::int16_t owner = ownerFor(tablCode);
    std::int32_t result = 0;
    bool missing = false;
    const bool ok = withRetry(db, [&] {
        dao::Recordset rs;
        try {
            rs = openCounters(db);
            if (!seekCounter(rs, owner, tablCode, fieldCode)) {
                missing = true;
                rs.close();
                return;
            }
            // Edit reads the row afresh and Update writes only when it is
            // still as read: a number taken meanwhile by another process makes
            // the update fail, and the draw is tried again.
            rs.edit();
            const std::int32_t id = rs.value("Next_ID").toLong();
            if (increment) rs.setValue("Next_ID", id + 1);
            rs.update();
            // The number is taken once the update returns: nothing after it
            // may send the draw round again, or a number is lost.
            result = id;
            closeQuietly(rs);
        } catch (...) {
            closeQuietly(rs);
            throw;
        }
    });
    if (!ok) return 0;
    if (missing) {
        showMessage(kTitleCaps, "Invalid Lan Update");
        return 0;
    }
    return result;
}

void InitGroupLanRows(std::int16_t owner, dao::Database& db) {
    withRetry(db, [&] {
        dao::Recordset rs;
        try {
            rs = openCounters(db);
            for (std::uint8_t code : kOwnerCodes) {
                if (seekCounter(rs, owner, code, 0))
                    rs.edit();
                else
                    rs.addNew();
                rs.setValue("Agnt_Agrp", owner);
                rs.setValue("Tabl_Code", code);
                rs.setValue("Flt_Code", std::uint8_t{0});
                rs.setValue("Next_ID", firstValue(code));
                rs.update();
            }
            rs.close();
        } catch (...) {
            closeQuietly(rs);
            throw;
        }
    });
}

bool DeleteGroupLanRows(std::int16_t owner, dao::Database& db) {
    return withRetry(db, [&] { db.execute("DELETE FROM LAN_CTRL WHERE Agnt_Agrp = ?", dao::opt::None, {owner}); });
}

namespace {

// What a rebuild saw of an owner's agency file. While the file is unchanged
// (SQLite's header counts every committed write) and none of the owner's
// counters is below what the rebuild left, the file holds no number above
// them: reading it again would change nothing, and a pick need not pay for it.
struct OwnerFileSeen {
    std::uint32_t changeCounter = 0;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    std::int32_t counters[std::size(kOwnerCodes)] = {};
    std::string quote;       // the file's largest quotation number ("" when SUGST1_DBF is empty)
    bool hasQuotes = false;  // SUGST1_DBF held rows
};

std::map<std::string, OwnerFileSeen>& ownerFilesSeen() {
    static std::map<std::string, OwnerFileSeen> seen;
    return seen;
}

// The file's change counter, size and time of writing; false when they
// cannot be read.
bool fileStamp(const std::string& path, OwnerFileSeen& stamp) {
    std::error_code ec;
    stamp.size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    stamp.written = std::filesystem::last_write_time(path, ec);
    if (ec) return false;
    std::ifstream in(path, std::ios::binary);
    unsigned char b[4] = {};
    if (!in.seekg(24) || !in.read(reinterpret_cast<char*>(b), 4)) return false;
    stamp.changeCounter =
        (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
    return true;
}

// The owner's counters as LAN_CTRL holds them now (0 for a missing row).
void readOwnerCounters(dao::Recordset& rs, std::int16_t owner, std::int32_t (&out)[std::size(kOwnerCodes)]) {
    for (std::size_t i = 0; i < std::size(kOwnerCodes); ++i) {
        out[i] = 0;
        if (!seekCounter(rs, owner, kOwnerCodes[i], 0)) continue;
        const dao::Variant v = rs.value("Next_ID");
        out[i] = v.isNull() ? 0 : v.toLong();
    }
}

// The larger of two quotation numbers by the number each text begins with.
void keepLargerQuote(std::string& running, const std::string& candidate) {
    if (leadingNumber(candidate) > leadingNumber(running)) running = candidate;
}

// Raises one of the owner's counters to `next` when it lags behind.
void raiseOwnerCounter(dao::Recordset& rs, std::int16_t owner, std::uint8_t code, std::int32_t next) {
    if (seekCounter(rs, owner, code, 0)) raiseCounter(rs, next);
}

// The agency numbers of the owners that keep files of their own.
std::vector<std::int32_t> lanOwnerNumbers(dao::Database& common) {
    std::vector<std::int32_t> owners;
    dao::Recordset q = common.openRecordset("Select Agnt_Sno From AGENT Where Agnt_Sno > 2  And Agnt_Agrp = 2",
                                            dao::RecordsetType::Snapshot);
    for (; !q.eof(); q.moveNext()) owners.push_back(q.value("Agnt_Sno").toLong());
    q.close();
    return owners;
}

// Rows the owner lacks start at their first values; existing ones keep theirs.
void addMissingOwnerCounters(dao::Recordset& rs, std::int16_t owner) {
    for (std::uint8_t code : kOwnerCodes) {
        if (seekCounter(rs, owner, code, 0)) continue;
        rs.addNew();
        rs.setValue("Agnt_Agrp", owner);
        rs.setValue("Tabl_Code", code);
        rs.setValue("Flt_Code", std::uint8_t{0});
        rs.setValue("Next_ID", firstValue(code));
        rs.update();
    }
}

// What the last rebuild saw of the file, when the file has not changed since
// and no counter has fallen below what that rebuild left; null otherwise.
const OwnerFileSeen* unchangedOwnerFile(const std::string& path, const OwnerFileSeen& now) {
    auto before = ownerFilesSeen().find(path);
    if (before == ownerFilesSeen().end()) return nullptr;
    const OwnerFileSeen& was = before->second;
    if (was.changeCounter != now.changeCounter || was.size != now.size || was.written != now.written) return nullptr;
    const bool countersKept =
        std::equal(std::begin(now.counters), std::end(now.counters), std::begin(was.counters),
                   [](std::int32_t have, std::int32_t left) { return have >= left; });
    return countersKept ? &was : nullptr;
}

// Raises the owner's counters past the rows of its agency file, and the
// running quotation number past the file's quotations.
void readAgencyFileCounters(dao::Database& agency, dao::Recordset& rs, std::int16_t owner, std::string& quote,
                            OwnerFileSeen& now) {
    auto fromTable = [&](std::uint8_t code, const std::string& field, const std::string& table) {
        const MaxCount m = maxOf(agency, field, table);
        if (m.count != 0) raiseOwnerCounter(rs, owner, code, m.max + 1);
    };
    fromTable(LanTablCode::CommSumr, "CSumr_Idno", "COMM_SUMR_DBF");
    {
        dao::Recordset s = agency.openRecordset("SUGST1_DBF", dao::RecordsetType::Table);
        if (!(s.bof() && s.eof())) {
            now.hasQuotes = true;
            for (s.moveFirst(); !s.eof(); s.moveNext()) {
                const dao::Variant v = s.value("Quote_No");
                const std::string text = v.isNull() ? std::string() : v.toString();
                keepLargerQuote(now.quote, text);
                keepLargerQuote(quote, text);
            }
            raiseOwnerCounter(rs, owner, LanTablCode::Quotation, static_cast<std::int32_t>(leadingNumber(quote)) + 1);
        }
        s.close();
    }
    fromTable(LanTablCode::Policy, "Plcy_Sno", "POLICY");
    fromTable(LanTablCode::Prospect, "Prosp_Sno", "PROSP_CLIENT_DBF");
    if (ComnConvZenw::TableExists(agency, "SUGST_PLAN")) fromTable(LanTablCode::SugstPlan, "Quot_SrNo", "SUGST_PLAN");
    fromTable(LanTablCode::Family, "Fmly_Sno", "FAMILY");
    fromTable(LanTablCode::Individual, "Indv_Sno", "INDIVIDUAL");
}

// One rebuild pass inside the transaction of `common`'s workspace. What it
// saw of each owner's file goes to `seen`, kept only once the pass commits.
void rebuildPass(dao::Database& common, dao::Workspace& readWs, std::string& quote,
                 std::map<std::string, OwnerFileSeen>& seen) {
    // The transaction's begin took the file's write lock: draws in progress
    // have finished, and new ones wait until the commit.
    dao::Recordset rs = openCounters(common);
    auto setCommon = [&](std::uint8_t code, const std::string& field, const std::string& table) {
        const MaxCount m = maxOf(common, field, table);
        if (!seekCounter(rs, 0, code, 0)) {
            showMessage(kTitleCaps, "Lan Table Error Seek");
            return;
        }
        raiseCounter(rs, m.max + 1);
    };
    setCommon(LanTablCode::Agent, "Agnt_Sno", "Agent");
    setCommon(LanTablCode::Branch, "Brnc_Sno", "Branch");

    for (std::int32_t ownerNo : lanOwnerNumbers(common)) {
        const auto owner = static_cast<std::int16_t>(ownerNo);
        addMissingOwnerCounters(rs, owner);
        const std::string nn = AgntServ::GetAgencyNoText(ownerNo);
        const std::string path = joinPath(gsDataFolder, "AGENT" + nn + ".QDW");
        std::error_code ec;
        if (nn.empty() || !std::filesystem::exists(path, ec)) continue;

        OwnerFileSeen now;
        const bool stamped = fileStamp(path, now);
        readOwnerCounters(rs, owner, now.counters);
        if (const OwnerFileSeen* was = stamped ? unchangedOwnerFile(path, now) : nullptr) {
            // Unchanged since the last rebuild: only the running quotation
            // number, which later owners share, is carried on.
            if (was->hasQuotes) {
                keepLargerQuote(quote, was->quote);
                raiseOwnerCounter(rs, owner, LanTablCode::Quotation,
                                  static_cast<std::int32_t>(leadingNumber(quote)) + 1);
            }
            OwnerFileSeen kept = *was;
            readOwnerCounters(rs, owner, kept.counters);
            seen[path] = kept;
            continue;
        }

        // The agency file is read on a second connection: files cannot be
        // opened inside the transaction, and every draw that could add rows
        // there has finished (or waits for us) once we hold the lock. It is
        // only read.
        dao::Database agency = readWs.openDatabase(path, {false, true, databasePassword(FileKind::Agent)});
        try {
            readAgencyFileCounters(agency, rs, owner, quote, now);
        } catch (...) {
            agency.close();
            throw;
        }
        agency.close();
        if (stamped) {
            readOwnerCounters(rs, owner, now.counters);
            seen[path] = now;
        }
    }
    rs.close();
}

}  // namespace

void RebuildLanCtrl() {
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::Workspace readWs = dao::Engine::instance().createWorkspace();
    dao::Database common;
    const auto start = std::chrono::steady_clock::now();
    try {
        common = ws.openDatabase(gsCommonFile, {false, false, databasePassword(FileKind::Common)});
        // The files every agency file links to stay open on the reading
        // connection for the whole run: each agency file then finds them
        // there instead of attaching (and reading the layout of) them anew.
        std::vector<dao::Database> linked;
        const std::pair<std::string, FileKind> linkedFiles[] = {{gsCommonFile, FileKind::Common},
                                                                {gsRatesFile, FileKind::Rates}};
        for (const auto& [path, kind] : linkedFiles) {
            try {
                std::error_code ec;
                if (!path.empty() && std::filesystem::exists(path, ec))
                    linked.push_back(readWs.openDatabase(path, {false, true, databasePassword(kind)}));
            } catch (const dao::Error&) {
                // Then each agency file reaches it as before.
            }
        }
        for (int attempt = 0;; ++attempt) {
            std::string quote = "1";
            std::map<std::string, OwnerFileSeen> seen;
            try {
                // The begin takes the write lock, so it is what waits for a
                // draw in another process's transaction.
                ws.beginTrans();
                rebuildPass(common, readWs, quote, seen);
                // A commit that meets readers still finishing stays pending; try it again.
                for (int c = 0;; ++c) {
                    try {
                        ws.commitTrans();
                        // Owners no longer listed are forgotten with the rest.
                        ownerFilesSeen() = std::move(seen);
                        break;
                    } catch (const dao::Error& e) {
                        if (!isLockConflict(e.number()) || c > 200) throw;
                        pause(c);
                    }
                }
                break;
            } catch (const dao::Error& e) {
                if (ws.inTransaction()) ws.rollback();
                for (dao::Database& d : readWs.databases()) d.close();
                if (isLockConflict(e.number()) && std::chrono::steady_clock::now() - start < kMaxWait) {
                    pause(attempt);
                    continue;
                }
                throw;
            }
        }
        for (dao::Database& d : linked)
            if (d.isOpen()) d.close();
        common.close();
    } catch (const dao::Error& e) {
        if (common && common.isOpen()) common.close();
        showMessage("", e.description());
    }
}

void ForgetRebuiltOwners() {
    ownerFilesSeen().clear();
}


}  // namespace kd::data::modDWLanCtrl
