#include "wiring.h"

#include "packages.h"
#include "program_help.h"

#include <shell/agency_state.h>
#include <shell/agntserv.h>
#include <shell/agntsrvn.h>
#include <shell/forms.h>
#include <shell/licmain.h>
#include <shell/mainwindow.h>
#include <shell/module.h>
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

#ifdef KD_WITH_DESIGNER
#include <designer/designer.h>
#endif
#ifdef KD_WITH_REPORTS
#include "engine_windows.h"

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <quillon/device_settings.h>
#include <quillon/device_text.h>
#include <quillon/rpt_convert.h>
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

// The engine bound to each agency that opens.
class ProgramAgencyReportEngine final : public AgntServ::AgencyReportEngine {
public:
    void openReportEngine(const std::string& reportFile, QWidget* host) override
    {
        // read now: the installation's settings are loaded after the wiring
        quillon::clsRptMain::SetReportDbPassword(data::databasePassword(data::FileKind::Report));
        goRptMain = std::make_shared<quillon::clsRptMain>();
        goRptMain->Init(reportFile, host);
        goRptMain->DeleteRecordFromReports(reportFile);
    }
    void releaseReportEngine() override { goRptMain.reset(); }
};

// Newer shipped definitions merged into the agency's report file at its
// opening; the run tells the user itself about its copy and a failure.
class ProgramReportDefConversion final : public AgntServ::ReportDefConversion {
public:
    bool convertReportDefs(const std::string& shippedFile, const std::string& agencyFile) override
    {
        quillon::clsRptMain::SetReportDbPassword(data::databasePassword(data::FileKind::Report));
        try {
            data::setAttributesNormal(agencyFile);
            quillon::clsRptConv conv(shippedFile, agencyFile);
            return conv.ConvertMDBs(true, shell::mainWindowWidget()).ok;
        } catch (const std::exception& e) {
            // a file that cannot be opened or copied: nothing was changed
            quillon::rptMsgBox(std::string("Unable to run conversion. You may experience errors while running reports.\r\n\r\n"
                                           "Error Description : ") +
                                   e.what(),
                               quillon::msgstyle::Critical, "Report Conversion");
            return false;
        }
    }
};

#ifdef KD_WITH_DESIGNER
class ProgramAgencyRptMain final : public designer::AgencyRptMain {
public:
    std::shared_ptr<quillon::clsRptMain> rptMain() override { return goRptMain; }
};
#endif
#endif

// The report engine bound to each agency that opens, its windows and boxes
// the program's own.
void wireReportEngine()
{
#ifdef KD_WITH_REPORTS
    // printers, preview and progress windows are the widget library's, their
    // own boxes the message component's
    quillon::setRptPlatform(std::make_shared<ProgramRptPlatform>());
    AgntServ::agencyReportEngine().provide(std::make_shared<ProgramAgencyReportEngine>());
    AgntServ::reportDefConversion().provide(std::make_shared<ProgramReportDefConversion>());
    // report-parameter forms print through the open agency's engine and start
    // on the working period
    ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(
        std::make_shared<ui::QuillonRptEngine>([] { return goRptMain; }),
        [] { return std::pair{gdPeriodFrom, gdPeriodUpto}; }));
#ifdef KD_WITH_DESIGNER
    designer::agencyRptMain().provide(std::make_shared<ProgramAgencyRptMain>());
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

class ProgramEndAfterSystemError final : public ui::ProgramEnd {
public:
    void afterSystemError() override { endAfterSystemError(); }
};

void wireProgramEnd() { ui::programEnd().provide(std::make_shared<ProgramEndAfterSystemError>()); }

// Creating the data files takes a while: each step shows on the main
// window's status line and goes again once the window is idle.
class StatusLineSteps final : public data::CreationSteps {
public:
    void step(const std::string& step) override
    {
        frmAppMain* main = frmAppMain::instance();
        if (!main) return;
        QLabel* line = main->statusLine();
        const QString text = QString::fromStdString(step);
        line->setText(text);
        line->repaint();
        QTimer::singleShot(0, line, [line, text] {
            if (line->text() == text) line->clear();
        });
    }
};

void wireCreationSteps() { data::creationSteps().provide(std::make_shared<StatusLineSteps>()); }

// The program's own parts: the report engine's windows and the main
// window's services to the libraries below it.
class ReportEngineModule final : public shell::Module {
public:
    std::string name() const override { return "report engine"; }
    void provideServices() override { wireReportEngine(); }
};

class ProgramModule final : public shell::Module {
public:
    std::string name() const override { return "program"; }
    void provideServices() override
    {
        wireProgramEnd();
        wireCreationSteps();
    }
    // the agency picker of the shared pick lists is the shell's selection dialog
    void registerForms() override { registerAgencySelection(); }
};

}  // namespace

shell::ModuleList programModules()
{
    shell::ModuleList m;
    m.push_back(std::make_unique<ProgramModule>());
#ifdef KD_WITH_REPORTS
    m.push_back(std::make_unique<ReportEngineModule>());
#endif
    for (std::unique_ptr<shell::Module>& p : packageModules()) m.push_back(std::move(p));
    return m;
}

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
    static shell::ModuleList modules;
    modules = programModules();
    shell::startModules(modules);
}

}  // namespace kd
