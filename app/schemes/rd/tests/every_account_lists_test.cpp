// The two RD lists of every account (the deposit window's and the advance
// cheques'): accounts whose holder is gone or nameless come first, the rest
// by the name byte by byte (capitals before small letters), one name's
// accounts by number, one number's by id; page by page the same; and the
// first page walks the clients by that name instead of sorting every account.
#include "rd_deposit_fixture.h"

#include <rd/adv_cheque_form.h>

#include <memory>

namespace kd::schemes::rd::testing {
namespace {

class EveryAccountListsTest : public RdDepositTest {
protected:
    void SetUp() override
    {
        RdDepositTest::SetUp();
        if (HasFatalFailure()) return;
        // Beside the fixture's Anil Kapoor (2) and Bela Rao (3).
        addClient(4, "anil kapoor");
        addClient(5, "Zed");
        addClient(6, "");
        addClient(7, "Bela Rao");
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst) VALUES (10, 'Nobody', NULL)");
        const struct {
            int id, client;
            const char* acntNo;
        } accounts[] = {
            {1, 3, "B2"}, {2, 7, "B1"}, {3, 99, "M2"}, {4, 98, "M1"}, {5, 6, "E1"},
            {6, 4, "A1"}, {7, 2, "A9"}, {8, 5, "Z1"}, {9, 99, "M2"}, {10, 10, "N1"},
        };
        for (const auto& a : accounts)
            addRunning(a.id, a.client, 500, monthFromNow(-1, 1), 1, a.id * 10, monthFromNow(-1, 1), a.acntNo);
    }

    static std::vector<long> keys(ui::BrowseModel* m)
    {
        while (m->canFetchMore()) m->fetchMore();
        std::vector<long> out;
        for (int r = 0; r < m->rowCount(); ++r) out.push_back(static_cast<long>(m->key(r).toLong()));
        return out;
    }

    struct ListWindow {
        const char* name;
        QWidget* (*make)();
    };
    static constexpr ListWindow kWindows[] = {
        {"deposit", [] { return static_cast<QWidget*>(new frmRDMlyDeposit); }},
        {"advance cheques", [] { return static_cast<QWidget*>(new frmRdAdvChq); }},
    };
};

// "" (gone, nameless, no name at all) by number: E1, M1, M2 (3 then 9), N1;
// then Anil Kapoor, Bela Rao (two clients: B1, B2), Zed, anil kapoor.
const std::vector<long> kListed = {5, 4, 3, 9, 10, 7, 2, 1, 8, 6};

TEST_F(EveryAccountListsTest, HoldersGoneOrNamelessComeFirstThenTheNameByteByByte)
{
    for (const ListWindow& k : kWindows) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<QWidget> w(k.make());
        w->show();
        ui::BrowseModel* m = w->findChildren<ui::BrowseModel*>().front();
        EXPECT_EQ(keys(m), kListed);
        m->countTotals();
        EXPECT_EQ(m->totalRows(), 10);

        // Three rows a page: the pages run on without a gap or a repeat.
        m->setPageRows(3);
        m->reload();
        EXPECT_EQ(m->rowCount(), 3);
        EXPECT_EQ(keys(m), kListed);

        // One number: both holderless accounts that carry it.
        ui::BrowseCriteria one;
        one.where = "KdAcntNo = :No";
        one.params["No"] = std::string("M2");
        m->setCriteria(one);
        EXPECT_EQ(keys(m), (std::vector<long>{3, 9}));
        m->countTotals();
        EXPECT_EQ(m->totalRows(), 2);
        // One holder: the accounts of client 7 alone.
        ui::BrowseCriteria holder;
        holder.where = "KdSubscriber = :Sno";
        holder.params["Sno"] = 7;
        m->setCriteria(holder);
        EXPECT_EQ(keys(m), (std::vector<long>{2}));
        m->countTotals();
        EXPECT_EQ(m->totalRows(), 1);
    }
}

TEST_F(EveryAccountListsTest, TheFirstPageWalksTheClientsByTheShownNameNotEveryAccountSorted)
{
    for (const ListWindow& k : kWindows) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<QWidget> w(k.make());
        ui::BrowseModel* m = w->findChildren<ui::BrowseModel*>().front();
        dao::Recordset rs = gdbPos.openRecordset("EXPLAIN QUERY PLAN SELECT * FROM (" + m->desc().query.sql +
                                                     ") AS q ORDER BY " + m->orderBy() + " LIMIT 200",
                                                 dao::RecordsetType::Snapshot);
        std::string steps;
        for (; !rs.eof(); rs.moveNext()) steps += rs.field(3).value().toString() + "; ";
        EXPECT_NE(steps.find("MERGE (UNION ALL)"), std::string::npos) << steps;
        EXPECT_NE(steps.find("SCAN c USING INDEX INDIVIDUAL__KD_SHOWN_NAME"), std::string::npos) << steps;
        EXPECT_NE(steps.find("SEARCH a USING INDEX RD_Main__O_RD_INDVSNO"), std::string::npos) << steps;
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
