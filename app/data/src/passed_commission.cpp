#include <kd/data/passed_commission.h>

#include <kd/data/databases.h>
#include <kd/data/rules_rates.h>

namespace kd::data {

namespace {

std::string col(const char* alias, const char* name) {
    return std::string(alias) + "." + name;
}

std::string passedCondition(const PassedAccounts& p, const char* alias) {
    return col(alias, p.scheme.columns.status) + " <> 0";
}

}  // namespace

std::string passedAccountsSql(const PassedAccounts& p) {
    const SchemeInfo& s = p.scheme;
    const std::string id = s.idColumn, amount = s.columns.amount;
    // The holders' file by its path: one query over both files.
    return "SELECT a." + id + " AS " + id + ", c.Indv_NmPst AS Indv_NmPst, a." + s.acntNoColumn +
           " AS Acnt_No, a." + s.columns.branch + " AS Brnc_Sno, a.Pass_Date AS Pass_Date, a." + amount +
           " AS " + amount + ", a.Agnt_Sno AS Agnt_Sno FROM " + s.mainTable + " AS a INNER JOIN " +
           dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL AS c ON c.Indv_Sno = a." + s.columns.subscriber +
           " WHERE " + passedCondition(p, "a");
}

std::optional<Period> passSpan(dao::Database& db, const PassedAccounts& p,
                               std::optional<std::int32_t> agent) {
    return dateSpan(db,
                    std::string("SELECT Min(Pass_Date) AS First, Max(Pass_Date) AS Last FROM ") +
                        p.scheme.mainTable + " WHERE " + p.scheme.columns.status +
                        " <> 0 AND (:PassSpanAgent = -1 OR Agnt_Sno = :PassSpanAgent)",
                    {{"PassSpanAgent", agent ? *agent : -1}});
}

PeriodCommission commissionOf(dao::Database& db, const PassedAccounts& p, const std::string& where,
                              const dao::QueryParams& params) {
    return commissionOfRows(db, passedAccountsSql(p), "Pass_Date", p.scheme.columns.amount, where, params,
                            p.commRate);
}

std::string yearQuartersSql(const PassedAccounts& p) {
    return yearQuartersSql(p.scheme.mainTable, "Pass_Date", p.scheme.columns.amount, "Agnt_Sno",
                           passedCondition(p, "t"));
}

dao::Currency yearIncentive(const PassedAccounts& p, dao::Currency total, int endYear) {
    return p.incvRate(rules::IncentiveRateDayOfYear(endYear), total).roundedBankers(0);
}

}  // namespace kd::data
