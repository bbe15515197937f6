// Recordsets on the same statement share one lookup of their field names:
// it follows the statement's columns when another connection moves them.

#include "dao_fixture.h"

#include <string>
#include <vector>

using namespace dao;
using daotest::addField;

namespace {

class SharedNames : public daotest::DaoTest {
protected:
    // Table Wide of `names` (Long fields), one row whose field i holds i + 1.
    static void makeWide(Database& d, const std::vector<std::string>& names)
    {
        if (d.hasTable("Wide")) d.deleteTableDef("Wide");
        TableDef td = d.createTableDef("Wide");
        for (const std::string& n : names) addField(td, n, DataType::Long);
        d.appendTableDef(td);
        std::string cols, vals;
        for (std::size_t i = 0; i < names.size(); ++i) {
            cols += (i ? ", " : "") + names[i];
            vals += (i ? ", " : "") + std::to_string(i + 1);
        }
        d.execute("INSERT INTO Wide (" + cols + ") VALUES (" + vals + ")");
    }
    static std::vector<std::string> fieldNames(int n, bool reversed)
    {
        std::vector<std::string> v;
        for (int i = 0; i < n; ++i) v.push_back("F" + std::to_string(reversed ? n - 1 - i : i));
        return v;
    }
};

TEST_F(SharedNames, FollowTheColumnsAnotherConnectionMoved)
{
    // Either side of the 16 fields where the lookup changes its kind.
    for (int width : {6, 24}) {
        SCOPED_TRACE(width);
        Database db = ws.createDatabase(path("w" + std::to_string(width) + ".qdw"));
        makeWide(db, fieldNames(width, false));
        const std::string last = "F" + std::to_string(width - 1);
        for (int round = 0; round < 2; ++round) {
            Recordset rs = db.openRecordset("SELECT * FROM Wide", RecordsetType::Snapshot);
            EXPECT_EQ(rs.value("F1").toLong(), 2);
            EXPECT_EQ(rs.value(last).toLong(), width);
            rs.close();
        }
        {
            Workspace other = Engine::instance().createWorkspace();
            Database o = other.openDatabase(db.name());
            makeWide(o, fieldNames(width, true));
            o.close();
        }
        // F1 is now the next to last column, holding width - 1; the last
        // field named is the first column.
        Recordset rs = db.openRecordset("SELECT * FROM Wide", RecordsetType::Snapshot);
        EXPECT_EQ(rs.value("F1").toLong(), width - 1);
        EXPECT_EQ(rs.value(last).toLong(), 1);
        EXPECT_EQ(rs.value("f0").toLong(), width);  // names in another case still found
        rs.close();
        db.close();
    }
}

// Each list's own names: of two columns named alike the first is read, also
// after statements of as many columns with no name twice.
TEST_F(SharedNames, EachListKnowsItsOwnRepeatedNames)
{
    Database db = ws.createDatabase(path("r.qdw"));
    makeWide(db, fieldNames(2, false));
    for (const char* sql : {"SELECT F0 AS A, F1 AS B FROM Wide", "SELECT F0 AS B, F1 AS A FROM Wide",
                            "SELECT F1 AS V, F0 AS V FROM Wide"}) {
        Recordset rs = db.openRecordset(sql, RecordsetType::Snapshot);
        for (const char* name : {"A", "B", "V"}) {
            if (std::string(sql).find(std::string(" AS ") + name) == std::string::npos) continue;
            // Read twice: the second read is where a guess by position could take the other column.
            const long first = rs.value(name).toLong(), again = rs.value(name).toLong();
            EXPECT_EQ(first, again) << sql << " " << name;
        }
        rs.close();
    }
    Recordset rs = db.openRecordset("SELECT F1 AS V, F0 AS V FROM Wide", RecordsetType::Snapshot);
    EXPECT_EQ(rs.value("V").toLong(), 2);
    EXPECT_EQ(rs.value("V").toLong(), 2);
    rs.close();
}

}  // namespace
