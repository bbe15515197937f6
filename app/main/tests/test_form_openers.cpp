// In the wired program every picker's "new" and "change" request reaches a
// form: the agency selection, the quick client entry, the family and client
// masters and the code-list editor are registered under the names the form
// kit opens them by, and each opens the real window.
#include "wiring.h"

#include <commission/branch_wise_form.h>
#include <commission/pr_commission.h>
#include <commission/comm_bill_form.h>
#include <masters/services.h>

#include <kd/data/agency_file.h>
#include <kd/data/common_file.h>
#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rates_schema.h>
#include <kd/data/scheme_tables.h>
#include <shell/forms.h>
#include <shell/menus.h>
#include <shell/sysadmn.h>
#include <ui/genehelp.h>
#include <ui/picklists.h>
#include <ui/rptparams.h>
#include <ui/uiglobals.h>
#include <ui/entrygrid.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/dao.h>
#include <kit/dialogs.h>
#include <kit/forms.h>

#include <gtest/gtest.h>
#include <testsupport/qtapp.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kd {
namespace {

// The report form a menu entry opened: the new one among the top-level windows.
QPointer<ui::frmRptParams> openedRptForm(const shell::MenuEntry& e)
{
    const QWidgetList before = QApplication::topLevelWidgets();
    QPointer<ui::frmRptParams> form;
    if (!shell::openForm(e.target, e.call)) return form;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<ui::frmRptParams*>(w); f && !before.contains(w)) form = f;
    return form;
}

// The windows named `objectName` that opening the entry twice made (a
// window the main window holds is found among its children too).
std::vector<QPointer<QWidget>> openedTwice(const shell::MenuEntry& e, const char* objectName)
{
    std::vector<QPointer<QWidget>> opened;
    for (int i = 0; i < 2; ++i) {
        const QWidgetList before = QApplication::allWidgets();
        if (!shell::openForm(e.target, e.call)) break;
        QApplication::processEvents();
        for (QWidget* w : QApplication::allWidgets())
            if (!before.contains(w) && w->objectName() == objectName) opened.emplace_back(w);
    }
    return opened;
}

class FormOpenersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ensureApp();
        // Taken out first, so only the wiring can put them back.
        for (const ui::PickerTarget& t : ui::pickerTargets()) {
            if (t.dialog)
                kit::unregisterDialog(t.name);
            else
                shell::unregisterForm(t.name);
        }
        dataFolder = gsDataFolder;
        commonFile = gsCommonFile;
        WireProgram();
        // Signed in as the built-in login: the administrator's windows open too.
        glAdmnRight = 255;
    }
    void TearDown() override
    {
        glAdmnRight = 0;
        masters::setModalRunner({});
        for (dao::Database* d : {&gdbCommon, &gdbAgent}) {
            if (*d && d->isOpen()) d->close();
            *d = dao::Database();
        }
        ui::glNewMastCode = 1;
        gsDataFolder = dataFolder;
        gsCommonFile = commonFile;
    }

    // A common file and an agency file with the client tables, as a running
    // program has them open.
    void openFiles()
    {
        ASSERT_TRUE(dir.isValid());
        const std::string root = dir.path().toStdString();
        gsDataFolder = root;
        gsCommonFile = root + "/Common.QDW";
        data::createCommonFile(gsCommonFile);
        dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
        gdbCommon = ws.openDatabase(gsCommonFile);
        gdbAgent = ws.createDatabase(root + "/AGENT01.QDW");
        data::modLic2Cret::CreateTblFAMILY(gdbAgent);
        data::modLic2Cret::CreateTblINDIVIDUAL(gdbAgent);
        data::modLic2Cret::CreateTblINDV_PADD(gdbAgent);
    }

    // The name of the form inside the modal dialog `open` shows (closed at once).
    static std::string shownForm(const std::function<void()>& open)
    {
        std::string name;
        masters::setModalRunner([&](QDialog* d) {
            for (QWidget* w : d->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (name.empty() && w->objectName().startsWith("frm")) name = w->objectName().toStdString();
            return int(QDialog::Rejected);
        });
        open();
        masters::setModalRunner({});
        return name;
    }

    QTemporaryDir dir;
    std::string dataFolder, commonFile;
};

