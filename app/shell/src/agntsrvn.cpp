#include <shell/agntsrvn.h>

#include <shell/agency_state.h>
#include <shell/menuhost.h>

#include <kd/data/common_masters.h>
#include <kd/data/scheme_agency.h>
#include <kd/data/scheme_table.h>

#include <dao/text.h>

#include <string>
#include <vector>

namespace kd::AgntSrvN {

namespace {

using data::SchemeInfo;

void enable(const char* name, bool on)
{
    if (*name == 0) return;
    if (auto* host = shell::menuHost()) host->setMenuEnabled(name, on);
}

using dao::isBlank;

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

// Each scheme that has menus of its own, once per File menu (NSC and KVP share one).
std::vector<const SchemeInfo*> menuSchemes()
{
    std::vector<const SchemeInfo*> out;
    for (const SchemeInfo& s : data::schemeTable()) {
        if (*s.menus.file == 0) continue;
        bool seen = false;
        for (const SchemeInfo* o : out) seen = seen || std::string(o->menus.file) == s.menus.file;
        if (!seen) out.push_back(&s);
    }
    return out;
}

// The schemes whose certificates open `s`'s menus: those sharing its File
// menu; none for a scheme every agent works (SB, daily collection) or one
// held with another's certificate.
std::vector<const SchemeInfo*> certifying(const SchemeInfo& s)
{
    std::vector<const SchemeInfo*> out;
    for (const SchemeInfo& o : data::schemeTable())
        if (*o.certificateColumn != 0 && std::string(o.menus.file) == s.menus.file) out.push_back(&o);
    return out;
}

// The schemes held with `s`'s certificate (MIS: the senior citizens' scheme).
std::vector<const SchemeInfo*> heldWith(const SchemeInfo& s)
{
    std::vector<const SchemeInfo*> out;
    for (const SchemeInfo& o : data::schemeTable())
        if (o.heldWith == s.code) out.push_back(&o);
    return out;
}

void enableAll(const SchemeInfo& s, bool on)
{
    enable(s.menus.file, on);
    enable(s.menus.view, on);
    enable(s.menus.report, on);
}

// Closes a scheme whose certificate number is blank: its File menu, and for
// a member agency (not the group itself) its Views and Reports too; the
// schemes held with it likewise.
void closeScheme(const SchemeInfo& s, bool alsoViews)
{
    enable(s.menus.file, false);
    for (const SchemeInfo* h : heldWith(s)) enable(h->menus.file, false);
    if (!alsoViews) return;
    enable(s.menus.view, false);
    enable(s.menus.report, false);
    for (const SchemeInfo* h : heldWith(s)) {
        enable(h->menus.view, false);
        enable(h->menus.report, false);
    }
}

}  // namespace

void EnableMemberSchemes(const dao::Recordset& row)
{
    const auto open = [](const SchemeInfo& s) {
        enable(s.menus.file, true);
        enable(s.menus.firstItem, false);
    };
    for (const SchemeInfo* s : menuSchemes()) {
        if (s->heldWith != 0) continue;
        const std::vector<const SchemeInfo*> certs = certifying(*s);
        bool held = certs.empty();
        for (const SchemeInfo* c : certs) held = held || !isBlank(text(row, c->certificateColumn));
        if (!held) continue;
        open(*s);
        for (const SchemeInfo* h : heldWith(*s)) open(*h);
    }
}

void ActivateAgent(int agentNo)
{
    data::modLic_Conv::AddAslassLimit(gdbCommon);
    const std::vector<const SchemeInfo*> schemes = menuSchemes();
    for (const SchemeInfo* s : schemes) enableAll(*s, true);

    dao::Recordset master;
    bool found = false;
    guarded([&] {
        master = gdbCommon.openRecordset("AgentMaster", dao::RecordsetType::Table);
        master.setIndex("OPPF_AGNT_SNO");
        master.seek("=", {static_cast<std::int16_t>(agentNo)});
        found = !master.noMatch();
    });

    if (!found) {
        for (const SchemeInfo* s : schemes) {
            enable(s->menus.file, false);
            if (gbGroupMode) {
                enable(s->menus.view, false);
                enable(s->menus.report, false);
            }
        }
    } else {
        guarded([&] { gnAgntSno = static_cast<std::int16_t>(master.value("Agnt_Sno").toLong()); });
        LoadSchemeAgencies(master);
        const bool member = gnAgntSno != gnDataAgntSno;
        for (const SchemeInfo* s : schemes) {
            const std::vector<const SchemeInfo*> certs = certifying(*s);
            if (certs.empty()) continue;
            bool held = false;
            for (const SchemeInfo* c : certs) {
                const SchemeAgency* a = schemeAgencyOf(c->code);
                held = held || (a && !isBlank(a->certificateNo));
            }
            if (!held) closeScheme(*s, member);
        }
    }

    if (gbGroupMode) {
        for (const SchemeInfo* s : schemes) enable(s->menus.firstItem, true);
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
