/*
 * Maps scheme codes to the column prefixes of the AgentMaster table, and reads, writes and checks
 * an agency's details under them. One row per agency, keyed by Agnt_Sno, carries a set of columns
 * for each prefix, so one scheme's values lie beside those of another. LoadAgentMaster reads the
 * set that shownPrefix names, while StoreAgentMaster writes the sets that storedPrefixes lists,
 * four of them for NSC. Both go through records that are built on first use and then shared by
 * later calls.
 */
#include <masters/agent_master.h>

#include <kd/data/rules_codes.h>
#include <kd/data/tables.h>

#include <dao/text.h>

#include <map>
#include <memory>

namespace kd::masters {

// A code not listed falls to "NSC", so loading still has a set of columns to read; storedPrefixes
// gives an empty list for such a code unless it is NSC itself.
std::string shownPrefix(int mode)
{
    switch (mode) {
    case data::Scheme::KVP: return "KVP";
    case data::Scheme::RD: return "RD";
    case data::Scheme::PPF: return "PPF";
    case data::Scheme::FD: return "FD";
    case data::Scheme::MIS: return "MIS";
    default: return "NSC";
    }
}

std::vector<std::string> storedPrefixes(int mode)
{
    if (mode == data::Scheme::NSC) return {"NSC", "FD", "MIS", "KVP"};  // SAS: one authority for these four
    using data::Scheme;
    if (mode == Scheme::KVP || mode == Scheme::RD || mode == Scheme::PPF || mode == Scheme::FD || mode == Scheme::MIS)
        return {shownPrefix(mode)};
    return {};
}

std::string agentMasterCaption(int mode)
{
    const std::string word = mode == data::Scheme::RD ? "RD" : mode == data::Scheme::PPF ? "PPF" : "SAS";
    return word + " Agent Master Details";
}

// With the prefix "RD" the columns are RD_AgentSince, RD_City and so on. The spellings are those
// of the table's columns and must stay as they are.
dao::RowMap<AgentSchemeValues> agentMasterRowMap(const std::string& prefix)
{
    using V = AgentSchemeValues;
    const std::string p = prefix + "_";
    // Values not given leave the stored columns as they are.
    constexpr dao::NullWrite keep = dao::NullWrite::Keep;
    dao::RowMap<V> map;
    map.add(p + "AgentSince", &V::since, {.whenNull = keep})
        .add(p + "AgencyRenual", &V::renewal, {.whenNull = keep})
        .add(p + "AuthorityNumber", &V::authority)
        .add(p + "CertificateNo", &V::certificate)
        .add(p + "City", &V::city, {.ifNull = -1, .whenNull = keep})
        .add(p + "Branch", &V::branch, {.ifNull = -1, .whenNull = keep});
    if (prefix == "RD") map.add("RD_AslassLimit", &V::aslassLimit, {.whenNull = keep});
    return map;
}

namespace {

constexpr const char* kAgentMasterKey = "OPPF_AGNT_SNO";

// One prefix's columns behind the agency's number, and its record over them.
struct PrefixRecord {
    explicit PrefixRecord(const std::string& prefix)
        : map(withKey(agentMasterRowMap(prefix))),
          record(data::tables::AgentMaster(), map, {}, kAgentMasterKey)
    {
    }
    static dao::RowMap<AgentSchemeValues> withKey(const dao::RowMap<AgentSchemeValues>& columns)
    {
        // An empty column list is allowed and leaves a map of the key alone, which keyOnlyRecord
        // uses.
        dao::RowMap<AgentSchemeValues> m;
        m.add("Agnt_Sno", &AgentSchemeValues::agntSno, {.flags = dao::col::ReadOnly});
        for (const auto& c : columns.columns()) m.add(c);
        return m;
    }
    // Must stay declared before the record: members are initialised in this order, and the record
    // is built over the finished map.
    dao::RowMap<AgentSchemeValues> map;
    data::Record<AgentSchemeValues> record;
};

// The row with its key alone.
const data::Record<AgentSchemeValues>& keyOnlyRecord()
{
    static const dao::RowMap<AgentSchemeValues> map = PrefixRecord::withKey({});
    static const data::Record<AgentSchemeValues> rec(data::tables::AgentMaster(), map, {}, kAgentMasterKey);
    return rec;
}

}  // namespace

const data::Record<AgentSchemeValues>& agentMasterRecord(const std::string& prefix)
{
    // Nodes of a map stay put: each record keeps the address of its row map.
    static std::map<std::string, std::unique_ptr<PrefixRecord>> records;
    std::unique_ptr<PrefixRecord>& r = records[prefix];
    // The lookup above puts in a null pointer for a new prefix. Should building the record throw,
    // the null stays and the next call tries again.
    if (!r) r = std::make_unique<PrefixRecord>(prefix);
    return r->record;
}

bool LoadAgentMaster(dao::Database& db, std::int16_t agntSno, int mode, AgentSchemeValues& v)
{
    // Read into a local first, so the caller's values stay untouched when the agency has no row.
    AgentSchemeValues found;
    if (!agentMasterRecord(shownPrefix(mode)).find(db, {dao::Variant(agntSno)}, found)) return false;
    v = found;
    return true;
}

namespace {

// AgentMaster was made with a one-byte agency number; agencies above 255
// need the 16-bit number every other table uses. The table is rebuilt with
// it once, rows and index kept, the first time such a number is stored.
void widenAgencyNumber(dao::Database& db)
{
    dao::TableDef old = db.tableDef("AgentMaster");
    // This test makes the rebuild happen once: afterwards the key is an Integer and later calls
    // return here.
    if (old.field("Agnt_Sno").type() != dao::DataType::Byte) return;
    db.workspace().beginTrans();
    try {
        std::vector<dao::Field> fields = old.fields();
        std::vector<dao::Index> indexes = old.indexes();
        // The old table steps aside under another name, so the new one can take the name the rest
        // of the program uses.
        old.setName("AgentMaster_Byte");
        dao::TableDef def = db.createTableDef("AgentMaster");
        for (const dao::Field& f : fields) {
            const bool key = f.name() == "Agnt_Sno";
            dao::Field n = def.createField(f.name(), key ? dao::DataType::Integer : f.type(), key ? 0 : f.size());
            if (f.type() == dao::DataType::Text) n.setAllowZeroLength(f.allowZeroLength());
            def.appendField(n);
        }
        for (const dao::Index& i : indexes) {
            dao::Index n = def.createIndex(i.name());
            n.setFields(i.fields());
            n.setPrimary(i.primary());
            n.setUnique(i.unique());
            def.appendIndex(n);
        }
        db.appendTableDef(def);
        // The new fields were appended with the old names in the old order, so the rows copy over
        // column for column.
        db.execute("INSERT INTO AgentMaster SELECT * FROM AgentMaster_Byte", dao::opt::FailOnError);
        db.deleteTableDef("AgentMaster_Byte");
    } catch (...) {
        db.workspace().rollback();
        // Passed on after the rollback, so StoreAgentMaster stops before it writes a row.
        throw;
    }
    db.workspace().commitTrans();
}

}  // namespace

void StoreAgentMaster(dao::Database& db, std::int16_t agntSno, int mode, const AgentSchemeValues& v)
{
    // A byte holds up to 255, so 256 is the first number that needs the wider key. The rebuild is
    // finished before the row's own transaction begins.
    if (agntSno > 255) widenAgencyNumber(db);
    AgentSchemeValues row = v;
    // The number passed in wins over whatever number the values carry.
    row.agntSno = agntSno;
    const std::vector<dao::Variant> key{dao::Variant(agntSno)};
    const std::vector<std::string> prefixes = storedPrefixes(mode);
    dao::inTransaction(db.workspace(), [&] {
        if (prefixes.empty()) {
            // A mode of no scheme still gives the agency its row.
            const data::Record<AgentSchemeValues>& bare = keyOnlyRecord();
            if (!bare.exists(db, key)) bare.insert(db, row);
            return;
        }
        // The existence test is repeated for each prefix because they share one row. For a new
        // agency under NSC, the first pass inserts the row with the NSC columns, and the passes
        // for FD, MIS and KVP then find it and update it.
        for (const std::string& prefix : prefixes) {
            const data::Record<AgentSchemeValues>& rec = agentMasterRecord(prefix);
            if (rec.exists(db, key))
                rec.update(db, row);
            else
                rec.insert(db, row);
        }
    });
}

std::string ValidateAgentMaster(const AgentSchemeValues& v, std::string* field)
{
    // The first failure ends the check and names the input box to focus; a caller that does not
    // need the name may pass null.
    auto fail = [&](const char* f, const char* msg) {
        if (field) *field = f;
        return std::string(msg);
    };
    if (!v.since) return fail("txtAgentSince", "Please enter the Agency Start Date.");
    if (!v.renewal) return fail("txtRenewalDate", "Please enter the Agency Renewal Date.");
    // Both dates are known to be present here, so they can be dereferenced. Equal dates are
    // refused too.
    if (!(*v.renewal > *v.since)) return fail("txtRenewalDate", "Renewal date cannot be less than start date.");
    if (dao::isBlank(v.authority)) return fail("txtAuthorityNo", "Please enter the Agent Authority Number.");
    if (dao::isBlank(v.certificate)) return fail("txtCertificateNo", "Please enter the Agent Certificate Number.");
    return {};
}

}  // namespace kd::masters
