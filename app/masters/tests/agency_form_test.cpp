// The agency form against the agency that is open: a new agency started and
// given up (or stored) leaves the open agency on its own files, a new name
// of the open agency reaches the main window, and the form's long captions
// show whole.

#include "fixture.h"
#include "form_keys.h"

#include <masters/agency_forms.h>
#include <masters/agency_record.h>

#include <shell/agntserv.h>
#include <shell/forms.h>

#include <kd/data/paths.h>

#include <dao/clock.h>
#include <testsupport/table_rows.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace kd;
using namespace kd::masters;
using kd::masters::testing::MastersTest;
using namespace kd::masters::testing;

namespace {

void settleDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

frmAgency* shownAgencyForm()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmAgency*>(w); f && f->isVisible()) return f;
    return nullptr;
}

GroupRecord groupNamed(const std::string& name)
{
    GroupRecord g;
    g.name = name;
    g.finYearB = dao::Date::fromYmd(2026, 4, 1);
    return g;
}

}  // namespace

class OpenAgencyForms : public MastersTest {
protected:
    // The refused box put right and OK: saved and closed, nothing asked.
    void mendAndSave(frmAgency* f, const QPointer<frmAgency>& alive, const char* box, const char* text)
    {
        type(f, box, text);
        click(f, "cmdOk");
        settleDeletes();
        EXPECT_EQ(answers.count(), 0u);
        EXPECT_TRUE(alive.isNull()) << "saved and closed";
    }
    // The agency form opened to change the agency, `typed` in `box` (on tab
    // `page` when one is given), and the agency rows before it.
    struct Typed {
        frmAgency* f;
        QPointer<frmAgency> alive;
        QTabWidget* tabs;
        QLineEdit* box;
        std::vector<std::string> before;
    };
    static Typed typedInto(const char* box, const char* typed, int page = -1)
    {
        Typed t;
        t.before = kd::test::tableRows(gdbCommon, "AGENT", "Agnt_Sno");
        t.f = shownInFront();
        t.alive = t.f;
        EXPECT_EQ(t.f->mode(), 2);
        t.tabs = child<QTabWidget>(t.f, "SSTab1");
        if (page >= 0) t.tabs->setCurrentIndex(page);
        t.box = child<QLineEdit>(t.f, box);
        type(t.f, box, typed);
        return t;
    }
    // A refused OK: the form open on the box as typed, nothing written.
    static void expectKept(const Typed& t, const char* typed)
    {
        EXPECT_TRUE(t.f->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), t.box);
        EXPECT_EQ(t.box->text().toStdString(), typed);
        EXPECT_EQ(kd::test::tableRows(gdbCommon, "AGENT", "Agnt_Sno"), t.before);
    }
    // The agency form shown in front, gone when it closes.
    static frmAgency* shownInFront()
    {
        auto* f = new frmAgency;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    void SetUp() override
    {
        MastersTest::SetUp();
        north = StoreGroup(groupNamed("North Group"), gdbCommon);
        AgencyRecord r = newAgencyRecord(dao::Date::fromYmd(2026, 6, 1));
        r.name = "Ravi Kumar";
        r.agrp = north;
        ravi = StoreAgency(r, 1, gdbCommon);
        south = StoreGroup(groupNamed("South Group"), gdbCommon);
        // Ravi Kumar open, as the agency services leave a member agency.
        gbAgencyOpen = true;
        gnSelAgntSno = gnAgntSno = ravi;
        gnDataAgntSno = north;
        gnAgntAgrp = north;
        gbGroupMode = gbGroupModeB = true;
        gsAgntName = "Ravi Kumar";
        gsAgntNo = "03";
        data::ComnConvZenw::SetAgencyFilePaths("03");
        data::ComnConvZenw::SetReportDbPath("03");
        data::ComnConvZenw::SetPosDbPath("03");
        gsRptLanguage = "ENGLISH";
        registerForms();
    }
    void TearDown() override
    {
        kd::shell::unregisterForm("frmAgency");
        gbAgencyOpen = false;
        MastersTest::TearDown();
    }
    void expectRaviInHand()
    {
        EXPECT_EQ(gsAgntNo, "03");
        EXPECT_EQ(gsReportFile, gsDataFolder + "/Report03.QDW");
        EXPECT_EQ(gsPosFile, gsDataFolder + "/POS03.QDW");
        EXPECT_EQ(gsAgentFile, gsDataFolder + "/AGENT03.QDW");
        EXPECT_EQ(gnSelAgntSno, ravi);
        EXPECT_EQ(gnAgntSno, ravi);
        EXPECT_EQ(gnDataAgntSno, north);
        EXPECT_EQ(gnAgntAgrp, north);
        EXPECT_TRUE(gbGroupMode);
        EXPECT_EQ(gsRptLanguage, "ENGLISH");
        EXPECT_FALSE(agencyBeforeCreation().has_value());
    }
    std::int16_t north = 0, ravi = 0, south = 0;
};

