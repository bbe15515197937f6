#pragma once
// The SELF views' agency for the relationship view: relationships, their dues and an RD account
// with post-dated cheques written straight into the scheme file.

#include "self_views_fixture.h"

#include <sis/relationship_view.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::sis::testing {

// Relationships (defined on):
//   1 (20/06/2021): Anil 2 with MIS 2001, RD 3001, SB 1001; Anil 8 (a namesake) with RD 3008
//   2 (05/01/2021): Zeba 3, every MIS and RD due met, an SB due open
//   3 (20/06/2021): Bela 4, one MIS due open
// RD 3001 holds post-dated cheques of 300 on 01/07 (counted), one dishonoured and one on 01/09.
class RelViewTest : public SelfViewTest {
protected:
    bool closesWindow(const QString& name) const override { return name == "frmViewRDMISRelationship"; }

    void SetUp() override
    {
        SelfViewTest::SetUp();
        if (HasFatalFailure()) return;
        gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (30011, 'Mall Road')",
                          dao::opt::FailOnError);
        relAccount(1, 2, 8, "2001", "20/06/2021");
        relAccount(1, 2, 5, "3001", "20/06/2021");
        relAccount(1, 2, 1, "1001", "20/06/2021");
        relAccount(1, 8, 5, "3008", "20/06/2021");
        relAccount(2, 3, 8, "2003", "05/01/2021");
        relAccount(2, 3, 5, "3003", "05/01/2021");
        relAccount(3, 4, 8, "2004", "20/06/2021");
        relDue({1, 2, 8, "2001", "01/07/2021", "500", true, false});
        relDue({1, 2, 8, "2001", "01/08/2021", "500", false, false});
        relDue({1, 2, 5, "3001", "01/07/2021", "300", false, true});
        relDue({1, 2, 5, "3001", "01/08/2021", "300", false, false});
        relDue({1, 2, 1, "1001", "01/07/2021", "200", false, false});
        relDue({1, 8, 5, "3008", "01/07/2021", "400", false, false});
        relDue({2, 3, 8, "2003", "01/07/2021", "250", true, false});
        relDue({2, 3, 5, "3003", "01/07/2021", "100", false, true});
        relDue({2, 3, 1, "1003", "01/07/2021", "50", false, false});
        relDue({3, 4, 8, "2004", "01/07/2021", "600", false, false});
        gdbPos.execute("INSERT INTO RD_Main (RD_IdNo, Acnt_No) VALUES (71, '3001')", dao::opt::FailOnError);
        relCheque(1, "300", "01/07/2021", false);
        relCheque(2, "300", "01/07/2021", true);
        relCheque(3, "300", "01/09/2021", false);
    }

    static void relAccount(std::int32_t sisNo, std::int32_t client, int scheme, const char* account,
                           const char* defined)
    {
        gdbPos.execute(
            "INSERT INTO SISMaster (SISNo, SISIdNo, SISDefnDt, Account_Type, Account_IdNo, IndividualSNo, "
            "Agnt_Sno) VALUES (?, 1, ?, ?, ?, ?, 1)",
            dao::opt::FailOnError, {sisNo, selfDay(defined), scheme, std::string(account), client});
    }
    struct RelDue {
        std::int32_t sisNo, client;
        int scheme;
        const char* account;
        const char* due;
        const char* amount;
        bool deposited, forced;
    };
    static void relDue(const RelDue& d)
    {
        gdbPos.execute(
            "INSERT INTO SISTran (SISNo, SISIdNo, Account_Type, Account_IdNo, IndividualSNo, DueDate, "
            "Amount, IsDeposited, IsForced, Brnc_Sno, Agnt_Sno) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, 30011, 1)",
            dao::opt::FailOnError,
            {d.sisNo, d.scheme, std::string(d.account), d.client, selfDay(d.due), *dao::Currency::parse(d.amount),
             d.deposited, d.forced});
    }
    static void relCheque(std::int32_t tranId, const char* amount, const char* chequeDay, bool dishonoured)
    {
        gdbPos.execute(
            "INSERT INTO RD_Tran (RD_IdNo, Tran_Idno, Tran_Amt, Chk_Date, IsPDC, IsDisHonoured) "
            "VALUES (71, ?, ?, ?, ?, ?)",
            dao::opt::FailOnError, {tranId, *dao::Currency::parse(amount), selfDay(chequeDay), true, dishonoured});
    }

    // The view open on a range typed into its date boxes ("" leaves a box blank).
    RelationshipView* relOpen(const char* from, const char* upto, bool all = false)
    {
        auto* w = newRelationshipView();
        shown(w);
        type(w, "mhdDateFrom", from);
        leave(child<QLineEdit>(w, "mhdDateFrom"));
        type(w, "mhdDateUpto", upto);
        leave(child<QLineEdit>(w, "mhdDateUpto"));
        if (all) child<QRadioButton>(w, "optAllTransaction")->click();
        return w;
    }
    // Into relationship `sisNo`, then into client `client`'s dues.
    static void relDrill(RelationshipView* w, long sisNo, long client)
    {
        masters::testing::current(w, sisNo);
        ASSERT_TRUE(w->Zoom());
        ASSERT_TRUE(w->ShowBreakUp(static_cast<std::int32_t>(client)));
    }
    // A double click on row `row` of a grid, as the window system gives it: a click, then the double click.
    static void relDoubleClick(ui::BrowseGrid* g, int row)
    {
        QCoreApplication::processEvents();
        g->scrollTo(g->model()->index(row, 0));
        const QPoint at = g->visualRect(g->model()->index(row, 0)).center();
        ASSERT_FALSE(at.isNull()) << "row " << row << " not on show";
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }
    // The Deposited box of break-up row `row` clicked as the user does.
    static void relTick(RelationshipView* w, int row, bool on)
    {
        ui::BrowseModel* m = w->breakUpModel();
        ASSERT_TRUE(m->setData(m->index(row, 5), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }
    // Each due as shown, its Deposited box as [x] or [ ].
    static std::vector<std::string> relBreakUp(RelationshipView* w)
    {
        ui::BrowseModel* m = w->breakUpModel();
        m->fetchAll();
        std::vector<std::string> out;
        for (int r = 0; r < m->rowCount(); ++r) {
            std::string line;
            for (int c = 0; c < 5; ++c) line += m->text(r, c).toStdString() + " | ";
            line += m->data(m->index(r, 5), Qt::CheckStateRole).toInt() == Qt::Checked ? "[x]" : "[ ]";
            out.push_back(line);
        }
        return out;
    }
    // Every due's (SNo, deposited, forced) as stored, by SNo.
    static std::vector<std::string> relStoredMarks()
    {
        std::vector<std::string> out;
        dao::Recordset r = gdbPos.openRecordset("SELECT SNo, IsDeposited, IsForced FROM SISTran ORDER BY SNo");
        for (; !r.eof(); r.moveNext())
            out.push_back(std::to_string(r.value("SNo").toLong()) + (r.value("IsDeposited").toBool() ? " D" : " -") +
                          (r.value("IsForced").toBool() ? "F" : "-"));
        return out;
    }
};

}  // namespace kd::schemes::sis::testing
