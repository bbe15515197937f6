#include <ppf/transfer.h>
#include <ppf/account_rules.h>

#include <ppf/records.h>

#include <kd/data/account_links.h>
#include <kd/data/rules_codes.h>

#include <stdexcept>

namespace kd::schemes::ppf {

namespace {

namespace trrules = data::rules;

PPFAccount trAccountOnFile(dao::Database& db, std::int32_t ppfId)
{
    PPFAccount a;
    if (!PPFAccount::find(db, ppfId, a)) throw std::runtime_error("PPF account " + std::to_string(ppfId) + " is not on file");
    return a;
}

}  // namespace

std::string PPFTransferRefusal(dao::Database& db, std::int32_t ppfId, std::int32_t newBranch, dao::Date date)
{
    if (newBranch < 0) return "Invalid Branch";
    const PPFAccount a = trAccountOnFile(db, ppfId);
    const dao::Date d = date.dateOnly();
    if (d.isZero() || d < a.passDate || (!a.matDate.isZero() && d > a.matDate)) return "Invalid Transfer Date";
    return PPFStatusRefusal(a.acntStatus);
}

void TransferPPFAccount(dao::Database& db, std::int32_t ppfId, std::int32_t newBranch, dao::Date date)
{
    dao::inTransaction(db.workspace(), [&] {
        // Read again inside: another workstation may have closed it since.
        const std::string why = PPFTransferRefusal(db, ppfId, newBranch, date);
        if (!why.empty()) throw std::runtime_error(why);
        const PPFAccount was = trAccountOnFile(db, ppfId);
        data::RecordBranchMove(db, trrules::SchemeCode::PPF, ppfId, was.brncSno, date);
        PPFAccount moved = was;
        moved.acntStatus = trrules::AcntStatus::Transferred;
        moved.brncSno = newBranch;
        PPFAccount::record().update(db, moved, was);
    });
}

void UndoPPFTransfer(dao::Database& db, std::int32_t ppfId)
{
    dao::inTransaction(db.workspace(), [&] {
        const PPFAccount was = trAccountOnFile(db, ppfId);
        PPFAccount back = was;
        back.acntStatus = trrules::AcntStatus::Normal;
        if (const std::optional<std::int32_t> old = data::RemoveBranchMove(db, trrules::SchemeCode::PPF, ppfId))
            back.brncSno = *old;
        PPFAccount::record().update(db, back, was);
    });
}

}  // namespace kd::schemes::ppf
