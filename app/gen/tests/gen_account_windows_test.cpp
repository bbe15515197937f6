// A small generated agency opened through the program's real start-up: each
// scheme's account window, opened from its menu, lists the generated accounts.
#include "generated_start.h"
#include "wiring.h"

#include <agency_generator.h>

#include <shell/agntserv.h>
#include <shell/forms.h>
#include <shell/mainwindow.h>
#include <shell/menus.h>
#include <shell/startup.h>

#include <kd/data/lanctrl.h>
#include <ui/browseview.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>
#include <testsupport/qtapp.h>

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace kd {
namespace {

void closeGeneratedFiles()
{
    for (dao::Database* db : {&gdbAgent, &gdbPos, &gdbCommon, &gdbRates})
        if (*db && db->isOpen()) db->close();
}

struct AccountWindowCase {
    const char* menuItem;
    const char* form;  // the window it opens
    int rows;          // the accounts it lists on the agency below
};

// The agency opened through the start-up, the questions windows ask as they
// open turned down and named.
class GeneratedAccountWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ensureApp();
        ASSERT_TRUE(tmp_.isValid());
        opt_.scale = 0.002;  // five accounts of each scheme but RD
        made_ = gen::CreateGeneratedAgency(tmp_.path().toStdString(), opt_.asOf);
        gen::PopulateAgency(opt_);
        closeGeneratedFiles();

        clock_.emplace(opt_.asOf);
        WireProgram();
        GenStartAnswers answers;
        answers.agency = "Ramesh Sharma";
        qApp->installEventFilter(&answers);
        data::modDWLanCtrl::ForgetRebuiltOwners();
        main_.reset(Startup({"kalvodunet", QString::fromStdString(made_.dataFolder)},
                            QString::fromStdString(made_.programFolder)));
        qApp->removeEventFilter(&answers);
        ASSERT_TRUE(main_);
        ASSERT_TRUE(gbAgencyOpen);
        QObject::connect(&dialogWatch_, &QTimer::timeout, [this] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                dialogs_ << m->objectName();
                if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
                else m->close();
            }
        });
        dialogWatch_.start(50);
    }
    void TearDown() override
    {
        dialogWatch_.stop();
        if (main_) {
            main_->CloseAllForms();
            main_->setQuitConfirmed(true);
            main_->close();
            main_.reset();
            AgntServ::CloseAgency();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closeGeneratedFiles();
    }

    QTemporaryDir tmp_;
    gen::GenOptions opt_;
    gen::GeneratedAgency made_;
    std::optional<dao::ClockScope> clock_;
    widgets::ScriptedAnswers sa_;
    std::unique_ptr<frmAppMain> main_;
    QTimer dialogWatch_;
    QStringList dialogs_;
};

TEST_F(GeneratedAccountWindows, EachSchemesAccountWindowListsTheGeneratedAccounts)
{
    frmAppMain* main = main_.get();
    widgets::ScriptedAnswers& sa = sa_;
    const AccountWindowCase cases[] = {
        // RD: the deposit window lists every account, closed ones too.
        {"mnuSubFileRD(3)", "frmRDMlyDeposit", 50},
        // NSC/KVP: every purchase, each with its registration number.
        {"mnuVNSCPurInd(0)", "frmViewNKIPurchase", 10},
        // TD: the interest window lists the three passed accounts still
        // running (one past maturity); the view every account.
        {"mnuSubFD(3)", "frmFDIntTran", 3},
        {"mnuVFDAccount(0)", "frmViewFDAccount", 5},
        // The deposit or transaction windows of the others list every account.
        {"mnuSubFilePPF(4)", "frmPPFAccount", 5},
        {"mnuSubMIS(5)", "frmMISMat", 5},
        {"mnuSubSCSS(5)", "frmSCSSMaturity", 5},
        {"mnuSBAll(2)", "frmSBtran", 5},
        {"mnuSubVDlyRD(0)", "frmVDlyRDAcnt", 5},
    };
    for (const AccountWindowCase& c : cases) {
        SCOPED_TRACE(c.menuItem);
        const shell::MenuEntry* e = shell::findMenuEntry(c.menuItem);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->target, c.form);
        for (const shell::MenuEntry* m = e; m; m = shell::findMenuEntry(m->parent))
            EXPECT_TRUE(main->menuEnabled(m->name)) << m->name << " is greyed";
        std::set<QWidget*> before;
        for (QWidget* w : QApplication::allWidgets()) before.insert(w);
        sa.clear();
        ASSERT_TRUE(shell::openForm(e->target, e->call));
        QCoreApplication::processEvents();
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (!before.count(w) && w->objectName() == c.form) window = w;
        ASSERT_NE(window, nullptr) << "no " << c.form << " was opened";
        int rows = 0;
        for (auto* m : window->findChildren<ui::BrowseModel*>()) rows = std::max(rows, m->rowCount());
        EXPECT_EQ(rows, c.rows);
        for (const widgets::Message& m : sa.messages()) ADD_FAILURE() << "box: " << m.text;
        window->close();
        QCoreApplication::processEvents();
    }
    for (const QString& d : dialogs_) ADD_FAILURE() << "a dialog asked: " << d.toStdString();
}

// Every scheme's menu under File is open on this agency, and every window
// of it opens without an error.
TEST_F(GeneratedAccountWindows, EverySchemesMenuOpensItsWindowsWithoutAnError)
{
    const std::set<std::string> schemeMenus = {"mnuFileNSCKVPIVP", "mnuFileRD", "mnuFilePPF", "mnuFD",
                                               "mnuMIS",           "mnuSB1",    "mnuDailyRD", "mnuSeniorCitizens"};
    for (const std::string& m : schemeMenus)
        EXPECT_TRUE(main_->menuEnabled(m) && main_->menuVisible(m)) << m << " is not open";
    int opened = 0;
    for (const shell::MenuEntry& e : shell::menuTable()) {
        if (!schemeMenus.count(e.parent) || e.kind != shell::MenuKind::Item || e.target.empty() ||
            e.target[0] == '@' || !shell::hasForm(e.target) || !main_->menuEnabled(e.name) ||
            !main_->menuVisible(e.name))
            continue;
        SCOPED_TRACE(e.name + " (" + e.target + ")");
        std::set<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets()) before.insert(w);
        sa_.clear();
        try {
            shell::openForm(e.target, e.call);
            ++opened;
        } catch (const std::exception& x) {
            ADD_FAILURE() << "error: " << x.what();
        }
        QCoreApplication::processEvents();
        for (const widgets::Message& m : sa_.messages())
            for (const char* bad : {"Error", "Err No.", "could not"})
                EXPECT_EQ(m.text.find(bad), std::string::npos) << "box: " << m.text;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!before.count(w) && w != main_.get() && w->isVisible()) w->close();
        main_->CloseAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Every item of the eight menus (NSC/KVP 4, RD 14, PPF 14, TD 6, MIS 7,
    // SB 5, daily collection 4, SCSS 8) but the certificates' conversion, which is hidden.
    EXPECT_EQ(opened, 62);
}

}  // namespace
}  // namespace kd
