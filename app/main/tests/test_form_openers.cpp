// In the wired program every picker's "new" and "change" request reaches a
// form: the quick client entry, the family and client masters and the
// code-list editor are plugged into the form kit, and each opens the real
// window.
#include "wiring.h"

#include <masters/services.h>

#include <kd/data/agency_file.h>
#include <kd/data/common_file.h>
#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <shell/forms.h>
#include <shell/menus.h>
#include <ui/genehelp.h>
#include <ui/picklists.h>
#include <ui/uiglobals.h>

#include <dao/dao.h>

#include <gtest/gtest.h>
#include <testsupport/qtapp.h>

#include <QDialog>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace kd {
namespace {

class FormOpenersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ensureApp();
        ui::formOpeners().husband = nullptr;
        ui::formOpeners().familyMenu = nullptr;
        ui::formOpeners().individualMenu = nullptr;
        ui::formOpeners().individualAltr = nullptr;
        ui::formOpeners().individualOnce = nullptr;
        ui::setGeneHelpEditor({});
        dataFolder = gsDataFolder;
        commonFile = gsCommonFile;
        WireProgram();
    }
    void TearDown() override
    {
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
    ASSERT_TRUE(ui::formOpeners().husband);
    ASSERT_TRUE(ui::hasGeneHelpEditor());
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
    EXPECT_TRUE(ui::formOpeners().familyMenu);
    EXPECT_TRUE(ui::formOpeners().individualMenu);
    EXPECT_TRUE(ui::formOpeners().individualAltr);
    EXPECT_TRUE(ui::formOpeners().individualOnce);
    for (const char* form : {"frmFamily", "frmIndividual", "frmsubname"}) EXPECT_TRUE(shell::hasForm(form)) << form;
}

