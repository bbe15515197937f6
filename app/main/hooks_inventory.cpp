#include "hooks_inventory.h"

#include <shell/agntserv.h>
#include <shell/forms.h>

#include <dao/dao.h>
#include <kit/services.h>
#include <kd/data/agency_file.h>
#include <kd/data/common_file.h>
#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <kd/data/rules_post_close.h>
#include <kd/data/rules_post_interest.h>
#include <kd/data/rules_rates.h>
#include <rd/rules_rd.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>
#include <ui/libmisc.h>

#ifdef KD_WITH_MASTERS
#include <masters/services.h>
#include <masters/view_launchers.h>
#endif
#ifdef KD_WITH_RD
#include <rd/services.h>
#endif
#ifdef KD_WITH_PPF
#include <ppf/recalc.h>
#endif
#ifdef KD_WITH_TD_UI
#include <td/services.h>
#endif
#ifdef KD_WITH_SIS_UI
#include <sis/services.h>
#endif
#ifdef KD_WITH_NSCKVP
#include <nsckvp/services.h>
#endif
#ifdef KD_WITH_MIS_UI
#include <mis/services.h>
#endif
#ifdef KD_WITH_SCSS_UI
#include <scss/services.h>
#endif
#ifdef KD_WITH_DAILYRD_UI
#include <dailyrd/services.h>
#endif
#ifdef KD_WITH_SB_UI
#include <sb/services.h>
#endif
#ifdef KD_WITH_DESIGNER
#include <designer/designer.h>
#endif
#ifdef KD_WITH_REPORTS
#include "engine_windows.h"

#include <quillon/device_settings.h>
#include <quillon/rpt_chart.h>
#include <quillon/rpt_dialogs.h>
#include <quillon/rpt_library.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_platform.h>
#include <ui/rptparams.h>
#endif

