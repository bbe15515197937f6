#include <masters/agent_master.h>

#include <dao/text.h>

namespace kd::masters {

std::string shownPrefix(int mode)
{
    switch (mode) {
    case 3: return "KVP";
    case 5: return "RD";
    case 6: return "PPF";
    case 7: return "FD";
    case 8: return "MIS";
    default: return "NSC";
    }
}

std::vector<std::string> storedPrefixes(int mode)
{
    if (mode == 2) return {"NSC", "FD", "MIS", "KVP"};  // SAS: one authority for these four
    if (mode == 3 || mode == 5 || mode == 6 || mode == 7 || mode == 8) return {shownPrefix(mode)};
    return {};
}

std::string agentMasterCaption(int mode)
{
    const std::string word = mode == 5 ? "RD" : mode == 6 ? "PPF" : "SAS";
    return word + " Agent Master Details";
}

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

bool LoadAgentMaster(dao::Database& db, std::int16_t agntSno, int mode, AgentSchemeValues& v)
{
    dao::Recordset rs = db.openRecordset("SELECT * FROM AgentMaster WHERE Agnt_Sno = ?",
                                         dao::RecordsetType::Snapshot, dao::opt::None, {dao::Variant(agntSno)});
    if (rs.eof()) {
        rs.close();
        return false;
    }
    v = AgentSchemeValues{};
    agentMasterRowMap(shownPrefix(mode)).read(rs, v);
    rs.close();
    return true;
}

namespace {

// AgentMaster was made with a one-byte agency number; agencies above 255
// need the 16-bit number every other table uses. The table is rebuilt with
// it once, rows and index kept, the first time such a number is stored.
void widenAgencyNumber(dao::Database& db)
{
    dao::TableDef old = db.tableDef("AgentMaster");
    if (old.field("Agnt_Sno").type() != dao::DataType::Byte) return;
    db.workspace().beginTrans();
    try {
        std::vector<dao::Field> fields = old.fields();
        std::vector<dao::Index> indexes = old.indexes();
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
        db.execute("INSERT INTO AgentMaster SELECT * FROM AgentMaster_Byte", dao::opt::FailOnError);
        db.deleteTableDef("AgentMaster_Byte");
    } catch (...) {
        db.workspace().rollback();
        throw;
    }
    db.workspace().commitTrans();
}

}  // namespace

void StoreAgentMaster(dao::Database& db, std::int16_t agntSno, int mode, const AgentSchemeValues& v)
{
    if (agntSno > 255) widenAgencyNumber(db);
    dao::Recordset rs = db.openRecordset("SELECT * FROM AgentMaster WHERE Agnt_Sno = ?",
                                         dao::RecordsetType::Dynaset, dao::opt::None, {dao::Variant(agntSno)});
    if (rs.eof()) {
        rs.addNew();
        rs.setValue("Agnt_Sno", dao::Variant(agntSno));
    } else {
        rs.edit();
    }
    for (const std::string& prefix : storedPrefixes(mode)) agentMasterRowMap(prefix).write(v, rs);
    rs.update();
    rs.close();
}

std::string ValidateAgentMaster(const AgentSchemeValues& v, std::string* field)
{
    auto fail = [&](const char* f, const char* msg) {
        if (field) *field = f;
        return std::string(msg);
    };
    if (!v.since) return fail("txtAgentSince", "Please enter the Agency Start Date.");
    if (!v.renewal) return fail("txtRenewalDate", "Please enter the Agency Renewal Date.");
    if (!(*v.renewal > *v.since)) return fail("txtRenewalDate", "Renewal date cannot be less than start date.");
    if (dao::isBlank(v.authority)) return fail("txtAuthorityNo", "Please enter the Agent Authority Number.");
    if (dao::isBlank(v.certificate)) return fail("txtCertificateNo", "Please enter the Agent Certificate Number.");
    return {};
}

}  // namespace kd::masters
