/*
 * Supplies letter rows in two ways: GenLtrListRows runs a filtered query at once and returns
 * serials with names, while GenLtrRows only describes a query for its caller to run. In both, the
 * family-wise and the individual SQL give their columns the same names, so a reader that goes by
 * column name need not know which one ran. Filter values are bound as parameters, not written into
 * the SQL, so they must be added in the order of their question marks.
 */
#include <letters/gen_ltr_list.h>

#include <kd/data/db_helpers.h>

#include <set>

namespace kd::letters {

namespace {

// "?, ?, ?" for a list of bound values.
std::string glMarks(std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += i == 0 ? "?" : ", ?";
    return out;
}

}  // namespace

std::vector<GenLtrListRow> GenLtrListRows(dao::Database& db, const GenLtrFilter& f)
{
    std::vector<GenLtrListRow> out;
    // A category list that is set but empty matches nobody, and would give an "IN ()" without
    // values; a list that is not set means no filter on category.
    if (f.categories && f.categories->empty()) return out;
    std::string where = "i.Indv_Sno > 1";
    std::vector<dao::Variant> params;
    if (f.city > 0) {
        where += " AND i.Indv_City = ?";
        params.emplace_back(static_cast<long>(f.city));
    }
    if (f.religion > 0) {
        where += " AND i.Indv_Rlgn = ?";
        params.emplace_back(static_cast<long>(f.religion));
    }
    // Holds family serials or individual serials to suit the mode, because they are compared with
    // Sno below, which changes its meaning in the same way.
    std::set<std::int32_t> excluded;
    if (f.excludeUserId > 0)
        excluded = DespatchedInYear(db, f.excludeUserId, f.year,
                                    f.familyWise ? DespatchKind::Family : DespatchKind::Individual);
    if (f.categories) {
        // A person passes when any of the five category columns holds one of the codes. The codes
        // are bound again for each column: two codes give five groups of "IN (?, ?)" and ten
        // parameters.
        std::string any;
        for (int c = 1; c <= 5; ++c) {
            any += (c == 1 ? "" : " OR ") + std::string("i.Indv_Catg") + std::to_string(c) + " IN (" +
                   glMarks(f.categories->size()) + ")";
            for (std::int32_t code : *f.categories) params.emplace_back(static_cast<long>(code));
        }
        where += " AND (" + any + ")";
    }
    // Family-wise, the city, religion and category filters still test the INDIVIDUAL row, here the
    // one with FmlySno_Id = 1, and not the FAMILY row.
    std::string sql;
    if (f.familyWise)
        sql = "SELECT i.Fmly_Sno AS Sno, i.Indv_Name, f.Fmly_Name FROM INDIVIDUAL i LEFT JOIN FAMILY f ON "
              "f.Fmly_Sno = i.Fmly_Sno WHERE i.FmlySno_Id = 1 AND " + where + " ORDER BY i.Indv_Name, i.Indv_Sno";
    else
        sql = "SELECT i.Indv_Sno AS Sno, i.Indv_Name, NULL AS Fmly_Name FROM INDIVIDUAL i WHERE " + where +
              " ORDER BY i.Indv_Name, i.Indv_Sno";
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    for (; !rs.eof(); rs.moveNext()) {
        GenLtrListRow r;
        r.sno = static_cast<std::int32_t>(rs.value("Sno").toLong());
        if (excluded.count(r.sno)) continue;
        r.indvName = data::textOf(rs.value("Indv_Name"));
        r.fmlyName = data::textOf(rs.value("Fmly_Name"));
        out.push_back(std::move(r));
    }
    rs.close();
    return out;
}

dao::QueryDesc GenLtrRows(bool familyWise)
{
    dao::QueryDesc q;
    if (familyWise)
        q.sql = "SELECT Fmly_Sno, Fmly_Sno AS Indv_Sno, COALESCE(Fmly_Name, '') AS Fmly_Name, "
                "COALESCE(Fmly_Name, '') AS Indv_Name, Fmly_NmPst AS Indv_NmPst, Fmly_Add1 AS Indv_Add1, "
                "Fmly_Add2 AS Indv_Add2, Fmly_Add3 AS Indv_Add3, Fmly_Add4 AS Indv_Add4 FROM FAMILY "
                "WHERE Fmly_Sno > 0";
    else
        q.sql = "SELECT i.Indv_Sno, i.Fmly_Sno, f.Fmly_Name, i.Indv_Name, i.Indv_NmPst, i.Indv_Add1, i.Indv_Add2, "
                "i.Indv_Add3, i.Indv_Add4 FROM INDIVIDUAL i LEFT JOIN FAMILY f ON f.Fmly_Sno = i.Fmly_Sno "
                "WHERE i.Indv_Sno > 1";
    // Works for both queries because the family one gives its own name and serial the aliases
    // Indv_Name and Indv_Sno.
    q.defaultOrder = "Indv_Name, Indv_Sno";
    return q;
}

}  // namespace kd::letters
