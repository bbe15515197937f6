// The report options file: keys, sections, the default set, and a form's
// controls saved and restored.
#include <quillon/rpt_ini.h>
#include <quillon/rpt_ini_forms.h>

#include <testsupport/qtapp.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLocale>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWidget>

using namespace quillon;

namespace {

struct IniFixture : ::testing::Test {
    // Each test gets a fixture object of its own and so a fresh folder. Tests that use the same
    // program name and agency therefore do not see each other's files.
    QTemporaryDir dir;
    std::string folder() const { return dir.path().toStdString(); }
    std::string fileText(const std::string& path) const
    {
        // Opened without the Text flag, so line ends stay as the bytes on disk and a check can
        // look for \r\n. If the file cannot be opened the result is an empty string.
        QFile f(QString::fromStdString(path));
        f.open(QIODevice::ReadOnly);
        return f.readAll().toStdString();
    }
};

}  // namespace

TEST_F(IniFixture, FilePathPerAgency)
{
    clsRptINI ini;
    // The name is made of folder, program, "Reports", agency and ".INI". Without an agency that
    // part is simply left out, and a second call replaces the earlier path.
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
    // The default name already contains brackets, so the section header shows them doubled. Keys
    // are written in upper case, which is why "Copies" is found in the file as COPIES and read
    // back as "copies".
    EXPECT_NE(fileText(ini.FilePath()).find("[[NONE]]\r\nCOPIES=2"), std::string::npos);
    EXPECT_EQ(ini.GetValue("copies"), "2");
}

TEST_F(IniFixture, DefaultSetAndSections)
{
    // Both objects use the same file but different report names, so their equal keys must be kept
    // apart by section.
    clsRptINI a;
    a.SetReportFilePath(folder(), "Kd", "01");
    a.SetReportName("FRMLABELS");
    // The last argument picks the default set, stored in the same section under the key with
    // DEFAULT_ in front. The 5 written here and the 7 written next therefore exist side by side.
    a.PutValue("LabelHeight", "5", true);
    a.PutValue("LabelHeight", "7");
    clsRptINI b;
    b.SetReportFilePath(folder(), "Kd", "01");
    b.SetReportName("FRMLETTER");
    b.PutValue("LabelHeight", "9");

    EXPECT_EQ(a.GetValue("labelheight", true), "5");
    EXPECT_EQ(a.GetValue("LABELHEIGHT"), "7");
    EXPECT_EQ(b.GetValue("LabelHeight"), "9");
    // No default was saved for this report: the answer is empty, neither its own ordinary value 9
    // nor the default 5 of the other section.
    EXPECT_EQ(b.GetValue("LabelHeight", true), "");
    EXPECT_NE(fileText(a.FilePath()).find("DEFAULT_LABELHEIGHT=5"), std::string::npos);

    // rewriting a key replaces it in place
    a.PutValue("LabelHeight", "8");
    std::string text = fileText(a.FilePath());
    // Searches the whole file, default keys included, since DEFAULT_LABELHEIGHT=... contains the
    // same text. The other values present are 5, 8 and 9, so a 7 could only be the old line left
    // behind.
    EXPECT_EQ(text.find("LABELHEIGHT=7"), std::string::npos);
    EXPECT_EQ(a.GetValue("LabelHeight"), "8");
    EXPECT_EQ(b.GetValue("LabelHeight"), "9");
}

TEST_F(IniFixture, MissingFileAndLongValues)
{
    clsRptINI ini;
    // The folder does not exist, so there is no file to read; that gives an empty value, not an
    // error.
    ini.SetReportFilePath(folder() + "/none", "Kd");
    EXPECT_EQ(ini.GetValue("Anything"), "");
    ini.SetReportFilePath(folder(), "Kd");
    // The limit applies to reading, not writing: all 300 characters reach the file, but GetValue
    // returns the first 254.
    std::string longValue(300, 'x');
    ini.PutValue("Long", longValue);
    EXPECT_NE(fileText(ini.FilePath()).find(longValue), std::string::npos);
    EXPECT_EQ(ini.GetValue("Long"), std::string(254, 'x'));
}