namespace kd {

namespace {

// A member of a hook struct reached through an accessor.
template <class Struct, class Member>
ProgramHook memberHook(std::string name, Struct& (*get)(), Member Struct::*member)
{
    return {std::move(name), [get, member] { return static_cast<bool>(get().*member); },
            [get, member] { get().*member = nullptr; }};
}

// A scheme's windows in the main window's form table: set when every name
// its registerForms lists is there.
[[maybe_unused]] ProgramHook formTableHook(std::string name, const std::vector<std::string>& (*names)())
{
    return {std::move(name),
            [names] {
                for (const std::string& f : names())
                    if (!shell::hasForm(f)) return false;
                return !names().empty();
            },
            [names] {
                for (const std::string& f : names()) shell::unregisterForm(f);
            }};
}

#ifdef KD_WITH_MASTERS
const char* const kMasterForms[] = {"frmAgency", "frmBranchN", "frmBankMaster", "frmCashLimit"};
#endif

std::vector<ProgramHook> makeHooks()
{
    std::vector<ProgramHook> h;
    // ---- the database layer
    h.push_back({"dao::Engine::setPasswordProvider", [] { return dao::Engine::instance().hasPasswordProvider(); },
                 [] { dao::Engine::instance().setPasswordProvider({}); }});
    // ---- shared forms
#ifdef KD_WITH_MASTERS
    // ---- the agency forms
    h.push_back({"masters::registerForms",
                 [] {
                     for (const char* f : kMasterForms)
                         if (!shell::hasForm(f)) return false;
                     for (const std::string& f : masters::viewLauncherNames())
                         if (!shell::hasForm(f)) return false;
                     return true;
                 },
                 [] {
                     for (const char* f : kMasterForms) shell::unregisterForm(f);
                     for (const std::string& f : masters::viewLauncherNames()) shell::unregisterForm(f);
                 }});
#endif
#ifdef KD_WITH_RD
    h.push_back(formTableHook("rd::registerForms", &rd::rdFormNames));
#endif
#ifdef KD_WITH_TD_UI
    h.push_back(formTableHook("td::registerForms", &schemes::td::tdFormNames));
#endif
#ifdef KD_WITH_NSCKVP
    h.push_back(formTableHook("nsckvp::registerForms", &schemes::nsckvp::nscKvpFormNames));
#endif
#ifdef KD_WITH_MIS_UI
    h.push_back(formTableHook("mis::registerForms", &schemes::mis::misFormNames));
#endif
#ifdef KD_WITH_SCSS_UI
    h.push_back(formTableHook("scss::registerForms", &schemes::scss::scssFormNames));
#endif
#ifdef KD_WITH_DAILYRD_UI
    h.push_back(formTableHook("dailyrd::registerForms", &dailyrd::dailyRDFormNames));
#endif
#ifdef KD_WITH_SB_UI
    h.push_back(formTableHook("sb::registerForms", &schemes::sb::sbFormNames));
#endif
#ifdef KD_WITH_SIS_UI
    h.push_back(formTableHook("sis::registerForms", &schemes::sis::sisFormNames));
#endif
#ifdef KD_WITH_REPORTS
    // ---- the report engine
    h.push_back({"quillon::setRptPlatform",
                 [] { return dynamic_cast<ProgramRptPlatform*>(quillon::rptPlatformPtr().get()) != nullptr; },
                 [] { quillon::setRptPlatform(nullptr); }});
    h.push_back({"quillon::setRptMessageHandler", [] { return quillon::hasRptMessageHandler(); },
                 [] { quillon::setRptMessageHandler({}); }});
    h.push_back({"quillon::setRptHelpHandler", [] { return quillon::hasRptHelpHandler(); },
                 [] { quillon::setRptHelpHandler({}); }});
    h.push_back({"quillon::setRptSaveFileHook", [] { return quillon::hasRptSaveFileHook(); },
                 [] { quillon::setRptSaveFileHook({}); }});
    h.push_back({"quillon::rptLibRemote().messageBox", [] { return static_cast<bool>(quillon::rptLibRemote().messageBox); },
                 [] { quillon::rptLibRemote().messageBox = nullptr; }});
    h.push_back({"quillon::setRptChartFactory", [] { return static_cast<bool>(quillon::rptChartFactory()); },
                 [] { quillon::setRptChartFactory({}); }});
    h.push_back({"quillon::setRptChartCopier", [] { return static_cast<bool>(quillon::rptChartCopier()); },
                 [] { quillon::setRptChartCopier({}); }});
    h.push_back({"quillon::frmRptDefinition::SetDesigner", [] { return quillon::frmRptDefinition::HasDesigner(); },
                 [] { quillon::frmRptDefinition::SetDesigner({}); }});
#endif
#ifdef KD_WITH_DESIGNER
    // ---- the report designer
    h.push_back(formTableHook("designer::installDesigner", &designer::designerFormNames));
    h.push_back(memberHook("designer::designerWindows().sectionPaint", &designer::designerWindows,
                           &designer::DesignerWindows::sectionPaint));
    h.push_back(memberHook("designer::designerWindows().reportPaint", &designer::designerWindows,
                           &designer::DesignerWindows::reportPaint));
#endif
    // ---- every service slot a library of the program asks through
    for (kit::ServiceSlotBase* slot : kit::serviceSlots())
        h.push_back({slot->name(), [slot] { return slot->isSet(); }, [slot] { slot->clear(); }});
    return h;
}

}  // namespace

const std::vector<ProgramHook>& programHooks()
{
    static const std::vector<ProgramHook> hooks = makeHooks();
    return hooks;
}

const std::vector<LaterHook>& hooksOfLaterWork()
{
    static const std::vector<LaterHook> later = {
#ifndef KD_WITH_MASTERS
        {"data::holidayCalendar", "holidays"},
#else
#ifndef KD_WITH_NSCKVP
        {"masters::dateDialog", "account views by client and date"},
#endif
#ifndef KD_WITH_RD
        {"masters::cityLocalityInput", "city and locality filter dialog"},
#endif
#endif
#ifndef KD_WITH_SB
        {"data::rules::sbIntForMonths", "savings-bank interest engine"},
#endif
#ifndef KD_WITH_PPF
        {"data::rules::ppfClosureCredit", "PPF ledger engine"},
#endif
#ifndef KD_WITH_SCSS
        {"data::rules::scssInterestRules", "SCSS interest drawings"},
#endif
#ifndef KD_WITH_MIS
        {"data::misTermRule", "MIS rules"},
#endif
#ifndef KD_WITH_SIS
        {"data::rules::sisDueMarking", "standing instructions"},
#endif
#ifndef KD_WITH_DAILYRD
        {"data::dailyRDAccountNumbers", "Daily RD rules"},
#endif
#ifdef KD_WITH_RD
        {"rd::pendingMailForm", "report mail form"},
#endif
        {"AgntServ::databaseUpgrade", "database upgrade"},
        {"AgntServ::reportDefConversion", "report definition conversion"},
#ifndef KD_WITH_SB_UI
        {"AgntServ::schemeFileUpkeep", "savings-bank accounts"},
#endif
#ifndef KD_WITH_REPORTS
        {"AgntServ::agencyReportEngine", "report engine"},
        {"ui::rptParamServices", "report engine"},
#endif
#ifdef KD_WITH_REPORTS
        {"quillon::setRptChartFactory", "report charts"},
        {"quillon::setRptChartCopier", "report charts"},
#ifndef KD_WITH_DESIGNER
        {"quillon::frmRptDefinition::SetDesigner", "report designer"},
#endif
#endif
#ifdef KD_WITH_DESIGNER
        {"designer::designerWindows().sectionPaint", "report painters"},
        {"designer::designerWindows().reportPaint", "report painters"},
#endif
    };
    return later;
}

std::vector<std::string> unsetHooks()
{
    std::vector<std::string> out;
    for (const ProgramHook& h : programHooks()) {
        if (h.isSet()) continue;
        bool later = false;
        for (const LaterHook& l : hooksOfLaterWork()) later = later || l.name == h.name;
        if (!later) out.push_back(h.name);
    }
    return out;
}

}  // namespace kd
