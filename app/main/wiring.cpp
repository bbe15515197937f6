#include "wiring.h"

#include "program_help.h"

#include <shell/agency_state.h>
#include <shell/agntserv.h>
#include <shell/agntsrvn.h>
#include <shell/forms.h>
#include <shell/licmain.h>
#include <shell/mainwindow.h>
#include <shell/rights.h>
#include <shell/selectdialog.h>
#include <shell/startup.h>
#include <shell/sysadmn.h>

#include <kd/data/paths.h>
#include <kd/data/rules_rates.h>
#include <rd/rules_rd.h>
#include <ui/common_pickers.h>
#include <ui/libmisc.h>
#include <ui/picklists.h>
#include <ui/uiglobals.h>
#include <widgets/messages.h>

#ifdef KD_WITH_MASTERS
#include <masters/holidays.h>
#include <masters/individual_codelist.h>
#include <masters/services.h>
#endif
#ifdef KD_WITH_SB
#include <schemes/sb_interest.h>
#endif
#ifdef KD_WITH_MIS
#include <mis/mis_rules.h>
#endif
#ifdef KD_WITH_SCSS
#include <scss/scss_rules.h>
#endif
#ifdef KD_WITH_DAILYRD
#include <dailyrd/rules.h>
#endif
#ifdef KD_WITH_SIS
#include <schemes/sis_postings.h>
#endif
#ifdef KD_WITH_RD
#include <rd/services.h>
#endif
#ifdef KD_WITH_PPF
#include <ppf/services.h>
#endif
#ifdef KD_WITH_NSCKVP
#include <nsckvp/date_dialog.h>
#include <nsckvp/services.h>
#endif
#ifdef KD_WITH_TD_UI
#include <td/services.h>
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
#ifdef KD_WITH_SIS_UI
#include <sis/services.h>
#endif
#ifdef KD_WITH_DESIGNER
#include <designer/designer.h>
#endif
#ifdef KD_WITH_SB_UI
#include <sb/services.h>
#include <sb/rpt_maturity_detail.h>
#include <sb/rpt_quarter_ledger.h>
#endif
#if defined(KD_WITH_RD) && defined(KD_WITH_MASTERS)
#include <rd/city_locat_input.h>
#endif
#ifdef KD_WITH_MASTERS
#include <masters/view_launchers.h>
#endif
#ifdef KD_WITH_REPORTS
#include "engine_windows.h"

