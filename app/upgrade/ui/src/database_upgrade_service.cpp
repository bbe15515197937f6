/*
 * Runs the two version checks on the global databases and turns their outcome into a message box
 * and a yes or no for the caller. At start only a refused common file gives false; a failed step
 * or an exception is shown and the program goes on. For an agency's files a failure gives false.
 * The busy cursor, and for the agency the status panel, are put back before a box opens, and
 * exceptions are logged as well as shown.
 */
#include <upgrade/database_upgrade_service.h>
#include <upgrade/upgrade_panel.h>

#include <kd/data/databases.h>
#include <kd/data/upgrade_helpers.h>
#include <shell/agency_state.h>
#include <widgets/busycursor.h>
#include <widgets/messages.h>

#include <exception>

namespace kd::upgrade {

DatabaseUpgradeService::DatabaseUpgradeService(UpgradeOptions options) : options_(std::move(options)) {}

UpgradeOptions DatabaseUpgradeService::programOptions() {
    return {};
}

bool DatabaseUpgradeService::checkCommonDbVersion() {
    CommonCheck c;
    try {
        widgets::BusyCursor busy;
        c = CheckCommonDbVersion(gdbCommon, options_);
    } catch (const std::exception& e) {
        // The file could not even be read: start-up goes on and says so.
        data::modLic_Conv::WriteErrLog(std::string("0 : ") + e.what() + " : CheckCommonDbVersion");
        widgets::MsgBox(e.what(), widgets::msgbox::Exclamation, widgets::kProgramTitleCaps);
        return true;
    }
    switch (c.verdict) {
        case CommonVerdict::Refused:
            widgets::MsgBox(c.refusal, widgets::msgbox::Information, widgets::kProgramTitleCaps);
            return false;
        case CommonVerdict::Failed:
            widgets::MsgBox(c.failure.message(), widgets::msgbox::Exclamation, widgets::kProgramTitleCaps);
            return true;
        case CommonVerdict::Current:
            break;
    }
    return true;
}

bool DatabaseUpgradeService::checkAgencyDbVersion() {
    AgencyCheck c;
    std::string error;
    {
        UpgradePanel panel;
        // A copy, because progress refers to panel, which ends with this block; set in options_ it
        // would outlast it.
        UpgradeOptions o = options_;
        o.progress = [&panel](const std::string& step) { panel.show(step); };
        try {
            widgets::BusyCursor busy;
            c = CheckAgencyDbVersion({gdbCommon, gdbAgent, gdbPos, gnSelAgntSno, gnDataAgntSno}, o);
        } catch (const std::exception& e) {
            data::modLic_Conv::WriteErrLog(std::string("0 : ") + e.what() + " : CheckAgencyDbVersion");
            // Carried out of the block so that the box opens after panel has restored the status
            // text.
            error = e.what();
        }
    }
    if (!error.empty()) {
        widgets::MsgBox(error, widgets::msgbox::Exclamation, widgets::kProgramTitleCaps);
        return false;
    }
    if (c.ok) return true;
    if (c.ownerMissing) {
        widgets::MsgBox("Error Main_Agnt not found", widgets::msgbox::Information,
                        widgets::kProgramTitleCaps);
        return false;
    }
    widgets::MsgBox(c.failure.message(), widgets::msgbox::Exclamation, widgets::kProgramTitleCaps);
    return false;
}

}  // namespace kd::upgrade
