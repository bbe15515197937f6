// The rewriting's repair steps over the open agency's files. Every table and
// column name in the statements below is one of this file's constants; values
// are always bound.
#include <upkeep/rewrite.h>
#include "rewrite_rules.h"

#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>
#include <kd/data/scheme_files.h>
#include <kd/data/work_tables.h>

#include <dao/text.h>

#include <cstdint>

namespace kd::upkeep {

namespace {

long rwsLong(const dao::Variant& v) {
    return v.isNull() || v.isEmpty() ? 0 : v.toLong();
}

long rwsExec(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params = {}) {
    db.execute(sql, dao::opt::FailOnError, params);
    return db.recordsAffected();
}

// The value a Null of this type becomes; false when the type keeps its Nulls.
bool rwsDefaultOf(dao::DataType type, dao::Variant& value) {
    using T = dao::DataType;
    switch (type) {
        case T::Byte:
        case T::Integer:
        case T::Long:
            value = dao::Variant(0);
            return true;
        case T::Currency:
            value = dao::Variant(dao::Currency());
            return true;
        case T::Single:
        case T::Double:
            value = dao::Variant(0.0);
            return true;
        case T::Boolean:
            value = dao::Variant(false);
            return true;
        // One unset date for the whole system: the zero date.
        case T::Date:
            value = dao::Variant(dao::Date());
            return true;
        case T::Text:
        case T::Memo:
            value = dao::Variant(std::string());
            return true;
        default:
            return false;
    }
}

// Work tables belong to the windows that made them (and the kept ones,
// tmpSISMaster and TmpRD_Tran, to theirs): their Nulls are theirs.
bool rwsIsWorkTable(const std::string& upperName) {
    return upperName.rfind("TMP", 0) == 0 || upperName.rfind("TEMP", 0) == 0;
}

}  // namespace

namespace {

// Columns whose Null says something a default would not: the SB rate
// change's mark (no mark: nothing to rebuild; a default date would mark every
// account for a rebuild from the start of its ledger).
bool rwsNullMeansSomething(const std::string& table, const std::string& field) {
    return dao::upper(table) == "SB_MAIN" && dao::upper(field) == dao::upper(data::kSBRebuildColumn);
}

long rwsFillTable(dao::Database& db, const dao::TableDef& t) {
    long changed = 0;
    const std::string name = t.name();
    for (const dao::Field& f : t.fields()) {
        if (f.attributes() & dao::fattr::AutoIncrField) continue;
        if (rwsNullMeansSomething(name, f.name())) continue;
        dao::Variant value;
        if (!rwsDefaultOf(f.type(), value)) continue;
        const std::string col = dao::bracketName(f.name());
        changed +=
            rwsExec(db, "UPDATE " + dao::bracketName(name) + " SET " + col + " = ? WHERE " + col + " IS NULL",
                    {value});
    }
    return changed;
}

}  // namespace

long MarkUnknownSBBalances(dao::Database& pos) {
    if (!pos.hasTable("SB_Main")) return 0;
    const dao::TableDef td = pos.tableDef("SB_Main");
    if (!td.hasField("Acnt_Bal") || !td.hasField(data::kSBRebuildColumn)) return 0;
    // The unset date: the whole ledger is rebuilt.
    const std::string col = data::kSBRebuildColumn;
    return rwsExec(pos, "UPDATE SB_Main SET " + col + " = ? WHERE Acnt_Bal IS NULL", {dao::Variant(dao::Date())});
}

long FillNullDefaults(dao::Database& db) {
    long changed = 0;
    for (const dao::TableDef& t : db.tableDefs()) {
        // A link's rows are its own file's: that file's pass reaches them.
        if (t.isAttached()) continue;
        const std::string u = dao::upper(t.name());
        if (u.rfind("MSYS", 0) == 0 || rwsIsWorkTable(u)) continue;
        // The PPF re-posting's copy of the rows as they were: it is made
        // anew by each run and stays as the rows were.
        if (u == "PPF_TRANBACKUP") continue;
        changed += rwsFillTable(db, t);
    }
    return changed;
}

long FillNullDefaults(dao::Database& db, const std::vector<std::string>& tables) {
    long changed = 0;
    for (const std::string& t : tables)
        if (db.hasTable(t)) changed += rwsFillTable(db, db.tableDef(t));
    return changed;
}

long LowerAgencyRevisions(dao::Database& common, long ownerAgntSno) {
    // Row 2 is the built-in agency of no group; row 1 stamps the common file.
    return rwsExec(common,
                   "UPDATE AGENT SET Ver_Revision = 110 WHERE (Agnt_Sno = ? OR Agnt_Agrp = ?) "
                   "AND Agnt_Sno <> 1 AND Agnt_Sno <> 2 AND Ver_Revision > 155 AND Ver_Revision < 164",
                   {ownerAgntSno, ownerAgntSno});
}

int DropTempTables(dao::Database& pos) {
    // Only the program's own work tables whose window no longer runs: a
    // table another window holds, or one a window keeps between uses, stays.
    return data::dropLeftoverWorkTables(pos, data::kLotWorkTablePrefix) +
           data::dropLeftoverWorkTables(pos, data::kRptWorkTablePrefix) +
           data::dropLeftoverWorkTables(pos, data::kDlyRDDepoWorkPrefix);
}

long RepairBranchRefs(dao::Database& pos, const std::string& table) {
    if (!pos.hasTable(table) || !pos.tableDef(table).hasField("Brnc_Sno")) return 0;
    std::vector<std::int16_t> branches;
    {
        dao::Recordset rs = pos.openRecordset(
            "SELECT DISTINCT Brnc_Sno FROM " + dao::bracketName(table) + " WHERE Brnc_Sno > 0",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !rs.eof(); rs.moveNext())
            branches.push_back(static_cast<std::int16_t>(rwsLong(rs.value("Brnc_Sno"))));
        rs.close();
    }
    long added = 0;
    for (std::int16_t b : branches) {
        dao::Recordset q =
            kd::gdbCommon.openRecordset("SELECT COUNT(*) AS N FROM BranchMaster WHERE Brnc_Sno = ?",
                                        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {b});
        const bool known = rwsLong(q.value("N")) > 0;
        q.close();
        if (known) continue;
        data::GetName::GetBranchName(b);
        ++added;
    }
    // The placeholder leaves most of its fields empty: they get the
    // defaults the first step gave every other row.
    if (added > 0) rwsFillTable(kd::gdbCommon, kd::gdbCommon.tableDef("BranchMaster"));
    return added;
}

// ---- orphans ------------------------------------------------------------------

namespace {

std::string rwsNotAmong(const std::string& key, const std::string& parentTable,
                        const std::string& parentKey) {
    return key + " NOT IN (SELECT " + parentKey + " FROM " + parentTable + " WHERE " + parentKey +
           " IS NOT NULL)";
}

}  // namespace

std::vector<OrphanRule> orphanRulesOfStep(int step) {
    std::vector<OrphanRule> out;
    for (const OrphanRule& r : orphanRules())
        if (r.step == step) out.push_back(r);
    return out;
}

const std::vector<OrphanRule>& orphanRules() {
    // The schemes whose rows of other tables are checked against their accounts.
    using data::Scheme;
    static const Scheme kSchemes[] = {Scheme::NSC, Scheme::KVP, Scheme::PPF, Scheme::FD,
                                      Scheme::MIS, Scheme::SB,  Scheme::RD};
    static const std::vector<OrphanRule> rules = [] {
        std::vector<OrphanRule> r;
        auto plain = [&](int step, const char* table, const char* key, const char* parent,
                         const char* parentKey) {
            r.push_back({step, table, rwsNotAmong(key, parent, parentKey), parent});
        };
        // A scheme's accounts belong to known clients, its transactions (the
        // scheme's own tables from the step on) to its accounts.
        auto accounts = [&](int step, Scheme code) {
            const data::SchemeInfo& s = data::scheme(code);
            plain(step, s.mainTable, s.columns.subscriber, "INDIVIDUAL", "Indv_Sno");
        };
        auto transactions = [&](int step, Scheme code) {
            const data::SchemeInfo& s = data::scheme(code);
            for (const char* t : s.tranTables) plain(step++, t, s.tranIdColumn, s.mainTable, s.idColumn);
        };
        accounts(3, Scheme::PPF);
        transactions(4, Scheme::PPF);
        accounts(7, Scheme::RD);
        transactions(8, Scheme::RD);
        accounts(9, Scheme::FD);
        transactions(10, Scheme::FD);
        accounts(11, Scheme::MIS);
        transactions(12, Scheme::MIS);
        accounts(13, Scheme::NSC);
        int step = 14;
        for (const char* t : {"KVPConvertAB", "NscKvpAccount", "NscKvpBookIssue", "NscKvpNomination",
                              "NscKvpTransfer", "NscKvpTransferBranch"})
            plain(step++, t, "Trans_Sno", "NscKvpTransaction", "Trans_Sno");
        accounts(20, Scheme::SB);
        transactions(21, Scheme::SB);
        step = 23;
        for (const char* t : {"Nominee", "Comm_Recv", "Branch_Tran"}) {
            for (const Scheme code : kSchemes) {
                const data::SchemeInfo& s = data::scheme(code);
                r.push_back({step, t,
                             "Scheme = " + std::to_string(int(code)) + " AND " +
                                 rwsNotAmong("Schm_Idno", s.mainTable, s.idColumn),
                             s.mainTable});
            }
            ++step;
        }
        return r;
    }();
    return rules;
}

namespace {

// A rule applies when its table and its parent are in the file.
bool rwsApplies(dao::Database& pos, const OrphanRule& r) {
    return pos.hasTable(r.table) && pos.hasTable(r.parent);
}

}  // namespace

long countOrphans(dao::Database& pos, const OrphanRule& r) {
    if (!rwsApplies(pos, r)) return 0;
    dao::Recordset rs =
        pos.openRecordset("SELECT COUNT(*) AS N FROM " + dao::bracketName(r.table) + " WHERE " + r.where,
                          dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    const long n = rwsLong(rs.value("N"));
    rs.close();
    return n;
}

long removeOrphans(dao::Database& pos, const OrphanRule& r) {
    if (!rwsApplies(pos, r)) return 0;
    return rwsExec(pos, "DELETE FROM " + dao::bracketName(r.table) + " WHERE " + r.where);
}

// ---- rows of agents that no longer exist -----------------------------------------

namespace {

// Agent 0 stands for no agent (rows the program writes for no known agency),
// not for one that was deleted.
const char* const kRwsGoneAgent =
    "Agnt_Sno <> 0 AND Agnt_Sno NOT IN (SELECT Agnt_Sno FROM AGENT WHERE Agnt_Sno IS NOT NULL)";

struct RwsAgentGroup {
    const char* main;
    const char* key;
    std::vector<const char*> children;
    int scheme;
};

bool rwsHasAgentField(dao::Database& db, const std::string& table) {
    return db.hasTable(table) && db.tableDef(table).hasField("Agnt_Sno");
}

long rwsAgentRows(dao::Database& pos, dao::Database& common, bool remove) {
    auto run = [&](dao::Database& db, const std::string& table, const std::string& where) -> long {
        if (remove) return rwsExec(db, "DELETE FROM " + dao::bracketName(table) + " WHERE " + where);
        dao::Recordset rs =
            db.openRecordset("SELECT COUNT(*) AS N FROM " + dao::bracketName(table) + " WHERE " + where,
                             dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        const long n = rwsLong(rs.value("N"));
        rs.close();
        return n;
    };
    long n = 0;
    if (rwsHasAgentField(common, "AgentMaster")) n += run(common, "AgentMaster", kRwsGoneAgent);
    for (const char* t : {"Cash_Flow", "Commission"})
        if (rwsHasAgentField(pos, t)) n += run(pos, t, kRwsGoneAgent);
    // Each scheme whose accounts have rows of their own; the certificates'
    // tables are taken below.
    std::vector<RwsAgentGroup> groups;
    for (const data::SchemeInfo& s : data::schemeTable())
        if (*s.mainTable != 0 && !s.tranTables.empty())
            groups.push_back({s.mainTable, s.idColumn, s.tranTables, s.code});
    for (const RwsAgentGroup& g : groups) {
        if (!rwsHasAgentField(pos, g.main)) continue;
        const std::string gone =
            std::string(g.key) + " IN (SELECT " + g.key + " FROM " + g.main + " WHERE " + kRwsGoneAgent + ")";
        for (const char* c : g.children)
            if (pos.hasTable(c)) n += run(pos, c, gone);
        const std::string goneSchm = "Scheme = " + std::to_string(g.scheme) + " AND Schm_Idno IN (SELECT " +
                                     g.key + " FROM " + g.main + " WHERE " + kRwsGoneAgent + ")";
        for (const char* h : {"Nominee", "BH_Holder"})
            if (pos.hasTable(h)) n += run(pos, h, goneSchm);
        if (g.scheme == data::rules::SchemeCode::RD && rwsHasAgentField(pos, "RD_Aslass_Grp"))
            n += run(pos, "RD_Aslass_Grp", kRwsGoneAgent);
        n += run(pos, g.main, kRwsGoneAgent);
    }
    for (const char* t :
         {"KVPConvertAB", "NscKvpAccount", "NscKvpBookIssue", "NscKvpNomination", "NscKvpTransaction",
          "NscKvpTransfer", "NscKvpTransferBranch", "SISMaster", "SISTran", "Suggestive_Plan"})
        if (rwsHasAgentField(pos, t)) n += run(pos, t, kRwsGoneAgent);
    return n;
}

}  // namespace

long countGoneAgentRows(dao::Database& pos, dao::Database& common) {
    return rwsAgentRows(pos, common, false);
}
long removeGoneAgentRows(dao::Database& pos, dao::Database& common) {
    return rwsAgentRows(pos, common, true);
}

}  // namespace kd::upkeep