TEST_F(FormOpenersTest, QuickClientEntryAndCodeListEditorOpenTheirForms)
{
    ASSERT_TRUE(kit::hasDialog(ui::pickerform::Husband));
    ASSERT_TRUE(kit::hasDialog(ui::pickerform::CodeListEditor));
    EXPECT_TRUE(shell::hasForm("frmHusband"));
    openFiles();

    // The husband box's new-entry request opens the quick entry, and an
    // unsaved dialog hands nothing back.
    std::int32_t husband = 1;
    bool ask = true, changed = true;
    EXPECT_EQ(shownForm([&] { ui::modComnNscL::AddHusbandQuick(nullptr, husband, ask, changed); }), "frmHusband");
    EXPECT_FALSE(changed);
    EXPECT_EQ(husband, 1);

    dao::Variant code(1);
    EXPECT_EQ(shownForm([&] { ui::modComnNscL::ShowGeneHelp(7, code, true, nullptr, false); }), "frmGeneHelp");
    EXPECT_EQ(code.toLong(), 1);
}

TEST_F(FormOpenersTest, FamilyAndClientMastersAreWired)
{
    for (const char* form : {"frmFamily", "frmIndividual", "frmsubname"}) EXPECT_TRUE(shell::hasForm(form)) << form;
}

// File > Family and File > Individual Information each open another window
// on every click: an agent keeps one client open while he enters the next.
TEST_F(FormOpenersTest, FamilyAndClientItemsOpenANewWindowEachTime)
{
    openFiles();
    const long savedEdit = glEditRight;
    glEditRight = 1 | 2 | 4;  // may keep families and clients
    const struct {
        const char* item;
        const char* form;
    } cases[] = {{"mnuGroupFamilyInformation", "frmFamily"}, {"mnuIndividualInformation", "frmIndividual"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const shell::MenuEntry* e = shell::findMenuEntry(c.item);
        ASSERT_NE(e, nullptr);
        const std::vector<QPointer<QWidget>> opened = openedTwice(*e, c.form);
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_NE(opened[0], opened[1]);
        for (const QPointer<QWidget>& w : opened) {
            ASSERT_FALSE(w.isNull());
            EXPECT_TRUE(w->isVisible());
        }
        for (const QPointer<QWidget>& w : opened) delete w.data();
    }
    glEditRight = savedEdit;
}

// Every form and dialog the pickers open by name is registered by the
// program's wiring: one left out would leave its picker doing nothing.
TEST_F(FormOpenersTest, EveryNameThePickersOpenIsRegistered)
{
    ASSERT_FALSE(ui::pickerTargets().empty());
    for (const ui::PickerTarget& t : ui::pickerTargets()) {
        if (t.dialog)
            EXPECT_TRUE(kit::hasDialog(t.name)) << "dialog " << t.name;
        else
            EXPECT_TRUE(kit::hasForm(t.name)) << "form " << t.name;
    }
    // The agency dialog is the shell's, registered by the program itself.
    EXPECT_TRUE(kit::hasDialog("frmAgntSele"));
}

// Every item of the menus (File, Views and Reports of every scheme, the
// designer) reaches a registered window; an item
// whose target is missing stays greyed out. The windows not built yet are
// named here, so that a new item without its window is caught, and one of
// them once built must leave the list.
TEST_F(FormOpenersTest, MenuItemsOfBuiltWindowsReachThem)
{
    // Every menu item's window is built; a new item without one goes here.
    const std::set<std::string> notYetBuilt = {};
    int checked = 0;
    for (const shell::MenuEntry& e : shell::menuTable()) {
        // Main-window commands ('@') are the window's own; an empty target does nothing.
        if (e.kind != shell::MenuKind::Item || e.target.empty() || e.target.front() == '@') continue;
        if (notYetBuilt.count(e.name)) continue;
        ++checked;
        EXPECT_TRUE(shell::hasForm(e.target)) << e.name << " -> " << e.target;
    }
    // The schemes' items, not a handful.
    EXPECT_GT(checked, 200);
    for (const std::string& item : notYetBuilt) {
        const shell::MenuEntry* e = shell::findMenuEntry(item);
        ASSERT_NE(e, nullptr) << item;
        EXPECT_FALSE(shell::hasForm(e->target)) << item << " -> " << e->target << " is built: take it off the list";
    }
    // Spot checks that the walk covers the schemes named in the menus.
    for (const char* item : {"mnuSubFileRD(0)", "mnuSBAll(0)", "mnuSubDailyRD(0)", "mnuRptPaintPreview",
                             "mnuPrPPFDepoChln"}) {
        const shell::MenuEntry* e = shell::findMenuEntry(item);
        ASSERT_NE(e, nullptr) << item;
        EXPECT_TRUE(shell::hasForm(e->target)) << item;
    }
}

// File > Rewriting opens the rewriting window over the main window, modally:
// the item returns once the window is closed.
TEST_F(FormOpenersTest, RewritingItemOpensTheRewritingWindowModally)
{
    const shell::MenuEntry* e = shell::findMenuEntry("mnuRewriting");
    ASSERT_NE(e, nullptr);
    std::string seen;
    bool modal = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == "frmRewiting") {
                seen = w->objectName().toStdString();
                modal = w->windowModality() == Qt::ApplicationModal;
                w->close();
            }
    });
    watch.start(20);
    EXPECT_TRUE(shell::openForm(e->target, e->call));
    watch.stop();
    EXPECT_EQ(seen, "frmRewiting");
    EXPECT_TRUE(modal);
}

