// A scheme file from before standing-instruction execution gains its tables,
// the payout mark and the two look-up indexes, its rows kept.

#include "schema_fixture.h"

#include <kd/data/scheme_tables.h>
#include <kd/data/tables.h>

#include <algorithm>

namespace kd::data::testing {
namespace {

// Builds payer, master and child tables in the layout older files hold, runs the scheme upgrade
// twice and compares the results with the current descriptions. sisUpgradeOlder derives an old
// layout from the current description, so a later change to a description carries over into the
// old layout too. Rows go in before the upgrade, so the reads after it show what a newly added
// column holds for a row already stored. The database and the helpers for reading it back come
// from SchemaTest.
class SisTablesUpgradeTest : public SchemaTest {
protected:
    // The described table without one field and one index, as older files hold it.
    static TableDesc sisUpgradeOlder(const TableDesc& desc, const std::string& field, const std::string& index) {
        // Works on a copy, as the descriptions are shared by reference. A name that no entry
        // carries removes nothing, so one call can strip a field, an index or both.
        TableDesc old = desc;
        old.fields.erase(std::remove_if(old.fields.begin(), old.fields.end(),
                                        [&](const FieldDesc& f) { return f.name == field; }),
                         old.fields.end());
        old.indexes.erase(std::remove_if(old.indexes.begin(), old.indexes.end(),
                                         [&](const IndexDesc& i) { return i.name == index; }),
                          old.indexes.end());
        return old;
    }
};

TEST_F(SisTablesUpgradeTest, OlderFileGetsTheTablesFieldsAndIndexes) {
    const TableDesc* payers[] = {&tables::NscKvpTransaction(), &tables::RD_Main(), &tables::PPF_Main(),
                                 &tables::FD_Main(), &tables::MIS_Main()};
    for (const TableDesc* d : payers) {
        const TableDesc old = sisUpgradeOlder(*d, "bMat_BySIS", "");
        // One field fewer proves that the name matched; with a misspelt column the table would
        // already be current and the upgrade untested.
        ASSERT_EQ(old.fields.size(), d->fields.size() - 1) << d->name;
        ASSERT_TRUE(buildTable(db, old));
    }
    ASSERT_TRUE(buildTable(db, sisUpgradeOlder(tables::SISMaster(), "", "O_SISNo_SCHMEME")));
    ASSERT_TRUE(buildTable(db, sisUpgradeOlder(tables::SISTRAN_CHILD(), "", "O_TranId_DueDate")));
    db.execute("INSERT INTO RD_Main (RD_IdNo, Acnt_No) VALUES (40000, 'RD/9')");
    db.execute("INSERT INTO SISMaster (SISIdNo, SISNo) VALUES (3, 8)");
    // SIS_Main has to be absent here, so that finding it later is the upgrade's doing.
    ASSERT_FALSE(db.hasTable("SIS_Main"));

    DBCreate::UpgradeSchemeFile(db);
    DBCreate::UpgradeSchemeFile(db);  // a second run finds nothing to do

    for (const TableDesc* d : {&tables::NscKvpTransaction(), &tables::RD_Main(), &tables::PPF_Main(),
                               &tables::FD_Main(), &tables::MIS_Main(), &tables::SISMaster(),
                               &tables::SISTRAN_CHILD(), &tables::SIS_Main(), &tables::SIS_Tran()}) {
        EXPECT_EQ(compareWithDescription(db, *d), std::vector<std::string>{}) << d->name;
    }
    EXPECT_EQ(indexNames("SIS_Tran"), std::vector<std::string>{"O_SIS_TRANIdNO"});
    dao::Recordset r = db.openRecordset("SELECT Acnt_No, bMat_BySIS FROM RD_Main WHERE RD_IdNo = 40000",
                                        dao::RecordsetType::Snapshot);
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r["Acnt_No"].toString(), "RD/9");
    EXPECT_TRUE(r["bMat_BySIS"].isNull());  // read as not set
    r.close();
    EXPECT_EQ(rowCount("SISMaster"), 1);
    // An execution id is unique.
    db.execute("INSERT INTO SIS_Tran (SIS_TranIdNo, SIS_IdNo) VALUES (70000, 1)");
    // This row differs from the one before in SIS_IdNo, so the refusal comes from the repeated
    // 70000.
    EXPECT_THROW(db.execute("INSERT INTO SIS_Tran (SIS_TranIdNo, SIS_IdNo) VALUES (70000, 2)"), dao::Error);
}

}  // namespace
}  // namespace kd::data::testing
