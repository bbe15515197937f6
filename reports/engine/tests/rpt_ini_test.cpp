// The report options file: keys, sections, the default set, and a form's
// controls saved and restored.
#include <quillon/rpt_ini.h>
#include <quillon/rpt_ini_forms.h>

#include <testsupport/qtapp.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWidget>

using namespace quillon;

namespace {

struct IniFixture : ::testing::Test {
    QTemporaryDir dir;
    std::string folder() const { return dir.path().toStdString(); }
    std::string fileText(const std::string& path) const
    {
        QFile f(QString::fromStdString(path));
        f.open(QIODevice::ReadOnly);
        return f.readAll().toStdString();
    }
};

}  // namespace

TEST_F(IniFixture, FilePathPerAgency)
{
    clsRptINI ini;
    ini.SetReportFilePath("/data", "Prog", "07");
    EXPECT_EQ(ini.FilePath(), "/data/ProgReports07.INI");
    ini.SetReportFilePath("/data", "Prog");
    EXPECT_EQ(ini.FilePath(), "/data/ProgReports.INI");
}

TEST_F(IniFixture, FreshObjectWritesSectionNone)
{
    clsRptINI ini;
    ini.SetReportFilePath(folder(), "Kd", "01");
    ini.SetReportName("   ");  // refused
    EXPECT_EQ(ini.ReportName(), "[NONE]");
    ini.PutValue("Copies", "2");
    EXPECT_NE(fileText(ini.FilePath()).find("[[NONE]]\r\nCOPIES=2"), std::string::npos);
    EXPECT_EQ(ini.GetValue("copies"), "2");
}

TEST_F(IniFixture, DefaultSetAndSections)
{
    clsRptINI a;
    a.SetReportFilePath(folder(), "Kd", "01");
    a.SetReportName("FRMLABELS");
    a.PutValue("LabelHeight", "5", true);
    a.PutValue("LabelHeight", "7");
    clsRptINI b;
    b.SetReportFilePath(folder(), "Kd", "01");
    b.SetReportName("FRMLETTER");
    b.PutValue("LabelHeight", "9");

    EXPECT_EQ(a.GetValue("labelheight", true), "5");
    EXPECT_EQ(a.GetValue("LABELHEIGHT"), "7");
    EXPECT_EQ(b.GetValue("LabelHeight"), "9");
    EXPECT_EQ(b.GetValue("LabelHeight", true), "");
    EXPECT_NE(fileText(a.FilePath()).find("DEFAULT_LABELHEIGHT=5"), std::string::npos);

    // rewriting a key replaces it in place
    a.PutValue("LabelHeight", "8");
    std::string text = fileText(a.FilePath());
    EXPECT_EQ(text.find("LABELHEIGHT=7"), std::string::npos);
    EXPECT_EQ(a.GetValue("LabelHeight"), "8");
    EXPECT_EQ(b.GetValue("LabelHeight"), "9");
}

TEST_F(IniFixture, MissingFileAndLongValues)
{
    clsRptINI ini;
    ini.SetReportFilePath(folder() + "/none", "Kd");
    EXPECT_EQ(ini.GetValue("Anything"), "");
    ini.SetReportFilePath(folder(), "Kd");
    std::string longValue(300, 'x');
    ini.PutValue("Long", longValue);
    EXPECT_NE(fileText(ini.FilePath()).find(longValue), std::string::npos);
    EXPECT_EQ(ini.GetValue("Long"), std::string(254, 'x'));
}

TEST_F(IniFixture, FormControlsSavedAndRestored)
{
    kd::test::ensureApp();
    auto makeForm = [](QWidget& form) {
        auto* p0 = new QRadioButton(&form);
        p0->setObjectName("optPage");
        p0->setProperty("index", 0);
        auto* p1 = new QRadioButton(&form);
        p1->setObjectName("optPage");
        p1->setProperty("index", 1);
        auto* chk = new QCheckBox(&form);
        chk->setObjectName("chkTotals");
        chk->setTristate(true);
        auto* txt = new QLineEdit(&form);
        txt->setObjectName("txtTitle");
        txt->setText("design-time");
        auto* cbo = new QComboBox(&form);
        cbo->setObjectName("cboOrder");
        cbo->addItems({"By name", "By number"});
        auto* spin = new QSpinBox(&form);
        spin->setObjectName("numCopies");
        spin->setRange(1, 99);
    };
    clsRptINI ini;
    ini.SetReportFilePath(folder(), "Kd", "02");
    ini.SetReportName("FRMLIST");
    {
        QWidget form;
        makeForm(form);
        form.findChildren<QRadioButton*>()[1]->setChecked(true);
        form.findChild<QCheckBox*>("chkTotals")->setCheckState(Qt::PartiallyChecked);
        form.findChild<QLineEdit*>("txtTitle")->setText("");
        form.findChild<QComboBox*>("cboOrder")->setCurrentIndex(1);
        form.findChild<QSpinBox*>("numCopies")->setValue(3);
        rptSaveOptions(ini, &form);
    }
    EXPECT_EQ(ini.GetValue("OPTPAGE0"), "False");
    EXPECT_EQ(ini.GetValue("OPTPAGE1"), "True");
    EXPECT_EQ(ini.GetValue("CHKTOTALS"), "2");
    EXPECT_EQ(ini.GetValue("NUMCOPIES"), "3");

    QWidget form;
    makeForm(form);
    rptGetOptions(ini, &form);
    EXPECT_TRUE(form.findChildren<QRadioButton*>()[1]->isChecked());
    EXPECT_EQ(form.findChild<QCheckBox*>("chkTotals")->checkState(), Qt::PartiallyChecked);
    // saved empty: the design-time text stays
    EXPECT_EQ(form.findChild<QLineEdit*>("txtTitle")->text(), "design-time");
    EXPECT_EQ(form.findChild<QComboBox*>("cboOrder")->currentIndex(), 1);
    EXPECT_EQ(form.findChild<QSpinBox*>("numCopies")->value(), 3);

    // a saved text that is no list entry leaves the selection alone
    ini.PutValue("cboOrder", "By date");
    QWidget again;
    makeForm(again);
    again.findChild<QComboBox*>("cboOrder")->setCurrentIndex(0);
    rptGetOptions(ini, &again);
    EXPECT_EQ(again.findChild<QComboBox*>("cboOrder")->currentIndex(), 0);
}
