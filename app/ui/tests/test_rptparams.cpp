// Report-parameter forms: values typed by the user come back by name on the
// next opening, bad date ranges are refused, OK hands the definition, the
// output and the values to the report's callback, and Define Rpt. / Print
// Setup reach the engine.

#include "data_fixture.h"

#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <ui/rptparams.h>
#include <ui/rptselect.h>
#include <dao/clock.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <testsupport/typing.h>

#include <quillon/device.h>
#include <quillon/rpt_defsource.h>
#include <quillon/rpt_dialogs.h>
#include <quillon/rpt_ini.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_paper.h>
#include <quillon/rpt_printers.h>

#include <stdexcept>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFontMetrics>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QPointer>
#include <QTimer>

#include <algorithm>

#include <cstdio>
#include <cstdlib>

namespace kd::ui {
namespace {

using kd::widgets::ScriptedAnswers;

// Stands for the engine's dialogs: records what the form asked and answers
// as the test sets it up.
struct FakeEngine : RptEngine {
    // defaultDefinition
    bool hasDefinition = true;
    // Differs from the chooser's 7, so the number in a request tells which way the layout was
    // settled: 3 from the default look-up, 7 from the chooser.
    std::int16_t defaultUser = 3;
    int defaultAsked = 0;
    // chooseDefinition
    bool chooserOk = true;
    std::int16_t chosenUser = 7;
    std::vector<quillon::clsRptID> chooserAsked;
    // Runs in step with chooserAsked: the flag at an index belongs to the id at the same index. OK
    // passes true when it falls back on the chooser, Define Rpt. passes false.
    std::vector<bool> chooserGetDefault;
    // pageControl
    bool pageOk = true;
    int pageAsked = 0;
    std::vector<QWidget*> pageParents;
    // print
    std::vector<std::pair<quillon::clsRptID, quillon::clsRptPrintParams>> printed;
    // Filled together with printed, so the report class at an index goes with the id and
    // parameters at that index there.
    std::vector<quillon::RptIPrintPtr> printedClasses;

    bool defaultDefinition(quillon::clsRptID& id) override {
        ++defaultAsked;
        // Without a definition the id stays as the caller passed it, and the false result alone
        // says that nothing was found.
        if (hasDefinition) id.nRptUserId = defaultUser;
        return hasDefinition;
    }
    bool chooseDefinition(quillon::clsRptID& id, bool getDefault, QWidget*) override {
        // The id is stored before the answer is written into it, so tests see what the form asked
        // about and not what was chosen.
        chooserAsked.push_back(id);
        chooserGetDefault.push_back(getDefault);
        if (chooserOk) id.nRptUserId = chosenUser;
        return chooserOk;
    }
    bool pageControl(quillon::clsRptPrintParams& params, QWidget* parent) override {
        ++pageAsked;
        pageParents.push_back(parent);
        // The call is counted but params is left untouched, so a cancelled page control must leave
        // the form's output settings as they were.
        if (!pageOk) return false;
        // The user asks for a preview of pages 2 to 5, two copies.
        params.bPrintToScreen = true;
        params.iPageFrom = 2;
        params.iPageUpto = 5;
        params.iCopies = 2;
        return true;
    }
    void print(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id,
               const quillon::clsRptPrintParams& params) override {
        printed.emplace_back(id, params);
        printedClasses.push_back(report);
    }
};

// Opens forms over the fake engine without any database. Each test gets its own options file in a
// temporary directory, a fixed working period and an empty list of requests; what OK hands out is
// read from requests, and what the form asked of the engine from the fake's own records.
class RptParamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is made, so this comes before
        // any form is opened.
        kd::test::ensureApp();
        ASSERT_TRUE(dir_.isValid());
        iniFile = dir_.path().toStdString() + "/KalvoDunetReports03.INI";
        // The hook reads iniFile at the time of the call through the fixture's pointer, so it must
        // not stay installed once the fixture is gone.
        rptParamHooks().optionsFile = [this] { return iniFile; };
        period = [] { return std::pair{dao::Date::fromYmd(2024, 4, 1), dao::Date::fromYmd(2025, 3, 31)}; };
        // No engine is given here because these forms get theirs through the constructor. Tests
        // that open a form with OpenRptParams, which takes no engine, provide the services again
        // with one.
        rptParamServices().provide(std::make_shared<GivenRptParamServices>(nullptr, period));
        engine = std::make_shared<FakeEngine>();
    }
    void TearDown() override
    {
        // Hooks and services are global and hold lambdas of this fixture; they are emptied here so
        // that a later test cannot call into a destroyed object.
        rptParamHooks() = RptParamHooks{};
        rptParamServices().clear();
    }

    // The form most of these tests open. The date range is added first, so tests reach it as
    // params.front(), and the form's name is also the section of the options file that ini()
    // reads.
    static RptFormDesc testForm() {
        RptFormDesc d;
        d.formName = "frmPrRDList";
        d.caption = "RD Account List";
        d.reportId = 310;
        d.reportSubId = 2;
        d.dateRange()
            .choice("Order", "Order by", {"Name", "Account", "Date"})
            .check("Totals", "Print &totals")
            .text("Heading", "&Heading", "Account list");
        return d;
    }

    std::unique_ptr<frmRptParams> open(RptFormDesc d = testForm()) {
        // The callback stores a copy of the request, so a test can look at it after OK has
        // returned and even after the form is destroyed.
        auto f = std::make_unique<frmRptParams>(std::move(d), [this](RptRequest& r) { requests.push_back(r); },
                                                engine);
        f->show();
        // Focus is only reported for a window that is active, and showing and activating take
        // effect through events. Without these two lines the tests that look at focusWidget()
        // would depend on the desktop.
        QApplication::setActiveWindow(f.get());
        QApplication::processEvents();
        return f;
    }

    // Replaces the box's text as the user does: select all, type, Enter.
    static void retype(QWidget* box, const char* text) {
        box->setFocus();
        QApplication::processEvents();
        // Selecting all and deleting makes the typed text replace the old one instead of joining
        // it. The Enter at the end moves on from the box, and that is what makes a date box check
        // its text and put it in its shown form.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Puts text in a box without the user leaving it (what only OK then checks).
    static void put(QWidget* box, const char* text) { static_cast<QLineEdit*>(box)->setText(QString::fromUtf8(text)); }
    // Reads the text shown in the box, which can differ from the value: a box holding "31022025"
    // shows just that while it is no date.
    static std::string dateText(const frmRptParams& f, const char* name) {
        return static_cast<QLineEdit*>(f.control(name))->text().toStdString();
    }
    // Looks only in the section of testForm(); a key that was not written reads as an empty text,
    // which the tests use to show that nothing was remembered.
    std::string ini(const std::string& key) const { return quillon::rptIniRead(iniFile, "frmPrRDList", key); }

    std::string iniFile;
    std::function<GivenRptParamServices::Period()> period;
    std::shared_ptr<FakeEngine> engine;
    std::vector<RptRequest> requests;

private:
    // The directory and the options file in it are removed when the fixture is destroyed, so
    // remembered values do not pass from one test to the next.
    QTemporaryDir dir_;
};

// The first form is destroyed at the end of its block, so the second can have its values only from
// the options file.
TEST_F(RptParamsTest, ValuesTypedByTheUserComeBackByNameOnTheNextOpening) {
    {
        auto f = open();
        // The working period is the starting range.
        EXPECT_EQ(dateText(*f, "From"), "01/04/2024");
        EXPECT_EQ(dateText(*f, "Upto"), "31/03/2025");

        retype(f->control("From"), "1/7/24");
        EXPECT_EQ(dateText(*f, "From"), "01/07/2024");  // put in its shown form when left
        // Eight digits without separators are a date too: 15092024 becomes 15/09/2024 when the box
        // is left.
        retype(f->control("Upto"), "15092024");
        // Right arrow moves the radio set from Name to Account.
        f->option("Order", "Name")->setFocus();
        QTest::keyClick(f->option("Order", "Name"), Qt::Key_Right);
        f->control("Totals")->setFocus();
        QTest::keyClick(f->control("Totals"), Qt::Key_Space);
        retype(f->control("Heading"), "Due in July");
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        ASSERT_EQ(requests.size(), 1u);
        // A form without keepOpen hides itself once its request has been handed over.
        EXPECT_FALSE(f->isVisible());
    }
    // One key per value in the form's section; dates as dd/mm/yyyy text.
    EXPECT_EQ(ini("FROM"), "01/07/2024");
    EXPECT_EQ(ini("UPTO"), "15/09/2024");
    EXPECT_EQ(ini("ORDER"), "Account");
    // A ticked box is stored as the text "1" and has to come back as a true Variant, as the second
    // opening checks below.
    EXPECT_EQ(ini("TOTALS"), "1");
    EXPECT_EQ(ini("HEADING"), "Due in July");

    auto again = open();
    const RptParamValues v = again->values();
    EXPECT_EQ(v.value("From"), dao::Variant(dao::Date::fromYmd(2024, 7, 1)));
    EXPECT_EQ(v.value("Upto"), dao::Variant(dao::Date::fromYmd(2024, 9, 15)));
    EXPECT_EQ(v.value("Order"), dao::Variant("Account"));
    EXPECT_EQ(v.value("Totals"), dao::Variant(true));
    EXPECT_EQ(v.value("Heading"), dao::Variant("Due in July"));
    EXPECT_TRUE(again->option("Order", "Account")->isChecked());
    EXPECT_FALSE(again->option("Order", "Name")->isChecked());
}

// Only the shown text becomes "Account". The value, the request and the stored text stay "Acount",
// so a caption can be changed without losing what users have stored. Both ways of showing a choice
// have to map the caption back to the name.
TEST_F(RptParamsTest, AnOptionShownUnderAnotherCaptionKeepsItsNameAsTheValue) {
    for (const bool dropDown : {false, true}) {
        SCOPED_TRACE(dropDown ? "drop-down" : "radio buttons");
        RptFormDesc d;
        d.formName = "frmPrRDList";
        d.reportId = 310;
        d.choice("Order", "Order by", {"Name", "Acount"}, dropDown).showOption("Acount", "Account");
        {
            auto f = open(d);
            if (dropDown) {
                auto* list = qobject_cast<QComboBox*>(f->control("Order"));
                ASSERT_NE(list, nullptr);
                EXPECT_EQ(list->itemText(0).toStdString(), "Name");
                EXPECT_EQ(list->itemText(1).toStdString(), "Account");
                // Index 1 shows "Account", yet the value read below is "Acount": the list has to
                // give the option's name and not its item text.
                list->setCurrentIndex(1);
            } else {
                QAbstractButton* b = f->option("Order", "Acount");
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(b->text().toStdString(), "Account");
                b->click();
            }
            EXPECT_EQ(f->values().value("Order"), dao::Variant("Acount"));
            QTest::mouseClick(f->cmdOk, Qt::LeftButton);
            ASSERT_FALSE(requests.empty());
        }
        EXPECT_EQ(ini("ORDER"), "Acount");
        auto again = open(d);
        EXPECT_EQ(again->values().value("Order"), dao::Variant("Acount"));
    }
}

TEST_F(RptParamsTest, AFormMadeTallerKeepsItsOptionBoxAtTheHeightOfItsButtons) {
    auto f = open();
    auto* box = qobject_cast<QGroupBox*>(f->option("Order", "Name")->parentWidget());
    ASSERT_NE(box, nullptr);
    // The size hint is the height the buttons need. After 300 pixels are added to the form the box
    // must still have exactly this height, so the extra room has to go somewhere else.
    const int tight = box->sizeHint().height();
    f->resize(f->width(), f->height() + 300);
    QApplication::processEvents();
    EXPECT_EQ(box->height(), tight);
    // The room goes below the controls: the buttons stay at the bottom.
    EXPECT_GT(f->cmdOk->geometry().top(), f->height() - 60);
}

TEST_F(RptParamsTest, AListOfAccountsOpensWideEnoughForItsColumnsUpToAScreensWidth) {
    struct Case {
        int chars;  // width of each of the two columns
        bool allShown;
    };
    // Two columns of 30 characters fit on a form and must be wholly visible; two of 200 do not,
    // and there the list stops growing and has to scroll.
    for (const Case& c : {Case{30, true}, Case{200, false}}) {
        SCOPED_TRACE(c.chars);
        dao::QueryDesc q;
        q.sql = "SELECT 1 AS Id, 'x' AS A, 'y' AS B";
        q.columns = {{.name = "A", .caption = "A", .width = c.chars}, {.name = "B", .caption = "B", .width = c.chars}};
        RptFormDesc d = testForm();
        d.accounts("Rows", q, "Id");
        auto f = open(std::move(d));
        auto* grid = qobject_cast<QTableWidget*>(f->control("Rows"));
        ASSERT_NE(grid, nullptr);
        // Column 0 holds the ticks, and the two described columns follow as 1 and 2. The viewport
        // must be at least as wide as the three together for nothing to be cut off.
        const int columns = grid->columnWidth(0) + grid->columnWidth(1) + grid->columnWidth(2);
        // As many characters of the grid's own font as described.
        EXPECT_GE(grid->columnWidth(1), QFontMetrics(grid->font()).averageCharWidth() * c.chars);
        if (c.allShown) {
            EXPECT_GE(grid->viewport()->width(), columns);
        } else {
            EXPECT_LT(grid->viewport()->width(), columns);
            EXPECT_LE(f->width(), 1100);  // 960 for the list and the form's margins
        }
    }
}

// gridKeys() lists what the grid shows, ticked() only what the user chose from it. The ids 7, 3, 9
// are out of order on purpose: both lists must keep the grid's order and not sort.
TEST_F(RptParamsTest, TheGridsKeysAreEveryRowListedTickedOrNot) {
    RptFormDesc d = testForm();
    dao::QueryDesc q;
    q.columns = {{.name = "Name", .caption = "Name"}};
    d.accounts("Rows", q, "Id");
    // Grids otherwise start with their rows ticked; with this off, the one row ticked below is the
    // only one that ticked() may return.
    d.last().tickAllAtStart = false;
    // The rows come from this function, so the query needs no SQL, only the columns to show. The
    // key "Id" is in the row values but is not a shown column.
    d.last().computedRows = [](const RptParamValues&) {
        std::vector<dao::RowValues> rows;
        for (const auto& [id, name] : {std::pair{7, "Asha"}, std::pair{3, "Ravi"}, std::pair{9, "Neel"}})
            rows.push_back({{"Id", dao::Variant(id)}, {"Name", dao::Variant(std::string(name))}});
        return rows;
    };
    auto f = open(std::move(d));
    auto* grid = qobject_cast<QTableWidget*>(f->control("Rows"));
    ASSERT_NE(grid, nullptr);
    // The check box sits in the item of column 0, and row 1 is the second row given, id 3.
    grid->item(1, 0)->setCheckState(Qt::Checked);
    std::vector<long> keys, ticked;
    for (const dao::Variant& k : f->gridKeys("Rows")) keys.push_back(k.toLong());
    // The values are kept in a variable because a temporary inside the range expression would be
    // destroyed before the loop runs, along with anything ticked() may refer to in it.
    const RptParamValues values = f->values();
    for (const dao::Variant& k : values.ticked("Rows")) ticked.push_back(k.toLong());
    EXPECT_EQ(keys, (std::vector<long>{7, 3, 9}));
    EXPECT_EQ(ticked, (std::vector<long>{3}));
    EXPECT_TRUE(f->gridKeys("Order").empty()) << "a choice lists no rows";
}

TEST_F(RptParamsTest, APickerOnANarrowFormHasRoomForAWholeName) {
    RptFormDesc d;
    d.formName = "frmPrNarrow";
    d.reportId = 311;
    d.choice("Mode", "", {"All", "One"});
    // when() applies to the parameter added just before it, so the picker is hidden until "One" is
    // clicked, and its width means something only after that click has been laid out.
    d.subscriber("Holder", "Individual Selection").when("Mode", "One");
    auto f = open(std::move(d));
    f->option("Mode", "One")->click();
    QApplication::processEvents();
    auto* holder = f->control("Holder");
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->isVisible());
    // A long name of 25 letters beside the list's arrow.
    EXPECT_GE(holder->width() - 24, holder->fontMetrics().horizontalAdvance("Suresh Kumar Venkataraman"));
}

