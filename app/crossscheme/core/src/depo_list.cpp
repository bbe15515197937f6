/*
 * Lists the deposits made on one day in a scheme, lists the RD deposits by form group, and works
 * out the net sum to pay in for given totals. depoQueryOf gives every scheme's SELECT the same
 * column names, which lets DepoListRows read them all with one loop. Both lists only read the
 * database, and both narrow their rows to the agency in gnAgntSno while gbGroupMode is set, so
 * these globals must be right before a call.
 */
#include <crossscheme/depo_list.h>

#include <kd/data/tds_years.h>
#include <kd/data/current_agency.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_rates.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <cstdio>
#include <string>

namespace kd::crossscheme {

namespace {

namespace code = data::rules::SchemeCode;

// The first `?` in `sql` is the deposit date, and `args` holds only the values that come after it.
// The text must end inside its WHERE clause, because DepoListRows appends further conditions with
// AND.
struct DepoQuery {
    std::string sql;  // up to and with its own WHERE conditions
    std::string subscriberColumn;
    std::string agencyColumn;
    std::vector<dao::Variant> args;
};

// Returns nothing for a scheme without a query here. RD is one of these; its deposits are read by
// DepoGroups.
std::optional<DepoQuery> depoQueryOf(int scheme)
{
    DepoQuery q;
    switch (scheme) {
    case code::SB:
        q.sql = "SELECT T.Tran_IdNo AS Tran_Id, M.Indv_Sno AS Indv_Sno, M.Acnt_No AS Acnt_No, T.Tran_Amt AS Tran_Amt, "
                "T.Tran_Type AS Tran_Type, M.Acnt_Bal AS Bal, M.Brnc_SNo AS Brnc_Sno, T.Depo_By AS Depo_By, T.Chk_No AS "
                "Chk_Numb, T.Chk_Date AS Chk_Date, T.Chk_Bank AS Chk_Bank FROM SB_Tran T INNER JOIN SB_Main M ON M.SB_IdNo = "
                "T.SB_IdNo WHERE T.Tran_Type = 1 AND T.Tran_Date = ?";
        q.subscriberColumn = "M.Indv_Sno";
        q.agencyColumn = "M.Agnt_SNo";
        return q;
    case code::NSC:
    case code::KVP:
        // Both schemes share one table and are told apart by NK_Type. A certificate is a single
        // deposit, so its type is fixed at 1 and its balance is its amount.
        q.sql = "SELECT Trans_Sno AS Tran_Id, Indv_Sno, NK_RegNo AS Acnt_No, NK_Amount AS Tran_Amt, 1 AS Tran_Type, "
                "NK_Amount AS Bal, Brnc_Sno, NK_DepositBy AS Depo_By, NK_Chk_Numb AS Chk_Numb, NK_Chk_Date AS Chk_Date, "
                "NK_Bank_Name AS Chk_Bank FROM NscKvpTransaction WHERE NK_Date = ? AND NK_Type = ?";
        q.args.emplace_back(static_cast<std::int32_t>(scheme));
        q.subscriberColumn = "Indv_Sno";
        q.agencyColumn = "Agnt_Sno";
        return q;
    case code::PPF:
        // A NULL dishonoured flag counts as 0, so such a deposit is still listed.
        q.sql = "SELECT T.Tran_Idno AS Tran_Id, M.Indv_Idno AS Indv_Sno, M.Acnt_No AS Acnt_No, T.Tran_Amt AS Tran_Amt, "
                "T.Tran_Type AS Tran_Type, M.Tot_Amt AS Bal, M.Brnc_Sno AS Brnc_Sno, T.Depo_By AS Depo_By, T.Chk_No AS "
                "Chk_Numb, T.Chk_Date AS Chk_Date, T.Chk_Bank AS Chk_Bank FROM PPF_Tran T INNER JOIN PPF_Main M ON M.PPF_Idno = "
                "T.PPF_Idno WHERE T.Tran_Date = ? AND T.Tran_Type IN (1, 3, 4) AND COALESCE(T.IsDisHonoured, 0) = 0";
        q.subscriberColumn = "M.Indv_Idno";
        q.agencyColumn = "M.Agnt_Sno";
        return q;
    case code::FD:
    case code::MIS:
    case code::SCSS: {
        // An account is its own deposit, made on the day it was passed.
        const data::SchemeInfo& s = data::scheme(static_cast<std::uint8_t>(scheme));
        // The amount column is read twice, as deposit and as balance. Names such as Depo_By and
        // Chk_No are written out in the SQL, so the main tables of all three schemes must have
        // them.
        const std::string amount = s.columns.amount;
        q.sql = std::string("SELECT ") + s.idColumn + " AS Tran_Id, Indv_Sno, Acnt_No, " + amount +
                " AS Tran_Amt, 1 AS Tran_Type, " + amount + " AS Bal, Brnc_Sno, Depo_By, Chk_No AS Chk_Numb, Chk_Date, "
                "Chk_Bank FROM " + s.mainTable + " WHERE " + s.columns.passDate + " = ?";
        q.subscriberColumn = "Indv_Sno";
        q.agencyColumn = "Agnt_Sno";
        return q;
    }
    default:
        return std::nullopt;
    }
}

// These three helpers turn a NULL or empty field into zero or blank text, so that a gap in a row
// does not have to be handled at each use.
dao::Currency depoMoney(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(); }
std::int32_t depoLong(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toLong(); }
std::string depoText(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }

// Pads with zeros to two digits, so 7 becomes "07"; a longer number keeps its digits.
std::string depoTwo(int n)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}
std::string depoThree(int n)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03d", n);
    return buf;
}

}  // namespace

