// The commission and incentive details options: which report the options
// pick and what each report is handed, blank dates as every date and a
// reversed range refused, and the details printed through the register.
#include "../../schemes/sb/tests/sb_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"

#include <commission/pr_commission.h>
#include <commission/print_hooks.h>
#include <commission/rpt_comm_smry.h>

#include <kd/data/common_file.h>
#include <kd/data/databases.h>
#include <kd/data/agency_file.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <quillon/rpt_ids.h>
#include <testsupport/qtapp.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kd::commission {

// A failed comparison shows the fields.
void PrintTo(const PrCommissionOptions& o, std::ostream* os)
{
    *os << "{scheme " << int(o.iScheme) << ", incv " << o.bIncv << ", type " << int(o.bRptType) << ", order "
        << int(o.bytOrder) << ", fmly " << o.nFmly << ", indv " << o.nIndv << ", branch " << o.nBranch << ", "
        << o.dDateStart.toDmy() << " - " << o.dDateUpto.toDmy() << ", cert "
        << (o.nCerName ? std::to_string(*o.nCerName) : std::string("none")) << "}";
}

namespace {

namespace pc = prcomm;

// Stands in for the RD package: keeps what it was handed.
struct RecordedLotWise : DetailsReportMaker {
    // One entry is added per make call, in call order, so the size doubles as the number of lot
    // wise runs and back() is the latest.
    std::vector<PrCommissionOptions> made;
    // The options are copied before returning, so tests can inspect them after the form is gone.
    // The returned report is blank but not null, which gives the engine an object to print.
    quillon::RptIPrintPtr make(const PrCommissionOptions& o) override
    {
        made.push_back(o);
        return std::make_shared<quillon::clsRptIPrint>();
    }
};

// Gives each test a recording engine, a recording lot wise maker and small databases holding one
// family, one individual and one branch. The hooks it fills live outside the fixture, so whatever
// SetUp or a test provides has to be taken back in TearDown or it would leak into the next test.
class PrCommissionForm : public kd::schemes::testing::SchemeFiles {
protected:
    // Shared by every form opened within one test, so its records add up across openings and
    // clicks.
    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();
    std::shared_ptr<RecordedLotWise> lotWise = std::make_shared<RecordedLotWise>();
    widgets::ScriptedAnswers answers;
    // Becomes null by itself when the form is deleted, so a test may delete its form early and
    // TearDown can still check the pointer.
    QPointer<ui::frmRptParams> form;

    void SetUp() override
    {
        SchemeFiles::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // lines below would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        kd::test::ensureApp();
        const std::string root = dir_.path().toStdString();
        // root is captured by value because the hook is called after this function has returned.
        // The options file then lies in the test's own directory.
        ui::rptParamHooks().optionsFile = [root] { return root + "/Reports.INI"; };
        data::createCommonFile(root + "/Common.QDW");
        dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
        gdbCommon = ws.openDatabase(root + "/Common.QDW");
        gdbAgent = ws.createDatabase(root + "/AGENT01.QDW");
        data::modLic2Cret::CreateTblFAMILY(gdbAgent);
        data::modLic2Cret::CreateTblINDIVIDUAL(gdbAgent);
        // The numbers 7, 12 and 37 inserted here are the ones the test cases choose for family,
        // individual and branch, so they must change together.
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name) VALUES (7, 'Kapoor')");
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Fmly_Sno, Indv_Name, Indv_NmPst) VALUES (12, 7, "
                         "'Anil Kapoor', 'Anil Kapoor')");
        gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (37, 'Mall Road')");
        lotWiseDetailReport().provide(lotWise);
    }
    void TearDown() override
    {
        // The form goes first, while the hooks and databases it may use are still in place.
        if (form) delete form.data();
        lotWiseDetailReport().clear();
        printHooks().register_.clear();
        ui::rptParamHooks() = ui::RptParamHooks{};
        // The loop works on pointers so that the handles themselves are reset, not copies of them.
        // A handle that was never opened, as after an early return from SetUp, skips the close and
        // is simply emptied.
        for (dao::Database* d : {&gdbCommon, &gdbAgent}) {
            if (*d && d->isOpen()) d->close();
            *d = dao::Database();
        }
        SchemeFiles::TearDown();
    }

    // Opens a form for one scheme and makes it the current one that set and dates act on. An
    // earlier form is not deleted here, so delete it before calling again, or the fixture loses
    // track of it. The callback holds scheme by value because it runs on a later click.
    ui::frmRptParams& open(std::uint8_t scheme)
    {
        form = new ui::frmRptParams(prCommissionFormDesc(scheme),
                                    [scheme](ui::RptRequest& r) { startPrCommission(scheme, r); }, engine);
        form->show();
        // Lets the pending show events be handled before a test looks at the controls.
        QApplication::processEvents();
        return *form;
    }
    void set(const char* name, dao::Variant v) { form->setParamValue(name, std::move(v)); }
    // An empty string puts an empty Variant in the box, which is how a test leaves a date blank;
    // other text is parsed by dmy.
    void dates(const char* from, const char* upto)
    {
        set(pc::From, *from ? dao::Variant(dmy(from)) : dao::Variant());
        set(pc::Upto, *upto ? dao::Variant(dmy(upto)) : dao::Variant());
    }
};

