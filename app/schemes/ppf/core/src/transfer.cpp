#include <ppf/transfer.h>

#include <kd/data/account_links.h>
#include <kd/data/rules_codes.h>

#include <stdexcept>

namespace kd::schemes::ppf {

namespace {

namespace trrules = data::rules;

struct TransferAccountRow {
    std::int16_t status = 0;
    std::int32_t branch = 0;
    dao::Date passDate, matDate;
};

dao::Date trDateOf(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Date() : v.toDate().dateOnly(); }
std::int32_t trLongOf(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : static_cast<std::int32_t>(v.toLong()); }

TransferAccountRow trAccountOnFile(dao::Database& db, std::int32_t ppfId)
{
    dao::Recordset rs = db.openRecordset("SELECT Acnt_Status, Brnc_Sno, Pass_Date, Mat_Date FROM PPF_Main WHERE PPF_Idno = ?",
                                         dao::RecordsetType::Snapshot, dao::opt::None, {ppfId});
    if (rs.eof()) {
        rs.close();
        throw std::runtime_error("PPF account " + std::to_string(ppfId) + " is not on file");
    }
    TransferAccountRow a{static_cast<std::int16_t>(trLongOf(rs.value("Acnt_Status"))), trLongOf(rs.value("Brnc_Sno")),
                         trDateOf(rs.value("Pass_Date")), trDateOf(rs.value("Mat_Date"))};
    rs.close();
    return a;
}

}  // namespace

std::string PPFTransferRefusal(dao::Database& db, std::int32_t ppfId, std::int32_t newBranch, dao::Date date)
{
    if (newBranch < 0) return "Invalid Branch";
    const TransferAccountRow a = trAccountOnFile(db, ppfId);
    const dao::Date d = date.dateOnly();
    if (d.isZero() || d < a.passDate || (!a.matDate.isZero() && d > a.matDate)) return "Invalid Transfer Date";
    if (a.status == trrules::AcntStatus::NotPassed || a.status == trrules::AcntStatus::Matured ||
        a.status == trrules::AcntStatus::Prematured)
        return "Account status is " + trrules::GetStatusName(a.status);
    return {};
}

void TransferPPFAccount(dao::Database& db, std::int32_t ppfId, std::int32_t newBranch, dao::Date date)
{
    dao::inTransaction(db.workspace(), [&] {
        // Read again inside: another workstation may have closed it since.
        const std::string why = PPFTransferRefusal(db, ppfId, newBranch, date);
        if (!why.empty()) throw std::runtime_error(why);
        const TransferAccountRow was = trAccountOnFile(db, ppfId);
        data::RecordBranchMove(db, trrules::SchemeCode::PPF, ppfId, was.branch, date);
        db.execute("UPDATE PPF_Main SET Acnt_Status = ?, Brnc_Sno = ? WHERE PPF_Idno = ?", dao::opt::FailOnError,
                   {int(trrules::AcntStatus::Transferred), newBranch, ppfId});
    });
}

void UndoPPFTransfer(dao::Database& db, std::int32_t ppfId)
{
    dao::inTransaction(db.workspace(), [&] {
        const TransferAccountRow was = trAccountOnFile(db, ppfId);
        const std::optional<std::int32_t> old = data::RemoveBranchMove(db, trrules::SchemeCode::PPF, ppfId);
        db.execute("UPDATE PPF_Main SET Acnt_Status = ?, Brnc_Sno = ? WHERE PPF_Idno = ?", dao::opt::FailOnError,
                   {int(trrules::AcntStatus::Normal), old ? *old : was.branch, ppfId});
    });
}

}  // namespace kd::schemes::ppf
