// The general letters form: the list family-wise or by individual, narrowed
// by its filters and without who already had the picked letter type this
// year; OK's refusals; the letter printed on the picked type's definition and
// registered under its name; a preview that registers nobody; ticks that
// survive a change of the report date's year.

#include "gen_ltrs_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"

#include <letters/frm_pr_gen_ltrs.h>
#include <letters/pr_gen_ltr.h>

#include <reporttest/golden_pages.h>
#include <ui/entrygrid.h>
#include <ui/rptparams.h>
#include <quillon/rpt_ini.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace kd::letters::testing {
namespace {

// The engine with the letter types a report file holds, and a page control
// that sends the run where the test says.
struct GlTestEngine : ui::testing::RecordingRptEngine {
    std::vector<Definition> letterTypes = {{1, "New Year Greeting"}, {2, "Diwali Wishes"}};
    bool toScreen = false;
    std::vector<Definition> definitions(std::int16_t rptId) override
    {
        return rptId == kRptGenLetter ? letterTypes : std::vector<Definition>{};
    }
    bool pageControl(quillon::clsRptPrintParams& p, QWidget* w) override
    {
        p.bPrintToScreen = toScreen;
        return RecordingRptEngine::pageControl(p, w);
    }
};

// The shipped letter and a second letter type made from it, as a user's copy in the designer would be.
std::vector<std::string> glLetterTypeTexts()
{
    QFile f(QString::fromStdString(std::string(KD_LETTERS_GOLDEN_DIR) +
                                   "/../../../../reports/engine/definitions/reports/950_general_letter.qdef"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const std::string shipped = f.readAll().toStdString();
    std::string second = shipped.substr(shipped.find("@identity"));
    second.replace(second.find("Rpt_UserID=1"), 12, "Rpt_UserID=2");
    second = second.substr(0, second.find("# Fields the report class offers"));
    second.replace(second.find("Rpt_Name = New Year Greeting"), 28, "Rpt_Name = Diwali Wishes");
    second.replace(second.find("Rpt_Short = GENLTR"), 18, "Rpt_Short = DIWALI");
    second.replace(second.find("Wishing you and your family a happy and prosperous New Year."), 60,
                   "Wishing you and your family a joyous Diwali.");
    return {shipped, second};
}

class GenLtrsFormTest : public GenLtrsFiles {
protected:
    std::shared_ptr<GlTestEngine> engine = std::make_shared<GlTestEngine>();
    std::unique_ptr<frmPrGenLtrs> form;
    widgets::ScriptedAnswers answers;

    void SetUp() override
    {
        GenLtrsFiles::SetUp();
        if (HasFatalFailure()) return;
        const std::string ini = gsDataFolder + "/Reports.INI";
        ui::rptParamHooks().optionsFile = [ini] { return ini; };
        reopen();
    }
    void TearDown() override
    {
        form.reset();
        ui::rptParamHooks() = ui::RptParamHooks{};
        GenLtrsFiles::TearDown();
    }
    // A new form; `labels` false: "With Mailing Labels" unticked, for the letters alone.
    void reopen(bool labels = false)
    {
        form = std::make_unique<frmPrGenLtrs>(engine);
        form->show();
        QApplication::processEvents();
        if (!labels) form->chkWthMailLbls->click();
    }
    // "number name" of each row as the grid shows it (family-wise the family name).
    std::vector<std::string> listed() const
    {
        std::vector<std::string> out;
        const ui::EntryGridModel* m = form->grdIndv->entryModel();
        const int shown = form->grdIndv->isColumnHidden(0) ? 2 : 0;
        for (int r = 0; r < m->rowCount(); ++r)
            out.push_back(m->value(r, "IndvSNo").toString() + " " + m->displayText(r, shown).toStdString() +
                          (m->value(r, "Select").toBool() ? " *" : ""));
        return out;
    }
    void tick(const std::string& number)
    {
        ui::EntryGridModel* m = form->grdIndv->entryModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->value(r, "IndvSNo").toString() == number) {
                const QModelIndex cell = m->index(r, m->columnOf("Select"));
                m->setData(cell, Qt::Checked, Qt::CheckStateRole);
            }
    }
    void pickType(const char* name) { form->cmbUserID->setCurrentIndex(form->cmbUserID->findText(name)); }
    void typeDate(const char* text)
    {
        form->mhdRptDt->setFocus();
        form->mhdRptDt->selectAll();
        QTest::keyClicks(form->mhdRptDt, text);
        QTest::keyClick(form->mhdRptDt, Qt::Key_Tab);
        QApplication::processEvents();
    }
    std::vector<std::string> registerAfterPrinting(const std::vector<std::string>& texts = glLetterTypeTexts())
    {
        EXPECT_EQ(texts.size(), 2u);
        reporttest::ReportLayouts layouts(texts);
        for (std::size_t i = 0; i < engine->printed.size(); ++i) {
            engine->printed[i]->oRptID(std::make_shared<quillon::clsRptID>(engine->ids[i]));
            engine->printed[i]->oRptPrintParams(std::make_shared<quillon::clsRptPrintParams>(engine->params[i]));
            if (engine->params[i].bPrintToScreen)
                reporttest::printToPreview(layouts, engine->printed[i]);
            else
                reporttest::printPages(layouts, engine->printed[i]);
        }
        return registerRows();
    }
};

TEST_F(GenLtrsFormTest, OpensFamilyWiseOnTodayWithNoLetterTypePicked)
{
    EXPECT_EQ(form->windowTitle().toStdString(), "Print General Letters");
    EXPECT_EQ(form->mhdRptDt->text().toStdString(), "20/12/2025");
    EXPECT_TRUE(form->chkFmlyWise->isChecked());
    EXPECT_TRUE(form->chkExcPrntd->isChecked());
    EXPECT_FALSE(form->chkFltrCtgry->isChecked());
    reopen(true);
    EXPECT_TRUE(form->chkWthMailLbls->isChecked());
    EXPECT_EQ(form->cmbUserID->count(), 2);
    EXPECT_EQ(form->cmbUserID->currentIndex(), -1);
    EXPECT_EQ(form->fraIndv->title().toStdString(), "Individuals FamilyWise");
    // Heads only, by the head's name, shown by family name; the head without a family row blank.
    EXPECT_EQ(listed(), (std::vector<std::string>{"3 MEHTA", "4 RAO", "9 "}));
    const ui::EntryGridModel* c = form->grdCtgry->entryModel();
    // The codes above 1, the list's new-entry row left out.
    std::vector<std::string> categories;
    for (int r = 0; r < c->rowCount(); ++r) categories.push_back(c->value(r, "Category").toString());
    EXPECT_EQ(categories, (std::vector<std::string>{"Prospective Client", "Local Client", "Staff", "Pensioner"}));

    form->chkFmlyWise->click();
    EXPECT_EQ(form->fraIndv->title().toStdString(), "Individuals");
    EXPECT_EQ(listed(), (std::vector<std::string>{"2 Anil Mehta", "3 Bina Mehta", "4 Chetan Rao", "5 Deepa Rao",
                                                  "6 Esha Khan"}));
}

TEST_F(GenLtrsFormTest, OkRefusesWithoutALetterTypeOrATick)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no letter type", [this] { tick("3"); }, "Invalid Letter Type"},
        {"nobody ticked", [this] { pickType("New Year Greeting"); }, "Select Individual(s) first."},
        // Categories filtered with none ticked: an empty list.
        {"no category ticked",
         [this] {
             pickType("New Year Greeting");
             tick("3");
             form->chkFltrCtgry->click();
         },
         "Select Individual(s) first."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        answers.clear();
        c.arrange();
        form->cmdOK->click();
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(answers.last().title, "KALVO DUNET");
        EXPECT_TRUE(engine->printed.empty());
        EXPECT_TRUE(form->isVisible());
    }
}

TEST_F(GenLtrsFormTest, PrintsThePickedTypesDefinitionAndRegistersItsName)
{
    pickType("Diwali Wishes");
    form->chkFmlyWise->click();
    tick("3");
    tick("5");
    form->cmdOK->click();
    EXPECT_TRUE(answers.messages().empty());
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 950);
    EXPECT_EQ(engine->ids[0].nRptUserId, 2);
    // No default looked up and no chooser: the letter type is the layout.
    EXPECT_TRUE(engine->defaultsAsked.empty());
    EXPECT_TRUE(engine->chooserAsked.empty());
    EXPECT_FALSE(form->isVisible());

