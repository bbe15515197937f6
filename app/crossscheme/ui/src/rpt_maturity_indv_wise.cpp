/*
 * Lists accounts by the date they mature, grouped by holder, by family or by maturity date.
 * startRun asks each scheme's table for its open accounts in the range, shapes every account into
 * one row with its group, agency and branch, and writes the rows to a work table in a single
 * transaction. The report then reads that table, and the tokens in describe() print from it. Load
 * tells the user when the gathering failed or found nothing.
 */
#include <crossscheme/rpt_maturity_indv_wise.h>

#include <ppf/engine.h>
#include <td/closure.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>
#include <shell/agency_state.h>
#include <widgets/messages.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace kd::crossscheme {

namespace {

constexpr const char* kMatAmountFormat = "##,##,##,##0.00";

// Each row carries all that its line and heading print, so printing needs no further lookups. The
// INSERT in startRun names the columns in this order, and Seq is the twentieth, which is why
// mlInsertPending writes it at index 19.
dao::TableDesc matListTable()
{
    using dao::Fld;
    using dao::Text;
    using T = dao::DataType;
    return {"",
            {Text("Group_Name", 50), Text("Group_Add1", 40), Text("Group_Add2", 40), Text("Group_Add3", 40),
             Text("Group_Add4", 40), Text("Acnt_phon", 20), Text("Agnt_Name", 30), Text("Agnt_Add1", 40),
             Text("Agnt_Add2", 40), Text("Agnt_Add3", 40), Text("Agnt_Add4", 40), Text("Indv_NmPst", 35),
             Text("Acnt_No", 12), Text("Scheme", 10), Fld("Start_Date", T::Date), Fld("Deno_Amt", T::Currency),
             Fld("Mat_Amt", T::Currency), Fld("Mat_Date", T::Date), Text("Brnc_Name", 50), Fld("Seq", T::Long),
             Text("GrpKey", 20)},
            {},
            ""};
}

// Holds the pieces of SQL from which mlSourceQuery builds a scheme's statement. The code and the
// maturity date are complete expressions that carry their own table name; the other columns are
// bare names that get the table put in front there.
struct MatSchemeSource {
    std::string table;
    std::string code;  // the scheme code written (an expression)
    std::string status;
    std::string matDate;  // the maturity date (an expression)
    std::string acntNo;
    std::string passDate;
    std::string openDate;  // "" : none
    std::string deno;
    // Either a bare column or an expression; mlSourceQuery tells them apart by whether the text
    // contains a space.
    std::string matAmt;
    std::string holder;
    std::string id;  // the account's id (PPF: its balance)
};

// A scheme's accounts as its row of the scheme table describes them.
MatSchemeSource matSource(data::Scheme code)
{
    const data::SchemeInfo& s = data::scheme(code);
    const data::SchemeAccountColumns& c = s.columns;
    // Filled by position, so the values must keep the order in which the struct declares its
    // fields.
    return {s.mainTable,   std::to_string(int(code)), c.status,     std::string(s.mainTable) + "." + c.maturity,
            s.acntNoColumn, c.passDate,                c.opening,    c.amount,
            c.maturityAmount, c.subscriber,            s.idColumn};
}

// In the order the list gathers them. A TD without a withdrawal date is
// listed by its maturity (its pass date and term: AcntId is FD_Code there).
const std::vector<MatSchemeSource>& matSources()
{
    // Built on first use and kept for the life of the program, since it depends on the scheme
    // table and not on a run's choices.
    static const std::vector<MatSchemeSource> sources = [] {
        using data::Scheme;
        // A purchase writes its certificate's own code and has no opening of its own.
        MatSchemeSource nsc = matSource(Scheme::NSC);
        // The code comes from each row here, while the other sources write a constant. One query
        // can thus return certificates of different schemes, each listed under its own name.
        nsc.code = nsc.table + ".NK_Type";
        nsc.openDate.clear();
        nsc.id = "NK_Type";
        MatSchemeSource scss = matSource(Scheme::SCSS);
        // The id is used for PPF and TD accounts alone; this source just needs a column that
        // exists in its table.
        scss.id = scss.acntNo;
        // While open, a TD's withdrawal date holds its maturity; it pays its
        // deposit and the interest kept for maturity.
        MatSchemeSource td = matSource(Scheme::FD);
        const data::SchemeInfo& fd = data::scheme(Scheme::FD);
        td.matDate = td.table + "." + fd.columns.closedOn;
        // A deposit of 10,000 with no interest kept gives 10,000, where a plain sum with Null
        // would give Null. The spaces in the expression stop mlSourceQuery from putting the table
        // name in front.
        td.matAmt = td.deno + " + COALESCE(" + td.table + ".Mat_IntBal, 0)";
        td.id = "FD_Code";
        return std::vector<MatSchemeSource>{matSource(Scheme::RD), nsc, matSource(Scheme::PPF),
                                            matSource(Scheme::MIS), scss, td};
    }();
    return sources;
}

std::string mlText(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }

// Null, other types and the zero date all count as no date, so callers need just this one test.
bool mlIsDate(const dao::Variant& v) { return v.type() == dao::VarType::Date && !v.toDate().isZero(); }

// Each word's first letter capital, the rest small.
std::string mlProper(std::string s)
{
    bool start = true;
    for (char& c : s) {
        // The character functions are undefined for negative values, which a plain char may hold
        // for letters outside ASCII.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) {
            c = static_cast<char>(start ? std::toupper(u) : std::tolower(u));
            start = false;
        } else {
            // Only white space starts a new word: "RAO-SEN o'brien" becomes "Rao-sen O'brien", and
            // "2ND" becomes "2nd".
            start = std::isspace(u) != 0;
        }
    }
    return s;
}

