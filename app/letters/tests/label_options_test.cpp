// The label options dialog: its opening values, its checks on leaving a
// field and at Ok, the rewrite of the label report with the settings saved
// and the opener told, and Cancel or a failed rewrite touching nothing.
#include "label_report_file.h"

#include <letters/frm_pr_mail_options.h>
#include <letters/services.h>

#include <kd/data/current_agency.h>
#include <kd/data/paths.h>
#include <masters/services.h>
#include <shell/forms.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <quillon/rpt_ini.h>
#include <testsupport/qtapp.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kd::letters {
namespace {

// Points the process-wide settings the dialog reads (report file, options file, modal runner) at
// private copies for one test and puts them back afterwards. A message box the test did not read
// makes it fail, so a test without message checks still proves that none was shown.
class LabelOptions : public ::testing::Test {
protected:
    // Optional, so that SetUp can open the copy once the application exists and TearDown can close
    // it at a chosen point.
    std::optional<testing::LabelReportFile> file;
    QTemporaryDir dir;
    std::string ini;
    widgets::ScriptedAnswers answers;
    // Taken when the fixture is built, before SetUp overwrites the global.
    std::string savedReportFile = gsReportFile;

    void SetUp() override
    {
        // Qt needs the application object before any widget is made.
        kd::test::ensureApp();
        file.emplace();
        gsReportFile = file->path();
        // Just the name is set here; the file is not created. iniWritten relies on that to tell
        // whether the dialog saved.
        ini = dir.filePath("KalvoDunetReports01.INI").toStdString();
        ui::rptParamHooks().optionsFile = [this] { return ini; };
    }
    void TearDown() override
    {
        // The runner and the options hook hold references to this test's locals and fixture. Left
        // in place, they would be called in a later test after those are gone.
        masters::setModalRunner({});
        ui::rptParamHooks().optionsFile = nullptr;
        gsReportFile = savedReportFile;
        file.reset();
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
    }

    // Reading also clears the list, so a call returns what was shown since the last call, and
    // TearDown finds nothing left to report.
    std::vector<std::string> messages()
    {
        std::vector<std::string> out;
        for (const auto& m : answers.messages()) out.push_back(m.text);
        answers.clear();
        return out;
    }
    std::string saved(const std::string& key) { return quillon::rptIniRead(ini, "FRMPRMAILOPTIONS", key); }
    bool iniWritten() const { return std::filesystem::exists(ini); }