// File > Standing Instructions and File > NSC / KVP > Convert are hidden by
// design: the menu offers neither, yet their windows are built and
// registered, and open through the registry.
TEST_F(FormOpenersTest, HiddenByDesignItemsKeepTheirWindowsRegistered)
{
    const struct {
        const char* menu;
        const char* form;
    } cases[] = {{"mnuSIS", "frmSISExeFilter"}, {"mnuNSCConvertCT", "frmNKIConvert"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        const shell::MenuEntry* e = shell::findMenuEntry(c.menu);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->hidden);
        EXPECT_TRUE(shell::hasForm(c.form));
    }
    EXPECT_TRUE(shell::findMenuEntry("mnuNSCConvertCT")->disabled);
    // Nothing under the hidden Standing Instructions menu, and no visible item
    // anywhere opens the execution window.
    for (const shell::MenuEntry& e : shell::menuTable()) {
        EXPECT_NE(e.parent, "mnuSIS") << e.name;
        if (e.name != "mnuNSCConvertCT") {
            EXPECT_NE(e.target, "frmSISExeFilter") << e.name;
            EXPECT_NE(e.target, "frmNKIConvert") << e.name;
        }
    }
}

// Reports > PPF > Commission Bill opens a new PPF commission bill window
// each time, listing the current quarter.
TEST_F(FormOpenersTest, PPFCommissionBillItemOpensANewBillWindowEachTime)
{
    openFiles();
    // The scheme file the bill lists and the rates its tax comes from.
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    gdbPos = ws.createDatabase(dir.path().toStdString() + "/POS01.QDW");
    ASSERT_EQ(data::createSchemeFileTables(gdbPos), 0);
    gdbRates = ws.createDatabase(dir.path().toStdString() + "/VELTRARD.MDB");
    for (const auto& t : data::rates::ratesTables()) data::createDescribedTable(gdbRates, t);
    const dao::ClockScope clock{dao::Date::fromYmd(2024, 5, 15)};
    const shell::MenuEntry* e = shell::findMenuEntry("mnuPPFCommBill");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->parent, "mnuReportsPPF");
    const std::vector<QPointer<QWidget>> opened = openedTwice(*e, "frmPrPPFCommBill");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_EQ(opened[0]->windowTitle().toStdString(), "Commission Bill");
    auto* from = opened[0]->findChild<QLineEdit*>("mhdTranFrom");
    auto* upto = opened[0]->findChild<QLineEdit*>("mhdTranUpto");
    ASSERT_TRUE(from && upto);
    EXPECT_EQ(from->text().toStdString(), "01/04/2024");
    EXPECT_EQ(upto->text().toStdString(), "30/06/2024");
    for (const QPointer<QWidget>& w : opened) delete w.data();
    for (dao::Database* d : {&gdbPos, &gdbRates}) {
        d->close();
        *d = dao::Database();
    }
}