std::string mlUpper(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The named fields of the first row `sql` finds for `key`; none when no row.
std::optional<std::vector<std::string>> mlLookup(dao::Database& db, const std::string& sql, const dao::Variant& key,
                                                 const std::vector<const char*>& fields)
{
    // A database that is not open is treated like a row not found, so callers fall back to their
    // defaults instead of failing.
    if (!db || !db.isOpen()) return std::nullopt;
    // A Null key is looked up as 0, which keeps the parameter a number.
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None,
                                         {key.isNull() || key.isEmpty() ? dao::Variant(0) : key});
    if (rs.eof()) return std::nullopt;
    std::vector<std::string> out;
    // Values come back in the order of the field names, with Null turned into empty text.
    for (const char* f : fields) out.push_back(mlText(rs.value(f)));
    return out;
}

CrptMaturityIndvWise& mlSelf(quillon::clsRptDescribed& r) { return static_cast<CrptMaturityIndvWise&>(r); }

dao::QueryDesc mlRows(const std::string& table, const std::string& order)
{
    // Before a run there is no work table to select from; startRun calls this again with the
    // filled table's name.
    if (table.empty()) return ui::workTableRows("", "", "RD_Main");
    dao::QueryDesc q;
    q.sql = "SELECT * FROM " + dao::bracketName(table);
    q.defaultOrder = order;
    q.columns = {{.name = "Deno_Amt", .kind = dao::ColumnKind::Money}, {.name = "Mat_Amt", .kind = dao::ColumnKind::Money}};
    return q;
}

quillon::RptDescToken mlAddress(const char* token, const char* column)
{
    return quillon::rptCallback(token, [column](quillon::clsRptDescribed& r) -> dao::Variant {
        // The switch is read at print time, and without it the line stays blank even though the
        // address is in the row.
        return mlSelf(r).bAdd ? mlText(r.Value(column)) : std::string();
    });
}

quillon::RptDescToken mlAmount(const char* token, const char* from)
{
    return quillon::rptCallback(token, [from](quillon::clsRptDescribed& r) -> dao::Variant {
        // Formats what another token answers, not a column, so that the same code serves amounts
        // and totals: DENOAMT formats MLDENO and GRPTOTMAT formats MLGRPMAT. No value prints as
        // zero.
        const dao::Variant v = r.Token(from);
        return data::modLibMisc::FormatIndian(v.isNull() || v.isEmpty() ? dao::Variant(dao::Currency()) : v,
                                              kMatAmountFormat);
    });
}

