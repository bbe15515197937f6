// An older installation's Jet files turned into data files of ours: the
// tables with their types, the rows as typed values, the Jet file kept
// beside; a file that cannot be converted leaves everything as it was.

#include <jet/convert.h>
#include <jet/source.h>

#include "jet_test_files.h"

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace kd::jet {
namespace {

namespace fs = std::filesystem;

std::string jqBytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class JqConvert : public ::testing::Test {
protected:
    // A copy named as an installation names its data files.
    std::string copyOf(const std::string& file, const std::string& as)
    {
        const std::string to = path(as);
        return jettest::copyJetFile(file, to) ? to : std::string();
    }
    std::string path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
    // Nothing but the file itself in the folder.
    void expectAlone(const std::string& file)
    {
        EXPECT_FALSE(fs::exists(file + ".jet"));
        EXPECT_FALSE(fs::exists(file + ".kdnew"));
        int entries = 0;
        for (const auto& e : fs::directory_iterator(dir_.path().toStdString())) {
            (void)e;
            ++entries;
        }
        EXPECT_EQ(entries, 1);
    }

    QTemporaryDir dir_;
};

#define JQ_NEED(var, file, as)                                                                  \
    const std::string var = copyOf(file, as);                                                   \
    if (var.empty()) return

TEST_F(JqConvert, Jet3TablesTypesAndRows)
{
    JQ_NEED(file, "nwind.mdb", "AGENT.QDW");
    const std::string original = jqBytes(file);
    const std::string kept = convertJetFile(file, "");
    EXPECT_EQ(kept, file + ".jet");
    EXPECT_EQ(jqBytes(kept), original);
    EXPECT_FALSE(looksLikeJetFile(file));
    EXPECT_FALSE(fs::exists(file + ".kdnew"));

    dao::Database db = dao::Engine::instance().defaultWorkspace().openDatabase(file);
    struct Count {
        const char* table;
        long rows;
    };
    const Count counts[] = {{"Order Details", 2155}, {"Orders", 830},    {"Products", 77},
                            {"Shippers", 3},         {"Categories", 8},  {"Customers", 91},
                            {"Employees", 9},        {"Suppliers", 29},  {"Ums\xC3\xA4tze", 830}};
    std::vector<std::string> names;
    for (const dao::TableDef& t : db.tableDefs()) names.push_back(t.name());
    EXPECT_EQ(names.size(), std::size(counts));
    for (const Count& c : counts) {
        ASSERT_TRUE(db.hasTable(c.table)) << c.table;
        EXPECT_EQ(db.tableDef(c.table).recordCount(), c.rows) << c.table;
    }

    const dao::TableDef products = db.tableDef("Products");
    EXPECT_EQ(products.field("UnitPrice").type(), dao::DataType::Currency);
    EXPECT_EQ(products.field("ProductName").type(), dao::DataType::Text);
    EXPECT_EQ(products.field("ProductName").size(), 40);
    EXPECT_EQ(products.field("QuantityPerUnit").size(), 20);
    EXPECT_EQ(products.field("UnitsInStock").type(), dao::DataType::Integer);
    EXPECT_EQ(products.field("ProductID").type(), dao::DataType::Long);
    EXPECT_EQ(products.field("Discontinued").type(), dao::DataType::Boolean);
    EXPECT_EQ(db.tableDef("Orders").field("OrderDate").type(), dao::DataType::Date);
    EXPECT_NE(products.field("ProductID").attributes() & dao::fattr::AutoIncrField, 0);  // an AutoNumber
    EXPECT_EQ(products.field("SupplierID").attributes() & dao::fattr::AutoIncrField, 0);

    dao::Recordset rs = db.openRecordset("SELECT * FROM Products WHERE ProductID = 41");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("UnitPrice").toCurrency(), dao::Currency::fromUnits(96500));  // 9.6500
    EXPECT_EQ(rs.value("ProductName").toString(), "Jack's New England Clam Chowder");
    EXPECT_EQ(rs.value("UnitsInStock").toLong(), 85);
    rs.close();
    rs = db.openRecordset("SELECT * FROM Products WHERE ProductID = 42");
    EXPECT_TRUE(rs.value("Discontinued").toBool());
    rs.close();
    rs = db.openRecordset("SELECT * FROM Customers WHERE CustomerID = 'ALFKI'");
    EXPECT_TRUE(rs.value("Region").isNull());
    rs.close();
    rs = db.openRecordset("SELECT * FROM [Ums\xC3\xA4tze] WHERE OrderID = 10330");
    ASSERT_FALSE(rs.eof());
    rs.close();
    // A product added now is numbered after the converted ones.
    db.addRow("Products", {{"ProductName", dao::Variant("Masala Chai")}, {"Discontinued", dao::Variant(false)}});
    rs = db.openRecordset("SELECT ProductID FROM Products WHERE ProductName = 'Masala Chai'");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("ProductID").toLong(), 78);
    rs.close();
    db.close();
}