// Reports > each scheme > Commission / Incentive opens a new commission and
// incentive details window for that scheme: its Lot Wise run is handed the
// scheme's code, and only NSC / KVP offers the certificate kind.
TEST_F(FormOpenersTest, EachSchemesCommissionItemOpensTheDetailsForItsScheme)
{
    struct Engine : ui::RptEngine {
        std::vector<std::int16_t> printed;
        bool defaultDefinition(quillon::clsRptID& id) override { return (id.nRptUserId = 1) != 0; }
        bool chooseDefinition(quillon::clsRptID&, bool, QWidget*) override { return false; }
        bool pageControl(quillon::clsRptPrintParams&, QWidget*) override { return true; }
        void print(const quillon::RptIPrintPtr&, const quillon::clsRptID& id, const quillon::clsRptPrintParams&) override
        {
            printed.push_back(id.nRptID);
        }
    };
    struct LotWise : commission::DetailsReportMaker {
        std::vector<int> schemes;
        quillon::RptIPrintPtr make(const commission::PrCommissionOptions& o) override
        {
            schemes.push_back(o.iScheme);
            return std::make_shared<quillon::clsRptIPrint>();
        }
    };
    openFiles();
    ui::rptParamHooks().optionsFile = [root = dir.path().toStdString()] { return root + "/Reports.INI"; };
    auto engine = std::make_shared<Engine>();
    auto lotWise = std::make_shared<LotWise>();
    ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
    commission::lotWiseDetailReport().provide(lotWise);
    widgets::ScriptedAnswers answers;
    const struct {
        const char* item;
        int scheme;
    } cases[] = {{"MnuPNComm", 2}, {"MnuPRComm", 5},   {"MnuPPcomm", 6},
                 {"mnuPrFDComm", 7}, {"mnuPrMisComm", 8}, {"mnuSCSSSubRpt(8)", 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const shell::MenuEntry* e = shell::findMenuEntry(c.item);
        ASSERT_NE(e, nullptr);
        const QPointer<ui::frmRptParams> form = openedRptForm(*e);
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(form->windowTitle().toStdString(), "Commission And Incentive Details");
        EXPECT_EQ(form->control(commission::prcomm::Certificate) != nullptr, c.scheme == 2);
        form->setParamValue(commission::prcomm::Arrangement, std::string(commission::prcomm::LotWise));
        form->setParamValue(commission::prcomm::From, dao::Date::fromYmd(2024, 10, 1));
        form->setParamValue(commission::prcomm::Upto, dao::Date::fromYmd(2024, 10, 31));
        form->cmdOk_Click();
        EXPECT_EQ(answers.count(), 0u);
        ASSERT_FALSE(lotWise->schemes.empty());
        EXPECT_EQ(lotWise->schemes.back(), c.scheme);
        delete form.data();
    }
    EXPECT_EQ(engine->printed, (std::vector<std::int16_t>(6, 1469)));
    ui::rptParamHooks() = ui::RptParamHooks{};
    WireProgram();  // the program's own engine and lot-wise detail again
}

// Reports > NSC / KVP, TD, MIS and SCSS > Commission Bill each open a new
// commission bill of that scheme, on its own report number; SCSS offers no
// choice of layout, NSC and KVP number their rows by registration.
TEST_F(FormOpenersTest, EachSchemesCommissionBillItemOpensTheBillOfItsScheme)
{
    openFiles();
    const std::string root = dir.path().toStdString();
    ui::rptParamHooks().optionsFile = [root] { return root + "/Reports.INI"; };
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    gdbPos = ws.createDatabase(root + "/POS01.QDW");
    ASSERT_EQ(data::createSchemeFileTables(gdbPos), 0);
    gdbRates = ws.createDatabase(root + "/VELTRARD.MDB");
    for (const auto& t : data::rates::ratesTables()) data::createDescribedTable(gdbRates, t);
    const struct {
        const char* item;
        std::int16_t report;
        bool defineRpt;
        const char* accountCaption;
    } cases[] = {{"mnuNSCCommBill", 1112, true, "Regn No"}, {"mnuKVPCommBill", 1112, true, "Regn No"},
                 {"mnuFDCommBill", 1360, true, "A/c No"},   {"mnuMISCommBill", 1360, true, "A/c No"},
                 {"mnuSCSSSubRpt(7)", 1472, false, "A/c No"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const shell::MenuEntry* e = shell::findMenuEntry(c.item);
        ASSERT_NE(e, nullptr);
        const QPointer<ui::frmRptParams> form = openedRptForm(*e);
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(form->windowTitle().toStdString(), "Commission Bill");
        EXPECT_EQ(form->desc().reportId, c.report);
        EXPECT_EQ(form->desc().defineRpt, c.defineRpt);
        bool captioned = false;
        for (const ui::RptParam& p : form->desc().params)
            if (p.name == commission::commbill::Grid)
                for (const dao::QueryColumn& col : p.query.columns)
                    captioned = captioned || (col.name == "AccountNo" && col.caption == c.accountCaption);
        EXPECT_TRUE(captioned);
        delete form.data();
    }
    ui::rptParamHooks() = ui::RptParamHooks{};
    for (dao::Database* d : {&gdbPos, &gdbRates}) {
        d->close();
        *d = dao::Database();
    }
}

// Reports > Branch Wise Commission / Incentive opens a new branch-wise
// commission window, listing the deposits of the program's month.
TEST_F(FormOpenersTest, BranchWiseCommissionItemOpensItsWindow)
{
    openFiles();
    const std::string root = dir.path().toStdString();
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    gdbPos = ws.createDatabase(root + "/POS01.QDW");
    ASSERT_EQ(data::createSchemeFileTables(gdbPos), 0);
    gdbRates = ws.createDatabase(root + "/VELTRARD.MDB");
    for (const auto& t : data::rates::ratesTables()) data::createDescribedTable(gdbRates, t);
    const shell::MenuEntry* e = shell::findMenuEntry("mnuBrncCommIncv");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->parent, "mnuReportsNRP");
    EXPECT_FALSE(e->disabled);
    EXPECT_EQ(e->target, "frmBrncWiseCommDtl");
    std::vector<QPointer<commission::frmBrncWiseCommDtl>> opened;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(shell::openForm(e->target, e->call));
        QApplication::processEvents();
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<commission::frmBrncWiseCommDtl*>(w);
                f && std::find(opened.begin(), opened.end(), f) == opened.end())
                opened.emplace_back(f);
    }
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0]->windowTitle().toStdString(), "Branch Wise Commission Detail");
    EXPECT_EQ(opened[0]->grid()->entryModel()->rowCount(), 0);
    for (auto& f : opened) delete f.data();
    for (dao::Database* d : {&gdbPos, &gdbRates}) {
        d->close();
        *d = dao::Database();
    }
}