// A negative `subscriber` means everyone, while 0 is still used as a filter value.
std::vector<DepoRow> DepoListRows(dao::Database& db, int scheme, dao::Date date, std::int32_t subscriber)
{
    std::vector<DepoRow> rows;
    std::optional<DepoQuery> q = depoQueryOf(scheme);
    // An unknown scheme or a zero date gives an empty list without touching the database.
    if (!q || date.isZero()) return rows;
    // The values must follow the order of the `?` marks: date, the scheme's own values,
    // subscriber, agency. A new condition has to add its text and its value at the same point.
    std::vector<dao::Variant> args{dao::Variant(date)};
    args.insert(args.end(), q->args.begin(), q->args.end());
    std::string sql = q->sql;
    if (subscriber >= 0) {
        sql += " AND " + q->subscriberColumn + " = ?";
        args.emplace_back(subscriber);
    }
    if (gbGroupMode) {
        sql += " AND " + q->agencyColumn + " = ?";
        args.emplace_back(static_cast<std::int32_t>(gnAgntSno));
    }
    // Column 1 is Tran_Id in every scheme's SELECT, so the rows come in order of that number.
    sql += " ORDER BY 1";
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, args);
    for (; !rs.eof(); rs.moveNext()) {
        DepoRow r;
        r.tranId = depoLong(rs.value("Tran_Id"));
        r.indvSno = depoLong(rs.value("Indv_Sno"));
        const dao::Variant no = rs.value("Acnt_No");
        r.acntNo = no.isNull() || no.isEmpty() ? std::string() : no.toString();
        r.tranAmt = depoMoney(rs.value("Tran_Amt"));
        r.tranType = static_cast<std::int16_t>(depoLong(rs.value("Tran_Type")));
        r.bal = depoMoney(rs.value("Bal"));
        r.brncSno = depoLong(rs.value("Brnc_Sno"));
        r.depoBy = static_cast<std::int16_t>(depoLong(rs.value("Depo_By")));
        r.chkNumb = depoText(rs.value("Chk_Numb"));
        const dao::Variant chkDate = rs.value("Chk_Date");
        // Without a cheque date the row keeps the default value of the field.
        if (!chkDate.isNull() && !chkDate.isEmpty()) r.chkDate = chkDate.toDate();
        r.chkBank = depoText(rs.value("Chk_Bank"));
        rows.push_back(std::move(r));
    }
    rs.close();
    return rows;
}

