#include <shell/licmain.h>

#include <shell/agency_state.h>
#include <shell/menuhost.h>

#include <kd/data/paths.h>
#include <dao/error.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

namespace kd::modLicMain {

std::string MainCaption()
{
    const data::ProgramVersion v = data::programVersion();
    std::string caption = "KALVO DUNET (Ver " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                          std::to_string(v.revision) + ")";
    if (!gsAgntName.empty()) {
        caption += " - " + gsAgntName;
        // A group row itself is open (not a member agency of it).
        if (!gbGroupMode && !gbGroupModeB && gnAgntSno > 1) caption += " (Agency Group)";
    }
    return caption;
}

void SetMainCaption()
{
    if (auto* host = shell::menuHost()) host->setCaption(MainCaption());
}

void ShowDataMenus(bool visible)
{
    auto* host = shell::menuHost();
    if (!host) return;
    host->setMenuVisible("mnuFileNRP", visible);
    host->setMenuVisible("mnuViewsNRP", visible);
    host->setMenuVisible("mnuReportsNRP", visible);
    host->setMenuVisible("mnuWindow", true);
}

void SetAgencyMenuItems(bool selectEnabled, bool createEnabled, bool modifyEnabled, bool item5Visible,
                        bool item6Visible)
{
    auto* host = shell::menuHost();
    if (!host) return;
    host->setMenuEnabled("mnuSubOrgn(0)", selectEnabled);
    host->setMenuEnabled("mnuSubOrgn(2)", createEnabled);
    host->setMenuEnabled("mnuSubOrgn(4)", modifyEnabled);
    host->setMenuVisible("mnuSubOrgn(5)", item5Visible);
    host->setMenuVisible("mnuSubOrgn(6)", item6Visible);
}

void SetAgencyMenu()
{
    if (gnAgencyMenuState == 2)
        SetAgencyMenuItems(false, true, false, true, true);
    else
        SetAgencyMenuItems(true, true, true, true, true);
}

bool EnableAgencyMenus()
{
    ShowDataMenus(true);
    SetAgencyMenuItems(gnAgencyMenuState != 2, true, true, false, false);
    SetMainCaption();
    return true;
}

bool ShortDateHasFullYear(const std::string& pattern)
{
    const auto slash = pattern.rfind('/');
    const std::string year = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    return year.size() >= 4;
}

void CheckShortDate()
{
    // The program shows and reads dates as dd/mm/yyyy whatever the platform
    // says, so there is no regional setting to send the user to; the check
    // only warns should the program's own style ever lose its full year.
    const std::string style = widgets::goUiHelper().ShortDateStyle();
    if (!ShortDateHasFullYear(style))
        widgets::MsgBox("Please change the Date Format to ('dd/mm/yyyy') in the Regional settings",
                        widgets::msgbox::Information, widgets::kProgramTitle);
}

void CloseDataFiles()
{
    if (gdbAgent && gdbAgent.isOpen()) gdbAgent.close();
    gdbAgent = dao::Database();
    if (gdbPos && gdbPos.isOpen()) gdbPos.close();
    gdbPos = dao::Database();
    gbAgencyOpen = false;
}

void CloseAllDataFiles()
{
    CloseDataFiles();
    for (dao::Database* d : {&gdbCommon, &gdbRates}) {
        try {
            if (*d && d->isOpen()) d->close();
        } catch (const dao::Error&) {
            // Closing gives the file back whatever happens; nothing to tell.
        }
        *d = dao::Database();
    }
}

void DoNothing() {}

}  // namespace kd::modLicMain