// The menu items of the client, family, RD, TD, MIS and SCSS windows reach a
// registered window (an item whose target is missing stays greyed out).
TEST_F(FormOpenersTest, MenuItemsOfBuiltWindowsReachThem)
{
    for (const char* item : {"mnuGroupFamilyInformation", "mnuIndividualInformation", "mnuPName", "mnuSubFileRD(0)",
                             "mnuSubFileRD(1)", "mnuSubFileRD(2)", "mnuSubFileRD(3)", "mnuSubFileRD(4)",
                             "mnuSubFileRD(5)", "mnuSubFileRD(6)", "mnuSubFileRD(7)", "mnuSubFileRD(8)",
                             "mnuSubFileRD(9)", "mnuSubFileRD(10)", "mnuSubFileRD(11)", "mnuSubFileRD(12)",
                             "mnuSubFileRD(13)", "mnuSubViewsRD(2)",
                             // File, Views and Reports > FD (TD); Views > FD > Maturity Intimation
                             // opens a window not yet built.
                             "mnuSubFD(0)", "mnuSubFD(1)", "mnuSubFD(2)", "mnuSubFD(3)", "mnuSubFD(4)", "mnuSubFD(5)",
                             "mnuVFDAccount(0)", "mnuVFDAccount(1)", "mnuVFDAccount(2)", "mnuVFDAccount(3)",
                             "mnuViewSubFD(1)", "mnuViewSubFD(2)", "mnuViewSubFD(3)", "mnuViewSubFD(4)",
                             "mnuViewSubFD(6)", "mnuViewSubFD(7)", "mnuPrFDNominee", "mnuPrFDAcnt",
                             "mnuPrFDLedger", "mnuFDPrDueInterest", "mnuPrFDMat", "mnuPrFDMatInti",
                             "mnuPrFDDueMatList",
                             // File, Views and Reports > MIS; Views > MIS > Maturity Intimation and the
                             // commission and incentive views open windows not yet built.
                             "mnuSubMIS(0)", "mnuSubMIS(1)", "mnuSubMIS(2)", "mnuSubMIS(3)", "mnuSubMIS(4)",
                             "mnuSubMIS(5)", "mnuSubMIS(6)", "mnuViewSubMnuMIS(0)", "mnuViewSubMnuMIS(1)",
                             "mnuViewSubMnuMIS(2)", "mnuViewSubMnuMIS(3)", "mnuViewSubMIS(1)", "mnuViewSubMIS(2)",
                             "mnuViewSubMIS(4)", "mnuViewSubMIS(5)", "mnuPrMISIntWithDr", "mnuPrMISNominee",
                             "mnuPrMISAcnt", "mnuPrMISLedger", "mnuPrMISIntDue", "mnuPrMISMat", "mnuPrMISDueMat",
                             "mnuPrMISMatInti",
                             // File, Views and Reports > SCSS; Views > SCSS > Maturity Intimation and the
                             // commission and incentive views open windows not yet built.
                             "mnuSubSCSS(0)", "mnuSubSCSS(1)", "mnuSubSCSS(2)", "mnuSubSCSS(3)", "mnuSubSCSS(4)",
                             "mnuSubSCSS(5)", "mnuSubSCSS(6)", "mnuSubSCSS(7)", "mnuViewSubMnuSCSSAc(0)",
                             "mnuViewSubMnuSCSSAc(1)", "mnuViewSubMnuSCSSAc(2)", "mnuViewSubMnuSCSSAc(3)",
                             "mnuViewSubSCSS(1)", "mnuViewSubSCSS(2)", "mnuViewSubSCSS(4)", "mnuViewSubSCSS(5)",
                             "mnuSCSSSubRpt(0)", "mnuSCSSSubRpt(1)", "mnuSCSSSubRpt(2)", "mnuSCSSSubRpt(3)",
                             "mnuSCSSSubRpt(4)", "mnuSCSSSubRpt(5)", "mnuSCSSSubRpt(6)",
                             // Views > Daily Collection
                             "mnuSubVDlyRD(0)", "mnuSubVDlyRD(1)",
                             // Reports > Daily Collection
                             "mnuPrDlyRDWdrl", "mnuPrDlyRDDepo", "mnuPrDlyRDAcntLdgr",
                             "mnuDlyRDAcntSmry",
                             // Reports > Report Designer
                             "mnuRptPaintPreview", "mnuRptDefaultSelect",
                             // File, Views and Reports > SB; the interest rates under Masters
                             "mnuSBAll(0)", "mnuSBAll(2)", "mnuSBAll(3)", "mnuSBAll(4)", "mnuVSBAll(0)",
                             "mnuVSBAll(2)", "mnuVSBAll(3)", "mnuVSBAll(4)", "mnuRptSBAll(0)", "mnuRptSBAll(1)",
                             "mnuRptSBAll(2)", "mnuRptSBAll(3)", "mnuRptSBAll(4)", "mnuRptSBAll(5)",
                             "mnuSBIntRates",
                             // File > Daily Collection
                             "mnuSubDailyRD(0)", "mnuSubDailyRD(1)",
                             "mnuSubDailyRD(2)", "mnuSubDailyRD(3)",
                             // Views > Self
                             "mnuSubSelf(0)", "mnuSubSelf(1)",
                             // File > Self
                             "mnuSelf",
                             // File > RD_MIS_SB_ACs_Relationship
                             "mnuRD_MIS_SB_Acs_Relationship",
                             // Reports > RD-MIS Relationship
                             "mnuRdMISMaster", "mnuPendingRDInstructions", "mnuPendingMISInstructions",
                             // Views > View RD-MIS Relationship
                             "mnuViewRD_MISRelationship",
                             // File > Standing Instructions
                             "mnuSI(1)"}) {
        const shell::MenuEntry* e = shell::findMenuEntry(item);
        ASSERT_NE(e, nullptr) << item;
        EXPECT_TRUE(shell::hasForm(e->target)) << item << " -> " << e->target;
    }
}

}  // namespace
}  // namespace kd
