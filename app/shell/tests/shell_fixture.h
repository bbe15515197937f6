#pragma once
// A program folder and a data folder per test: a real common file, agency
// groups with their files made by the data layer, and a recording menu host.

#include "../../data/tests/made_data_files.h"

#include <shell/agency_state.h>
#include <shell/agntserv.h>
#include <shell/menuhost.h>
#include <shell/startup.h>
#include <shell/sysadmn.h>

#include <kd/data/agency_file.h>
#include <kd/data/common_file.h>
#include <kd/data/lanctrl.h>
#include <kd/data/paths.h>

#include <dao/dao.h>
#include <widgets/messages.h>

#include <gtest/gtest.h>
#include <testsupport/qtapp.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kd::test {

// Runs `act` on the next modal dialog that opens (checked every 20 ms, for
// at most 10 s), for dialogs shown with exec().
inline void whenModal(std::function<void(QWidget*)> act, const char* objectName = nullptr)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && (!objectName || w->objectName() == objectName)) {
            timer->stop();
            timer->deleteLater();
            act(w);
        } else if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

// Records what the agency services do to the menus.
class FakeMenus : public shell::MenuHost {
public:
    std::map<std::string, bool> visible, enabled, checked;
    std::string caption;
    void setMenuVisible(const std::string& n, bool v) override { visible[n] = v; }
    void setMenuEnabled(const std::string& n, bool v) override { enabled[n] = v; }
    void setMenuChecked(const std::string& n, bool v) override { checked[n] = v; }
    bool menuVisible(const std::string& n) const override { return get(visible, n); }
    bool menuEnabled(const std::string& n) const override { return get(enabled, n); }
    bool menuChecked(const std::string& n) const override { return get(checked, n); }
    void setCaption(const std::string& c) override { caption = c; }

private:
    static bool get(const std::map<std::string, bool>& m, const std::string& n)
    {
        auto it = m.find(n);
        return it == m.end() || it->second;  // untouched menus are visible and enabled
    }
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApp();
        ASSERT_TRUE(dir_.isValid());
        root = dir_.path().toStdString();
        prog = root + "/prog";
        std::filesystem::create_directories(prog);
        std::filesystem::create_directories(root + "/data");
        LoadInstallationSettings(QString::fromStdString(prog));
        gsDataFolder = root + "/data";
        gsCommonFile = gsDataFolder + "/Common.QDW";
        gsRatesFile = prog + "/VELTRARD.MDB";
        gsDofrelFile = prog + "/Dofrel.MDB";
        {
            // Shipped report definitions: an empty definitions file of the current version.
            dao::Database d = ws().createDatabase(gsDofrelFile);
            d.execute("CREATE TABLE Reports (Rpt_ID INTEGER, Rpt_SubId INTEGER, Rpt_UserId INTEGER, "
                      "System_Created INTEGER)");
            d.setProperty("VersionNo", AgntServ::ProgramRptVersion());
            d.close();
        }
        makeOrCopy("shell-common", {"data/Common.QDW"}, [] { data::createCommonFile(gsCommonFile); });
        gdbCommon = ws().openDatabase(gsCommonFile);
        shell::setMenuHost(&menus);
        gbAgencyOpen = false;
        clearAgencyIdentity();
        gnSelAgntSno = 0;
        gbGroupMode = gbGroupModeB = false;
        gbAgntAsk1 = false;
        SysAdmn::ResetSignIn();
    }

    // Group 3 with agency 4, which holds RD, picked and opened as the menu does.
    void selectRdAgency()
    {
        makeGroup(3, "Group");
        addAgentRow(4, 3, "Agency");
        setCertificates(4, {{"RD_CertificateNo", "RD-1"}});
        widgets::ScriptedAnswers sa;
        gnSelAgntSno = 4;
        AgntServ::SelectAgency(false);
        // Signed in as the built-in login (the agency asks for no password),
        // as picking it from the list would.
        std::string text;
        if (gbAgencyOpen) SysAdmn::Login(SysAdmn::Login_, text);
    }

    // The program folder's screen-fitting choice, as the installer writes it.
    void writeAdjustToReso(const char* line)
    {
        QFile ini(QString::fromStdString(prog + "/AdjustToReso.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(line);
    }

    void TearDown() override
    {
        // A top-level form closed by a case is deleted by the event loop; the
        // next case must not find it still counted among the open forms.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::setMenuHost(nullptr);
        for (dao::Database* d : {&gdbCommon, &gdbAgent, &gdbPos, &gdbRates}) {
            if (*d && d->isOpen()) d->close();
            *d = dao::Database();
        }
        gbAgencyOpen = false;
        data::setProgramFolder({});
    }

    static dao::Workspace ws() { return dao::Engine::instance().defaultWorkspace(); }

    // The scratch folder's `files`, made by `make` or copied from an earlier case's.
    void makeOrCopy(const std::string& key, const std::vector<std::string>& files, const std::function<void()>& make)
    {
        data::testing::makeOrCopy(key, root, files, make);
    }

    void addAgentRow(int sno, int agrp, const std::string& name, long pnum = 0)
    {
        dao::Recordset rs = gdbCommon.openRecordset("AGENT", dao::RecordsetType::Table);
        rs.addNew();
        rs.setValue("Agnt_Sno", static_cast<std::int16_t>(sno));
        rs.setValue("Agnt_Agrp", static_cast<std::int16_t>(agrp));
        rs.setValue("Agnt_Name", name);
        rs.setValue("Agnt_PNum", static_cast<int>(pnum));
        rs.update();
        rs.close();
    }

    // A group row with its data files and next-number rows, all closed.
    void makeGroup(int sno, const std::string& name)
    {
        addAgentRow(sno, 2, name);
        const std::string nn = data::AgntServ::GetAgencyNoText(sno);
        // The group's files start from the common and program files as this case left them.
        const std::string key = "shell-group" + nn + "|" + kd::test::MadeFiles::contentKey(gsCommonFile) + "|" +
                                kd::test::MadeFiles::contentKey(gsRatesFile) + "|" +
                                kd::test::MadeFiles::contentKey(gsDofrelFile);
        gdbCommon.close();
        makeOrCopy(key, {"data/Common.QDW", "data/AGENT" + nn + ".QDW", "data/POS" + nn + ".QDW", "data/Report" + nn + ".QDW"},
                   [&] {
                       gdbCommon = ws().openDatabase(gsCommonFile);
                       data::modLic2Cret::CreateAgencyFiles(nn);
                       gdbCommon.close();
                   });
        data::ComnConvZenw::SetAgencyFilePaths(nn);
        data::ComnConvZenw::SetReportDbPath(nn);
        data::ComnConvZenw::SetPosDbPath(nn);
        gdbCommon = ws().openDatabase(gsCommonFile);
        for (dao::Database* d : {&gdbAgent, &gdbPos}) {
            if (*d && d->isOpen()) d->close();
            *d = dao::Database();
        }
        data::modDWLanCtrl::InitGroupLanRows(static_cast<std::int16_t>(sno), gdbCommon);
        gbAgencyOpen = false;
    }

    void setCertificates(int sno, const std::map<std::string, std::string>& certs)
    {
        dao::Recordset rs = gdbCommon.openRecordset("AgentMaster", dao::RecordsetType::Table);
        rs.addNew();
        rs.setValue("Agnt_Sno", static_cast<std::int16_t>(sno));
        for (const auto& [field, value] : certs) rs.setValue(field, value);
        rs.update();
        rs.close();
    }

    static long count(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& p = {})
    {
        dao::Recordset rs = db.openRecordset("SELECT Count(*) AS N FROM " + sql, dao::RecordsetType::Snapshot,
                                             dao::opt::None, p);
        const long n = rs["N"].toLong();
        rs.close();
        return n;
    }

    static bool exists(const std::string& path) { return std::filesystem::exists(path); }
    std::string dataFile(const std::string& name) const { return gsDataFolder + "/" + name; }

    std::string root;
    std::string prog;
    FakeMenus menus;

private:
    QTemporaryDir dir_;
};

}  // namespace kd::test
