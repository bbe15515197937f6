#pragma once
// A private copy of the shipped report layouts opened writable, as the label
// options dialog opens the agency's report file, with what the label tests
// read back from it.

#include <dao/dao.h>
#include <quillon/rpt_main.h>
#include <reporttest/golden_pages.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace kd::letters::testing {

class LabelReportFile {
public:
    LabelReportFile() { open(); }
    ~LabelReportFile()
    {
        if (db && db.isOpen()) db.close();
    }

    reporttest::ReportLayouts layouts;
    dao::Database db;

    const std::string& path() const { return layouts.path(); }

    void open()
    {
        dao::OpenOptions o;
        o.password = quillon::clsRptMain::ReportDbPassword();
        db = quillon::clsRptMain::Workspace().openDatabase(layouts.path(), o);
    }

    // The first column of each row of `sql`, as text.
    std::vector<std::string> column(const std::string& sql)
    {
        std::vector<std::string> out;
        dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext())
            out.push_back(r.field(0).value().isNull() ? "<null>" : r.field(0).value().toString());
        r.close();
        return out;
    }

    // Every row of 901's definition tables, one line each, in a fixed order.
    std::vector<std::string> definition901()
    {
        std::vector<std::string> out;
        for (const char* sql :
             {"SELECT Rpt_SubId, Rpt_UserID, PaperSize_Code FROM Reports WHERE Rpt_ID = 901 "
              "ORDER BY Rpt_SubId, Rpt_UserID",
              "SELECT Rpt_SubId, Rpt_UserID, Sec_ID, Sec_Len FROM RptSections WHERE Rpt_ID = 901 "
              "ORDER BY Rpt_SubId, Rpt_UserID, Sec_ID",
              "SELECT Rpt_SubID || '|' || Rpt_UserID || '|' || Sec_ID || '|' || Fld_SrNo || '|' || "
              "IFNULL(Fld_Name, '') || '|' || IFNULL(Fld_Text, '') || '|' || Fld_Type || '|' || Fld_XPos || '|' || "
              "Fld_YPos || '|' || IFNULL(Fld_XLen, '') || '|' || IFNULL(Font_Bold, '') FROM RptFields "
              "WHERE Rpt_ID = 901 ORDER BY Rpt_SubID, Rpt_UserID, Sec_ID, Fld_SrNo, Fld_XPos"}) {
            dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
            for (; !r.eof(); r.moveNext()) {
                std::string line;
                for (int i = 0; i < r.fieldCount(); ++i)
                    line += (i ? "|" : "") + (r.field(i).value().isNull() ? std::string("<null>")
                                                                          : r.field(i).value().toString());
                out.push_back(line);
            }
            r.close();
        }
        return out;
    }

    // A statement past the database layer (a trigger the layer has no word
    // for); the file is opened again after it.
    ::testing::AssertionResult rawSql(const char* sql)
    {
        db.close();
        sqlite3* raw = nullptr;
        if (sqlite3_open(layouts.path().c_str(), &raw) != SQLITE_OK) return ::testing::AssertionFailure() << "open";
        char* err = nullptr;
        const int rc = sqlite3_exec(raw, sql, nullptr, nullptr, &err);
        const std::string msg = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(raw);
        open();
        if (rc != SQLITE_OK) return ::testing::AssertionFailure() << msg;
        return ::testing::AssertionSuccess();
    }
    // The second label's name item is refused: the rewrite fails half way.
    ::testing::AssertionResult refuseSecondLabel()
    {
        return rawSql("CREATE TRIGGER lblRefuse BEFORE INSERT ON RptFields WHEN NEW.Fld_SrNo = 7 "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
};

}  // namespace kd::letters::testing