    // Looks the control up by its Qt object name, so renaming a control in the dialog breaks the
    // tests that use it.
    static QLineEdit* field(QWidget& d, const char* name) { return d.findChild<QLineEdit*>(name); }
    // Types into a field and leaves it, as the user tabbing on does.
    static void typeAndLeave(QWidget& d, const char* name, const QString& text)
    {
        QLineEdit* e = field(d, name);
        e->setText(text);
        // setText alone does not make the field lose focus. The event is sent straight to the
        // widget and handled before sendEvent returns, so the dialog's check has run by the next
        // line, with no need for a visible window.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &out);
    }
    static void choosePaper(QWidget& d, const char* name)
    {
        auto* c = d.findChild<QComboBox*>("cmbPageSize");
        // findText gives -1 for a name not in the list, which leaves the box with no selection;
        // the name must match the report file's paper name exactly.
        c->setCurrentIndex(c->findText(name));
    }
    // The dialog opened the way an opener's Options button opens it, `act`
    // done in it while it is shown.
    LabelSettingsOpener openAndDo(const std::function<void(frmPrMailOptions&)>& act)
    {
        LabelSettingsOpener opener;
        // Stands in for the modal loop: runs `act` on the open dialog and hands back the result
        // that its button left, so the opener's code goes on as after a real Ok or Cancel.
        masters::setModalRunner([&](QDialog* d) {
            // The cast holds because openLabelOptions is what triggers this runner. A test that
            // opens a form by another way sets its own runner.
            act(*static_cast<frmPrMailOptions*>(d));
            return d->result();
        });
        openLabelOptions(nullptr, opener);
        return opener;
    }
    static void press(QWidget& d, const char* button) { d.findChild<QPushButton*>(button)->click(); }
};

TEST_F(LabelOptions, OpensWithTheDefaultsOnTheFirstPaperByName)
{
    frmPrMailOptions d;
    EXPECT_EQ(d.windowTitle().toStdString(), "Label Printing :: Options");
    const std::pair<const char*, const char*> shown[] = {
        {"txtLabelWidth", "3.00"}, {"txtLabelHeight", "2.00"}, {"txtHPitch", "3.50"},  {"txtVPitch", "2.50"},
        {"txtTopMargin", "0.00"},  {"txtSideMargin", "0.50"},  {"txtLabelAcross", "1"}};
    for (const auto& [name, text] : shown) EXPECT_EQ(field(d, name)->text().toStdString(), text) << name;
    // The list is sorted by name, and digits sort before letters, so this paper comes ahead of A4
    // and Letter.
    EXPECT_EQ(d.findChild<QComboBox*>("cmbPageSize")->currentText().toStdString(), "10 x 14 in");
    EXPECT_EQ(d.findChild<QSlider*>("sldLabelAcross")->value(), 1);
    // 14400 twips wide, 20160 high: one label of 5760 fits; 5 rows of 3600.
    EXPECT_EQ(d.fitText(), "No Error");
    // 20160 / 3600 = 5.6, cut to 5 rows of one label.
    EXPECT_EQ(d.countText(), " Total Labels On Page: 5 ");
    EXPECT_TRUE(messages().empty());
}

TEST_F(LabelOptions, OkRewritesTheLabelReportSavesTheSettingsAndTellsTheOpener)
{
    std::string count;
    const LabelSettingsOpener opener = openAndDo([&](frmPrMailOptions& d) {
        choosePaper(d, "Letter 8 1/2 x 11 in");
        typeAndLeave(d, "txtLabelAcross", "2");
        typeAndLeave(d, "txtTopMargin", "0.5");
        // Read while the dialog is still open; it is gone once openAndDo returns.
        count = d.countText();
        press(d, "cmdSave");
    });
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(count, " Total Labels On Page: 8 ");  // 15120 / 3600 = 4 rows of two
    EXPECT_TRUE(opener.bLabelSettingsChanged);
    EXPECT_EQ(opener.nLabelAcross, 2);

    EXPECT_EQ(file->column("SELECT PaperSize_Code FROM Reports WHERE Rpt_ID = 901"),
              (std::vector<std::string>{"1"}));
    // The engine's page begins at the printable corner, a quarter inch in,
    // and is the Letter sheet fitted into the printable area (11520 / 12240):
    // the 0.5 in top and side margins are (720 - 360) / 0.941 = 382.5, the
    // 2.5 in pitch 3600 / 0.941 = 3825, the second label 5400 / 0.941 = 5737.5.
    EXPECT_EQ(file->column("SELECT Sec_Len FROM RptSections WHERE Rpt_ID = 901 ORDER BY Sec_ID"),
              (std::vector<std::string>{"383", "0", "3825"}));
    // Both positions end on a half twip, 382.5 and 5737.5, and halves round up.
    EXPECT_EQ(file->column("SELECT Fld_XPos FROM RptFields WHERE Rpt_ID = 901 AND Sec_ID = 1005 AND "
                           "Fld_Text = 'IndvName' ORDER BY Fld_SrNo"),
              (std::vector<std::string>{"383", "5738"}));

    // Lengths are saved in inches with two decimals, so the typed 0.5 comes back as "0.50". The
    // labels across are stored under two keys, which must agree.
    const std::pair<const char*, const char*> keys[] = {
        {"LABELHEIGHT", "2.00"},    {"LABELWIDTH", "3.00"},     {"LABELACROSS", "2"},
        {"LABELHPITCH", "3.50"},    {"LABELVPITCH", "2.50"},    {"LABELMARGINTOP", "0.50"},
        {"LABELMARGINSIDE", "0.50"}, {"TXTLABELACROSS", "2"},   {"CMBPAGESIZE", "Letter 8 1/2 x 11 in"}};
    for (const auto& [key, value] : keys) EXPECT_EQ(saved(key), value) << key;
    // Its place in the list by name (from 0).
    const std::vector<std::string> names = file->column("SELECT PaperSize_Name FROM PaperSizes ORDER BY PaperSize_Name");
    // The dialog saves a position and not a paper code, so this query has to sort as the dialog's
    // list does.
    const auto at = std::find(names.begin(), names.end(), "Letter 8 1/2 x 11 in") - names.begin();
    EXPECT_EQ(saved("PAPERSIZE"), std::to_string(at));
    EXPECT_EQ(savedLabelAcross(), 2);
}

TEST_F(LabelOptions, ABadLayoutIsRefusedAtOkWithNothingWritten)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> typed;  // not left: Ok checks them itself
        const char* paper;
        std::string message;
    };
    // The first case needs the sizes compared as numbers: as text, "10" sorts before "9.5" and the
    // width would pass. The last one is sound in itself and fails against the paper: 720 + 3 x
    // 5040 = 15840 twips on a sheet 11906 wide.
    const Case cases[] = {
        {"a width above the pitch", {{"txtLabelWidth", "10"}, {"txtHPitch", "9.5"}}, nullptr,
         "Label Width must be Less Than Horizontal Pitch"},
        {"a height above the pitch", {{"txtLabelHeight", "2.6"}}, nullptr, "Label Height must be Less Than Vertical Pitch"},
        {"no vertical pitch", {{"txtVPitch", "0"}}, nullptr, "Invalid Value"},
        {"a negative side margin", {{"txtSideMargin", "-0.5"}}, nullptr, "Invalid Value"},
        {"eleven across", {{"txtLabelAcross", "11"}}, nullptr, "Labels Across must be from 1 to 10"},
        {"a row wider than A4", {{"txtLabelAcross", "3"}}, "A4 210 x 297 mm", "Total Label Width Exceeds The Paper Width"},
    };
    // Taken once for all cases: a refusal must leave the file unchanged, so each case starts from
    // the same rows.
    const std::vector<std::string> before = file->definition901();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool accepted = true;
        const LabelSettingsOpener opener = openAndDo([&](frmPrMailOptions& d) {
            if (c.paper) choosePaper(d, c.paper);
            // Set without a focus-out, so the mending done on leaving a field does not run and the
            // wrong value reaches Ok.
            for (const auto& [name, text] : c.typed) field(d, name)->setText(text);
            accepted = d.cmdSave();
            // Still open: the user may mend it or cancel.
            EXPECT_TRUE(d.result() != QDialog::Accepted);
            press(d, "cmdCancel");
        });
        EXPECT_FALSE(accepted);
        // Exactly one message: the checks stop at the first rule broken.
        EXPECT_EQ(messages(), (std::vector<std::string>{c.message}));
        EXPECT_FALSE(opener.bLabelSettingsChanged);
        EXPECT_EQ(opener.nLabelAcross, 0);
        EXPECT_EQ(file->definition901(), before);
        EXPECT_FALSE(iniWritten());
    }
}

