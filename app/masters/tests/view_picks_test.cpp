// The branch master's pick list behind the branch form's Open, and the
// Views menu's launchers: which list or dialog comes first, what reaches
// the view, and that a cancel stops the chain.

#include "fixture.h"
#include "form_keys.h"

#include <masters/branch.h>
#include <masters/view_launchers.h>

#include <kd/data/agency_file.h>
#include <shell/brncacntinput.h>
#include <shell/forms.h>
#include <ui/picklists.h>
#include <ui/qdblist.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>
#include <tuple>
#include <vector>

using namespace kd;
using namespace kd::masters;
using namespace kd::masters::testing;

namespace {

// The date dialog's calls, noted instead of shown.
struct NotedDateDialog final : DateDialog {
    // Held by reference, so the notes land in the test's own list. That list must outlive the
    // dialog: ClientViewTest owns it and the base TearDown empties the dialog slot before the
    // fixture's members go.
    std::vector<std::tuple<int, int, bool, int>>& calls;
    explicit NotedDateDialog(std::vector<std::tuple<int, int, bool, int>>& c) : calls(c) {}
    // The two byte-sized codes widen to int in the tuple, so a failed comparison prints them as
    // numbers instead of characters.
    void menu(std::uint8_t view, std::int32_t client, bool chosen, std::uint8_t type) override
    {
        calls.emplace_back(view, client, chosen, type);
    }
};

// Drives modal lists and dialogs without a user. A modal call does not return until its window
// closes, so what the user will do has to be lined up before the call that opens the window.
class ViewPicksTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        // Both slots start empty, so a test gets a dialog here just when it provides one.
        // LocalityWiseViewFollowsTheLocalityDialog relies on this for its first call.
        dateDialog().clear();
        cityLocalityInput().clear();
    }
    void TearDown() override
    {
        // The hook installed by inPickers captures this fixture, so it has to be gone before the
        // fixture is destroyed.
        ui::pickerHooks() = ui::PickerHooks{};
        dateDialog().clear();
        cityLocalityInput().clear();
        // The handlers registered under these two names capture locals of the test body by
        // reference. Those locals are dead by now, so a later opening must not find the handlers.
        // The names are dropped after every test of this fixture, registered or not.
        shell::unregisterForm("frmViewRDAccount");
        shell::unregisterForm("frmViewPPFAcnt");
        MastersTest::TearDown();
    }
    // What the user does in the next list pickers, one act per picker.
    void inPickers(std::vector<std::function<void(ui::frmQDbList&)>> acts)
    {
        // A new script replaces what was left of the old one. The captions pile up over several
        // scripts until a test clears them, while the listed names are those of the latest picker.
        acts_ = std::move(acts);
        ui::pickerHooks().beforePickerShown = [this](ui::frmQDbList& p) {
            captions.push_back(p.windowTitle().toStdString());
            listed.clear();
            for (const auto& r : p.qdbList()->rows()) listed.push_back(r.name.trimmed().toStdString());
            // Also keeps front() from being called on an empty list; an empty script therefore
            // means that no picker may appear.
            ASSERT_FALSE(acts_.empty()) << "a list picker nobody expected";
            auto act = acts_.front();
            acts_.erase(acts_.begin());
            // The hook runs before the picker is shown, so the act is posted to run from the event
            // loop. It is captured by copy because its entry in the script is already erased, and
            // with the picker as context it is dropped should the picker go first.
            QTimer::singleShot(0, &p, [&p, act] { act(p); });
        };
    }
    static std::function<void(ui::frmQDbList&)> pick(const char* text)
    {
        // Only the pointer is captured and it is read later, when the picker is up, so the text
        // must live that long; string literals do.
        return [text](ui::frmQDbList& p) {
            p.qdbList()->setFocus();
            QTest::keyClicks(p.qdbList(), text);
            QTest::mouseClick(p.okButton(), Qt::LeftButton);
        };
    }
    static std::function<void(ui::frmQDbList&)> cancelPicker()
    {
        return [](ui::frmQDbList& p) { QTest::mouseClick(p.cancelButton(), Qt::LeftButton); };
    }
    // Acts on the branch / account dialog once it is up modally.
    void inBranchDialog(std::function<void(frmBrncAcntInput&)> act)
    {
        // Polls every 10 ms, because the dialog does not exist yet when this is called and the
        // call that opens it will block. Ticks that find another modal window, or none, change
        // nothing.
        auto* t = new QTimer;
        QObject::connect(t, &QTimer::timeout, [t, act] {
            auto* d = qobject_cast<frmBrncAcntInput*>(QApplication::activeModalWidget());
            if (!d) return;
            // Stopped before acting, so that events processed during the act cannot fire it a
            // second time. The timer is in the middle of its own signal, hence deleteLater instead
            // of delete.
            t->stop();
            t->deleteLater();
            act(*d);
        });
        t->start(10);
    }

    std::vector<std::string> captions, listed;

