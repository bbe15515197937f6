#include <rd/adv_cheque.h>

#include <rd/records.h>
#include <rd/rules_rd.h>

#include <dao/format.h>

#include <cmath>

namespace kd::schemes::rd {

namespace {

std::int64_t advqLong(const dao::Variant& v) { return v.isNull() ? 0 : v.toLong(); }

std::int32_t advqNextIdNo(dao::Database& db)
{
    dao::Recordset r = db.openRecordset("SELECT Max(Chq_Idno) AS M FROM RDAdvChq", dao::RecordsetType::Snapshot);
    const std::int64_t m = r.eof() ? 0 : advqLong(r.value("M"));
    r.close();
    return static_cast<std::int32_t>(m + 1);
}

bool advqExists(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params)
{
    dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    const bool found = !r.eof();
    r.close();
    return found;
}

}  // namespace

std::optional<AdvChqAccount> LoadAdvChqAccount(dao::Database& db, std::int32_t rdId)
{
    RDAccount acc;
    if (!RDAccount::find(db, rdId, acc)) return std::nullopt;
    AdvChqAccount a;
    a.rdId = rdId;
    a.brncSno = acc.brncSno;
    a.acntNo = acc.acntNo;
    a.deno = acc.deno;
    a.fup = acc.fupDate;
    a.open = acc.openDate;
    a.extnYrs = acc.extnYrs;
    a.denoCnt = acc.denoCnt;
    return a;
}

dao::Date AdvChqDueDate(dao::Date fup, dao::Date periodFrom)
{
    const int months = (periodFrom.year() - fup.year()) * 12 + (periodFrom.month() - fup.month());
    return dao::dateAdd("m", months, fup);
}

int AdvChqListed(dao::Database& db, std::int32_t rdId)
{
    dao::Recordset r = db.openRecordset("SELECT Count(*) AS N FROM RDAdvChq WHERE RD_IdNo = ?",
                                        dao::RecordsetType::Snapshot, dao::opt::None, {rdId});
    const int n = r.eof() ? 0 : static_cast<int>(advqLong(r.value("N")));
    r.close();
    return n;
}

int AdvChqAllowed(dao::Database& db, const AdvChqAccount& account)
{
    return account.instalmentsLeft() - AdvChqListed(db, account.rdId);
}

std::vector<dao::Currency> AdvChqAmountChoices(const AdvChqAccount& account, int count, int allowed)
{
    if (count <= 0) return {account.deno};
    std::vector<dao::Currency> items;
    for (int k = 1; k * count <= allowed; ++k) {
        const dao::Currency rebate =
            GetRDRebateRate(account.open, account.deno, static_cast<std::int16_t>(k));
        items.push_back(dao::Currency::fromUnits(account.deno.units() * k) - rebate);
    }
    return items;
}

std::string AdvChqRunRefusal(const AdvChqRun& run)
{
    if (run.bank.find_first_not_of(' ') == std::string::npos) return "Enter Name Of The Bank";
    if (run.count <= 0) return "Enter No. Of Cheques";
    if (run.monthsPerCheque <= 0) return "Enter Amount Of Cheque";
    if (run.firstNo == 0) return "Enter The Cheque Number";
    return {};
}

AdvChqRunOutcome SaveAdvChqRun(dao::Database& db, const AdvChqAccount& account, const AdvChqRun& run)
{
    AdvChqRunOutcome out;
    if (!AdvChqRunRefusal(run).empty()) return out;

    struct Planned {
        std::int32_t no;
        dao::Date from, due, chequeDate;
        bool last;
    };
    std::vector<Planned> plan;
    dao::Date from = run.periodFrom;
    for (int i = 1; i <= run.count; ++i) {
        // Months are added one step after the other: a day lost at a short
        // month is not regained.
        if (i > 1) from = dao::dateAdd("m", run.monthsPerCheque, from);
        const dao::Date due = AdvChqDueDate(account.fup, from);
        const std::int32_t no = run.firstNo + i - 1;
        if (advqExists(db, "SELECT Chq_No FROM RDAdvChq WHERE Chq_No = ? AND Bank_name = ?", {no, run.bank})) {
            out.skipped.push_back("Cheque No. " + std::to_string(no) + " of " + run.bank + " for A/c No." +
                                  account.acntNo + " already Exists");
            continue;
        }
        if (advqExists(db, "SELECT Chq_No FROM RDAdvChq WHERE RD_IdNo = ? AND Due_Date >= ? AND Due_Date < ?",
                       {account.rdId, due, due.addDays(1)})) {
            out.skipped.push_back(" Cheque For Due Date " + due.toDmy() + " Already Exists ");
            continue;
        }
        plan.push_back({no, from, due, dao::dateAdd("m", static_cast<double>(run.monthsPerCheque) * (i - 1),
                                                    run.firstChequeDate),
                        i == run.count});
    }
    if (plan.empty()) return out;

    dao::inTransaction(db.workspace(), [&] {
        db.execute("UPDATE RDAdvChq SET Exhaust = 0 WHERE RD_IdNo = ? AND Exhaust <> 0", dao::opt::None, {account.rdId});
        std::int32_t id = advqNextIdNo(db);
        for (const Planned& p : plan) {
            db.execute(
                "INSERT INTO RDAdvChq (RD_IdNo, Brnc_Sno, Acnt_No, DateOfChqRec, Bank_name, NoOfChq, Amnt, Chq_No, "
                "Periodfrom, PeriodTo, Due_Date, Cheque_Date, Deposit, NoOfMonths, Exhaust, [Return], Tran_Idno, "
                "Chq_Idno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, 0, ?)",
                dao::opt::None,
                {account.rdId, account.brncSno, account.acntNo, run.received, run.bank,
                 static_cast<std::int16_t>(run.count), run.amount, p.no, p.from,
                 dao::dateAdd("m", run.monthsPerCheque, p.from).addDays(-1), p.due, p.chequeDate,
                 static_cast<std::uint8_t>(run.monthsPerCheque), p.last, id++});
        }
    });
    for (const Planned& p : plan) out.saved.push_back(p.no);
    return out;
}

std::string UpdateAdvCheque(dao::Database& db, std::int32_t rdId, std::int32_t chequeNo, const AdvChqChange& c)
{
    dao::Recordset r = db.openRecordset("SELECT Deposit FROM RDAdvChq WHERE RD_IdNo = ? AND Chq_No = ?",
                                        dao::RecordsetType::Snapshot, dao::opt::None, {rdId, chequeNo});
    if (r.eof()) return "Please select the Cheque to update";
    const bool used = !r.value("Deposit").isNull() && r.value("Deposit").toBool();
    r.close();
    if (used) return "You Can't Update Deposit Cheque";
    dao::inTransaction(db.workspace(), [&] {
        db.execute("UPDATE RDAdvChq SET DateOfChqRec = ?, Bank_name = ?, Amnt = ?, Chq_No = ?, Periodfrom = ?, "
                   "PeriodTo = ?, Cheque_Date = ?, [Return] = ?, Return_Date = ? WHERE RD_IdNo = ? AND Chq_No = ?",
                   dao::opt::None,
                   {c.received, c.bank, c.amount, c.chequeNo, c.periodFrom, c.periodTo, c.chequeDate, c.returned,
                    c.returned && !c.returnDate.isZero() ? dao::Variant(c.returnDate) : dao::Variant(dao::Null), rdId,
                    chequeNo});
    });
    return {};
}

std::string DeleteAdvCheques(dao::Database& db, std::int32_t rdId, std::int32_t firstNo, int count)
{
    if (firstNo == 0 || count <= 0) return "Please select the Cheque to delete";
    const std::int32_t lastNo = firstNo + count - 1;
    // A cheque that paid a deposit is the deposit's record of how it was
    // paid; removing it would let the same cheque be taken again.
    dao::Recordset used = db.openRecordset(
        "SELECT Chq_No FROM RDAdvChq WHERE RD_IdNo = ? AND Chq_No >= ? AND Chq_No <= ? AND Deposit <> 0 ORDER BY Chq_No",
        dao::RecordsetType::Snapshot, dao::opt::None, {rdId, firstNo, lastNo});
    if (!used.eof()) {
        const std::string no = std::to_string(advqLong(used.value("Chq_No")));
        used.close();
        return "Cheque No. " + no + " has paid a deposit and can't be deleted";
    }
    used.close();
    dao::inTransaction(db.workspace(), [&] {
        db.execute("DELETE FROM RDAdvChq WHERE RD_IdNo = ? AND Chq_No >= ? AND Chq_No <= ?", dao::opt::None,
                   {rdId, firstNo, lastNo});
    });
    return {};
}

}  // namespace kd::schemes::rd