// Reports > RD > Commission Bill opens the RD commission bill form.
TEST_F(FormOpenersTest, RDCommissionBillItemOpensTheBillForm)
{
    const shell::MenuEntry* e = shell::findMenuEntry("mnuPrRDCommBill");
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->disabled);
    openFiles();
    ui::rptParamHooks().optionsFile = [root = dir.path().toStdString()] { return root + "/Reports.INI"; };
    const QPointer<ui::frmRptParams> form = openedRptForm(*e);
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->desc().formName, "frmPrRdCommBill");
    EXPECT_EQ(form->windowTitle().toStdString(), "RD Commission Bill");
    delete form.data();
    ui::rptParamHooks() = ui::RptParamHooks{};
}

TEST_F(FormOpenersTest, TheCommissionReportItemOpensItsForm)
{
    openFiles();
    ui::rptParamHooks().optionsFile = [root = dir.path().toStdString()] { return root + "/Reports.INI"; };
    widgets::ScriptedAnswers answers;
    const shell::MenuEntry* e = shell::findMenuEntry("MnuCommReport");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->parent, "mnuReportsNRP");
    const QPointer<ui::frmRptParams> form = openedRptForm(*e);
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->windowTitle().toStdString(), "Commission Report");
    EXPECT_EQ(form->desc().formName, "FrmPrCommissionRpt");
    EXPECT_NE(form->control("chkSCSS"), nullptr);
    // Nothing ticked: each reason told in turn.
    form->cmdOk_Click();
    ASSERT_EQ(answers.count(), 3u);
    EXPECT_EQ(answers.messages().front().text, "Please Select At least One Scheme");
    delete form.data();
    ui::rptParamHooks() = ui::RptParamHooks{};
}

TEST_F(FormOpenersTest, EachCommissionCertificateItemOpensItsCertificateForm)
{
    openFiles();
    ui::rptParamHooks().optionsFile = [root = dir.path().toStdString()] { return root + "/Reports.INI"; };
    const struct {
        const char *item, *caption;
    } cases[] = {{"mnuPrFDCommCert", "FD Commission Certificate"},
                 {"mnuPrMisCommCert", "MIS Commission Certificate"},
                 {"mnuPrRDCommCert", "RD Commission Certificate"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const shell::MenuEntry* e = shell::findMenuEntry(c.item);
        ASSERT_NE(e, nullptr);
        const QPointer<ui::frmRptParams> form = openedRptForm(*e);
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(form->windowTitle().toStdString(), c.caption);
        delete form.data();
    }
    ui::rptParamHooks() = ui::RptParamHooks{};
}

// Views and Reports > Minor to Major Conversion - Due List open the list's
// form: the Views one to look only (no Ok), the Reports one to print; Reports
// > Thanks Letter opens the letters' form.
TEST_F(FormOpenersTest, MinorToMajorAndThanksLetterItemsOpenTheirForms)
{
    openFiles();
    ui::rptParamHooks().optionsFile = [root = dir.path().toStdString()] { return root + "/Reports.INI"; };
    const struct {
        const char *item, *caption, *formName;
        bool printing, define;
    } cases[] = {{"ViewMinorToMajorConv", "Minor To Major Conversion", "frmMinorToMajorConv", false, false},
                 {"mnuPrMinorToMajor", "Minor To Major Conversion", "frmMinorToMajorConv", true, true},
                 // The letters bring their layout (1287): one may be chosen.
                 {"mnuPrThanksLetter", "Thanks Letter", "frmPrThanksLetter", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const shell::MenuEntry* e = shell::findMenuEntry(c.item);
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->disabled);
        const QPointer<ui::frmRptParams> form = openedRptForm(*e);
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(form->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(form->desc().formName, c.formName);
        EXPECT_EQ(form->cmdOk->isVisible(), c.printing);
        EXPECT_EQ(form->cmdDefine->isVisible(), c.define);
        EXPECT_TRUE(form->cmdCancel->isVisible());
        delete form.data();
    }
    ui::rptParamHooks() = ui::RptParamHooks{};
}

// File > Cash Flow opens a new cash-flow window each time, each over its
// own movements.
TEST_F(FormOpenersTest, CashFlowItemOpensANewWindowOverItsOwnRows)
{
    openFiles();
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    gdbPos = ws.createDatabase(dir.path().toStdString() + "/POS01.QDW");
    ASSERT_EQ(data::createSchemeFileTables(gdbPos), 0);
    const dao::ClockScope clock{dao::Date::fromYmd(2011, 2, 15)};
    const shell::MenuEntry* e = shell::findMenuEntry("mnuCashFlow");
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->disabled);
    EXPECT_EQ(e->target, "frmCashFlow");
    const std::vector<QPointer<QWidget>> opened = openedTwice(*e, "frmCashFlow");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_EQ(opened[0]->windowTitle().toStdString(), "Cash Flow");
    auto* from = opened[0]->findChild<QLineEdit*>("mhdFrom");
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->text().toStdString(), "01/02/2011");
    for (const QPointer<QWidget>& w : opened) delete w.data();
    gdbPos.close();
    gdbPos = dao::Database();
}