TEST_F(IniFixture, FormControlsSavedAndRestored)
{
    kd::test::ensureApp();
    // Run once for each form, so that names and creation order agree between the form saved and
    // the form restored.
    auto makeForm = [](QWidget& form) {
        auto* p0 = new QRadioButton(&form);
        p0->setObjectName("optPage");
        // The two buttons share an object name; the index property tells them apart and is
        // appended to the key, giving OPTPAGE0 and OPTPAGE1.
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
        // Destroyed at the end of this block, so the next form can get its values only through
        // ini.
        QWidget form;
        makeForm(form);
        // findChildren lists direct children in creation order, so [1] is the button with index 1.
        // Radio buttons with the same parent exclude each other, which leaves index 0 saved as
        // False.
        form.findChildren<QRadioButton*>()[1]->setChecked(true);
        form.findChild<QCheckBox*>("chkTotals")->setCheckState(Qt::PartiallyChecked);
        form.findChild<QLineEdit*>("txtTitle")->setText("");
        form.findChild<QComboBox*>("cboOrder")->setCurrentIndex(1);
        form.findChild<QSpinBox*>("numCopies")->setValue(3);
        rptSaveOptions(ini, &form);
    }
    EXPECT_EQ(ini.GetValue("OPTPAGE0"), "False");
    EXPECT_EQ(ini.GetValue("OPTPAGE1"), "True");
    // A partly checked box is saved as 2, although Qt's own number for that state is 1. Loading
    // has to map it back the same way, or the box would come up fully checked.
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
    // Set explicitly so that the 0 expected after loading is known to be the untouched selection.
    again.findChild<QComboBox*>("cboOrder")->setCurrentIndex(0);
    rptGetOptions(ini, &again);
    EXPECT_EQ(again.findChild<QComboBox*>("cboOrder")->currentIndex(), 0);
}

