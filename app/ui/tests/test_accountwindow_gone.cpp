// A list of every account keeps the accounts whose client is gone between
// readings: each reading after a write that could change them (by this
// program or by another connection to the file) shows them as they are.
#include "account_window_fixture.h"

#include <kd/data/holder_marks.h>

#include <testsupport/other_desk.h>

#include <sqlite3.h>

namespace kd::test {
namespace {

// A write by another program, through its own connection to the file.
void goneListOtherConnection(const std::string& file, const std::string& sql)
{
    // An empty result means the write went through; any other text fails here. ASSERT leaves this
    // helper alone, so the calling test runs on and its list comparison then speaks too.
    ASSERT_EQ(otherDeskWrites(file, sql), "");
}

// The client removed as the client form removes one: a table recordset in a transaction.
void goneListDeleteClient(int sno)
{
    // The lambda is the transaction's body, so the failing ASSERT below returns from the lambda
    // and not from the test.
    dao::inTransaction(gdbAgent.workspace(), [&] {
        dao::Recordset rs = gdbAgent.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
        rs.setIndex("O_INDV_SNO");
        // The seek goes by the index set just above. A match must be proved before the delete,
        // which acts on the record the seek stopped at.
        rs.seek("=", {dao::Variant(sno)});
        ASSERT_FALSE(rs.noMatch());
        rs.deleteRecord();
        rs.close();
    });
}

TEST_F(AccountWindowTest, EveryAccountListSeesEachWriteThatChangesWhoseClientIsGone)
{
    // The fixture's accounts, marked as the scheme files' are.
    data::AddHolderMark(gdbPos, {"Acnt", {"Acnt_Id", "Indv_Sno"}});
    data::AddHolderMark(gdbAgent, data::clientHolderMarkedTable());
    // The steps below rest on both marks, so the test stops if either is missing. Both are asked
    // through gdbPos, the second by naming the clients' database.
    ASSERT_TRUE(data::holderMark(gdbPos, gdbPos.name(), "Acnt"));
    ASSERT_TRUE(data::holderMark(gdbPos, gdbAgent.name(), "INDIVIDUAL"));
    ui::AccountWindowDesc d = desc();
    d.listed = ui::AccountsListed::Every;
    d.readOrder = ui::ReadOrder::HoldersFirst;
    // One model serves all the steps and is reloaded, never rebuilt, so anything it keeps between
    // readings is put to the test.
    std::unique_ptr<ui::BrowseModel> m(ui::makeAccountListModel(d, nullptr));
    // A row reads "client/account", and a null client leaves the front empty: Z-13 shows as
    // "/Z-13" once client 6 is removed.
    auto rows = [&m] {
        m->reload();
        std::vector<std::string> out;
        for (int r = 0; r < m->rowCount(); ++r)
            out.push_back((m->value(r, 0).isNull() ? "" : m->value(r, 0).toString()) + "/" + m->value(r, 1).toString());
        return out;
    };
    const std::string pos = gdbPos.name();
    const std::string agent = gdbAgent.name();
    struct Step {
        const char* what;
        std::function<void()> write;
        std::vector<std::string> listed;
    };
    // The steps build on one another and must keep their order. Removing client 6 turns "Zoya
    // Khan/Z-13" into "/Z-13", which moves up among the nameless rows, and adding 6 again moves it
    // back.
    const Step steps[] = {
        {"as made", [] {}, {"/X-12", "Anil Joshi/A-11", "Anil Joshi/A-14", "Meera Iyer/M-10", "Zoya Khan/Z-13"}},
        {"a client removed by the program", [] { goneListDeleteClient(6); },
         {"/X-12", "/Z-13", "Anil Joshi/A-11", "Anil Joshi/A-14", "Meera Iyer/M-10"}},
        {"a client removed by another program",
         [&] { goneListOtherConnection(agent, "DELETE FROM INDIVIDUAL WHERE Indv_Sno = 4"); },
         {"/M-10", "/X-12", "/Z-13", "Anil Joshi/A-11", "Anil Joshi/A-14"}},
        {"a client back", [] { addIndividual(6, "Zoya Khan"); },
         {"/M-10", "/X-12", "Anil Joshi/A-11", "Anil Joshi/A-14", "Zoya Khan/Z-13"}},
        {"a client back from another program",
         [&] {
             // X-12 has had no name since the first reading. Client 9 supplies one, so the row
             // leaves the nameless group and sorts between Anil Joshi and Zoya Khan.
             goneListOtherConnection(agent, "INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst) "
                                            "VALUES (9, 'Xavier Paul', 'Xavier Paul')");
         },
         {"/M-10", "Anil Joshi/A-11", "Anil Joshi/A-14", "Xavier Paul/X-12", "Zoya Khan/Z-13"}},
        {"a new account of no client on file",
         [] {
             // No client 77 exists, so the new account must appear nameless as "/N-15".
             gdbPos.execute("INSERT INTO Acnt VALUES (15, 77, 'N-15', 3, 10, ?, 0)", dao::opt::FailOnError,
                            {dao::Date::fromYmd(2024, 1, 1)});
         },
         {"/M-10", "/N-15", "Anil Joshi/A-11", "Anil Joshi/A-14", "Xavier Paul/X-12", "Zoya Khan/Z-13"}},
        {"an account given to a client gone, by another program",
         [&] { goneListOtherConnection(pos, "UPDATE Acnt SET Indv_Sno = 88 WHERE Acnt_Id = 14"); },
         {"/A-14", "/M-10", "/N-15", "Anil Joshi/A-11", "Xavier Paul/X-12", "Zoya Khan/Z-13"}},
        {"an account given to a client on file",
         [] { gdbPos.execute("UPDATE Acnt SET Indv_Sno = 5 WHERE Acnt_Id = 15", dao::opt::FailOnError); },
         {"/A-14", "/M-10", "Anil Joshi/A-11", "Anil Joshi/N-15", "Xavier Paul/X-12", "Zoya Khan/Z-13"}},
        {"a client's number changed by another program",
         [&] { goneListOtherConnection(agent, "UPDATE INDIVIDUAL SET Indv_Sno = 99 WHERE Indv_Sno = 5"); },
         {"/A-11", "/A-14", "/M-10", "/N-15", "Xavier Paul/X-12", "Zoya Khan/Z-13"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.write();
        // EXPECT lets the later steps run after a mismatch, and the trace names the step that
        // failed.
        EXPECT_EQ(rows(), s.listed);
    }
}

}  // namespace
}  // namespace kd::test
