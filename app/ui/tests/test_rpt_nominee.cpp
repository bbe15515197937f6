// The nominee items the nomination reports share: what each reads from a
// nominee's row, blanks for what is unset, and the share as a percentage.

#include "data_fixture.h"

#include <ui/rpt_nominee.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::ui {
namespace {

class NomineeItemsTest : public kd::test::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 6");
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (6, 4, 'Wife')");
        gdbAgent.execute("CREATE TABLE NomRows (Id INTEGER, Nomi_Name TEXT, Nomi_Relation INTEGER, Nomi_Dob DATETIME, "
                         "Nomi_Share DOUBLE, Nomi_Add1 TEXT, Nomi_Add2 TEXT, Nomi_Add3 TEXT, Nomi_Add4 TEXT, "
                         "Nomi_From DATETIME, Nomi_Upto DATETIME)");
    }
    static void addRow(int id, const dao::Variant& name, const dao::Variant& relation, const dao::Variant& dob,
                       const dao::Variant& share, const dao::Variant& add1)
    {
        gdbAgent.execute("INSERT INTO NomRows VALUES (?, ?, ?, ?, ?, ?, 'Jaipur', NULL, NULL, ?, NULL)",
                         dao::opt::FailOnError,
                         {id, name, relation, dob, share, add1, dao::Date::fromYmd(2022, 1, 12)});
    }
    // Each row's items, walked as the engine walks a copy.
    static std::vector<std::string> lines(const std::vector<std::string>& items)
    {
        quillon::RptDescription d;
        d.reportId = 9102;
        d.rows.sql = "SELECT * FROM NomRows";
        d.rows.defaultOrder = "Id";
        appendNomineeTokens(d.tokens);
        auto r = std::make_shared<clsSchemeRpt>(d, gdbAgent);
        r->setAgencyColumn("");
        std::vector<std::string> out;
        if (!r->Load()) return out;
        std::string c1, c2, c3;
        r->InitPrint(c1, c2, c3);
        std::int32_t n = 0;
        for (r->MoveFirst(n); !r->tblSource()->Eof(); r->MoveNext(n)) {
            std::string line;
            for (const std::string& item : items) {
                const dao::Variant v = r->GetFldValue(item);
                line += (line.empty() ? "" : "|") + (v.isDate() ? v.toDate().toDmy() : v.toString());
            }
            out.push_back(line);
        }
        r->EndPrint(false);
        r->Unload(false);
        return out;
    }
};

TEST_F(NomineeItemsTest, EachItemReadsTheNomineeAndWhatIsUnsetPrintsBlank)
{
    const dao::Variant none = dao::Null;
    addRow(1, std::string("Priya Mehta"), 4, dao::Date::fromYmd(2005, 2, 1), 50.0, std::string("12 Park Street"));
    // A share of a part percent, a relation not listed, the zero birth date;
    // then nothing but the name and an address.
    addRow(2, std::string("Ravi Mehta"), 9, dao::Date(), 33.5, none);
    addRow(3, std::string("Kiran Mehta"), none, none, none, std::string("3 Lake View"));
    EXPECT_EQ(lines({"NAME", "RELATION", "DOB", "SHARE", "ADD1", "ADD2", "ADD3", "NOMI_FROM", "NOMI_UPTO", "ACTIVE"}),
              (std::vector<std::string>{
                  "Priya Mehta|Wife|01/02/2005|50%|12 Park Street|Jaipur||12/01/2022  To  |Till Date|Yes",
                  "Ravi Mehta|||33.5%||Jaipur||12/01/2022  To  |Till Date|Yes",
                  "Kiran Mehta||||3 Lake View|Jaipur||12/01/2022  To  |Till Date|Yes",
              }));
}

}  // namespace
}  // namespace kd::ui
