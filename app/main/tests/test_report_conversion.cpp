// An agency whose report file a release older made: the opening brings it
// up to the shipped definitions, keeps a copy and says where.
#include "generated_start.h"
#include "wiring.h"

#include <agency_generator.h>

#include <shell/agntserv.h>
#include <shell/mainwindow.h>

#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>
#include <testsupport/qtapp.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>

namespace kd {
namespace {

// Runs the whole program three times on one generated agency to try the conversion of its report
// file. The first run leaves a current file, which the test then marks as older by hand; the
// second must convert it, and the third must leave it alone. The runs share the global database
// handles, so each step closes them before the next opens or edits a file.
class ReportConversionAtOpening : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ensureApp();
        ASSERT_TRUE(tmp_.isValid());
        made_ = gen::CreateGeneratedAgency(tmp_.path().toStdString(), opt_.asOf);
        closeAll();
    }
    // Runs after a failed ASSERT too, and before tmp_ is destroyed, so the handles are closed when
    // the folder is removed.
    void TearDown() override { closeAll(); }
    static void closeAll()
    {
        for (dao::Database* db : {&gdbAgent, &gdbPos, &gdbCommon, &gdbRates})
            if (*db && db->isOpen()) db->close();
    }

    // Starts the program on the agency and closes it again.
    void openAndClose(widgets::ScriptedAnswers& sa)
    {
        (void)sa;
        // The caller's ScriptedAnswers is not read here: it only has to be alive during the run to
        // collect the boxes.
        GenStartAnswers answers;
        std::unique_ptr<frmAppMain> main = StartGeneratedProgram(made_, QString::fromStdString(made_.agencyName), answers);
        ASSERT_TRUE(main);
        ASSERT_TRUE(gbAgencyOpen);
        main->CloseAllForms();
        main->setQuitConfirmed(true);
        main->close();
        main.reset();
        AgntServ::CloseAgency();
        // No event loop runs here, so deletions put off with deleteLater are carried out by hand
        // before the files close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closeAll();
    }

    dao::Database openReportFile(const std::string& path)
    {
        dao::OpenOptions o;
        o.password = data::databasePassword(data::FileKind::Report);
        return dao::Engine::instance().defaultWorkspace().openDatabase(path, o);
    }

    QTemporaryDir tmp_;
    gen::GenOptions opt_;
    gen::GeneratedAgency made_;
};

TEST_F(ReportConversionAtOpening, OlderReportFileIsConvertedWithACopyKept)
{
    dao::ClockScope clock(dao::Date::fromYmd(2026, 12, 15));
    WireProgram();
    {
        widgets::ScriptedAnswers first;
        openAndClose(first);
    }
    const std::string reportFile = gsReportFile;
    ASSERT_TRUE(std::filesystem::exists(reportFile));
    std::string shippedVersion;
    {
        dao::Database db = openReportFile(reportFile);
        // Read before it is overwritten, so the later check follows whatever version ships.
        shippedVersion = db.property("VersionNo").toString();
        // as the release before left it: its version, an A4 of another name
        db.setProperty("VersionNo", dao::Variant(std::string("3.0.100")));
        // A changed row shows whether the contents are brought up to date, not just the version
        // number.
        db.execute("UPDATE PaperSizes SET PaperSize_Name = 'A4 as it was' WHERE PaperSize_Code = 9");
        db.close();
    }
    // An empty version would let the comparison after the conversion pass without proving
    // anything.
    ASSERT_FALSE(shippedVersion.empty());

    widgets::ScriptedAnswers sa;
    openAndClose(sa);

    // The copy lies beside the report file: Report.abc would give Report_00001.Tmp.
    const std::string backup =
        (std::filesystem::path(reportFile).parent_path() / (std::filesystem::path(reportFile).stem().string() + "_00001.Tmp"))
            .string();
    EXPECT_TRUE(std::filesystem::exists(backup));
    bool told = false;
    // The notice of the copy is the one box allowed; any other fails the test.
    for (const widgets::Message& m : sa.messages()) {
        if (m.text.find("Your Original Report Database is copied to File : " + backup) != std::string::npos)
            told = true;
        else
            ADD_FAILURE() << "box: " << m.text;
    }
    EXPECT_TRUE(told);
    dao::Database db = openReportFile(reportFile);
    EXPECT_EQ(db.property("VersionNo").toString(), shippedVersion);
    dao::Recordset rs = db.openRecordset("SELECT PaperSize_Name FROM PaperSizes WHERE PaperSize_Code = 9",
                                         dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs.value("PaperSize_Name").toString(), "A4 210 x 297 mm");
    rs.close();
    db.close();

    // current now: the next opening leaves it alone
    widgets::ScriptedAnswers again;
    openAndClose(again);
    EXPECT_TRUE(again.messages().empty());
    // A second conversion would show here as a copy with the next number.
    EXPECT_FALSE(std::filesystem::exists(
        (std::filesystem::path(reportFile).parent_path() / (std::filesystem::path(reportFile).stem().string() + "_00002.Tmp"))));
}

}  // namespace
}  // namespace kd
