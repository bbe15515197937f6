// Passing an MIS account and taking the pass back: the pass window's checks
// in their order, the four fields a pass writes (the maturity counted once
// from the pass date), a correction, and the refusals once interest was
// drawn, each writing nothing.
#include "mis_files_base.h"
#include "mis_pass_rows.h"

#include <mis/mis_rules.h>

#include <dao/error.h>

#include <stdexcept>

namespace kd::schemes::mis::testing {
namespace {

class MisPassUpdate : public MisFiles {
protected:
    void SetUp() override
    {
        MisFiles::SetUp();
        if (HasFatalFailure()) return;
        // Opened 15/03/2010, not passed: due 14/03/2016 from the opening.
        addMisRow({.id = 70001, .client = 5, .status = 0, .pass = "", .mat = "14/03/2016", .agent = 3});
        // Passed on 01/04/2010 as M-2 at branch 2; another branch's M-3.
        addMisRow({.id = 70002, .client = 6, .acntNo = "M-2", .agent = 3});
        addMisRow({.id = 70003, .client = 6, .acntNo = "M-3", .branch = 4, .agent = 3});
    }
    // Every column of the account but the four a pass writes.
    static std::string untouched(std::int32_t id)
    {
        dao::Recordset rs = kd::gdbPos.openRecordset(
            "SELECT Agnt_Sno, Indv_Sno, Brnc_Sno, Book_No, Rcpt_No, Acnt_Type, Open_Date, MIS_Amt, Mat_Amt, "
            "IntDate_Upto, Int_Bal FROM MIS_Main WHERE MIS_IdNo = ?",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
        std::string out;
        for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
            out += rs.field(i).value().isNull() ? "<null>;" : rs.field(i).value().toString() + ";";
        rs.close();
        return out;
    }
    static std::string passed(std::int32_t id)
    {
        return std::to_string(column(id, "Status").toLong()) + " " + misStoredDate(id, "Pass_Date") + " " +
               column(id, "Acnt_No").toString() + " " + misStoredDate(id, "Mat_Date");
    }
};

TEST_F(MisPassUpdate, TheWindowsChecksInTheirOrder)
{
    addMisRow({.id = 70004, .client = 6, .acntNo = "M-4", .status = 2, .agent = 3});
    addMisRow({.id = 70005, .client = 6, .acntNo = "M-5", .status = 3, .agent = 3});
    struct Case {
        std::int32_t id;
        const char* pass;  // "": none typed
        const char* number;
        std::string why;
    };
    const Case cases[] = {
        {70001, "", "", data::kInvalidPassDate},             // the date before the number
        {70001, "14/03/2010", "N-1", data::kInvalidPassDate},  // the day before the opening
        {70001, "15/03/2010", "", data::kInvalidAcntNo},       // the opening day itself is a pass date
        {70001, "15/03/2010", "   ", data::kInvalidAcntNo},
        {70001, "15/03/2010", "M-2", data::kDuplicateAcntNo},  // M-2's own branch
        {70001, "15/03/2010", " M-2 ", data::kDuplicateAcntNo},
        {70001, "15/03/2010", "M-3", ""},  // another branch's number
        {70001, "15/03/2010", "N-1", ""},
        {70002, "01/04/2010", "M-2", ""},  // a correction keeps its own number
        {70002, "02/04/2010", "M-22", ""},
        {70004, "01/04/2010", "M-4", "A/c is Transferred...Not allowed to pass"},
        {70005, "01/04/2010", "M-5", "A/c is Matured...Not allowed to pass"},
    };
    const std::vector<std::string> before = misPassFiles();
    for (const Case& c : cases) {
        const dao::Date day = *c.pass ? dmy(c.pass) : dao::Date();
        EXPECT_EQ(MISPassUpdate(c.id).passRefusal(day, c.number), c.why) << c.id << " " << c.pass << " " << c.number;
    }
    EXPECT_EQ(misPassFiles(), before);
}

TEST_F(MisPassUpdate, APassWritesItsFourFieldsTheMaturityCountedOnceFromThePassDate)
{
    const std::string others = untouched(70001);
    struct Case {
        const char* pass;
        const char* number;
        const char* stored;  // Status, Pass_Date, Acnt_No, Mat_Date
    };
    // Six years before 01/12/2011, five from then; a correction follows the
    // pass date and passing twice on one day moves nothing.
    const Case cases[] = {
        {"30/11/2011", " N-7 ", "1 30/11/2011 N-7 29/11/2017"},
        {"01/12/2011", "N-7", "1 01/12/2011 N-7 30/11/2016"},
        {"01/12/2011", "N-7", "1 01/12/2011 N-7 30/11/2016"},
        {"29/02/2012", "N-8", "1 29/02/2012 N-8 27/02/2017"},
    };
    for (const Case& c : cases) {
        MISPassUpdate(70001).pass(dmy(c.pass), c.number);
        EXPECT_EQ(passed(70001), c.stored) << c.pass;
        EXPECT_EQ(untouched(70001), others) << c.pass;
    }
}

TEST_F(MisPassUpdate, TakingThePassBackCountsTheMaturityFromTheOpeningAgain)
{
    const std::string others = untouched(70002);
    MISPassUpdate upd(70002);
    EXPECT_EQ(upd.deletePassRefusal(), "");
    upd.deletePass();
    EXPECT_EQ(passed(70002), "0 - 0 14/03/2016");
    EXPECT_EQ(untouched(70002), others);
    // Passed again on another day.
    upd.pass(dmy("10/04/2010"), "M-2");
    EXPECT_EQ(passed(70002), "1 10/04/2010 M-2 09/04/2016");
}

TEST_F(MisPassUpdate, AfterADrawingThePassStaysItsDateFixedItsNumberNot)
{
    struct Case {
        const char* what;
        bool drawingRow;
        const char* intUpto;
    };
    for (const Case& c : {Case{"a drawing", true, "01/05/2010"}, Case{"a drawing row alone", true, ""},
                          Case{"a paid-up date alone", false, "01/05/2010"}}) {
        SCOPED_TRACE(c.what);
        kd::gdbPos.execute("DELETE FROM MIS_Tran");
        kd::gdbPos.execute("UPDATE MIS_Main SET IntDate_Upto = ? WHERE MIS_IdNo = 70002", dao::opt::FailOnError,
                           {misDmyOrNull(c.intUpto)});
        if (c.drawingRow) addDrawing(70002, 40001, "01/05/2010", "400");
        const std::vector<std::string> before = misPassFiles();

        MISPassUpdate upd(70002);
        EXPECT_EQ(upd.deletePassRefusal(), data::kUnpassAfterInterest);
        try {
            upd.deletePass();
            ADD_FAILURE() << "taken back";
        } catch (const MISPassRefused& e) {
            EXPECT_EQ(std::string(e.what()), data::kUnpassAfterInterest);
        }
        EXPECT_EQ(upd.passRefusal(dmy("02/04/2010"), "M-2"), data::kRepassAfterInterest);
        EXPECT_THROW(upd.pass(dmy("02/04/2010"), "M-2"), MISPassRefused);
        EXPECT_EQ(misPassFiles(), before);

        // The same pass date with a corrected number.
        EXPECT_EQ(upd.passRefusal(dmy("01/04/2010"), "M-20"), "");
        upd.pass(dmy("01/04/2010"), "M-20");
        EXPECT_EQ(passed(70002), "1 01/04/2010 M-20 31/03/2016");
        EXPECT_EQ(drawings().size(), c.drawingRow ? 1u : 0u);
        kd::gdbPos.execute("UPDATE MIS_Main SET Acnt_No = 'M-2' WHERE MIS_IdNo = 70002");
    }
}

TEST_F(MisPassUpdate, ANotPassedAccountLeftWithDrawingsMayBePassedAgain)
{
    // What an older unpass left: the drawings of a pass that is gone.
    kd::gdbPos.execute("UPDATE MIS_Main SET IntDate_Upto = ? WHERE MIS_IdNo = 70001", dao::opt::FailOnError,
                       {dmy("01/06/2010")});
    addDrawing(70001, 40001, "01/06/2010", "400");
    MISPassUpdate upd(70001);
    EXPECT_EQ(upd.passRefusal(dmy("01/04/2010"), "N-1"), "");
    upd.pass(dmy("01/04/2010"), "N-1");
    EXPECT_EQ(passed(70001), "1 01/04/2010 N-1 31/03/2016");
}

TEST_F(MisPassUpdate, ThePassRefusesInsideItsTransactionWhatTheFileNowForbids)
{
    const std::vector<std::string> before = misPassFiles();
    // The number taken by another desk since the window checked it.
    EXPECT_THROW(MISPassUpdate(70001).pass(dmy("15/03/2010"), "M-2"), MISPassRefused);
    EXPECT_THROW(MISPassUpdate(70001).pass(dmy("14/03/2010"), "N-1"), MISPassRefused);
    EXPECT_THROW(MISPassUpdate(70001).pass(dao::Date(), "N-1"), MISPassRefused);
    kd::gdbPos.execute("UPDATE MIS_Main SET Status = 4 WHERE MIS_IdNo = 70002");
    EXPECT_THROW(MISPassUpdate(70002).pass(dmy("01/04/2010"), "M-2"), MISPassRefused);
    EXPECT_THROW(MISPassUpdate(70002).deletePass(), MISPassRefused);
    kd::gdbPos.execute("UPDATE MIS_Main SET Status = 1 WHERE MIS_IdNo = 70002");
    EXPECT_EQ(misPassFiles(), before);
    // The account form may pass without a number.
    MISPassUpdate(70001).pass(dmy("15/03/2010"), "");
    EXPECT_EQ(passed(70001), "1 15/03/2010  14/03/2016");
    // An account gone is an error, not a refusal.
    EXPECT_THROW(MISPassUpdate(79999).passRefusal(dmy("15/03/2010"), "N-1"), dao::Error);
}

}  // namespace
}  // namespace kd::schemes::mis::testing
