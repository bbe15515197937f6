#include <dailyrd/postings.h>

#include <kd/data/rules_ids.h>

#include <dao/error.h>

namespace kd::schemes::dailyrd {

namespace {

dao::Currency drpMoney(const dao::Variant& v) { return v.isNull() ? dao::Currency() : v.toCurrency(); }
dao::Date drpDate(const dao::Variant& v) { return v.isNull() ? dao::Date() : v.toDate(); }

// The Daily RD account, open for edit; an unknown account is an error the
// form shows, never a silent success.
dao::Recordset drpDlyRDAccount(dao::Database& db, std::int32_t dlyRdId, const char* who)
{
    dao::Recordset acct = db.openRecordset("SELECT * FROM DlyRD_Main WHERE DlyRD_IdNo = ?",
                                           dao::RecordsetType::Dynaset, dao::opt::None, {dlyRdId});
    if (acct.bof() && acct.eof()) {
        acct.close();
        throw dao::Error(dao::err::NoCurrentRecord, who, "Invalid Account");
    }
    return acct;
}

dao::Recordset drpDlyRDRow(dao::Database& db, std::int32_t tranId)
{
    return db.openRecordset("SELECT * FROM DlyRD_Tran WHERE Tran_Idno = ?", dao::RecordsetType::Dynaset,
                            dao::opt::None, {tranId});
}

// Whether a row dated `d` moves the balance: the forced opening balance is
// taken at the start of its day, so rows on that day count on top of it.
bool drpCounts(dao::Date d, dao::Date forceOB) { return !d.isZero() && d.dateOnly() >= forceOB.dateOnly(); }

std::int32_t drpDlyRDApply(std::int32_t dlyRdId, std::int32_t tranId, dao::Date tranDate, dao::Currency tranAmt,
                          const std::string& remark, dao::Database& db, bool deposit)
{
    const char* who = deposit ? "DlyRDDepoApply" : "DlyRDWdrlApply";
    std::int32_t id = tranId;
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset acct = drpDlyRDAccount(db, dlyRdId, who);
        const dao::Date endDate = drpDate(acct.value("End_Date"));
        if (deposit && !endDate.isZero() && endDate.dateOnly() < tranDate.dateOnly()) {
            acct.close();
            throw dao::Error(dao::err::InvalidOperation, who, kDlyRDEndDateRefusal);
        }
        const dao::Date forceOB = drpDate(acct.value("ForceOB_Date"));
        dao::Currency bal = drpMoney(acct.value("Acnt_Bal"));
        const int sign = deposit ? 1 : -1;

        dao::Recordset row = drpDlyRDRow(db, tranId);
        if (row.bof() && row.eof()) {
            row.addNew();
            id = data::rules::NextDlyRDTranId(db);
            row.setValue("Tran_Idno", id);
            row.setValue("DlyRD_IdNo", dlyRdId);
            row.setValue("Due_Amt", dao::Currency());
            row.setValue("Due_Date", dao::Date());
            row.setValue("Tran_Type", static_cast<std::uint8_t>(deposit ? 1 : 5));
        } else {
            if (drpCounts(drpDate(row.value("Tran_Date")), forceOB))
                bal -= drpMoney(row.value("Tran_Amt")) * sign;
            row.edit();
        }
        row.setValue("Tran_Date", tranDate);
        row.setValue("Tran_Amt", tranAmt);
        row.setValue("Remark", remark);
        row.update();
        row.close();
        if (drpCounts(tranDate, forceOB)) bal += tranAmt * sign;
        acct.edit();
        acct.setValue("Acnt_Bal", bal);
        acct.update();
        acct.close();
    });
    return id;
}

void drpDlyRDUndo(std::int32_t dlyRdId, std::int32_t tranId, dao::Database& db, bool deposit)
{
    const char* who = deposit ? "DlyRDDepoUndo" : "DlyRDWdrlUndo";
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset acct = drpDlyRDAccount(db, dlyRdId, who);
        dao::Recordset row = drpDlyRDRow(db, tranId);
        if (row.bof() && row.eof()) {
            row.close();
            acct.close();
            throw dao::Error(dao::err::NoCurrentRecord, who, "No such transaction");
        }
        const dao::Date forceOB = drpDate(acct.value("ForceOB_Date"));
        dao::Currency bal = drpMoney(acct.value("Acnt_Bal"));
        if (drpCounts(drpDate(row.value("Tran_Date")), forceOB))
            bal -= drpMoney(row.value("Tran_Amt")) * (deposit ? 1 : -1);
        acct.edit();
        acct.setValue("Acnt_Bal", bal);
        acct.update();
        acct.close();
        if (drpMoney(row.value("Due_Amt")) > dao::Currency()) {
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
    return drpDlyRDApply(dlyRdId, tranId, tranDate, tranAmt, remark, db, true);
}

std::int32_t DlyRDWdrlApply(std::int32_t dlyRdId, std::int32_t tranId, dao::Date tranDate, dao::Currency tranAmt,
                            const std::string& remark, dao::Database& db)
{
    return drpDlyRDApply(dlyRdId, tranId, tranDate, tranAmt, remark, db, false);
}

void DlyRDDepoUndo(std::int32_t dlyRdId, std::int32_t tranId, dao::Database& db)
{
    drpDlyRDUndo(dlyRdId, tranId, db, true);
}

void DlyRDWdrlUndo(std::int32_t dlyRdId, std::int32_t tranId, dao::Database& db)
{
    drpDlyRDUndo(dlyRdId, tranId, db, false);
}

}  // namespace kd::schemes::dailyrd
