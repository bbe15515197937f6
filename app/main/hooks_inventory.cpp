/*
 * Keeps a table of named hooks, each with a test for being set and a way to clear it, and reports
 * those left unset without an excuse. makeHooks fills the table from the build's switches, the
 * program's modules and the service slots, and programHooks builds it once, on first use.
 * unsetHooks asks each entry for its present state, then looks for the unset ones in
 * hooksOfLaterWork. The two lists are joined by the text of the name alone, so a hook renamed in
 * one must be renamed in the other.
 */
#include "hooks_inventory.h"
#include "wiring.h"

#include <shell/agntserv.h>
#include <shell/forms.h>
#include <shell/module.h>

#include <dao/dao.h>
#include <kit/services.h>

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

#include <memory>

namespace kd {

namespace {

// A member of a hook struct reached through an accessor.
template <class Struct, class Member>
ProgramHook memberHook(std::string name, Struct& (*get)(), Member Struct::*member)
{
    // The accessor is called again at every test and clear, so the entry keeps no reference to the
    // struct itself. The member must convert to bool and accept nullptr, as a std::function does.
    return {std::move(name), [get, member] { return static_cast<bool>(get().*member); },
            [get, member] { get().*member = nullptr; }};
}

// Each module of the program's list in the form table: set when the last
// start of the modules started it and every form it registered is there;
// cleared, it stays unset until the modules start again.
ProgramHook moduleFormsHook(const std::string& module)
{
    // Shared, because the two functions below each hold their own copy of what they capture: with
    // a plain number the test would never see what the clear noted.
    auto clearedAt = std::make_shared<unsigned>(0);
    // Looked up by name at each call, since a new start may change the list. The pointer is used
    // within that call and not kept.
    const auto started = [module]() -> const shell::StartedModule* {
        for (const shell::StartedModule& m : shell::startedModules())
            if (m.name == module) return &m;
        return nullptr;
    };
    return {module + " forms",
            [started, clearedAt] {
                const shell::StartedModule* m = started();
                // Clearing while moduleStarts() is 3 stores 3, and the entry reads unset for as
                // long as the count stays 3, even if the forms come back by other means. At 4 the
                // forms are checked again. For a module without forms this count is the one thing
                // that can make a clear show.
                if (!m || *clearedAt == shell::moduleStarts()) return false;
                for (const std::string& f : m->forms)
                    if (!shell::hasForm(f)) return false;
                return true;
            },
            [started, clearedAt] {
                *clearedAt = shell::moduleStarts();
                // A module that was not started has no forms to take out, but its clear has been
                // noted all the same.
                if (const shell::StartedModule* m = started())
                    for (const std::string& f : m->forms) shell::unregisterForm(f);
            }};
}

std::vector<ProgramHook> makeHooks()
{
    // Slot entries hold plain pointers, so each slot must live as long as the table. The report
    // platform counts as set only when it is a ProgramRptPlatform; another kind of platform reads
    // as unset.
    std::vector<ProgramHook> h;
    // ---- the database layer
    h.push_back({"dao::Engine::setPasswordProvider", [] { return dao::Engine::instance().hasPasswordProvider(); },
                 [] { dao::Engine::instance().setPasswordProvider({}); }});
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
    h.push_back(memberHook("designer::designerWindows().sectionPaint", &designer::designerWindows,
                           &designer::DesignerWindows::sectionPaint));
    h.push_back(memberHook("designer::designerWindows().reportPaint", &designer::designerWindows,
                           &designer::DesignerWindows::reportPaint));
#endif
    // ---- every module's forms
    for (const std::unique_ptr<shell::Module>& m : programModules()) h.push_back(moduleFormsHook(m->name()));
    // ---- every service slot a library of the program asks through
    for (kit::ServiceSlotBase* slot : kit::serviceSlots())
        h.push_back({slot->name(), [slot] { return slot->isSet(); }, [slot] { slot->clear(); }});
    return h;
}

}  // namespace

const std::vector<ProgramHook>& programHooks()
{
    // The modules and service slots are read at the first call only: one added afterwards gets no
    // entry, so the first call belongs after they are all in place.
    static const std::vector<ProgramHook> hooks = makeHooks();
    return hooks;
}

const std::vector<LaterHook>& hooksOfLaterWork()
{
    // A name here that the table lacks has no effect. With KD_WITH_REPORTS on and KD_WITH_CHARTS
    // off, the two chart hooks stand in both lists and are passed over when unset.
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
#if defined(KD_WITH_RD) && !defined(KD_WITH_LETTERS)
        {"rd::pendingMailForm", "report mail form"},
#endif
#ifndef KD_WITH_RD
        {"commission::lotWiseDetailReport", "RD lot-wise detail"},
#endif
#ifndef KD_WITH_UPGRADE
        {"AgntServ::databaseUpgrade", "database upgrade"},
#endif
#ifndef KD_WITH_UPKEEP
        {"upgrade::hooks().rebuildPPFYears", "PPF financial-year rebuild"},
#endif
#ifndef KD_WITH_REPORTS
        {"AgntServ::reportDefConversion", "report definition conversion"},
#endif
#ifndef KD_WITH_SB_UI
        {"AgntServ::schemeFileUpkeep", "savings-bank accounts"},
#endif
#ifndef KD_WITH_REPORTS
        {"AgntServ::agencyReportEngine", "report engine"},
        {"ui::rptParamServices", "report engine"},
#endif
#ifdef KD_WITH_REPORTS
#ifndef KD_WITH_CHARTS
        {"quillon::setRptChartFactory", "report charts"},
        {"quillon::setRptChartCopier", "report charts"},
#endif
#ifndef KD_WITH_DESIGNER
        {"quillon::frmRptDefinition::SetDesigner", "report designer"},
#endif
#endif
    };
    return later;
}

std::vector<std::string> unsetHooks()
{
    std::vector<std::string> out;
    for (const ProgramHook& h : programHooks()) {
        // Asked first, so a hook that is set is never reported, even while its name still stands
        // in the later list.
        if (h.isSet()) continue;
        bool later = false;
        for (const LaterHook& l : hooksOfLaterWork()) later = later || l.name == h.name;
        if (!later) out.push_back(h.name);
    }
    return out;
}

}  // namespace kd