private:
    std::vector<std::function<void(ui::frmQDbList&)>> acts_;
};

// The one name goes into both name columns. BR_Phone is not set and so stays Null, which the
// unsaved-change check later compares against.
void addBranch(int sno, const char* name)
{
    gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name, Brnc_NameD, BR_BranchOf, BR_TYPE) "
                      "VALUES (?, ?, ?, 'N', 0)",
                      dao::opt::FailOnError, {sno, name, name});
}

TEST_F(ViewPicksTest, BranchFormOpensTheBranchChosenInTheBranchIndex)
{
    addBranch(40, "Saket");
    addBranch(41, "Rohini");
    auto* f = new frmBranchN;
    f->Menu(true);
    // Mode 1 is the state before a branch is chosen; once the pick list has given one, the form is
    // expected in mode 2.
    ASSERT_EQ(f->mode(), 1);

    // The toolbar's Open.
    inPickers({pick("Rohini")});
    f->ProcessEditMove("Select");
    EXPECT_EQ(captions, std::vector<std::string>{"Branch Index"});
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Saket"), listed.end());
    EXPECT_EQ(f->mode(), 2);
    EXPECT_EQ(f->currentNumber(), 41);
    EXPECT_EQ(child<QLineEdit>(f, "txtBranchNameD")->text(), "Rohini");
    EXPECT_EQ(answers.count(), 0u);  // no "This movement is not possible."
    // The toolbar moves on from the branch chosen: Saket follows Rohini by name.
    f->ProcessEditMove("MoveNext");
    // Going from 41 to 40 tells name order from number order, since by number 40 would come before
    // 41.
    EXPECT_EQ(f->currentNumber(), 40);

    // Ctrl+O, cancelled: the branch on show stays, nothing is said.
    inPickers({cancelPicker()});
    QTest::keyClick(f, Qt::Key_O, Qt::ControlModifier);
    // The count includes the picker of the first Open, as captions was not cleared in between.
    EXPECT_EQ(captions.size(), 2u);
    EXPECT_EQ(f->currentNumber(), 40);
    EXPECT_EQ(f->mode(), 2);
    EXPECT_EQ(answers.count(), 0u);

    // A change not saved is asked about before the branch chosen is shown.
    type(f, "txtPPhone", "999");
    // The answer is queued first because the question comes up inside the key press below. This
    // pick types the branch's number where the first one typed its name.
    answers.no();
    inPickers({pick("41")});
    QTest::keyClick(f, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Do you want to save the changes?");
    EXPECT_EQ(f->currentNumber(), 41);
    // No threw the typed 999 away: branch 40 still has the Null phone it was inserted with.
    EXPECT_TRUE(value(gdbCommon, "SELECT BR_Phone FROM BranchMaster WHERE Brnc_Sno = 40").isNull());

    // Cancel on that question keeps the entry and its change.
    type(f, "txtPPhone", "777");
    answers.cancel();
    inPickers({pick("40")});
    f->ProcessEditMove("Select");
    EXPECT_EQ(f->currentNumber(), 41);
    EXPECT_EQ(child<QLineEdit>(f, "txtPPhone")->text(), "777");
    // The 777 is still unsaved, so No is ready for a question on closing.
    answers.no();
    f->close();
}

TEST_F(ViewPicksTest, ABranchFormOpenedForOneBranchCannotOpenAnother)
{
    addBranch(40, "Saket");
    auto* f = new frmBranchN;
    f->Altr(40, true, true);
    // The empty script makes any picker that appears fail the test, besides leaving its caption
    // behind.
    inPickers({});
    f->ProcessEditMove("Select");
    EXPECT_TRUE(captions.empty());  // no pick list
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "This movement is not possible.");
    f->close();
}