TEST_F(RptParamsTest, OptionsToALineWrapTheirButtonsAndKeepTheirOrder) {
    RptFormDesc d = testForm();
    d.choice("Form", "", {"First long caption", "Second long caption", "Third long caption"});
    // last() is the parameter added most recently, here "Form". With two to a line the third
    // option starts a new line under the first.
    d.last().optionsPerLine = 2;
    auto f = open(std::move(d));
    // Geometries are relative to the parent widget, so only buttons of the same choice are
    // compared with each other.
    const QRect first = f->option("Form", "First long caption")->geometry();
    const QRect second = f->option("Form", "Second long caption")->geometry();
    const QRect third = f->option("Form", "Third long caption")->geometry();
    EXPECT_EQ(second.top(), first.top());
    EXPECT_GT(second.left(), first.right());
    EXPECT_GT(third.top(), first.bottom());
    EXPECT_EQ(third.left(), first.left());
    // Without the setting every option stays on one line.
    auto* order = f->option("Order", "Date");
    EXPECT_EQ(order->geometry().top(), f->option("Order", "Name")->geometry().top());
    f->option("Form", "Third long caption")->click();
    EXPECT_EQ(f->values().text("Form"), "Third long caption");
}

// A lone date is one box and not a From and Upto pair: the count goes from 2 to 3 when "Second" is
// chosen, where a pair would make it 4.
TEST_F(RptParamsTest, ASingleDateOfOneOptionShowsOneBoxWhenItsOptionIsChosen) {
    RptFormDesc d = testForm();
    d.choice("Form", "", {"First", "Second"});
    d.date("WdrlDate", "Date");
    d.when("Form", "Second");
    auto f = open(std::move(d));
    // Counts date boxes anywhere on the form by their type, so a stray second box would be noticed
    // although no test asks for it by name.
    auto shownDateBoxes = [&] {
        int n = 0;
        for (auto* b : f->findChildren<widgets::DateBox*>()) n += b->isVisible() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shownDateBoxes(), 2);  // the From and Upto of the form's date range
    f->option("Form", "Second")->click();
    QApplication::processEvents();
    EXPECT_EQ(shownDateBoxes(), 3);
    EXPECT_TRUE(f->control("WdrlDate")->isVisible());
}

TEST_F(RptParamsTest, ADateRangeInAFrameKeepsItsCaptionsInsideAndGoesWithItsOption) {
    RptFormDesc d;
    d.formName = "frmPrRDList";
    d.caption = "RD Account List";
    d.reportId = 310;
    d.choice("Order", "Order by", {"Name", "Date"});
    d.dateRange("DateFrom", "DateUpto", "From", "Upto");
    // The frame belongs to the range, so the boxes and their captions become its children and are
    // shown or hidden together with it.
    d.last().frame = "Maturity Date Range";
    d.when("Order", "Date");
    auto f = open(std::move(d));
    auto* from = f->control("DateFrom");
    ASSERT_NE(from, nullptr);
    auto* frame = qobject_cast<QGroupBox*>(from->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), "Maturity Date Range");
    EXPECT_EQ(f->control("DateUpto")->parentWidget(), frame);
    QStringList captions;
    // Looks only inside the frame: a caption placed outside it would be missing from the list, and
    // an extra one inside would make it longer.
    for (auto* l : frame->findChildren<QLabel*>()) captions << l->text();
    EXPECT_EQ(captions, (QStringList{"From", "Upto"}));
    EXPECT_FALSE(frame->isVisible());  // "Name" is chosen
    f->option("Order", "Date")->click();
    QApplication::processEvents();
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(RptParamsTest, DefaultSetStartsAValueUntilTheUserHasChosenOne) {
    // Keys with DEFAULT_ form a second set in the same section. A plain key wins over its default,
    // as HEADING does here; ORDER and TOTALS have no plain key, so their defaults are used.
    quillon::rptIniWrite(iniFile, "frmPrRDList", "DEFAULT_ORDER", "Date");
    quillon::rptIniWrite(iniFile, "frmPrRDList", "DEFAULT_HEADING", "Monthly list");
    quillon::rptIniWrite(iniFile, "frmPrRDList", "HEADING", "My own heading");
    quillon::rptIniWrite(iniFile, "frmPrRDList", "DEFAULT_TOTALS", "1");
    auto f = open();
    const RptParamValues v = f->values();
    EXPECT_EQ(v.value("Order"), dao::Variant("Date"));
    EXPECT_EQ(v.value("Heading"), dao::Variant("My own heading"));
    EXPECT_EQ(v.value("Totals"), dao::Variant(true));

    // Saving as the default set leaves the last-used set alone.
    retype(f->control("Heading"), "Quarterly");
    // With true the values go to the DEFAULT_ keys alone. The plain keys are the last-used set,
    // which an accepted OK writes.
    f->SaveValues(true);
    EXPECT_EQ(ini("DEFAULT_HEADING"), "Quarterly");
    EXPECT_EQ(ini("HEADING"), "My own heading");
}

// The two dates are tested one by one and then against each other, and only on OK. A refusal must
// come before anything else happens: no request, no look-up of a layout, and no value written to
// the options file.
TEST_F(RptParamsTest, BadDateRangesAreRefusedWithAMessageAndTheFormStaysOpen) {
    struct Case {
        const char* from;
        const char* upto;
        const char* message;  // nullptr: accepted
    };
    const Case cases[] = {
        {"10/05/2024", "01/05/2024", "The From date is after the Upto date."},
        {"01/05/2024", "01/05/2024", nullptr},  // one day is a range
        {"31/02/2024", "01/05/2024", "Enter a valid date (dd/mm/yyyy)."},
        {"01/05/2024", "", "Enter a valid date (dd/mm/yyyy)."},
        {"01/05/2024", "31/12/2024", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " - " + c.upto);
        requests.clear();
        // The fixture lives through the whole loop, so what an earlier case left is removed: an
        // accepted case would have stored its dates, and the check that FROM is empty after a
        // refusal would then fail.
        std::remove(iniFile.c_str());
        engine->defaultAsked = 0;
        ScriptedAnswers answers;
        auto f = open();
        // The focus stays on a box that holds no date, so filling the date boxes from code does
        // not count as leaving them and the message can come only from OK.
        f->control("Heading")->setFocus();
        put(f->control("From"), c.from);
        put(f->control("Upto"), c.upto);
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        if (!c.message) {
            EXPECT_EQ(answers.count(), 0u);
            EXPECT_EQ(requests.size(), 1u);
            continue;
        }
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(requests.empty());
        // A bad range is refused before the engine is asked for the default layout.
        EXPECT_EQ(engine->defaultAsked, 0);
        EXPECT_EQ(ini("FROM"), "");  // nothing remembered from a refused OK
    }
}

// lenientDates gives up only the check that From is not after Upto, and allowBlank lets an empty
// box through as Null. Text that is no date, such as 31/02/2026, is still refused with the usual
// message.
TEST_F(RptParamsTest, LenientDatesLeaveTheOrderAndBlanksAloneButRefuseWhatIsNoDate) {
    struct Case {
        const char* from;
        const char* upto;
        const char* fromValue;  // "": Null
        const char* uptoValue;
        const char* message;  // nullptr: printed
    };
    const Case cases[] = {
        {"10/05/2024", "01/05/2024", "10/05/2024", "01/05/2024", nullptr},  // the wrong way round is kept as it is
        {"", "", "", "", nullptr},
        {"", "31/05/2024", "", "31/05/2024", nullptr},
        {"31/02/2026", "01/05/2026", "", "", "Enter a valid date (dd/mm/yyyy)."},
        {"01/05/2024", "31/13/2024", "", "", "Enter a valid date (dd/mm/yyyy)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " - " + c.upto);
        requests.clear();
        ScriptedAnswers answers;
        RptFormDesc d = testForm();
        // The date range is the first parameter of testForm(), so front() sets these two
        // properties for both boxes at once.
        d.params.front().lenientDates = true;
        d.params.front().allowBlank = true;
        auto f = open(std::move(d));
        f->control("Heading")->setFocus();
        put(f->control("From"), c.from);
        put(f->control("Upto"), c.upto);
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        if (c.message) {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, c.message);
            EXPECT_TRUE(requests.empty());
            continue;
        }
        EXPECT_EQ(answers.count(), 0u);
        ASSERT_EQ(requests.size(), 1u);
        const RptParamValues& v = requests[0].values;
        for (auto [name, expected] : {std::pair{"From", c.fromValue}, std::pair{"Upto", c.uptoValue}}) {
            // An empty expected text stands for Null; any other is compared with the date written
            // as dd/mm/yyyy.
            if (*expected) EXPECT_EQ(v.date(name).toDmy(), expected) << name;
            else EXPECT_TRUE(v.value(name).isNull()) << name;
        }
    }
}

// A date box left holding no date says the form's message at once and keeps
// the focus; mended, the form prints.
TEST_F(RptParamsTest, LeavingADateBoxThatHoldsNoDateIsRefusedWithTheFormsMessage) {
    for (const char* message : {"", "Please Enter The Valid Date"}) {
        SCOPED_TRACE(message);
        requests.clear();
        ScriptedAnswers answers;
        RptFormDesc d = testForm();
        // Without a message of its own the range uses the standard text, which the empty first
        // entry of the list checks.
        if (*message) d.params.front().badDateMessage = message;
        auto f = open(std::move(d));
        retype(f->control("From"), "31022025");
        QApplication::processEvents();
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, *message ? message : "Enter a valid date (dd/mm/yyyy).");
        EXPECT_EQ(QApplication::focusWidget(), f->control("From"));
        // Text that cannot be read as a date is left exactly as typed, so the user can correct it
        // instead of typing it again.
        EXPECT_EQ(dateText(*f, "From"), "31022025");
        retype(f->control("From"), "28022025");
        QApplication::processEvents();
        // The count is still 1: leaving the corrected box says nothing more.
        EXPECT_EQ(answers.count(), 1u);
        EXPECT_EQ(dateText(*f, "From"), "28/02/2025");
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].values.date("From").toDmy(), "28/02/2025");
    }
}

// With no working period (a new agency) the boxes start blank, never 30/12/1899.
TEST_F(RptParamsTest, AZeroWorkingPeriodStartsTheDatesBlank) {
    period = [] { return std::pair{dao::Date(), dao::Date()}; };
    // Provided again so that the form sees the zero period instead of the one given in SetUp.
    rptParamServices().provide(std::make_shared<GivenRptParamServices>(nullptr, period));
    // The form's section now exists but has no dates in it, so the boxes still have to fall back
    // on the working period, and that is zero.
    quillon::rptIniWrite(iniFile, "frmPrRDList", "HEADING", "kept");
    auto f = open();
    EXPECT_EQ(dateText(*f, "From"), "");
    EXPECT_EQ(dateText(*f, "Upto"), "");
    // A zero date kept in the options file starts blank too.
    quillon::rptIniWrite(iniFile, "frmPrRDList", "FROM", "30/12/1899");
    auto g = open();
    EXPECT_EQ(dateText(*g, "From"), "");
}

