#pragma once
// A fresh data folder with a new common file open in gdbCommon, the current
// agency cleared, message boxes answered by script and the fatal-error box
// turned into an exception.

#include <masters/services.h>

#include <kd/data/agency_file.h>
#include <kd/data/common_file.h>
#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <shell/agency_state.h>
#include <ui/libmisc.h>
#include <ui/uiglobals.h>
#include <widgets/messages.h>

#include <dao/dao.h>

#include <gtest/gtest.h>
#include <testsupport/qtapp.h>

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace kd::masters::testing {

struct SysError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class MastersTest : public ::testing::Test {
protected:
    // The data folder's name under the scratch folder.
    virtual std::string dataFolderName() const { return "data"; }
    void SetUp() override
    {
        kd::test::ensureApp();
        ASSERT_TRUE(dir_.isValid());
        root = dir_.path().toStdString();
        std::filesystem::create_directories(root + "/prog");
        std::filesystem::create_directories(root + "/" + dataFolderName());
        std::ofstream(root + "/prog/Dofrel.MDB") << "report definitions";
        data::setProgramFolder(root + "/prog");
        gsDataFolder = root + "/" + dataFolderName();
        gsCommonFile = gsDataFolder + "/Common.QDW";
        gsRatesFile = root + "/prog/VELTRARD.MDB";
        gsAgentFile.clear();
        gsPosFile.clear();
        gsReportFile.clear();
        data::createCommonFile(gsCommonFile);
        gdbCommon = ws().openDatabase(gsCommonFile);
        gsAgntNo = "00";
        gnSelAgntSno = gnAgntSno = gnDataAgntSno = 0;
        gnAgntAgrp = 0;
        gnAgencyMenuState = 2;
        gsAdmnPswd.clear();
        ui::glNewMastCode = 1;
        ui::setTerminateHook([] { throw SysError("program ended"); });
        setAgencyServices({});
    }
    void TearDown() override
    {
        setModalRunner({});
        setAgencyServices({});
        kd::data::creationSteps().clear();
        for (dao::Database* d : {&gdbCommon, &gdbAgent, &gdbPos, &gdbRates}) {
            if (*d && d->isOpen()) d->close();
            *d = dao::Database();
        }
        data::setProgramFolder({});
    }

    static dao::Workspace ws() { return dao::Engine::instance().defaultWorkspace(); }

    static long count(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
        const long n = rs.field(0).value().toLong();
        rs.close();
        return n;
    }
    static dao::Variant value(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
        const dao::Variant v = rs.eof() ? dao::Variant(dao::Null) : rs.field(0).value();
        rs.close();
        return v;
    }
    // Closes the next system-error box once it is up and keeps its number text.
    void closeSysErrorSoon()
    {
        auto* t = new QTimer;
        QObject::connect(t, &QTimer::timeout, [this, t] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w->objectName() != "frmSysError") return;
            if (auto* l = w->findChild<QLabel*>("lblMssg1")) sysErrorText = l->text().toStdString();
            if (auto* l = w->findChild<QLabel*>("lblMssg2")) sysErrorText += " | " + l->text().toStdString();
            w->close();
            t->deleteLater();
        });
        t->start(10);
    }
    std::string sysErrorText;

    bool exists(const std::string& name) const { return std::filesystem::exists(gsDataFolder + "/" + name); }

    widgets::ScriptedAnswers answers;
    std::string root;

private:
    QTemporaryDir dir_;
};

}  // namespace kd::masters::testing