class ClientViewTest : public ViewPicksTest {
protected:
    void SetUp() override
    {
        ViewPicksTest::SetUp();
        gdbAgent = ws().createDatabase(gsDataFolder + "/AGENT01.QDW");
        data::modLic2Cret::CreateTblFAMILY(gdbAgent);
        data::modLic2Cret::CreateTblINDIVIDUAL(gdbAgent);
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (7, 'Mehta', 'Mehta')");
        gdbAgent.execute(
            "INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_SNo) VALUES (12, 'Ravi', 'Ravi', 7)");
        // Has to follow the base SetUp, which empties this slot.
        dateDialog().provide(std::make_shared<NotedDateDialog>(dialogs));
        registerViewLaunchers();
    }
    void TearDown() override
    {
        for (const std::string& n : viewLauncherNames()) shell::unregisterForm(n);
        ViewPicksTest::TearDown();
    }
    std::vector<std::tuple<int, int, bool, int>> dialogs;
};

// Each case follows one entry through the launcher: the list's caption, what is typed, then the
// dialog's arguments. Typing 12 or Ravi both reach client 12; the last argument is 3 for an
// individual and 0 for a family.
TEST_F(ClientViewTest, AClientOrFamilyChosenOpensTheDateDialogForIt)
{
    struct Case {
        const char* launcher;
        int viewCode;
        const char* caption;
        const char* typed;
        std::tuple<int, int, bool, int> dialog;
    };
    // RD: 22 individual wise, 5 family wise; both go to the RD account view.
    for (const Case& c : {Case{"modNSC_Get.ViewIndvWise", 22, "Individual Index", "12", {22, 12, true, 3}},
                          Case{"modNSC_Get.ViewFamilyWise", 5, "Family Index", "7", {5, 7, true, 0}},
                          Case{"modNSC_Get.ViewIndvWise", 6, "Individual Index", "Ravi", {6, 12, true, 3}}}) {
        SCOPED_TRACE(c.launcher);
        captions.clear();
        dialogs.clear();
        inPickers({pick(c.typed)});
        // The call carries an empty method name and the view code as its single argument.
        ASSERT_TRUE(shell::openForm(c.launcher, {{}, {dao::Variant(c.viewCode)}}));
        EXPECT_EQ(captions, std::vector<std::string>{c.caption});
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs.front(), c.dialog);
    }
}

TEST_F(ClientViewTest, CancellingThePickListOpensNothing)
{
    // One cancel for each of the two launchers called below.
    inPickers({cancelPicker(), cancelPicker()});
    modNSC_Get::ViewIndvWise(22);
    modNSC_Get::ViewFamilyWise(5);
    EXPECT_EQ(captions.size(), 2u);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(ClientViewTest, WithoutTheDateDialogTheViewSaysItIsNotYetAvailable)
{
    // Takes out the noting dialog that SetUp provided.
    dateDialog().clear();
    for (const char* launcher : {"modNSC_Get.ViewIndvWise", "modNSC_Get.ViewFamilyWise"}) {
        SCOPED_TRACE(launcher);
        captions.clear();
        answers.clear();
        answers.ok();
        // True although no view opens: the launcher itself was found and ran.
        ASSERT_TRUE(shell::openForm(launcher, {{}, {dao::Variant(22)}}));
        // Told at once: no client is asked for only to lead nowhere.
        EXPECT_TRUE(captions.empty());
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "This view is not yet available.");
    }
}