// The range is refused by OK, not by leaving a box: after both boxes are typed From is later than
// Upto and no message has come yet. The message then sends the user to the first box of the pair.
TEST_F(RptParamsTest, FromAfterUptoPutsTheFocusBackOnFrom) {
    ScriptedAnswers answers;
    auto f = open();
    retype(f->control("From"), "10/05/2024");
    retype(f->control("Upto"), "01/05/2024");
    f->control("Heading")->setFocus();
    QTest::keyClick(f->control("Heading"), Qt::Key_Return, Qt::ControlModifier);  // Ctrl+Enter is OK
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), f->control("From"));
    // Put right, the same form prints.
    retype(f->control("Upto"), "31/05/2024");
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    EXPECT_EQ(requests.size(), 1u);
}

// Follows one request from the form to the engine: the id is the form's report with the layout
// found by the default look-up, the output is what the page control set, and the values are the
// typed ones with the starting values for the rest.
TEST_F(RptParamsTest, OkHandsTheCallbackTheDefinitionTheOutputAndTheValues) {
    auto f = open();
    retype(f->control("From"), "01/06/2024");
    QTest::mouseClick(f->cmdPrintSetup, Qt::LeftButton);
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1u);
    RptRequest& r = requests.front();
    EXPECT_EQ(r.id.nRptID, 310);
    EXPECT_EQ(r.id.nRptSubID, 2);
    EXPECT_EQ(r.id.nRptUserId, 3);  // the engine's default for the printer
    EXPECT_TRUE(r.params.bPrintToScreen);
    EXPECT_EQ(r.params.iPageFrom, 2);
    EXPECT_EQ(r.params.iPageUpto, 5);
    EXPECT_EQ(r.params.iCopies, 2);
    EXPECT_EQ(r.values.value("From"), dao::Variant(dao::Date::fromYmd(2024, 6, 1)));
    EXPECT_EQ(r.values.value("Upto"), dao::Variant(dao::Date::fromYmd(2025, 3, 31)));
    EXPECT_EQ(r.values.value("Order"), dao::Variant("Name"));
    EXPECT_EQ(r.values.value("Totals"), dao::Variant(false));
    EXPECT_EQ(r.values.value("Heading"), dao::Variant("Account list"));
    // A name the form does not have gives an Empty value and no error, so a misspelt name in a
    // report shows up as a missing value.
    EXPECT_TRUE(r.values.value("NoSuchValue").isEmpty());
    // The values bind into a described query by the same names.
    const dao::QueryParams q = r.values.queryParams();
    EXPECT_EQ(q.at("From"), dao::Variant(dao::Date::fromYmd(2024, 6, 1)));

    // The report class started from the callback gets the same definition and output.
    auto report = std::make_shared<quillon::RptIPrntTemplate>();
    // The request kept in the list is a copy, and the form's OK has already returned; it still
    // knows its engine and carries its own id and parameters along.
    r.print(report);
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->printedClasses.front(), report);
    EXPECT_EQ(engine->printed.front().first.nRptUserId, 3);
    EXPECT_EQ(engine->printed.front().second.iCopies, 2);
}

// OK asks for a default first and opens the chooser only when there is none. Cancel there stops
// the print without a message, since the user did it on purpose, and leaves the form open for
// another try.
TEST_F(RptParamsTest, WithoutADefaultOkOpensTheChooserAndItsCancelPrintsNothing) {
    ScriptedAnswers answers;
    engine->hasDefinition = false;
    engine->chooserOk = false;
    auto f = open();
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    ASSERT_EQ(engine->chooserAsked.size(), 1u);
    EXPECT_TRUE(engine->chooserGetDefault.front());  // the OK road: New, Modify and Copy offered
    EXPECT_EQ(engine->chooserAsked.front().nRptID, 310);
    EXPECT_EQ(engine->chooserAsked.front().nRptSubID, 2);
    EXPECT_EQ(answers.count(), 0u);  // cancelled quietly
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(f->isVisible());

    // Chosen there, that definition prints; the next OK looks for a default again.
    engine->chooserOk = true;
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().id.nRptUserId, 7);
    // -1 means that no layout is fixed. A layout picked on the way through OK serves that one
    // print; only Define Rpt. fixes one for the form.
    EXPECT_EQ(f->chosenUserId(), -1);
    // One look-up for each of the two OKs.
    EXPECT_EQ(engine->defaultAsked, 2);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(RptParamsTest, PrintSetupsOutputHoldsForEveryOkWithoutAskingAgain) {
    RptFormDesc d = testForm();
    // Kept open so that several requests can come from the same form, which is what shows that the
    // settings last.
    d.keepOpen = true;
    auto f = open(d);
    // Before any Print Setup, OK prints as the form's parameters start: to the printer, every page.
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].params.bPrintToScreen);
    EXPECT_EQ(requests[0].params.iCopies, 1);
    // OK by itself does not open the page control; only the Print Setup button does.
    EXPECT_EQ(engine->pageAsked, 0);

    QTest::mouseClick(f->cmdPrintSetup, Qt::LeftButton);
    ASSERT_EQ(engine->pageParents.size(), 1u);
    EXPECT_EQ(engine->pageParents.front(), f.get());
    for (int run = 0; run < 2; ++run) QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    ASSERT_EQ(requests.size(), 3u);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_TRUE(requests[i].params.bPrintToScreen);
        EXPECT_EQ(requests[i].params.iPageFrom, 2);
        EXPECT_EQ(requests[i].params.iPageUpto, 5);
        EXPECT_EQ(requests[i].params.iCopies, 2);
    }
    // Still the one call from the button, after two more OKs that used its settings.
    EXPECT_EQ(engine->pageAsked, 1);
    EXPECT_TRUE(f->isVisible());  // kept open for the next request

    // A cancelled page control changes nothing.
    engine->pageOk = false;
    QTest::mouseClick(f->cmdPrintSetup, Qt::LeftButton);
    EXPECT_EQ(f->printParams().iCopies, 2);
    EXPECT_TRUE(f->printParams().bPrintToScreen);
}

// Checks the settings a description can fix in advance, so that OK needs neither dialog nor
// look-up.
TEST_F(RptParamsTest, ForcedPreviewStartingParametersAndAFixedDefinition) {
    RptFormDesc d = testForm();
    d.forcePreview = true;
    d.printSetup = false;
    // With the default look-up off, reportUserId is printed as it stands: layout 5 reaches the
    // request although the fake engine would have answered 3.
    d.useDefault = false;
    d.reportUserId = 5;
    // The starting parameters are the form's own and are kept, three copies here, while
    // forcePreview overrides only where the output goes.
    d.printParams.iCopies = 3;
    auto f = open(d);
    EXPECT_FALSE(f->cmdPrintSetup->isVisible());
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].params.bPrintToScreen);
    EXPECT_EQ(requests[0].params.iCopies, 3);
    EXPECT_EQ(requests[0].id.nRptUserId, 5);
    EXPECT_EQ(engine->defaultAsked, 0);
    EXPECT_TRUE(engine->chooserAsked.empty());
}

// selectionForm() gives a form that prints to the screen and has no Print Setup button. Its last
// argument decides what OK does to the form: true leaves it open for the next request, false hides
// it.
TEST_F(RptParamsTest, APreviewFormPrintsToTheScreenWithoutPrintSetupAndStaysOpenUnlessTold) {
    for (const bool keepOpen : {true, false}) {
        RptFormDesc d = selectionForm("frmPrRDList", "RD Account List", 310, keepOpen);
        d.dateRange();
        auto f = open(d);
        EXPECT_EQ(f->windowTitle().toStdString(), "RD Account List");
        EXPECT_FALSE(f->cmdPrintSetup->isVisible());
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        ASSERT_EQ(requests.size(), 1u) << keepOpen;
        EXPECT_TRUE(requests[0].params.bPrintToScreen);
        EXPECT_EQ(requests[0].id.nRptID, 310);
        EXPECT_EQ(f->isVisible(), keepOpen);
        requests.clear();
    }
}

TEST_F(RptParamsTest, AChoiceWithALayoutOfItsOwnPrintsItWithoutALookUp) {
    RptFormDesc d = testForm();
    // The result 0 means that the choice has no layout of its own. A result other than 0 comes
    // before the layout fixed by Define Rpt., and that in turn comes before the default look-up:
    // "Date" prints 4, "Name" prints the 7 chosen below.
    d.userIdOf = [](const RptParamValues& v) -> std::int16_t { return v.text("Order") == "Date" ? 4 : 0; };
    auto f = open(d);
    engine->chooserOk = true;
    QTest::mouseClick(f->cmdDefine, Qt::LeftButton);  // chooses 7
    struct Case {
        const char* order;
        std::int16_t user;
    };
    for (const Case& c : {Case{"Date", 4}, Case{"Name", 7}}) {
        f->option("Order", c.order)->click();
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        ASSERT_FALSE(requests.empty()) << c.order;
        EXPECT_EQ(requests.back().id.nRptUserId, c.user) << c.order;
    }
    EXPECT_EQ(engine->defaultAsked, 0);
    EXPECT_EQ(engine->chooserAsked.size(), 1u);  // Define Rpt. alone
}

TEST_F(RptParamsTest, AMenuOpensModelessFormsThatHideWhileTheirReportRuns) {
    // OpenRptParams takes no engine, so it has to come from the services; the ones from SetUp have
    // none.
    rptParamServices().provide(std::make_shared<GivenRptParamServices>(engine, period));
    RptFormDesc d = testForm();
    // Without keepOpen the form would hide after OK for good; with it the form hides only while
    // the report runs and then returns.
    d.keepOpen = true;
    std::vector<bool> visibleWhileRunning;
    auto start = [&](RptRequest& r) { visibleWhileRunning.push_back(r.form->isVisible()); };
    // An opened form destroys itself when it is closed. The QPointer turns null at that moment,
    // where a plain pointer would be left pointing at freed memory.
    QPointer<frmRptParams> first = OpenRptParams(d, start);
    QPointer<frmRptParams> second = OpenRptParams(d, start);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_FALSE(first->isModal());
    EXPECT_TRUE(first->isVisible() && second->isVisible());

    QTest::mouseClick(first->cmdOk, Qt::LeftButton);
    EXPECT_EQ(visibleWhileRunning, (std::vector<bool>{false}));
    EXPECT_TRUE(first->isVisible());  // back for the next request
    EXPECT_TRUE(second->isVisible());

    // Cancel closes it for good.
    QTest::mouseClick(first->cmdCancel, Qt::LeftButton);
    // Deletion asked for with deleteLater() waits for the event loop, which does not run here, so
    // the waiting delete events are sent by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    // This form was not closed, so nothing else destroys it before the fixture goes.
    delete second.data();
}

// A window manager that gives no focus to new windows leaves the typing with
// the main window: the form asks for the focus itself, on its first box.
TEST_F(RptParamsTest, AModelessFormTakesTheKeyboardFocusOnItsFirstBoxWhenItOpens) {
    rptParamServices().provide(std::make_shared<GivenRptParamServices>(engine, period));
    QWidget main;
    auto* typing = new QLineEdit(&main);
    main.show();
    QApplication::setActiveWindow(&main);
    typing->setFocus();
    QApplication::processEvents();
    // Makes sure that the typing really starts in the main window; otherwise the checks below
    // would prove nothing.
    ASSERT_EQ(QApplication::focusWidget(), typing);

    QPointer<frmRptParams> f = OpenRptParams(testForm(), [](RptRequest&) {}, &main);
    ASSERT_TRUE(f);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), f.data());
    EXPECT_EQ(QApplication::focusWidget(), f->control("From"));
    // The letter goes to whatever has the focus, as a key press would. If the form had not taken
    // it, the "x" would land in the main window's box.
    QTest::keyClicks(QApplication::focusWidget(), "x");
    EXPECT_EQ(typing->text(), QString());
    // Deleted before the main window goes out of scope, since the form was opened with it as
    // parent.
    delete f.data();
}

TEST_F(RptParamsTest, AFormHiddenForItsRunComesBackWhenTheRunStopsOnAnError) {
    rptParamServices().provide(std::make_shared<GivenRptParamServices>(engine, period));
    RptFormDesc d = testForm();
    d.keepOpen = true;
    QPointer<frmRptParams> f =
        OpenRptParams(d, [](RptRequest&) { throw std::runtime_error("Report ID Not Found :310"); });
    ASSERT_TRUE(f);
    // Called directly and not through a mouse click because Qt does not support exceptions that
    // leave an event handler. The form has to show itself again while the error passes on to the
    // caller, or the user would be left without a form.
    EXPECT_THROW(f->cmdOk_Click(), std::runtime_error);
    EXPECT_TRUE(f->isVisible());
    delete f.data();
}

TEST_F(RptParamsTest, DefineRptReachesTheEngine) {
    auto f = open();

    // A cancelled chooser leaves the default in force.
    engine->chooserOk = false;
    QTest::mouseClick(f->cmdDefine, Qt::LeftButton);
    // The number the chooser would have given is not taken over after a cancel; -1 leaves the
    // choice to the default look-up.
    EXPECT_EQ(f->chosenUserId(), -1);

    engine->chooserOk = true;
    QTest::mouseClick(f->cmdDefine, Qt::LeftButton);
    ASSERT_EQ(engine->chooserAsked.size(), 2u);
    EXPECT_EQ(engine->chooserGetDefault, (std::vector<bool>{false, false}));
    EXPECT_EQ(engine->chooserAsked.back().nRptID, 310);
    EXPECT_EQ(engine->chooserAsked.back().nRptSubID, 2);
    EXPECT_EQ(f->chosenUserId(), 7);

    // The definition chosen is the one OK prints.
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().id.nRptUserId, 7);
    // A layout fixed by Define Rpt. makes the default look-up unnecessary, so the engine is not
    // asked at all.
    EXPECT_EQ(engine->defaultAsked, 0);
}