// Reports > Form 7/SB Withdrawal and Form 103/SB Deposit open their
// selections over the scheme file; Ok with nothing ticked says so and prints
// nothing.
TEST_F(FormOpenersTest, TheWithdrawalAndDepositFormItemsOpenTheirSelections)
{
    openFiles();
    gdbPos = dao::Engine::instance().defaultWorkspace().createDatabase(dir.path().toStdString() + "/POS01.QDW");
    ASSERT_EQ(data::createSchemeFileTables(gdbPos), 0);
    ui::rptParamHooks().optionsFile = [root = dir.path().toStdString()] { return root + "/Reports.INI"; };
    const struct {
        const char *item, *caption, *formName, *nothingTicked;
    } cases[] = {{"mnuFormWdrl", "SB - 7 Withdrawal Form", "frmPrWdrl", "No Withdrawal selected for print"},
                 {"mnuFormDepo", "SB - 103 Deposit Form", "frmPrDepo", "No Record selected for print"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        widgets::ScriptedAnswers answers;
        const shell::MenuEntry* e = shell::findMenuEntry(c.item);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->parent, "mnuReportsNRP");
        const QPointer<ui::frmRptParams> form = openedRptForm(*e);
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(form->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(form->desc().formName, c.formName);
        form->cmdOk_Click();
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.nothingTicked);
        delete form.data();
    }
    ui::rptParamHooks() = ui::RptParamHooks{};
    gdbPos.close();
    gdbPos = dao::Database();
}

// Reports > A/c(s) Due to Pass opens the options of the accounts-due-to-pass list.
TEST_F(FormOpenersTest, TheDueToPassItemOpensItsForm)
{
    openFiles();
    ui::rptParamHooks().optionsFile = [root = dir.path().toStdString()] { return root + "/Reports.INI"; };
    const shell::MenuEntry* e = shell::findMenuEntry("mnuPrDuePass");
    ASSERT_NE(e, nullptr);
    const QPointer<ui::frmRptParams> form = openedRptForm(*e);
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->windowTitle().toStdString(), "A/c(s) Due to Pass");
    EXPECT_EQ(form->desc().reportId, 1286);
    delete form.data();
    ui::rptParamHooks() = ui::RptParamHooks{};
}

// Reports > Maturity Due List (Individual Wise) opens the maturity list's window.
TEST_F(FormOpenersTest, TheMaturityDueListItemOpensItsForm)
{
    openFiles();
    ui::rptParamHooks().optionsFile = [root = dir.path().toStdString()] { return root + "/Reports.INI"; };
    const shell::MenuEntry* e = shell::findMenuEntry("mnuMat_Indv_Wise");
    ASSERT_NE(e, nullptr);
    const QPointer<ui::frmRptParams> form = openedRptForm(*e);
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->windowTitle().toStdString(), "Maturity List (Individual Wise)");
    EXPECT_EQ(form->desc().reportId, 1475);
    // Left open, it would lie over the menu bar for the window checks after it.
    delete form.data();
    ui::rptParamHooks() = ui::RptParamHooks{};
}

// Reports > Yearly Interest Accrued Detail opens the interest-accrued form.
TEST_F(FormOpenersTest, TheInterestAccruedItemOpensItsForm)
{
    openFiles();
    ui::rptParamHooks().optionsFile = [root = dir.path().toStdString()] { return root + "/Reports.INI"; };
    const shell::MenuEntry* e = shell::findMenuEntry("mnuRptIntAccrued");
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->disabled);
    const QPointer<ui::frmRptParams> form = openedRptForm(*e);
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->desc().formName, "frmPrIntAccrued");
    EXPECT_EQ(form->desc().reportId, 1285);
    EXPECT_NE(form->control("txtFinYr"), nullptr);
    delete form.data();
    ui::rptParamHooks() = ui::RptParamHooks{};
}

