/*
 * Keeps the register of letters sent, writing the rows of a printer run and reading back who had a
 * letter in a year. Both sides tell families from individuals by the same condition on Indv_PostN,
 * so a number shared by a family and a person never mixes the two. Writing tries an UPDATE first
 * and inserts only when no row was there.
 */
#include <letters/despatch_register.h>

namespace kd::letters {

namespace {

const char* dspKindMark(DespatchKind kind) { return kind == DespatchKind::Family ? "F" : ""; }

// Indv_PostN as the kind of the row: "F" a family's, anything else an individual's.
std::string dspKindCondition(DespatchKind kind)
{
    // COALESCE makes a Null mark count as an individual's; compared directly, Null <> 'F' is not
    // true and the row would belong to neither kind.
    return kind == DespatchKind::Family ? "COALESCE(Indv_PostN, '') = 'F'" : "COALESCE(Indv_PostN, '') <> 'F'";
}

// Cuts by bytes, not by characters.
std::string dspFit(const std::string& text, std::size_t size) { return text.size() > size ? text.substr(0, size) : text; }

}  // namespace

void WriteDespatchRows(dao::Database& db, const DespatchRun& run, const std::vector<DespatchEntry>& entries)
{
    if (entries.empty()) return;
    // The four question marks are filled from key, which must keep this order.
    const std::string same = "Rpt_ID = ? AND User_ID = ? AND Desp_Date = ? AND Indv_Sno = ? AND " +
                             dspKindCondition(run.kind);
    const std::string letter = dspFit(run.letterName, 30);
    dao::inTransaction(db.workspace(), {db}, [&] {
        for (const DespatchEntry& e : entries) {
            const std::vector<dao::Variant> key = {dao::Variant(static_cast<long>(kRptGenLetter)),
                                                   dao::Variant(static_cast<long>(run.userId)), dao::Variant(run.date),
                                                   dao::Variant(static_cast<long>(e.sno))};
            std::vector<dao::Variant> update = {dao::Variant(dspFit(e.name, 30)), dao::Variant(letter),
                                                dao::Variant(run.stampVal)};
            // The key follows the three SET values, as the WHERE follows the SET in the statement.
            update.insert(update.end(), key.begin(), key.end());
            db.execute("UPDATE DESPATCH_DBF SET Indv_Name = ?, Repo_Name = ?, Stamp_Val = ? WHERE " + same,
                       dao::opt::FailOnError, update);
            // An addressee listed twice in one run therefore ends with one row, the second entry
            // rewriting the first.
            if (db.recordsAffected() > 0) continue;
            db.execute("INSERT INTO DESPATCH_DBF (Rpt_ID, User_ID, Desp_Date, Indv_Sno, Indv_Name, Indv_PostN, "
                       "Repo_Name, Stamp_Val) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {key[0], key[1], key[2], key[3], dao::Variant(dspFit(e.name, 30)),
                        dao::Variant(std::string(dspKindMark(run.kind))), dao::Variant(letter),
                        dao::Variant(run.stampVal)});
        }
    });
}

std::set<std::int32_t> DespatchedInYear(dao::Database& db, std::int16_t userId, int year, DespatchKind kind)
{
    std::set<std::int32_t> out;
    // The upper bound is open: for 2024 the dates run from 1 January 2024 to before 1 January
    // 2025, so a time on 31 December still counts.
    dao::Recordset rs = db.openRecordset(
        "SELECT DISTINCT Indv_Sno FROM DESPATCH_DBF WHERE Rpt_ID = ? AND User_ID = ? AND Desp_Date >= ? AND "
        "Desp_Date < ? AND " + dspKindCondition(kind),
        dao::RecordsetType::Snapshot, dao::opt::None,
        {dao::Variant(static_cast<long>(kRptGenLetter)), dao::Variant(static_cast<long>(userId)),
         dao::Variant(dao::Date::fromYmd(year, 1, 1)), dao::Variant(dao::Date::fromYmd(year + 1, 1, 1))});
    for (; !rs.eof(); rs.moveNext()) out.insert(static_cast<std::int32_t>(rs.value("Indv_Sno").toLong()));
    rs.close();
    return out;
}

}  // namespace kd::letters