TEST_F(ViewPicksTest, BranchWiseViewsTakeTheDialogsFilter)
{
    using Filter = std::tuple<long, std::string, dao::Date, dao::Date>;
    std::vector<std::pair<std::string, Filter>> opened;
    // The views open through the form table by their method and filter.
    const auto viewOf = [&](const char* scheme) {
        // The scheme is copied because this inner handler outlives the call to viewOf. The count
        // is asserted before the four arguments are indexed.
        return [&opened, scheme](const shell::FormCall& c) {
            ASSERT_EQ(c.method, "MenuBranch");
            ASSERT_EQ(c.args.size(), 4u);
            opened.push_back({scheme, {c.args[0].toLong(), c.args[1].toString(), c.args[2].toDate(), c.args[3].toDate()}});
        };
    };
    shell::registerForm("frmViewRDAccount", viewOf("RD"));
    shell::registerForm("frmViewPPFAcnt", viewOf("PPF"));
    std::string caption;
    const auto giveAccount = [&](frmBrncAcntInput& d) {
        caption = d.windowTitle().toStdString();
        // The blanks around 77 must be gone when the view gets it. No branch or date is entered,
        // which reaches the view as -1 and two zero dates.
        d.txtAcntNo()->setText(" 77 ");
        d.cmdOk()->click();
    };
    inBranchDialog(giveAccount);
    modNSC_Get::ShowRDBranchView();
    EXPECT_EQ(caption, "RD Branch Wise");
    inBranchDialog(giveAccount);
    modNSC_Get::ShowPPFBranchView();
    EXPECT_EQ(caption, "PPF Branch Wise");
    ASSERT_EQ(opened.size(), 2u);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(opened[0], (std::pair<std::string, Filter>{"RD", {-1, "77", dao::Date(), dao::Date()}}));
    EXPECT_EQ(opened[1].first, "PPF");

    inBranchDialog([](frmBrncAcntInput& d) { d.cmdClose()->click(); });
    modNSC_Get::ShowRDBranchView();
    EXPECT_EQ(opened.size(), 2u);  // closed: no view
}

TEST_F(ViewPicksTest, LocalityWiseViewFollowsTheLocalityDialog)
{
    std::vector<std::tuple<int, int>> opened;
    shell::registerForm("frmViewRDAccount", [&](const shell::FormCall& c) {
        ASSERT_EQ(c.method, "MenuLocat");
        ASSERT_EQ(c.args.size(), 4u);
        opened.emplace_back(c.args[0].toInt(), c.args[1].toInt());
    });
    modNSC_Get::ShowRDLocalityView();  // no dialog yet: nothing
    EXPECT_TRUE(opened.empty());

    bool give = false;
    struct GivenLocality final : CityLocalityInput {
        // A reference, so the test can change the answer after the dialog has been handed over.
        const bool& give;
        explicit GivenLocality(const bool& g) : give(g) {}
        bool menu(std::int32_t& city, std::int32_t& loc, dao::Date&, dao::Date&) override
        {
            // Filled in even when the answer is false, so the first call shows that the returned
            // value decides and not the city.
            city = 3;
            loc = -1;
            return give;
        }
    };
    cityLocalityInput().provide(std::make_shared<GivenLocality>(give));
    modNSC_Get::ShowRDLocalityView();
    EXPECT_TRUE(opened.empty());
    give = true;
    modNSC_Get::ShowRDLocalityView();
    EXPECT_EQ(opened, (std::vector<std::tuple<int, int>>{{3, -1}}));
}

