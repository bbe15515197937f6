// A small generated agency through the program's real start-up: it opens
// and signs in asking nothing, a due deposit posts through the RD deposit
// posting, the accounts on file are in the states the generator reports, and
// every report form of the Reports menus prints on the shipped definitions,
// on an agency large enough that the main lists run to several pages, with
// no printed text covering another.
#include "generated_start.h"
#include "wiring.h"

#include <agency_generator.h>

#include <rd/deposit.h>

#include <shell/agency_state.h>
#include <shell/agntserv.h>
#include <shell/forms.h>
#include <shell/mainwindow.h>
#include <shell/menus.h>
#include <shell/selectdialog.h>
#include <shell/startup.h>
#include <shell/sysadmn.h>

#include <kd/data/lanctrl.h>
#include <quillon/device_pagestore.h>
#include <quillon/preview_window.h>
#include <reporttest/golden_pages.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>
#include <testsupport/qtapp.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kd {
namespace {

long genCount(dao::Database& db, const std::string& sql, std::vector<dao::Variant> args = {})
{
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, args);
    const long n = rs.field(0).value().toLong();
    rs.close();
    return n;
}

// The widgets of a kind there are now.
template <class W>
std::set<W*> widgetsOf()
{
    std::set<W*> out;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<W*>(w)) out.insert(f);
    return out;
}

void closeFiles()
{
    for (dao::Database* db : {&gdbAgent, &gdbPos, &gdbCommon, &gdbRates})
        if (*db && db->isOpen()) db->close();
}

class GeneratedAgency : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ensureApp();
        ASSERT_TRUE(tmp_.isValid());
        opt_.scale = scale();
        made_ = gen::CreateGeneratedAgency(tmp_.path().toStdString(), opt_.asOf);
        counts_ = gen::PopulateAgency(opt_);
        closeFiles();
    }
    void TearDown() override { closeFiles(); }
    // 40 clients, 50 RD accounts: every state of an RD account, each list a page.
    virtual double scale() const { return 0.002; }

    QTemporaryDir tmp_;
    gen::GenOptions opt_;
    gen::GeneratedAgency made_;
    gen::GenCounts counts_;
};

// The same agency five times over (200 clients, 250 RD accounts): the
// account lists run to several pages.
class GeneratedAgencyOfPages : public GeneratedAgency {
protected:
    double scale() const override { return 0.01; }
};