#include <kd/data/databases.h>
#include <quillon/device_settings.h>
#include <quillon/device_text.h>
#include <quillon/rpt_library.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_message.h>
#include <ui/rptparams.h>
#endif

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kd {

namespace {

namespace msgbox = widgets::msgbox;

#ifdef KD_WITH_REPORTS
std::shared_ptr<quillon::clsRptMain> goRptMain;

// The engine's styles and answers are the message component's numbers, so
// a box is passed on unchanged and its answer comes back unchanged.
static_assert(quillon::msgstyle::OkCancel == msgbox::OKCancel && quillon::msgstyle::YesNo == msgbox::YesNo);
static_assert(quillon::msgstyle::Critical == msgbox::Critical && quillon::msgstyle::Question == msgbox::Question
              && quillon::msgstyle::Exclamation == msgbox::Exclamation
              && quillon::msgstyle::Information == msgbox::Information);
static_assert(quillon::msgresult::Ok == msgbox::OK && quillon::msgresult::Cancel == msgbox::Cancel
              && quillon::msgresult::Yes == msgbox::Yes && quillon::msgresult::No == msgbox::No);
#endif

void wireAgencyForms()
{
#ifdef KD_WITH_MASTERS
    masters::AgencyServices s;
    s.openAgency = [](int sno) { AgntServ::OpenAgency(sno); };
    s.closeAgency = [] { AgntServ::CloseAgency(); };
    s.deleteAgency = [](int groupNo) { return AgntServ::DeleteAgency(groupNo); };
    s.login = [](int mode, std::string& text) { return SysAdmn::Login(mode, text); };
    s.savePassword = [](const std::string& pw) { SysAdmn::ChangePassword(false, pw); };
    // The agency form asks for the right of its Password button: the one
    // the table of guarded commands gives that control.
    s.hasAdmnBit = [](long bit) {
        for (const shell::GuardedCommand& g : shell::guardedCommands())
            if (g.point == shell::GuardPoint::Control && g.group == 4 && g.bit == bit) return shell::rightHeld(g.name);
        return SysAdmn::HasRight(4, bit);
    };
    s.makeAgentCurrent = [](int sno) { AgntSrvN::ActivateAgent(sno); };
    s.setAgencyMenu = [] { modLicMain::SetAgencyMenu(); };
    s.showForm = [](QWidget* form, bool topLevel) {
        shell::addChild(form, topLevel ? shell::formflag::TopLevel : 0u);
    };
    // the main window's caption carries the open agency's name
    s.agencyRenamed = [] { shell::refreshCaption(); };
    masters::setAgencyServices(s);
    masters::registerForms();
    // Insert/F2 on every code combo adds or changes an entry of its list.
    masters::installGeneHelpEditor();
#endif
#ifdef KD_WITH_RD
    rd::registerForms();
#endif
#ifdef KD_WITH_PPF
    schemes::ppf::registerForms();
#endif
#ifdef KD_WITH_TD_UI
    schemes::td::registerForms();
#endif
#ifdef KD_WITH_MIS_UI
    schemes::mis::registerForms();
#endif
#ifdef KD_WITH_SCSS_UI
    schemes::scss::registerForms();
#endif
#ifdef KD_WITH_DAILYRD_UI
    dailyrd::registerForms();
#endif
#ifdef KD_WITH_SIS_UI
    schemes::sis::registerForms();
#endif
#ifdef KD_WITH_DESIGNER
    designer::installDesigner();
#endif
#ifdef KD_WITH_SB_UI
    schemes::sb::registerForms();
    schemes::sb::installMaturityDetailReport();
    schemes::sb::installQuarterlyLedgerReport();
#endif
#ifdef KD_WITH_NSCKVP
    schemes::nsckvp::registerForms();
#ifdef KD_WITH_MASTERS
    // The Individual and Family Wise items ask for the period after their pick.
    masters::viewHooks().dateDialog = [](std::uint8_t viewCode, std::int32_t client, bool chosen,
                                         std::uint8_t viewType) {
        schemes::nsckvp::askViewDates(viewCode, client, chosen, viewType);
    };
#endif
#endif
#if defined(KD_WITH_RD) && defined(KD_WITH_MASTERS)
    // Views > RD > Account > Locality Wise asks for the city and locality here.
    masters::viewHooks().cityLocalityInput = rd::AskCityLocality;
#endif
}

void wireReportEngine()
{
#ifdef KD_WITH_REPORTS
    // printers, preview and progress windows are the widget library's, their
    // own boxes the message component's
    quillon::setRptPlatform(std::make_shared<ProgramRptPlatform>());
    AgntServ::hooks().openReportEngine = [](const std::string& reportFile, QWidget* host) {
        // read now: the installation's settings are loaded after the wiring
        quillon::clsRptMain::SetReportDbPassword(data::databasePassword(data::FileKind::Report));
        goRptMain = std::make_shared<quillon::clsRptMain>();
        goRptMain->Init(reportFile, host);
        goRptMain->DeleteRecordFromReports(reportFile);
    };
    AgntServ::hooks().releaseReportEngine = [] { goRptMain.reset(); };
    // report-parameter forms print through the open agency's engine and start
    // on the working period
    ui::rptParamHooks().engine = std::make_shared<ui::QuillonRptEngine>([] { return goRptMain; });
    ui::rptParamHooks().workingPeriod = [] { return std::pair{gdPeriodFrom, gdPeriodUpto}; };
#ifdef KD_WITH_DESIGNER
    designer::agencyRptMain() = [] { return goRptMain; };
#endif

    // The engine's boxes (page control, chooser, printer and paper problems,
    // devices, preview) and its help go through the program's own.
    quillon::RptUserInterface ui;
    ui.message = [](const std::string& text, int style, const std::string& title) {
        return widgets::MsgBox(text, style, title);
    };
    ui.help = [](int topic) { ShowHelpTopic(topic); };
    // a run's PDF or rich-text file is named through the common file picker
    ui.saveFile = [](const std::string& caption, const std::string& suggested, const std::string& filter) {
        return ui::pickSaveFile(shell::mainWindowWidget(), QString::fromStdString(caption),
                                QString::fromStdString(suggested), QString::fromStdString(filter))
            .toStdString();
    };
    quillon::setRptUserInterface(std::move(ui));
    quillon::rptLibRemote().messageBox = widgets::libraryMessageHook();
#endif
}

void wirePickers()
{
    // the agency picker of the shared pick lists is the shell's selection dialog
    ui::formOpeners().agencySelection = [](std::uint8_t mode, bool useList, const dao::Variant& code) {
        frmAgntSele dlg(shell::mainWindowWidget());
        const int given = code.isNull() || code.isEmpty() ? 0 : code.toInt();
        const int chosen = dlg.Menu(mode, useList, given);
        ui::gbDialogOk = gbAgntSelected;
        return dao::Variant(chosen);
    };
}

// After the system error box: the program ends at once. No question is asked
// and no form runs its closing steps; the windows go and the data files are
// let go first, so nothing is left open that a later run would find locked.
[[noreturn]] void endAfterSystemError()
{
    if (frmAppMain* main = frmAppMain::instance()) main->hide();
    try {
        EndProgram();
    } catch (...) {
    }
    std::fflush(nullptr);
    std::exit(1);
}

// Opening or creating an agency's scheme file checks that its holidays
// reach today.
void wireHolidays()
{
#ifdef KD_WITH_MASTERS
    masters::holidays::installHolidayCheck();
    // A payout due on a holiday is made on the working day before it.
    data::rules::setStepBackHoliday(
        [](dao::Date& due, dao::Date tranDate) { return masters::holidays::StepBackHoliday(due, tranDate); });
#endif
}

// The savings-bank engine gives an RD payout its savings interest; the MIS term
// rule, the SCSS interest and the Daily RD account numbers are those
// packages' own.
void wireSchemeRules()
{
#ifdef KD_WITH_SB
    data::rules::setSBIntForMonths(
        [](dao::Date from, dao::Date to, dao::Currency amount) { return schemes::sb::GetSBIntForMonths(from, to, amount); });
    // Accounts a rate change marked are brought up to the new rate as the agency opens.
    AgntServ::hooks().schemeFileOpened = [] { schemes::sb::RebuildMarkedSBAccounts(); };
#endif
#ifdef KD_WITH_MIS
    schemes::mis::installMISTermRule();
#endif
#ifdef KD_WITH_SCSS
    schemes::scss::installSCSSInterestRules();
#endif
#ifdef KD_WITH_DAILYRD
    dailyrd::installDailyRDRules();
#endif
#ifdef KD_WITH_PPF
    schemes::ppf::installPPFEngine();
#endif
#ifdef KD_WITH_SIS
    schemes::sis::installSISDueMarking();
#endif
}

void wireProgramEnd() { ui::setTerminateHook([] { endAfterSystemError(); }); }

// Creating the data files takes a while: each step shows on the main
// window's status line and goes again once the window is idle.
void wireCreationSteps()
{
    data::setCreationStepHook([](const std::string& step) {
        frmAppMain* main = frmAppMain::instance();
        if (!main) return;
        QLabel* line = main->statusLine();
        const QString text = QString::fromStdString(step);
        line->setText(text);
        line->repaint();
        QTimer::singleShot(0, line, [line, text] {
            if (line->text() == text) line->clear();
        });
    });
}

}  // namespace

// Hindi names and addresses on screen take the Devanagari font the reports
// print them in, not whichever the system would pick for each text.
void wireScreenFonts()
{
#ifdef KD_WITH_REPORTS
    const QString deva = quillon::devanagariFontFamily();
    QFont font = QApplication::font();
    if (deva.isEmpty() || font.families().contains(deva))
        return;
    // The family the system resolved the default to ("Sans Serif" is only an
    // alias, which a list of families would pass over for the fallback).
    font.setFamilies({QFontInfo(font).family(), deva});
    QApplication::setFont(font);
#endif
}

void WireProgram()
{
    wireScreenFonts();
    wireAgencyForms();
    wireReportEngine();
    wirePickers();
    wireProgramEnd();
    wireCreationSteps();
    wireHolidays();
    wireSchemeRules();
}

}  // namespace kd