// Agency > Create New Agency while an agency is open: whatever the form
// does, the open agency keeps its own files and numbers.
TEST_F(OpenAgencyForms, NewAgencyLeavesTheOpenAgencyOnItsOwnFiles)
{
    enum class End { CancelUntouched, CancelAfterTyping, StoreInAnotherGroup };
    for (End end : {End::CancelUntouched, End::CancelAfterTyping, End::StoreInAnotherGroup}) {
        SCOPED_TRACE(static_cast<int>(end));
        CreateAgency();
        frmAgency* f = shownAgencyForm();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->mode(), 1);
        QPointer<frmAgency> alive(f);
        switch (end) {
        case End::CancelUntouched:
            click(f, "cmdCancel");
            break;
        case End::CancelAfterTyping:
            choose(f, "txtAgntAgrp", "South Group");
            EXPECT_EQ(gsAgntNo, "05");  // the form works on the chosen group's files meanwhile
            type(f, "txtAgntName", "Given Up");
            answers.yes();  // Quit Y/N
            click(f, "cmdCancel");
            break;
        case End::StoreInAnotherGroup:
            choose(f, "txtAgntAgrp", "South Group");
            type(f, "txtAgntName", "Meena Traders");
            click(f, "cmdOk");
            break;
        }
        settleDeletes();
        ASSERT_TRUE(alive.isNull());
        expectRaviInHand();
    }
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM AGENT WHERE Agnt_Name = 'Given Up'"), 0);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM AGENT WHERE Agnt_Name = 'Meena Traders' AND Agnt_Agrp = ?",
                    {dao::Variant(south)}),
              1);
}

// Without an open agency (the first agency at start-up) there is nothing to
// hand back: the form's own choice stands.
TEST_F(OpenAgencyForms, NewAgencyWithNoAgencyOpenHandsNothingBack)
{
    gbAgencyOpen = false;
    CreateAgency();
    frmAgency* f = shownAgencyForm();
    ASSERT_NE(f, nullptr);
    choose(f, "txtAgntAgrp", "South Group");
    QPointer<frmAgency> alive(f);
    answers.yes();  // Quit Y/N, should it be asked
    click(f, "cmdCancel");
    settleDeletes();
    ASSERT_TRUE(alive.isNull());
    EXPECT_EQ(gsAgntNo, "05");
    EXPECT_FALSE(agencyBeforeCreation().has_value());
}

// A stored new name of the open agency calls the caption hook once the agency
// is open again; a save that keeps the name does not.
TEST_F(OpenAgencyForms, RenamingTheOpenAgencyCallsTheCaptionHook)
{
    std::vector<std::string> calls;
    AgencyServiceCalls s;
    s.openAgency = [&](int n) { calls.push_back("open " + std::to_string(n)); };
    s.agencyRenamed = [&] { calls.push_back("renamed"); };
    s.hasAdmnBit = [](long) { return true; };
    useAgencyServices(s);
    struct Case {
        const char* box;
        const char* text;
        bool renamed;
    } cases[] = {
        {"txtAgntPhnO", "2233", false},
        {"txtAgntName", "Ravi Kumar & Sons", true},
        {"txtAgntName", "Ravi Kumar & Sons", false},  // typed again as it is stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        calls.clear();
        auto* f = new frmAgency;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        ASSERT_EQ(f->mode(), 2);
        type(f, c.box, c.text);
        if (!c.renamed && std::string(c.box) == "txtAgntName") type(f, "txtAgntPhnO", "4455");  // something to save
        click(f, "cmdOk");
        settleDeletes();
        const std::vector<std::string> expected =
            c.renamed ? std::vector<std::string>{"open " + std::to_string(ravi), "renamed"}
                      : std::vector<std::string>{"open " + std::to_string(ravi)};
        EXPECT_EQ(calls, expected);
    }
}