TEST_F(RptParamsTest, TheDescriptionsOwnCheckRefusesWithItsMessage) {
    RptFormDesc d = testForm();
    // An empty text means accepted; any other text is shown to the user as the reason and stops
    // the print.
    d.validate = [](const RptParamValues& v) {
        return v.value("Totals").toBool() && v.value("Order") == dao::Variant("Date")
                   ? std::string("Totals are not printed in date order.")
                   : std::string();
    };
    ScriptedAnswers answers;
    auto f = open(d);
    f->option("Order", "Date")->click();
    static_cast<QCheckBox*>(f->control("Totals"))->click();
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Totals are not printed in date order.");
    EXPECT_TRUE(requests.empty());
    // Totals is still ticked; changing the order alone makes the combination acceptable.
    f->option("Order", "Name")->click();
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    EXPECT_EQ(requests.size(), 1u);
}

// The form keeps a global note of the control that last had the focus and colours that control.
// The colour has to go back to white when the focus moves on, and the note must be cleared when
// the form is destroyed, or it would point at a control that no longer exists.
TEST_F(RptParamsTest, TheFocusedControlIsColouredEnterMovesOnAndTheLastFocusGoesWithTheForm) {
    auto f = open();
    auto* from = static_cast<widgets::DateBox*>(f->control("From"));
    auto* upto = static_cast<widgets::DateBox*>(f->control("Upto"));
    from->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(from->FillColor(), modLibMisc::kFocusColour);
    EXPECT_EQ(gctlLastFocus(), from);

    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), upto);
    EXPECT_EQ(from->FillColor(), QColor(Qt::white));
    EXPECT_EQ(upto->FillColor(), modLibMisc::kFocusColour);
    EXPECT_TRUE(requests.empty());  // Enter alone never prints

    // Closing the form leaves no reference to its controls behind.
    f.reset();
    EXPECT_EQ(gctlLastFocus(), nullptr);
}

// With the agency's files: a family picked by name, and the accounts of that
// family ticked in the grid.
class RptParamsDataTest : public kd::test::DataFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because root, the directory the options file is put in, and
        // the data files filled below belong to the base fixture.
        DataFixture::SetUp();
        iniFile = root + "/data/opts.INI";
        rptParamHooks().optionsFile = [this] { return iniFile; };
        engine = std::make_shared<FakeEngine>();
        // Family 2 has three members, 11 to 13, and family 3 has one, 14, so the number of rows in
        // a grid already tells which family was picked.
        addFamily(2, "Mehta", "Pune");
        addFamily(3, "Arora");
        addIndividual(11, "Ravi Mehta", 2);
        addIndividual(12, "Asha Mehta", 2);
        addIndividual(13, "Neel Mehta", 2);
        addIndividual(14, "Sita Arora", 3);
    }
    void TearDown() override {
        rptParamHooks() = RptParamHooks{};
        DataFixture::TearDown();
    }
    static RptFormDesc familyForm() {
        dao::QueryDesc q;
        // The grid follows the picker through the name :Family, which is the name of the family
        // parameter. While none is picked the value is Null, and comparing with Null matches no
        // row, so the grid starts empty.
        q.sql = "SELECT Indv_Sno, Indv_Name FROM INDIVIDUAL WHERE Fmly_SNo = :Family";
        q.columns = {{"Indv_Sno", "No.", dao::ColumnKind::Integer}, {"Indv_Name", "Name"}};
        q.defaultOrder = "Indv_Sno";
        RptFormDesc d;
        d.formName = "frmPrFamily";
        d.reportId = 500;
        // The true makes the family required, so a blank picker is refused before the ticks are
        // looked at.
        d.family("Family", "Fa&mily", true).accounts("Accounts", q, "Indv_Sno");
        return d;
    }
    std::unique_ptr<frmRptParams> open() {
        auto f = std::make_unique<frmRptParams>(familyForm(), [this](RptRequest& r) { requests.push_back(r); },
                                                engine);
        f->show();
        QApplication::setActiveWindow(f.get());
        QApplication::processEvents();
        return f;
    }
    static QTableWidget* grid(frmRptParams& f) { return static_cast<QTableWidget*>(f.control("Accounts")); }
    static std::vector<std::string> names(frmRptParams& f) {
        std::vector<std::string> out;
        // Column 0 is the tick, 1 the number and 2 the name.
        for (int r = 0; r < grid(f)->rowCount(); ++r) out.push_back(grid(f)->item(r, 2)->text().toStdString());
        return out;
    }

    std::string iniFile;
    std::shared_ptr<FakeEngine> engine;
    std::vector<RptRequest> requests;
};

// An account picker of another mode lists its rows once that mode is chosen.
TEST_F(RptParamsDataTest, APickerOfAnotherModeListsItsRowsOnceThatModeIsChosen) {
    dao::QueryDesc people;
    people.sql = "SELECT Indv_Sno, Indv_Name FROM INDIVIDUAL WHERE Fmly_Sno = 2";
    people.defaultOrder = "Indv_Sno";
    RptFormDesc d;
    d.formName = "frmPrPickerMode";
    d.reportId = 501;
    d.choice("Mode", "Mode", {"All", "One"});
    // Starting on "All" leaves the picker hidden when the form opens, so its rows have to be there
    // at the later click.
    d.last().start = std::string("All");
    d.account("Holder", "Holder", people, "Indv_Sno", "Indv_Name").when("Mode", "One");
    auto f = std::make_unique<frmRptParams>(std::move(d), [](RptRequest&) {}, engine);
    f->show();
    QApplication::processEvents();
    auto* holder = qobject_cast<widgets::QDBCombo*>(f->control("Holder"));
    ASSERT_NE(holder, nullptr);
    f->option("Mode", "One")->click();
    QApplication::processEvents();
    EXPECT_EQ(holder->rows().size(), 3u);
    // Going to the other mode and back must neither lose the rows nor add them a second time.
    f->option("Mode", "All")->click();
    f->option("Mode", "One")->click();
    EXPECT_EQ(holder->rows().size(), 3u);
}

// What a picker left blank or holding a name not on its list is told: only
// an optional one is offered blank as a way out.
TEST_F(RptParamsDataTest, APickerWithoutAListedNameIsToldWhatItNeeds) {
    struct Case {
        const char* what;
        bool required;
        std::string requiredMessage, typed;
        std::string said;  // "": printed
        int style;
    };
    constexpr int kWarn = widgets::msgbox::OKOnly | widgets::msgbox::Exclamation;
    const std::vector<Case> cases = {
        {"optional, blank", false, "", "", "", 0},
        {"optional, not listed", false, "", "Nobody", "Choose Holder from the list, or leave it blank.", kWarn},
        {"required, blank", true, "", "", "Choose Holder.", kWarn},
        {"required, not listed", true, "", "Nobody", "Choose Holder from the list.", kWarn},
        // The form's own words, in the box of its own check.
        {"own words, blank", true, "Select Holder", "", "Select Holder", widgets::msgbox::OKOnly},
        {"own words, not listed", true, "Select Holder", "Nobody", "Select Holder", widgets::msgbox::OKOnly},
        {"required, listed", true, "", "Sita Arora", "", 0},
    };
    dao::QueryDesc people;
    people.sql = "SELECT Indv_Sno, Indv_Name FROM INDIVIDUAL WHERE Indv_Sno > 10";
    people.defaultOrder = "Indv_Sno";
    for (const Case& c : cases) {
        RptFormDesc d;
        d.formName = "frmPrPickerNeeded";
        d.reportId = 502;
        // The & marks the access key in the caption and does not appear in the messages, which say
        // "Holder".
        d.account("Holder", "&Holder", people, "Indv_Sno", "Indv_Name");
        d.last().required = c.required;
        d.last().requiredMessage = c.requiredMessage;
        // All the cases share one form name and so one section of the options file. Without this
        // the name accepted in one case could come back in the next.
        d.last().remember = false;
        d.validateStyle = widgets::msgbox::OKOnly;
        requests.clear();
        auto f = std::make_unique<frmRptParams>(std::move(d), [this](RptRequest& r) { requests.push_back(r); }, engine);
        f->show();
        QApplication::processEvents();
        auto* holder = qobject_cast<widgets::QDBCombo*>(f->control("Holder"));
        ASSERT_NE(holder, nullptr) << c.what;
        if (!c.typed.empty()) kd::test::typeInto(holder, QString::fromStdString(c.typed));
        // Set up after the typing, so the count holds only what OK itself says.
        ScriptedAnswers answers;
        f->cmdOk_Click();
        if (c.said.empty()) {
            EXPECT_EQ(answers.count(), 0u) << c.what;
            EXPECT_EQ(requests.size(), 1u) << c.what;
            continue;
        }
        ASSERT_EQ(answers.count(), 1u) << c.what;
        EXPECT_EQ(answers.last().text, c.said) << c.what;
        EXPECT_EQ(answers.last().style, c.style) << c.what;
        EXPECT_TRUE(requests.empty()) << c.what;
        EXPECT_TRUE(f->isVisible()) << c.what;
    }
}

