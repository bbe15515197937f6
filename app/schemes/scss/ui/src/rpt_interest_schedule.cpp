/*
 * Prints what one run of the interest schedule paid, along with the accounts it paid nothing.
 * describe() sets up a query over every payment and every account; take() then stores the run's
 * date and ids, and addConditions() narrows the query to those ids. take() must therefore come
 * before the conditions are built.
 */
#include <scss/rpt_interest_schedule.h>

#include <kd/data/databases.h>
#include <ui/rpttokens.h>

#include <quillon/rpt_described.h>

namespace kd::schemes::scss {

namespace {

// The cast holds because the callbacks that use it are registered by this class's own describe().
clsSCSSIntAslass& schedule(quillon::clsRptDescribed& r) { return static_cast<clsSCSSIntAslass&>(r); }

// ":Name0, :Name1 ..." for the values, bound into `params`.
std::string rsList(const std::string& name, const std::vector<std::int32_t>& values, dao::QueryParams& params)
{
    std::string list;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string n = name + std::to_string(i);
        params[n] = values[i];
        // Values 12 and 15 under the name X give ":X0, :X1", with X0 = 12 and X1 = 15. Lists
        // sharing one params need different names, or the later would overwrite the earlier.
        list += (list.empty() ? ":" : ", :") + n;
    }
    return list;
}

}  // namespace

clsSCSSIntAslass::clsSCSSIntAslass() : clsSCSSRpt(describe()) {}

quillon::RptDescription clsSCSSIntAslass::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = kRptSCSSIntAslass;
    d.captions = {"Senior Citizen Interest Withdrawal Details", "", ""};
    // The run's payments, each with its number among the account's payments,
    // and the accounts it paid nothing (Tran_Idno 0). A holder or branch gone
    // since still prints: the line was paid.
    const std::string people = " LEFT JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = M.Indv_Sno) "
                               "LEFT JOIN BranchMaster AS BM ON BM.Brnc_Sno = M.Brnc_Sno";
    // Shared by both halves of the UNION ALL, whose columns pair up by position.
    const std::string account = "M.SCSS_IdNo, M.Agnt_Sno, M.Acnt_No, M.Indv_Sno, M.Brnc_Sno, INDIVIDUAL.Indv_Name, "
                                "Nz(BM.Brnc_Name, '') AS BrncName, ";
    // Wdrl_No counts the account's payments up to and including this one, the id settling equal
    // dates: after one earlier payment, ids 7 and 9 on one day are numbered 2 and 3.
    d.rows.sql = "SELECT " + account +
                 "T.Tran_Idno, T.Tran_Amt AS Paid, "
                 "(SELECT Count(*) FROM SCSS_Tran AS W WHERE W.SCSS_Idno = T.SCSS_Idno AND (W.Tran_Date < T.Tran_Date "
                 "OR (W.Tran_Date = T.Tran_Date AND W.Tran_Idno <= T.Tran_Idno))) AS Wdrl_No "
                 "FROM ((SCSS_Tran AS T INNER JOIN SCSS_MAIN AS M ON M.SCSS_IdNo = T.SCSS_Idno)" +
                 people + " UNION ALL SELECT " + account +
                 "0 AS Tran_Idno, 0 AS Paid, 0 AS Wdrl_No FROM (SCSS_MAIN AS M" + people;
    // The number comes first so that account 9 precedes 10, which text order would reverse.
    d.rows.defaultOrder = "CAST(Acnt_No AS INTEGER), Acnt_No, Brnc_Sno, SCSS_IdNo";
    auto& t = d.tokens;
    t.push_back(rptCallback("SNO", [](clsRptDescribed& r) -> dao::Variant { return schedule(r).recNo(); }));
    t.push_back(ui::rpttok::text("INDVNAME", "Indv_Name"));
    t.push_back(ui::rpttok::text("BRANCHNAME", "BrncName"));
    t.push_back(ui::rpttok::text("ACNTNO", "Acnt_No"));
    t.push_back(ui::rpttok::amount("SCSSINTEREST", "Paid"));
    t.push_back(quillon::rptColumn("NTHWDRL", "Wdrl_No"));
    // Added up from the lines walked, again in every copy.
    t.push_back(quillon::rptRunningTotal("TOTAL_INTT", "Paid", ui::kRptAmountPattern));
    // Read while printing: describe() runs in the constructor, before take() has set the date.
    t.push_back(rptCallback("SCSS_WDRL_DT", [](clsRptDescribed& r) -> dao::Variant { return schedule(r).dCurDate; }));
    return d;
}

void clsSCSSIntAslass::take(const data::ScheduleRun& run)
{
    dCurDate = run.date;
    tranIds = run.tranIds();
    unpaidIds = run.nothingDue;
}

void clsSCSSIntAslass::addConditions(ui::RptFilter& f)
{
    dao::QueryParams params;
    std::string which;
    if (!tranIds.empty()) which = "Tran_Idno IN (" + rsList("kdSchTran", tranIds, params) + ")";
    // The test for Tran_Idno 0 keeps out payments that other runs made to these accounts.
    if (!unpaidIds.empty())
        which += (which.empty() ? "" : " OR ") + std::string("(Tran_Idno = 0 AND SCSS_IdNo IN (") +
                 rsList("kdSchAcnt", unpaidIds, params) + "))";
    // A run that took no account has nothing to print (never every account).
    f.always(which.empty() ? "1 = 0" : which, params);
}

}  // namespace kd::schemes::scss
