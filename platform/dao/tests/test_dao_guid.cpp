// GUID fields: kept as their text in braces, capitals, refused when the
// value is no GUID, and known as GUIDs again when the file is reopened.

#include "dao_fixture.h"

namespace daotest {
namespace {

// Writes GUID texts through a table recordset, reads the accepted ones back by their code, and
// finally reopens the file to check the field's type and the number of rows kept.
class GuidFields : public DaoTest {};

TEST_F(GuidFields, ValuesAreKeptInBracesAndCapitals)
{
    dao::Database db = ws.createDatabase(path("g.mdb"));
    dao::TableDef td = db.createTableDef("COMPANY");
    addField(td, "Comp_Code", dao::DataType::Text, 2);
    addField(td, "Comp_GUID", dao::DataType::Guid);
    db.appendTableDef(td);
    struct Case {
        const char* given;
        const char* stored;  // nullptr: refused
    };
    // Lower-case digits come back as capitals, and a value given without braces gains them; the
    // last three break the form in one place each.
    const Case cases[] = {
        {"{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}", "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"},
        {"00000000-0000-0000-0000-000000000001", "{00000000-0000-0000-0000-000000000001}"},
        {"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F}", nullptr},   // a digit short
        {"{0A1B2C3D_4E5F-6071-8293-A4B5C6D7E8F9}", nullptr},  // no dash
        {"{GGGGGGGG-4E5F-6071-8293-A4B5C6D7E8F9}", nullptr},  // not hex
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // Codes run from "1" to "5", so each accepted row can be fetched by its own key.
        const std::string code = std::to_string(++n);
        dao::Recordset rs = db.openRecordset("COMPANY", dao::RecordsetType::Table);
        rs.addNew();
        rs.setValue("Comp_Code", code);
        if (!c.stored) {
            // Both calls stand inside the try, so the refusal may come when the value is set or
            // when the row is saved.
            try {
                rs.setValue("Comp_GUID", c.given);
                rs.update();
                ADD_FAILURE() << "accepted";
            } catch (const dao::Error& e) {
                EXPECT_EQ(e.number(), 13);
                EXPECT_NE(e.description().find("Comp_GUID"), std::string::npos) << e.description();
            }
            // Closing without a successful update must drop the row begun by addNew.
            rs.close();
            continue;
        }
        rs.setValue("Comp_GUID", c.given);
        rs.update();
        rs.close();
        dao::Recordset back = db.openRecordset("SELECT Comp_GUID FROM COMPANY WHERE Comp_Code = ?",
                                               dao::RecordsetType::Snapshot, dao::opt::None, {code});
        EXPECT_EQ(back.value("Comp_GUID").toString(), c.stored);
    }
    // Null is allowed in a GUID field and is not treated as a malformed value.
    db.addRow("COMPANY", {{"Comp_Code", "N"}, {"Comp_GUID", dao::Null}});
    db.close();

    dao::Database again = ws.openDatabase(path("g.mdb"));
    EXPECT_EQ(again.tableDef("COMPANY").field("Comp_GUID").type(), dao::DataType::Guid);
    dao::Recordset rs = again.openRecordset("SELECT COUNT(*) AS n FROM COMPANY", dao::RecordsetType::Snapshot);
    // Two accepted values plus the Null row make 3; the refused ones left nothing behind.
    EXPECT_EQ(rs.value("n").toLong(), 3);
}

}  // namespace
}  // namespace daotest
