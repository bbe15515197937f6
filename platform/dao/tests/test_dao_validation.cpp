// Field validation rules: kept as a CHECK on the column, a write that breaks
// one fails with the field's text, a rule the layer cannot read is refused
// before anything is made, and rule and text come back after reopening.

#include "dao_fixture.h"

#include <dao/tabledesc.h>
#include <dao/validation.h>

namespace daotest {
namespace {

// The class adds nothing to the fixture. It gives these tests a suite name of their own, while ws
// and path() are inherited.
class ValidationRules : public DaoTest {};

// Makes the field from td and sets its rule and text, but does not append it. The caller must pass
// the result to appendField. Leaving out the text gives a field whose refusals fall back on the
// engine's own message.
dao::Field ruledField(dao::TableDef& td, const std::string& name, dao::DataType t, const std::string& rule,
                      const std::string& text = {})
{
    dao::Field f = td.createField(name, t, t == dao::DataType::Text ? 20 : 0);
    // With zero-length text let in, a refused Text value can be put down to the rule alone.
    if (t == dao::DataType::Text) f.setAllowZeroLength(true);
    f.setValidationRule(rule);
    f.setValidationText(text);
    return f;
}

TEST_F(ValidationRules, RulesAcceptAndRefuseValues)
{
    dao::Database db = ws.createDatabase(path("v.mdb"));
    struct Case {
        const char* rule;
        dao::DataType type;
        dao::Variant value;
        bool accepted;
    };
    const dao::DataType L = dao::DataType::Long, T = dao::DataType::Text, D = dao::DataType::Date;
    // Values sit on either side of a rule's edge. Between includes its ends, so 12 passes "Between
    // 1 And 12" and 13 does not. Date literals are read day first: #01/04/2024# is 1 April, so 31
    // March 2024 is refused, whereas a month-first reading (4 January) would let it in. In Like, ?
    // stands for exactly one character, so "ab_c" fails "A?C", and # stands for one digit, so
    // "1a-x" fails "##-*".
    const Case cases[] = {
        {">0", L, 5, true},
        {">0", L, 0, false},
        {">=0 And <=100", L, 100, true},
        {">=0 And <=100", L, 101, false},
        {"<>3", L, 3, false},
        {"7", L, 7, true},  // a bare literal: equals
        {"7", L, 8, false},
        {"> -5", L, -4, true},
        {"> -5", L, -5, false},
        {"Between 1 And 12", L, 12, true},
        {"Between 1 And 12", L, 13, false},
        {"Not Between 1 And 12", L, 0, true},
        {"Not Between 1 And 12", L, 6, false},
        {"In (1, 2, 4)", L, 4, true},
        {"In (1, 2, 4)", L, 3, false},
        {"In (\"M\",\"F\")", T, "F", true},
        {"In (\"M\",\"F\")", T, "X", false},
        {"<5 Or >10", L, 11, true},
        {"<5 Or >10", L, 7, false},
        {"(>0 And <5) Or =9", L, 9, true},
        {"(>0 And <5) Or =9", L, 6, false},
        {"Is Not Null", L, dao::Null, false},
        {"Is Not Null", L, 1, true},
        {"Is Null Or >0", L, dao::Null, true},
        {">0", L, dao::Null, true},  // Null passes a rule that does not ask for a value
        {"Like \"A*\"", T, "apple", true},  // Jet's Like is blind to case
        {"Like \"A*\"", T, "banana", false},
        {"Like \"A?C\"", T, "abc", true},
        {"Like \"A?C\"", T, "ab_c", false},
        {"Like \"##-*\"", T, "12-x", true},
        {"Like \"##-*\"", T, "1a-x", false},
        {"Like \"[A-C]*\"", T, "cat", true},
        {"Like \"[!A-C]*\"", T, "cat", false},
        {"Like \"50%\"", T, "50%", true},  // % is no wildcard in Jet
        {"Like \"50%\"", T, "500", false},
        {"Not Like \"X*\"", T, "xy", false},
        {"<>\"\"", T, "ok", true},
        {">=#01/04/2024#", D, dao::Date::fromYmd(2024, 4, 1), true},
        {">=#01/04/2024#", D, dao::Date::fromYmd(2024, 3, 31), false},
        {"Between #01/04/2024# And #31/03/2025#", D, dao::Date::fromYmd(2025, 3, 31), true},
        {"Between #01/04/2024# And #31/03/2025#", D, dao::Date::fromYmd(2025, 4, 1), false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " with " + (c.value.isNull() ? std::string("Null") : c.value.toString()));
        // The number is raised before use, so tables run from T1 upwards. A table for each case
        // means the row count at the end belongs to that case alone.
        const std::string table = "T" + std::to_string(++n);
        dao::TableDef td = db.createTableDef(table);
        td.appendField(ruledField(td, "V", c.type, c.rule));
        db.appendTableDef(td);
        dao::Recordset rs = db.openRecordset(table, dao::RecordsetType::Table);
        rs.addNew();
        // Null is set like other values. In SQL a CHECK that comes out as NULL does not fail, so
        // >0 lets Null through, while Is Not Null comes out false and refuses it.
        rs.setValue("V", c.value);
        bool ok = true;
        try {
            // The rule is tested here, when the row is written. addNew and setValue stay outside
            // the try, so an error from them fails the test and is not taken for a refusal.
            rs.update();
        } catch (const dao::Error& e) {
            ok = false;
            // Another kind of error would also clear ok, so the number is checked to tie the
            // refusal to the rule.
            EXPECT_EQ(e.number(), 3317) << e.description();
            // Drops the new row that the refused update left pending, before the recordset is
            // closed.
            rs.cancelUpdate();
        }
        rs.close();
        EXPECT_EQ(ok, c.accepted);
        // Counting the stored rows is a second proof: it catches an update that throws yet leaves
        // its row, or one that returns without storing it.
        dao::Recordset cnt = db.openRecordset("SELECT COUNT(*) AS n FROM " + table, dao::RecordsetType::Snapshot);
        EXPECT_EQ(cnt.value("n").toLongLong(), c.accepted ? 1 : 0);
    }
}

// The table name SCHEME is used again on each pass. That works because a refused appendTableDef
// leaves no table behind, which the last check of the loop confirms.
TEST_F(ValidationRules, UnreadableRulesAreRefusedNamingTableAndField)
{
    dao::Database db = ws.createDatabase(path("v.mdb"));
    // The last rule would close the bracket of a CHECK and begin a second statement if its text
    // were pasted into the SQL unread.
    const char* rules[] = {
        "[Other] > 0",        // another field
        "> Date()",           // a function
        ">0 And",             // unfinished
        "Between 1 Or 5",     // Between without And
        "In (1, 2",           // unclosed list
        "#31/02/2024#",       // no such date
        "\"open",             // unclosed string
        "> 1 + 2",            // arithmetic
        "1); DROP TABLE X; --",
    };
    for (const char* rule : rules) {
        SCOPED_TRACE(rule);
        dao::TableDef td = db.createTableDef("SCHEME");
        dao::Field keep = td.createField("Code", dao::DataType::Long);
        td.appendField(keep);
        // Appending the field to the definition is expected to succeed even with a bad rule. The
        // refusal comes when the whole definition is appended to the database.
        td.appendField(ruledField(td, "Rate", dao::DataType::Long, rule));
        try {
            db.appendTableDef(td);
            // Without this line a rule that was accepted would pass unnoticed, since the other
            // checks on the error run only in the catch.
            ADD_FAILURE() << "accepted";
        } catch (const dao::Error& e) {
            EXPECT_EQ(e.number(), 3320);
            EXPECT_NE(e.description().find("SCHEME"), std::string::npos) << e.description();
            EXPECT_NE(e.description().find("Rate"), std::string::npos) << e.description();
            // The message has to quote the rule exactly as it was given.
            EXPECT_NE(e.description().find(rule), std::string::npos) << e.description();
        }
        EXPECT_FALSE(db.hasTable("SCHEME")) << "a table was made";
    }
}

// Each failing write breaks just one of the two rules, so the message can come from only one
// field: 61 is over the limit for Months while Amount 5 is fine, then Months 12 is fine while
// Amount 0 fails >0.
TEST_F(ValidationRules, FailingWriteShowsTheTextOrTheEngineMessage)
{
    dao::Database db = ws.createDatabase(path("v.mdb"));
    dao::TableDef td = db.createTableDef("ACCOUNT");
    td.appendField(ruledField(td, "Months", dao::DataType::Long, "Between 1 And 60", "Months run from 1 to 60."));
    td.appendField(ruledField(td, "Amount", dao::DataType::Long, ">0"));
    db.appendTableDef(td);
    try {
        db.addRow("ACCOUNT", {{"Months", 61}, {"Amount", 5}});
        ADD_FAILURE() << "accepted";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), 3317);
        EXPECT_EQ(e.description(), "Months run from 1 to 60.");
    }
    try {
        // The same refusal is reached through plain SQL, and must carry the same error number as
        // addRow.
        db.execute("INSERT INTO ACCOUNT (Months, Amount) VALUES (12, 0)");
        ADD_FAILURE() << "accepted";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), 3317);
        // Amount was given no text, so the message is built from the rule and the table and field
        // names.
        EXPECT_EQ(e.description(),
                  "One or more values are prohibited by the validation rule '>0' set for 'ACCOUNT.Amount'. Enter a "
                  "value that the expression for this field can accept.");
    }
    // A row that keeps both rules goes in. The count of 1 then shows that the two refused rows
    // left nothing behind.
    db.addRow("ACCOUNT", {{"Months", 12}, {"Amount", 5}});
    dao::Recordset cnt = db.openRecordset("SELECT COUNT(*) AS n FROM ACCOUNT", dao::RecordsetType::Snapshot);
    EXPECT_EQ(cnt.value("n").toLongLong(), 1);
}