// Sums the RD deposits of types 1 and 3 per form group, leaving out dishonoured ones and those
// whose group is 0 or NULL. Without `date` every day is read, and a `branch` of 0 or less means
// every branch, unlike the subscriber in DepoListRows, where 0 filters.
std::vector<DepoGroup> DepoGroups(dao::Database& db, std::optional<dao::Date> date, std::int32_t branch, bool monthWise)
{
    std::string sql = "SELECT T.Form_Grp AS Form_Grp, G.Depo_Date AS Depo_Date, G.TDS_RATE AS TDS_Rate, "
                      "SUM(T.Tran_Amt) AS Total, SUM(T.Pnlt_Amt) AS Penalty, SUM(T.Rebate_Amt) AS Rebate FROM RD_Tran T "
                      "INNER JOIN RD_Aslass_Grp G ON G.Form_Grp = T.Form_Grp INNER JOIN RD_Main M ON M.RD_IdNo = "
                      "T.RD_Idno WHERE COALESCE(T.Form_Grp, 0) <> 0 AND T.Tran_Type IN (1, 3) AND "
                      "COALESCE(T.IsDisHonoured, 0) = 0";
    std::vector<dao::Variant> args;
    if (gbGroupMode) {
        sql += " AND M.Agnt_Sno = ?";
        args.emplace_back(static_cast<std::int32_t>(gnAgntSno));
    }
    if (date) {
        sql += " AND G.Depo_Date = ?";
        args.emplace_back(*date);
    }
    if (branch > 0) {
        sql += " AND G.Brnc_Sno = ?";
        args.emplace_back(branch);
    }
    // The date and the tax rate are selected without a sum, so they belong in the grouping as
    // well.
    sql += " GROUP BY T.Form_Grp, G.Depo_Date, G.TDS_RATE ORDER BY G.Depo_Date, T.Form_Grp";
    std::vector<DepoGroup> out;
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, args);
    for (; !rs.eof(); rs.moveNext()) {
        DepoGroup g;
        g.formGrp = depoLong(rs.value("Form_Grp"));
        const dao::Variant d = rs.value("Depo_Date");
        if (!d.isNull() && !d.isEmpty()) g.depoDate = d.toDate();
        g.tdsRate = depoMoney(rs.value("TDS_Rate"));
        g.total = depoMoney(rs.value("Total"));
        g.penalty = depoMoney(rs.value("Penalty"));
        g.rebate = depoMoney(rs.value("Rebate"));
        out.push_back(std::move(g));
    }
    rs.close();
    // Labels are made in a second pass, after the recordset is closed, with one serial number
    // lookup for each group.
    for (DepoGroup& g : out) {
        const int day = g.depoDate.isZero() ? 0 : g.depoDate.day();
        const int month = g.depoDate.isZero() ? 0 : g.depoDate.month();
        // For a deposit on 5 August with serial number 12 this gives "Form-08-012" month-wise and
        // "Form-05/08-012" otherwise. A group without a date shows 00 for day and month. The two
        // forms take their serial numbers from different lookups.
        g.label = monthWise ? "Form-" + depoTwo(month) + "-" + depoThree(data::modNSC_Get::GetAslassGrpMonthSrNo(g.formGrp))
                            : "Form-" + depoTwo(day) + "/" + depoTwo(month) + "-" +
                                  depoThree(data::modNSC_Get::GetAslassGrpSrNo(g.formGrp));
    }
    return out;
}

// The order of the steps matters: the tax is worked out from the commission, and the net sum needs
// both.
SB103Amounts SB103AmountsOf(dao::Currency total, dao::Currency penalty, dao::Currency rebate, dao::Date date)
{
    SB103Amounts a;
    // The commission is reckoned on the deposits alone, without penalty or rebate.
    a.commission = data::rules::GetRDCommRate(date, total);
    // The tax with its cess, as the RD commission bill deducts it.
    a.scs = data::rules::TdsTermsOwedOn(date).deductedOn(a.commission).roundedBankers(2);
    // Commission and rebate lower the sum to pay in, while penalty and the tax held back from the
    // commission raise it. With total 10000, penalty 50, tax 40, rebate 100 and commission 400 the
    // result is 9590.
    a.netDepo = total + penalty + a.scs - rebate - a.commission;
    return a;
}

}  // namespace kd::crossscheme