TEST_F(RptParamsDataTest, GridFollowsThePickedFamilyAndItsTicksAreRemembered) {
    {
        ScriptedAnswers answers;
        auto f = open();
        EXPECT_EQ(grid(*f)->rowCount(), 0);
        // A required family left blank is refused.
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Choose Family.");

        auto* family = f->control("Family");
        family->setFocus();
        // The grid is filled while the name is being typed, as soon as it matches a listed family;
        // no Enter is needed. The list shows the family's name with its post, hence "Mehta Pune".
        QTest::keyClicks(family, "Mehta Pune");
        EXPECT_EQ(names(*f), (std::vector<std::string>{"Ravi Mehta", "Asha Mehta", "Neel Mehta"}));
        // Every row starts ticked; Space on the second row unticks it.
        grid(*f)->setFocus();
        // Row 1 is Asha Mehta, number 12. With her unticked, 11 and 13 are left, in the grid's
        // order.
        grid(*f)->setCurrentCell(1, 1);
        QTest::keyClick(grid(*f), Qt::Key_Space);
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests.front().values.value("Family").toLong(), 2);
        std::vector<long> ticked;
        for (const auto& k : requests.front().values.ticked("Accounts")) ticked.push_back(k.toLong());
        EXPECT_EQ(ticked, (std::vector<long>{11, 13}));
    }
    // The ticks are kept as the ticked keys with commas between them, under the grid's name in
    // capitals.
    EXPECT_EQ(quillon::rptIniRead(iniFile, "frmPrFamily", "ACCOUNTS"), "11,13");

    ScriptedAnswers answers;
    auto f = open();
    // The family has to be restored before the ticks, because the grid has no rows to tick until a
    // family is known.
    EXPECT_EQ(f->values().value("Family").toLong(), 2);
    EXPECT_EQ(names(*f), (std::vector<std::string>{"Ravi Mehta", "Asha Mehta", "Neel Mehta"}));
    std::vector<bool> ticks;
    for (int r = 0; r < grid(*f)->rowCount(); ++r) ticks.push_back(grid(*f)->item(r, 0)->checkState() == Qt::Checked);
    EXPECT_EQ(ticks, (std::vector<bool>{true, false, true}));
    // Reading the rows again keeps the user's ticks.
    f->RefillGrid("Accounts");
    ASSERT_EQ(grid(*f)->rowCount(), 3);
    EXPECT_EQ(grid(*f)->item(1, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(grid(*f)->item(2, 0)->checkState(), Qt::Checked);

    // None, then OK: at least one account is needed.
    QTest::mouseClick(f->noneButton("Accounts"), Qt::LeftButton);
    EXPECT_TRUE(f->values().ticked("Accounts").empty());
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Tick at least one account.");
    QTest::mouseClick(f->allButton("Accounts"), Qt::LeftButton);
    EXPECT_EQ(f->values().ticked("Accounts").size(), 3u);

    // Another family: its rows replace the first one's.
    auto* family = static_cast<QLineEdit*>(f->control("Family"));
    family->setFocus();
    // With the old name selected, the first typed letter replaces it.
    QTest::keyClick(family, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(family, "Arora");
    EXPECT_EQ(names(*f), (std::vector<std::string>{"Sita Arora"}));
}

// The count line follows every filling of the grid; a worked-out column takes
// the form's values of the moment it is filled, and a change of a value the
// query does not name leaves the rows as they are until they are read again.
TEST_F(RptParamsDataTest, CountLineAndWorkedOutColumnFollowTheFilling) {
    RptFormDesc d = familyForm();
    d.params.front().required = false;
    d.gridCount = "Rows : ";
    // This column is not in the query's SELECT. Its text comes from the function registered under
    // the same name in the line that follows.
    d.params.back().query.columns.push_back({"Greeting", "Greeting"});
    // Called for a row while the grid is being filled, with the recordset standing on that row and
    // the form's values as they are then. The result is kept as text in the grid, so a later
    // change of Word does not reach it by itself.
    d.params.back().computed["Greeting"] = [](dao::Recordset& row, const RptParamValues& v) {
        return dao::Variant(v.text("Word") + " " + row.value("Indv_Name").toString());
    };
    d.text("Word", "Word", "Dear");
    ScriptedAnswers answers;
    frmRptParams f(d, {}, engine);
    f.show();
    ASSERT_NE(f.countLabel(), nullptr);
    // gridCount is the text put before the number, and the line is there from the start, with 0
    // for an empty grid.
    EXPECT_EQ(f.countLabel()->text().toStdString(), "Rows : 0");
    EXPECT_EQ(f.countLabel()->objectName().toStdString(), "AccountsCount");

    auto* family = static_cast<QLineEdit*>(f.control("Family"));
    family->setFocus();
    QTest::keyClicks(family, "Mehta Pune");
    EXPECT_EQ(f.countLabel()->text().toStdString(), "Rows : 3");
    ASSERT_EQ(grid(f)->rowCount(), 3);
    // Column 3 is the worked-out one, after the tick, the number and the name.
    EXPECT_EQ(grid(f)->item(1, 3)->text().toStdString(), "Dear Asha Mehta");

    // Word is not a parameter of the grid's query, so setting it does not fill the grid again;
    // RefillGrid() does, and only then does "Hello" appear.
    f.setParamValue("Word", dao::Variant(std::string("Hello")));
    EXPECT_EQ(grid(f)->item(1, 3)->text().toStdString(), "Dear Asha Mehta");
    f.RefillGrid("Accounts");
    EXPECT_EQ(grid(f)->item(1, 3)->text().toStdString(), "Hello Asha Mehta");

    family->setFocus();
    QTest::keyClick(family, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(family, "Arora");
    EXPECT_EQ(f.countLabel()->text().toStdString(), "Rows : 1");
    EXPECT_TRUE(answers.messages().empty());

    // Without the caption there is no count line.
    frmRptParams plain(familyForm(), {}, engine);
    EXPECT_EQ(plain.countLabel(), nullptr);
}

// The selection modes of a holders' report: each mode offers its own pickers;
// the city, locality, branch and account pickers over their code lists and
// the accounts of the branch picked.
class RptParamsModeTest : public RptParamsDataTest {
protected:
    void SetUp() override {
        RptParamsDataTest::SetUp();
        // Clears both code lists so that the pickers offer exactly the rows added below.
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type IN (11, 12)");
        // Code 40 is in both lists, as Pune in 11 and as Kothrud in 12, so a picker that looked at
        // the code without the list's type would offer the wrong names.
        const std::tuple<int, int, const char*> help[] = {
            {11, 1, "(new city)"}, {11, 40, "Pune"}, {11, 41, "Nashik"}, {12, 40, "Kothrud"}, {12, 43, "Aundh"}};
        for (const auto& [type, code, desc] : help)
            gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (?, ?, ?)",
                              dao::opt::FailOnError, {dao::Variant(type), dao::Variant(code), dao::Variant(desc)});
        for (const auto& [sno, name] : {std::pair{5, "Saket"}, {7, "Agra"}})
            gdbCommon.execute("INSERT INTO BRANCH (Brnc_Sno, Brnc_Name) VALUES (?, ?)", dao::opt::FailOnError,
                              {dao::Variant(sno), dao::Variant(name)});
        gdbAgent.execute("CREATE TABLE RD_Main (RD_IdNo LONG, Acnt_No TEXT(12), Brnc_Sno LONG, Fmly_Sno LONG)");
        // Account 104 has the number "0": the account picker leaves it out, while the grid, which
        // does not test the number, shows it. Branch 5 has 101 and 102, branch 7 has 103 and 104.
        const std::tuple<int, const char*, int, int> accounts[] = {
            {101, "5001", 5, 2}, {102, "5002", 5, 3}, {103, "7001", 7, 2}, {104, "0", 7, 2}};
        for (const auto& [id, no, branch, family] : accounts)
            gdbAgent.execute("INSERT INTO RD_Main (RD_IdNo, Acnt_No, Brnc_Sno, Fmly_Sno) VALUES (?, ?, ?, ?)",
                             dao::opt::FailOnError,
                             {dao::Variant(id), dao::Variant(no), dao::Variant(branch), dao::Variant(family)});
    }
    static RptFormDesc modeForm() {
        dao::QueryDesc accountNos;
        // A Null :Branch switches the condition off, so with no branch picked the accounts of all
        // branches are offered. Naming :Branch in the query is what ties the account picker to the
        // branch picker.
        accountNos.sql = "SELECT RD_IdNo, Acnt_No FROM RD_Main WHERE CAST(Acnt_No AS INTEGER) > 0 "
                         "AND (:Branch IS NULL OR Brnc_Sno = :Branch)";
        dao::QueryDesc rows;
        // Family and account narrow the rows in the same way, each doing nothing while Null. The
        // branch is not named here and reaches the grid only through the account picked.
        rows.sql = "SELECT RD_IdNo, Acnt_No FROM RD_Main WHERE (:Family IS NULL OR Fmly_Sno = :Family) "
                   "AND (:Account IS NULL OR RD_IdNo = :Account)";
        rows.columns = {{"Acnt_No", "A/c No."}};
        rows.defaultOrder = "RD_IdNo";
        RptFormDesc d;
        d.formName = "frmPrRDModes";
        d.reportId = 1157;
        // Each when() belongs to the parameter just before it, so City and Locality share one
        // mode, and so do Branch and Account. The grid at the end has no condition and is shown in
        // all four modes.
        d.choice("Mode", "Selection", {"Subcriber Wise", "Family Wise", "Locality Wise", "Branch/Account No Wise"})
            .subscriber().when("Mode", "Subcriber Wise")
            .family().when("Mode", "Family Wise")
            .city().when("Mode", "Locality Wise")
            .locality().when("Mode", "Locality Wise")
            .branch().when("Mode", "Branch/Account No Wise")
            .account("Account", "A/c No.", accountNos, "RD_IdNo", "Acnt_No").when("Mode", "Branch/Account No Wise")
            .accounts("Rows", rows, "RD_IdNo");
        // last() is the grid here, since it was added at the end of the chain.
        d.last().allCaption = "&Select All";
        d.last().noneCaption = "DeSelect &All";
        return d;
    }
    std::unique_ptr<frmRptParams> openModes() {
        auto f = std::make_unique<frmRptParams>(modeForm(), [this](RptRequest& r) { requests.push_back(r); },
                                                engine);
        f->show();
        QApplication::processEvents();
        return f;
    }
    static widgets::QDBCombo* combo(frmRptParams& f, const char* name) {
        return static_cast<widgets::QDBCombo*>(f.control(name));
    }
    // The picker's rows as "code text", in code order.
    static std::vector<std::string> offered(frmRptParams& f, const char* name) {
        std::vector<std::string> out;
        for (const auto& r : combo(f, name)->rows()) out.push_back(r.code.toString() + " " + r.name.toStdString());
        // Sorted as text so that the comparison does not depend on the order in which the picker
        // lists its rows.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Gives the ticked keys. As a newly filled grid has all its rows ticked, this also tells which
    // rows the grid lists.
    static std::vector<long> rowKeys(frmRptParams& f) {
        std::vector<long> out;
        const RptParamValues v = f.values();
        for (const auto& k : v.ticked("Rows")) out.push_back(k.toLong());
        return out;
    }
};

TEST_F(RptParamsModeTest, AnOptionShowsItsPickersAndClearsTheOthers) {
    auto f = openModes();
    struct Case {
        const char* option;
        std::vector<const char*> shown;
    };
    const Case cases[] = {
        {"Subcriber Wise", {"Subscriber"}},
        {"Family Wise", {"Family"}},
        {"Locality Wise", {"City", "Locality"}},
        {"Branch/Account No Wise", {"Branch", "Account"}},
    };
    const char* pickers[] = {"Subscriber", "Family", "City", "Locality", "Branch", "Account"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // The pickers of the chosen mode must be visible, enabled and counted as offered; those of
        // the other modes none of the three, and their captions go with them.
        f->option("Mode", c.option)->click();
        for (const char* p : pickers) {
            // Compared as std::string, because two C strings compared with == would compare their
            // addresses.
            const bool on = std::find_if(c.shown.begin(), c.shown.end(),
                                         [p](const char* s) { return std::string(s) == p; }) != c.shown.end();
            EXPECT_EQ(f->control(p)->isVisible(), on) << p;
            EXPECT_EQ(f->control(p)->isEnabled(), on) << p;
            EXPECT_EQ(f->offered(p), on) << p;
            // A picker's caption is found by its object name, which is the parameter's name after
            // "lbl".
            auto* label = f->findChild<QWidget*>(QStringLiteral("lbl") + p);
            ASSERT_NE(label, nullptr) << p;
            EXPECT_EQ(label->isVisible(), on) << p;
        }
    }

    EXPECT_EQ(f->allButton("Rows")->text(), "&Select All");
    EXPECT_EQ(f->noneButton("Rows")->text(), "DeSelect &All");

    // A family picked in family mode narrows the rows; switching to branch
    // mode clears it, so it no longer narrows.
    f->option("Mode", "Family Wise")->click();
    kd::test::pickFromList(combo(*f, "Family"), "Arora");
    EXPECT_EQ(f->values().value("Family").toLong(), 3);
    // Family 3 holds only account 102. Once the family is cleared all four accounts are back.
    EXPECT_EQ(rowKeys(*f), (std::vector<long>{102}));
    f->option("Mode", "Branch/Account No Wise")->click();
    EXPECT_TRUE(f->values().value("Family").isNull());
    EXPECT_TRUE(combo(*f, "Family")->text().isEmpty());
    EXPECT_EQ(rowKeys(*f), (std::vector<long>{101, 102, 103, 104}));
    // Back in family mode the family is gone for good.
    f->option("Mode", "Family Wise")->click();
    EXPECT_TRUE(f->values().value("Family").isNull());
}

TEST_F(RptParamsModeTest, CityAndAccountPickersGiveTheirCodesAndTheAccountsFollowTheBranch) {
    {
        auto f = openModes();
        // Cities: code list 11 only, never its new-entry row.
        EXPECT_EQ(offered(*f, "City"), (std::vector<std::string>{"40 Pune", "41 Nashik"}));
        f->option("Mode", "Locality Wise")->click();
        kd::test::pickFromList(combo(*f, "City"), "Nashik");
        EXPECT_EQ(f->values().value("City").toLong(), 41);

        f->option("Mode", "Branch/Account No Wise")->click();
        // The city belongs to the mode just left, so its value is emptied and cannot slip into the
        // request.
        EXPECT_TRUE(f->values().value("City").isNull());
        // No branch: every account with a number above 0.
        EXPECT_EQ(offered(*f, "Account"), (std::vector<std::string>{"101 5001", "102 5002", "103 7001"}));
        kd::test::pickFromList(combo(*f, "Branch"), "Saket");
        EXPECT_EQ(offered(*f, "Account"), (std::vector<std::string>{"101 5001", "102 5002"}));
        kd::test::pickFromList(combo(*f, "Account"), "5002");
        EXPECT_EQ(f->values().value("Account").toLong(), 102);
        // The branch does not narrow the grid, the account does: one row is left out of four.
        EXPECT_EQ(rowKeys(*f), (std::vector<long>{102}));
        // Another branch: its own accounts; the one chosen is not among them.
        kd::test::typeInto(combo(*f, "Branch"), "Agra");
        EXPECT_EQ(offered(*f, "Account"), (std::vector<std::string>{"103 7001"}));
        EXPECT_TRUE(f->values().value("Account").isNull());
        kd::test::pickFromList(combo(*f, "Account"), "7001");
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].values.value("Mode"), dao::Variant("Branch/Account No Wise"));
        EXPECT_EQ(requests[0].values.value("Branch").toLong(), 7);
        EXPECT_EQ(requests[0].values.value("Account").toLong(), 103);
        EXPECT_TRUE(requests[0].values.value("City").isNull());
    }
    // The next opening restores the mode, the branch and the account within it.
    auto f = openModes();
    EXPECT_TRUE(f->option("Mode", "Branch/Account No Wise")->isChecked());
    EXPECT_TRUE(f->control("Account")->isVisible());
    EXPECT_FALSE(f->control("City")->isVisible());
    EXPECT_EQ(f->values().value("Branch").toLong(), 7);
    // Account 103 belongs to branch 7, so the restored account is among those the restored branch
    // offers, and the grid comes back narrowed to it.
    EXPECT_EQ(f->values().value("Account").toLong(), 103);
    EXPECT_EQ(offered(*f, "Account"), (std::vector<std::string>{"103 7001"}));
    EXPECT_EQ(rowKeys(*f), (std::vector<long>{103}));
}

TEST_F(RptParamsModeTest, PickersNeverOfferTheReservedFirstRows) {
    // Serials 0 and 1 are the files' own rows, never a subscriber, family or branch.
    addIndividual(1, "Self");
    addIndividual(0, "Nobody");
    addFamily(1, "Own Family");
    for (const auto& [sno, name] : {std::pair{1, "Head Office"}, {0, "None"}})
        gdbCommon.execute("INSERT INTO BRANCH (Brnc_Sno, Brnc_Name) VALUES (?, ?)", dao::opt::FailOnError,
                          {dao::Variant(sno), dao::Variant(name)});
    auto f = openModes();
    EXPECT_EQ(offered(*f, "Subscriber"),
              (std::vector<std::string>{"11 Ravi Mehta", "12 Asha Mehta", "13 Neel Mehta", "14 Sita Arora"}));
    EXPECT_EQ(offered(*f, "Family"), (std::vector<std::string>{"2 Mehta Pune", "3 Arora"}));
    EXPECT_EQ(offered(*f, "Branch"), (std::vector<std::string>{"5 Saket", "7 Agra"}));
}

TEST_F(RptParamsModeTest, AFamilyPickerMayListTheFamiliesOwnNames) {
    addFamily(4, "Bhatt", "Agra");
    RptFormDesc d;
    d.formName = "frmPrFamilies";
    d.reportId = 500;
    d.family("Posted").family("Named", "&Named");
    // Applies to the second picker only, so the two stand side by side over the same families: one
    // shows the name with its post, the other the name alone.
    d.last().lookupName = look::FamilyNames;
    auto f = std::make_unique<frmRptParams>(std::move(d), [this](RptRequest& r) { requests.push_back(r); }, engine);
    f->show();
    QApplication::processEvents();
    // In the order of the shown text.
    auto shown = [&f](const char* name) {
        std::vector<std::string> out;
        for (const auto& r : combo(*f, name)->rows()) out.push_back(r.name.toStdString());
        return out;
    };
    EXPECT_EQ(shown("Posted"), (std::vector<std::string>{"Arora", "Bhatt Agra", "Mehta Pune"}));
    EXPECT_EQ(shown("Named"), (std::vector<std::string>{"Arora", "Bhatt", "Mehta"}));
    kd::test::pickFromList(combo(*f, "Named"), "Mehta");
    // The value is the family's serial whichever text is shown, so a report need not know which
    // list was used.
    EXPECT_EQ(f->values().value("Named").toLong(), 2);
}

TEST_F(RptParamsModeTest, OkOnAGridWithoutRowsIsRefusedOrDoesNothingAsDescribed) {
    // With no account in the file the grid is empty in any mode, so OK has nothing ticked.
    gdbAgent.execute("DELETE FROM RD_Main");
    for (bool quiet : {false, true}) {
        SCOPED_TRACE(quiet);
        RptFormDesc d = modeForm();
        // The grid is the last parameter of modeForm(). The setting takes away only the message;
        // the print is stopped either way, before the engine is asked for a layout.
        d.params.back().emptyDoesNothing = quiet;
        ScriptedAnswers answers;
        frmRptParams f(d, [this](RptRequest& r) { requests.push_back(r); }, engine);
        f.show();
        QTest::mouseClick(f.cmdOk, Qt::LeftButton);
        EXPECT_TRUE(requests.empty());
        EXPECT_EQ(engine->defaultAsked, 0);
        EXPECT_TRUE(f.isVisible());
        if (quiet) {
            EXPECT_EQ(answers.count(), 0u);
        } else {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, "Tick at least one account.");
        }
    }
}

