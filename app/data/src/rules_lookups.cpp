// Account numbers, ASLAAS form groups and client lists.
#include <kd/data/rules_lookups.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <dao/text.h>

#include <algorithm>
#include <limits>

namespace kd::data::modNSC_Get {

namespace {

// The first column of the first row, or Null when the query gives no row.
dao::Variant rulesFirstValue(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params)
{
    // Callers select a single value, so only field 0 is read. It is taken before the close, and
    // the end-of-rows test comes first because an empty result has no field to read.
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    dao::Variant v = rs.eof() ? dao::Variant(dao::Null) : rs.field(0).value();
    rs.close();
    return v;
}

// A maximum read back: an empty table (Null) counts as 0.
std::int64_t rulesHighest(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toLongLong(); }

// Gives the serials as text, such as "4, 9, 15". No rows give "0", so the result is never blank,
// and a caller cannot take an empty string as the sign that nobody was found.
std::string rulesSerialList(const std::string& sql, const std::vector<dao::Variant>& params)
{
    dao::Recordset rs = gdbAgent.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    std::string list;
    for (; !rs.eof(); rs.moveNext()) {
        if (!list.empty()) list += ", ";
        list += std::to_string(rs.value("Indv_Sno").toLong());
    }
    rs.close();
    return list.empty() ? "0" : list;
}

}  // namespace

// Tells whether another row already holds the number. The row's own id is left out so that saving
// an account unchanged does not clash with itself: if row 7 holds "123", ownId 7 gives false and
// ownId 8 gives true.
bool NumberTaken(dao::Database& db, const NumberColumn& where, const std::string& number, std::int32_t ownId,
                 std::int32_t within)
{
    // Table and column names go straight into the SQL, so a NumberColumn must be built from fixed
    // names; the number and the ids are bound.
    std::string sql = std::string("SELECT Count(*) FROM ") + where.table + " WHERE " + where.number + " = ? AND " +
                      where.id + " <> ?";
    std::vector<dao::Variant> params{dao::Variant(number), dao::Variant(ownId)};
    // Without a `within` column the argument is ignored and the number must be unique in the whole
    // table; with one, the same number may occur again under another value, such as another
    // branch.
    if (where.within) {
        sql += std::string(" AND ") + where.within + " = ?";
        params.emplace_back(within);
    }
    return rulesFirstValue(db, sql, params).toLong() > 0;
}

bool FDAcntNoExists(const std::string& acntNo, std::int32_t ownId, std::int16_t branch)
{
    return NumberTaken(gdbPos, kFDAcntNo, acntNo, ownId, branch);
}
bool MISAcntNoExists(const std::string& acntNo, std::int32_t ownId, std::int16_t branch)
{
    return MISAcntNoExists(gdbPos, acntNo, ownId, branch);
}
// Takes the database as an argument, so the check can run on one other than gdbPos.
bool MISAcntNoExists(dao::Database& db, const std::string& acntNo, std::int32_t ownId, std::int16_t branch)
{
    return NumberTaken(db, kMISAcntNo, acntNo, ownId, branch);
}
bool NKRegNoExists(const std::string& regNo, std::int32_t ownId, std::int16_t branch)
{
    return NumberTaken(gdbPos, kNKRegNo, regNo, ownId, branch);
}
bool PPFAcntNoExists(const std::string& acntNo, std::int32_t ownId, std::int16_t branch)
{
    return NumberTaken(gdbPos, kPPFAcntNo, acntNo, ownId, branch);
}
bool RDAcntNoExists(const std::string& acntNo, std::int32_t ownId, std::int16_t branch)
{
    return NumberTaken(gdbPos, kRDAcntNo, acntNo, ownId, branch);
}
bool SBAcntNoExists(dao::Database& db, const std::string& acntNo, std::int32_t ownId, std::int16_t branch)
{
    return NumberTaken(db, kSBAcntNo, acntNo, ownId, branch);
}

std::string GetAcntNoById(std::uint8_t schemeCode, std::int32_t id)
{
    const SchemeInfo* s = findScheme(schemeCode);
    // SCSS accounts are not looked up by id.
    if (!s || schemeCode == rules::SchemeCode::SCSS) return {};
    // An empty column name, not a null pointer, marks a scheme whose numbers are not read from its
    // main table. They come from the object registered for the scheme, and if there is none the
    // answer is empty.
    if (!*s->acntNoColumn) {
        SchemeAccountNumbers* numbers = schemeAccountNumbers(schemeCode);
        return numbers ? numbers->accountNumber(id) : std::string();
    }
    const dao::Variant v = rulesFirstValue(
        gdbPos, std::string("SELECT ") + s->acntNoColumn + " FROM " + s->mainTable + " WHERE " + s->idColumn + " = ?",
        {dao::Variant(id)});
    return v.isNull() || v.isEmpty() ? std::string() : v.toString();
}

// Both tables are searched because a group number may stand in either one: maxima of 12 and 15
// give 16. Two empty tables give Null, which counts as 0, so the first group is 1.
std::int32_t NextAslassGrp(dao::Database& db)
{
    const dao::Variant highest = rulesFirstValue(
        db,
        "SELECT Max(m) FROM (SELECT Max(Form_Grp) AS m FROM RD_Aslass_Grp "
        "UNION ALL SELECT Max(Form_Grp) AS m FROM RD_Tran)",
        {});
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, rulesHighest(highest)) + 1);
}

std::int32_t NextAslassGrp() { return NextAslassGrp(gdbPos); }

