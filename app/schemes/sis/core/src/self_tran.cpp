/*
 * Finds SELF relationships, vets a payment against one, and saves or deletes that payment together
 * with its effect on the dues. SelfTranRefusal only judges the input and writes nothing, so it
 * belongs before SaveSelfTran. Saving writes the SELFTRAN row first, because the allocation rows
 * need its number, and deleting removes both again. Each of the two runs in one transaction, so a
 * payment and its allocations change together or not at all.
 */
#include <schemes/self_tran.h>

#include <kd/data/account_entry.h>
#include <kd/data/db_helpers.h>
#include <kd/data/record_columns.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>

namespace kd::schemes::sis {

namespace {

namespace code = data::rules::SchemeCode;

// Built once and shared by both relationship reads. Its names have to match the column list in
// kSelfRelationColumns, so a column added to one must be added to the other.
const dao::RowMap<SelfRelationship>& selfRelationMap()
{
    using R = SelfRelationship;
    static const dao::RowMap<R> map = dao::RowMap<R>()
                                          .add("SISNo", &R::sisNo)
                                          .add("SISIdNo", &R::sisIdNo)
                                          .add("IndividualSNo", &R::indvSno)
                                          .add(data::recDate("SISDefnDt", &R::defined))
                                          .add(data::recDate("SISEffFromDt", &R::effFrom))
                                          .add(data::recDate("SISEffUptoDt", &R::effUpto))
                                          .add("Account_IdNo", &R::acntNo)
                                          .add("SISCrDr", &R::crDr);
    return map;
}

// Ends inside the WHERE clause, so callers can append further AND conditions and the ORDER BY. The
// account type is the first placeholder and must stay the first parameter.
constexpr const char* kSelfRelationColumns =
    "SELECT SISNo, SISIdNo, IndividualSNo, SISDefnDt, SISEffFromDt, SISEffUptoDt, Account_IdNo, SISCrDr"
    " FROM SISMaster WHERE Account_Type = ?";

}  // namespace

std::vector<SelfRelationship> SelfRelationships(std::int32_t indvSno, const AgencyRules& agency, dao::Database& db)
{
    std::string sql = kSelfRelationColumns;
    std::vector<dao::Variant> params{code::Self};
    // Zero or a negative number means no filter, which lists the relationships of all individuals.
    if (indvSno > 0) {
        sql += " AND IndividualSNo = ?";
        params.emplace_back(indvSno);
    }
    // The agency narrows the list only in group mode. Each condition and its parameter are added
    // together, which keeps the values in placeholder order whichever filters apply.
    if (agency.groupMode) {
        sql += " AND Agnt_Sno = ?";
        params.emplace_back(agency.agntSno);
    }
    sql += " ORDER BY SISNo, SISIdNo";
    return data::readRows(db, sql, params, selfRelationMap());
}

std::optional<SelfRelationship> FindSelfRelationship(std::int32_t sisNo, dao::Database& db)
{
    // Several SELF rows can share one SISNo; the ordering makes the one with the lowest SISIdNo
    // the answer.
    return data::readFirstRow(db, std::string(kSelfRelationColumns) + " AND SISNo = ? ORDER BY SISIdNo",
                              {code::Self, sisNo}, selfRelationMap());
}

std::optional<SelfTran> FindSelfTran(std::int32_t tranIdNo, dao::Database& db)
{
    return data::readFirstRow(db, "SELECT * FROM SELFTRAN WHERE Tran_IdNo = ?", {tranIdNo}, SelfTran::rowMap());
}

std::int32_t NewestSelfTranId(dao::Database& db)
{
    return data::longOf(data::firstValue(db, "SELECT Max(Tran_IdNo) FROM SELFTRAN"));
}

// Returns the text of the first check that fails, or nullopt when the payment may be saved. The
// order matters: the relationship and the date are tested before they are dereferenced further
// down. An amount equal to the cap passes, so with a cap of 500 a payment of 500 is accepted and
// 501 is refused.
std::optional<std::string> SelfTranRefusal(const std::optional<SelfRelationship>& relationship,
                                           std::optional<dao::Date> tranDate, dao::Currency amount, int depoBy,
                                           dao::Currency cap)
{
    if (!relationship) return "Invalid Account";
    if (!tranDate || tranDate->isZero()) return "Invalid Transaction Date";
    if (tranDate->dateOnly() < relationship->defined) return "Invalid Transaction Date";
    if (data::StartsAfterToday(*tranDate)) return kSelfTranDateAhead;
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
        // The future-date check is repeated here so that it holds for callers that did not ask
        // SelfTranRefusal; the other checks are not repeated.
        if (data::StartsAfterToday(tran.tranDate)) throw data::AccountWriteRefused(kSelfTranDateAhead);
        id = SelfTranApply(tran, db);
        // Takes the number SelfTranApply returned, not tran.tranIdNo, since a new payment gets its
        // number only there.
        SISAllocateDues({code::Self, tran.indvSno, id, tran.tranType, tran.tranDate, tran.tranAmount}, lines, agency,
                        db);
    });
    return id;
}

bool DeleteSelfTran(std::int32_t tranIdNo, dao::Database& db)
{
    bool found = false;
    dao::inTransaction(db.workspace(), [&] {
        // A payment that does not exist changes nothing: the lambda returns early, the dues stay
        // as they are and the caller gets false.
        found = !data::firstColumn(db, "SELECT Tran_IdNo FROM SELFTRAN WHERE Tran_IdNo = ?", {tranIdNo}).empty();
        if (!found) return;
        db.execute("DELETE FROM SELFTRAN WHERE Tran_IdNo = ?", dao::opt::FailOnError, {tranIdNo});
        SISUndoDues(code::Self, tranIdNo, db);
    });
    return found;
}

}  // namespace kd::schemes::sis
