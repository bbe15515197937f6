#include "wiring.h"

#include <shell/agency_state.h>
#include <shell/agntserv.h>
#include <shell/agntsrvn.h>
#include <shell/forms.h>
#include <shell/licmain.h>
#include <shell/sysadmn.h>

#ifdef KD_WITH_MASTERS
#include <masters/services.h>
#endif
#ifdef KD_WITH_REPORTS
#include <quillon/rpt_main.h>
#include <quillon/rpt_widgets.h>
#include <kd/data/databases.h>
#include <ui/rptparams.h>
#endif

#include <memory>

namespace kd {

namespace {
#ifdef KD_WITH_REPORTS
std::shared_ptr<quillon::clsRptMain> goRptMain;
#endif
}  // namespace

void WireProgram()
{
#ifdef KD_WITH_MASTERS
    masters::AgencyServices s;
    s.openAgency = [](int sno) { AgntServ::OpenAgency(sno); };
    s.closeAgency = [] { AgntServ::CloseAgency(); };
    s.deleteAgency = [](int groupNo) { return AgntServ::DeleteAgency(groupNo); };
    s.login = [](int mode, std::string& text) { return SysAdmn::Login(mode, text); };
    s.savePassword = [](const std::string& pw) { SysAdmn::ChangePassword(false, pw); };
    s.hasAdmnBit = [](long bit) { return SysAdmn::IsBitSet(glAdmnRight, bit); };
    s.makeAgentCurrent = [](int sno) { AgntSrvN::ActivateAgent(sno); };
    s.setAgencyMenu = [] { modLicMain::SetAgencyMenu(); };
    s.showForm = [](QWidget* form, bool topLevel) {
        shell::addChild(form, topLevel ? shell::formflag::TopLevel : 0u);
    };
    masters::setAgencyServices(s);
    masters::registerForms();
#endif
#ifdef KD_WITH_REPORTS
    // the engine's printers, preview and progress windows are the widget library's
    quillon::rptInstallWidgets();
    quillon::clsRptMain::SetReportDbPassword(data::databasePassword(data::FileKind::Report));
    AgntServ::hooks().openReportEngine = [](const std::string& reportFile, QWidget* host) {
        goRptMain = std::make_shared<quillon::clsRptMain>();
        goRptMain->Init(reportFile, host);
        goRptMain->DeleteRecordFromReports(reportFile);
    };
    AgntServ::hooks().releaseReportEngine = [] { goRptMain.reset(); };
    // report-parameter forms print through the open agency's engine and start
    // on the working period
    ui::rptParamHooks().engine = std::make_shared<ui::QuillonRptEngine>([] { return goRptMain; });
    ui::rptParamHooks().workingPeriod = [] { return std::pair{gdPeriodFrom, gdPeriodUpto}; };
#endif
}

}  // namespace kd