// The serial starts again at 1 for each deposit day and agent. It is only read, not reserved, so a
// second call before the group is stored returns the same number.
std::uint8_t NextAslassGrpSrNo(dao::Database& db, dao::Date depositDate, std::int32_t agent)
{
    // DateValue drops any time stored in Depo_Date, and dateOnly does the same for the argument,
    // so the two compare as days.
    const std::int64_t next =
        rulesHighest(rulesFirstValue(db,
                                     "SELECT Max(Form_Grp_SrNo) FROM RD_Aslass_Grp "
                                     "WHERE DateValue(Depo_Date) = ? AND Agnt_Sno = ?",
                                     {dao::Variant(depositDate.dateOnly()), dao::Variant(agent)})) +
        1;
    // The sum is made in 64 bits and tested before the cast: 255 is the last serial of a day, and
    // the next would otherwise wrap to 0.
    if (next > std::numeric_limits<std::uint8_t>::max())
        dao::raise(dao::err::Overflow, "modNSC_Get:NextAslassGrpSrNo");
    return static_cast<std::uint8_t>(next);
}

// Uses the selected agent, gnSelAgntSno, not the gnAgntSno by which AgentMaster is read in
// rules_listcodes.cpp.
std::uint8_t NextAslassGrpSrNo(dao::Date depositDate) { return NextAslassGrpSrNo(gdbPos, depositDate, gnSelAgntSno); }

// The year is tested along with the month, so March 2024 does not carry on from March 2023. The
// last serial is 32767.
std::int16_t NextAslassGrpMonthSrNo(dao::Database& db, dao::Date date, std::int32_t agent)
{
    const std::int64_t next =
        rulesHighest(rulesFirstValue(db,
                                     "SELECT Max(Form_Grp_Month_SrNo) FROM RD_Aslass_Grp "
                                     "WHERE Year(Depo_Date) = ? AND Month(Depo_Date) = ? AND Agnt_Sno = ?",
                                     {dao::Variant(date.year()), dao::Variant(date.month()), dao::Variant(agent)})) +
        1;
    if (next > std::numeric_limits<std::int16_t>::max())
        dao::raise(dao::err::Overflow, "modNSC_Get:NextAslassGrpMonthSrNo");
    return static_cast<std::int16_t>(next);
}

std::int16_t NextAslassGrpMonthSrNo(dao::Date date) { return NextAslassGrpMonthSrNo(gdbPos, date, gnSelAgntSno); }

// 0 means that the selected agent has no such group or that its serial is Null; drawn serials
// start at 1, so the two cannot be confused.
std::uint8_t GetAslassGrpSrNo(std::int32_t formGrp)
{
    return static_cast<std::uint8_t>(rulesHighest(rulesFirstValue(
        gdbPos, "SELECT Form_Grp_SrNo FROM RD_Aslass_Grp WHERE Form_Grp = ? AND Agnt_Sno = ?",
        {dao::Variant(formGrp), dao::Variant(gnSelAgntSno)})));
}

std::int16_t GetAslassGrpMonthSrNo(std::int32_t formGrp)
{
    return static_cast<std::int16_t>(rulesHighest(rulesFirstValue(
        gdbPos, "SELECT Form_Grp_Month_SrNo FROM RD_Aslass_Grp WHERE Form_Grp = ? AND Agnt_Sno = ?",
        {dao::Variant(formGrp), dao::Variant(gnSelAgntSno)})));
}

std::string GetFamilyIndvList(std::int32_t familySno)
{
    return rulesSerialList("SELECT Indv_Sno FROM Individual WHERE Fmly_Sno = ?", {dao::Variant(familySno)});
}

std::string GetCityIndvList(std::int16_t city, std::int16_t locality)
{
    // -1 stands for a part not chosen. City 5 with locality -1 must use OR, as AND would ask for
    // rows that really hold -1; with both chosen, AND keeps only that locality of that city.
    const bool either = city == -1 || locality == -1;
    return rulesSerialList(std::string("SELECT Indv_Sno FROM Individual WHERE Indv_City = ? ") +
                               (either ? "OR" : "AND") + " City_Locat = ?",
                           {dao::Variant(city), dao::Variant(locality)});
}

// False means an unknown field name or no such family. A family whose column is Null gives true
// with an empty value, so the return value, not the text, tells whether it was found.
bool GetFamilyFldValue(std::int32_t familySno, const std::string& fieldName, std::string& value)
{
    value.clear();
    static const std::pair<const char*, const char*> kFamilyFields[] = {
        {"FMLYNAME", "Fmly_NmPst"},   {"FMLYADDR1", "Fmly_Add1"}, {"FMLYADDR2", "Fmly_Add2"},
        {"FMLYADDR3", "Fmly_Add3"},   {"FMLYADDR4", "Fmly_Add4"}, {"FMLYPHONE", "Fmly_PhnR"},
    };
    // The field name is matched in any case, which requires the names in kFamilyFields to stay in
    // capitals.
    const std::string name = dao::upper(fieldName);
    const char* column = nullptr;
    for (const auto& [field, col] : kFamilyFields)
        if (name == field) column = col;
    // Left before the table is opened, so an unknown name costs no database access.
    if (!column) return false;
    dao::Recordset rs = gdbAgent.openRecordset("FAMILY", dao::RecordsetType::Table);
    // Seek works on a table-type recordset and searches the index set here, so this must come
    // before it; noMatch has to be tested before a column is read.
    rs.setIndex("O_FMLY_SNO");
    rs.seek("=", {dao::Variant(familySno)});
    const bool found = !rs.noMatch();
    if (found) {
        const dao::Variant v = rs.value(column);
        if (!v.isNull()) value = v.toString();
    }
    rs.close();
    return found;
}

}  // namespace kd::data::modNSC_Get