// What the list is narrowed to; a zero field narrows nothing.
struct MatListFilter {
    dao::Date from, upto;
    std::int32_t indv = 0;
    std::int32_t fmly = 0;
    dao::Date onDate;
};

// One scheme's open accounts in the range, with their holders, and the statement's values.
std::pair<std::string, std::vector<dao::Variant>> mlSourceQuery(const MatSchemeSource& s, const MatListFilter& f)
{
    const std::string t = std::string(s.table) + ".";
    // Gives every scheme's columns the same names, so startRun can read any source without knowing
    // its table. The holder is inner joined, so an account whose holder is missing from INDIVIDUAL
    // is not listed.
    std::string sql = std::string("SELECT ") + s.code + " AS SchemeCode, " + s.matDate + " AS MatDate, " + t +
                      s.acntNo + " AS AcntNo, " + t + s.passDate + " AS PassDate, " +
                      (!s.openDate.empty() ? t + s.openDate : std::string("NULL")) + " AS OpenDate, " + t + s.deno +
                      " AS Deno, " + (std::string(s.matAmt).find(' ') == std::string::npos ? t : "") +
                      s.matAmt + " AS MatAmt, " + t + s.id + " AS AcntId, " + t + "Agnt_Sno AS AgntSno, " + t +
                      "Brnc_Sno AS BrncSno, INDIVIDUAL.Fmly_Sno, INDIVIDUAL.Indv_Sno, INDIVIDUAL.Indv_NmPst, "
                      "INDIVIDUAL.Indv_Add1, INDIVIDUAL.Indv_Add2, INDIVIDUAL.Indv_Add3, INDIVIDUAL.Indv_Add4, "
                      "INDIVIDUAL.Indv_PhnO, INDIVIDUAL.Indv_PhnR FROM " +
                      s.table + " INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = " + t + s.holder + " WHERE " +
                      t + s.status + " = 1";
    // Compares the code as text, so a source whose code is a column expression, like NSC, cannot
    // match. startRun repeats this test, and the two must stay the same: rows let through here
    // without a date are dealt with there.
    const bool td = std::string(s.code) == "7";
    std::vector<dao::Variant> p;
    // A TD without a withdrawal date is tried against the range once its maturity is worked out.
    sql += std::string(" AND ") + (td ? "(" + std::string(s.matDate) + " IS NULL OR " : "(") + s.matDate +
           " >= ? AND " + s.matDate + " <= ?)";
    // Values match the question marks by position. A condition added to the text needs its value
    // added at the same point: first the range, then the holder, family, single date and agency.
    p.emplace_back(f.from);
    p.emplace_back(f.upto);
    if (f.indv > 0) {
        sql += " AND " + t + s.holder + " = ?";
        p.emplace_back(f.indv);
    }
    if (f.fmly > 0) {
        sql += " AND INDIVIDUAL.Fmly_Sno = ?";
        p.emplace_back(f.fmly);
    }
    if (!f.onDate.isZero()) {
        sql += std::string(" AND ") + (td ? "(" + std::string(s.matDate) + " IS NULL OR " : "(") + s.matDate +
               " = ?)";
        p.emplace_back(f.onDate);
    }
    // In group mode the list is held to the current agency's accounts; otherwise accounts are
    // taken whatever their agency.
    if (gbGroupMode) {
        sql += " AND " + t + "Agnt_Sno = ?";
        p.emplace_back(gnAgntSno);
    }
    // Accounts maturing on the same day follow by account number. TD rows without a stored date
    // cannot be placed by this order and are sorted again in mlInsertPending.
    sql += std::string(" ORDER BY ") + s.matDate + ", " + t + s.acntNo;
    return {sql, p};
}