TEST_F(RptParamsModeTest, AYearRangeFollowsTheCurrentRowOfAGridThatPicksOne) {
    dao::QueryDesc rows;
    rows.sql = "SELECT RD_IdNo, Acnt_No FROM RD_Main WHERE Brnc_Sno = 5";
    rows.columns = {{"Acnt_No", "A/c No."}};
    rows.defaultOrder = "RD_IdNo";
    RptYearSteps steps;
    steps.label = [](dao::Date d) { return std::to_string(d.year()); };
    // Account 101's years are 2001 to 2003, 102's 2008 alone.
    steps.bounds = [](const RptParamValues& v) -> std::optional<std::pair<dao::Date, dao::Date>> {
        const auto& picked = v.ticked("Rows");
        if (picked.empty()) return std::nullopt;
        if (picked.front().toLong() == 101) return std::pair{dao::Date::fromYmd(2001, 1, 1), dao::Date::fromYmd(2003, 1, 1)};
        return std::pair{dao::Date::fromYmd(2008, 1, 1), dao::Date::fromYmd(2008, 1, 1)};
    };
    RptFormDesc d;
    d.formName = "frmPrRowYears";
    d.reportId = 1157;
    d.accounts("Rows", rows, "RD_IdNo");
    d.last().database = &gdbAgent;
    // The grid then picks a single row by its cursor, and ticked() returns that row's key alone.
    d.last().currentRowOnly = true;
    // The list at the end names the values the range depends on: when "Rows" changes, the bounds
    // are asked for again and both boxes are reset to them.
    d.yearRange("FromYear", "UptoYear", "Years", steps, {"Rows"});
    d.keepOpen = true;
    frmRptParams f(d, [this](RptRequest& r) { requests.push_back(r); }, engine);
    f.show();
    auto box = [&f](const char* name) { return static_cast<QLineEdit*>(f.control(name))->text().toStdString(); };
    EXPECT_EQ(box("FromYear"), "2001");
    EXPECT_EQ(box("UptoYear"), "2003");
    auto* grid = static_cast<QTableWidget*>(f.control("Rows"));
    grid->setCurrentCell(1, 1);
    EXPECT_EQ(box("FromYear"), "2008");
    EXPECT_EQ(box("UptoYear"), "2008");
    // Another cell of the same row leaves a year stepped there as it was.
    grid->setCurrentCell(0, 1);
    QTest::mouseClick(f.stepButton("FromYear", true), Qt::LeftButton);
    grid->setCurrentCell(0, 0);
    EXPECT_EQ(box("FromYear"), "2002");
    QTest::mouseClick(f.cmdOk, Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].values.ticked("Rows"), (std::vector<dao::Variant>{dao::Variant(101)}));
    EXPECT_EQ(requests[0].values.date("FromYear"), dao::Date::fromYmd(2002, 1, 1));
}

// The real wiring: the engine's default look-up, chooser, page control and
// printer set-up over a definition database built for the test.
class RptParamsEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        kd::test::ensureApp();
        ASSERT_TRUE(dir_.isValid());
        iniFile = dir_.filePath("opts.INI").toStdString();
        rptParamHooks().optionsFile = [this] { return iniFile; };
        // Collects the engine's messages as "title|text" and answers them at once, so that no
        // message box can stop the test.
        quillon::setRptMessageHandler([this](const std::string& t, int, const std::string& title) {
            engineMessages.push_back(title + "|" + t);
            return quillon::msgresult::Ok;
        });
        printer = std::make_shared<quillon::RptFixedPrinter>();
        // The name has to match the Printers row of the definitions below; that is how the printer
        // is linked to Printer_Code 3 and its default layout.
        printer->printers = {"Laser"};
        printer->current = "Laser";
        for (const auto& paper : quillon::rptPaperSizes())
            printer->papers.push_back({paper.code, paper.name, paper.widthTenthMm(), paper.heightTenthMm()});
        // The same paper code as in the stored default. The default look-up goes by printer and
        // paper together, so this is part of finding layout 4.
        printer->SetPaperSize(9);
        quillon::setRptPrinter(printer);

        // Report 900 has two layouts: 2 in portrait and 4 in landscape, with 4 stored as the
        // default for this printer and paper. Report 950 is left out, for the tests that need a
        // report without any layout.
        const char* definitions = R"(
@table Printers
Printer_Code | Printer_Name
3            | Laser

@table Reports
Rpt_ID | Rpt_SubId | Rpt_UserID | Rpt_Name      | Rpt_Short | Printer_Code | PaperSize_Code | RPT_LANGUAGE | Rpt_Draft | Rpt_LandScape
900    | 0         | 2          | Deposits A4   | D-A4      | 3            | 9              | ENGLISH      | False     | False
900    | 0         | 4          | Deposits wide | D-W       | 3            | 5              | ENGLISH      | False     | True

[RptDefaults]
Rpt_ID = 900
Rpt_SubId = 0
Rpt_UserID = 4
Printer_Code = 3
PaperSize_Code = 9
)";
        const std::string defFile = dir_.filePath("test.qdef").toStdString();
        QFile out(QString::fromStdString(defFile));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(definitions);
        // Closed before the database is built, so that the text is on disk when the file is read.
        out.close();
        std::vector<std::string> files;
        // The files for the tables come from the source tree. Without the variable the current
        // directory is tried, and finding none stops the set-up with a message that names the
        // variable.
        const char* src = std::getenv("KD_SOURCE_DIR");
        QDir tables(QString::fromStdString(std::string(src ? src : ".") + "/reports/engine/definitions/tables"));
        for (const QString& f : tables.entryList({"*.qdef"}, QDir::Files, QDir::Name))
            files.push_back(tables.filePath(f).toStdString());
        ASSERT_FALSE(files.empty()) << "KD_SOURCE_DIR must name the source tree";
        files.push_back(defFile);
        // Set before Init(), because the database is built with this password and can only be
        // opened with the same one.
        quillon::clsRptMain::SetReportDbPassword("t-secret");
        const std::string db = dir_.filePath("Report03.QDW").toStdString();
        quillon::rptBuildDefinitionDatabase(db, files, "t-secret");
        main = std::make_shared<quillon::clsRptMain>();
        main->Init(db);
        // The engine gets a function that returns main and not main itself, so it asks for it when
        // it needs it.
        engine = std::make_shared<QuillonRptEngine>([this] { return main; });
    }
    void TearDown() override {
        quillon::setRptPrinterSetupHook({});
        quillon::setRptMessageHandler({});
        rptParamHooks() = RptParamHooks{};
        // The engine is released before main, which it reaches through the fixture. The handlers
        // above hold the fixture's pointer as well and are removed first.
        engine.reset();
        main.reset();
        quillon::setRptPrinter(nullptr);
    }
    // Acts in the next modal dialog once it is open.
    template <class Dialog>
    static void inNextDialog(std::function<void(Dialog&)> act) {
        // A modal dialog keeps the calling code waiting until it closes, so the action has to be
        // queued before the click that opens it. The timer fires inside the dialog's own event
        // loop, when it is the active modal widget.
        QTimer::singleShot(0, [act] {
            auto* d = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            act(*d);
        });
    }
    static RptFormDesc form() {
        RptFormDesc d;
        d.formName = "frmPrDeposits";
        d.reportId = 900;
        d.dateRange();
        return d;
    }

    std::string iniFile;
    std::shared_ptr<quillon::RptFixedPrinter> printer;
    std::shared_ptr<quillon::clsRptMain> main;
    std::shared_ptr<QuillonRptEngine> engine;
    std::vector<std::string> engineMessages;

private:
    QTemporaryDir dir_;
};

// The look-up has three outcomes: the layout stored for the current printer and paper, the
// report's first layout when there is no printer, and false when the report has no layout.
TEST_F(RptParamsEngineTest, DefaultDefinitionIsThePrintersElseTheFirst) {
    quillon::clsRptID id;
    id.nRptID = 900;
    ASSERT_TRUE(engine->defaultDefinition(id));
    EXPECT_EQ(id.nRptUserId, 4);  // the default for Laser on A4
    // No printer: the first definition, which the run shows on screen.
    printer->printers.clear();
    quillon::clsRptID bare;
    bare.nRptID = 900;
    ASSERT_TRUE(engine->defaultDefinition(bare));
    EXPECT_EQ(bare.nRptUserId, 2);
    quillon::clsRptID none;
    none.nRptID = 950;
    EXPECT_FALSE(engine->defaultDefinition(none));
}

TEST_F(RptParamsEngineTest, PrintSetupRunsTheEnginesPageControlAndDefineRptItsChooser) {
    std::vector<RptRequest> requests;
    frmRptParams f(form(), [&](RptRequest& r) { requests.push_back(r); }, engine);
    f.show();

    // Define Rpt.: the chooser lists the report's definitions; the user takes the first.
    int listed = -1;
    bool keyReachesList = false;
    // Queued before the click below, which returns only after the dialog has been closed by
    // CmdOK_Click().
    inNextDialog<quillon::frmRptDefinition>([&](quillon::frmRptDefinition& d) {
        listed = d.SsDRptUserID->rowCount();
        // Alt+S (the caption's access key) takes the focus to the list
        for (QLabel* l : d.findChildren<QLabel*>())
            if (l->text() == "&Select the Report Definition :") keyReachesList = l->buddy() == d.SsDRptUserID;
        // Row 0 is layout 2, the first of the two, and not the default 4. The request below can
        // therefore have 2 only from this choice.
        d.SelectRow(0);
        d.CmdOK_Click();
    });
    f.cmdDefine->click();
    EXPECT_EQ(listed, 2);
    EXPECT_TRUE(keyReachesList);
    EXPECT_EQ(f.chosenUserId(), 2);

    // Print Setup: the page control, where the user asks for the screen.
    inNextDialog<quillon::frmRptPageControl>([](quillon::frmRptPageControl& d) {
        d.cboPrint->setCurrentText("Print to Screen");
        d.txtEndPage->setText("3");
        d.cmdOk_Click();
    });
    f.cmdPrintSetup->click();
    // OK asks nothing more: a dialog opened here would fail the test's wait.
    f.cmdOk->click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().id.nRptID, 900);
    EXPECT_EQ(requests.front().id.nRptUserId, 2);
    EXPECT_TRUE(requests.front().params.bPrintToScreen);
    EXPECT_EQ(requests.front().params.iPageUpto, 3);
    EXPECT_TRUE(engineMessages.empty());
}

// The printer set-up behind Print Setup shows the orientation of the
// definition OK would print with: the printer's default (4, landscape)
// until Define Rpt. picks another.
TEST_F(RptParamsEngineTest, PrintSetupShowsTheOrientationOfTheDefinitionToPrint) {
    struct Case {
        const char* what;
        int pickRow;  // in Define Rpt., -1: none picked
        bool landscape;
    };
    for (const Case& c : {Case{"the default", -1, true}, Case{"2 picked", 0, false}, Case{"4 picked", 1, true}}) {
        SCOPED_TRACE(c.what);
        // Set to portrait for each case, so a landscape tick in the printer set-up can come only
        // from the layout and not from the printer.
        printer->SetOrientation(quillon::orientation::Portrait);
        frmRptParams f(form(), {}, engine);
        f.show();
        if (c.pickRow >= 0) {
            inNextDialog<quillon::frmRptDefinition>([&](quillon::frmRptDefinition& d) {
                d.SelectRow(c.pickRow);
                d.CmdOK_Click();
            });
            f.cmdDefine->click();
        }
        bool opened = false, landscape = false;
        inNextDialog<quillon::frmRptPageControl>([&](quillon::frmRptPageControl& d) {
            // The second dialog opens from inside the first, so its action is queued there, just
            // before the button that opens it. Both actions have run by the time the outer click
            // returns.
            inNextDialog<quillon::frmRptPrinterSetup>([&](quillon::frmRptPrinterSetup& s) {
                opened = true;
                landscape = s.optLandscape->isChecked();
                s.cmdOk_Click();
            });
            d.cmdPrintSetup_Click();
            d.cmdCancel_Click();
        });
        f.cmdPrintSetup->click();
        ASSERT_TRUE(opened);
        EXPECT_EQ(landscape, c.landscape);
        // The set-up was left with OK but the page control with Cancel, and the printer must still
        // be in portrait afterwards: showing the layout's orientation does not change the printer
        // for good.
        EXPECT_EQ(printer->Orientation(), quillon::orientation::Portrait);
    }
    EXPECT_TRUE(engineMessages.empty());
}

