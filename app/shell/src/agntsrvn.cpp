#include <shell/agntsrvn.h>

#include <shell/agency_state.h>
#include <shell/menuhost.h>

#include <kd/data/common_masters.h>
#include <kd/data/scheme_agency.h>

#include <dao/text.h>

namespace kd::AgntSrvN {

// Order: FD, MIS, PPF, NSC/KVP, RD, SB, daily collection, senior citizens.
const char* const kSchemeFileMenus[8] = {"mnuFD",  "mnuMIS",     "mnuFilePPF", "mnuFileNSCKVPIVP",
                                         "mnuFileRD", "mnuSB1",  "mnuDailyRD", "mnuSeniorCitizens"};
const char* const kSchemeViewMenus[8] = {"mnuViewFD", "mnuViewMIS", "mnuViewsPPF", "mnuViewsNSCKVPIVP",
                                         "mnuViewsRD", "mnuVSB",    "mnuVDlyRD",   "mnuSeniorCitizenView"};
const char* const kSchemeReportMenus[8] = {"mnuRptFD",     "mnuRptMIS", "mnuReportsPPF", "mnuReportsNSCKVPIVP",
                                           "mnuReportsRD", "mnuRptSBl", "mnuDlyRD",      "mnuSCSSRpt"};
const char* const kSchemeFirstItems[8] = {"mnuSubFD(0)",      "mnuSubMIS(0)", "mnuSubFilePPF(0)",
                                          "mnuFileSubNSCKVPIVP(0)", "mnuSubFileRD(0)", "mnuSBAll(0)",
                                          "mnuSubDailyRD(0)", "mnuSubSCSS(0)"};

namespace {

enum Scheme { FD, MIS, PPF, NSC, RD, SB, DLY, SCSS };

void enable(const char* name, bool on)
{
    if (auto* host = shell::menuHost()) host->setMenuEnabled(name, on);
}

using dao::isBlank;

bool blank(AgentScheme s) { return isBlank(schemeAgency(s).certificateNo); }

std::string text(const dao::Recordset& rs, const char* field)
{
    const dao::Variant v = rs.value(field);
    return v.isNull() || v.isEmpty() ? std::string() : v.toString();
}

// Runs one step; a failing step is skipped and the routine goes on.
template <class F>
void guarded(F&& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

// Closes a scheme whose certificate number is blank: its File menu, and for
// a member agency (not the group itself) its Views and Reports too.
void closeScheme(Scheme s, bool alsoViews)
{
    enable(kSchemeFileMenus[s], false);
    if (s == MIS) enable(kSchemeFileMenus[SCSS], false);
    if (!alsoViews) return;
    enable(kSchemeViewMenus[s], false);
    enable(kSchemeReportMenus[s], false);
    if (s == MIS) {
        enable(kSchemeViewMenus[SCSS], false);
        enable(kSchemeReportMenus[SCSS], false);
    }
}

}  // namespace

void EnableMemberSchemes(const dao::Recordset& row)
{
    const auto openIfHeld = [&](const std::string& cert, Scheme s) {
        if (isBlank(cert)) return;
        enable(kSchemeFileMenus[s], true);
        enable(kSchemeFirstItems[s], false);
        if (s == MIS) {
            enable(kSchemeFileMenus[SCSS], true);
            enable(kSchemeFirstItems[SCSS], false);
        }
    };
    openIfHeld(text(row, "FD_CertificateNo"), FD);
    openIfHeld(text(row, "MIS_CertificateNo"), MIS);
    openIfHeld(text(row, "PPF_CertificateNo"), PPF);
    const std::string kvp = text(row, "KVP_CertificateNo");
    const std::string nsc = text(row, "NSC_CertificateNo");
    openIfHeld(isBlank(kvp) ? nsc : kvp, NSC);
    openIfHeld(text(row, "RD_CertificateNo"), RD);
    enable(kSchemeFileMenus[SB], true);
    enable(kSchemeFileMenus[DLY], true);
    enable(kSchemeFirstItems[SB], false);
    enable(kSchemeFirstItems[DLY], false);
}

void ActivateAgent(int agentNo)
{
    data::modLic_Conv::AddAslassLimit(gdbCommon);
    for (int i = 0; i < 8; ++i) {
        enable(kSchemeFileMenus[i], true);
        enable(kSchemeViewMenus[i], true);
        enable(kSchemeReportMenus[i], true);
    }

    dao::Recordset master;
    bool found = false;
    guarded([&] {
        master = gdbCommon.openRecordset("AgentMaster", dao::RecordsetType::Table);
        master.setIndex("OPPF_AGNT_SNO");
        master.seek("=", {static_cast<std::int16_t>(agentNo)});
        found = !master.noMatch();
    });

    if (!found) {
        for (int i = 0; i < 8; ++i) {
            enable(kSchemeFileMenus[i], false);
            if (gbGroupMode) {
                enable(kSchemeViewMenus[i], false);
                enable(kSchemeReportMenus[i], false);
            }
        }
    } else {
        guarded([&] { gnAgntSno = static_cast<std::int16_t>(master.value("Agnt_Sno").toLong()); });
        LoadSchemeAgencies(master);
        const bool member = gnAgntSno != gnDataAgntSno;
        if (blank(AgentScheme::FD)) closeScheme(FD, member);
        if (blank(AgentScheme::MIS)) closeScheme(MIS, member);
        if (blank(AgentScheme::PPF)) closeScheme(PPF, member);
        if (blank(AgentScheme::NSC) && blank(AgentScheme::KVP)) closeScheme(NSC, member);
        if (blank(AgentScheme::RD)) closeScheme(RD, member);
    }

    if (gbGroupMode) {
        for (const char* item : kSchemeFirstItems) enable(item, true);
    } else {
        // A group row: the File menus follow what its members hold between them.
        gnAgntSno = static_cast<std::int16_t>(agentNo);
        ClearSchemeAgencies();
        guarded([&] {
            dao::Recordset members = gdbCommon.openRecordset("SELECT Agnt_Sno FROM AGENT WHERE Agnt_Agrp = ?",
                                                             dao::RecordsetType::Snapshot, dao::opt::None,
                                                             {agentNo});
            while (!members.eof()) {
                guarded([&] {
                    master.seek("=", {static_cast<std::int16_t>(members.value("Agnt_Sno").toLong())});
                    if (!master.noMatch()) EnableMemberSchemes(master);
                });
                members.moveNext();
            }
            members.close();
        });
    }
    if (master && master.isOpen()) master.close();
}

}  // namespace kd::AgntSrvN