// The note on the RD deposit rule is long: it shows whole, wrapped, and a
// click on it works its check box.
TEST_F(OpenAgencyForms, LongRuleCaptionShowsWhole)
{
    const QString caption =
        "RD accounts opened between 1st Day and 15th Day of a calendar month, the each subsequent deposit in the "
        "account shall be made up to 15th day of next month and in case of RD accounts opened between 16th Day and "
        "last working Day of the calendar month, the each subsequent deposit in the account shall be made up to end "
        "of next month.";
    AgencyServiceCalls s;
    s.hasAdmnBit = [](long) { return true; };
    useAgencyServices(s);
    auto* f = new frmAgency;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    child<QTabWidget>(f, "SSTab1")->setCurrentIndex(2);
    QApplication::processEvents();

    QWidget* shows = nullptr;
    for (QWidget* w : f->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(w); l && l->text() == caption) shows = l;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->text() == caption) shows = b;
    }
    ASSERT_NE(shows, nullptr);
    ASSERT_TRUE(shows->isVisible());
    if (auto* l = qobject_cast<QLabel*>(shows)) {
        EXPECT_TRUE(l->wordWrap());
        EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->width() << "x" << l->height();
    } else {
        EXPECT_GE(shows->width(), shows->sizeHint().width());
    }
    EXPECT_LE(shows->geometry().right(), shows->parentWidget()->width());  // inside its page

    auto* box = child<QCheckBox>(f, "chkRDRule");
    const bool before = box->isChecked();
    QTest::mouseClick(shows, Qt::LeftButton);
    EXPECT_NE(box->isChecked(), before);
    answers.yes();
    f->close();
    settleDeletes();
}

// Enter walks the address page in its order: from the pin code to the two
// phone boxes, and only past the last of them to the mobile page.
TEST_F(OpenAgencyForms, EnterFromThePinCodeReachesThePhonesThenTheMobilePage)
{
    AgencyServiceCalls s;
    s.hasAdmnBit = [](long) { return true; };
    useAgencyServices(s);
    frmAgency* f = shownInFront();
    auto* tabs = child<QTabWidget>(f, "SSTab1");
    child<QLineEdit>(f, "txtAgntPinCd")->setFocus();
    const char* const walk[] = {"txtAgntPhnO", "txtAgntPhnR", "txtAgntMobil"};
    for (const char* next : walk) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr) << next;
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), next);
    }
    EXPECT_EQ(tabs->currentIndex(), 1);
    answers.yes();
    f->close();
    settleDeletes();
}

