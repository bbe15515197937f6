#pragma once
// A fresh agency 01 (its files made by the program's own creation routines,
// all open) with branches, families, clients and TD accounts written as
// rows, for the TD pass and branch-transfer windows driven headless. The
// program's clock stands at 15/06/2012.

#include "td_ui_base.h"

#include <ui/browseview.h>

#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

namespace kd::schemes::td::testing {

using masters::testing::choose;

inline dao::Variant dmyOrNull(const std::string& text)
{
    return text.empty() ? dao::Variant(dao::Null) : dao::Variant(dmy(text));
}

class TDTransferWindowTest : public TdUiTest {
protected:
    TDTransferWindowTest() { failOnUnreadMessages_ = false; }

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
    bool closesWindow(const QString& name) const override
    {
        return name.startsWith("frmFD") || name.startsWith("frmVFD");
    }

    static void addFamily(int sno, const std::string& name)
    {
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (?, ?, ?)", dao::opt::FailOnError,
                         {sno, name, name});
    }
    static void addMember(int sno, const std::string& name, int family) { addHolder(sno, name, name, family); }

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

    static std::string accDate(int id, const std::string& column)
    {
        const dao::Variant v = field(id, column);
        if (v.isNull()) return "<null>";
        const dao::Date d = v.toDate().dateOnly();
        return d.isZero() ? "<zero>" : d.toDmy();
    }
    // Status/branch of the account.
    static std::string account(int id)
    {
        return std::to_string(field(id, "Status").toLong()) + "/" + std::to_string(field(id, "Brnc_Sno").toLong());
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
        return rowsOfTables(
            {{"FD_Main", "FD_IdNo"}, {"FD_Tran", "Tran_Idno"}, {"Branch_Tran", "Scheme, Schm_Idno, BrDT_Upto"}});
    }

    dao::ClockScope clock{dao::Date::fromYmd(2012, 6, 15)};
};

}  // namespace kd::schemes::td::testing
