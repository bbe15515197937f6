/*
 * Builds a complete dictionary file in a temporary folder before each test and removes the folder
 * afterwards. SetUp chooses the folder and calls build, which creates each table with its index
 * and then fills it, so the tests read a real file. The rows hang together by codes: databases,
 * tables, fields and orders carry Project_Code, and a field gets its type and size from FLD_SPEC
 * through Field_Code. The PREDEF_ tables must have columns named like the expanded fields of the
 * tables they fill, so a change to one side may need the same change on the other. A derived
 * fixture can add field rows through extraFields, which runs before they are written.
 */
#pragma once
// A small data dictionary: project 1 with a directory-level COMMON, a
// per-company MAST (PARTY, with a counter, repeated fields and starting rows)
// and a per-year LEDGER (TRAN; BANKS, whose rows come only when asked; and a
// link to MAST's PARTY); project 2 without databases; DATABASE rows of a
// project 3 that PROJECT does not list.

#include <kd/datadict/lansession.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace dicttest {

namespace fs = std::filesystem;
using Values = std::vector<std::pair<std::string, dao::Variant>>;

struct DictColumn {
    const char* name;
    dao::DataType type;
    int size = 0;
};

// Creates one table and, if an index name is given, one index on it; key lists the column names
// parted by semicolons. Without an index name the table has none, as with the PREDEF_ tables.
inline void dictTable(dao::Database& db, const std::string& name, const std::vector<DictColumn>& cols,
                      const std::string& index = {}, const std::string& key = {})
{
    auto& lib = kd::datadict::tembrelLib();
    dao::TableDef td = db.createTableDef(name);
    // A size of 0 is passed on as a default-built Variant, so that FieldStuff gets no size instead
    // of a size of zero.
    for (const auto& c : cols)
        lib.FieldStuff(td, c.name, static_cast<std::int16_t>(c.type), c.size ? dao::Variant(c.size) : dao::Variant());
    db.appendTableDef(td);
    if (!index.empty()) {
        // The index is added after the append, through a TableDef fetched again from the database,
        // because it belongs to a table that already exists.
        dao::TableDef t = db.tableDef(name);
        lib.OrderStuff(t, index, key, false, false);
    }
}

// One row of FLD_DETL. table and serial place the field and order it, while code picks its type
// and size. A null dflt, rule or text is stored as Null, not as an empty string.
struct DictField {
    int table;
    int serial;
    int code;
    const char* name;
    int occurs;  // -1: Null
    bool counter = false;
    bool required = false;
    const char* dflt = nullptr;
    const char* rule = nullptr;
    const char* text = nullptr;
};

class DictFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep test processes that run side by side out of each other's
        // files.
        dir_ = fs::temp_directory_path() / ("kd_dict_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder of the same name may be left from a run that broke off; its old dictionary must
        // not be there when build creates the new one.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        dict_ = (dir_ / "DATADICT.MDB").string();
        // Called from SetUp and not from a constructor, so the virtual call to extraFields inside
        // build reaches a derived fixture's version.
        build(dict_);
    }
    void TearDown() override
    {
        std::error_code ec;
        // This overload reports a failed removal through ec, which is ignored, so that cleaning up
        // does not throw out of TearDown.
        fs::remove_all(dir_, ec);
    }

    // The data folder is kept apart from the dictionary, which lies one level above it.
    std::string data() const { return (dir_ / "data").string(); }

    // Extra rows a test adds before the dictionary is read.
    virtual void extraFields(std::vector<DictField>&) {}

    void build(const std::string& path)
    {
        using T = dao::DataType;
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        dao::Database db = ws.createDatabase(path);
        dictTable(db, "PROJECT", {{"Project_Code", T::Byte}}, "O_PRCODE", "Project_Code");
        dictTable(db, "DATABASE", {{"Project_Code", T::Byte}, {"DB_Code", T::Byte}, {"DB_Name", T::Text, 20}, {"DB_Type", T::Byte}},
                  "O_PRCODE_DBCODE", "Project_Code;DB_Code");
        dictTable(db, "TBL_MAST",
                  {{"Project_Code", T::Byte}, {"DB_Code", T::Byte}, {"Table_Code", T::Integer}, {"Table_Name", T::Text, 30},
                   {"DOS_Hard_Name", T::Text, 12}, {"VB3_Hard_Name", T::Text, 12}, {"Has_PreDefs", T::Boolean}},
                  "O_PRCODE_DBCODE_TBCODE", "Project_Code;DB_Code;Table_Code");
        {
            // The two further indexes leave out the database code, so a table can be found by its
            // code or its name when its database is not known.
            dao::TableDef t = db.tableDef("TBL_MAST");
            kd::datadict::tembrelLib().OrderStuff(t, "O_PRCODE_TBCODE", "Project_Code;Table_Code", false, false);
            kd::datadict::tembrelLib().OrderStuff(t, "O_PRCODE_TBNAME", "Project_Code;Table_Name", false, false);
        }
        // Field_SrNo orders the fields of a table. Field_Code is outside the key, so fields may
        // share a specification, as the Comp_GUID of tables 1 and 2 share code 8.
        dictTable(db, "FLD_DETL",
                  {{"Project_Code", T::Byte}, {"Table_Code", T::Integer}, {"Field_SrNo", T::Integer}, {"Field_Code", T::Integer},
                   {"Field_Name", T::Text, 30}, {"Field_Occurs", T::Byte}, {"Is_Counter", T::Boolean}, {"Required", T::Boolean},
                   {"Allow_Zero_length", T::Boolean}, {"Data_Updatable", T::Boolean}, {"Default_Value", T::Text, 50},
                   {"Validation_Text", T::Text, 100}, {"Validation_Rule", T::Text, 100}},
                  "O_PRCODE_TBCODE_FLDSRNO", "Project_Code;Table_Code;Field_SrNo");
        dictTable(db, "FLD_SPEC", {{"Field_Code", T::Integer}, {"Field_Type", T::Byte}, {"Field_Size", T::Byte}}, "O_FLDCODE",
                  "Field_Code");
        // The three flags are text of five characters, room enough for False, so the rows can hold
        // words as well as numbers.
        dictTable(db, "ORDR_DETL",
                  {{"Project_Code", T::Byte}, {"Table_Code", T::Integer}, {"Order_SrNo", T::Integer}, {"Order_Name", T::Text, 30},
                   {"Order_Expr", T::Text, 100}, {"Primary", T::Text, 5}, {"Unique", T::Text, 5}, {"Ignore_Nulls", T::Text, 5}},
                  "O_PRCODE_TBCODE_ORDSRNO", "Project_Code;Table_Code;Order_SrNo");
        dictTable(db, "DB_Attach", {{"Project_Code", T::Byte}, {"DB_Code", T::Byte}, {"Table_Code", T::Integer}},
                  "O_PRCODE_DBCODE_TBCODE", "Project_Code;DB_Code;Table_Code");

        for (int p : {1, 2}) db.addRow("PROJECT", {{"Project_Code", p}});
        const Values dbs[] = {
            {{"Project_Code", 1}, {"DB_Code", 1}, {"DB_Name", "COMMON"}, {"DB_Type", 1}},
            {{"Project_Code", 1}, {"DB_Code", 2}, {"DB_Name", "MAST"}, {"DB_Type", 2}},
            {{"Project_Code", 1}, {"DB_Code", 3}, {"DB_Name", "LEDGER"}, {"DB_Type", 3}},
            {{"Project_Code", 3}, {"DB_Code", 1}, {"DB_Name", "ORPHAN"}, {"DB_Type", 0}},
            {{"Project_Code", 3}, {"DB_Code", 4}, {"DB_Name", "ORPHAN2"}, {"DB_Type", 1}},
        };
        for (const auto& r : dbs) db.addRow("DATABASE", r);
        struct Tb {
            int db, code;
            const char* name;
            const char* dos;
            bool predefs;
        };
        // PARTY's hard name is a single blank, a third case beside Null and a real name. TRAN
        // alone is marked as having no starting rows, and no PREDEF_TRAN is made below.
        const Tb tables[] = {{1, 1, "COMPANY", nullptr, true}, {2, 2, "PARTY", " ", true}, {3, 3, "TRAN", nullptr, false},
                             {3, 4, "BANKS", "BANKS.DBF", true}};
        for (const auto& t : tables)
            db.addRow("TBL_MAST", {{"Project_Code", 1}, {"DB_Code", t.db}, {"Table_Code", t.code}, {"Table_Name", t.name},
                                   {"DOS_Hard_Name", t.dos ? dao::Variant(t.dos) : dao::Variant(dao::NullT{})},
                                   {"VB3_Hard_Name", dao::Variant(dao::NullT{})}, {"Has_PreDefs", t.predefs}});
        // Field codes: 1 text 2, 2 text 30, 3 long, 4 currency, 5 text 10, 6 text 40, 7 date.
        const std::pair<int, std::pair<int, int>> specs[] = {{1, {10, 2}}, {2, {10, 30}}, {3, {4, 0}}, {4, {5, 0}},
                                                              {5, {10, 10}}, {6, {10, 40}}, {7, {8, 0}},
                                                              {8, {15, 0}}, {9, {10, 38}}};
        // ts holds type and size. Codes 8 and 9 both serve a Comp_GUID: 8 is the GUID type without
        // a size, 9 is text of 38, the length of a GUID with its hyphens and braces.
        for (const auto& [code, ts] : specs)
            db.addRow("FLD_SPEC", {{"Field_Code", code}, {"Field_Type", ts.first}, {"Field_Size", ts.second}});
        // Table 2 is listed with serials 5, 2, 1, 3, 4, so a reader that followed the order of
        // insertion and not the index would be noticed.
        std::vector<DictField> fields = {
            {1, 1, 1, "Comp_Code", -1, false, true},
            {1, 2, 2, "Comp_Name", 0},
            {1, 3, 8, "Comp_GUID", 0, false, false, "{AAAAAAAA-0000-0000-0000-000000000000}"},  // no default on a GUID
            {2, 5, 8, "Comp_GUID", 0},
            {2, 2, 6, "Party_Name", 0, false, true},
            {2, 1, 3, "Party_No", 0, true, false, "7", "> 0"},  // a counter takes neither
            {2, 3, 5, "Phone", 3},
            {2, 4, 4, "Amt", 12, false, false, "0"},
            {3, 1, 3, "Tr_No", 0, false, true},
            {3, 2, 4, "Tr_Amt", 0},
            {3, 3, 7, "Tr_Date", 0},
            {4, 1, 1, "Bank_Code", 0},
            {4, 2, 2, "Bank_Name", 0},
            {4, 3, 9, "Comp_GUID", 0},  // text: copied as it stands
        };
        extraFields(fields);
        // Null and 0 occurrences are stored as different values: -1 for Comp_Code becomes Null, 0
        // for Comp_Name stays 0.
        for (const auto& f : fields)
            db.addRow("FLD_DETL",
                      {{"Project_Code", 1}, {"Table_Code", f.table}, {"Field_SrNo", f.serial}, {"Field_Code", f.code},
                       {"Field_Name", f.name}, {"Field_Occurs", f.occurs < 0 ? dao::Variant(dao::NullT{}) : dao::Variant(f.occurs)},
                       {"Is_Counter", f.counter}, {"Required", f.required}, {"Allow_Zero_length", true}, {"Data_Updatable", true},
                       {"Default_Value", f.dflt ? dao::Variant(f.dflt) : dao::Variant(dao::NullT{})},
                       {"Validation_Text", f.text ? dao::Variant(f.text) : dao::Variant(dao::NullT{})},
                       {"Validation_Rule", f.rule ? dao::Variant(f.rule) : dao::Variant(dao::NullT{})}});
        // The rows mix both spellings of the flags, and expressions with a plus, a minus and no
        // sign. Serial 2 of table 2 stands before serial 1, and table 4 has no order at all.
        const Values orders[] = {
            {{"Project_Code", 1}, {"Table_Code", 1}, {"Order_SrNo", 1}, {"Order_Name", "O_COMP"}, {"Order_Expr", "+Comp_Code"},
             {"Primary", "True"}, {"Unique", "True"}, {"Ignore_Nulls", "False"}},
            {{"Project_Code", 1}, {"Table_Code", 2}, {"Order_SrNo", 2}, {"Order_Name", "O_NAME"}, {"Order_Expr", "-Party_Name"},
             {"Primary", "0"}, {"Unique", "0"}, {"Ignore_Nulls", "-1"}},
            {{"Project_Code", 1}, {"Table_Code", 2}, {"Order_SrNo", 1}, {"Order_Name", "O_PARTY"}, {"Order_Expr", "Party_No"},
             {"Primary", "-1"}, {"Unique", "-1"}, {"Ignore_Nulls", "0"}},
            {{"Project_Code", 1}, {"Table_Code", 3}, {"Order_SrNo", 1}, {"Order_Name", "O_TRNO"}, {"Order_Expr", "Tr_No"},
             {"Primary", "True"}, {"Unique", "True"}, {"Ignore_Nulls", "False"}},
        };
        for (const auto& r : orders) db.addRow("ORDR_DETL", r);
        // The row names the database that receives the link, 3, and the linked table, 2. That the
        // table lives in database 2 is recorded only in TBL_MAST.
        db.addRow("DB_Attach", {{"Project_Code", 1}, {"DB_Code", 3}, {"Table_Code", 2}});

        dictTable(db, "PREDEF_COMPANY", {{"Comp_Code", T::Text, 2}, {"Comp_Name", T::Text, 30}, {"Comp_GUID", T::Text, 38}});
        // This GUID begins with B and the field's default with A, so a test can tell which of the
        // two reached a table.
        db.addRow("PREDEF_COMPANY", {{"Comp_Code", "07"}, {"Comp_Name", "Sample Agency"}, {"Comp_GUID", "{BBBBBBBB-0000-0000-0000-000000000000}"}});
        dictTable(db, "PREDEF_PARTY", {{"Party_No", T::Long}, {"Party_Name", T::Text, 40}, {"Phone1", T::Text, 10}, {"Phone2", T::Text, 10},
                                        {"Phone3", T::Text, 10}, {"Comp_GUID", T::Text, 38}});
        {
            dao::TableDef t = db.tableDef("PREDEF_PARTY");
            // Phone occurs 3 times and gives Phone1 to Phone3, but Amt occurs 12 times and needs
            // Amt01 to Amt12. The names must agree with occurrenceName.
            for (int n = 1; n <= 12; ++n)
                kd::datadict::tembrelLib().FieldStuff(t, (n < 10 ? "Amt0" : "Amt") + std::to_string(n),
                                                      static_cast<std::int16_t>(T::Currency));
        }
        // Columns not named here, such as Phone2 and the amounts, are left unset, so these
        // starting rows are only partly filled.
        db.addRow("PREDEF_PARTY", {{"Party_No", 5}, {"Party_Name", "CASH"}, {"Phone1", "12345"}});
        db.addRow("PREDEF_PARTY", {{"Party_No", 9}, {"Party_Name", "BANK"}});
        dictTable(db, "PREDEF_BANKS", {{"Bank_Code", T::Text, 2}, {"Bank_Name", T::Text, 30}, {"Comp_GUID", T::Text, 38}});
        // This value does not have the form of a GUID, so a copy that tried to convert it would
        // fail or change it.
        db.addRow("PREDEF_BANKS", {{"Bank_Code", "SB"}, {"Bank_Name", "State Bank"}, {"Comp_GUID", "as given"}});
        // Closed before SetUp returns, so that a test can open the file itself.
        db.close();
    }

    fs::path dir_;
    std::string dict_;
};

}  // namespace dicttest
