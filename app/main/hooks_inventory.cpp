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
#include <ui/genehelp.h>
#include <ui/libmisc.h>
#include <ui/picklists.h>

#ifdef KD_WITH_MASTERS
#include <masters/services.h>
#include <masters/view_launchers.h>
#endif
#ifdef KD_WITH_RD
#include <rd/deposit.h>
#include <rd/rpt_pending.h>
#include <rd/services.h>
#endif
#ifdef KD_WITH_PPF
#include <ppf/recalc.h>
#include <ppf/status_view.h>
#endif
#ifdef KD_WITH_TD_UI
#include <td/services.h>
#endif
#ifdef KD_WITH_SIS_UI
#include <sis/services.h>
#endif
#ifdef KD_WITH_NSCKVP
#include <nsckvp/rpt_frame.h>
#include <nsckvp/rpt_nomination.h>
#include <nsckvp/services.h>
#endif
#ifdef KD_WITH_TD_UI
#include <td/rpt_frame.h>
#endif
#ifdef KD_WITH_MIS_UI
#include <mis/rpt_frame.h>
#include <mis/services.h>
#endif
#ifdef KD_WITH_SCSS_UI
#include <scss/rpt_frame.h>
#include <scss/services.h>
#endif
#ifdef KD_WITH_DAILYRD_UI
#include <dailyrd/services.h>
#endif
#ifdef KD_WITH_SB_UI
#include <sb/rpt_frame.h>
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

