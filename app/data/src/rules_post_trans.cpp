#include <kd/data/rules_post_trans.h>

#include <kd/data/current_agency.h>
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

dao::Currency ptMoney(const dao::Variant& v) { return v.isNull() ? dao::Currency() : v.toCurrency(); }
dao::Date ptDate(const dao::Variant& v) { return v.isNull() ? dao::Date() : v.toDate(); }

// The Daily RD account, open for edit; an unknown account is an error the
// form shows, never a silent success.
dao::Recordset ptDlyRDAccount(dao::Database& db, std::int32_t dlyRdId, const char* who)
{
    dao::Recordset acct = db.openRecordset("SELECT * FROM DlyRD_Main WHERE DlyRD_IdNo = ?",
                                           dao::RecordsetType::Dynaset, dao::opt::None, {dlyRdId});
    if (acct.bof() && acct.eof()) {
        acct.close();
        throw dao::Error(dao::err::NoCurrentRecord, who, "Invalid Account");
    }
    return acct;
}

dao::Recordset ptDlyRDRow(dao::Database& db, std::int32_t tranId)
{
    return db.openRecordset("SELECT * FROM DlyRD_Tran WHERE Tran_Idno = ?", dao::RecordsetType::Dynaset,
                            dao::opt::None, {tranId});
}

// Whether a row dated `d` moves the balance: only after the forced opening balance's date.
bool ptCounts(dao::Date d, dao::Date forceOB) { return !d.isZero() && d.dateOnly() > forceOB.dateOnly(); }

std::int32_t ptDlyRDApply(std::int32_t dlyRdId, std::int32_t tranId, dao::Date tranDate, dao::Currency tranAmt,
                          const std::string& remark, dao::Database& db, bool deposit)
{
    const char* who = deposit ? "DlyRDDepoApply" : "DlyRDWdrlApply";
    std::int32_t id = tranId;
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset acct = ptDlyRDAccount(db, dlyRdId, who);
        const dao::Date endDate = ptDate(acct.value("End_Date"));
        if (deposit && !endDate.isZero() && endDate.dateOnly() < tranDate.dateOnly()) {
            acct.close();
            throw dao::Error(dao::err::InvalidOperation, who, kDlyRDEndDateRefusal);
        }
        const dao::Date forceOB = ptDate(acct.value("ForceOB_Date"));
        dao::Currency bal = ptMoney(acct.value("Acnt_Bal"));
        const int sign = deposit ? 1 : -1;

        dao::Recordset row = ptDlyRDRow(db, tranId);
        if (row.bof() && row.eof()) {
            row.addNew();
            id = NextDlyRDTranId(db);
            row.setValue("Tran_Idno", id);
            row.setValue("DlyRD_IdNo", dlyRdId);
            row.setValue("Due_Amt", dao::Currency());
            row.setValue("Due_Date", dao::Date());
            row.setValue("Tran_Type", static_cast<std::uint8_t>(deposit ? 1 : 5));
        } else {
            if (ptCounts(ptDate(row.value("Tran_Date")), forceOB))
                bal -= ptMoney(row.value("Tran_Amt")) * sign;
            row.edit();
        }
        row.setValue("Tran_Date", tranDate);
        row.setValue("Tran_Amt", tranAmt);
        row.setValue("Remark", remark);
        row.update();
        row.close();
        if (ptCounts(tranDate, forceOB)) bal += tranAmt * sign;
        acct.edit();
        acct.setValue("Acnt_Bal", bal);
        acct.update();
        acct.close();
    });
    return id;
}

void ptDlyRDUndo(std::int32_t dlyRdId, std::int32_t tranId, dao::Database& db, bool deposit)
{
    const char* who = deposit ? "DlyRDDepoUndo" : "DlyRDWdrlUndo";
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset acct = ptDlyRDAccount(db, dlyRdId, who);
        dao::Recordset row = ptDlyRDRow(db, tranId);
        if (row.bof() && row.eof()) {
            row.close();
            acct.close();
            throw dao::Error(dao::err::NoCurrentRecord, who, "No such transaction");
        }
        const dao::Date forceOB = ptDate(acct.value("ForceOB_Date"));
        dao::Currency bal = ptMoney(acct.value("Acnt_Bal"));
        if (ptCounts(ptDate(row.value("Tran_Date")), forceOB))
            bal -= ptMoney(row.value("Tran_Amt")) * (deposit ? 1 : -1);
        acct.edit();
        acct.setValue("Acnt_Bal", bal);
        acct.update();
        acct.close();
        if (ptMoney(row.value("Due_Amt")) > dao::Currency()) {
            // A scheduled instalment stays, unpaid again.
            row.edit();
            row.setValue("Tran_Date", dao::Date());
            row.setValue("Tran_Amt", dao::Currency());
            row.update();
        } else {
            row.deleteRecord();
        }
        row.close();
    });
}

}  // namespace

std::int32_t DlyRDDepoApply(std::int32_t dlyRdId, std::int32_t tranId, dao::Date tranDate, dao::Currency tranAmt,
                            const std::string& remark, dao::Database& db)
{
    return ptDlyRDApply(dlyRdId, tranId, tranDate, tranAmt, remark, db, true);
}

std::int32_t DlyRDWdrlApply(std::int32_t dlyRdId, std::int32_t tranId, dao::Date tranDate, dao::Currency tranAmt,
                            const std::string& remark, dao::Database& db)
{
    return ptDlyRDApply(dlyRdId, tranId, tranDate, tranAmt, remark, db, false);
}