// Several spin and date boxes on one form, named and not: each keeps its own
// value (they once shared the key of their inner editor and the last one won).
TEST_F(IniFixture, EachSpinAndDateBoxKeepsItsOwnValue)
{
    kd::test::ensureApp();
    struct Boxes {
        // Parent of the boxes below and so their owner: they are deleted with it, and the plain
        // pointers need no cleanup.
        QWidget form;
        QSpinBox *from, *to, *plain1, *plain2;
        QDateEdit *start, *end, *plainDate1, *plainDate2;
        QDoubleSpinBox* rate;
        Boxes()
        {
            auto spin = [this](const char* name) {
                auto* s = new QSpinBox(&form);
                s->setObjectName(name);
                // A QSpinBox stops at 99 by default and would clamp the 70000 used below.
                s->setRange(0, 99999);
                return s;
            };
            auto date = [this](const char* name) {
                auto* d = new QDateEdit(&form);
                d->setObjectName(name);
                return d;
            };
            // The order of creation matters here, as the unnamed boxes are told apart by it; spin
            // and date boxes alternate so that a mix-up between the two kinds would show.
            from = spin("mhFrom");
            to = spin("mhTo");
            start = date("dtStart");
            end = date("dtEnd");
            // made in code without names: keyed by their order
            plain1 = spin("");
            plainDate1 = date("");
            plain2 = spin("");
            plainDate2 = date("");
            rate = new QDoubleSpinBox(&form);
            rate->setObjectName("mhRate");
        }
    };
    clsRptINI ini;
    ini.SetReportFilePath(folder(), "Kd", "02");
    ini.SetReportName("FRMRANGE");
    const QDate d1(2024, 4, 1), d2(2025, 3, 31), d3(2023, 1, 15), d4(2026, 12, 31);
    {
        // All the values differ from one another, so a box that received another's value is
        // noticed.
        Boxes b;
        b.from->setValue(3);
        b.to->setValue(40);
        b.start->setDate(d1);
        b.end->setDate(d2);
        b.plain1->setValue(7);
        b.plain2->setValue(70000);
        b.plainDate1->setDate(d3);
        b.plainDate2->setDate(d4);
        b.rate->setValue(7.5);
        rptSaveOptions(ini, &b.form);
    }
    EXPECT_EQ(ini.GetValue("MHFROM"), "3");
    EXPECT_EQ(ini.GetValue("MHTO"), "40");

    Boxes b;
    // what the user changed since: the saved values come back
    b.from->setValue(11);
    b.to->setValue(12);
    b.plain1->setValue(13);
    b.plain2->setValue(14);
    b.start->setDate(QDate(2000, 1, 1));
    b.end->setDate(QDate(2000, 1, 2));
    b.plainDate1->setDate(QDate(2000, 1, 3));
    b.plainDate2->setDate(QDate(2000, 1, 4));
    b.rate->setValue(1);
    rptGetOptions(ini, &b.form);
    // the value and what the box shows (its editor once got another box's)
    const struct {
        QAbstractSpinBox* box;
        QString value, shown;
    } want[] = {
        {b.from, QString::number(b.from->value()), QStringLiteral("3")},
        {b.to, QString::number(b.to->value()), QStringLiteral("40")},
        {b.plain1, QString::number(b.plain1->value()), QStringLiteral("7")},
        {b.plain2, QString::number(b.plain2->value()), QStringLiteral("70000")},
        {b.start, b.start->date().toString(Qt::ISODate), d1.toString(Qt::ISODate)},
        {b.end, b.end->date().toString(Qt::ISODate), d2.toString(Qt::ISODate)},
        {b.plainDate1, b.plainDate1->date().toString(Qt::ISODate), d3.toString(Qt::ISODate)},
        {b.plainDate2, b.plainDate2->date().toString(Qt::ISODate), d4.toString(Qt::ISODate)},
    };
    for (const auto& w : want) {
        SCOPED_TRACE(w.box->objectName().toStdString());
        EXPECT_EQ(w.value.toStdString(), w.shown.toStdString());
        // the editor shows the value in the box's own format
        const QString shown = qobject_cast<QDateEdit*>(w.box)
                                  ? QLocale().toString(QDate::fromString(w.shown, Qt::ISODate), qobject_cast<QDateEdit*>(w.box)->displayFormat())
                                  : w.shown;
        EXPECT_EQ(w.box->text().toStdString(), shown.toStdString());
    }
    // Checked apart from the table, as a number and not as text.
    EXPECT_DOUBLE_EQ(b.rate->value(), 7.5);
}

// Two controls that share a name get keys of their own; the first keeps the
// plain name, so a file written before still fills it.
TEST_F(IniFixture, RepeatedNamesAndOlderFiles)
{
    kd::test::ensureApp();
    // Unlike the radio buttons above, these controls have no index property, so only their order
    // can separate them.
    auto makeForm = [](QWidget& form) {
        for (int i = 0; i < 2; ++i) {
            auto* e = new QLineEdit(&form);
            e->setObjectName("txtName");
        }
    };
    clsRptINI ini;
    ini.SetReportFilePath(folder(), "Kd", "02");
    ini.SetReportName("FRMNAMES");
    // Written by hand under the plain name, standing for a file that knows just one such key.
    ini.PutValue("txtName", "from an older file");
    {
        QWidget form;
        makeForm(form);
        rptGetOptions(ini, &form);
        const auto boxes = form.findChildren<QLineEdit*>();
        EXPECT_EQ(boxes[0]->text().toStdString(), "from an older file");
        // The second box has no entry under its own key yet and must not fall back to the text of
        // the first.
        EXPECT_EQ(boxes[1]->text().toStdString(), "");
        boxes[0]->setText("first");
        boxes[1]->setText("second");
        rptSaveOptions(ini, &form);
    }
    QWidget form;
    makeForm(form);
    rptGetOptions(ini, &form);
    const auto boxes = form.findChildren<QLineEdit*>();
    // After saving, each text returns to its own box; with a shared key both would show the same
    // one.
    EXPECT_EQ(boxes[0]->text().toStdString(), "first");
    EXPECT_EQ(boxes[1]->text().toStdString(), "second");
}
