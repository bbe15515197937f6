#include <schemes/self_tran.h>

#include <kd/data/rules_codes.h>

namespace kd::schemes::sis {

namespace {

namespace code = data::rules::SchemeCode;

dao::Date selfDay(const dao::Variant& v) { return v.isNull() ? dao::Date() : v.toDate().dateOnly(); }
std::string selfText(const dao::Variant& v) { return v.isNull() ? std::string() : v.toString(); }
std::int32_t selfLong(const dao::Variant& v) { return v.isNull() ? 0 : static_cast<std::int32_t>(v.toLong()); }

SelfRelationship selfRelationRow(const dao::Recordset& rs)
{
    SelfRelationship r;
    r.sisNo = selfLong(rs.value("SISNo"));
    r.sisIdNo = selfLong(rs.value("SISIdNo"));
    r.indvSno = selfLong(rs.value("IndividualSNo"));
    r.defined = selfDay(rs.value("SISDefnDt"));
    r.effFrom = selfDay(rs.value("SISEffFromDt"));
    r.effUpto = selfDay(rs.value("SISEffUptoDt"));
    r.acntNo = selfText(rs.value("Account_IdNo"));
    r.crDr = selfText(rs.value("SISCrDr"));
    return r;
}

constexpr const char* kSelfRelationColumns =
    "SELECT SISNo, SISIdNo, IndividualSNo, SISDefnDt, SISEffFromDt, SISEffUptoDt, Account_IdNo, SISCrDr"
    " FROM SISMaster WHERE Account_Type = ?";

}  // namespace

std::vector<SelfRelationship> SelfRelationships(std::int32_t indvSno, const AgencyRules& agency, dao::Database& db)
{
    std::string sql = kSelfRelationColumns;
    std::vector<dao::Variant> params{code::Self};
    if (indvSno > 0) {
        sql += " AND IndividualSNo = ?";
        params.emplace_back(indvSno);
    }
    if (agency.groupMode) {
        sql += " AND Agnt_Sno = ?";
        params.emplace_back(agency.agntSno);
    }
    sql += " ORDER BY SISNo, SISIdNo";
    std::vector<SelfRelationship> out;
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    for (; !rs.eof(); rs.moveNext()) out.push_back(selfRelationRow(rs));
    rs.close();
    return out;
}

std::optional<SelfRelationship> FindSelfRelationship(std::int32_t sisNo, dao::Database& db)
{
    dao::Recordset rs = db.openRecordset(std::string(kSelfRelationColumns) + " AND SISNo = ? ORDER BY SISIdNo",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {code::Self, sisNo});
    std::optional<SelfRelationship> found;
    if (!rs.eof()) found = selfRelationRow(rs);
    rs.close();
    return found;
}

std::optional<SelfTran> FindSelfTran(std::int32_t tranIdNo, dao::Database& db)
{
    dao::Recordset rs = db.openRecordset("SELECT * FROM SELFTRAN WHERE Tran_IdNo = ?", dao::RecordsetType::Snapshot,
                                         dao::opt::ReadOnly, {tranIdNo});
    std::optional<SelfTran> found;
    if (!rs.eof()) {
        SelfTran t;
        t.tranIdNo = selfLong(rs.value("Tran_IdNo"));
        t.sisNo = selfLong(rs.value("SIS_No"));
        t.indvSno = selfLong(rs.value("Indv_Sno"));
        t.agntSno = selfLong(rs.value("Agnt_Sno"));
        t.tranType = static_cast<std::uint8_t>(selfLong(rs.value("Tran_Type")));
        t.tranDate = selfDay(rs.value("Tran_Date"));
        t.tranAmount = rs.value("Tran_Amount").isNull() ? dao::Currency() : rs.value("Tran_Amount").toCurrency();
        t.depoBy = static_cast<std::uint8_t>(selfLong(rs.value("Depo_By")));
        t.chkDate = selfDay(rs.value("Chk_Date"));
        t.chkNo = selfText(rs.value("Chk_No"));
        t.chkBank = selfText(rs.value("Chk_Bank"));
        t.brncSno = static_cast<std::int16_t>(selfLong(rs.value("Brnc_Sno")));
        found = t;
    }
    rs.close();
    return found;
}

std::int32_t NewestSelfTranId(dao::Database& db)
{
    dao::Recordset rs = db.openRecordset("SELECT Max(Tran_IdNo) AS Newest FROM SELFTRAN", dao::RecordsetType::Snapshot,
                                         dao::opt::ReadOnly);
    const std::int32_t newest = selfLong(rs.value("Newest"));
    rs.close();
    return newest;
}

std::optional<std::string> SelfTranRefusal(const std::optional<SelfRelationship>& relationship,
                                           std::optional<dao::Date> tranDate, dao::Currency amount, int depoBy,
                                           dao::Currency cap)
{
    if (!relationship) return "Invalid Account";
    if (!tranDate || tranDate->isZero()) return "Invalid Transaction Date";
    if (tranDate->dateOnly() < relationship->defined) return "Invalid Transaction Date";
    // Less than nothing is no amount either.
    if (amount <= dao::Currency()) return "Invalid Amount";
    if (depoBy < 1) return "Invalid Transaction Instrument!!Select Transaction By..";
    if (amount > cap) return "Amount Should not be greater than the Max Reqd. amount in the Grid";
    return std::nullopt;
}

std::int32_t SaveSelfTran(const SelfTran& tran, const std::vector<SISDueLine>& lines,
                          const AgencyRules& agency, dao::Database& db)
{
    std::int32_t id = 0;
    dao::inTransaction(db.workspace(), [&] {
        id = SelfTranApply(tran, db);
        SISAllocateDues({code::Self, tran.indvSno, id, tran.tranType, tran.tranDate, tran.tranAmount}, lines, agency,
                        db);
    });
    return id;
}

bool DeleteSelfTran(std::int32_t tranIdNo, dao::Database& db)
{
    bool found = false;
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset rs = db.openRecordset("SELECT Tran_IdNo FROM SELFTRAN WHERE Tran_IdNo = ?",
                                             dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {tranIdNo});
        found = !rs.eof();
        rs.close();
        if (!found) return;
        db.execute("DELETE FROM SELFTRAN WHERE Tran_IdNo = ?", dao::opt::FailOnError, {tranIdNo});
        SISUndoDues(code::Self, tranIdNo, db);
    });
    return found;
}

}  // namespace kd::schemes::sis