// The rule a scheme's package installs in its row of the scheme table.
template <class Member>
ProgramHook schemeRule(std::string name, std::uint8_t code, Member data::SchemeRules::*member)
{
    return {"data::installSchemeRules(" + name + ")",
            [code, member] { return static_cast<bool>(data::schemeRules(code).*member); },
            [code] { data::installSchemeRules(code, {}); }};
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
    // ---- data files
    h.push_back({"data::setPasswordProvider", [] { return data::hasPasswordProvider(); },
                 [] { data::setPasswordProvider({}); }});
    h.push_back({"data::setMessageHook", [] { return data::hasMessageHook(); }, [] { data::setMessageHook({}); }});
    h.push_back({"data::setCreationStepHook", [] { return data::hasCreationStepHook(); },
                 [] { data::setCreationStepHook({}); }});
    h.push_back({"data::modDWLanCtrl::setRebuildLanCtrl", [] { return data::modDWLanCtrl::hasRebuildLanCtrl(); },
                 [] { data::modDWLanCtrl::setRebuildLanCtrl({}); }});
    h.push_back({"data::modHolidayPO::setCheckHolidaysDefined",
                 [] { return data::modHolidayPO::hasCheckHolidaysDefined(); },
                 [] { data::modHolidayPO::setCheckHolidaysDefined({}); }});
    h.push_back({"data::rules::setStepBackHoliday", [] { return data::rules::hasStepBackHoliday(); },
                 [] { data::rules::setStepBackHoliday({}); }});
    h.push_back({"data::rules::setSBIntForMonths", [] { return data::rules::hasSBIntForMonths(); },
                 [] { data::rules::setSBIntForMonths({}); }});
    h.push_back({"data::rules::setPPFCloseCredit", [] { return data::rules::hasPPFCloseCredit(); },
                 [] { data::rules::setPPFCloseCredit({}); }});
#ifdef KD_WITH_PPF
    h.push_back({"ppf::setEditedInterestChoice", [] { return schemes::ppf::hasEditedInterestChoice(); },
                 [] { schemes::ppf::setEditedInterestChoice({}); }});
#endif
    h.push_back({"data::rules::setSCSSInterestRules", [] { return data::rules::hasSCSSInterestRules(); },
                 [] { data::rules::setSCSSInterestRules({}); }});
    h.push_back({"data::rules::setSISDueMarking", [] { return data::rules::hasSISDueMarking(); },
                 [] { data::rules::setSISDueMarking({}); }});
    h.push_back(schemeRule("MIS term", data::rules::SchemeCode::MIS, &data::SchemeRules::termYears));
    h.push_back(schemeRule("Daily RD account number", data::rules::SchemeCode::DailyRD,
                           &data::SchemeRules::accountNumber));
    // ---- shared forms
    h.push_back({"ui::setGeneHelpEditor", [] { return ui::hasGeneHelpEditor(); }, [] { ui::setGeneHelpEditor({}); }});
    h.push_back(memberHook("ui::formOpeners().agencySelection", &ui::formOpeners, &ui::FormOpeners::agencySelection));
    h.push_back(memberHook("ui::formOpeners().husband", &ui::formOpeners, &ui::FormOpeners::husband));
    h.push_back(memberHook("ui::formOpeners().familyMenu", &ui::formOpeners, &ui::FormOpeners::familyMenu));
    h.push_back(memberHook("ui::formOpeners().individualMenu", &ui::formOpeners, &ui::FormOpeners::individualMenu));
    h.push_back(memberHook("ui::formOpeners().individualAltr", &ui::formOpeners, &ui::FormOpeners::individualAltr));
    h.push_back(memberHook("ui::formOpeners().individualOnce", &ui::formOpeners, &ui::FormOpeners::individualOnce));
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
    h.push_back({"rd::setRepaymentDialog", [] { return rd::hasRepaymentDialog(); },
                 [] { rd::setRepaymentDialog({}); }});
    h.push_back(memberHook("rd::rdPendingHooks().mailForm", &rd::rdPendingHooks, &rd::RDPendingHooks::mailForm));
#endif
#ifdef KD_WITH_TD_UI
    h.push_back(formTableHook("td::registerForms", &schemes::td::tdFormNames));
#endif
#ifdef KD_WITH_NSCKVP
    h.push_back(formTableHook("nsckvp::registerForms", &schemes::nsckvp::nscKvpFormNames));
    h.push_back(memberHook("nsckvp::nkReportHooks().nomination", &schemes::nsckvp::nkReportHooks,
                           &schemes::nsckvp::NKReportHooks::nomination));
    h.push_back(memberHook("nsckvp::nkListReportHooks().preMatDetail", &schemes::nsckvp::nkListReportHooks,
                           &schemes::nsckvp::NKListReportHooks::preMatDetail));
    h.push_back(memberHook("nsckvp::nkListReportHooks().brTransfered", &schemes::nsckvp::nkListReportHooks,
                           &schemes::nsckvp::NKListReportHooks::brTransfered));
    h.push_back(memberHook("nsckvp::nkListReportHooks().matIntimation", &schemes::nsckvp::nkListReportHooks,
                           &schemes::nsckvp::NKListReportHooks::matIntimation));
#endif
#ifdef KD_WITH_TD_UI
    h.push_back(memberHook("td::fdListReportHooks().mat", &schemes::td::fdListReportHooks,
                           &schemes::td::FDListReportHooks::mat));
    h.push_back(memberHook("td::fdListReportHooks().matIntimation", &schemes::td::fdListReportHooks,
                           &schemes::td::FDListReportHooks::matIntimation));
    h.push_back(memberHook("td::fdListReportHooks().intDueList", &schemes::td::fdListReportHooks,
                           &schemes::td::FDListReportHooks::intDueList));
#endif
#ifdef KD_WITH_MIS_UI
    h.push_back(formTableHook("mis::registerForms", &schemes::mis::misFormNames));
    h.push_back(memberHook("mis::misListReportHooks().mat", &schemes::mis::misListReportHooks,
                           &schemes::mis::MISListReportHooks::mat));
    h.push_back(memberHook("mis::misListReportHooks().matIntimation", &schemes::mis::misListReportHooks,
                           &schemes::mis::MISListReportHooks::matIntimation));
    h.push_back(memberHook("mis::misListReportHooks().intDueList", &schemes::mis::misListReportHooks,
                           &schemes::mis::MISListReportHooks::intDueList));
#endif
#ifdef KD_WITH_SCSS_UI
    h.push_back(formTableHook("scss::registerForms", &schemes::scss::scssFormNames));
    h.push_back(memberHook("scss::scssListReportHooks().mat", &schemes::scss::scssListReportHooks,
                           &schemes::scss::SCSSListReportHooks::mat));
    h.push_back(memberHook("scss::scssListReportHooks().matIntimation", &schemes::scss::scssListReportHooks,
                           &schemes::scss::SCSSListReportHooks::matIntimation));
    h.push_back(memberHook("scss::scssListReportHooks().intDueList", &schemes::scss::scssListReportHooks,
                           &schemes::scss::SCSSListReportHooks::intDueList));
#endif
#ifdef KD_WITH_DAILYRD_UI
    h.push_back(formTableHook("dailyrd::registerForms", &dailyrd::dailyRDFormNames));
#endif
#ifdef KD_WITH_SB_UI
    h.push_back(formTableHook("sb::registerForms", &schemes::sb::sbFormNames));
    h.push_back(memberHook("sb::sbReportHooks().account", &schemes::sb::sbReportHooks,
                           &schemes::sb::SBReportHooks::account));
    h.push_back(memberHook("sb::sbReportHooks().nominee", &schemes::sb::sbReportHooks,
                           &schemes::sb::SBReportHooks::nominee));
    h.push_back(memberHook("sb::sbReportHooks().ledger", &schemes::sb::sbReportHooks,
                           &schemes::sb::SBReportHooks::ledger));
    h.push_back(memberHook("sb::sbReportHooks().branchTransfer", &schemes::sb::sbReportHooks,
                           &schemes::sb::SBReportHooks::branchTransfer));
    h.push_back(memberHook("sb::sbReportHooks().maturityDetail", &schemes::sb::sbReportHooks,
                           &schemes::sb::SBReportHooks::maturityDetail));
    h.push_back(memberHook("sb::sbReportHooks().quarterlyLedger", &schemes::sb::sbReportHooks,
                           &schemes::sb::SBReportHooks::quarterlyLedger));
#endif
#ifdef KD_WITH_SIS_UI
    h.push_back(formTableHook("sis::registerForms", &schemes::sis::sisFormNames));
#endif
#ifdef KD_WITH_PPF
    h.push_back(memberHook("ppf::ppfViewHooks().modifyTran", &schemes::ppf::ppfViewHooks,
                           &schemes::ppf::PPFViewHooks::modifyTran));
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
        {"ui::setGeneHelpEditor", "code-list editor"},
        {"ui::formOpeners().familyMenu", "clients and families"},
        {"data::modHolidayPO::setCheckHolidaysDefined", "holidays"},
        {"data::rules::setStepBackHoliday", "holidays"},
#else
#ifndef KD_WITH_NSCKVP
        {"masters::dateDialog", "account views by client and date"},
#endif
#ifndef KD_WITH_RD
        {"masters::cityLocalityInput", "city and locality filter dialog"},
#endif
#endif
#ifndef KD_WITH_SB
        {"data::rules::setSBIntForMonths", "savings-bank interest engine"},
#endif
#ifndef KD_WITH_PPF
        {"data::rules::setPPFCloseCredit", "PPF ledger engine"},
#endif
#ifndef KD_WITH_SCSS
        {"data::rules::setSCSSInterestRules", "SCSS interest drawings"},
#endif
#ifndef KD_WITH_MIS
        {"data::installSchemeRules(MIS term)", "MIS rules"},
#endif
#ifndef KD_WITH_SIS
        {"data::rules::setSISDueMarking", "standing instructions"},
#endif
#ifndef KD_WITH_DAILYRD
        {"data::installSchemeRules(Daily RD account number)", "Daily RD rules"},
#endif
#ifndef KD_WITH_MASTERS
        {"ui::formOpeners().individualMenu", "clients and families"},
        {"ui::formOpeners().individualAltr", "clients and families"},
        {"ui::formOpeners().individualOnce", "clients and families"},
#endif
#ifdef KD_WITH_RD
        {"rd::rdPendingHooks().mailForm", "report mail form"},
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

}  // namespace kd
