#include <shell/rights.h>

#include <shell/sysadmn.h>

#include <widgets/messages.h>
#include <widgets/uihelper.h>

namespace kd::shell {

namespace {

// Agency settings (its information, whether it asks for a login password)
// are the administrator's: one right, one message.
const char* const kAgencyRefusal = "You have no right to modify the Agency Information";

std::vector<GuardedCommand> makeGuardTable()
{
    using P = GuardPoint;
    return {
        // Editing rights: the masters of branches, families and clients,
        // and the appointment pad. The menu routines that open the family
        // and client masters need the same right as the forms.
        {"frmBranch", 1, 1, P::Opening, "You have no right to open the Post Office Branch Master"},
        {"frmFamily", 1, 2, P::Opening, "You have no right to open the Family (Group) Information"},
        {"modComnNscL.OpenFamilyForm", 1, 2, P::Opening, "You have no right to open the Family (Group) Information"},
        {"frmIndividual", 1, 4, P::Opening, "You have no right to open the Individual Information"},
        {"modComnNscL.OpenIndividual", 1, 4, P::Opening, "You have no right to open the Individual Information"},
        {"frmAppoint", 1, 128, P::Opening, "You have no right to open the Appointment Pad"},
        // Administration rights.
        {"frmAgency.cmdPassword", 4, 16, P::Control, ""},
        {"@ModifyAgency", 4, 64, P::AfterSignIn, kAgencyRefusal},
        {"@AskLoginPassword", 4, 64, P::Opening, kAgencyRefusal},
    };
}

bool holds(const GuardedCommand& g) { return SysAdmn::HasRight(g.group, g.bit); }

}  // namespace

const std::vector<GuardedCommand>& guardedCommands()
{
    static const std::vector<GuardedCommand> table = makeGuardTable();
    return table;
}

const GuardedCommand* findGuard(const std::string& name)
{
    for (const GuardedCommand& g : guardedCommands())
        if (g.name == name) return &g;
    return nullptr;
}

bool rightHeld(const std::string& name)
{
    const GuardedCommand* g = findGuard(name);
    return !g || holds(*g);
}

bool checkRight(const std::string& name, GuardPoint point)
{
    const GuardedCommand* g = findGuard(name);
    if (!g || g->point != point || holds(*g)) return true;
    if (!g->refusal.empty()) widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, g->refusal);
    return false;
}

}  // namespace kd::shell
