// The program's version checks as the agency services call them: a failed
// step is told after its rollback, through the message component, with the
// step and its file named; the status line gets its standing text back; a
// refused common file is said in the program's own words.
#include "check_fixture.h"

#include <upgrade/database_upgrade_service.h>

#include <shell/mainwindow.h>

#include <QLabel>

#include <gtest/gtest.h>

namespace kd::upgrade::testing {
namespace {

UpgradeOptions csNoOps() {
    UpgradeOptions o;
    static std::vector<std::string> names = everyLadderStep();
    for (const std::string& n : names) o.extraSteps.push_back({n.c_str(), [](StepFiles&) {}});
    return o;
}

class UpgradeService : public UpgradeFilesTest {};

TEST_F(UpgradeService, ARefusedCommonFileIsSaidAndEndsTheStart) {
    setStamp(1, stampOf(2, 0, 0));
    DatabaseUpgradeService service(csNoOps());
    EXPECT_FALSE(service.checkCommonDbVersion());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Trying to run Older Version  Use version 2.0.0");
    EXPECT_EQ(answers.last().title, "KALVO DUNET");
    EXPECT_EQ(answers.last().style, widgets::msgbox::Information);
}

TEST_F(UpgradeService, AFailedStepIsToldAfterItsRollbackAndTheAgencyStaysShut) {
    makeAgencyFiles();
    addAgent(3, 2, stampOf(1, 0, 100));
    gnSelAgntSno = gnDataAgntSno = 3;
    frmAppMain main;
    answers.clear();  // the main window's own question
    main.statusLine()->setText("Ready");
    QString seenDuring;
    UpgradeOptions o = csNoOps();
    o.extraSteps.insert(o.extraSteps.begin(), NamedStep{"DBCreate.ConvertSisMaster", [](StepFiles&) {
                                                            throw StepError("SISMaster could not be rebuilt");
                                                        }});
    DatabaseUpgradeService service(o);
    answers.onMessage([&](const widgets::Message&) {
        // said once the transaction let the files go, with the line restored
        EXPECT_FALSE(dao::anyTransactionOpen());
        seenDuring = main.statusLine()->text();
    });
    EXPECT_FALSE(service.checkAgencyDbVersion());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_NE(answers.last().text.find("Step DBCreate.ConvertSisMaster failed on POS02.QDW"),
              std::string::npos)
        << answers.last().text;
    EXPECT_NE(answers.last().text.find("SISMaster could not be rebuilt"), std::string::npos);
    EXPECT_EQ(seenDuring, "Ready");
    EXPECT_EQ(main.statusLine()->text(), "Ready");
    EXPECT_EQ(stampOfRow(3), stampOf(1, 0, 100));
}

TEST_F(UpgradeService, ACurrentAgencyOpensSilentlyAndTheLineShowedTheSteps) {
    makeAgencyFiles();
    addAgent(3, 2, stampOf(1, 1, 70));
    gnSelAgntSno = gnDataAgntSno = 3;
    frmAppMain main;
    answers.clear();  // the main window's own question
    main.statusLine()->setText("Ready");
    UpgradeOptions o = csNoOps();
    static QString shown;
    shown.clear();
    o.extraSteps.insert(o.extraSteps.begin(), NamedStep{"modLic_Conv.UpgradeFamilyFields", [](StepFiles&) {
                                                            if (frmAppMain* m = frmAppMain::instance())
                                                                shown = m->statusLine()->text();
                                                        }});
    DatabaseUpgradeService service(o);
    EXPECT_TRUE(service.checkAgencyDbVersion());
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(shown, "Upgrading: modLic_Conv.UpgradeFamilyFields");
    EXPECT_EQ(main.statusLine()->text(), "Ready");
}

TEST_F(UpgradeService, AMissingOwnerRowKeepsTheAgencyShutWithTheOldMessage) {
    makeAgencyFiles();
    addAgent(4, 9, stampOf(1, 0, 150));
    gnSelAgntSno = 4;
    gnDataAgntSno = 9;
    DatabaseUpgradeService service(csNoOps());
    EXPECT_FALSE(service.checkAgencyDbVersion());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Error Main_Agnt not found");
    EXPECT_EQ(stampOfRow(4), stampOf(1, 0, 150));
}

}  // namespace
}  // namespace kd::upgrade::testing