TEST_F(ValidationRules, RuleAndTextAreReadBackAfterReopening)
{
    {
        dao::Database db = ws.createDatabase(path("v.mdb"));
        dao::TableDef td = db.createTableDef("AGENT");
        // The rule and text hold double quotes and an apostrophe, which must come back unchanged
        // from the file.
        td.appendField(ruledField(td, "Name", dao::DataType::Text, "Like \"[A-Z]*\"", "Say \"why\", it's a name."));
        // An empty rule must read back as empty, not as some rule made up for the column.
        td.appendField(ruledField(td, "Plain", dao::DataType::Long, ""));
        db.appendTableDef(td);
        // Closing first makes the later reads come from the file and not from the definition built
        // here.
        db.close();
    }
    dao::Database db = ws.openDatabase(path("v.mdb"));
    dao::TableDef td = db.tableDef("AGENT");
    EXPECT_EQ(td.field("Name").validationRule(), "Like \"[A-Z]*\"");
    EXPECT_EQ(td.field("Name").validationText(), "Say \"why\", it's a name.");
    EXPECT_EQ(td.field("Plain").validationRule(), "");
    EXPECT_EQ(td.field("Plain").validationText(), "");
    try {
        // "9lives" starts with a digit and so fails [A-Z]. Plain has no rule, so the refusal can
        // only come from Name.
        db.addRow("AGENT", {{"Name", "9lives"}, {"Plain", 1}});
        ADD_FAILURE() << "accepted after reopening";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.description(), "Say \"why\", it's a name.");
    }
}

