/*
 * Sets up an upgraded scheme database under a fixed clock and gives the window tests short helpers
 * around it. A test typically builds rows with sisEntry, hands them to the window's SaveGridRow,
 * clicks a button and compares plain strings. gridRows and label read what the window shows, while
 * savedAccounts reads what reached the SISMaster table through gdbPos, so screen and table are
 * checked apart.
 */
#pragma once
// A fresh agency 01 for the relationship master window, clock at 15/06/2021,
// and the window's completed rows as the grid's row fill hands them over.

#include "form_keys.h"
#include "scheme_window_test.h"

#include <sis/master_form.h>
#include <sis/services.h>

#include <kd/data/databases.h>
#include <kd/data/scheme_tables.h>
#include <ui/entrygrid.h>

#include <dao/clock.h>

#include <QLabel>
#include <QTableView>

#include <string>
#include <vector>

namespace kd::schemes::sis::testing {

using masters::testing::child;
using masters::testing::click;
using masters::testing::type;

class SisMasterTest : public masters::testing::SchemeWindowTest {
protected:
    // Being a member, the clock is already fixed when SetUp runs and stays so until the fixture is
    // destroyed.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2021, 6, 15, 10, 0, 0)};

    const std::vector<std::string>& schemeFormNames() const override { return sisFormNames(); }
    bool closesWindow(const QString& name) const override { return name == "frmSISMaster"; }

    void SetUp() override
    {
        AgencyTest::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so it is tested
        // here before the scheme upgrade touches gdbPos.
        if (HasFatalFailure()) return;
        data::DBCreate::UpgradeSchemeFile(gdbPos);
    }

    static frmSISMaster* openMaster()
    {
        auto* f = new frmSISMaster();
        f->show();
        return f;
    }

    // Types used by the tests are 8 MIS, 5 RD, 1 SB and 10 SELF. The amounts must be text that
    // Currency can parse, since the result is dereferenced at once; open is day/month.
    static SISMasterEntry sisEntry(int type, const char* account, const char* received, const char* deposited,
                                   const char* open = "05/01")
    {
        SISMasterEntry e;
        e.row.accountType = static_cast<std::uint8_t>(type);
        e.row.accountIdNo = account;
        e.row.amtRecvd = *dao::Currency::parse(received);
        e.row.amtDeposit = *dao::Currency::parse(deposited);
        e.row.openDate = open;
        e.row.brncSno = 1;
        e.row.individualSNo = 2;
        e.individualName = "Shri Anil Kapoor";
        return e;
    }

    static void addSavedRelationship(std::int32_t sisNo)
    {
        gdbPos.execute("INSERT INTO SISMaster (SNo, SISNo, SISIdNo, Account_Type, Account_IdNo, Agnt_Sno) "
                       "VALUES (?, ?, ?, 8, 'M-OLD', 1)",
                       dao::opt::FailOnError, {sisNo, sisNo, sisNo});
    }

    // "type account received deposited" of each grid row.
    static std::vector<std::string> gridRows(QWidget* f)
    {
        // Cells are joined by single spaces even when empty, so a MIS row without an account reads
        // "MIS  0.00 0.00" with two spaces.
        auto* g = child<ui::EntryGrid>(f, "SSDBGSIS");
        std::vector<std::string> out;
        for (int r = 0; r < g->entryModel()->rowCount(); ++r)
            out.push_back(g->entryModel()->value(r, "AccountType").toString() + " " +
                          g->entryModel()->value(r, "AccountNo").toString() + " " +
                          g->entryModel()->value(r, "RcvdAmount").toString() + " " +
                          g->entryModel()->value(r, "DepAmount").toString());
        return out;
    }

    static std::string label(QWidget* f, const char* name) { return child<QLabel>(f, name)->text().toStdString(); }

    static std::vector<std::string> savedAccounts(std::int32_t sisNo)
    {
        std::vector<std::string> out;
        // Ordering by SISIdNo makes the result comparable with the order of entry; a number with
        // no rows gives an empty list.
        dao::Recordset rs = gdbPos.openRecordset(
            "SELECT Account_Type, Account_IdNo FROM SISMaster WHERE SISNo = ? ORDER BY SISIdNo",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {sisNo});
        for (; !rs.eof(); rs.moveNext())
            out.push_back(rs.value("Account_Type").toString() + " " + rs.value("Account_IdNo").toString());
        return out;
    }
};

}  // namespace kd::schemes::sis::testing