// Modify Agency Information on 15/06/2026: a pin code that is not six digits,
// a birth after today and a financial year that does not begin on 1 April
// are told at OK with their box brought up as typed, nothing written; the
// year is told on leaving its box too. Mended, the same OK saves.
TEST_F(OpenAgencyForms, ABadPinCodeBirthOrYearIsRefusedOnItsPageAndNothingIsWritten)
{
    const dao::ClockScope clock{dao::Date::fromYmd(2026, 6, 15)};
    AgencyServiceCalls s;
    s.openAgency = [](int) {};
    s.hasAdmnBit = [](long) { return true; };
    useAgencyServices(s);
    struct Case {
        const char* box;
        const char* typed;
        const char* told;
        bool toldOnLeaving;
        int page;
        const char* mended;
        const char* column;
        const char* stored;
    } cases[] = {
        {"txtAgntPinCd", "ABCDEF", "Pin Code should be of 6 digits", false, 0, "110001", "Agnt_PinCd", "110001"},
        {"txtAgntPinCd", "11001", "Pin Code should be of 6 digits", false, 0, "110002", "Agnt_PinCd", "110002"},
        {"txtAgntDOB", "12/12/2030", "Date of Birth can't be after today", false, 3, "12/12/1970", "Agnt_DOB",
         "12/12/1970"},
        {"txtAgntDOB", "16/06/2026", "Date of Birth can't be after today", false, 3, "15/06/2026", "Agnt_DOB",
         "15/06/2026"},
        {"txtFinYearB", "15/07/2026", "Financial Year Beginning...should be 1st April !", true, 3, "01/04/2025",
         "Fin_YearB", "01/04/2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        const Typed t = typedInto(c.box, c.typed, c.page);
        frmAgency* f = t.f;
        const QPointer<frmAgency>& alive = t.alive;
        QTabWidget* tabs = t.tabs;
        QLineEdit* box = t.box;
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(answers.count(), c.toldOnLeaving ? 1u : 0u);
        tabs->setCurrentIndex(c.page == 0 ? 1 : 0);  // the user looks elsewhere before OK
        click(f, "cmdOk");
        ASSERT_FALSE(alive.isNull());
        ASSERT_EQ(answers.count(), c.toldOnLeaving ? 2u : 1u);
        for (const auto& m : answers.messages()) EXPECT_EQ(m.text, c.told);
        EXPECT_EQ(answers.last().title, "KALVO DUNET");
        answers.clear();
        expectKept(t, c.typed);
        EXPECT_EQ(tabs->currentIndex(), c.page);

        mendAndSave(f, alive, c.box, c.mended);
        const dao::Variant v = value(gdbCommon, std::string("SELECT ") + c.column + " FROM AGENT WHERE Agnt_Sno = ?",
                                     {dao::Variant(ravi)});
        EXPECT_EQ(v.type() == dao::VarType::Date ? v.toDate().toDmy() : v.toString(), c.stored);
    }
}

// The title and city are codes of their lists: a text the list does not hold
// is refused at OK, in its box, rather than stored as no title or city.
TEST_F(OpenAgencyForms, ATitleOrCityNotOnItsListIsRefusedAndNothingIsWritten)
{
    AgencyServiceCalls s;
    s.openAgency = [](int) {};
    s.hasAdmnBit = [](long) { return true; };
    useAgencyServices(s);
    gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, HELP_Code, Help_Desc, Help_Short) VALUES (11, 2, 'DELHI', '')");
    struct Case {
        const char* box;
        const char* typed;
        const char* mended;
        const char* column;
        long stored;
    } cases[] = {
        {"txtAgntTitle", "31/02/2026", "Shri", "Agnt_Title", 7},
        {"txtAgntTitle", "Sir", "mr.", "Agnt_Title", 5},
        {"txtAgntCity", "Delhi Cantt", "DELHI", "Agnt_City", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        const Typed t = typedInto(c.box, c.typed);
        frmAgency* f = t.f;
        const QPointer<frmAgency>& alive = t.alive;
        t.tabs->setCurrentIndex(3);  // the user looks elsewhere before OK
        click(f, "cmdOk");
        ASSERT_FALSE(alive.isNull());
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "\"" + std::string(c.typed) + "\" is not in the list: choose one from it.");
        EXPECT_EQ(answers.last().title, "KALVO DUNET");
        answers.clear();
        expectKept(t, c.typed);
        EXPECT_TRUE(t.box->isVisible()) << "its page is shown";

        mendAndSave(f, alive, c.box, c.mended);
        EXPECT_EQ(value(gdbCommon, std::string("SELECT ") + c.column + " FROM AGENT WHERE Agnt_Sno = ?",
                        {dao::Variant(ravi)})
                      .toLong(),
                  c.stored);
    }
}

// The group dialog's pin code and financial year are held to the same rules.
TEST_F(MastersTest, GroupDialogRefusesABadPinCodeOrYearBeforeSaving)
{
    const std::pair<const char*, const char*> cases[] = {
        {"txtAgntPinCd", "Pin Code should be of 6 digits"},
        {"txtFinYearB", "Financial Year Beginning...should be 1st April !"},
    };
    for (const auto& [box, told] : cases) {
        SCOPED_TRACE(box);
        ui::glNewMastCode = 2;
        frmAgntAgrp d;
        d.show();
        type(&d, "txtGroupName", "East Group");
        type(&d, "txtFinYearB", std::string(box) == "txtFinYearB" ? "02/04/2026" : "01/04/2026");
        type(&d, "txtAgntPinCd", std::string(box) == "txtAgntPinCd" ? "11OO01" : "110001");
        click(&d, "cmdOk");
        ASSERT_GE(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, told);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM AGENT WHERE Agnt_Name = 'East Group'"), 0);
        answers.clear();
        answers.yes();
        QTest::keyClick(&d, Qt::Key_Escape);
        answers.clear();
    }
}

// The group dialog's financial year, as its label and its refusal spell it.
TEST_F(MastersTest, GroupDialogFinancialYearIsSpeltRight)
{
    ui::glNewMastCode = 2;
    frmAgntAgrp d;
    d.show();
    auto* year = child<QLineEdit>(&d, "txtFinYearB");
    QString label;
    for (QLabel* l : d.findChildren<QLabel*>())
        if (l->buddy() == year || l->text().contains("Financial")) label = l->text();
    EXPECT_EQ(label, "Financial Year Beginning");
    type(&d, "txtGroupName", "East Group");
    type(&d, "txtFinYearB", "");
    click(&d, "cmdOk");
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Financial Year Beginning...Invalid Date !");
    EXPECT_TRUE(d.isVisible());
    answers.yes();
    QTest::keyClick(&d, Qt::Key_Escape);
}

