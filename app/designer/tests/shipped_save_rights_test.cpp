// A definition shipped with the program is saved over only by a user with
// the administrator's right (the right to modify the agency): the report
// painter's Save and its Yes on closing, the section painter's Ok and the
// header dialog's Ok refuse anyone else, say why and hand nothing back. A
// user's own copy is anyone's to save.
#include <designer/designer.h>
#include <designer/report_header.h>
#include <designer/report_paint.h>
#include <designer/section_paint.h>

#include "painter_fixture.h"

#include <quillon/rpt_main.h>
#include <quillon/rpt_model.h>
#include <shell/agency_state.h>
#include <shell/sysadmn.h>
#include <widgets/messages.h>

#include <QAction>
#include <QLineEdit>
#include <QFile>
#include <QTest>

#include <functional>
#include <string>

using kd::designer::frmRptPaintReport;
using kd::designer::frmRptReport;
using kd::designer::frmRptSectionPaint;

namespace {

// One definition of a single line of items: shipped with the program or a user's own.
std::string definitionText(int id, const char* name, const char* shortName, bool shipped)
{
    return "@identity Rpt_ID=" + std::to_string(id) + " Rpt_SubId=0 Rpt_UserID=1\n[Reports]\nRpt_Name = " + name +
           "\nRpt_Short = " + shortName + "\nPrinter_Code = 1\nPaperSize_Code = 9\nRpt_Details = 1\nSystem_Created = " +
           (shipped ? "True" : "False") + R"(

@table RptSections
Sec_ID | Sec_Name | Sec_Len | Section_BackColor | Section_Squeese
1      | Lines    | 720     | -1                | False

@table RptFields
Sec_ID | Fld_SrNo | Fld_Id | Fld_Name | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | Font_Name | Font_Size | Fore_Color | Fld_Printable
1      | 1        | -1     | ACNO     | rptFIELD | 1440     | 250      | 1440     | 240      | ACNO     | Arial     | 10        | 0          | True

)";
}

const std::string kRefusal = "You have no right to change the reports shipped with the program";
constexpr long kOperatorAdmn = 28303;  // the shipped Operator: no right 64
constexpr long kKeeperAdmn = 64;

struct ShippedSaveRightsTest : kd::designer_test::DesignerFixture {
    long savedAdmn = 0;
    std::string definitions() const override
    {
        return definitionText(760, "Shipped List", "SHL", true) + definitionText(761, "My List", "MYL", false);
    }
    void SetUp() override
    {
        DesignerFixture::SetUp();
        savedAdmn = kd::glAdmnRight;
    }
    void TearDown() override
    {
        kd::glAdmnRight = savedAdmn;
        DesignerFixture::TearDown();
    }
    bool refused() const
    {
        for (const kd::widgets::Message& m : answers.messages())
            if (m.text == kRefusal) return true;
        return false;
    }
    std::string storedName(int id) { return scalar("SELECT Rpt_Name FROM Reports WHERE Rpt_ID = " + std::to_string(id)).toString(); }
    long storedItemTop(int id)
    {
        return count("SELECT Fld_YPos FROM RptFields WHERE Fld_SrNo = 1 AND Rpt_ID = " + std::to_string(id));
    }
};

// Each road, with whether the save went through.
struct Road {
    const char* name;
    // Tries the save on the definition; true when it was taken.
    std::function<bool(ShippedSaveRightsTest&, std::int16_t id)> save;
};