    const std::vector<std::string> rows = registerAfterPrinting();
    EXPECT_EQ(rows, (std::vector<std::string>{"950 2 20/12/2025 3 Bina Mehta [] Diwali Wishes 5",
                                              "950 2 20/12/2025 5 Deepa Rao [] Diwali Wishes 5"}));
}

TEST_F(GenLtrsFormTest, LettersTwiceToThePrinterOneRowEachPreviewNone)
{
    for (int run = 0; run < 2; ++run) {
        reopen();
        pickType("New Year Greeting");
        // Exclusion off, so the second run lists the family again.
        form->chkExcPrntd->click();
        tick("4");
        form->cmdOK->click();
    }
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(registerAfterPrinting(),
              (std::vector<std::string>{"950 1 20/12/2025 4 RAO [F] New Year Greeting 5"}));

    engine->clearPrints();
    engine->toScreen = true;
    reopen();
    pickType("New Year Greeting");
    form->chkExcPrntd->click();
    tick("3");
    form->CmdPrintSetup->click();
    form->cmdOK->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    EXPECT_EQ(registerAfterPrinting(),
              (std::vector<std::string>{"950 1 20/12/2025 4 RAO [F] New Year Greeting 5"}));
}

TEST_F(GenLtrsFormTest, ExclusionIndividualAndFamilyWiseFromTheNextRebuild)
{
    DespatchRun r;
    r.userId = 1;
    r.letterName = "New Year Greeting";
    r.date = glDmy("01/01/2025");
    WriteDespatchRows(gdbAgent, r, {{3, "Bina Mehta"}});
    r.kind = DespatchKind::Family;
    WriteDespatchRows(gdbAgent, r, {{4, "RAO"}});

    // Picking the type does not rebuild the list.
    pickType("New Year Greeting");
    EXPECT_EQ(listed(), (std::vector<std::string>{"3 MEHTA", "4 RAO", "9 "}));
    form->chkFmlyWise->click();
    // Bina is left out; Chetan (4) is no family 4.
    EXPECT_EQ(listed(), (std::vector<std::string>{"2 Anil Mehta", "4 Chetan Rao", "5 Deepa Rao", "6 Esha Khan"}));
    form->chkFmlyWise->click();
    // Family 4 is left out; family 3 is no Bina.
    EXPECT_EQ(listed(), (std::vector<std::string>{"3 MEHTA", "9 "}));
    // Another type leaves out nobody.
    pickType("Diwali Wishes");
    form->chkExcPrntd->click();
    form->chkExcPrntd->click();
    EXPECT_EQ(listed(), (std::vector<std::string>{"3 MEHTA", "4 RAO", "9 "}));
}

