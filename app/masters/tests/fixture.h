/*
 * Gives each test a scratch folder with its own common file and turns the places where the program
 * would wait for a user or end into calls a test controls. SetUp sets the paths first, then makes
 * and opens the common file and resets the globals that outlive a test; TearDown drops the
 * handlers and closes the databases before the folder is deleted. Agency services and the end of
 * the program go through replaceable providers, so a test hands in functions and later checks the
 * rows, globals and scripted answers.
 */
#pragma once
// A fresh data folder with a new common file open in gdbCommon, the current
// agency cleared, message boxes answered by script and the fatal-error box
// turned into an exception.

#include "../../data/tests/made_data_files.h"

#include <masters/agency_record.h>
#include <masters/services.h>

#include <kd/data/agency_file.h>
#include <kd/data/common_file.h>
#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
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
#include <functional>
#include <memory>
#include <fstream>
#include <stdexcept>
#include <string>

namespace kd::masters::testing {

// Thrown in place of ending the program, so a test can expect it with EXPECT_THROW and carry on.
struct SysError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the program does after the system-error box, as a test wants it.
class ProgramEndBy final : public ui::ProgramEnd {
public:
    explicit ProgramEndBy(std::function<void()> act) : act_(std::move(act)) {}
    void afterSystemError() override { act_(); }

private:
    std::function<void()> act_;
};
// Replaces the handler set before. Whatever act captures by reference must live until the next
// replacement, so a test that captures its locals has to put a plain handler back before it
// returns.
inline void endProgramBy(std::function<void()> act)
{
    ui::programEnd().provide(std::make_shared<ProgramEndBy>(std::move(act)));
}

// The agency services a test answers; one left empty does what no service
// would (nothing, a refusal; showForm: a child of the main window).
struct AgencyServiceCalls {
    std::function<void(int agntSno)> openAgency;
    std::function<void()> closeAgency;
    std::function<bool(int mode, std::string& text)> login;
    std::function<void(const std::string& password)> savePassword;
    std::function<bool(long bit)> hasAdmnBit;
    std::function<void(int agntSno)> makeAgentCurrent;
    std::function<void()> agencyRenamed;
    std::function<void(QWidget* form, bool topLevel)> showForm;
};

class AgencyServicesOf final : public AgencyServices {
public:
    explicit AgencyServicesOf(AgencyServiceCalls calls) : c_(std::move(calls)) {}
    void openAgency(int sno) override
    {
        if (c_.openAgency) c_.openAgency(sno);
    }
    void closeAgency() override
    {
        if (c_.closeAgency) c_.closeAgency();
    }
    bool login(int mode, std::string& text) override { return c_.login && c_.login(mode, text); }
    void savePassword(const std::string& pw) override
    {
        if (c_.savePassword) c_.savePassword(pw);
    }
    bool hasAdmnBit(long bit) override { return c_.hasAdmnBit && c_.hasAdmnBit(bit); }
    void makeAgentCurrent(int sno) override
    {
        if (c_.makeAgentCurrent) c_.makeAgentCurrent(sno);
    }
    void agencyRenamed() override
    {
        if (c_.agencyRenamed) c_.agencyRenamed();
    }
    void showForm(QWidget* form, bool topLevel) override
    {
        if (c_.showForm) c_.showForm(form, topLevel);
        else shell::addChild(form, topLevel ? shell::formflag::TopLevel : 0u);
    }

private:
    AgencyServiceCalls c_;
};
// Replaces the whole set of services, not single ones: functions left empty in calls do not fall
// back to those of an earlier set.
inline void useAgencyServices(AgencyServiceCalls calls)
{
    agencyServices().provide(std::make_shared<AgencyServicesOf>(std::move(calls)));
}

// The group "North Group", its year from 01/04/2026, stored; its number.
inline std::int16_t storeNorthGroup()
{
    GroupRecord g;
    g.name = "North Group";
    g.finYearB = dao::Date::fromYmd(2026, 4, 1);
    return StoreGroup(g, gdbCommon);
}

// Base of the form and record tests. The globals it resets belong to the process, so a value left
// by one test would otherwise be seen by the next.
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
        // The folder name is part of the key, so a file made for one folder name is not reused for
        // another.
        makeOrCopy("common|" + dataFolderName(), {dataFolderName() + "/Common.QDW"},
                   [] { data::createCommonFile(gsCommonFile); });
        gdbCommon = ws().openDatabase(gsCommonFile);
        gsAgntNo = "00";
        gnSelAgntSno = gnAgntSno = gnDataAgntSno = 0;
        gnAgntAgrp = 0;
        gnAgencyMenuState = 2;
        gsAdmnPswd.clear();
        ui::glNewMastCode = 1;
        // The default for tests that expect a system error; it throws out of the code that raised
        // the error.
        endProgramBy([] { throw SysError("program ended"); });
        agencyServices().clear();
    }
    void TearDown() override
    {
        // Cleared first, because a runner usually captures locals of the test that has just
        // returned.
        setModalRunner({});
        agencyServices().clear();
        kd::data::creationSteps().clear();
        // Each database is closed and its handle emptied here, while the files still exist; dir_
        // removes the folder only when the fixture object is destroyed.
        for (dao::Database* d : {&gdbCommon, &gdbAgent, &gdbPos, &gdbRates}) {
            if (*d && d->isOpen()) d->close();
            *d = dao::Database();
        }
        data::setProgramFolder({});
    }

    static dao::Workspace ws() { return dao::Engine::instance().defaultWorkspace(); }

    // The group of storeNorthGroup with the scheme file open, as the office forms need it.
    void openOneGroupAgency()
    {
        storeNorthGroup();
        // The 03 in the name is the number of the group just stored, the first one in a new common
        // file.
        if (!gdbPos || !gdbPos.isOpen()) gdbPos = ws().openDatabase(gsDataFolder + "/POS03.QDW");
    }

    // The scratch folder's `files`, made by `make` or copied from an earlier case's.
    void makeOrCopy(const std::string& key, const std::vector<std::string>& files, const std::function<void()>& make)
    {
        data::testing::makeOrCopy(key, root, files, make);
    }

    // For Count(*) queries, which give one row even over an empty table; the first field is read
    // without a look at eof().
    static long count(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
        const long n = rs.field(0).value().toLong();
        rs.close();
        return n;
    }
    // Gives the first field of the first row. No row and a stored Null both come back as Null, so
    // use count() to tell them apart.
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
        // Call this before the code that raises the box. The timer ticks every 10 ms, also inside
        // the box's own event loop, and passes over other modal windows until frmSysError is up;
        // then it reads the two labels, closes the box and deletes itself.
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
    // The texts of the two labels joined by " | ": the termination number, then the procedure
    // name.
    std::string sysErrorText;

    bool exists(const std::string& name) const { return std::filesystem::exists(gsDataFolder + "/" + name); }

    widgets::ScriptedAnswers answers;
    std::string root;

private:
    QTemporaryDir dir_;
};

}  // namespace kd::masters::testing