// Checks the report number and the options straight from the form's values, without clicking OK,
// so nothing is printed here.
TEST_F(PrCommissionForm, OptionsPickTheReportAndWhatItIsHanded)
{
    struct Step {
        const char* name;
        dao::Variant value;
    };
    struct Case {
        const char* what;
        std::uint8_t scheme;
        // Order matters: choosing family 7 and then switching to individual wise must end with
        // family 0 and individual 12.
        std::vector<Step> steps;  // in order, as the user sets them
        std::int16_t report;
        PrCommissionOptions expected;
    };
    const dao::Date apr = dmy("01/04/2012"), mar = dmy("31/03/2013");
    // Every expected result shares the range apr to mar; only the other fields vary. As the cases
    // show, type is 0 for detailed, 1 monthly, 3 quarterly and 12 yearly, while order is 1 for
    // date wise, 2 individual, 3 family and 4 branch. Lot wise also expects order 1, and a branch
    // of -1 means none chosen.
    const auto opts = [&](std::uint8_t scheme, bool incv, std::uint8_t type, std::uint8_t order, std::int16_t fmly,
                          std::int16_t indv, std::int16_t branch, std::optional<std::int16_t> cert) {
        return PrCommissionOptions{scheme, incv, type, order, fmly, indv, branch, apr, mar, cert};
    };
    const std::vector<Case> cases{
        {"defaults: date wise, detailed, incentive", 5, {}, 1283, opts(5, true, 0, 1, 0, 0, -1, std::nullopt)},
        {"individual wise, monthly",
         6,
         {{pc::Arrangement, std::string(pc::IndvWise)}, {pc::Individual, 12}, {pc::Period, std::string(pc::Monthly)}},
         1283,
         opts(6, true, 1, 2, 0, 12, -1, std::nullopt)},
        {"family wise, quarterly, no incentive",
         7,
         {{pc::Arrangement, std::string(pc::FmlyWise)},
          {pc::Family, 7},
          {pc::Period, std::string(pc::Quarterly)},
          {pc::Incentive, false}},
         1283,
         opts(7, false, 3, 3, 7, 0, -1, std::nullopt)},
        {"branch wise, no branch: every branch", 8, {{pc::Arrangement, std::string(pc::BranchWise)}}, 1283,
         opts(8, true, 0, 4, 0, 0, -1, std::nullopt)},
        {"branch wise, yearly",
         11,
         {{pc::Arrangement, std::string(pc::BranchWise)}, {pc::Branch, 37}, {pc::Period, std::string(pc::Yearly)}},
         1283,
         opts(11, true, 12, 4, 0, 0, 37, std::nullopt)},
        // A family chosen, then hidden by another arrangement, narrows nothing.
        {"family chosen, then individual wise",
         5,
         {{pc::Arrangement, std::string(pc::FmlyWise)},
          {pc::Family, 7},
          {pc::Arrangement, std::string(pc::IndvWise)},
          {pc::Individual, 12}},
         1283,
         opts(5, true, 0, 2, 0, 12, -1, std::nullopt)},
        {"NSC / KVP passes the certificate kind", 2, {{pc::Certificate, 3}}, 1283, opts(2, true, 0, 1, 0, 0, -1, 3)},
        {"NSC / KVP, no kind chosen", 2, {}, 1283, opts(2, true, 0, 1, 0, 0, -1, 0)},
        {"lot wise from the RD menu",
         5,
         {{pc::Arrangement, std::string(pc::IndvWise)},
          {pc::Individual, 12},
          {pc::Arrangement, std::string(pc::LotWise)},
          {pc::Period, std::string(pc::Monthly)}},
         1469,
         opts(5, true, 1, 1, 0, 0, -1, std::nullopt)},
        {"lot wise from the PPF menu", 6, {{pc::Arrangement, std::string(pc::LotWise)}}, 1469,
         opts(6, true, 0, 1, 0, 0, -1, std::nullopt)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::frmRptParams& f = open(c.scheme);
        set(pc::From, apr);
        set(pc::Upto, mar);
        // Each opening starts afresh: nothing left from the case before.
        for (const char* n : {pc::Individual, pc::Family, pc::Branch}) set(n, dao::Variant());
        set(pc::Arrangement, std::string(pc::DateWise));
        set(pc::Period, std::string(pc::Detailed));
        set(pc::Incentive, true);
        // Steps go on top of the baseline set above, so the case with no steps for scheme 5 tests
        // that baseline. The certificate is not part of it: the case with no kind chosen reads
        // what the new form holds and expects 0, whereas other schemes expect no value at all.
        for (const Step& s : c.steps) set(s.name, s.value);
        const ui::RptParamValues v = f.values();
        EXPECT_EQ(f.desc().reportIdOf(v), c.report);
        EXPECT_EQ(prCommissionOptions(c.scheme, v), c.expected);
        // f dangles from here on, which is why the values were read and compared first. The next
        // round opens a new form.
        delete form.data();
    }
}

TEST_F(PrCommissionForm, TheCertificatePickerIsOfferedToNscKvpAlone)
{
    ui::frmRptParams& nsc = open(2);
    QWidget* picker = nsc.control(pc::Certificate);
    ASSERT_NE(picker, nullptr);
    // A Qt widget counts as visible only when its parents are shown too, so this relies on open
    // having shown the form.
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(nsc.windowTitle().toStdString(), "Commission And Incentive Details");
    delete form.data();
    for (std::uint8_t scheme : {5, 6, 7, 8, 11}) {
        SCOPED_TRACE(int(scheme));
        // The control must be absent for these schemes, not merely hidden.
        EXPECT_EQ(open(scheme).control(pc::Certificate), nullptr);
        delete form.data();
    }
}

// A blank date box bounds nothing: both blank is every date, and the report
// is handed the zero date for each. Only a reversed range is refused.
TEST_F(PrCommissionForm, BlankDatesMeanAllDatesAndOnlyAReversedRangeIsRefused)
{
    struct Case {
        const char* from;
        const char* upto;
        const char* message;  // nullptr: runs
    };
    const Case cases[] = {
        {"", "", nullptr},
        {"", "31/03/2013", nullptr},
        {"01/04/2012", "", nullptr},
        {"31/03/2013", "31/03/2013", nullptr},  // one day is a range
        {"01/04/2013", "31/03/2013", "The From: date is after the Upto: date."},
    };
    ui::frmRptParams& f = open(5);
    set(pc::Arrangement, std::string(pc::LotWise));
    // Counts the cases that ran. The four accepted ranges take it to 4, and the reversed one must
    // leave both it and the recorder at 4.
    std::size_t runs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " - " + c.upto);
        // The form is reused for all cases, so messages from the previous one must be dropped
        // before counting.
        answers.clear();
        dates(c.from, c.upto);
        f.cmdOk_Click();
        if (c.message) {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, c.message);
            EXPECT_EQ(lotWise->made.size(), runs) << "nothing runs";
            continue;
        }
        EXPECT_EQ(answers.count(), 0u);
        // The increment is done once, since the macro evaluates its arguments a single time. Being
        // fatal, it also guards the back() calls below.
        ASSERT_EQ(lotWise->made.size(), ++runs);
        EXPECT_EQ(lotWise->made.back().dDateStart, *c.from ? dmy(c.from) : dao::Date());
        EXPECT_EQ(lotWise->made.back().dDateUpto, *c.upto ? dmy(c.upto) : dao::Date());
        EXPECT_EQ(engine->printed.size(), runs);
    }
}