// A TD without a withdrawal date matures by its pass date and term; zero when that
// falls outside what is asked for.
dao::Date mlTdDueInRange(dao::Recordset& rs, const MatListFilter& f)
{
    const dao::Variant pass = rs.value("PassDate");
    const dao::Date due = mlIsDate(pass) ? schemes::td::TDMaturityDueDate(
                                               pass.toDate(), static_cast<std::uint8_t>(rs.value("AcntId").toLong()))
                                         : dao::Date();
    // Applies to the worked-out date the limits that the query waived for a missing one. Both ends
    // belong to the range: for 1 to 30 April, a date of 30 April stays and 1 May is dropped, as is
    // an account without a pass date.
    if (due.isZero() || due < f.from || due > f.upto) return {};
    if (!f.onDate.isZero() && due != f.onDate) return {};
    return due;
}

// The group: the family's name and address, else the holder's.
std::vector<std::string> mlGroupColumns(dao::Recordset& rs, const dao::Variant& holder, bool family)
{
    // Name first, then four address lines. They stay blank when a family is not found.
    std::vector<std::string> group(5);
    if (family) {
        if (auto f = mlLookup(gdbAgent,
                              "SELECT Fmly_NmPst, Fmly_Add1, Fmly_Add2, Fmly_Add3, Fmly_Add4 FROM FAMILY "
                              "WHERE Fmly_Sno = ?",
                              rs.value("Fmly_Sno"),
                              {"Fmly_NmPst", "Fmly_Add1", "Fmly_Add2", "Fmly_Add3", "Fmly_Add4"}))
            group = *f;
        group[0] = mlUpper(group[0]);
    } else {
        group[0] = mlText(rs.value("Indv_NmPst"));
        // A row in INDV_PADD replaces all four address lines, even where some of its own are
        // blank. The address in INDIVIDUAL is used just when there is no such row.
        auto pa = mlLookup(gdbAgent,
                           "SELECT Indv_PAdd1, Indv_PAdd2, Indv_PAdd3, Indv_PAdd4 FROM INDV_PADD "
                           "WHERE Indv_Sno = ?",
                           holder, {"Indv_PAdd1", "Indv_PAdd2", "Indv_PAdd3", "Indv_PAdd4"});
        for (int i = 0; i < 4; ++i)
            group[static_cast<std::size_t>(i + 1)] =
                pa ? (*pa)[static_cast<std::size_t>(i)]
                   : mlText(rs.value("Indv_Add" + std::to_string(i + 1)));
    }
    return group;
}

// The agency: the current one in a group, else the account's.
std::vector<std::string> mlAgencyColumns(dao::Recordset& rs)
{
    std::vector<std::string> agency(5);
    // The current agency's details are already in the globals, which saves a lookup per account.
    // Outside group mode an agency that is not found leaves the five columns blank.
    if (gbGroupMode) {
        agency = {gsAgntName, gsAgntAdd1, gsAgntAdd2, gsAgntAdd3, gsAgntAdd4};
    } else if (auto a = mlLookup(gdbCommon,
                                 "SELECT Agnt_Name, Agnt_Add1, Agnt_Add2, Agnt_Add3, Agnt_Add4 FROM AGENT "
                                 "WHERE Agnt_Sno = ?",
                                 rs.value("AgntSno"),
                                 {"Agnt_Name", "Agnt_Add1", "Agnt_Add2", "Agnt_Add3", "Agnt_Add4"})) {
        agency = *a;
    }
    return agency;
}

using MatPendingRows = std::vector<std::pair<dao::Date, std::vector<dao::Variant>>>;

// Writes one scheme's rows, numbering them on from `seq`.
void mlInsertPending(dao::Database& db, const std::string& insert, MatPendingRows& pending, bool td,
                     std::int32_t& seq)
{
    // Worked-out TD maturities take their place among the others'.
    if (td)
        std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Sources other than TD arrive in date order from their query. The sort is stable, so TD
    // accounts due on the same day keep the order they were read in.
    for (auto& [when, row] : pending) {
        // Numbered only now, when the order is final. The counter is shared by all schemes, so if
        // RD ends at 12 the next source starts at 13 and no number repeats.
        row[19] = dao::Variant(++seq);
        // A failed insert throws, which undoes the whole gathering in startRun.
        db.execute(insert, dao::opt::FailOnError, row);
    }
}

}  // namespace

