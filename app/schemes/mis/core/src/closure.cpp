#include <mis/closure.h>
#include <mis/mis_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_calc.h>
#include <kd/data/rules_post_close.h>
#include <kd/data/rules_rates.h>

#include <dao/error.h>

namespace kd::schemes::mis {

namespace {

namespace rules = kd::data::rules;

// Inside a posting: the account as it stands now, or an error.
MISClosingAccount mcAccountOrRaise(std::int32_t misId, dao::Database& db, const char* who)
{
    const std::optional<MISClosingAccount> a = readMISClosingAccount(misId, db);
    if (!a) throw dao::Error(dao::err::NoCurrentRecord, who, "Invalid Account");
    return *a;
}

void mcRaiseIf(const std::string& why, const char* who)
{
    if (!why.empty()) throw dao::Error(dao::err::InvalidArgument, who, why);
}

}  // namespace

std::optional<MISClosingAccount> readMISClosingAccount(std::int32_t misId, dao::Database& db)
{
    dao::Recordset rs = db.openRecordset("SELECT Status, Pass_Date, Mat_Date, MIS_Amt, Int_Bal, IntDate_Upto, "
                                         "AcMat_Date, AcMat_Amt FROM MIS_Main WHERE MIS_IdNo = ?",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {misId});
    if (rs.eof()) {
        rs.close();
        return std::nullopt;
    }
    MISClosingAccount a;
    a.misId = misId;
    a.status = static_cast<std::int16_t>(data::longOf(rs.value("Status")));
    a.passDate = data::dateOf(rs.value("Pass_Date"));
    a.matDate = data::dateOf(rs.value("Mat_Date"));
    a.deposit = data::curOf(rs.value("MIS_Amt"));
    a.intBal = data::curOf(rs.value("Int_Bal"));
    a.intDateUpto = data::dateOf(rs.value("IntDate_Upto"));
    a.acMatDate = data::dateOf(rs.value("AcMat_Date"));
    a.acMatAmt = data::curOf(rs.value("AcMat_Amt"));
    rs.close();
    return a;
}

MISClosingAmounts MISClosingAmount(const MISClosingAccount& a, dao::Date closing, bool death)
{
    MISClosingAmounts out;
    const dao::Date on = closing.dateOnly();
    out.closeAmt = rules::GetMISCloseAmt(a.passDate, a.deposit, on, death);
    if (out.closeAmt > a.deposit) out.bonus = out.closeAmt - a.deposit;
    out.interestBal = a.intBal + rules::GetMISRate(a.passDate, a.deposit, on, a.intDateUpto);
    out.payable = out.closeAmt + out.interestBal;
    return out;
}

std::string MISClosingDateRefusal(const MISClosingAccount& a, dao::Date closing, dao::Database& db)
{
    const dao::Date on = closing.dateOnly();
    dao::Recordset rs = db.openRecordset("SELECT COUNT(*) AS N FROM MIS_Tran WHERE MIS_Idno = ? AND Tran_Date >= ?",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {a.misId, on});
    const bool drawnSince = data::longOf(rs.value("N")) > 0;
    rs.close();
    if (drawnSince) return kMISDrawnSinceClosing;
    if (a.passDate.isZero() || rules::CompletedYears(a.passDate, on) < 1) return kMISWithinFirstYear;
    return {};
}

std::string MISClosingRefusal(const MISClosingAccount& a, std::optional<dao::Date> closing, dao::Currency amount,
                              dao::Database& db)
{
    if (std::string why = rules::ClosingRefusal(a.status); !why.empty()) return why;
    if (!closing || closing->isZero() || amount <= dao::Currency()) return kMISBadClosing;
    return MISClosingDateRefusal(a, *closing, db);
}

void CloseMISAccount(std::int32_t misId, dao::Date closing, dao::Currency amount, bool death, dao::Database& db)
{
    dao::inTransaction(db.workspace(), [&] {
        const MISClosingAccount a = mcAccountOrRaise(misId, db, "CloseMISAccount");
        mcRaiseIf(MISClosingRefusal(a, closing, amount, db), "CloseMISAccount");
        rules::MISMatApply(misId, closing.dateOnly(), amount, death, db);
    });
}

void UndoMISClosure(std::int32_t misId, dao::Database& db)
{
    dao::inTransaction(db.workspace(), [&] {
        const MISClosingAccount a = mcAccountOrRaise(misId, db, "UndoMISClosure");
        mcRaiseIf(rules::ClosingUndoRefusal(a.status), "UndoMISClosure");
        rules::MISMatUndo(misId, db);
    });
}

}  // namespace kd::schemes::mis