TEST_F(GeneratedAgency, OpensThroughStartUpAskingNothingAndTakesADueDeposit)
{
    dao::ClockScope clock(dao::Date::fromYmd(2026, 12, 15));
    WireProgram();
    widgets::ScriptedAnswers sa;  // any box would be recorded
    GenStartAnswers answers;
    std::unique_ptr<frmAppMain> main = StartGeneratedProgram(made_, "Ramesh Sharma", answers);
    ASSERT_TRUE(main);
    ASSERT_TRUE(gbAgencyOpen);
    EXPECT_EQ(gnAgntSno, 4);
    EXPECT_EQ(gnDataAgntSno, 3);
    EXPECT_EQ(gsAgntName, "Ramesh Sharma");
    EXPECT_EQ(gsLoginName, "root");
    EXPECT_FALSE(answers.shown.contains("frmAgency")) << "the new-agency form was shown";
    for (const widgets::Message& m : sa.messages()) ADD_FAILURE() << "box: " << m.text;

    // The first running account: Rs. 1000 a month, opened 27/09/2026 and due 27/12/2026.
    ASSERT_EQ(counts_.firstDueId, 1);
    const long before = genCount(gdbPos, "SELECT Count(*) FROM RD_Tran");
    schemes::rd::clsRDDeposit dep({}, gdbPos);
    dep.init(1, 0);
    ASSERT_EQ(dep.account("FUP_Date").toDate().dateOnly().toDmy(), "27/12/2026");
    schemes::rd::RDDepositArgs a;
    a.dueDate = dao::Date::fromYmd(2026, 12, 27);
    a.depoDate = dao::Date::fromYmd(2026, 12, 15);
    a.amount = dao::Currency::fromWhole(1000);
    a.months = 1;
    dep.RDDeposit(a);
    EXPECT_EQ(genCount(gdbPos, "SELECT Count(*) FROM RD_Tran"), before + 1);
    dao::Recordset t = gdbPos.openRecordset(
        "SELECT Tran_Date, Tran_Amt, Tran_Type, Depo_By FROM RD_Tran WHERE Tran_Idno = ?", dao::RecordsetType::Snapshot,
        dao::opt::None, {dep.tranId()});
    ASSERT_FALSE(t.eof());
    EXPECT_EQ(t.value("Tran_Date").toDate().dateOnly().toDmy(), "15/12/2026");
    EXPECT_EQ(t.value("Tran_Amt").toCurrency(), dao::Currency::fromWhole(1000));
    EXPECT_EQ(t.value("Tran_Type").toLong(), 1);
    EXPECT_EQ(t.value("Depo_By").toLong(), 2);
    t.close();
    EXPECT_EQ(dep.account("FUP_Date").toDate().dateOnly().toDmy(), "27/01/2027");
    EXPECT_EQ(dep.account("Deno_Cnt").toLong(), 4);

    main->CloseAllForms();
    main->setQuitConfirmed(true);
    main->close();
    main.reset();
    AgntServ::CloseAgency();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The commission and incentive views of the Views menu open from their
// items in the running program, each a fresh window of its own name.
TEST_F(GeneratedAgency, TheCommissionAndIncentiveViewsOpenFromTheViewsMenu)
{
    dao::ClockScope clock(dao::Date::fromYmd(2026, 12, 15));
    WireProgram();
    widgets::ScriptedAnswers sa;
    GenStartAnswers answers;
    std::unique_ptr<frmAppMain> main = StartGeneratedProgram(made_, "Ramesh Sharma", answers);
    ASSERT_TRUE(main);
    ASSERT_TRUE(gbAgencyOpen);
    const struct {
        const char* item;
        const char* form;
        const char* caption;
    } cases[] = {
        {"mnuSubViewsPPF(3)", "frmViewPPFCommission", "PPF Commission View"},
        {"mnuSubViewsPPF(4)", "frmViewPPFIncentive", "PPF Incentive"},
        {"mnuSubViewsRD(9)", "frmViewRDCommission", "RD Commission"},
        {"mnuSubViewsRD(10)", "frmViewRDIncentive", "RD Incentive"},
        {"mnuViewSubMIS(6)", "frmVMISComm", "MIS Commission View"},
        {"mnuViewSubMIS(7)", "frmVMISInsentive", "MIS Incentive View"},
        {"mnuViewSubSCSS(6)", "frmViewSCSSComm", "Senior Citizen Scheme Agent Commission "},
        {"mnuViewSubSCSS(7)", "frmViewSCSSInce", "Senior Citizen Agent Incentive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        auto named = [&] {
            std::vector<QWidget*> out;
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == c.form && w->isVisible()) out.push_back(w);
            return out;
        };
        ASSERT_TRUE(named().empty());
        main->runCommand(c.item);
        QCoreApplication::processEvents();
        const std::vector<QWidget*> shown = named();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown.front()->windowTitle().toStdString(), c.caption);
        // A second click, a second window.
        main->runCommand(c.item);
        QCoreApplication::processEvents();
        EXPECT_EQ(named().size(), 2u);
    }
    for (const widgets::Message& m : sa.messages()) ADD_FAILURE() << "box: " << m.text;

    main->CloseAllForms();
    main->setQuitConfirmed(true);
    main->close();
    main.reset();
    AgntServ::CloseAgency();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(GeneratedAgency, TheFilesHoldTheAccountsInTheStatesReported)
{
    EXPECT_EQ(counts_.rdAccounts, 50);
    EXPECT_EQ(counts_.running, 30);
    EXPECT_EQ(counts_.inDefault, 4);
    EXPECT_EQ(counts_.paidAhead, 3);
    EXPECT_EQ(counts_.matured, 3);
    EXPECT_EQ(counts_.closed, 10);
    ASSERT_EQ(counts_.dueIds.size(), 30u);
    EXPECT_EQ(counts_.lastDueId - counts_.firstDueId, 29);

    dao::Database pos = dao::Engine::instance().defaultWorkspace().openDatabase(made_.posFile);
    const dao::Date month = dao::Date::fromYmd(2026, 12, 1), next = dao::Date::fromYmd(2027, 1, 1);
    const dao::Date asOf = dao::Date::fromYmd(2026, 12, 15);
    // Running: open, before maturity, due in December 2026; exactly the numbers
    // reported but one, whose December instalment the standing-instruction run paid.
    EXPECT_EQ(genCount(pos, "SELECT Count(*) FROM RD_Main WHERE Status = 1 AND FUP_Date >= ? AND FUP_Date < ? AND "
                            "Mat_Date > ? AND RD_IdNo BETWEEN ? AND ?",
                       {month, next, asOf, counts_.firstDueId, counts_.lastDueId}),
              29);
    EXPECT_EQ(genCount(pos, "SELECT Count(*) FROM RD_Main WHERE Status = 1 AND FUP_Date >= ? AND FUP_Date < ?",
                       {month, next}),
              29);
    // In default: three or more months unpaid, not yet matured.
    EXPECT_EQ(genCount(pos, "SELECT Count(*) FROM RD_Main WHERE Status = 1 AND FUP_Date < ? AND Mat_Date > ?",
                       {dao::Date::fromYmd(2026, 10, 1), asOf}),
              4);
    // Paid ahead: next due after December.
    EXPECT_EQ(genCount(pos, "SELECT Count(*) FROM RD_Main WHERE Status = 1 AND FUP_Date >= ?", {next}), 3 + 1);
    // Matured and not closed: all sixty paid, past maturity.
    // One matured account was paid into savings by its standing instruction.
    EXPECT_EQ(genCount(pos, "SELECT Count(*) FROM RD_Main WHERE Status = 1 AND Deno_Cnt = 60 AND Mat_Date < ?", {asOf}),
              2);
    // Closed at maturity, with the closing written.
    EXPECT_EQ(genCount(pos, "SELECT Count(*) FROM RD_Main WHERE Status = 3 AND Deno_Cnt = 60 AND AcMat_Date <= ?",
                       {asOf}),
              10 + 1);
    EXPECT_EQ(genCount(pos, "SELECT Count(*) FROM RD_Main"), 50);
    EXPECT_EQ(genCount(pos, "SELECT Count(*) FROM RD_Tran"), counts_.instalments);
    pos.close();
}