CrptMaturityIndvWise::CrptMaturityIndvWise() : clsSchemeRpt(describe(), gdbPos)
{
    // The agency condition is the gathering's: the work table has no agency column.
    setAgencyColumn("");
    // Load shows its own message when there is nothing to list.
    setQuietWhenEmpty(true);
}

std::string CrptMaturityIndvWise::caption() const
{
    if (mode == MatListMode::Individual) return "Maturity List ( Individual Wise )";
    if (mode == MatListMode::Family) return "Maturity List ( Family Wise )";
    return "Maturity List ( Maturity Date Wise )";
}

// Tells two outcomes apart: an exception is reported with its text, while a plain false from the
// base class is taken as no entries. Either way the caller gets false and nothing prints.
bool CrptMaturityIndvWise::Load()
{
    try {
        if (clsSchemeRpt::Load()) return true;
    } catch (const std::exception& e) {
        // Nothing of a failed gathering is kept: its transaction is undone.
        widgets::MsgBox(std::string("The maturity list could not be made.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return false;
    }
    widgets::MsgBox("There Are Not Such Entry", widgets::msgbox::OKOnly);
    return false;
}

// Prints the lower bound as asked for. Where it was left open, or the list is for a single date,
// the earliest maturity gathered stands in: with no start given and accounts from 3 June on, it
// prints 3 June. Needs startRun to have run.
std::string CrptMaturityIndvWise::fromText() const
{
    const bool onDate = mode == MatListMode::MaturityDate && !dMatDate.isZero();
    if (!onDate && !dFrom.isZero()) return dFrom.toDmy();
    return dMinMatDate_.isZero() ? std::string() : dMinMatDate_.toDmy();
}

// The counterpart for the upper bound, falling back to the latest maturity gathered.
std::string CrptMaturityIndvWise::toText() const
{
    const bool onDate = mode == MatListMode::MaturityDate && !dMatDate.isZero();
    if (!onDate && !dUpto.isZero()) return dUpto.toDmy();
    return dMaxMatDate_.isZero() ? std::string() : dMaxMatDate_.toDmy();
}

// Empty unless the list is for one maturity date; the RANGE token uses that to choose between its
// two wordings.
std::string CrptMaturityIndvWise::onText() const
{
    return mode == MatListMode::MaturityDate && !dMatDate.isZero() ? dMatDate.toDmy() : std::string();
}

// Gathers the rows of one run. Each scheme is read, shaped and written before the next, and the
// report is pointed at the table once all are in.
void CrptMaturityIndvWise::startRun()
{
    // An open bound becomes a far-off date, so the query has both ends to compare with. The member
    // itself stays zero, which lets fromText see that no start was given.
    const dao::Date from = dFrom.isZero() ? dao::Date::fromYmd(1899, 1, 1) : dFrom;
    const dao::Date upto = dUpto.isZero() ? dao::Date::fromYmd(2199, 12, 31) : dUpto;
    const bool family = mode == MatListMode::Family;
    const bool byDate = mode == MatListMode::MaturityDate;
    // Passes on just the choice that belongs to the mode, so a holder number left set while
    // listing a family narrows nothing.
    const MatListFilter filter{from, upto, mode == MatListMode::Individual ? nIndv : 0, family ? nFmly : 0,
                               byDate ? dMatDate : dao::Date()};
    const std::string& table = runWorkTable(matListTable());
    dao::Database db = Database();
    const std::string insert = "INSERT INTO " + dao::bracketName(table) +
                               " (Group_Name, Group_Add1, Group_Add2, Group_Add3, Group_Add4, Acnt_phon, Agnt_Name, "
                               "Agnt_Add1, Agnt_Add2, Agnt_Add3, Agnt_Add4, Indv_NmPst, Acnt_No, Scheme, Start_Date, "
                               "Deno_Amt, Mat_Amt, Mat_Date, Brnc_Name, Seq, GrpKey) VALUES "
                               "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    std::int32_t seq = 0;
    std::optional<dao::Date> minDate, maxDate;
    // All schemes share one transaction: if the last one fails, the rows of those before it are
    // undone too, and no partial list can print.
    dao::inTransaction(db.workspace(), {db}, [&] {
        for (const MatSchemeSource& s : matSources()) {
            const bool td = std::string(s.code) == "7";
            const auto [sql, p] = mlSourceQuery(s, filter);
            dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::FailOnError, p);
            // Rows are held back until the scheme is read through, because TD maturities worked
            // out on the way can change their order.
            MatPendingRows pending;
            for (; !rs.eof(); rs.moveNext()) {
                const dao::Variant holder = rs.value("Indv_Sno");
                dao::Variant mat = rs.value("MatDate");
                // A TD with a stored date has already passed the query's limits; one without is
                // worked out here and skipped when it falls outside them.
                if (td && !mlIsDate(mat)) {
                    const dao::Date due = mlTdDueInRange(rs, filter);
                    if (due.isZero()) continue;
                    mat = due;
                }
                std::vector<dao::Variant> row;
                const std::vector<std::string> group = mlGroupColumns(rs, holder, family);
                // Left Null in a list by date, where GROUPNAME builds the heading from the
                // maturity date instead.
                row.emplace_back(byDate ? dao::Variant(dao::Null) : dao::Variant(group[0]));
                for (int i = 1; i <= 4; ++i) row.emplace_back(group[static_cast<std::size_t>(i)]);
                const dao::Variant phnR = rs.value("Indv_PhnR");
                row.push_back(!phnR.isNull() && mlText(phnR).empty() ? rs.value("Indv_PhnO") : phnR);
                const std::vector<std::string> agency = mlAgencyColumns(rs);
                for (const std::string& a : agency) row.emplace_back(a);
                // Cut to the 35 characters that the Indv_NmPst column of the work table holds.
                row.emplace_back(mlProper(mlText(rs.value("Indv_NmPst")).substr(0, 35)));
                row.emplace_back(mlText(rs.value("AcntNo")));
                const auto code = static_cast<std::uint8_t>(rs.value("SchemeCode").toLong());
                row.emplace_back(data::rules::GetSchemeName(code));
                const dao::Variant pass = rs.value("PassDate");
                const dao::Variant open = rs.value("OpenDate");
                // Takes the pass date, else the opening date. With neither, a zero date is stored,
                // which the STARTDATE token prints as blank.
                row.push_back(mlIsDate(pass) ? pass : mlIsDate(open) ? open : dao::Variant(dao::Date()));
                row.push_back(rs.value("Deno"));
                // A PPF account matures at its balance now: its stored maturity amount is not kept up.
                if (code == data::Scheme::PPF)
                    row.emplace_back(schemes::ppf::GetPPFBalance(static_cast<std::int32_t>(rs.value("AcntId").toLong()),
                                                                 gdFinYearC, db));
                else
                    row.push_back(rs.value("MatAmt"));
                row.push_back(mlIsDate(mat) ? mat : dao::Variant(dao::Null));
                // Follows the earliest and latest maturity over all schemes, worked-out TD dates
                // included, for the range in the heading.
                if (mlIsDate(mat)) {
                    const dao::Date d = mat.toDate();
                    if (!minDate || d < *minDate) minDate = d;
                    if (!maxDate || d > *maxDate) maxDate = d;
                }
                auto branch = mlLookup(gdbCommon, "SELECT Brnc_Name FROM BranchMaster WHERE Brnc_Sno = ?",
                                       rs.value("BrncSno"), {"Brnc_Name"});
                // A branch that is not found leaves the column blank and the account stays in the
                // list.
                row.emplace_back(branch ? mlProper((*branch)[0]) : std::string());
                row.emplace_back(0);  // Seq, at the insert
                // The key on which the report breaks its groups: the date in ISO form in a list by
                // date, else the family's or holder's number as text. Numbers keep two families of
                // one name in separate groups.
                row.emplace_back(byDate    ? (mlIsDate(mat) ? mat.toDate().toIso() : std::string())
                                 : family ? std::to_string(rs.value("Fmly_Sno").toLong())
                                          : std::to_string(holder.toLong()));
                pending.emplace_back(mlIsDate(mat) ? mat.toDate() : dao::Date(), std::move(row));
            }
            rs.close();
            mlInsertPending(db, insert, pending, td, seq);
        }
    });
    if (minDate) dMinMatDate_ = *minDate;
    if (maxDate) dMaxMatDate_ = *maxDate;
    // Rows with the same GrpKey must lie together, or a group would print in pieces. By name, the
    // key comes straight after Group_Name to part equal names; Seq then lists a group's accounts
    // scheme by scheme, in order of maturity.
    SetRows(mlRows(table, byDate ? "Mat_Date, Seq" : "Group_Name, GrpKey, Seq"));
}

// Runs before the object is fully constructed, so the callbacks work on the report passed to them
// and read mode, dates and switches as they print.
quillon::RptDescription CrptMaturityIndvWise::describe()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptMaturityIndvWise;
    d.captions = {"Maturity List", "", ""};
    d.rows = mlRows("", "");
    d.groups = {{.id = 1, .column = "GrpKey"}};
    d.trimTokens = true;
    d.tokens = {
        rptCallback("RPTCAPTION", [](clsRptDescribed& r) -> dao::Variant { return mlSelf(r).caption(); }),
        rptCallback("RANGE",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const CrptMaturityIndvWise& c = mlSelf(r);
                        if (!c.onText().empty()) return "Maturing On : " + c.onText();
                        return "Maturing From : " + c.fromText() + "  To : " + c.toText();
                    }),
        rptCallback("RPTDATE",
                    [](clsRptDescribed&) -> dao::Variant { return "Date : " + dao::Date::today().toDmy(); }),
        rptCallback("GROUPNAME",
                    [](clsRptDescribed& r) -> dao::Variant {
                        // In a list by date the heading is the maturity date itself, or blank for
                        // accounts without one.
                        if (mlSelf(r).mode == MatListMode::MaturityDate) {
                            const dao::Variant m = r.Value("Mat_Date");
                            return mlIsDate(m) ? "Maturity Date : " + m.toDate().toDmy() : std::string();
                        }
                        return mlText(r.Value("Group_Name"));
                    }),
        mlAddress("GROUPADD1", "Group_Add1"),
        mlAddress("GROUPADD2", "Group_Add2"),
        mlAddress("GROUPADD3", "Group_Add3"),
        mlAddress("GROUPADD4", "Group_Add4"),
        rptCallback("PHONE",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const std::string p = mlText(r.Value("Acnt_phon"));
                        // The telephone belongs to the address and prints under the same switch;
                        // without a number its label is left out as well.
                        return mlSelf(r).bAdd && !p.empty() ? "Ph : " + p : std::string();
                    }),
        // Numbered within the copy: every copy alike.
        rptCallback("SRNO", [](clsRptDescribed& r) -> dao::Variant { return mlSelf(r).recNo(); }),
        rptTextColumn("INDVNMPST", "Indv_NmPst"),
        rptTextColumn("SCHEME", "Scheme"),
        rptTextColumn("ACNTNO", "Acnt_No"),
        // A certificate without a purchase date starts blank, not in 1899.
        rptCallback("STARTDATE",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const dao::Variant v = r.Value("Start_Date");
                        return mlIsDate(v) ? v : dao::Variant(std::string());
                    }),
        rptColumn("MATDATE", "Mat_Date"),
        rptTextColumn("BRNCNAME", "Brnc_Name"),
        rptColumn("MLDENO", "Deno_Amt"),
        rptColumn("MLMAT", "Mat_Amt"),
        mlAmount("DENOAMT", "MLDENO"),
        mlAmount("MATAMT", "MLMAT"),
        rptGroupTotal("MLGRPMAT", 1, "Mat_Amt"),
        rptRunningTotal("MLRPTMAT", "Mat_Amt"),
        mlAmount("GRPTOTMAT", "MLGRPMAT"),
        mlAmount("RPTTOTMAT", "MLRPTMAT"),
    };
    return d;
}

}  // namespace kd::crossscheme