TEST_F(JqConvert, Jet4DatesAtTheEdgesAndMemo)
{
    JQ_NEED(file, "DateTestDatabase.mdb", "POS.QDW");
    convertJetFile(file, "");
    dao::Database db = dao::Engine::instance().defaultWorkspace().openDatabase(file);
    const dao::TableDef t = db.tableDef("DateTest");
    EXPECT_EQ(t.field("DateTimeCol").type(), dao::DataType::Date);
    EXPECT_EQ(t.field("LongTextCol").type(), dao::DataType::Memo);
    EXPECT_EQ(t.field("ShortTextCol").size(), 255);
    struct Case {
        int id;
        int year;
        int month;
        int day;
        const char* memo;
    };
    const Case cases[] = {
        {1, 2021, 12, 2, "Hello"},
        {2, 9999, 1, 1, "Year 9999"},
        {3, 1898, 1, 1, "Pre-1900 years"},
        {6, 2021, 12, 2, "New line\r\nin field"},
    };
    for (const Case& c : cases) {
        dao::Recordset rs = db.openRecordset("SELECT * FROM DateTest WHERE IDCol = ?", dao::RecordsetType::Snapshot,
                                             dao::opt::None, {dao::Variant(c.id)});
        ASSERT_FALSE(rs.eof()) << c.id;
        EXPECT_EQ(rs.value("DateTimeCol").toDate(), dao::Date::fromYmd(c.year, c.month, c.day)) << c.id;
        EXPECT_EQ(rs.value("LongTextCol").toString(), c.memo) << c.id;
        rs.close();
    }
    db.close();
}

TEST_F(JqConvert, TheInstallationsPasswordOnly)
{
    JQ_NEED(file, "nwind.mdb", "AGENT.QDW");
    {
        // The password "k" (see the reader's tests: the header mask is a stream XOR).
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(0x42);
        const char c = static_cast<char>(f.get());
        f.seekp(0x42);
        f.put(static_cast<char>(c ^ 'k'));
    }
    const std::string original = jqBytes(file);
    try {
        convertJetFile(file, "x");
        ADD_FAILURE() << "converted under another password";
    } catch (const SourceError& e) {
        EXPECT_EQ(std::string(e.what()), file + " is protected by another password");
    }
    EXPECT_EQ(jqBytes(file), original);
    expectAlone(file);
    EXPECT_THROW(openJetFile(file), SourceError);  // the import's reading stays refused

    convertJetFile(file, "k");
    dao::OpenOptions o;
    o.password = "k";
    dao::Database db = dao::Engine::instance().defaultWorkspace().openDatabase(file, o);
    EXPECT_EQ(db.tableDef("Products").recordCount(), 77);
    db.close();
}

TEST_F(JqConvert, NotJetRefusedByName)
{
    const std::string file = path("AGENT.QDW");
    {
        std::ofstream(file) << std::string(4096, 'x');
    }
    try {
        convertJetFile(file, "");
        ADD_FAILURE() << "a text file was converted";
    } catch (const SourceError& e) {
        EXPECT_EQ(std::string(e.what()), file + " is not a Jet database");
    }
    EXPECT_EQ(jqBytes(file), std::string(4096, 'x'));
    expectAlone(file);
}

TEST_F(JqConvert, FailureHalfWayWritesNothing)
{
    JQ_NEED(file, "nwind.mdb", "COMMON.QDW");
    const std::string original = jqBytes(file);
    int written = 0;
    ConvertOptions o;
    o.afterTable = [&](const std::string&) {
        if (++written == 3) throw std::runtime_error("disk full");
    };
    try {
        convertJetFile(file, "", o);
        ADD_FAILURE() << "the failure was not reported";
    } catch (const SourceError& e) {
        EXPECT_EQ(std::string(e.what()), file + " cannot be converted: disk full");
    }
    EXPECT_EQ(written, 3);
    EXPECT_EQ(jqBytes(file), original);
    EXPECT_TRUE(looksLikeJetFile(file));
    expectAlone(file);

    // Once the cause is gone the next opening converts it whole.
    convertJetFile(file, "");
    EXPECT_FALSE(looksLikeJetFile(file));
}

// A damaged file, or one that is not the file it stands for, is refused by
// name before anything is written: the Jet file stays as it was, alone.
TEST_F(JqConvert, ADamagedOrForeignFileIsRefusedAndLeftAsItWas)
{
    struct Case {
        const char* what;
        const char* file;
        std::function<void(const std::string&)> damage;
        ConvertOptions options;
        std::string before, after;  // the refusal, around the file's path
    };
    ConvertOptions scheme;
    scheme.requiredTables = {"RD_Main", "RD_Tran"};
    scheme.kind = "a scheme file";
    ConvertOptions sample;
    sample.requiredTables = {"Customers", "Orders", "Suppliers"};
    const Case cases[] = {
        {"two rows lost", "nwind.mdb", [](const std::string& f) { jettest::loseRows(f, 415, 2); }, {},
         "Table Order Details of ", " is damaged: 2153 of its 2155 rows can be read"},
        {"the catalog cut short", "nwind.mdb", [](const std::string& f) { jettest::scrambleCatalog(f, 1, 40); }, {}, "",
         " is damaged: its catalog cannot be read whole"},
        {"another kind of file", "nwind.mdb", nullptr, scheme, "",
         " is not a scheme file of this program: it has no table RD_Main"},
        {"a file of no kind named", "DateTestDatabase.mdb", nullptr, sample, "",
         " is not a data file of this program: it has no table Customers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = copyOf(c.file, "POS03.QDW");
        ASSERT_FALSE(file.empty());
        if (c.damage) c.damage(file);
        const std::string bytes = jqBytes(file);
        try {
            convertJetFile(file, "", c.options);
            ADD_FAILURE() << "converted";
        } catch (const SourceError& e) {
            EXPECT_EQ(std::string(e.what()), c.before + file + c.after);
        }
        EXPECT_EQ(jqBytes(file), bytes);
        expectAlone(file);
        fs::remove(file);
    }
    // The sample holds the tables asked of it: it converts.
    const std::string file = copyOf("nwind.mdb", "POS03.QDW");
    convertJetFile(file, "", sample);
    EXPECT_FALSE(looksLikeJetFile(file));
}

}  // namespace
}  // namespace kd::jet