TEST_F(LabelOptions, CtrlEnterInAFieldActsAsOk)
{
    const LabelSettingsOpener opener = openAndDo([&](frmPrMailOptions& d) {
        // The value is typed but the field not left, so the shortcut has to take in what the field
        // holds at that moment.
        field(d, "txtLabelAcross")->setText("2");
        QTest::keyClick(field(d, "txtLabelAcross"), Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(opener.bLabelSettingsChanged);
    EXPECT_EQ(opener.nLabelAcross, 2);
    // Two labels of six lines each.
    EXPECT_EQ(file->column("SELECT COUNT(*) FROM RptFields WHERE Rpt_ID = 901 AND Sec_ID = 1005"),
              (std::vector<std::string>{"12"}));
}

TEST_F(LabelOptions, AReportFileWithoutPapersIsSaidAtOkAndNothingIsWritten)
{
    // Done before the dialog opens, so its paper list is empty and there is no paper code to save.
    file->db.execute("DELETE FROM PaperSizes", dao::opt::FailOnError);
    const std::vector<std::string> before = file->definition901();
    bool accepted = true;
    openAndDo([&](frmPrMailOptions& d) {
        accepted = d.cmdSave();
        press(d, "cmdCancel");
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(messages(), (std::vector<std::string>{"The report file lists no paper: the label layout cannot be saved."}));
    EXPECT_EQ(file->definition901(), before);
    EXPECT_FALSE(iniWritten());
}

TEST_F(LabelOptions, ThreeAcrossOnA4SayTheSizeIsExceeded)
{
    frmPrMailOptions d;
    choosePaper(d, "A4 210 x 297 mm");
    typeAndLeave(d, "txtLabelAcross", "2");  // 10800 of 11906 twips
    EXPECT_EQ(d.fitText(), "No Error");
    typeAndLeave(d, "txtLabelAcross", "3");  // 15840
    // The fit line is the sole sign while typing: the 3 stays in the field and no message box
    // appears, or TearDown would report it. Refusal comes at Ok.
    EXPECT_EQ(d.fitText(), "Error: Size Exceeds");
}

TEST_F(LabelOptions, LeavingAFieldMendsWhatIsOutOfRange)
{
    frmPrMailOptions d;
    // A size of 0 is replaced by 1.00, a negative margin by 0.00; each gives one message.
    typeAndLeave(d, "txtLabelHeight", "0");
    EXPECT_EQ(field(d, "txtLabelHeight")->text().toStdString(), "1.00");
    typeAndLeave(d, "txtSideMargin", "-1");
    EXPECT_EQ(field(d, "txtSideMargin")->text().toStdString(), "0.00");
    EXPECT_EQ(messages(), (std::vector<std::string>{"Invalid Value", "Invalid Value"}));

    typeAndLeave(d, "txtTopMargin", "0");  // a margin of 0 is a margin
    EXPECT_EQ(field(d, "txtTopMargin")->text().toStdString(), "0.00");
    // Too low a count is raised to 1 without a message, while too high a count, below, is cut to
    // 10 with one.
    typeAndLeave(d, "txtLabelAcross", "0");
    EXPECT_EQ(field(d, "txtLabelAcross")->text().toStdString(), "1");
    EXPECT_TRUE(messages().empty());

    typeAndLeave(d, "txtLabelAcross", "12");
    EXPECT_EQ(field(d, "txtLabelAcross")->text().toStdString(), "10");
    EXPECT_EQ(d.findChild<QSlider*>("sldLabelAcross")->value(), 10);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Labels Across must be from 1 to 10"}));

    // Only digits go into the labels across.
    field(d, "txtLabelAcross")->clear();
    // Sent as key presses because setText does not filter what it is given. The letter is dropped
    // and the digit kept.
    QTest::keyClicks(field(d, "txtLabelAcross"), "a4");
    EXPECT_EQ(field(d, "txtLabelAcross")->text().toStdString(), "4");
    // The slider sets the field.
    d.findChild<QSlider*>("sldLabelAcross")->setValue(3);
    EXPECT_EQ(field(d, "txtLabelAcross")->text().toStdString(), "3");
}

TEST_F(LabelOptions, TheNextOpeningShowsWhatWasSavedZeroLengthsExcepted)
{
    openAndDo([&](frmPrMailOptions& d) {
        choosePaper(d, "Letter 8 1/2 x 11 in");
        typeAndLeave(d, "txtSideMargin", "0");
        typeAndLeave(d, "txtTopMargin", "0");
        typeAndLeave(d, "txtLabelWidth", "2.75");
        typeAndLeave(d, "txtLabelAcross", "2");
        press(d, "cmdSave");
    });
    ASSERT_TRUE(messages().empty());
    // The 0 is stored as typed; it is the next opening that turns it into the default.
    ASSERT_EQ(saved("LABELMARGINSIDE"), "0.00");

    frmPrMailOptions again;
    EXPECT_EQ(field(again, "txtSideMargin")->text().toStdString(), "0.50");  // 0 comes back as the default
    // The default top margin is 0.00 itself, so here a saved 0 and the default look alike.
    EXPECT_EQ(field(again, "txtTopMargin")->text().toStdString(), "0.00");
    EXPECT_EQ(field(again, "txtLabelWidth")->text().toStdString(), "2.75");
    EXPECT_EQ(field(again, "txtLabelAcross")->text().toStdString(), "2");
    EXPECT_EQ(again.findChild<QComboBox*>("cmbPageSize")->currentText().toStdString(), "Letter 8 1/2 x 11 in");
    // The code from the paper table, not the position in the list that is saved under PAPERSIZE.
    EXPECT_EQ(again.paperCode(), 1);
    EXPECT_EQ(again.findChild<QSlider*>("sldLabelAcross")->value(), 2);
}

TEST_F(LabelOptions, TheFileCarriesTheNumberUnpaddedAndAPaddedOneIsReadUntilTheFirstSave)
{
    // With the fixture's hook removed, labelOptionsFile builds the path from the data folder and
    // the owner number set below.
    ui::rptParamHooks().optionsFile = nullptr;
    const std::string savedFolder = gsDataFolder;
    const std::int16_t savedOwner = gnDataAgntSno;
    gsDataFolder = dir.path().toStdString();
    gnDataAgntSno = 1;
    const std::string padded = gsDataFolder + "/KalvoDunetReports01.INI";
    const std::string own = gsDataFolder + "/KalvoDunetReports1.INI";
    quillon::rptIniWrite(padded, "FRMPRMAILOPTIONS", "LABELACROSS", "3");
    // The unpadded file does not exist yet, so the padded one is the one read.
    EXPECT_EQ(labelOptionsFile(), padded);
    EXPECT_EQ(savedLabelAcross(), 3);
    openAndDo([&](frmPrMailOptions& d) {
        EXPECT_EQ(field(d, "txtLabelAcross")->text().toStdString(), "3");
        typeAndLeave(d, "txtLabelAcross", "2");
        // Ok writes to the unpadded name even though the values came from the padded file; from
        // then on the unpadded file is found first.
        press(d, "cmdSave");
    });
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(quillon::rptIniRead(own, "FRMPRMAILOPTIONS", "LABELACROSS"), "2");
    EXPECT_EQ(quillon::rptIniRead(padded, "FRMPRMAILOPTIONS", "LABELACROSS"), "3") << "the old file is left alone";
    EXPECT_EQ(labelOptionsFile(), own);
    EXPECT_EQ(savedLabelAcross(), 2);
    // Numbers of two digits and more read the same either way.
    gnDataAgntSno = 120;
    // This file does not exist either; with no padded one to fall back on, the unpadded name is
    // returned.
    EXPECT_EQ(labelOptionsFile(), gsDataFolder + "/KalvoDunetReports120.INI");
    // An ASSERT above would return before these lines and leave the changed globals to the tests
    // that follow.
    gsDataFolder = savedFolder;
    gnDataAgntSno = savedOwner;
}

TEST_F(LabelOptions, CancelLeavesTheFileTheLayoutAndTheOpenerAsTheyWere)
{
    const std::vector<std::string> before = file->definition901();
    const LabelSettingsOpener opener = openAndDo([&](frmPrMailOptions& d) {
        choosePaper(d, "Letter 8 1/2 x 11 in");
        // Each field is left as well as filled, so the checks on leaving have run and still
        // nothing may reach the disk before Ok.
        for (const char* name : {"txtLabelWidth", "txtLabelHeight", "txtHPitch", "txtVPitch", "txtTopMargin",
                                 "txtSideMargin"})
            typeAndLeave(d, name, "1.25");
        typeAndLeave(d, "txtLabelAcross", "4");
        press(d, "cmdCancel");
    });
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(opener.bLabelSettingsChanged);
    EXPECT_EQ(opener.nLabelAcross, 0);
    EXPECT_EQ(file->definition901(), before);
    EXPECT_FALSE(iniWritten());
    // With no options file there is nothing to read, and the count falls back to 1.
    EXPECT_EQ(savedLabelAcross(), 1);
}

TEST_F(LabelOptions, AFailedRewriteSaysSoAndLeavesEverythingAsItWas)
{
    // Needs at least two across to bite, since the trigger refuses item 7 and one label has six.
    ASSERT_TRUE(file->refuseSecondLabel());
    const std::vector<std::string> before = file->definition901();
    bool accepted = true;
    const LabelSettingsOpener opener = openAndDo([&](frmPrMailOptions& d) {
        typeAndLeave(d, "txtLabelAcross", "2");
        choosePaper(d, "Letter 8 1/2 x 11 in");
        accepted = d.cmdSave();
        press(d, "cmdCancel");
    });
    EXPECT_FALSE(accepted);
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    // A match at position 0 makes this a test of the opening words; the text that follows them is
    // left open.
    EXPECT_EQ(shown[0].rfind("The label layout could not be saved; it is as it was.", 0), 0u) << shown[0];
    EXPECT_FALSE(opener.bLabelSettingsChanged);
    EXPECT_EQ(file->definition901(), before);
    EXPECT_FALSE(iniWritten());
}

TEST_F(LabelOptions, TheFormTableOpensItByName)
{
    registerForms();
    std::string title;
    // Closes the dialog at once and keeps its title, since the dialog cannot be asked after
    // openForm returns.
    masters::setModalRunner([&](QDialog* d) {
        title = d->windowTitle().toStdString();
        d->reject();
        return d->result();
    });
    // True means that the name was found and the form opened; the dialog itself was rejected.
    EXPECT_TRUE(shell::openForm(kFrmPrMailOptions));
    EXPECT_EQ(title, "Label Printing :: Options");
}

}  // namespace
}  // namespace kd::letters
