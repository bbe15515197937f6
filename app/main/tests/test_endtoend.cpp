// The program from an empty data folder to an open, signed-in agency and
// back, through the real start-up, main window and dialogs: a user who
// creates a group and an agency with RD agent details, picks it, signs in,
// modifies it and deletes it again.
#include "wiring.h"

#include <shell/agency_state.h>
#include <shell/agntserv.h>
#include <shell/mainwindow.h>
#include <shell/selectdialog.h>
#include <shell/startup.h>
#include <shell/sysadmn.h>

#include <kd/data/sysadmn.h>
#include <masters/services.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/dao.h>

#include <gtest/gtest.h>
#include <testsupport/qtapp.h>
#include <testsupport/typing.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <memory>

namespace kd {
namespace {

// A visible form or control anywhere in the program, by its objectName.
template <class T = QWidget>
T* find(const char* name, QWidget* in = nullptr)
{
    if (in) {
        const auto candidates = in->findChildren<T*>(name);
        return candidates.isEmpty() ? nullptr : candidates.front();
    }
    if (!in)
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == name && w->isVisible())
                if (auto* t = qobject_cast<T*>(w)) return t;
    return nullptr;
}

template <class T = QWidget>
T* need(const char* name, QWidget* in = nullptr)
{
    T* w = find<T>(name, in);
    if (!w) throw std::runtime_error(std::string("not on screen: ") + name);
    return w;
}

void type(QWidget* form, const char* name, const QString& text)
{
    auto* e = need<QLineEdit>(name, form);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

void click(QWidget* form, const char* name) { QTest::mouseClick(need<QPushButton>(name, form), Qt::LeftButton); }

void choose(QWidget* form, const char* name, const QString& entry)
{
    test::pickFromList(need<widgets::QDBCombo>(name, form), entry);
}

void flush()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Acts on the next modal dialog of that name (polled; dialogs run exec()).
void whenModal(const char* objectName, std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    const QString wanted = objectName;
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->objectName() == wanted) {
            timer->stop();
            timer->deleteLater();
            act(w);
        } else if (++*tries > 1500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

// Picks the agency of that name in the agency selection list.
void pickInList(const QString& agency)
{
    whenModal("frmAgntSele", [agency](QWidget* w) {
        auto* d = static_cast<frmAgntSele*>(w);
        for (int r = 0; r < d->grid()->rowCount(); ++r)
            if (d->grid()->item(r, 0)->text() == agency) d->setHighlightedRow(r);
        d->cmdSelect()->click();
    });
}

dao::Variant value(const std::string& sql)
{
    dao::Recordset rs = gdbCommon.openRecordset(sql, dao::RecordsetType::Snapshot);
    const dao::Variant v = rs.eof() ? dao::Variant() : rs.field(0).value();
    rs.close();
    return v;
}

bool exists(const std::string& p) { return std::filesystem::exists(p); }

TEST(EndToEnd, EmptyFolderToSignedInAgencyAndBack)
{
    test::ensureApp();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string prog = tmp.filePath("prog").toStdString();
    const std::string data = tmp.filePath("agent data").toStdString();
    std::filesystem::create_directories(prog);
    // The shipped report definitions beside the program: those the build
    // makes, else an empty definitions file of the same kind.
    const char* bin = std::getenv("KD_BINARY_DIR");
    const std::string built = std::string(bin ? bin : ".") + "/bin/Dofrel.MDB";
    if (exists(built)) {
        std::filesystem::copy_file(built, prog + "/Dofrel.MDB");
    } else {
        dao::Database d = dao::Engine::instance().defaultWorkspace().createDatabase(prog + "/Dofrel.MDB");
        d.setProperty("VersionNo", kd::AgntServ::ProgramRptVersion());
        d.close();
    }

    widgets::ScriptedAnswers sa;  // every box is answered and recorded
    WireProgram();
    masters::setModalRunner([](QDialog* d) {
        if (d->objectName() == "frmAgntAgrp") {
            type(d, "txtGroupName", "North Group");
            click(d, "cmdOk");
            return d->result();
        }
        return d->exec();
    });

    // ---- start-up on an empty folder: the agency form for the first agency.
    // Watch for the splash window: it shows while the files are opened.
    struct ShowWatch : QObject {
        QStringList shown;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Show) shown << o->objectName();
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    std::unique_ptr<frmAppMain> main(Startup({"kalvodunet", QString::fromStdString(data)}, QString::fromStdString(prog)));
    qApp->removeEventFilter(&watch);
    ASSERT_TRUE(main);
    flush();
    EXPECT_TRUE(watch.shown.contains("frmSplash"));
    EXPECT_LT(watch.shown.indexOf("frmSplash"), watch.shown.indexOf("frmAppMain"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the hourglass is gone
    EXPECT_TRUE(exists(data + "/Common.QDW"));
    EXPECT_EQ(gnAgencyMenuState, 2);
    for (const char* m : {"mnuFileNRP", "mnuViewsNRP", "mnuReportsNRP"}) EXPECT_FALSE(main->menuVisible(m)) << m;
    QWidget* agency = need("frmAgency");

    // ---- a new group through the group dialog.
    choose(agency, "txtAgntAgrp", "*** Blank (New Group)**");
    for (const char* f : {"/AGENT03.QDW", "/POS03.QDW", "/Report03.QDW"}) EXPECT_TRUE(exists(data + f)) << f;
    EXPECT_EQ(value("SELECT Agnt_Agrp FROM AGENT WHERE Agnt_Name = 'North Group'").toLong(), 2);

    // ---- the agency with its RD agent details.
    type(agency, "txtAgntName", "Ravi Kumar");
    QTest::mouseClick(need<QCheckBox>("chkAgntAsk2", agency), Qt::LeftButton);
    click(agency, "cmdRD");
    QWidget* agentMaster = need("frmAgentMaster");
    type(agentMaster, "txtAuthorityNo", "AUTH-5");
    type(agentMaster, "txtCertificateNo", "CERT-5");
    click(agentMaster, "cmdOk");
    flush();
    click(agency, "cmdOk");
    flush();
    EXPECT_EQ(find("frmAgency"), nullptr);
    EXPECT_EQ(value("SELECT Agnt_Sno FROM AGENT WHERE Agnt_Name = 'Ravi Kumar'").toLong(), 4);
    EXPECT_EQ(value("SELECT Agnt_Agrp FROM AGENT WHERE Agnt_Sno = 4").toLong(), 3);
    EXPECT_EQ(value("SELECT RD_CertificateNo FROM AgentMaster WHERE Agnt_Sno = 4").toString(), "CERT-5");

    // ---- pick it, sign in, and set the administrator's password on this first start.
    pickInList("Ravi Kumar");
    whenModal("frmLoginSetup", [](QWidget* d) {
        type(d, "txtPassword0", "admin123");
        type(d, "txtPassword1", "admin123");
        click(d, "cmdOk");
    });
    main->runCommand("mnuSubOrgn(0)");
    flush();
    ASSERT_TRUE(gbAgencyOpen);
    EXPECT_EQ(gnAgntSno, 4);
    EXPECT_EQ(gnDataAgntSno, 3);
    EXPECT_EQ(gsLoginName, "root");
    EXPECT_TRUE(main->windowTitle().endsWith(" - Ravi Kumar")) << main->windowTitle().toStdString();
    for (const char* m : {"mnuFileNRP", "mnuViewsNRP", "mnuReportsNRP"}) EXPECT_TRUE(main->menuVisible(m)) << m;
    for (const char* m : {"mnuFileRD", "mnuViewsRD", "mnuReportsRD", "mnuSB1"}) EXPECT_TRUE(main->menuEnabled(m)) << m;
    for (const char* m : {"mnuFilePPF", "mnuViewsPPF", "mnuFD", "mnuMIS"}) EXPECT_FALSE(main->menuEnabled(m)) << m;
    EXPECT_EQ(schemeAgency(AgentScheme::RD).certificateNo, "CERT-5");
    if (const char* shot = std::getenv("KD_SCREENSHOT")) {
        // A picture of the main window with the open agency (for the issue note).
        main->resize(1024, 700);
        main->show();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        main->grab().save(QString::fromLocal8Bit(shot));
    }
    {
        dao::Recordset rs = gdbAgent.openRecordset("SELECT User_Pswd FROM SYS_ADMN WHERE User_Code = 1",
                                                   dao::RecordsetType::Snapshot);
        EXPECT_TRUE(data::passwordMatches(rs.value("User_Pswd"), "admin123"));
        EXPECT_FALSE(data::passwordMatches(rs.value("User_Pswd"), ""));
        rs.close();
    }

    // ---- modify it: pick, sign in (administration right 64), change the name.
    pickInList("Ravi Kumar");
    main->runCommand("mnuSubOrgn(4)");
    flush();
    agency = need("frmAgency");
    type(agency, "txtAgntName", "Ravi Kumar and Sons");
    click(agency, "cmdOk");
    flush();
    EXPECT_EQ(value("SELECT Agnt_Name FROM AGENT WHERE Agnt_Sno = 4").toString(), "Ravi Kumar and Sons");
    EXPECT_EQ(value("SELECT RD_CertificateNo FROM AgentMaster WHERE Agnt_Sno = 4").toString(), "CERT-5");
    EXPECT_TRUE(gbAgencyOpen);
    EXPECT_EQ(gsAgntName, "Ravi Kumar and Sons");
    {
        // The edit kept the administrator's password (no password typed, none written).
        dao::Recordset rs = gdbAgent.openRecordset("SELECT User_Pswd FROM SYS_ADMN WHERE User_Code = 1",
                                                   dao::RecordsetType::Snapshot);
        EXPECT_TRUE(data::passwordMatches(rs.value("User_Pswd"), "admin123"));
        rs.close();
    }

    // ---- delete the agency from its form, then its group.
    main->CloseAllForms();
    flush();
    pickInList("Ravi Kumar and Sons");
    main->runCommand("mnuSubOrgn(4)");
    flush();
    agency = need("frmAgency");
    sa.yes();  // the form's own question
    sa.yes();
    click(agency, "cmdDelete");
    flush();
    EXPECT_FALSE(value("SELECT Agnt_Sno FROM AGENT WHERE Agnt_Sno = 4").toBool());
    EXPECT_TRUE(value("SELECT Agnt_Sno FROM AGENT WHERE Agnt_Sno = 3").toBool());
    EXPECT_FALSE(value("SELECT Agnt_Sno FROM AgentMaster WHERE Agnt_Sno = 4").toBool());
    EXPECT_FALSE(gbAgencyOpen);
    EXPECT_TRUE(exists(data + "/AGENT03.QDW"));

    main->CloseAllForms();
    flush();
    gnSelAgntSno = 3;
    AgntServ::SelectAgency(false);
    ASSERT_TRUE(gbAgencyOpen);
    sa.yes();
    EXPECT_TRUE(AgntServ::DeleteAgency(2));
    EXPECT_FALSE(exists(data + "/AGENT03.QDW"));
    EXPECT_FALSE(exists(data + "/POS03.QDW"));
    EXPECT_FALSE(value("SELECT Count(*) FROM LAN_CTRL WHERE Agnt_Agrp = 3").toLong());
    EXPECT_EQ(gnAgencyMenuState, 2);
    for (const char* m : {"mnuFileNRP", "mnuViewsNRP", "mnuReportsNRP"}) EXPECT_FALSE(main->menuVisible(m)) << m;

    // No box on the way reported a failure.
    for (const widgets::Message& m : sa.messages()) {
        EXPECT_EQ(m.text.find("Err No."), std::string::npos) << m.text;
        EXPECT_EQ(m.text.find("could not"), std::string::npos) << m.text;
        EXPECT_EQ(m.text.find("Error "), std::string::npos) << m.text;
        if (std::getenv("KD_SHOW_BOXES")) std::printf("box: [%s] %s\n", m.title.c_str(), m.text.c_str());
    }

    main->setQuitConfirmed(true);
    main->close();
    masters::setModalRunner({});
}

}  // namespace
}  // namespace kd
