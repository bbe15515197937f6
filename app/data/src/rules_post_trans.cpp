/*
 * Stores one savings-account transaction, adding or editing its row, and then rebuilds the account
 * from the earliest date the change touches. The rebuild is a function handed in at run time and
 * kept in one shared slot, so setSBQuarterRebuild must be called before SBTranApply. The row and
 * the rebuild go through inside the same transaction.
 */
#include <kd/data/rules_post_trans.h>

#include <kd/data/rules_ids.h>

#include <dao/error.h>

#include <stdexcept>
#include <utility>

namespace kd::data::rules {

namespace {

SBQuarterRebuildFn& ptSbRebuild()
{
    static SBQuarterRebuildFn fn;
    return fn;
}

dao::Date ptDate(const dao::Variant& v) { return v.isNull() ? dao::Date() : v.toDate(); }

}  // namespace

void setSBQuarterRebuild(SBQuarterRebuildFn rebuild) { ptSbRebuild() = std::move(rebuild); }
bool hasSBQuarterRebuild() { return static_cast<bool>(ptSbRebuild()); }

std::int32_t SBTranApply(const SBTran& t, dao::Database& db)
{
    // Checked before the transaction opens, so that no row is written that could not be followed
    // by its rebuild.
    if (!ptSbRebuild()) throw std::logic_error("SBTranApply: no SB interest engine is joined");
    std::int32_t id = t.tranIdNo;
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset acct = db.openRecordset("SELECT SB_IdNo FROM SB_Main WHERE SB_IdNo = ?",
                                               dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {t.sbIdNo});
        const bool known = !(acct.bof() && acct.eof());
        acct.close();
        if (!known) throw dao::Error(dao::err::NoCurrentRecord, "SBTranApply", "Invalid Account");

        dao::Recordset rs = db.openRecordset("SELECT * FROM SB_Tran WHERE Tran_IdNo = ? AND SB_IdNo = ?",
                                             dao::RecordsetType::Dynaset, dao::opt::None, {t.tranIdNo, t.sbIdNo});
        dao::Date recompute = t.tranDate;
        // Both numbers must match, so a tranIdNo not found under this account becomes a new row
        // with a fresh number, which is returned.
        if (rs.bof() && rs.eof()) {
            id = NextSBTranId(db);
            rs.addNew();
            rs.setValue("Tran_IdNo", id);
            rs.setValue("SB_IdNo", t.sbIdNo);
        } else {
            const dao::Date previous = ptDate(rs.value("Tran_Date"));
            // A row moved from 5 May to 20 May also changes what follows 5 May, so the rebuild
            // starts at the old date.
            if (!previous.isZero() && previous < t.tranDate) recompute = previous;
            rs.edit();
        }
        rs.setValue("Tran_Type", t.tranType);
        rs.setValue("Chk_Bank", t.chkBank);
        rs.setValue("Chk_No", t.chkNo);
        rs.setValue("Chk_Date", t.chkDate);
        rs.setValue("Bank_Sno", t.bankSno);
        rs.setValue("Tran_Date", t.tranDate);
        rs.setValue("Tran_Amt", t.tranAmt);
        rs.update();
        rs.close();
        ptSbRebuild()(t.sbIdNo, recompute, db);
    });
    return id;
}

}  // namespace kd::data::rules