TEST_F(GenLtrsFormTest, DateIntoTheRegistersYearRebuildsKeepingTicks)
{
    DespatchRun r;
    r.userId = 1;
    r.letterName = "New Year Greeting";
    r.date = glDmy("01/01/2026");
    r.kind = DespatchKind::Family;
    WriteDespatchRows(gdbAgent, r, {{4, "RAO"}});
    pickType("New Year Greeting");
    form->chkExcPrntd->click();
    form->chkExcPrntd->click();
    // The register's row is of 2026: nobody left out in 2025.
    EXPECT_EQ(listed(), (std::vector<std::string>{"3 MEHTA", "4 RAO", "9 "}));
    tick("3");
    typeDate("02/01/2026");
    EXPECT_EQ(listed(), (std::vector<std::string>{"3 MEHTA *", "9 "}));
    // Typed and OK at once: the tick still prints.
    form->cmdOK->click();
    EXPECT_TRUE(answers.messages().empty());
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(registerAfterPrinting(), (std::vector<std::string>{"950 1 01/01/2026 4 RAO [F] New Year Greeting 0",
                                                                 "950 1 02/01/2026 3 MEHTA [F] New Year Greeting 5"}));
}

TEST_F(GenLtrsFormTest, CityReligionAndCategoryFilters)
{
    form->chkFmlyWise->click();
    // Ticked with no city picked: nothing narrows yet.
    form->chkFltrCty->click();
    EXPECT_TRUE(form->qdbCity->isEnabled());
    EXPECT_EQ(listed().size(), 5u);
    form->qdbCity->setValue(dao::Variant(21L));
    EXPECT_EQ(listed(), (std::vector<std::string>{"2 Anil Mehta", "3 Bina Mehta", "6 Esha Khan"}));
    form->chkFltrRlgn->click();
    form->qdbRlgn->setValue(dao::Variant(4L));
    EXPECT_EQ(listed(), (std::vector<std::string>{"3 Bina Mehta", "6 Esha Khan"}));
    // Unticked: the city no longer narrows.
    form->chkFltrCty->click();
    EXPECT_FALSE(form->qdbCity->isEnabled());
    EXPECT_EQ(listed(), (std::vector<std::string>{"3 Bina Mehta", "5 Deepa Rao", "6 Esha Khan"}));
    form->chkFltrRlgn->click();

    form->chkFltrCtgry->click();
    EXPECT_TRUE(form->grdCtgry->isEnabled());
    EXPECT_TRUE(listed().empty());
    ui::EntryGridModel* c = form->grdCtgry->entryModel();
    c->setData(c->index(3, c->columnOf("Select")), Qt::Checked, Qt::CheckStateRole);  // Pensioner
    // The list follows when the categories are left.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(form->grdCtgry, &out);
    EXPECT_EQ(listed(), (std::vector<std::string>{"3 Bina Mehta", "4 Chetan Rao"}));
}