// Views > Accounts Summary opens a new accounts summary each time, each over
// rows of its own.
TEST_F(FormOpenersTest, AccountsSummaryItemOpensANewSummaryEachTime)
{
    openFiles();
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    gdbPos = ws.createDatabase(dir.path().toStdString() + "/POS01.QDW");
    ASSERT_EQ(data::createSchemeFileTables(gdbPos), 0);
    const shell::MenuEntry* e = shell::findMenuEntry("mnuAcntSmry");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->laterWork.empty());
    const std::vector<QPointer<QWidget>> opened = openedTwice(*e, "frmAcntSmry");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_EQ(opened[0]->windowTitle().toStdString(), "A/c Summary Information");
    for (const QPointer<QWidget>& w : opened) delete w.data();
    gdbPos.close();
    gdbPos = dao::Database();
}

// Each scheme's Views > Maturity Intimation opens a new maturity
// intimation view each time, for the scheme its Menu number names.
TEST_F(FormOpenersTest, MaturityIntimationItemsOpenTheViewOfTheirScheme)
{
    openFiles();
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    gdbPos = ws.createDatabase(dir.path().toStdString() + "/POS01.QDW");
    ASSERT_EQ(data::createSchemeFileTables(gdbPos), 0);
    const dao::ClockScope clock{dao::Date::fromYmd(2028, 4, 10)};
    const struct {
        const char* item;
        long scheme;
        const char* caption;
    } cases[] = {{"mnuSubViewsNSCKVPIVP(3)", 2, "NSC KVP Maturity Intimation"},
                 {"mnuSubViewsRD(6)", 5, "RD Maturity Intimation"},
                 {"mnuSubViewsPPF(6)", 6, "PPF Maturity Intimation"},
                 {"mnuViewSubFD(5)", 7, "FD Maturity Intimation"},
                 {"mnuViewSubMIS(3)", 8, "MIS Maturity Intimation"},
                 {"mnuViewSubSCSS(3)", 11, "Senior Citizen Maturity Intimation"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const shell::MenuEntry* e = shell::findMenuEntry(c.item);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->laterWork.empty());
        EXPECT_EQ(e->target, "frmVMatInti");
        EXPECT_EQ(e->call.method, "Menu");
        ASSERT_EQ(e->call.args.size(), 1u);
        EXPECT_EQ(e->call.args[0].toLong(), c.scheme);
        const std::vector<QPointer<QWidget>> opened = openedTwice(*e, "frmVMatInti");
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_NE(opened[0], opened[1]);
        for (const QPointer<QWidget>& w : opened) EXPECT_EQ(w->windowTitle().toStdString(), c.caption);
        auto* from = opened[0]->findChild<QLineEdit*>("mhdStartDate");
        ASSERT_NE(from, nullptr);
        EXPECT_EQ(from->text().toStdString(), "01/04/2028");
        for (const QPointer<QWidget>& w : opened) delete w.data();
    }
    gdbPos.close();
    gdbPos = dao::Database();
}

// Reports > A/C Closure Form SB-7A opens a new closure form each time,
// RD ticked and its list empty until a selection is left.
TEST_F(FormOpenersTest, ClosureFormItemOpensANewSB7AFormEachTime)
{
    openFiles();
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    gdbPos = ws.createDatabase(dir.path().toStdString() + "/POS01.QDW");
    ASSERT_EQ(data::createSchemeFileTables(gdbPos), 0);
    const dao::ClockScope clock{dao::Date::fromYmd(2011, 2, 15)};
    const shell::MenuEntry* e = shell::findMenuEntry("MnuFormClosure");
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->disabled);
    EXPECT_EQ(e->target, "FrmPrClosure");
    const std::vector<QPointer<QWidget>> opened = openedTwice(*e, "FrmPrClosure");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_EQ(opened[0]->windowTitle().toStdString(), "A/C Closure Form -S.B. 7A");
    auto* rd = opened[0]->findChild<QCheckBox*>("chkRD");
    ASSERT_NE(rd, nullptr);
    EXPECT_TRUE(rd->isChecked());
    auto* from = opened[0]->findChild<QLineEdit*>("mhdDateFrom");
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->text().toStdString(), "01/01/2011");
    for (const QPointer<QWidget>& w : opened) delete w.data();
    gdbPos.close();
    gdbPos = dao::Database();
}

