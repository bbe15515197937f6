/*
 * Lists the accounts still waiting to be passed, across the schemes ticked for the run. startRun
 * sends one INSERT ... SELECT per ticked scheme into a shared work table, then picks a query whose
 * GrpKey column and sort order fit the chosen grouping. The tokens read that query, and the group
 * total breaks on GrpKey. The tick flags, filters and grouping flags must be set before startRun,
 * and the tokens look at the grouping flags again while printing.
 */
#include <crossscheme/rpt_pass_status.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>


#include <dao/clock.h>

#include <exception>

#include <string>
#include <vector>

namespace kd::crossscheme {

namespace {

// Groups in lakhs and crores with two decimals: 1234567.5 reads 12,34,567.50 and zero reads 0.00.
constexpr const char* kPassAmountFormat = "##,##,##,##0.00";

dao::TableDesc passStatusTable()
{
    using dao::Fld;
    using dao::Text;
    using T = dao::DataType;
    // Fmly_Name is taken at the gathering: a client without a family row
    // stays on the list, under a blank family.
    return {"",
            {Fld("Fmly_Sno", T::Long), Text("Indv_Name", 50), Fld("Scheme", T::Byte), Fld("Brnc_Sno", T::Long),
             Fld("Deno_Amt", T::Currency), Fld("Start_Date", T::Date), Text("Fmly_Name", 50), Fld("Ord", T::Long)},
            {},
            ""};
}

// Pairs a tick flag, held as a pointer to member, with its scheme code, so that one loop in
// startRun can serve all the schemes.
struct PassSchemeSource {
    bool clsPrPassStatus::*ticked;
    data::Scheme code;
};

// In the order the list gathers them.
const PassSchemeSource kPassSources[] = {
    {&clsPrPassStatus::bPPF, data::Scheme::PPF}, {&clsPrPassStatus::bRD, data::Scheme::RD},
    {&clsPrPassStatus::bFD, data::Scheme::FD},   {&clsPrPassStatus::bMIS, data::Scheme::MIS},
    {&clsPrPassStatus::bSCSS, data::Scheme::SCSS},
};

// Gives the report its rows, with GrpKey added as the column to break on. groupColumn goes into
// the SQL as it stands, so a real column needs the "t." prefix. With no table name the query keeps
// the same columns but returns nothing, which lets describe() run before a work table exists.
dao::QueryDesc passRows(const std::string& table, const char* groupColumn, const char* order)
{
    dao::QueryDesc q;
    if (table.empty()) {
        q.sql = "SELECT 0 AS Fmly_Sno, '' AS Indv_Name, 0 AS Scheme, 0 AS Brnc_Sno, 0 AS Deno_Amt, "
                "NULL AS Start_Date, '' AS Fmly_Name, 0 AS Ord, '' AS GrpKey WHERE 0 = 1";
    } else {
        q.sql = "SELECT t.*, " + std::string(groupColumn) + " AS GrpKey FROM " + dao::bracketName(table) + " AS t";
        q.defaultOrder = order;
    }
    // Set for both queries, since in the empty one Deno_Amt is a plain 0 that carries no currency
    // type.
    q.columns = {{.name = "Deno_Amt", .kind = dao::ColumnKind::Money}};
    return q;
}

clsPrPassStatus& passSelf(quillon::clsRptDescribed& r) { return static_cast<clsPrPassStatus&>(r); }

std::string passText(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }

// Strips spaces only, at both ends. For "  AB " the first kept position is 2 and the last is 3, so
// two characters are returned.
std::string passTrimmed(const dao::Variant& v)
{
    std::string s = passText(v);
    const auto b = s.find_first_not_of(' ');
    // A text of nothing but spaces has to leave here, because substr throws when it starts at
    // npos.
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string passBranchName(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return {};
    return data::GetName::GetBranchName(static_cast<std::int16_t>(v.toLong()));
}

// A null or empty amount is formatted as zero, so the column and the totals show 0.00 rather than
// a gap.
dao::Variant passAmount(const dao::Variant& v)
{
    return data::modLibMisc::FormatIndian(v.isNull() || v.isEmpty() ? dao::Variant(dao::Currency()) : v,
                                          kPassAmountFormat);
}

}  // namespace

clsPrPassStatus::clsPrPassStatus() : clsSchemeRpt(describe(), gdbPos)
{
    // The agency condition is the gathering's: the work table has no agency column.
    setAgencyColumn("");
    setFailureText("The list of accounts due to pass could not be made.");
}

void clsPrPassStatus::startRun()
{
    const std::string& table = runWorkTable(passStatusTable());
    dao::Database db = Database();
    int ord = 0;
    // All schemes are filled within one transaction, and FailOnError makes a failed insert raise
    // an error instead of quietly leaving rows out.
    dao::inTransaction(db.workspace(), {db}, [&] {
        for (const PassSchemeSource& source : kPassSources) {
            // Counted before the tick test, so a scheme keeps its number whatever else is ticked:
            // with only RD and MIS chosen, their rows carry 2 and 4.
            ++ord;
            if (!(this->*source.ticked)) continue;
            const data::SchemeInfo& s = data::scheme(source.code);
            const data::SchemeAccountColumns& c = s.columns;
            const std::string a = std::string(s.mainTable) + ".";
            // Table and column names come from the scheme's own description, while values go in as
            // parameters. The inner join drops an account whose subscriber has no INDIVIDUAL row.
            // An account qualifies when its status is 0 and its pass date is unset.
            std::string sql = "INSERT INTO " + dao::bracketName(table) +
                              " (Fmly_Sno, Indv_Name, Scheme, Brnc_Sno, Deno_Amt, Start_Date, Fmly_Name, Ord) "
                              "SELECT INDIVIDUAL.Fmly_Sno, INDIVIDUAL.Indv_Name, ?, " +
                              a + c.branch + ", " + a + c.amount + ", " + a + c.opening +
                              ", FAMILY.Fmly_Name, ? FROM (" +
                              s.mainTable + " INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = " + a + c.subscriber +
                              ") LEFT JOIN FAMILY ON FAMILY.Fmly_Sno = INDIVIDUAL.Fmly_Sno WHERE " + a + c.status +
                              " = 0 AND (" + a + c.passDate + " IS NULL OR " + a + c.passDate + " = ?)";
            // Parameters bind by position: scheme code, Ord, then the blank date that the pass
            // date is compared with. A pass date therefore counts as unset either as NULL or as a
            // default Date.
            std::vector<dao::Variant> p{int(s.code), ord, dao::Date()};
            // Zero or less means no restriction. Each condition adds its text and its value
            // together, which keeps the question marks and the list in step, and the conditions
            // given all have to hold.
            if (nIndv > 0) {
                sql += " AND " + a + c.subscriber + " = ?";
                p.emplace_back(nIndv);
            }
            if (nFmly > 0) {
                sql += " AND INDIVIDUAL.Fmly_Sno = ?";
                p.emplace_back(nFmly);
            }
            if (nBrnc > 0) {
                sql += " AND " + a + c.branch + " = ?";
                p.emplace_back(nBrnc);
            }
            // In group mode the list narrows further, to accounts whose Agnt_Sno is gnAgntSno.
            if (gbGroupMode) {
                sql += " AND " + a + "Agnt_Sno = ?";
                p.emplace_back(gnAgntSno);
            }
            db.execute(sql, dao::opt::FailOnError, p);
        }
    });
    // Family grouping wins when both flags are set. Each sort begins with what identifies the
    // group, so its rows stay together; Fmly_Sno follows Fmly_Name so that two families of the
    // same name do not mix. Without either flag the key is constant and the whole list forms one
    // group.
    if (bFmlyWise)
        SetRows(passRows(table, "t.Fmly_Sno", "Fmly_Name, Fmly_Sno, Indv_Name, Ord, Start_Date"));
    else if (bBrncWise)
        SetRows(passRows(table, "t.Brnc_Sno", "Brnc_Sno, Indv_Name, Ord, Start_Date"));
    else
        SetRows(passRows(table, "''", "Indv_Name, Ord, Start_Date"));
}

quillon::RptDescription clsPrPassStatus::describe()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptPassStatus;
    d.captions = {"A/c(s) Due to Pass", "", ""};
    d.rows = passRows("", "", "");
    // The break is on the alias GrpKey, so this one description serves family, branch and
    // ungrouped lists alike.
    d.groups = {{.id = 1, .column = "GrpKey"}};
    d.trimTokens = true;
    // PASSGRPAMT and PASSRPTAMT hold the raw totals. GRPTOTAMT and RPTTOTAMT fetch them by name
    // and format them, so the names must stay matched.
    d.tokens = {
        rptCallback("RPTDATE",
                    [](clsRptDescribed&) -> dao::Variant { return "Report Date: " + dao::Date::today().toDmy(); }),
        // Numbered within the copy: every copy alike.
        rptCallback("SRNO", [](clsRptDescribed& r) -> dao::Variant { return passSelf(r).recNo(); }),
        rptCallback("NAME",
                    [](clsRptDescribed& r) -> dao::Variant {
                        // Heading and column go blank together when the list is for one client, as
                        // INDVNAME makes the same test.
                        return std::string(passSelf(r).oneClient() ? "" : "Name");
                    }),
        rptCallback("BRNCNAMETXT",
                    [](clsRptDescribed& r) -> dao::Variant {
                        // Blank under the same test as BRNCNAME, so a heading never stands over an
                        // empty column.
                        return std::string(passSelf(r).oneBranch() ? "" : "Branch Name");
                    }),
        rptCallback("INDVNAME",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return passSelf(r).oneClient() ? std::string() : passText(r.Value("Indv_Name"));
                    }),
        rptCallback("BRNCNAME",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return passSelf(r).oneBranch() ? std::string() : passBranchName(r.Value("Brnc_Sno"));
                    }),
        rptCallback("GRPNAME",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const clsPrPassStatus& c = passSelf(r);
                        // Tested in the same order as in startRun, so the label names the field
                        // the rows are really grouped by. A single client's name appears here only
                        // when neither grouping is on.
                        if (c.bFmlyWise) return "Family Name: " + passTrimmed(r.Value("Fmly_Name"));
                        if (c.bBrncWise) return "Branch Name: " + passBranchName(r.Value("Brnc_Sno"));
                        if (c.oneClient()) return "Individual Name : " + passTrimmed(r.Value("Indv_Name"));
                        return std::string();
                    }),
        rptCallback("SCHEME",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const dao::Variant v = r.Value("Scheme");
                        return v.isNull() || v.isEmpty()
                                   ? std::string()
                                   : data::rules::GetSchemeName(static_cast<std::uint8_t>(v.toLong()));
                    }),
        rptCallback("STARTAMT", [](clsRptDescribed& r) -> dao::Variant { return passAmount(r.Value("Deno_Amt")); }),
        rptColumn("STARTDATE", "Start_Date"),
        // The totals of the rows walked, afresh in every copy.
        rptGroupTotal("PASSGRPAMT", 1, "Deno_Amt"),
        rptRunningTotal("PASSRPTAMT", "Deno_Amt"),
        rptCallback("GRPTOTAMT", [](clsRptDescribed& r) -> dao::Variant { return passAmount(r.Token("PASSGRPAMT")); }),
        rptCallback("RPTTOTAMT", [](clsRptDescribed& r) -> dao::Variant { return passAmount(r.Token("PASSRPTAMT")); }),
    };
    return d;
}

}  // namespace kd::crossscheme
