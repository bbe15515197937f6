#include <shell/startup.h>

#include <shell/agency_state.h>
#include <shell/agntserv.h>
#include <shell/licmain.h>
#include <shell/mainwindow.h>
#include <shell/relink.h>

#include <kd/data/common_file.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/paths.h>
#include <kd/data/settings_file.h>
#include <ui/smallwindows.h>
#include <ui/viewlist.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/dao.h>
#include <dao/error.h>

#include <QApplication>
#include <memory>
#include <optional>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace kd {

namespace {

void invalidDataPath()
{
    widgets::MsgBox("Invalid Data Path", widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
}

// The engine's refusal when the common file does not take the installation's
// password; nothing when it does (or fails for another reason, which the
// opening itself reports and repairs).
std::optional<dao::Error> commonFileRefusesPassword(const std::string& commonFile)
{
    try {
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        dao::OpenOptions options;
        options.readOnly = true;
        options.password = data::databasePassword(data::FileKind::Common);
        ws.openDatabase(commonFile, options).close();
    } catch (const dao::Error& e) {
        if (e.number() == dao::err::NotValidPassword) return e;
    }
    return std::nullopt;
}

class MessageBoxes final : public data::UserMessages {
public:
    void show(const std::string& title, const std::string& text) override
    {
        widgets::MsgBox(text, widgets::msgbox::OKOnly, title.empty() ? widgets::kProgramTitleCaps : title);
    }
};

}  // namespace

QString DataFolderFromCommandLine(const QStringList& arguments, const QString& programFolder)
{
    QString given;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString a = arguments.at(i).trimmed();
        if (a.isEmpty() || a.startsWith('-')) continue;
        given = a;
        break;
    }
    const QDir program(programFolder);
    if (given.isEmpty()) return QDir::cleanPath(program.filePath("DATA"));
    if (given.contains('?')) {
        bool cancelled = false;
        const QString dflt = QDir::cleanPath(program.filePath("DaTa"));
        const QString answer = QString::fromStdString(
                                   widgets::InputBox("Enter Data Dir Name ", widgets::kProgramTitle,
                                                     dflt.toStdString(), &cancelled))
                                   .trimmed();
        if (answer.isEmpty()) return dflt;
        given = answer;
    }
    // A full path (or a drive-qualified one) is used as it is.
    if (QDir::isAbsolutePath(given) || given.startsWith('\\') || (given.size() > 1 && given[1] == ':'))
        return QDir::cleanPath(given);
    return QDir::cleanPath(program.filePath(given));
}

bool PrepareDataFolder(const QString& folder)
{
    if (folder.trimmed().isEmpty() || folder.contains('*') || folder.contains('?')) return false;
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir()) return false;
    if (!QDir().mkpath(folder)) return false;
    // Writing is tried, not read off the permissions: a share or a mounted
    // folder may say one thing and do another.
    {
        QTemporaryFile probe(QDir(folder).filePath("kd_probe_XXXXXX"));
        if (!probe.open()) return false;
    }
    const QFileInfo common(QDir(folder).filePath("Common.QDW"));
    return !common.exists() || common.isFile();
}

void LoadInstallationSettings(const QString& programFolder)
{
    data::setProgramFolder(programFolder.toStdString());
    const std::string settingsFile = data::installationSettingsFile(programFolder.toStdString());
    // It holds the data files' passwords. An installation whose file cannot
    // be narrowed (read-only program folder) still starts.
    data::keepSettingsFilePrivate(settingsFile);
    data::provideInstallationPasswords(settingsFile);
    installPasswordProvider();
    data::userMessages().provide(std::make_shared<MessageBoxes>());
}