TEST_F(RptParamsEngineTest, WithoutAnyDefinitionOkOpensTheChooserAndItsCancelPrintsNothing) {
    std::vector<RptRequest> requests;
    RptFormDesc d = form();
    d.reportId = 950;  // no definition at all
    frmRptParams f(d, [&](RptRequest& r) { requests.push_back(r); }, engine);
    f.show();
    bool opened = false;
    inNextDialog<quillon::frmRptDefinition>([&](quillon::frmRptDefinition& c) {
        opened = true;
        // The chooser opened by OK offers New, since a report without any layout gives the user
        // nothing to select.
        EXPECT_TRUE(c.cmdNew->isVisible());
        c.CmdCancel_Click();
    });
    f.cmdOk->click();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(engineMessages.empty());
    EXPECT_TRUE(f.isVisible());
}

TEST_F(RptParamsEngineTest, ThePageControlsPrinterButtonUsesTheEnginesHookOrSaysThereIsNoPrinter) {
    std::vector<QWidget*> parents;
    // With a hook installed the button calls it instead of opening the engine's own printer
    // set-up, so no second dialog has to be dealt with here.
    quillon::setRptPrinterSetupHook([&](QWidget* parent) { parents.push_back(parent); });
    frmRptParams f(form(), {}, engine);
    auto printerButton = [] {
        inNextDialog<quillon::frmRptPageControl>([](quillon::frmRptPageControl& d) {
            d.cmdPrintSetup_Click();
            d.cmdCancel_Click();
        });
    };
    printerButton();
    f.cmdPrintSetup->click();
    ASSERT_EQ(parents.size(), 1u);

    // Without a printer the hook is not called, so the count stays at 1, and the user gets a
    // message instead.
    printer->printers.clear();
    printerButton();
    f.cmdPrintSetup->click();
    EXPECT_EQ(parents.size(), 1u);
    ASSERT_EQ(engineMessages.size(), 1u);
    // Looking for the text from position 0 only tests that the message begins with this title.
    EXPECT_EQ(engineMessages.front().rfind("Printing Error|", 0), 0u);
}

// The typed readings a report class takes its values by: blanks give the
// caller's "none", and a choice is found by its place among the options.
TEST(RptParamValuesReadings, BlankAndMissingValuesGiveNoneAndSetValuesComeBackTyped) {
    RptParamValues v;
    v.set("Picked", dao::Variant(std::int32_t{42}));
    v.set("Blank", dao::Variant(dao::Null));
    v.set("Empty", dao::Variant());
    v.set("Name", dao::Variant(std::string("Branch Wise")));
    // Given with a time of day, because date() must return the bare day.
    v.set("Day", dao::Variant(dao::Date::fromYmdHms(2024, 3, 31, 14, 30, 0)));
    v.set("Ticked", dao::Variant(true));
    v.set("Unticked", dao::Variant(false));

    EXPECT_EQ(v.code("Picked"), 42);
    EXPECT_EQ(v.code("Blank"), -1);
    // The second argument is what a value without a code gives; left out, it is -1.
    EXPECT_EQ(v.code("Empty", 0), 0);
    EXPECT_EQ(v.code("Missing"), -1);

    EXPECT_EQ(v.text("Name"), "Branch Wise");
    EXPECT_EQ(v.text("Blank"), "");
    EXPECT_EQ(v.text("Missing"), "");

    EXPECT_EQ(v.date("Day"), dao::Date::fromYmd(2024, 3, 31));  // the time of day dropped
    EXPECT_TRUE(v.date("Blank").isZero());
    // A text that is no date gives the zero date, the same answer as for a blank, and no error.
    EXPECT_TRUE(v.date("Name").isZero());

    EXPECT_TRUE(v.checked("Ticked"));
    EXPECT_FALSE(v.checked("Unticked"));
    EXPECT_FALSE(v.checked("Blank"));
    EXPECT_FALSE(v.checked("Missing"));
}

// The whole text must be a number: "20x6" gives no value rather than 20. Blank, Null and missing
// give no value either, so a report can tell them from a typed 0.
TEST(RptParamValuesReadings, NumberIsATypedNumberAndNoneForBlankOrOtherText) {
    struct Case {
        dao::Variant typed;
        std::optional<double> expected;
    };
    const Case cases[] = {{dao::Variant(std::string("2026")), 2026.0},
                          {dao::Variant(std::string("12.5")), 12.5},
                          {dao::Variant(std::int32_t{1999}), 1999.0},
                          {dao::Variant(std::string("20x6")), std::nullopt},
                          {dao::Variant(std::string("")), std::nullopt},
                          {dao::Variant(dao::Null), std::nullopt}};
    for (const Case& c : cases) {
        RptParamValues v;
        v.set("Year", c.typed);
        EXPECT_EQ(v.number("Year"), c.expected) << c.typed.toString();
    }
    EXPECT_EQ(RptParamValues().number("Year"), std::nullopt);
}

// blank() asks whether there is a value at all. Code 0 and an empty text are values, so reports
// that treat those as nothing chosen have to test for them separately.
TEST(RptParamValuesReadings, BlankIsANullOrMissingValueNeverAZeroCode) {
    RptParamValues v;
    v.set("City", dao::Variant(dao::Null));
    v.set("Locality", dao::Variant(std::int32_t{0}));
    v.set("Name", dao::Variant(std::string("")));
    EXPECT_TRUE(v.blank("City"));
    EXPECT_TRUE(v.blank("Missing"));
    EXPECT_FALSE(v.blank("Locality"));
    EXPECT_FALSE(v.blank("Name"));
}

TEST(RptParamValuesReadings, TickedCodesKeepTheGridsOrderAndLeaveBlankKeysOut) {
    RptParamValues v;
    // The keys come as numbers and as text. "9" becomes the number 9, the Null and the Empty key
    // are dropped, and the rest keep their places: 17, 9, 3.
    v.setTicked("Accounts", {dao::Variant(std::int32_t{17}), dao::Variant(dao::Null), dao::Variant(std::string("9")),
                             dao::Variant(), dao::Variant(std::int32_t{3})});
    EXPECT_EQ(v.tickedCodes("Accounts"), (std::vector<std::int32_t>{17, 9, 3}));
    EXPECT_TRUE(v.tickedCodes("Missing").empty());
}

TEST(RptParamValuesReadings, OptionNoIsThePlaceOfThePickedOptionAndZeroWhenNoneMatches) {
    struct Case {
        const char* picked;
        int expected;
    };
    // Places count from 1, which leaves 0 for no match. The comparison is exact, so "family" does
    // not find "Family".
    const Case cases[] = {{"Subscriber", 1}, {"Family", 2}, {"Branch", 3}, {"family", 0}, {"", 0}};
    for (const Case& c : cases) {
        RptParamValues v;
        if (*c.picked) v.set("Mode", dao::Variant(std::string(c.picked)));
        EXPECT_EQ(v.optionNo("Mode", {"Subscriber", "Family", "Branch"}), c.expected) << c.picked;
    }
}

// Year ranges: a From and an Upto year stepped through the years the form's
// other values give, never past either end.
class RptYearRangeTest : public RptParamsTest {
protected:
    // April-to-March years, as the test's own: the kit knows none.
    static dao::Date aprilStart(dao::Date d) {
        // January to March belong to the year that began the April before: 31/3/2012 gives
        // 1/4/2011, and 1/4/2012 gives itself.
        return dao::Date::fromYmd(d.month() >= 4 ? d.year() : d.year() - 1, 4, 1);
    }
    static std::string aprilLabel(dao::Date d) {
        // The label is taken from the start of the year, so any date within it shows the same
        // text.
        const int y = aprilStart(d).year();
        return std::to_string(y) + " - " + std::to_string(y + 1);
    }
    // "All": 1/4/2005 to the end of the current year, 31/3/2012 (given as an
    // end date); "Ravi": his two years; "Nobody": no year at all.
    RptFormDesc yearForm(bool normalise) {
        RptYearSteps steps;
        steps.label = aprilLabel;
        // With yearStart set, the dates held by the form are moved to the start of their year.
        // Without it they are kept as the bounds gave them, and only the label hides the
        // difference.
        if (normalise) steps.yearStart = aprilStart;
        steps.bounds = [this](const RptParamValues& v) -> std::optional<std::pair<dao::Date, dao::Date>> {
            // Counts the calls, so a test can tell that the bounds were asked for even when the
            // answer changes nothing on the form.
            ++boundsAsked;
            const std::string who = v.text("Who");
            if (who == "All") return std::pair{dao::Date::fromYmd(2005, 4, 1), dao::Date::fromYmd(2012, 3, 31)};
            if (who == "Ravi") return std::pair{dao::Date::fromYmd(2009, 4, 1), dao::Date::fromYmd(2010, 4, 1)};
            return std::nullopt;
        };
        RptFormDesc d;
        d.formName = "frmPrYears";
        d.reportId = 1203;
        d.choice("Who", "Holder", {"All", "Ravi", "Nobody"})
            .yearRange("FromYear", "UptoYear", "Financial Year :", steps, {"Who"});
        d.keepOpen = true;
        return d;
    }
    static std::string box(const frmRptParams& f, const char* name) {
        return static_cast<QLineEdit*>(f.control(name))->text().toStdString();
    }
    static void click(frmRptParams& f, const char* name, bool next) {
        QPushButton* b = f.stepButton(name, next);
        // A missing button ends this helper at once, before the click would use a null pointer.
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    int boundsAsked = 0;
};

TEST_F(RptYearRangeTest, OpensOnTheWholeRangeAndStepsYearStartsWithinIt) {
    auto f = open(yearForm(true));
    auto* frame = f->findChild<QGroupBox*>("FromYearFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), "Financial Year :");
    EXPECT_EQ(f->findChild<QLabel*>("lblFromYear")->text(), "From");
    EXPECT_EQ(f->findChild<QLabel*>("lblUptoYear")->text(), "Upto");
    EXPECT_TRUE(static_cast<QLineEdit*>(f->control("FromYear"))->isReadOnly());
    // The end date 31/3/2012 is kept as the start of its year.
    EXPECT_EQ(box(*f, "FromYear"), "2005 - 2006");
    EXPECT_EQ(box(*f, "UptoYear"), "2011 - 2012");
    // The bounds belong to the pair, so either box's name returns both ends, and the later one is
    // already moved to its year's start.
    EXPECT_EQ(f->yearBounds("UptoYear"), (std::pair{dao::Date::fromYmd(2005, 4, 1), dao::Date::fromYmd(2011, 4, 1)}));

    struct Step {
        const char* name;
        bool next;
        const char* shown;
        dao::Date value;
    };
    const Step steps[] = {
        {"FromYear", true, "2006 - 2007", dao::Date::fromYmd(2006, 4, 1)},
        {"FromYear", false, "2005 - 2006", dao::Date::fromYmd(2005, 4, 1)},
        {"FromYear", false, "2005 - 2006", dao::Date::fromYmd(2005, 4, 1)},  // at the earliest year
        {"UptoYear", false, "2010 - 2011", dao::Date::fromYmd(2010, 4, 1)},  // never 1 March
        {"UptoYear", true, "2011 - 2012", dao::Date::fromYmd(2011, 4, 1)},
        {"UptoYear", true, "2011 - 2012", dao::Date::fromYmd(2011, 4, 1)},   // at the latest year
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.name) + (s.next ? " >" : " <"));
        click(*f, s.name, s.next);
        EXPECT_EQ(box(*f, s.name), s.shown);
        EXPECT_EQ(f->values().date(s.name), s.value);
    }
    // The years move apart from each other; From may pass Upto.
    for (int i = 0; i < 7; ++i) click(*f, "FromYear", true);
    EXPECT_EQ(box(*f, "FromYear"), "2011 - 2012");
    click(*f, "UptoYear", false);
    EXPECT_EQ(f->values().date("FromYear"), dao::Date::fromYmd(2011, 4, 1));
    EXPECT_EQ(f->values().date("UptoYear"), dao::Date::fromYmd(2010, 4, 1));

    // OK hands over the chosen dates, not the boxes' text.
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].values.value("FromYear"), dao::Variant(dao::Date::fromYmd(2011, 4, 1)));
    EXPECT_EQ(requests[0].values.value("UptoYear"), dao::Variant(dao::Date::fromYmd(2010, 4, 1)));
}

