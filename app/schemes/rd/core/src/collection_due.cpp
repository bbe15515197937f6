#include <rd/collection_due.h>
#include <rd/deposit.h>

#include <rd/rd_posting_util.h>

#include <kd/data/current_agency.h>

#include <algorithm>
#include <map>

namespace kd::rd {

namespace {

std::string cdTrimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// -1, 0 or 1 comparing two rows on one column.
int cdCompare(const RDCollectionDueRow& a, const RDCollectionDueRow& b, int column)
{
    auto cmp = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (column) {
    case 0: return cmp(a.holder, b.holder);
    case 1: return cmp(a.acntNo, b.acntNo);
    case 2: return cmp(a.cardNo, b.cardNo);
    case 3: return cmp(a.passDate, b.passDate);
    case 4: return cmp(a.deno, b.deno);
    case 5: return cmp(a.tranDate, b.tranDate);
    case 6: return cmp(a.netDeposit, b.netDeposit);
    case 7: return cmp(a.due, b.due);
    default: return 0;
    }
}

}  // namespace

std::vector<RDCollectionDueRow> RDCollectionDues(const RDCollectionDueFilter& f, dao::Database db)
{
    using namespace posting;
    // The holders, with the filters that live on them, come from the agency file.
    struct Holder {
        std::string name;
    };
    std::map<std::int64_t, Holder> holders;
    {
        std::string sql = "SELECT Indv_Sno, Indv_NmPst FROM INDIVIDUAL WHERE 1 = 1";
        std::vector<dao::Variant> p;
        if (f.family != -1) sql += " AND Fmly_Sno = ?", p.emplace_back(f.family);
        if (f.city != -1) sql += " AND Indv_City = ?", p.emplace_back(f.city);
        if (f.locality != -1) sql += " AND City_Locat = ?", p.emplace_back(f.locality);
        dao::Recordset r = gdbAgent.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, p);
        for (; !r.eof(); r.moveNext()) holders[longOf(r.value("Indv_Sno"))] = {textOf(r.value("Indv_NmPst"))};
    }

    std::string sql =
        "SELECT RD_Main.Indv_Sno AS Indv, RD_Main.Acnt_No AS AcntNo, RD_Main.Card_No AS CardNo, "
        "RD_Main.Pass_Date AS PassDate, RD_Main.Deno_Amt AS Deno, RD_Tran.Tran_Date AS TDate, RD_Tran.Tran_Amt AS Amt, "
        "RD_Tran.Pnlt_Amt AS Pnlt, RD_Tran.Rebate_Amt AS Rebate, RD_Tran.Due_Collection AS Due, "
        "RD_Tran.Tran_Idno AS TranId "
        "FROM RD_Main INNER JOIN RD_Tran ON RD_Main.RD_IdNo = RD_Tran.RD_Idno "
        "WHERE RD_Tran.Tran_Type = 1 AND RD_Tran.Tran_Date >= ? AND RD_Tran.Tran_Date < ? "
        "AND RD_Tran.Due_Collection > 0 AND (RD_Tran.IsDisHonoured IS NULL OR RD_Tran.IsDisHonoured = 0)";
    std::vector<dao::Variant> p{f.from.dateOnly(), f.upto.dateOnly().addDays(1)};
    if (f.subscriber != -1) sql += " AND RD_Main.Indv_Sno = ?", p.emplace_back(f.subscriber);
    if (f.branch != -1) sql += " AND RD_Main.Brnc_Sno = ?", p.emplace_back(f.branch);
    const std::string acnt = cdTrimmed(f.acntNo);
    if (!acnt.empty()) sql += " AND RD_Main.Acnt_No = ?", p.emplace_back(acnt);
    if (f.agency.groupMode) sql += " AND RD_Main.Agnt_Sno = ?", p.emplace_back(static_cast<std::int32_t>(f.agency.agntSno));

    std::vector<RDCollectionDueRow> out;
    dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, p);
    for (; !r.eof(); r.moveNext()) {
        const auto h = holders.find(longOf(r.value("Indv")));
        if (h == holders.end()) continue;  // a holder filter left this one out
        RDCollectionDueRow row;
        row.holder = h->second.name;
        row.acntNo = textOf(r.value("AcntNo"));
        row.cardNo = textOf(r.value("CardNo"));
        row.passDate = dateOf(r.value("PassDate"));
        row.deno = dao::Currency::fromWhole(longOf(r.value("Deno")));
        row.tranDate = dateOf(r.value("TDate"));
        row.netDeposit = curOf(r.value("Amt")) + singleOf(r.value("Pnlt")) - singleOf(r.value("Rebate"));
        row.due = curOf(r.value("Due"));
        row.tranId = static_cast<std::int32_t>(longOf(r.value("TranId")));
        out.push_back(std::move(row));
    }
    r.close();

    const std::vector<int> keys = f.sortColumns.empty() ? std::vector<int>{5, 1} : f.sortColumns;
    const bool desc = !f.sortColumns.empty() && f.descending;
    std::stable_sort(out.begin(), out.end(), [&](const RDCollectionDueRow& a, const RDCollectionDueRow& b) {
        for (int k : keys) {
            const int c = cdCompare(a, b, k);
            if (c != 0) return desc ? c > 0 : c < 0;
        }
        return false;
    });
    return out;
}

int RDReceiveCollectionDue(const std::vector<RDCollectionReceipt>& receipts, dao::Database db)
{
    using namespace posting;
    int written = 0;
    dao::inTransaction(db.workspace(), [&] {
        written = 0;
        for (const RDCollectionReceipt& rc : receipts) {
            if (rc.amount <= dao::Currency()) continue;
            RDTransaction t;
            if (!RDTransaction::find(db, rc.tranId, t) || t.tranType != RDTran::Deposit) continue;  // removed meanwhile
            const dao::Currency due = t.dueCollection.value_or(dao::Currency());
            if (rc.amount > due) throw RDPostingRefused("Receive Amount Can't be more than collection due");
            RDTransaction received = t;
            received.dueCollection = due - rc.amount;
            RDTransaction::record().update(db, received, t);
            ++written;
        }
    });
    return written;
}

}  // namespace kd::rd
