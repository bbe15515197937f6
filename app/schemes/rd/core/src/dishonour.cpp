#include <rd/deposit.h>
#include <rd/dishonour.h>

#include <rd/rd_posting_util.h>

#include <algorithm>

#include <kd/data/current_agency.h>
#include <kd/data/rules_codes.h>

namespace kd::rd {

namespace {

std::string dhTrimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Puts the account back as before the deposit (`off`) or posts it again,
// the same steps the deposit posting takes and its removal takes back.
void dhCorrectDeposit(dao::Database& db, std::int32_t rdId, const dao::Recordset& tran, bool off)
{
    using namespace posting;
    const RDAccount acc = accountRow(db, rdId);
    const std::string acntNo = sisAccountNumber(acc);
    const dao::Date mat = acc.matDate;
    const dao::Currency poss = acc.wdrlPoss;
    const int gap = static_cast<int>(longOf(tran.value("Gap_Mnth")));
    const dao::Currency whole = curOf(tran.value("Tran_Amt")) + curOf(tran.value("IrRegular_Amt"));
    db.execute("UPDATE RD_Main SET Mat_Date = ?, Wdrl_Poss = ? WHERE RD_IdNo = ?", dao::opt::FailOnError,
               {moveMaturity(mat, off ? -gap : gap), off ? poss - whole : poss + whole, rdId});
    settleStandingDues(db, rewriteAccountFromDeposits(db, rdId).fupDate, acntNo, !off);
}

// A repayment counted one instalment less (`off`) of the withdrawal repaid, or again.
void dhCorrectRepayment(dao::Database& db, std::int32_t rdId, const dao::Recordset& tran, bool off)
{
    using namespace posting;
    const RDAccount acc = accountRow(db, rdId);
    const dao::Currency bal = acc.wdrlBal;
    const dao::Currency poss = acc.wdrlPoss;
    const std::int64_t lst = acc.lstInst;
    const dao::Currency a = curOf(tran.value("Tran_Amt"));
    db.execute("UPDATE RD_Main SET Wdrl_Bal = ?, Wdrl_Poss = ?, Lst_Inst = ? WHERE RD_IdNo = ?", dao::opt::FailOnError,
               {asSingle(off ? bal + a : bal - a), off ? poss - a : poss + a,
                static_cast<int>(std::max<std::int64_t>(0, off ? lst - 1 : lst + 1)), rdId});
}

std::string dhClientName(std::int64_t indv)
{
    dao::Recordset r = gdbAgent.openRecordset("SELECT Indv_NmPst FROM INDIVIDUAL WHERE Indv_Sno = ?",
                                              dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {indv});
    return r.eof() ? std::string() : posting::textOf(r.value("Indv_NmPst"));
}

}  // namespace

std::vector<RDChequeTran> RDChequeTrans(const RDChequeFilter& filter, dao::Database db)
{
    using namespace posting;
    using data::rules::AcntStatus::Normal;
    std::string sql =
        "SELECT RD_Main.RD_IdNo AS RdId, RD_Tran.Tran_Idno AS TranId, RD_Main.Indv_Sno AS Indv, "
        "RD_Main.Acnt_No AS AcntNo, RD_Tran.Chk_No AS ChkNo, RD_Tran.Tran_Amt AS Amt, RD_Tran.Tran_Date AS TDate, "
        "RD_Tran.IsDisHonoured AS Dh, RD_Tran.DisHonouredDate AS DhDate "
        "FROM RD_Main INNER JOIN RD_Tran ON RD_Main.RD_IdNo = RD_Tran.RD_Idno "
        "WHERE RD_Tran.Depo_By = 3 AND RD_Tran.Tran_Type IN (1, 3) "
        "AND (RD_Main.Status = ? OR RD_Tran.IsDisHonoured <> 0)";
    std::vector<dao::Variant> params{static_cast<int>(Normal)};
    if (filter.subscriber != -1) {
        sql += " AND RD_Main.Indv_Sno = ?";
        params.emplace_back(filter.subscriber);
    }
    const std::string acnt = dhTrimmed(filter.acntNo);
    if (!acnt.empty()) {
        sql += " AND RD_Main.Acnt_No = ?";
        params.emplace_back(acnt);
    }
    if (!filter.condition.empty()) {
        sql += " AND " + filter.condition;
        params.insert(params.end(), filter.conditionParams.begin(), filter.conditionParams.end());
    }
    if (filter.agency.groupMode) {
        sql += " AND RD_Main.Agnt_Sno = ?";
        params.emplace_back(static_cast<std::int32_t>(filter.agency.agntSno));
    }
    const bool byName = filter.orderBy.empty();
    sql += " ORDER BY ";
    if (!byName) sql += filter.orderBy + (filter.descending ? " DESC, " : " ASC, ");
    sql += "RD_Tran.Tran_Date, RD_Tran.Tran_Idno";
    std::vector<RDChequeTran> out;
    dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    for (; !r.eof(); r.moveNext()) {
        RDChequeTran t;
        t.rdId = static_cast<std::int32_t>(longOf(r.value("RdId")));
        t.tranId = static_cast<std::int32_t>(longOf(r.value("TranId")));
        t.name = dhClientName(longOf(r.value("Indv")));
        t.acntNo = textOf(r.value("AcntNo"));
        t.chequeNo = textOf(r.value("ChkNo"));
        t.amount = curOf(r.value("Amt"));
        t.tranDate = dateOf(r.value("TDate"));
        t.dishonoured = boolOf(r.value("Dh"));
        if (t.dishonoured) t.dishonouredOn = dateOf(r.value("DhDate"));
        out.push_back(std::move(t));
    }
    r.close();
    // The clients live in the agency file: their order is made here, by date within a name.
    if (byName)
        std::stable_sort(out.begin(), out.end(), [&](const RDChequeTran& a, const RDChequeTran& b) {
            return filter.descending ? a.name > b.name : a.name < b.name;
        });
    return out;
}

int RDPostDisHonour(const std::vector<RDDisHonourMark>& marks, dao::Database db)
{
    using namespace posting;
    int changed = 0;
    dao::inTransaction(db.workspace(), [&] {
        changed = 0;
        for (const RDDisHonourMark& m : marks) {
            dao::Recordset tran = db.openRecordset("SELECT * FROM RD_Tran WHERE Tran_Idno = ?",
                                                   dao::RecordsetType::Snapshot, dao::opt::None, {m.tranId});
            if (tran.eof()) continue;  // removed meanwhile
            if (boolOf(tran.value("IsDisHonoured")) == m.dishonoured) continue;
            const auto type = static_cast<std::uint8_t>(longOf(tran.value("Tran_Type")));
            if (type != RDTran::Deposit && type != RDTran::Repayment) continue;
            const auto rdId = static_cast<std::int32_t>(longOf(tran.value("RD_Idno")));
            const RDAccount acc = accountRow(db, rdId);
            // The money of a closed account is paid out: its cheques can only be taken back.
            if (m.dishonoured) refuseUnlessOpen(acc);
            const dao::Date on = m.date.isZero() ? dao::Date::today() : m.date.dateOnly();
            db.execute("UPDATE RD_Tran SET IsDisHonoured = ?, DisHonouredDate = ? WHERE Tran_Idno = ?",
                       dao::opt::FailOnError,
                       {m.dishonoured, m.dishonoured ? dao::Variant(on) : dao::Variant(dao::Null), m.tranId});
            if (type == RDTran::Deposit)
                dhCorrectDeposit(db, rdId, tran, m.dishonoured);
            else
                dhCorrectRepayment(db, rdId, tran, m.dishonoured);
            ++changed;
        }
    });
    return changed;
}

}  // namespace kd::rd
