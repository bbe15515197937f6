#include <masters/services.h>

#include <masters/holidays.h>
#include <masters/individual_codelist.h>

#include <kd/data/rules_rates.h>
#include <shell/agntserv.h>
#include <shell/agntsrvn.h>
#include <shell/forms.h>
#include <shell/licmain.h>
#include <shell/mainwindow.h>
#include <shell/module.h>
#include <shell/rights.h>
#include <shell/sysadmn.h>

namespace kd::masters {

namespace {

// The agency services are the shell's.
class ShellAgencyServices final : public AgencyServices {
public:
    void openAgency(int sno) override { AgntServ::OpenAgency(sno); }
    void closeAgency() override { AgntServ::CloseAgency(); }
    bool login(int mode, std::string& text) override { return SysAdmn::Login(mode, text); }
    void savePassword(const std::string& pw) override { SysAdmn::ChangePassword(false, pw); }
    // The agency form asks for the right of its Password button: the one the
    // table of guarded commands gives that control.
    bool hasAdmnBit(long bit) override
    {
        for (const shell::GuardedCommand& g : shell::guardedCommands())
            if (g.point == shell::GuardPoint::Control && g.group == 4 && g.bit == bit)
                return shell::rightHeld(g.name);
        return SysAdmn::HasRight(4, bit);
    }
    void makeAgentCurrent(int sno) override { AgntSrvN::ActivateAgent(sno); }
    // the main window's caption carries the open agency's name
    void agencyRenamed() override { shell::refreshCaption(); }
    void showForm(QWidget* form, bool topLevel) override
    {
        shell::addChild(form, topLevel ? shell::formflag::TopLevel : 0u);
    }
};

class MastersModule final : public shell::Module {
public:
    std::string name() const override { return "masters"; }
    void provideServices() override
    {
        agencyServices().provide(std::make_shared<ShellAgencyServices>());
        // Insert/F2 on every code combo adds or changes an entry of its list.
        installGeneHelpEditor();
        // Opening or creating an agency's scheme file checks that its holidays
        // reach today; a payout due on a holiday is made on the working day before it.
        holidays::installHolidayCheck();
        data::rules::setStepBackHoliday(
            [](dao::Date& due, dao::Date tranDate) { return holidays::StepBackHoliday(due, tranDate); });
    }
    void registerForms() override { kd::masters::registerForms(); }
};

}  // namespace

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<MastersModule>(); }

}  // namespace kd::masters