TEST_F(RptYearRangeTest, AnotherChoiceResetsTheRangeAndOneWithoutYearsLeavesItAsItWas) {
    auto f = open(yearForm(true));
    click(*f, "FromYear", true);
    f->option("Who", "Ravi")->click();
    // The year stepped to under "All" is given up: the boxes take the first and the last year of
    // the new bounds.
    EXPECT_EQ(box(*f, "FromYear"), "2009 - 2010");
    EXPECT_EQ(box(*f, "UptoYear"), "2010 - 2011");
    click(*f, "FromYear", true);
    EXPECT_EQ(box(*f, "FromYear"), "2010 - 2011");
    click(*f, "FromYear", true);
    EXPECT_EQ(box(*f, "FromYear"), "2010 - 2011");  // Ravi's last year is the latest

    const int asked = boundsAsked;
    f->option("Who", "Nobody")->click();
    // The choice did ask for its bounds. The answer without years left the boxes and the earlier
    // bounds in force, which are still Ravi's.
    EXPECT_GT(boundsAsked, asked);
    EXPECT_EQ(box(*f, "FromYear"), "2010 - 2011");
    EXPECT_EQ(box(*f, "UptoYear"), "2010 - 2011");
    EXPECT_EQ(f->yearBounds("FromYear"), (std::pair{dao::Date::fromYmd(2009, 4, 1), dao::Date::fromYmd(2010, 4, 1)}));

    // The form's own reason to look again: back to the whole of Ravi's range.
    f->option("Who", "Ravi")->click();
    click(*f, "UptoYear", false);
    // One box's name is enough. The step back to 2009 is undone and Upto is at the end of the
    // bounds again.
    f->ShowYearRange("UptoYear");
    EXPECT_EQ(f->values().date("UptoYear"), dao::Date::fromYmd(2010, 4, 1));
}

TEST_F(RptYearRangeTest, DatesKeptAsGivenStepByWholeYearsAndNeverPassTheBound) {
    auto f = open(yearForm(false));
    EXPECT_EQ(f->values().date("UptoYear"), dao::Date::fromYmd(2012, 3, 31));
    click(*f, "UptoYear", false);
    // A step changes the year and keeps day and month, so the end date stays a 31 March and its
    // label moves back by one.
    EXPECT_EQ(f->values().date("UptoYear"), dao::Date::fromYmd(2011, 3, 31));
    EXPECT_EQ(box(*f, "UptoYear"), "2010 - 2011");
    click(*f, "UptoYear", true);
    EXPECT_EQ(f->values().date("UptoYear"), dao::Date::fromYmd(2012, 3, 31));
    // 1/4/2011 is the last From inside the bound; 1/4/2012 would pass it.
    for (int i = 0; i < 8; ++i) click(*f, "FromYear", true);
    EXPECT_EQ(f->values().date("FromYear"), dao::Date::fromYmd(2011, 4, 1));
    EXPECT_EQ(box(*f, "FromYear"), "2011 - 2012");
}

TEST_F(RptYearRangeTest, WithoutAnyYearTheBoxesStayEmptyAndTheButtonsDoNothing) {
    RptFormDesc d = yearForm(true);
    // Starts on the choice without years, so the form opens with no bounds at all; in the test
    // before, an earlier choice had left some behind.
    d.params.front().start = "Nobody";
    auto f = open(d);
    EXPECT_EQ(box(*f, "FromYear"), "");
    EXPECT_EQ(box(*f, "UptoYear"), "");
    EXPECT_FALSE(f->yearBounds("FromYear"));
    for (bool next : {true, false}) click(*f, "FromYear", next);
    EXPECT_EQ(box(*f, "FromYear"), "");
    EXPECT_TRUE(f->values().value("FromYear").isNull());
    EXPECT_TRUE(f->values().date("UptoYear").isZero());
}

// One year in a box: "<" and ">" move a year the form holds, the box shows
// its label, and what the box holds (typed or stepped) is the value.
class RptSteppedYearTest : public RptYearRangeTest {
protected:
    // Has the name of the base class's function and hides it here. Tests pass the starting year,
    // or nothing for today's, and the bounds they want; the label is set below whatever they pass.
    RptFormDesc yearForm(std::optional<dao::Date> start, RptYearSteps steps = {}) {
        steps.label = aprilLabel;
        RptFormDesc d;
        d.formName = "frmPrOneYear";
        d.reportId = 1466;
        d.keepOpen = true;
        d.steppedYear("txtFinYr", "Financial Year", steps, "Financial Year", start);
        // Two four-figure years, the second one more than the first.
        d.validate = [](const RptParamValues& v) -> std::string {
            const std::string t = v.text("txtFinYr");
            // The tests run from left to right and stop at the first that fails. The length 11 (4
            // + 3 + 4) makes the cuts valid, and the digit checks make sure that std::stoi gets
            // nothing it would throw on.
            const bool ok = t.size() == 11 && t.substr(4, 3) == " - " &&
                            std::all_of(t.begin(), t.begin() + 4, ::isdigit) &&
                            std::all_of(t.begin() + 7, t.end(), ::isdigit) &&
                            std::stoi(t.substr(7)) == std::stoi(t.substr(0, 4)) + 1;
            return ok ? "" : "Not a financial year.";
        };
        return d;
    }
};

TEST_F(RptSteppedYearTest, StartsOnTodaysYearAndEachPressStepsOneYear) {
    // Fixes today's date while the test runs, since a form without a starting year takes its year
    // from the clock.
    dao::ClockScope clock(dao::Date::fromYmd(2010, 2, 15));
    RptFormDesc d = yearForm(std::nullopt);
    std::vector<std::string> heard;
    d.changed = [&heard](frmRptParams&, const std::string& name) { heard.push_back(name); };
    auto f = open(d);
    auto* frame = f->findChild<QGroupBox*>("txtFinYrFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), "Financial Year");
    EXPECT_EQ(f->findChild<QLabel*>("lbltxtFinYr")->text(), "Financial Year");
    EXPECT_FALSE(static_cast<QLineEdit*>(f->control("txtFinYr"))->isReadOnly());
    ASSERT_NE(f->stepButton("txtFinYr", false), nullptr);
    EXPECT_EQ(f->stepButton("txtFinYr", false)->text(), "<");
    EXPECT_EQ(f->stepButton("txtFinYr", true)->text(), ">");
    EXPECT_EQ(box(*f, "txtFinYr"), "2009 - 2010");  // 15/02/2010 lies in April 2009 - March 2010

    struct Step {
        bool next;
        const char* shown;
    };
    const Step steps[] = {{false, "2008 - 2009"}, {false, "2007 - 2008"}, {true, "2008 - 2009"},
                          {true, "2009 - 2010"},  {true, "2010 - 2011"}};
    for (const Step& s : steps) {
        // Emptied before each press so that the list holds only what this step caused.
        heard.clear();
        click(*f, "txtFinYr", s.next);
        EXPECT_EQ(box(*f, "txtFinYr"), s.shown) << (s.next ? ">" : "<");
        // Told of the step (the box losing the focus to the button may tell it too).
        ASSERT_FALSE(heard.empty());
        // However often the hook was called, no other name may be among the calls.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "txtFinYr"), static_cast<long>(heard.size()));
    }
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].values.text("txtFinYr"), "2010 - 2011");
}

// The box and the year behind it are two things. OK takes the text as typed, while the buttons
// move the year held by the form, which typing does not change: after typing 2015 a press gives
// 2011, one more than the starting 2010.
TEST_F(RptSteppedYearTest, TypedTextIsTheValueCheckedOnOkAndTheButtonsNeverReadIt) {
    auto f = open(yearForm(dao::Date::fromYmd(2010, 4, 1)));
    EXPECT_EQ(box(*f, "txtFinYr"), "2010 - 2011");
    retype(f->control("txtFinYr"), "2015 - 2016");
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].values.text("txtFinYr"), "2015 - 2016");

    retype(f->control("txtFinYr"), "2015 - 2017");
    {
        ScriptedAnswers answers;
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Not a financial year.");
    }
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(box(*f, "txtFinYr"), "2015 - 2017");  // nothing lost
    // The step starts from the year held, not from the text typed.
    click(*f, "txtFinYr", true);
    EXPECT_EQ(box(*f, "txtFinYr"), "2011 - 2012");
}

TEST_F(RptSteppedYearTest, BoundsStopTheStepsOnlyWhenGiven) {
    RptYearSteps bounded;
    // From 15/6/2010 a step on would be 15/6/2011, past 31/3/2011, so the year stays. A step back
    // gives 15/6/2009, still inside, and the next would come before 1/4/2009.
    bounded.bounds = [](const RptParamValues&) -> std::optional<std::pair<dao::Date, dao::Date>> {
        return std::pair{dao::Date::fromYmd(2009, 4, 1), dao::Date::fromYmd(2011, 3, 31)};
    };
    RptYearSteps open_ended;
    open_ended.bounds = [](const RptParamValues&) -> std::optional<std::pair<dao::Date, dao::Date>> {
        // For a single stepped year no bounds means no limit, where a year range without bounds
        // stays empty and its buttons do nothing.
        return std::nullopt;
    };
    struct Case {
        const char* what;
        dao::Date start;
        RptYearSteps steps;
        int presses;  // negative: "<"
        const char* shown;
    };
    const Case cases[] = {
        {"bounded, back", dao::Date::fromYmd(2010, 6, 15), bounded, -5, "2009 - 2010"},
        {"bounded, on", dao::Date::fromYmd(2010, 6, 15), bounded, 5, "2010 - 2011"},
        {"no bounds given", dao::Date::fromYmd(2010, 6, 15), RptYearSteps{}, -30, "1980 - 1981"},
        {"bounds of no year", dao::Date::fromYmd(2010, 6, 15), open_ended, 20, "2030 - 2031"},
        // The first and last years a date holds end the steps without an error.
        {"first year a date holds", dao::Date::fromYmd(101, 6, 15), RptYearSteps{}, -3, "100 - 101"},
        {"last year a date holds", dao::Date::fromYmd(9997, 12, 31), RptYearSteps{}, 3, "9998 - 9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open(yearForm(c.start, c.steps));
        // The sign of presses chooses the button and its size the number of clicks, more than the
        // bounds allow in the cases that are meant to be stopped.
        for (int i = 0; i < std::abs(c.presses); ++i) click(*f, "txtFinYr", c.presses > 0);
        EXPECT_EQ(box(*f, "txtFinYr"), c.shown);
    }
}

}  // namespace
}  // namespace kd::ui

namespace kd::ui {
namespace {

TEST_F(RptParamsTest, ChangedHookHearsTheOpeningAndEachValueAndMayFillOthers) {
    RptFormDesc d = testForm();
    d.text("Shown", "Shown");
    d.last().readOnly = true;
    // Not kept in the options file, because the text is worked out again from what the user types.
    d.last().remember = false;
    std::vector<std::string> heard;
    d.changed = [&heard](frmRptParams& f, const std::string& name) {
        heard.push_back(name);
        // A look-up fills a shown field from what the user typed.
        if (name == "Heading") f.setParamValue("Shown", "for " + f.values().text("Heading"));
    };
    auto f = open(d);
    // The opening is told once, with an empty name, and not once for each starting value.
    ASSERT_EQ(heard, (std::vector<std::string>{""}));
    auto* shown = static_cast<QLineEdit*>(f->control("Shown"));
    EXPECT_TRUE(shown->isReadOnly());
    // A field that only shows something takes no focus, so Enter and Tab pass over it.
    EXPECT_EQ(shown->focusPolicy(), Qt::NoFocus);

    retype(f->control("Heading"), "Lapsed");
    EXPECT_EQ(f->values().text("Shown"), "for Lapsed");
    // The filled field is heard too, as if the user had typed it.
    ASSERT_GE(heard.size(), 3u);
    // Only the last two calls are compared, since leaving the box may tell of a value more than
    // once.
    EXPECT_EQ(std::vector<std::string>(heard.end() - 2, heard.end()), (std::vector<std::string>{"Heading", "Shown"}));

    // A Null date blanks the box; a date sets it.
    f->setParamValue("From", dao::Variant(dao::Null));
    EXPECT_EQ(dateText(*f, "From"), "");
    EXPECT_TRUE(f->values().value("From").isNull());
    f->setParamValue("Upto", dao::Variant(dao::Date::fromYmd(2024, 12, 31)));
    EXPECT_EQ(dateText(*f, "Upto"), "31/12/2024");
    // Setting a value from code is told to the hook just like a value entered by the user.
    f->setParamValue("Totals", true);
    EXPECT_TRUE(f->values().checked("Totals"));
    EXPECT_EQ(heard.back(), "Totals");
}

}  // namespace
}  // namespace kd::ui

namespace kd::ui {
namespace {

TEST_F(RptParamsTest, AButtonOfTheFormsOwnIsClickedAndFollowsTheValuesThroughTheChangedHook) {
    int clicks = 0;
    RptFormDesc d;
    d.formName = "frmPrLabelsOrList";
    d.reportId = 310;
    d.choice("Kind", "", {"List", "Labels"});
    d.last().start = std::string("List");
    d.buttons.push_back({"cmdLayout", "&Layout..", [&](frmRptParams&) { ++clicks; }});
    d.changed = [](frmRptParams& f, const std::string&) {
        // The hook also runs at the opening, so the button is already disabled before anything is
        // clicked. It must therefore exist by the time of that first call.
        f.button("cmdLayout")->setEnabled(f.values().text("Kind") == "Labels");
    };
    auto f = open(d);
    QPushButton* b = f->button("cmdLayout");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text().toStdString(), "&Layout..");
    // An unknown name gives a null pointer, so callers must be sure of the name before they use
    // the result.
    EXPECT_EQ(f->button("cmdNone"), nullptr);
    EXPECT_FALSE(b->isEnabled());
    f->option("Kind", "Labels")->click();
    EXPECT_TRUE(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // The form's own button runs only its function; no request is made and nothing is printed.
    EXPECT_TRUE(requests.empty());
}

}  // namespace
}  // namespace kd::ui