// The report painter on the header's definition, in modify mode, its item
// moved down a step.
std::unique_ptr<frmRptPaintReport> movedInReportPainter(ShippedSaveRightsTest& t, frmRptReport& h)
{
    auto f = std::make_unique<frmRptPaintReport>();
    f->setTextMeasure(kd::designer_test::fixedTextWidth);
    EXPECT_TRUE(f->Load(t.main, 2, *h.Report(), h.Report()->nRptID, 0, 1, nullptr, "List", false, false));
    f->resize(1200, 800);
    f->show();
    f->tbrLetMeModify->setChecked(true);
    const int d = f->layout().bandOf(1);
    f->cmdSection[d]->click();
    f->layout().band(d).model->SelectItem({1, 1}, false);
    QTest::keyClick(f.get(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_TRUE(f->Changed());
    return f;
}

const Road kRoads[] = {
    {"report painter's Save",
     [](ShippedSaveRightsTest& t, std::int16_t id) {
         auto h = t.header(id);
         auto f = movedInReportPainter(t, *h);
         f->tbrSave->trigger();
         const bool taken = !f->Changed();
         if (f->Changed()) t.answers.no();
         f->close();
         return taken;
     }},
    {"report painter's Yes on closing",
     [](ShippedSaveRightsTest& t, std::int16_t id) {
         auto h = t.header(id);
         auto f = movedInReportPainter(t, *h);
         t.answers.yes();
         f->close();
         const bool taken = !f->isVisible() && f->Outcome().nAction == 1;
         if (f->isVisible()) {
             t.answers.no();
             f->close();
         }
         return taken;
     }},
    {"section painter's Ok",
     [](ShippedSaveRightsTest& t, std::int16_t id) {
         auto h = t.header(id);
         quillon::clsRptReport& r = *h->Report();
         frmRptSectionPaint f;
         EXPECT_TRUE(f.Load(t.main, 2, r.nRptID, 0, 1, r.nPaperSizeCode, *r.SectionById(1), r, nullptr, "Lines",
                            false));
         f.show();
         f.cmdOk_Click();
         const bool taken = f.Outcome().nAction == 1;
         if (f.isVisible()) f.cmdCancel_Click();
         return taken;
     }},
    {"header dialog's Ok",
     [](ShippedSaveRightsTest& t, std::int16_t id) {
         auto h = t.header(id);
         // a name of its own each time: names are unique
         const std::string name = "List " + std::to_string(id) + "-" + std::to_string(kd::glAdmnRight);
         h->txtRptName->setText(QString::fromStdString(name));
         h->cmdOk_Click();
         const bool taken = t.storedName(id) == name;
         if (h->isVisible()) {
             t.answers.yes();  // leave without the changes
             h->cmdCancel_Click();
         }
         return taken;
     }},
};

TEST_F(ShippedSaveRightsTest, OnlyTheAdministratorSavesOverAShippedDefinition)
{
    struct User {
        const char* name;
        long admn;
        bool savesShipped;
    } users[] = {{"Operator", kOperatorAdmn, false}, {"Keeper", kKeeperAdmn, true}};
    for (const Road& road : kRoads) {
        for (const User& u : users) {
            for (const std::int16_t id : {std::int16_t{760}, std::int16_t{761}}) {
                SCOPED_TRACE(std::string(road.name) + ", " + u.name + (id == 760 ? ", shipped" : ", own copy"));
                kd::glAdmnRight = u.admn;
                answers.clear();
                const std::string nameBefore = storedName(id);
                const long topBefore = storedItemTop(id);
                const bool mayChange = id == 761 || u.savesShipped;
                EXPECT_EQ(road.save(*this, id), mayChange);
                EXPECT_EQ(refused(), !mayChange);
                if (!mayChange) {
                    // Nothing reached the file.
                    EXPECT_EQ(storedName(id), nameBefore);
                    EXPECT_EQ(storedItemTop(id), topBefore);
                }
            }
        }
    }
}

// Every save writes System_Created from the store, so the administrator's
// save of a shipped definition clears its mark. It stays the program's by
// its key in the shipped file: after the Keeper's save, an Operator is still
// refused on every road, and the user's own copy is still anyone's.
TEST_F(ShippedSaveRightsTest, AShippedDefinitionSavedOnceStaysShipped)
{
    const std::string shippedText = definitionText(760, "Shipped List", "SHL", true);
    const std::string shippedDef = dir.filePath("shipped.qdef").toStdString();
    {
        QFile out(QString::fromStdString(shippedDef));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(shippedText.data(), static_cast<qint64>(shippedText.size()));
    }
    std::vector<std::string> files = quillon_test::shippedTableFiles();
    files.push_back(shippedDef);
    const std::string shippedFile = dir.filePath("Dofrel.MDB").toStdString();
    quillon::rptBuildDefinitionDatabase(shippedFile, files, "t-secret");
    struct Restore {
        std::string file = kd::gsDofrelFile;
        ~Restore() { kd::gsDofrelFile = file; }
    } restore;
    kd::gsDofrelFile = shippedFile;

    kd::glAdmnRight = kKeeperAdmn;
    ASSERT_TRUE(kRoads[3].save(*this, 760));  // the header dialog's Ok
    EXPECT_EQ(count("SELECT COUNT(*) FROM Reports WHERE Rpt_ID = 760 AND System_Created = True"), 0)
        << "the save no longer clears the mark: this test shows nothing";

    for (const Road& road : kRoads) {
        for (const std::int16_t id : {std::int16_t{760}, std::int16_t{761}}) {
            SCOPED_TRACE(std::string(road.name) + (id == 760 ? ", shipped, saved before" : ", own copy"));
            kd::glAdmnRight = kOperatorAdmn;
            answers.clear();
            const std::string nameBefore = storedName(id);
            const long topBefore = storedItemTop(id);
            EXPECT_EQ(road.save(*this, id), id == 761);
            EXPECT_EQ(refused(), id == 760);
            if (id == 760) {
                EXPECT_EQ(storedName(id), nameBefore);
                EXPECT_EQ(storedItemTop(id), topBefore);
            }
        }
    }
}

}  // namespace
