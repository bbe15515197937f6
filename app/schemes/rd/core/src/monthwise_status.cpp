#include <rd/monthwise_status.h>

#include <rd/ledger.h>
#include <rd/rd_posting_util.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace kd::rd {

namespace {

bool mwsChosen(std::int32_t code) { return code > 0; }

void mwsAnd(std::string& where, const std::string& condition)
{
    where += where.empty() ? " WHERE " : " AND ";
    where += condition;
}

}  // namespace

std::vector<RDMonthWiseAccount> RDMonthWiseAccounts(const RDMonthWiseFilter& f, dao::Database db)
{
    using namespace posting;
    std::string where;
    std::vector<dao::Variant> params;
    auto cond = [&](const std::string& c, dao::Variant v) {
        mwsAnd(where, c);
        params.push_back(std::move(v));
    };
    if (mwsChosen(f.family)) cond("INDIVIDUAL.Fmly_Sno = ?", f.family);
    if (mwsChosen(f.subscriber)) cond("RD_Main.Indv_Sno = ?", f.subscriber);
    if (mwsChosen(f.city)) cond("INDIVIDUAL.Indv_City = ?", f.city);
    if (mwsChosen(f.locality)) cond("INDIVIDUAL.City_Locat = ?", f.locality);
    if (mwsChosen(f.branch)) {
        cond("RD_Main.Brnc_Sno = ?", f.branch);
        if (mwsChosen(f.account)) cond("RD_Main.RD_IdNo = ?", f.account);
    }
    if (f.agency.groupMode) cond("RD_Main.Agnt_Sno = ?", static_cast<std::int32_t>(f.agency.agntSno));

    // The transaction conditions: an account must have a transaction meeting them all.
    std::string tran;
    std::vector<dao::Variant> tranParams;
    auto tranCond = [&](const std::string& c) { tran += (tran.empty() ? "" : " AND ") + c; };
    if (!f.from.isZero()) tranCond("DateValue(Tran_Date) >= ?"), tranParams.push_back(f.from);
    if (!f.upto.isZero()) tranCond("DateValue(Tran_Date) <= ?"), tranParams.push_back(f.upto);
    if (f.irregular) tranCond("IrRegular_Amt > 0");
    if (!tran.empty()) {
        mwsAnd(where, "RD_Main.RD_IdNo IN (SELECT RD_Idno FROM RD_Tran WHERE " + tran + ")");
        params.insert(params.end(), tranParams.begin(), tranParams.end());
    }

    dao::Recordset r = db.openRecordset(
        "SELECT RD_Main.RD_IdNo AS RD_IdNo, INDIVIDUAL.Indv_Name AS Indv_Name, RD_Main.Card_No AS Card_No, "
        "RD_Main.Acnt_No AS Acnt_No, RD_Main.Deno_Amt AS Deno_Amt, RD_Main.Pass_Date AS Pass_Date "
        "FROM RD_Main INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = RD_Main.Indv_Sno" +
            where + " ORDER BY INDIVIDUAL.Indv_NmPst, RD_Main.RD_IdNo",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    std::vector<RDMonthWiseAccount> out;
    for (; !r.eof(); r.moveNext()) {
        RDMonthWiseAccount a;
        a.rdId = static_cast<std::int32_t>(longOf(r.value("RD_IdNo")));
        a.name = textOf(r.value("Indv_Name"));
        a.cardNo = textOf(r.value("Card_No"));
        a.acntNo = textOf(r.value("Acnt_No"));
        a.deno = curOf(r.value("Deno_Amt"));
        a.passDate = dateOf(r.value("Pass_Date"));
        out.push_back(std::move(a));
    }
    r.close();
    return out;
}

namespace {

std::string mwsMarks(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += i ? ", ?" : "?";
    return s;
}

// A whole number's text that sorts as the number does.
std::string mwsPadded(const std::string& digits)
{
    return std::string(12 - std::min<std::size_t>(12, digits.size()), '0') + digits;
}

}  // namespace

std::vector<RDLedgerPrintRow> RDLedgerPrintRows(const std::vector<std::int32_t>& rdIds, RDListGrouping g,
                                                dao::Database db)
{
    using namespace posting;
    std::vector<RDLedgerPrintRow> out;
    if (rdIds.empty()) return out;
    const std::vector<dao::Variant> ids(rdIds.begin(), rdIds.end());
    dao::Recordset r = db.openRecordset(
        "SELECT m.RD_IdNo AS RD_IdNo, m.Acnt_No AS Acnt_No, m.iAcnt_No AS iAcnt_No, m.Card_No AS Card_No, "
        "m.Indv_Sno AS Indv_Sno, m.Deno_Amt AS Deno_Amt, m.Pass_Date AS Pass_Date, m.Brnc_Sno AS Brnc_Sno, "
        "i.Indv_Name AS Indv_Name, i.Indv_NmPst AS Indv_NmPst, i.Fmly_Sno AS Fmly_Sno, "
        "i.Indv_City AS Indv_City, i.City_Locat AS City_Locat, f.Fmly_NmPst AS Fmly_NmPst, "
        "gc.Help_Desc AS City, gl.Help_Desc AS Locat, bm.Brnc_Name AS Brnc_Name, "
        "t.Tran_Idno AS Tran_Idno, t.Tran_Date AS Tran_Date, t.Tran_Amt AS Tran_Amt, "
        "t.IrRegular_Amt AS IrRegular_Amt, t.Tran_Type AS Tran_Type, t.Pnlt_Amt AS Pnlt_Amt, "
        "t.Rebate_Amt AS Rebate_Amt, t.Depo_By AS Depo_By, t.Chk_No AS Chk_No, t.Chk_Date AS Chk_Date, "
        "t.IsDisHonoured AS IsDisHonoured, t.DisHonouredDate AS DisHonouredDate "
        "FROM ((((((RD_Main AS m INNER JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno) "
        "INNER JOIN RD_Tran AS t ON t.RD_Idno = m.RD_IdNo) "
        "LEFT JOIN FAMILY AS f ON f.Fmly_Sno = i.Fmly_Sno) "
        "LEFT JOIN GENE_HELP AS gc ON gc.Help_Type = 11 AND gc.Help_Code = i.Indv_City) "
        "LEFT JOIN GENE_HELP AS gl ON gl.Help_Type = 12 AND gl.Help_Code = i.City_Locat) "
        "LEFT JOIN BranchMaster AS bm ON bm.Brnc_Sno = m.Brnc_Sno) "
        "WHERE m.RD_IdNo IN (" + mwsMarks(ids.size()) + ")",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, ids);

    struct Keyed {
        std::string order1, order2;
        std::int64_t iAcnt = 0;
        RDLedgerPrintRow row;
    };
    std::vector<Keyed> rows;
    for (; !r.eof(); r.moveNext()) {
        Keyed k;
        RDLedgerPrintRow& p = k.row;
        p.rdId = static_cast<std::int32_t>(longOf(r.value("RD_IdNo")));
        p.indvName = textOf(r.value("Indv_Name"));
        p.indvNmPst = textOf(r.value("Indv_NmPst"));
        p.acntNo = textOf(r.value("Acnt_No"));
        p.cardNo = textOf(r.value("Card_No"));
        p.deno = curOf(r.value("Deno_Amt"));
        p.passDate = dateOf(r.value("Pass_Date"));
        p.tranId = static_cast<std::int32_t>(longOf(r.value("Tran_Idno")));
        p.tranDate = dateOf(r.value("Tran_Date"));
        p.tranAmt = curOf(r.value("Tran_Amt"));
        p.irregular = curOf(r.value("IrRegular_Amt"));
        p.tranType = static_cast<std::uint8_t>(longOf(r.value("Tran_Type")));
        p.penalty = singleOf(r.value("Pnlt_Amt"));
        p.rebate = singleOf(r.value("Rebate_Amt"));
        p.depoBy = static_cast<std::uint8_t>(longOf(r.value("Depo_By")));
        p.chkNo = textOf(r.value("Chk_No"));
        p.chkDate = dateOf(r.value("Chk_Date"));
        p.dishonoured = boolOf(r.value("IsDisHonoured"));
        p.dishonouredDate = dateOf(r.value("DisHonouredDate"));
        k.iAcnt = longOf(r.value("iAcnt_No"));
        const std::string city = textOf(r.value("City")), locat = textOf(r.value("Locat"));
        switch (g) {
        case RDListGrouping::Subscriber:
            // Two holders of one name with post stay two groups.
            p.groupName = k.order1 = p.indvNmPst;
            p.groupKey = std::to_string(longOf(r.value("Indv_Sno")));
            k.order2 = mwsPadded(p.groupKey);
            break;
        case RDListGrouping::Family:
            p.groupName = textOf(r.value("Fmly_NmPst"));
            p.groupKey = std::to_string(longOf(r.value("Fmly_Sno")));
            k.order1 = mwsPadded(p.groupKey);
            break;
        case RDListGrouping::Locality:
            p.groupName = "City : " + city + " Locality : " + locat;
            p.groupKey = std::to_string(longOf(r.value("Indv_City"))) + "/" + std::to_string(longOf(r.value("City_Locat")));
            k.order1 = city;
            k.order2 = locat + '\x1f' + p.groupKey;
            break;
        case RDListGrouping::Branch:
            p.groupName = textOf(r.value("Brnc_Name"));
            p.groupKey = std::to_string(longOf(r.value("Brnc_Sno")));
            k.order1 = mwsPadded(p.groupKey);
            break;
        case RDListGrouping::None: break;
        }
        rows.push_back(std::move(k));
    }
    r.close();
    std::stable_sort(rows.begin(), rows.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.order1, a.order2, a.iAcnt, a.row.rdId, a.row.tranDate, a.row.tranId) <
               std::tie(b.order1, b.order2, b.iAcnt, b.row.rdId, b.row.tranDate, b.row.tranId);
    });

    // Each account's standing by the one ledger rule, kept per RD_IdNo.
    std::map<std::int32_t, RDLedger> ledgers;
    out.reserve(rows.size());
    for (Keyed& k : rows) {
        RDLedgerPrintRow& p = k.row;
        const RDLedgerState after = ledgers[p.rdId].post({p.tranType, p.tranAmt, p.dishonoured});
        p.balance = after.balance;
        p.owed = after.owed;
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace kd::rd
