#pragma once
// A fresh agency 01 (its files made by the program's own creation routines,
// all open) with branches, families, clients and TD accounts written as
// rows, for the TD pass and branch-transfer windows driven headless. The
// program's clock stands at 15/06/2012.

#include "agency_fixture.h"
#include "form_keys.h"

#include <td/services.h>

#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/accountwindow.h>
#include <ui/browseview.h>

#include <testsupport/table_rows.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include "../td_print.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::td::testing {

using masters::testing::child;
using masters::testing::choose;
using masters::testing::chooseAfresh;
using masters::testing::click;
using masters::testing::type;

inline dao::Variant dmyOrNull(const std::string& text)
{
    return text.empty() ? dao::Variant(dao::Null) : dao::Variant(dmy(text));
}

class TDTransferWindowTest : public masters::testing::AgencyTest {
protected:
    // The hidden "ID" column of the pass and transfer windows' lists.
    static constexpr int kIdColumn = 6;

    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        // The pass counts the interest at maturity from the TD rates.
        createRatesTables();
        // Numbers the common file's own branches leave free.
        addBranch(2, "Mall Road");
        addBranch(13, "Civil Lines");
        addBranch(14, "Sadar Bazar");
    }
    void TearDown() override
    {
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith("frmFD") || w->objectName().startsWith("frmVFD")) open.emplace_back(w);
        for (const QPointer<QWidget>& w : open) delete w.data();
        for (const std::string& n : tdFormNames()) shell::unregisterForm(n);
        gbGroupMode = false;
        AgencyTest::TearDown();
    }

    static void addFamily(int sno, const std::string& name)
    {
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (?, ?, ?)", dao::opt::FailOnError,
                         {sno, name, name});
    }
    static void addMember(int sno, const std::string& name, int family)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_Sno) VALUES (?, ?, ?, ?)",
                         dao::opt::FailOnError, {sno, name, name, family});
    }

    // One FD_Main row as the account form leaves it: single holder, 10,000
    // (or `amount`) for `term` years, `wdrl` the maturity date while it runs.
    struct Deposit {
        int id = 0;
        int client = 0;
        std::string acntNo;
        int status = 1;
        int branch = 2;
        std::string open = "01/04/2010";
        std::string pass = "15/04/2010";  // "": not passed
        int term = 3;
        std::string wdrl = "14/04/2013";
        double amount = 10000;
        int agent = 1;
        std::string intUpto;  // "": no interest drawn
    };
    static void addDeposit(const Deposit& d)
    {
        gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Acnt_Type, Open_Date, Pass_Date, "
                       "FD_Amt, Depo_By, FD_Code, Status, Wdrl_Date, Wdrl_Amt, IntDate_Upto, Int_Bal, Mat_IntBal) "
                       "VALUES (?, ?, ?, ?, ?, 2, ?, ?, ?, 2, ?, ?, ?, 0, ?, 0, 0)",
                       dao::opt::FailOnError,
                       {d.id, d.agent, d.client, d.branch, d.acntNo, dmy(d.open), dmyOrNull(d.pass), d.amount, d.term,
                        d.status, dmyOrNull(d.wdrl), dmyOrNull(d.intUpto)});
    }
    static void addMove(int id, int oldBranch, const std::string& upto)
    {
        gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDT_Upto) VALUES (?, 7, ?, ?)",
                       dao::opt::FailOnError, {id, oldBranch, dmy(upto)});
    }

    static dao::Variant acc(int id, const std::string& field)
    {
        return kd::test::scalarOf(gdbPos, "SELECT " + field + " FROM FD_Main WHERE FD_IdNo = ?", {id});
    }
    static std::string accDate(int id, const std::string& field)
    {
        const dao::Variant v = acc(id, field);
        if (v.isNull()) return "<null>";
        const dao::Date d = v.toDate().dateOnly();
        return d.isZero() ? "<zero>" : d.toDmy();
    }
    // Status/branch of the account.
    static std::string account(int id)
    {
        return std::to_string(acc(id, "Status").toLong()) + "/" + std::to_string(acc(id, "Brnc_Sno").toLong());
    }
    // Old_Brch and BrDT_Upto of the account's move; "none" without one.
    static std::string move(int id)
    {
        const dao::Variant old =
            kd::test::scalarOf(gdbPos, "SELECT Old_Brch FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = 7", {id});
        if (old.isNull()) return "none";
        const dao::Variant upto =
            kd::test::scalarOf(gdbPos, "SELECT BrDT_Upto FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = 7", {id});
        return std::to_string(old.toLong()) + " " + upto.toDate().dateOnly().toDmy();
    }
    // The tables the TD windows write, as text.
    static std::vector<std::string> files()
    {
        std::vector<std::string> all;
        for (const auto& [table, order] : std::vector<std::pair<std::string, std::string>>{
                 {"FD_Main", "FD_IdNo"}, {"FD_Tran", "Tran_Idno"}, {"Branch_Tran", "Scheme, Schm_Idno, BrDT_Upto"}})
            for (const std::string& r : kd::test::tableRows(gdbPos, table, order)) all.push_back(table + ": " + r);
        return all;
    }

    // An account window's list: the cells of `column` top to bottom.
    static std::vector<std::string> listed(ui::AccountWindow* w, int column)
    {
        std::vector<std::string> out;
        for (int r = 0; r < w->grid()->rowCount(); ++r) out.push_back(w->grid()->item(r, column)->text().toStdString());
        return out;
    }
    // Makes the listed row holding `id` (the hidden "ID" column) current and zooms.
    static void zoomInto(ui::AccountWindow* w, int id, int idColumn)
    {
        bool found = false;
        for (int r = 0; r < w->grid()->rowCount(); ++r)
            if (w->grid()->item(r, idColumn)->text().toLong() == id) {
                w->grid()->setCurrentCell(r, 1);
                found = true;
            }
        ASSERT_TRUE(found) << "account " << id << " not listed";
        click(w, "cmdZoom");
    }
    template <class W>
    static W* openWindow()
    {
        auto* f = new W;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }

    dao::ClockScope clock{dao::Date::fromYmd(2012, 6, 15)};
};

}  // namespace kd::schemes::td::testing
