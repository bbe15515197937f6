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

TEST(GeneratedAccountWindows, EachSchemesAccountWindowListsTheGeneratedAccounts)
{
    test::ensureApp();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    gen::GenOptions opt;
    opt.scale = 0.002;  // five accounts of each scheme but RD
    const gen::GeneratedAgency made = gen::CreateGeneratedAgency(tmp.path().toStdString(), opt.asOf);
    gen::PopulateAgency(opt);
    closeGeneratedFiles();

    dao::ClockScope clock(dao::Date::fromYmd(2026, 12, 15));
    WireProgram();
    widgets::ScriptedAnswers sa;
    GenStartAnswers answers;
    answers.agency = "Ramesh Sharma";
    qApp->installEventFilter(&answers);
    data::modDWLanCtrl::ForgetRebuiltOwners();
    std::unique_ptr<frmAppMain> main(
        Startup({"kalvodunet", QString::fromStdString(made.dataFolder)}, QString::fromStdString(made.programFolder)));
    qApp->removeEventFilter(&answers);
    ASSERT_TRUE(main);
    ASSERT_TRUE(gbAgencyOpen);

    // A dialog waiting for an answer is closed and named.
    QStringList dialogs;
    QTimer dialogWatch;
    QObject::connect(&dialogWatch, &QTimer::timeout, [&dialogs] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            dialogs << m->objectName();
            if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            else m->close();
        }
    });
    dialogWatch.start(50);

    const AccountWindowCase cases[] = {
        // NSC/KVP: every purchase, each with its registration number.
        {"mnuVNSCPurInd(0)", "frmViewNKIPurchase", 10},
        // TD: the interest window lists the three passed accounts still
        // running (one past maturity); the view every account.
        {"mnuSubFD(3)", "frmFDIntTran", 3},
        {"mnuVFDAccount(0)", "frmViewFDAccount", 5},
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
    for (const QString& d : dialogs) ADD_FAILURE() << "a dialog asked: " << d.toStdString();

    main->CloseAllForms();
    main->setQuitConfirmed(true);
    main->close();
    main.reset();
    AgntServ::CloseAgency();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    closeGeneratedFiles();
}

}  // namespace
}  // namespace kd