// Reports > General Letters opens a new general letters form each time, on
// the report date of today and family-wise.
TEST_F(FormOpenersTest, GeneralLettersItemOpensItsFormEachTime)
{
    openFiles();
    const dao::ClockScope clock{dao::Date::fromYmd(2025, 12, 20)};
    const shell::MenuEntry* e = shell::findMenuEntry("mnuGenLttr");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->parent, "mnuReportsNRP");
    EXPECT_TRUE(e->laterWork.empty());
    const std::vector<QPointer<QWidget>> opened = openedTwice(*e, "frmPrGenLtrs");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_EQ(opened[0]->windowTitle().toStdString(), "Print General Letters");
    EXPECT_TRUE(opened[0]->isVisible());
    auto* date = opened[0]->findChild<QLineEdit*>("mhdRptDt");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text().toStdString(), "20/12/2025");
    for (const QPointer<QWidget>& w : opened) delete w.data();
}

// Reports > Scheme Features opens a new suggestion form each time, ready
// for a new suggestion; Views > Scheme Features a new suggestion view.
TEST_F(FormOpenersTest, SchemeFeaturesItemsOpenTheSuggestionFormAndView)
{
    openFiles();
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    gdbPos = ws.createDatabase(dir.path().toStdString() + "/POS01.QDW");
    ASSERT_EQ(data::createSchemeFileTables(gdbPos), 0);
    gdbPos.execute("INSERT INTO Suggestive_Plan (Agnt_Sno, Suggestion_SNo, Account_Type, Customer_Name) "
                   "VALUES (1, 41, 5, 'Meena')");
    const dao::ClockScope clock{dao::Date::fromYmd(2022, 6, 9)};
    const struct {
        const char* item;
        const char* target;
        const char* caption;
    } cases[] = {{"mnuSchmFeatures", "frmSchmFeatures", "Scheme Features"},
                 {"mnuSchemeFeatures", "frmViewSchemeFeatures", "View Scheme Features"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const shell::MenuEntry* e = shell::findMenuEntry(c.item);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->laterWork.empty());
        EXPECT_FALSE(e->disabled);
        EXPECT_EQ(e->target, c.target);
        const std::vector<QPointer<QWidget>> opened = openedTwice(*e, c.target);
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_NE(opened[0], opened[1]);
        for (const QPointer<QWidget>& w : opened) EXPECT_EQ(w->windowTitle().toStdString(), c.caption);
        if (auto* number = opened[0]->findChild<QLineEdit*>("txtSuggestionSNo")) {
            EXPECT_EQ(number->text().toStdString(), "42");
            auto* date = opened[0]->findChild<QLineEdit*>("mhdAcStartdate");
            ASSERT_NE(date, nullptr);
            EXPECT_EQ(date->text().toStdString(), "09/06/2022");
        }
        for (const QPointer<QWidget>& w : opened) delete w.data();
    }
    gdbPos.close();
    gdbPos = dao::Database();
}

// The agency-open reminder and the toolbar's Appointment Pad call the view
// by this name, and the view opens the form by its own: both wired.
TEST_F(FormOpenersTest, TheAppointmentViewAndFormAreWired)
{
    for (const char* form : {"modLicView.ViewAppointments", "frmAppoint"}) EXPECT_TRUE(shell::hasForm(form)) << form;
}

// Reports > "&Address Diary" opens a new address book each time, listing the
// agency's clients.
TEST_F(FormOpenersTest, AddressDiaryOpensANewAddressBookEachTime)
{
    openFiles();
    data::modLic2Cret::CreateTblAddressBook(gdbAgent, "ADDRESS", false);
    gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name) VALUES (2, 'Sharma Ramesh')");
    const shell::MenuEntry* e = shell::findMenuEntry("mnuAddDry");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->target, "frmAddBook");
    const std::vector<QPointer<QWidget>> opened = openedTwice(*e, "frmAddBook");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_EQ(opened[0]->windowTitle().toStdString(), "Address Book");
    auto* grid = opened[0]->findChild<ui::EntryGrid*>("SSDBAddBook");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->entryModel()->rowCount(), 1);
    EXPECT_EQ(grid->entryModel()->value(0, "Name").toString(), "Sharma Ramesh");
    for (const QPointer<QWidget>& w : opened) delete w.data();
}

// File > Conversion opens the conversion window, one shared window however
// often it is asked for.
TEST_F(FormOpenersTest, ConversionItemOpensItsSharedWindow)
{
    openFiles();
    const shell::MenuEntry* e = shell::findMenuEntry("mnuConversion");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->target, "frmConversion");
    EXPECT_FALSE(e->disabled);
    const std::vector<QPointer<QWidget>> opened = openedTwice(*e, "frmConversion");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->windowTitle().toStdString(), "Conversion");
    EXPECT_TRUE(opened[0]->findChild<QWidget*>("cmdStartConversion"));
    for (const QPointer<QWidget>& w : opened) delete w.data();
}

}  // namespace
}  // namespace kd