// The sex is one column held by one control: its two buttons show the stored
// code, and the one clicked is what the save writes.
TEST_F(OpenAgencyForms, SexButtonsAreOneBindingOfAgntSex)
{
    AgencyServiceCalls s;
    s.openAgency = [](int) {};
    s.hasAdmnBit = [](long) { return true; };
    useAgencyServices(s);
    const auto stored = [&] {
        return value(gdbCommon, "SELECT Agnt_Sex FROM AGENT WHERE Agnt_Sno = ?", {dao::Variant(ravi)}).toString();
    };
    struct Case {
        const char* before;
        const char* click;
        const char* after;
    } cases[] = {{"F", "optMale", "M"}, {"M", "optFemale", "F"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click);
        gdbCommon.execute("UPDATE AGENT SET Agnt_Sex = ? WHERE Agnt_Sno = ?", dao::opt::FailOnError,
                          {dao::Variant(std::string(c.before)), dao::Variant(ravi)});
        auto* f = new frmAgency;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        ASSERT_EQ(f->mode(), 2);
        EXPECT_EQ(f->binder().find("Agnt_Sex:M"), nullptr);
        ASSERT_NE(f->binder().find("Agnt_Sex"), nullptr);
        EXPECT_EQ(f->binder().value("Agnt_Sex").toString(), c.before);
        EXPECT_TRUE(child<QRadioButton>(f, c.before == std::string("M") ? "optMale" : "optFemale")->isChecked());
        EXPECT_FALSE(f->changed());
        child<QRadioButton>(f, c.click)->click();
        EXPECT_TRUE(f->changed());
        EXPECT_EQ(f->binder().value("Agnt_Sex").toString(), c.after);
        click(f, "cmdOk");
        settleDeletes();
        EXPECT_EQ(stored(), c.after);
    }
}

// The open agency's form from the keys: Tab walks the name, then the address
// page in its order (the empty address lines after the first are skipped)
// and on to the mobile page, and Ctrl+Enter saves what was typed.
TEST_F(OpenAgencyForms, TabWalksTheAgencyFormAndCtrlEnterSaves)
{
    AgencyServiceCalls s;
    s.openAgency = [](int) {};
    s.hasAdmnBit = [](long) { return true; };
    useAgencyServices(s);
    frmAgency* f = shownInFront();
    QApplication::processEvents();
    child<QWidget>(f, "txtAgntTitle")->setFocus();
    std::vector<std::string> seen{QApplication::focusWidget()->objectName().toStdString()};
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    // Past the address page the mobile page comes up.
    EXPECT_EQ(seen, (std::vector<std::string>{"txtAgntTitle", "txtAgntName", "txtAgntAdd1", "txtAgntCity",
                                              "txtAgntPinCd", "txtAgntPhnO", "txtAgntPhnR", "txtAgntMobil",
                                              "txtAgntPagNo", "txtAgntEMail"}));
    EXPECT_EQ(child<QTabWidget>(f, "SSTab1")->currentIndex(), 1);

    child<QTabWidget>(f, "SSTab1")->setCurrentIndex(0);
    auto* add1 = child<QLineEdit>(f, "txtAgntAdd1");
    add1->setFocus();
    QTest::keyClicks(add1, "7 Ring Road");
    QTest::keyClick(add1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "txtAgntAdd2");  // open once the first line is filled
    QTest::keyClicks(QApplication::focusWidget(), "Lajpat Nagar");
    child<QLineEdit>(f, "txtAgntPhnO")->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "011-2468");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    settleDeletes();
    const auto col = [&](const char* name) {
        return value(gdbCommon, std::string("SELECT ") + name + " FROM AGENT WHERE Agnt_Sno = ?", {dao::Variant(ravi)});
    };
    EXPECT_EQ(col("Agnt_Add1").toString(), "7 Ring Road");
    EXPECT_EQ(col("Agnt_Add2").toString(), "Lajpat Nagar");
    EXPECT_EQ(col("Agnt_PhnO").toString(), "011-2468");
    EXPECT_EQ(col("Agnt_Name").toString(), "Ravi Kumar");
    EXPECT_EQ(col("Agnt_Agrp").toLong(), north);
    if (shownAgencyForm()) {
        answers.yes();
        shownAgencyForm()->close();
        settleDeletes();
    }
}