TEST_F(ValidationRules, AddedFieldKeepsItsRule)
{
    dao::Database db = makeCounterFile("c.mdb");
    dao::TableDef td = db.tableDef("Counter");
    // td describes a table that already exists, so appending the field alters it directly and no
    // appendTableDef follows.
    td.appendField(ruledField(td, "Pct", dao::DataType::Long, "Between 0 And 100"));
    // A CHECK is tested on the rows being written, so this throw relies on Counter holding at
    // least one row.
    EXPECT_THROW(db.execute("UPDATE Counter SET Pct = 101"), dao::Error);
    db.execute("UPDATE Counter SET Pct = 100");
    EXPECT_EQ(db.tableDef("Counter").field("Pct").validationRule(), "Between 0 And 100");
}

TEST_F(ValidationRules, RenamedFieldKeepsItsRule)
{
    dao::Database db = ws.createDatabase(path("v.mdb"));
    dao::TableDef td = db.createTableDef("RATE");
    td.appendField(ruledField(td, "Pct", dao::DataType::Long, "Between 0 And 100", "A rate is a percentage."));
    db.appendTableDef(td);
    // The stored rule has to follow the column to its new name. Otherwise the reads under Percent
    // below would not find it.
    db.tableDef("RATE").field("Pct").setName("Percent");
    db.close();
    dao::Database again = ws.openDatabase(path("v.mdb"));
    EXPECT_EQ(again.tableDef("RATE").field("Percent").validationRule(), "Between 0 And 100");
    EXPECT_EQ(again.tableDef("RATE").field("Percent").validationText(), "A rate is a percentage.");
    // Reading the rule back shows only that it was kept. Refusing 101 shows that it still works on
    // the renamed column.
    EXPECT_THROW(again.addRow("RATE", {{"Percent", 101}}), dao::Error);
}

TEST_F(ValidationRules, DescribedFieldCarriesItsRule)
{
    dao::Database db = ws.createDatabase(path("v.mdb"));
    dao::FieldDesc kind{"Kind", dao::DataType::Text, 1};
    kind.validationRule = "In (\"D\", \"W\")";
    kind.validationText = "Deposit or withdrawal.";
    dao::TableDef td = db.createTableDef("POSTING");
    // Here the field comes from a FieldDesc, with no call to the setters, so this covers the path
    // that carries rule and text over from a description.
    dao::appendField(td, kind);
    db.appendTableDef(td);
    EXPECT_EQ(db.tableDef("POSTING").field("Kind").validationText(), "Deposit or withdrawal.");
    try {
        // "X" fits the field's size of 1, so its length cannot be the cause of the refusal.
        db.addRow("POSTING", {{"Kind", "X"}});
        ADD_FAILURE() << "accepted";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.description(), "Deposit or withdrawal.");
    }
}

}  // namespace
}  // namespace daotest
