#pragma once
// The small agency the client and family tests work in: agent group 3 with
// its numbering rows and a fresh agent file, and the "Change Address"
// dialogs answered from a queue.

#include <kd/data/agency_file.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/lanctrl.h>
#include <shell/agency_state.h>
#include <ui/chngconf.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTimer>

#include <deque>
#include <string>
#include <utility>

namespace kd::masters::testing {

// Group 3's numbering rows, table `tablCode` to draw from `nextId`, and
// AGENT03 made in `ws` with FAMILY, INDIVIDUAL, INDV_OADD and, when asked,
// INDV_PADD; the agent's own city is 17.
inline void makeSmallAgency(dao::Workspace ws, int tablCode, int nextId, bool permanentAddress)
{
    gnDataAgntSno = 3;
    data::modDWLanCtrl::InitGroupLanRows(3, gdbCommon);
    gdbCommon.execute("UPDATE LAN_CTRL SET Next_ID = ? WHERE Agnt_Agrp = 3 AND Tabl_Code = ?", dao::opt::FailOnError,
                      {nextId, tablCode});
    gdbAgent = ws.createDatabase(gsDataFolder + "/AGENT03.QDW");
    data::modLic2Cret::CreateTblFAMILY(gdbAgent);
    data::modLic2Cret::CreateTblINDIVIDUAL(gdbAgent);
    if (permanentAddress) data::modLic2Cret::CreateTblINDV_PADD(gdbAgent);
    data::modLic2Cret::CreateTblINDV_OADD(gdbAgent);
    gnAgntCity = 17;
}

// Answers every "Change Address" dialog from `queue` (change: with its date;
// else no change); one nobody expected is cancelled. Each is counted in
// `shown`. The caller deletes the timer before the queue and count go.
inline QTimer* answerChangeAddress(std::deque<std::pair<bool, dao::Date>>& queue, int& shown)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&queue, &shown] {
        auto* dlg = qobject_cast<ui::frmChngConf*>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible()) return;
        ++shown;
        // Asked with a transaction open, every other workstation would wait on the user.
        EXPECT_FALSE(dao::anyTransactionOpen());
        if (queue.empty()) {
            dlg->cmdCancel->click();
            return;
        }
        const auto [change, date] = queue.front();
        queue.pop_front();
        if (change) {
            dlg->optnChange->click();
            dlg->txtEffDate->setDate(date);
        } else {
            dlg->optnNoChange->click();
        }
        dlg->cmdOk->click();
    });
    timer->start(5);
    return timer;
}

}  // namespace kd::masters::testing