// The views' Menu and MenuBranch arguments as every scheme's view keeps them:
// the dates are read only when the range applies, a blank one is the zero date.
TEST(AccountViewChoiceTest, MenuArgumentsReachTheSelection)
{
    const dao::Date zero;
    // The given dates are Variants so that a row can hold a date, a text or Null. The text
    // 15/06/2023 is read day first, as 15 June 2023.
    struct Case {
        bool dated;
        dao::Variant sDate, eDate;
        dao::Date from, upto;
    };
    const Case cases[] = {
        {true, dao::Date::fromYmd(2024, 4, 1), dao::Date::fromYmd(2025, 3, 31), dao::Date::fromYmd(2024, 4, 1),
         dao::Date::fromYmd(2025, 3, 31)},
        {true, "15/06/2023", dao::Variant(), dao::Date::fromYmd(2023, 6, 15), zero},
        {true, dao::Null, dao::Date::fromYmd(2025, 3, 31), zero, dao::Date::fromYmd(2025, 3, 31)},
        {false, dao::Date::fromYmd(2024, 4, 1), dao::Date::fromYmd(2025, 3, 31), zero, zero},
    };
    for (const Case& c : cases) {
        AccountViewChoice v;
        v.takeMenu(true, 42, c.dated, c.sDate, c.eDate, AccountViewChoice::kFamily);
        EXPECT_TRUE(v.client);
        EXPECT_EQ(v.clientCode, 42);
        EXPECT_EQ(v.dated, c.dated);
        EXPECT_EQ(v.from, c.from);
        EXPECT_EQ(v.upto, c.upto);
        EXPECT_EQ(v.viewType, 0);
    }

    AccountViewChoice b;
    // No dated flag is passed here: the from date is kept as given and the zero one stays zero.
    b.takeBranch(7, "PPF/123", dao::Date::fromYmd(2020, 1, 1), zero);
    EXPECT_EQ(b.viewType, 2);
    EXPECT_EQ(b.branch, 7);
    EXPECT_EQ(b.acntNo, "PPF/123");
    EXPECT_EQ(b.from, dao::Date::fromYmd(2020, 1, 1));
    EXPECT_TRUE(b.upto.isZero());
    EXPECT_FALSE(b.client);
}

// A view's opening call read leniently: what is missing or blank gives way
// to the default, what is given is read as given.
TEST(ViewCallArgsTest, MissingAndBlankArgumentsReadAsDefaults)
{
    // Positions 0 and 1 are blank, 2 to 5 hold a number, a text, a date and a flag, and index 9
    // used below lies past the end.
    const std::vector<dao::Variant> args{dao::Null, dao::Variant(), 5, "PPF/1", dao::Date::fromYmd(2024, 4, 1), true};
    const ViewCallArgs a{args};
    EXPECT_EQ(a.number(0), 0);
    // A blank gives way to the caller's default of 3, the 5 at position 2 wins over it, and a
    // position past the end reads like a blank.
    EXPECT_EQ(a.number(1, 3), 3);
    EXPECT_EQ(a.number(2, 3), 5);
    EXPECT_EQ(a.number(9, 3), 3);
    EXPECT_EQ(a.text(3), "PPF/1");
    EXPECT_EQ(a.text(0), "");
    EXPECT_EQ(a.text(9), "");
    EXPECT_EQ(a.date(4), dao::Date::fromYmd(2024, 4, 1));
    EXPECT_TRUE(a.date(1).isZero());
    EXPECT_TRUE(a.flag(5));
    EXPECT_FALSE(a.flag(0));
    EXPECT_FALSE(a.flag(9));
    EXPECT_EQ(a.arg(2), dao::Variant(5));
    EXPECT_TRUE(a.arg(9).isNull());
}

}  // namespace
