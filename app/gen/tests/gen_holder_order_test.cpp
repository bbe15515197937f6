// The scheme lists in holder-name order over a small generated agency whose
// clients share names and hold several accounts each: every list gives its
// accounts in name, number and id order, and reads its first page from the
// clients by the name's index, never sorting every account.
#include "gen_fixture.h"

#include <mis/interest_view.h>
#include <ppf/account_window.h>
#include <sb/views.h>
#include <td/interest_view.h>
#include <ui/accountwindow.h>
#include <ui/browseview.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <string>
#include <tuple>
#include <vector>

namespace kd::gen::testing {
namespace {

std::vector<long> idsOf(const std::string& sql)
{
    std::vector<long> out;
    dao::Recordset rs = gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) out.push_back(rs.field(0).value().toLong());
    rs.close();
    return out;
}

std::string planOf(const std::string& sql)
{
    dao::Recordset rs = gdbPos.openRecordset("EXPLAIN QUERY PLAN " + sql, dao::RecordsetType::Snapshot);
    std::string steps;
    for (; !rs.eof(); rs.moveNext()) steps += rs.field(3).value().toString() + "; ";
    rs.close();
    return steps;
}

class HolderOrderTest : public GenTest {
protected:
    void SetUp() override
    {
        GenTest::SetUp();
        if (HasFatalFailure()) return;
        // One name for every third client: holders tie on the name.
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Name = 'Asha Rao', Indv_NmPst = 'Asha Rao' "
                         "WHERE Indv_Sno > 1 AND Indv_Sno % 3 = 0");
        // Every other account to the first holder: several accounts a holder.
        for (const auto& [table, id, holder] :
             {std::tuple{"MIS_Main", "MIS_IdNo", "Indv_Sno"}, {"SCSS_MAIN", "SCSS_IdNo", "Indv_Sno"},
              {"FD_Main", "FD_IdNo", "Indv_Sno"}, {"SB_Main", "SB_IdNo", "Indv_Sno"},
              {"PPF_Main", "PPF_Idno", "Indv_Idno"}, {"NscKvpTransaction", "Trans_Sno", "Indv_Sno"}})
            gdbPos.execute(std::string("UPDATE ") + table + " SET " + holder + " = (SELECT Min(" + holder + ") FROM " +
                           table + ") WHERE " + id + " % 2 = 0");
    }
};

struct ListCase {
    const char* what;
    dao::QueryDesc query;
    const char* key;
    // The same accounts as a plain join reads them, in the order the list promises.
    const char* reference;
};

TEST_F(HolderOrderTest, ListsByHolderGiveTheirOrderAndReadTheClientsByTheNamesIndex)
{
    ui::AccountWindowDesc ppf = schemes::ppf::ppfAccountWindow({}, false);
    const ListCase cases[] = {
        {"MIS interest", schemes::mis::misInterestViewDesc().query, "MIS_IdNo",
         "SELECT a.MIS_IdNo FROM MIS_Main AS a JOIN ag.INDIVIDUAL AS c ON c.Indv_Sno = a.Indv_Sno "
         "ORDER BY c.Indv_NmPst, a.Acnt_No, a.MIS_IdNo"},
        {"TD interest", schemes::td::interestViewDesc({}).query, "FD_IdNo",
         "SELECT a.FD_IdNo FROM FD_Main AS a JOIN ag.INDIVIDUAL AS c ON c.Indv_Sno = a.Indv_Sno "
         "ORDER BY c.Indv_NmPst, a.Acnt_No, a.Open_Date, a.FD_IdNo"},
        {"SB accounts", schemes::sb::sbAccountViewDesc().query, "SB_IdNo",
         "SELECT a.SB_IdNo FROM SB_Main AS a JOIN ag.INDIVIDUAL AS c ON c.Indv_Sno = a.Indv_Sno "
         "ORDER BY c.Indv_NmPst, a.Acnt_No, a.SB_IdNo"},
        {"PPF window", ui::accountListQuery(ppf), "PPFId",
         "SELECT a.PPF_Idno FROM PPF_Main AS a JOIN ag.INDIVIDUAL AS c ON c.Indv_Sno = a.Indv_Idno "
         "ORDER BY c.Indv_NmPst, a.Acnt_No, a.PPF_Idno"},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Ties past the list's order fall to the id, as the reference's do.
        const std::string listed = "SELECT " + std::string(c.key) + " FROM (" + c.query.sql + ") AS q ORDER BY " +
                                   c.query.defaultOrder + ", " + c.key;
        const std::vector<long> ids = idsOf(listed);
        EXPECT_GE(ids.size(), 2u);
        std::string reference = c.reference;
        reference.replace(reference.find("ag."), 2, dao::bracketName(gdbAgent.name()));
        EXPECT_EQ(ids, idsOf(reference));
        const std::string first = planOf("SELECT * FROM (" + c.query.sql + ") AS q ORDER BY " +
                                         c.query.defaultOrder + " LIMIT 200");
        EXPECT_NE(first.find("SCAN c USING"), std::string::npos) << first;
        EXPECT_NE(first.find("INDEX INDIVIDUAL__O_INDV_NMPST"), std::string::npos) << first;
        EXPECT_EQ(first.find("TEMP B-TREE FOR ORDER BY"), std::string::npos) << first;
    }
}

}  // namespace
}  // namespace kd::gen::testing