// Every report form the Reports menus reach on this agency is pressed OK once
// as it opens, with every account it lists ticked: through the program's own
// engine and the definitions the build ships, the first OK finds its
// definition without asking (no chooser) and either prints a preview with
// pages or says the form's or the report's own reason; no error reaches the
// user. The RD lists this agency has rows for print, the long ones on
// several pages, and on no page of any report does a printed text cover
// another (a heading running into the next, a footer drawn into a row).
TEST_F(GeneratedAgencyOfPages, EveryReportFormPrintsOnItsFirstOk)
{
    ASSERT_TRUE(std::filesystem::exists(QCoreApplication::applicationDirPath().toStdString() + "/Dofrel.MDB"))
        << "the built report definitions";
    dao::ClockScope clock(dao::Date::fromYmd(2026, 12, 15));
    WireProgram();
    widgets::ScriptedAnswers sa;
    GenStartAnswers answers;
    std::unique_ptr<frmAppMain> main = StartGeneratedProgram(made_, "Ramesh Sharma", answers);
    ASSERT_TRUE(main);
    ASSERT_TRUE(gbAgencyOpen);

    // A dialog waiting for an answer (the definition chooser, say) is closed and named.
    QStringList dialogs;
    QTimer dialogWatch;
    QObject::connect(&dialogWatch, &QTimer::timeout, [&dialogs] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            dialogs << m->objectName() + " \"" + m->windowTitle() + "\"";
            if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            else m->close();
        }
    });
    dialogWatch.start(50);

    // Items the user can reach: under Reports, enabled and shown with every menu above them.
    auto reachable = [&main](const shell::MenuEntry& e) {
        if (e.kind != shell::MenuKind::Item || e.target.empty() || e.target[0] == '@' || !shell::hasForm(e.target))
            return false;
        for (const shell::MenuEntry* m = &e; m; m = shell::findMenuEntry(m->parent)) {
            if (!main->menuEnabled(m->name) || !main->menuVisible(m->name)) return false;
            if (m->parent == "mnuReportsNRP") return true;
        }
        return false;
    };
    std::map<std::string, int> pagesOf;  // menu item: pages of its preview (0: none)
    for (const shell::MenuEntry& e : shell::menuTable()) {
        if (!reachable(e)) continue;
        SCOPED_TRACE(e.name + " (" + e.target + ")");
        sa.clear();
        dialogs.clear();
        const std::set<ui::frmRptParams*> formsBefore = widgetsOf<ui::frmRptParams>();
        const std::set<quillon::frmRptPreview*> previewsBefore = widgetsOf<quillon::frmRptPreview>();
        ui::frmRptParams* form = nullptr;
        try {
            shell::openForm(e.target, e.call);
            QCoreApplication::processEvents();
            for (ui::frmRptParams* f : widgetsOf<ui::frmRptParams>())
                if (!formsBefore.count(f) && f->isVisible()) form = f;
            if (form) {
                for (const ui::RptParam& p : form->desc().params)
                    if (QPushButton* all = form->allButton(p.name); all && all->isVisible()) all->click();
                if (form->cmdOk->isEnabled()) form->cmdOk->click();
                QCoreApplication::processEvents();
            }
        } catch (const std::exception& x) {
            ADD_FAILURE() << "error: " << x.what();
        }
        for (const widgets::Message& m : sa.messages())
            for (const char* bad : {"Error", "Err No.", "Not Found", "could not"})
                EXPECT_EQ(m.text.find(bad), std::string::npos) << "box: " << m.text;
        for (const QString& d : dialogs) ADD_FAILURE() << "a dialog asked: " << d.toStdString();
        int pages = 0;
        for (quillon::frmRptPreview* p : widgetsOf<quillon::frmRptPreview>())
            if (!previewsBefore.count(p)) {
                pages = p->TotalPages();
                EXPECT_GT(pages, 0) << "an empty preview";
                if (p->Pages()) {
                    EXPECT_EQ(reporttest::firstOverlap(*p->Pages()), "") << p->windowTitle().toStdString();
                }
                p->close();
            }
        if (form) pagesOf[e.name] = pages;
        if (form && widgetsOf<ui::frmRptParams>().count(form)) form->close();
        main->CloseAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    dialogWatch.stop();

    // The RD account-holder list, pay-in list, pending list, lapsed accounts,
    // the three maturity lists, and the SB account list.
    for (const char* item : {"mnuPrRAcnt", "mnuPrRDDeposit", "mnuPrPending", "mnuprRDLapsDtl", "MnuPrMatDetail",
                             "mnuPRMatIn", "mnuPRDueMatDtl", "mnuRptSBAll(0)"}) {
        ASSERT_TRUE(pagesOf.count(item)) << item << " was not reached";
        EXPECT_GT(pagesOf[item], 0) << item;
    }
    // On this agency the account-holder list printed 14 pages, the pay-in
    // list 100, the pending list 8, the maturity lists 3, 9 and 200, and the
    // lapsed list and the SB account list one; every page of each was checked
    // for covering texts above. (The RD ledger print has no such form.)
    for (const char* item : {"mnuPrRAcnt", "mnuPrRDDeposit", "mnuPrPending", "MnuPrMatDetail", "mnuPRMatIn",
                             "mnuPRDueMatDtl"})
        EXPECT_GT(pagesOf[item], 1) << item << " printed on one page";

    main->CloseAllForms();
    main->setQuitConfirmed(true);
    main->close();
    main.reset();
    AgntServ::CloseAgency();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace kd
