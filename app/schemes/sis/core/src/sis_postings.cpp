#include <schemes/sis_postings.h>

#include <schemes/sis_master.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_ids.h>
#include <kd/data/rules_post_interest.h>

#include <dao/error.h>

namespace kd::schemes::sis {

namespace {

dao::Date spDate(const dao::Variant& v) { return v.isNull() ? dao::Date() : v.toDate(); }

}  // namespace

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
                       static_cast<std::uint8_t>(rs.value("Scheme").toInt()), spDate(rs.value("Due_Date")), false, db);
        rs.close();
        db.execute("DELETE FROM SISTRAN_CHILD WHERE Scheme = ? AND Tran_IdNo = ?", dao::opt::FailOnError,
                   {scheme, tranIdNo});
        removed = static_cast<int>(db.recordsAffected());
    });
    return removed;
}

std::int32_t NextSelfTranId(dao::Database& db)
{
    return data::rules::nextByTableMaximum(db, "SELFTRAN", "Tran_IdNo", "NextSelfTranId");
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


void MarkDrawingDues(std::uint8_t scheme, const std::string& acntNo, dao::Date after, dao::Date upto, bool on,
                     dao::Database& db)
{
    namespace code = data::rules::SchemeCode;
    const dao::Date lo = after.isZero() ? dao::Date() : after.addDays(1);
    const dao::Date hi = upto.addDays(1);
    db.execute("UPDATE SISTran SET IsDeposited = ? WHERE Account_Type = ? AND Account_IdNo = ?"
               " AND DueDate >= ? AND DueDate < ?",
               dao::opt::FailOnError, {on, scheme, acntNo, lo, hi});
    if (scheme != code::MIS) return;
    db.execute("UPDATE SISTran SET Confirmation = ? WHERE DueDate >= ? AND DueDate < ?"
               " AND Account_Type IN (?, ?) AND SISNo IN (SELECT SISNo FROM SISMaster WHERE Account_IdNo = ?)",
               dao::opt::FailOnError,
               {std::string(on ? kConfirmed : kUnconfirmed), lo, hi, code::SB, code::Self, acntNo});
}

namespace {

class DrawingDues final : public data::rules::SISDueMarking {
public:
    void mark(std::uint8_t scheme, const std::string& acntNo, dao::Date after, dao::Date upto, bool on,
              dao::Database& db) override
    {
        MarkDrawingDues(scheme, acntNo, after, upto, on, db);
    }
};

}  // namespace

void installSISDueMarking() { data::rules::sisDueMarking().provide(std::make_shared<DrawingDues>()); }

}  // namespace kd::schemes::sis