void DlyRDDepoUndo(std::int32_t dlyRdId, std::int32_t tranId, dao::Database& db)
{
    ptDlyRDUndo(dlyRdId, tranId, db, true);
}

void DlyRDWdrlUndo(std::int32_t dlyRdId, std::int32_t tranId, dao::Database& db)
{
    ptDlyRDUndo(dlyRdId, tranId, db, false);
}

void SISChildApply(const SISChild& c, const AgencyRules& agency, dao::Database& db)
{
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset rs = db.openRecordset(
            "SELECT * FROM SISTRAN_CHILD WHERE Scheme = ? AND Tran_IdNo = ? AND Due_Date >= ? AND Due_Date < ?",
            dao::RecordsetType::Dynaset, dao::opt::None,
            {c.scheme, c.tranIdNo, c.dueDate.dateOnly(), c.dueDate.dateOnly().addDays(1)});
        if (rs.bof() && rs.eof()) {
            rs.addNew();
            rs.setValue("Tran_IdNo", c.tranIdNo);
            rs.setValue("Schm_IdNo", c.schmIdNo);
            rs.setValue("SIS_No", c.sisNo);
            rs.setValue("SIS_IdNo", c.sisIdNo);
            rs.setValue("Scheme", c.scheme);
            rs.setValue("SIS_CRDR", c.sisCrDr);
            rs.setValue("Due_Date", c.dueDate);
        } else {
            rs.edit();
        }
        if (agency.groupMode) rs.setValue("Agnt_Sno", static_cast<std::int32_t>(agency.agntSno));
        rs.setValue("Tran_Amount", c.tranAmount);
        rs.setValue("Tran_Date", c.tranDate);
        rs.update();
        rs.close();
    });
}

int MarkSISDue(std::int32_t sisNo, std::int32_t sisIdNo, std::uint8_t accountType, dao::Date dueDate, bool deposited,
               dao::Database& db)
{
    db.execute("UPDATE SISTran SET IsDeposited = ? WHERE SISNo = ? AND SISIdNo = ? AND Account_Type = ?"
               " AND DueDate >= ? AND DueDate < ?",
               dao::opt::FailOnError,
               {deposited, sisNo, sisIdNo, accountType, dueDate.dateOnly(), dueDate.dateOnly().addDays(1)});
    return static_cast<int>(db.recordsAffected());
}

int SISChildUndo(std::uint8_t scheme, std::int32_t tranIdNo, dao::Database& db)
{
    int removed = 0;
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset rs = db.openRecordset(
            "SELECT SIS_No, SIS_IdNo, Scheme, Due_Date FROM SISTRAN_CHILD WHERE Scheme = ? AND Tran_IdNo = ?",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {scheme, tranIdNo});
        for (; !rs.eof(); rs.moveNext())
            MarkSISDue(rs.value("SIS_No").toLong(), rs.value("SIS_IdNo").toLong(),
                       static_cast<std::uint8_t>(rs.value("Scheme").toInt()), ptDate(rs.value("Due_Date")), false, db);
        rs.close();
        db.execute("DELETE FROM SISTRAN_CHILD WHERE Scheme = ? AND Tran_IdNo = ?", dao::opt::FailOnError,
                   {scheme, tranIdNo});
        removed = static_cast<int>(db.recordsAffected());
    });
    return removed;
}

std::int32_t NextSelfTranId(dao::Database& db)
{
    return nextByTableMaximum(db, "SELFTRAN", "Tran_IdNo", "NextSelfTranId");
}

std::int32_t SelfTranApply(const SelfTran& t, dao::Database& db)
{
    std::int32_t id = t.tranIdNo;
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset rs = db.openRecordset("SELECT * FROM SELFTRAN WHERE Tran_IdNo = ?",
                                             dao::RecordsetType::Dynaset, dao::opt::None, {t.tranIdNo});
        if (rs.bof() && rs.eof()) {
            id = NextSelfTranId(db);
            rs.addNew();
            rs.setValue("Tran_IdNo", id);
            rs.setValue("Indv_Sno", t.indvSno);
            rs.setValue("SIS_No", t.sisNo);
            rs.setValue("Agnt_Sno", t.agntSno);
        } else {
            rs.edit();
        }
        rs.setValue("Depo_By", t.depoBy);
        rs.setValue("Tran_Type", t.tranType);
        rs.setValue("Chk_Bank", t.chkBank);
        rs.setValue("Chk_No", t.chkNo);
        rs.setValue("Chk_Date", t.chkDate);
        rs.setValue("Brnc_Sno", t.brncSno);
        rs.setValue("Tran_Date", t.tranDate);
        rs.setValue("Tran_Amount", t.tranAmount);
        rs.update();
        rs.close();
    });
    return id;
}

void setSBQuarterRebuild(SBQuarterRebuildFn rebuild) { ptSbRebuild() = std::move(rebuild); }
bool hasSBQuarterRebuild() { return static_cast<bool>(ptSbRebuild()); }

std::int32_t SBTranApply(const SBTran& t, dao::Database& db)
{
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
        if (rs.bof() && rs.eof()) {
            id = NextSBTranId(db);
            rs.addNew();
            rs.setValue("Tran_IdNo", id);
            rs.setValue("SB_IdNo", t.sbIdNo);
        } else {
            const dao::Date previous = ptDate(rs.value("Tran_Date"));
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