TEST_F(GenLtrsFormTest, SelectAllDeselectAllAndDefineRptPicksTheChosenType)
{
    form->cmdSelAll->click();
    EXPECT_EQ(listed(), (std::vector<std::string>{"3 MEHTA *", "4 RAO *", "9  *"}));
    form->cmdUnSelAll->click();
    EXPECT_EQ(listed(), (std::vector<std::string>{"3 MEHTA", "4 RAO", "9 "}));

    engine->chooserUserId = 2;
    form->CmdRptDef->click();
    ASSERT_EQ(engine->chooserAsked.size(), 1u);
    EXPECT_FALSE(engine->chooserGetDefault[0]);
    EXPECT_EQ(form->cmbUserID->currentText().toStdString(), "Diwali Wishes");
    tick("9");
    form->cmdOK->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptUserId, 2);
    // Esha heads family 9, which has no row: no letter, and the run says so.
    EXPECT_TRUE(registerAfterPrinting().empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
}

TEST_F(GenLtrsFormTest, LabelsWantTheirSettingsSavedFirst)
{
    struct Case {
        const char* name;
        const char* saved;  // LabelAcross in the options file; nullptr: never saved
    };
    for (const Case& c : {Case{"never saved", nullptr}, Case{"saved as 0", "0"}}) {
        SCOPED_TRACE(c.name);
        if (c.saved) quillon::rptIniWrite(gsDataFolder + "/Reports.INI", "FRMPRMAILOPTIONS", "LabelAcross", c.saved);
        reopen(true);
        answers.clear();
        pickType("New Year Greeting");
        tick("3");
        form->cmdOK->click();
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "You Must Set the Label Settings");
        EXPECT_TRUE(engine->printed.empty());
        EXPECT_TRUE(form->isVisible());
    }
}

TEST_F(GenLtrsFormTest, LabelsFollowTheLettersWithTheFamiliesColumns)
{
    // One across, as the shipped sheet of 901 is laid out.
    quillon::rptIniWrite(gsDataFolder + "/Reports.INI", "FRMPRMAILOPTIONS", "LabelAcross", "1");
    engine->toScreen = true;
    reopen(true);
    pickType("New Year Greeting");
    tick("4");
    tick("3");
    form->CmdPrintSetup->click();
    form->cmdOK->click();
    EXPECT_TRUE(answers.messages().empty());
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(engine->ids[1].nRptID, 901);
    // The labels go where the letters went.
    EXPECT_TRUE(engine->params[1].bPrintToScreen);
    auto labels = std::dynamic_pointer_cast<clsPrMailL>(engine->printed[1]);
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->labelAcross(), 1);

    reporttest::ReportLayouts shipped;
    labels->oRptID(std::make_shared<quillon::clsRptID>(engine->ids[1]));
    const std::vector<std::string> texts = reporttest::pageTexts(reporttest::printPages(shipped, labels));
    EXPECT_EQ(labels->rowKind(), MailRowKind::Family);
    // Both families' names and first lines, never their heads' own.
    for (const char* t : {"MEHTA", "RAO", "12 MG Road", "5 Civil Lines"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Anil Mehta"), texts.end());
}

TEST_F(GenLtrsFormTest, LayoutSavedThroughTheOptionsCountsForTheSameOk)
{
    reopen(true);
    pickType("New Year Greeting");
    form->chkFmlyWise->click();
    tick("2");
    // What the label options dialog tells its opener when a layout is saved.
    form->labelSettings.bLabelSettingsChanged = true;
    form->labelSettings.nLabelAcross = 3;
    form->cmdOK->click();
    EXPECT_TRUE(answers.messages().empty());
    ASSERT_EQ(engine->printed.size(), 2u);
    auto labels = std::dynamic_pointer_cast<clsPrMailL>(engine->printed[1]);
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->labelAcross(), 3);
}

TEST_F(GenLtrsFormTest, CtrlEnterActsAsOkEnterMovesOn)
{
    form->activateWindow();
    form->mhdRptDt->setFocus();
    QTest::keyClick(form->mhdRptDt, Qt::Key_Return);
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_NE(QApplication::focusWidget(), form->mhdRptDt);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Letter Type");
}

}  // namespace
}  // namespace kd::letters::testing
