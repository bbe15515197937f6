/*
 * Finds the names that belong to account, person and branch codes in three data files: joint
 * holders in gdbPos, persons in gdbAgent and branches in gdbCommon. Single look-ups open and close
 * their own recordset, while JointHolderNames and GetIndvNames read many rows at once and give the
 * same answers for a list. What stands for "no name" differs by function: thirty blanks for most
 * person look-ups, an empty string for the others. GetBranchName can also write, adding a row for
 * an unknown branch.
 */
#include <kd/data/getname.h>

#include <kd/data/databases.h>
#include <kd/data/genehelp.h>

#include <dao/error.h>

#include <algorithm>

namespace kd::data::GetName {

namespace {
// Thirty blanks, the answer for a person who is not found; callers that test for an empty string
// do not catch it.
const std::string kNoName(30, ' ');
std::string text(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }
std::int16_t int16(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toInt(); }

// The line of one holder of a BH_Holder row (first or second).
std::string jointLine(const dao::Recordset& rs, bool secondHolder, bool withRelation)
{
    const std::string name = text(rs.value(secondHolder ? "BH_Name_1" : "BH_Name"));
    std::string line;
    if (withRelation) {
        // Both relations are looked up whichever holder is asked for, so each line with relations
        // costs two queries.
        const std::string rel1 = GetRelationDesc(int16(rs.value("BH_Relation_1")));
        const std::string rel = GetRelationDesc(int16(rs.value("BH_Relation")));
        line = (secondHolder ? rel1 : rel) + " : " + name;
    } else {
        line = name;
    }
    // Relation and name both empty leave just the separator, which counts as no holder. A relation
    // without a name stays: "Father" gives "Joint Hldr :Father : ".
    if (line == " : ") line.clear();
    if (!line.empty()) line = "Joint Hldr :" + line;
    return line;
}
}  // namespace

std::string GetJointHolderName(std::uint8_t schemeCode, std::int32_t accountId, bool secondHolder,
                               bool withRelation) {
    dao::Recordset rs = gdbPos.openRecordset("BH_Holder", dao::RecordsetType::Table);
    rs.setIndex("O_BH_Idno_Sch");
    rs.seek("=", {dao::Variant(accountId), dao::Variant(schemeCode)});
    std::string line;
    if (!rs.noMatch()) line = jointLine(rs, secondHolder, withRelation);
    rs.close();
    return line;
}

// Reads all holders of one scheme in a single pass, so that a list need not seek for each account.
// The choice of showing relations is fixed here for every later name() call.
JointHolderNames::JointHolderNames(std::uint8_t schemeCode, bool withRelation)
{
    // An account with more than one row: the seek above finds the first of
    // the index, whose equal keys lie in row order.
    dao::Recordset rs = gdbPos.openRecordset(
        "SELECT Schm_Idno, BH_Name, BH_Name_1, BH_Relation, BH_Relation_1 FROM BH_Holder WHERE Scheme = ? "
        "ORDER BY Schm_Idno, rowid",
        dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, {dao::Variant(schemeCode)});
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant id = rs.value("Schm_Idno");
        if (id.isNull() || id.isEmpty()) continue;
        // try_emplace keeps the first row of an account and ignores later ones, which matches the
        // single seek.
        names_.try_emplace(static_cast<std::int32_t>(id.toLong()), jointLine(rs, false, withRelation),
                           jointLine(rs, true, withRelation));
    }
    rs.close();
}

// The reference points into this object's map or at a static empty string, so it must not outlive
// the object.
const std::string& JointHolderNames::name(std::int32_t accountId, bool secondHolder) const
{
    static const std::string none;
    const auto it = names_.find(accountId);
    if (it == names_.end()) return none;
    return secondHolder ? it->second.second : it->second.first;
}

// With useRecordset the caller supplies an open recordset whose current index is on the person
// number; no index is set here, and the record pointer moves. Otherwise a query is run. A person
// found with a Null name gives an empty string, not the blanks.
std::string GetIndvName(std::int32_t indvCode, bool useRecordset, dao::Recordset* rs) {
    if (useRecordset) {
        if (!rs) return kNoName;
        rs->seek("=", {dao::Variant(indvCode)});
        return rs->noMatch() ? kNoName : text(rs->value("Indv_Name"));
    }
    if (indvCode <= 0) return kNoName;
    dao::Recordset q = gdbAgent.openRecordset("SELECT Indv_Name FROM Individual WHERE Indv_Sno = ?",
                                              dao::RecordsetType::Snapshot, dao::opt::None, {indvCode});
    const std::string result = q.eof() ? kNoName : text(q.value("Indv_Name"));
    q.close();
    return result;
}

