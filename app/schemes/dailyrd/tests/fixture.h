/*
 * Gives each test its own database file in a temporary directory, with the DlyRD_Main and
 * DlyRD_Tran tables newly created in it. SetUp points the program folder at that directory before
 * making the file; TearDown closes the file and clears the folder setting. Derived tests reach the
 * file through db, fill it with addTran or their own SQL, and read it back.
 */
#pragma once
// A scratch scheme file holding the Daily RD tables, made by the program's
// own table routines, and small row helpers.

#include <kd/data/databases.h>
#include <kd/data/scheme_tables.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace kd::schemes::dailyrd::testing {

inline dao::Date ymd(int y, int m, int d) { return dao::Date::fromYmd(y, m, d); }
inline dao::Currency rs(std::int64_t r) { return dao::Currency::fromWhole(r); }
// Weekdays as dao::Date::weekday() counts them.
inline constexpr int Sun = 1, Mon = 2, Wed = 4, Thu = 5;

class DailyRdFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        data::setProgramFolder(dir_.path().toStdString());
        db = dao::Engine::instance().defaultWorkspace().createDatabase(dir_.path().toStdString() + "/POS03.QDW");
        ASSERT_TRUE(data::DBCreate::CreateTblDlyRD_Main(db));
        ASSERT_TRUE(data::DBCreate::CreateTblDlyRD_Tran(db));
    }
    void TearDown() override
    {
        // TearDown runs even when an ASSERT in SetUp has failed, so db may not be open. dir_ is
        // destroyed before db, so the file has to be closed here, while its directory still
        // exists.
        if (db && db.isOpen()) db.close();
        data::setProgramFolder({});
    }

    // The query must name its result column N, as in SELECT Count(*) AS N.
    long count(const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
        const long n = r.value("N").toLong();
        r.close();
        return n;
    }

    // A DlyRD_Tran row: a deposit (type 1) or withdrawal (type 5).
    void addTran(int idNo, int tranId, int type, dao::Date dueDate, dao::Currency dueAmt, dao::Date tranDate,
                 dao::Currency tranAmt, const std::string& remark = "")
    {
        // Writes the row directly and leaves Acnt_Bal in DlyRD_Main alone; a test sets that
        // itself.
        dao::Recordset r = db.openRecordset("DlyRD_Tran", dao::RecordsetType::Table);
        r.addNew();
        r.setValue("DlyRD_IdNo", idNo);
        r.setValue("Tran_Idno", tranId);
        r.setValue("Tran_Type", static_cast<std::uint8_t>(type));
        r.setValue("Due_Date", dueDate);
        r.setValue("Due_Amt", dueAmt);
        r.setValue("Tran_Date", tranDate);
        r.setValue("Tran_Amt", tranAmt);
        r.setValue("Remark", remark);
        r.update();
        r.close();
    }

    dao::Database db;

private:
    QTemporaryDir dir_;
};

}  // namespace kd::schemes::dailyrd::testing
