#include <schemes/sb_postings.h>

#include <schemes/sb_interest.h>

#include <kd/data/rules_ids.h>

#include <dao/error.h>

namespace kd::schemes::sb {

namespace {

dao::Date sbpDate(const dao::Variant& v) { return v.isNull() ? dao::Date() : v.toDate(); }

}  // namespace

std::int32_t SBTranApply(const SBTran& t, dao::Database& db, dao::Database& rates)
{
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
        if (rs.bof() && rs.eof()) {
            id = kd::data::rules::NextSBTranId(db);
            rs.addNew();
            rs.setValue("Tran_IdNo", id);
            rs.setValue("SB_IdNo", t.sbIdNo);
        } else {
            // Moved later: the quarters it leaves are rebuilt too.
            const dao::Date previous = sbpDate(rs.value("Tran_Date"));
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
        CalcSBQtrInt(t.sbIdNo, recompute, db, rates);
    });
    return id;
}

}  // namespace kd::schemes::sb