namespace {

// The splash and the hourglass stay until the main window is shown.
struct StartupSplash {
    std::unique_ptr<ui::frmSplash> splash = std::make_unique<ui::frmSplash>();
    StartupSplash()
    {
        splash->Menu();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QCoreApplication::processEvents();
    }
    void close()
    {
        if (!splash) return;
        splash->CloseSplash();
        splash.reset();
        QApplication::restoreOverrideCursor();
    }
    ~StartupSplash() { close(); }
};

// False (after its message) when the program cannot work in the data folder.
bool startupDataFolderUsable(const QString& dataFolder, StartupSplash& splash)
{
    // A folder the program cannot keep its files in ends it before any file is opened.
    if (!PrepareDataFolder(dataFolder)) {
        splash.close();
        invalidDataPath();
        return false;
    }
    // Without its common file the program has nothing to show: a password the
    // file refuses ends the start-up with one message, before any window.
    const std::string commonFile = data::joinPath(dataFolder.toStdString(), "Common.QDW");
    if (QFileInfo::exists(QString::fromStdString(commonFile))) {
        if (const auto refused = commonFileRefusesPassword(commonFile)) {
            splash.close();
            widgets::MsgBox(refused->description(), widgets::msgbox::Critical, widgets::kProgramTitleCaps);
            return false;
        }
    }
    return true;
}

void startupSetFilePaths(const QString& dataFolder)
{
    gsDataFolder = dataFolder.toStdString();
    gsDofrelFile = data::joinPath(data::programFolder(), "Dofrel.MDB");
    gsRatesFile = data::joinPath(data::programFolder(), "VELTRARD.MDB");
    gsCommonFile = data::joinPath(gsDataFolder, "Common.QDW");
    ui::LicLib::ResetViewList();
}

// The common file made when missing, then opened with the rates file; false
// (after its message) when the program ends instead.
bool startupOpenCommonFile(StartupSplash& splash)
{
    if (!QFileInfo::exists(QString::fromStdString(gsCommonFile))) {
        try {
            data::createCommonFile(gsCommonFile);
        } catch (const std::exception& e) {
            splash.close();
            widgets::MsgBox(e.what(), widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
            invalidDataPath();
            return false;
        }
    }
    const int opened = AgntServ::OpenCommonDatabase();
    if (opened == AgntServ::kProgramEnds) {
        splash.close();
        return false;
    }
    gnSelAgntSno = static_cast<std::int16_t>(opened);
    try {
        if (gdbCommon) data::ComnConvZenw::CreateTargetTables(gdbCommon);
    } catch (const dao::Error& e) {
        widgets::MsgBox(e.description(), widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
    }
    gsAgntNo = data::AgntServ::GetAgencyNoText(gnSelAgntSno);
    gnRptPopUpMode = 0;
    data::ComnConvZenw::OpenRatesDatabase();
    return true;
}

// A new installation makes its first agency; otherwise the last one is offered.
void startupFirstAgency()
{
    if (gnSelAgntSno == 2) {
        CreateAgency();
    } else if (gnSelAgntSno > 2) {
        modLicMain::ShowDataMenus(false);
        AgntServ::SelectAgency(true);
    } else {
        modLicMain::EnableAgencyMenus();
    }
    modLicMain::CheckShortDate();
}

}  // namespace

frmAppMain* Startup(const QStringList& arguments, const QString& programFolder)
{
    gsLanguage = "ENGLISH";
    StartupSplash splash;
    LoadInstallationSettings(programFolder);

    const QString dataFolder = DataFolderFromCommandLine(arguments, programFolder);
    if (!startupDataFolderUsable(dataFolder, splash)) return nullptr;

    gbAgencyOpen = false;
    auto* main = new frmAppMain;
    modLicMain::ShowDataMenus(false);
    startupSetFilePaths(dataFolder);
    if (!startupOpenCommonFile(splash)) {
        delete main;
        return nullptr;
    }

    splash.close();
    main->show();
    main->CheckDateStyle();
    modLicMain::SetMainCaption();
    modLicMain::SetAgencyMenu();
    startupFirstAgency();
    return main;
}

void EndProgram()
{
    try {
        if (AgntServ::agencyReportEngine()) AgntServ::agencyReportEngine()->releaseReportEngine();
    } catch (...) {
        // The program is ending: its files are let go below whatever happens.
    }
    modLicMain::CloseAllDataFiles();
    dao::Engine::instance().shutdown();
}

}  // namespace kd
