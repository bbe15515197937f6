/*
 * Gives chart tests a fresh database per test, with helpers to write rows under a chart key and
 * read them back. SetUp creates the file in a temporary directory and has the report library make
 * its tables; TearDown closes it before the directory goes. A derived fixture must run this SetUp
 * before adding rows.
 */
#pragma once
// A scratch report-definition file with the chart tables, and rows written
// into it the way the shipped files hold them.

#include <charts/definition.h>

#include <dao/dao.h>
#include <quillon/rpt_schema.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kd::charts::testing {

using Values = std::vector<std::pair<std::string, dao::Variant>>;

// Puts the three key columns in front, so callers list just the columns they care about.
inline Values keyed(const ChartKey& k, Values rest)
{
    Values v = {{"Chrt_ID", dao::Variant(k.id)}, {"Chrt_Sub_ID", dao::Variant(k.subId)},
                {"Chrt_User_ID", dao::Variant(k.userId)}};
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
}

class ChartFile : public ::testing::Test {
protected:
    // Declared before db and so destroyed after it; the directory is deleted with this object.
    QTemporaryDir dir_;
    dao::Database db;

    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        db = dao::Engine::instance().defaultWorkspace().createDatabase(path("Report01.QDW"));
        quillon::rptCreateDefinitionTables(db);
    }
    void TearDown() override
    {
        if (db) db.close();
    }
    std::string path(const char* name) const { return dir_.filePath(name).toStdString(); }

    // A chart row with a name and a column count, other columns as given.
    void addChart(const ChartKey& k, const std::string& name, Values more = {})
    {
        // The column count is filled in because a chart without one is refused when its model is
        // built.
        Values v = keyed(k, {{"Chrt_Name", dao::Variant(name)}, {"No_of_Cols", dao::Variant(std::int16_t(2))}});
        v.insert(v.end(), more.begin(), more.end());
        db.addRow("Charts", v);
    }
    void addRow(const char* table, const ChartKey& k, Values rest) { db.addRow(table, keyed(k, std::move(rest))); }

    // The table name is joined into the SQL and the key goes in as parameters. COUNT(*) always
    // yields one row, so there is no check for an empty result.
    long count(const char* table, const ChartKey& k)
    {
        dao::Recordset rs = db.openRecordset(
            std::string("SELECT COUNT(*) FROM ") + table + " WHERE Chrt_ID = ? AND Chrt_Sub_ID = ? AND Chrt_User_ID = ?",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
            {dao::Variant(k.id), dao::Variant(k.subId), dao::Variant(k.userId)});
        const long n = rs.field(0).value().toLong();
        rs.close();
        return n;
    }
    // Null means either that no row matched or that the column is null; use count to tell them
    // apart. extra is added straight after the key condition, so it must start with a space and
    // AND.
    dao::Variant value(const char* table, const char* column, const ChartKey& k, const std::string& extra = {})
    {
        dao::Recordset rs = db.openRecordset(std::string("SELECT ") + column + " FROM " + table +
                                                 " WHERE Chrt_ID = ? AND Chrt_Sub_ID = ? AND Chrt_User_ID = ?" + extra,
                                             dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                                             {dao::Variant(k.id), dao::Variant(k.subId), dao::Variant(k.userId)});
        const dao::Variant v = rs.eof() ? dao::Variant(dao::Null) : rs.field(0).value();
        rs.close();
        return v;
    }
};

}  // namespace kd::charts::testing