// The answer runs parallel to the input, repeats included: {7, 0, 7} binds 7 once and returns its
// name, thirty blanks, and its name again.
std::vector<std::string> GetIndvNames(const std::vector<std::int32_t>& indvCodes)
{
    std::unordered_map<std::int32_t, std::string> found;
    std::vector<dao::Variant> codes;
    // Each code starts out with the blank name, so one that no row matches keeps it. The insertion
    // also filters repeats out of the bound values.
    for (std::int32_t c : indvCodes)
        if (c > 0 && found.try_emplace(c, kNoName).second) codes.emplace_back(c);
    // A statement's marks are bounded: a long list is read in pieces.
    constexpr std::size_t kPiece = 500;
    // 1200 distinct codes are read as 0 to 499, 500 to 999 and 1000 to 1199.
    for (std::size_t at = 0; at < codes.size(); at += kPiece) {
        const std::size_t upto = std::min(at + kPiece, codes.size());
        const std::vector<dao::Variant> piece(codes.begin() + static_cast<std::ptrdiff_t>(at),
                                              codes.begin() + static_cast<std::ptrdiff_t>(upto));
        std::string marks;
        for (std::size_t i = 0; i < piece.size(); ++i) marks += i ? ", ?" : "?";
        // Of a number held twice, the first row, as the single look-up finds it.
        std::unordered_map<std::int32_t, bool> named;
        dao::Recordset q = gdbAgent.openRecordset("SELECT Indv_Sno, Indv_Name FROM Individual WHERE Indv_Sno IN (" +
                                                      marks + ") ORDER BY Indv_Sno, rowid",
                                                  dao::RecordsetType::Snapshot, dao::opt::None, piece);
        for (; !q.eof(); q.moveNext()) {
            const auto code = static_cast<std::int32_t>(q.value("Indv_Sno").toLong());
            // The set of codes already named can be new for each piece, because a code occurs in
            // one piece only.
            if (named.try_emplace(code, true).second) found[code] = text(q.value("Indv_Name"));
        }
        q.close();
    }
    std::vector<std::string> out;
    out.reserve(indvCodes.size());
    for (std::int32_t c : indvCodes) out.push_back(c > 0 ? found[c] : kNoName);
    return out;
}

std::string GetIndvNmPst(std::int32_t indvCode) {
    if (indvCode <= 0) return kNoName;
    dao::Recordset rs = gdbAgent.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
    rs.setIndex("O_INDV_SNO");
    rs.seek("=", {dao::Variant(indvCode)});
    const std::string result = rs.noMatch() ? kNoName : text(rs.value("Indv_NmPst"));
    rs.close();
    return result;
}

// Unlike GetIndvNmPst, gives an empty string when there is no such person, and sends codes of zero
// or less to the query too.
std::string FindIndvNmPst(std::int32_t indvCode)
{
    dao::Recordset rs = gdbAgent.openRecordset("SELECT Indv_NmPst FROM INDIVIDUAL WHERE Indv_Sno = ?",
                                               dao::RecordsetType::Snapshot, dao::opt::None, {dao::Variant(indvCode)});
    const std::string result = rs.eof() ? std::string() : text(rs.value("Indv_NmPst"));
    rs.close();
    return result;
}

// Builds an SQL expression, not a name. Both arguments are spliced in as SQL text, and the alias
// must differ from those of the surrounding query. An unknown serial 7 reads as "Unknown Branch7",
// the same text GetBranchName stores, but no row is added.
std::string BranchNameSql(const std::string& serial, const std::string& alias)
{
    return "IIf(" + serial + " > 0, Nz((SELECT " + alias + ".Brnc_Name FROM " + dao::bracketName(gdbCommon.name()) + ".BranchMaster AS " +
           alias + " WHERE " + alias + ".Brnc_Sno = " + serial + "), 'Unknown Branch' || " + serial + "), '')";
}

std::string GetBranchName(std::int16_t branchCode) {
    if (branchCode <= 0) return {};
    auto lookUp = [&](std::string& name) {
        dao::Recordset q = gdbCommon.openRecordset("SELECT Brnc_Name FROM BranchMaster WHERE Brnc_Sno = ?",
                                                   dao::RecordsetType::Snapshot, dao::opt::None, {branchCode});
        const bool found = !q.eof();
        if (found) name = text(q.value("Brnc_Name"));
        q.close();
        return found;
    };
    std::string name;
    if (lookUp(name)) return name;

    // The branch is missing: add a placeholder row so that the code names
    // something from now on.
    name = "Unknown Branch" + std::to_string(branchCode);
    try {
        dao::Recordset rs = gdbCommon.openRecordset("BranchMaster", dao::RecordsetType::Table);
        rs.addNew();
        rs.setValue("Brnc_Sno", branchCode);
        rs.setValue("Brnc_NameD", name);
        rs.setValue("BR_TYPE", std::int16_t{0});
        rs.setValue("Cnt_TitleCode", -1);
        rs.setValue("BRH_TitleCode", -1);
        rs.setValue("BR_BranchOf", "R");
        rs.setValue("Brnc_Name", name);
        rs.setValue("Brnc_City", -1);
        rs.setValue("Brnc_State", -1);
        rs.update();
        rs.close();
    } catch (const dao::Error& e) {
        // Another workstation added it at the same moment: take its row.
        std::string theirs;
        // Any other error, or a duplicate key whose row still cannot be read, goes on to the
        // caller.
        if (e.number() == dao::err::DuplicateKey && lookUp(theirs)) return theirs;
        throw;
    }
    return name;
}

}  // namespace kd::data::GetName