// The commission details print through the register the program provides.
TEST_F(PrCommissionForm, TheCommissionDetailsPrintTheRegister)
{
    printHooks().register_.provide(commRegisterMaker());
    ui::frmRptParams& f = open(7);
    dates("", "");
    for (const char* arrangement : {pc::DateWise, pc::IndvWise, pc::FmlyWise, pc::BranchWise}) {
        SCOPED_TRACE(arrangement);
        answers.clear();
        set(pc::Arrangement, std::string(arrangement));
        f.cmdOk_Click();
        EXPECT_EQ(answers.count(), 0u);
        ASSERT_FALSE(engine->ids.empty());
        EXPECT_EQ(engine->ids.back().nRptID, 1283);
    }
    // The id check in the loop could be met by an entry left from the previous arrangement; four
    // prints for four arrangements shows that each one really ran.
    EXPECT_EQ(engine->printed.size(), 4u);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(PrCommissionForm, LotWiseRunsToThePreviewAndTheFormStaysOpen)
{
    ui::frmRptParams& f = open(8);
    set(pc::Arrangement, std::string(pc::LotWise));
    dates("01/10/2024", "31/10/2024");
    f.cmdOk_Click();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1469);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    ASSERT_EQ(lotWise->made.size(), 1u);
    EXPECT_EQ(lotWise->made[0].iScheme, 8);
    EXPECT_EQ(lotWise->made[0].dDateStart, dmy("01/10/2024"));
    EXPECT_EQ(lotWise->made[0].dDateUpto, dmy("31/10/2024"));
    EXPECT_TRUE(f.isVisible());
    // Again, with the dates then on the form.
    dates("01/11/2024", "30/11/2024");
    f.cmdOk_Click();
    ASSERT_EQ(lotWise->made.size(), 2u);
    EXPECT_EQ(lotWise->made[1].dDateStart, dmy("01/11/2024"));
    // The default layout is asked for on each run, not remembered from the first. The extra
    // parentheses stop the macro from splitting the list at its comma.
    EXPECT_EQ(engine->defaultsAsked, (std::vector<std::int16_t>{1469, 1469}));
}

// A layout chosen through Define Rpt. belongs to the report then chosen.
TEST_F(PrCommissionForm, ADefinedLayoutHoldsForItsOwnReportOnly)
{
    ui::frmRptParams& f = open(5);
    dates("01/10/2024", "31/10/2024");
    // The layout number the recording engine's chooser will hand back for both Define clicks
    // below.
    engine->chooserUserId = 9;
    f.cmdDefine_Click();  // on the commission details (1283)
    set(pc::Arrangement, std::string(pc::LotWise));
    f.cmdOk_Click();
    ASSERT_EQ(engine->ids.size(), 1u);
    // The 9 picked for 1283 must not carry over once the arrangement leads to 1469.
    EXPECT_EQ(engine->ids[0].nRptUserId, 1);  // the default of 1469
    f.cmdDefine_Click();                      // now on 1469
    f.cmdOk_Click();
    ASSERT_EQ(engine->ids.size(), 2u);
    EXPECT_EQ(engine->ids[1].nRptID, 1469);
    EXPECT_EQ(engine->ids[1].nRptUserId, 9);
}

}  // namespace
}  // namespace kd::commission
