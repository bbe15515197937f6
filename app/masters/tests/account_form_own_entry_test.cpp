// The account form template over a scheme whose entry is its own (no shared
// account columns, so no instrument, holders or pass): the row its load or
// fresh entry gives is shown, OK hands the scheme the entry read from the
// controls for its checks and its save together with what the load locked,
// and the scheme's own delete questions and refusal stand.

#include "scheme_window_test.h"

#include <masters/account_form.h>

#include <QLineEdit>

#include <optional>
#include <string>
#include <vector>

using namespace kd;
using masters::testing::child;
using masters::testing::click;
using masters::testing::type;

namespace {

struct OwnEntry {
    std::string userNo;
};

struct OwnLock {
    std::string from = "fresh";
    bool held = false;
    bool locked() const { return held; }
};

// What the scheme was asked, in order, and how it answers.
struct OwnSchemeLog {
    std::vector<std::string> calls;
    bool deleteAgreed = true;
    std::optional<std::string> removeRefusal;
};
OwnSchemeLog& ownLog()
{
    static OwnSchemeLog log;
    return log;
}

struct OwnScheme {
    using Entry = OwnEntry;
    using Shown = dao::RowValues;
    using Lock = OwnLock;
    static constexpr masters::AccountFormNames names{"frmOwnEntry", "Own Entry Account", "MIS_Main",
                                                     "O_MIS_IdNO", "MIS_IdNo", "mhdStart"};
    static Shown fresh() { return {{"Rcpt_No", dao::Variant(std::string("NEW"))}}; }
    static bool load(dao::Database&, std::int32_t id, Shown& row, Lock& lock)
    {
        if (id != 41) return false;
        row = {{"Rcpt_No", dao::Variant(std::string("A-41"))}};
        lock = {"stored 41", true};
        return true;
    }
    static Entry entryOf(const dao::RowValues& row)
    {
        const auto it = row.find("Rcpt_No");
        return {it == row.end() || it->second.isNull() ? std::string("?") : it->second.toString()};
    }
    static bool accept(dao::Database&, const Entry& e)
    {
        ownLog().calls.push_back("accept " + e.userNo);
        return e.userNo != "BAD";
    }
    static std::int32_t save(dao::Database&, const Entry& e, const Lock& lock)
    {
        ownLog().calls.push_back("save " + e.userNo + " / " + lock.from);
        return 77;
    }
    static bool confirmDelete(dao::Database&, std::int32_t id)
    {
        ownLog().calls.push_back("may delete " + std::to_string(id));
        return ownLog().deleteAgreed;
    }
    static std::optional<std::string> remove(dao::Database&, std::int32_t id)
    {
        ownLog().calls.push_back("remove " + std::to_string(id));
        return ownLog().removeRefusal;
    }
};

// The same scheme ending its steps its own way.
struct OwnQuietScheme : OwnScheme {
    static constexpr masters::AccountFormOptions options{masters::AccountQuit::WhenChanged,
                                                         masters::AccountAfterOk::NextEntryOnToolbar,
                                                         masters::AccountAfterDelete::NextEntryOnToolbar};
};

// What the form's setup came to, as its prepare left it.
struct OwnSetupSeen {
    ui::EntryForm::Setup::QuitQuestion quit = ui::EntryForm::Setup::QuitQuestion::Never;
    bool newEntryAfterEveryOk = false;
    bool closeAfterDelete = false;
};

template <class Scheme>
class OwnEntryFormOf : public masters::AccountEntryForm<Scheme> {
public:
    OwnEntryFormOf() : masters::AccountEntryForm<Scheme>(nullptr)
    {
        static const ui::FormDesc d = ui::FormDesc().section({}, 1).field("Rcpt_No", "Receipt", "txtRcpt");
        this->buildFields(d);
    }
    OwnSetupSeen seen;
    // Set: a new entry shows it in place of the scheme's own.
    std::optional<std::string> carried;

protected:
    void setUp(ui::EntryForm::Setup& s) override { seen = {s.quitQuestion, s.newEntryAfterEveryOk, s.closeAfterDelete}; }
    dao::RowValues freshEntry() override
    {
        if (!carried) return Scheme::fresh();
        return {{"Rcpt_No", dao::Variant(*carried)}};
    }
};
using OwnEntryForm = OwnEntryFormOf<OwnScheme>;

class AccountFormOwnEntryTest : public masters::testing::SchemeWindowTest {
protected:
    bool closesWindow(const QString& name) const override { return name == "frmOwnEntry"; }
    void SetUp() override
    {
        SchemeWindowTest::SetUp();
        ownLog() = {};
    }
    static QString shown(QWidget* f) { return child<QLineEdit>(f, "txtRcpt")->text(); }
};

TEST_F(AccountFormOwnEntryTest, ANewEntryIsCheckedAndSavedAsTheSchemeReadsItFromTheControls)
{
    struct Case {
        const char* typed;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"K-9", {"accept K-9", "save K-9 / fresh"}},
        // Refused by the scheme's checks: nothing is saved.
        {"BAD", {"accept BAD"}},
    };
    for (const Case& c : cases) {
        ownLog() = {};
        auto* f = new OwnEntryForm;
        f->Add();
        EXPECT_EQ(shown(f), "NEW");
        EXPECT_EQ(f->accountId(), 0);
        EXPECT_FALSE(f->locked());
        type(f, "txtRcpt", c.typed);
        click(f, "cmdOk");
        EXPECT_EQ(ownLog().calls, c.calls) << c.typed;
        delete f;
    }
}

TEST_F(AccountFormOwnEntryTest, AStoredAccountCarriesWhatItsLoadLockedIntoTheSave)
{
    auto* f = new OwnEntryForm;
    f->Menu(41);
    EXPECT_EQ(shown(f), "A-41");
    EXPECT_EQ(f->accountId(), 41);
    EXPECT_TRUE(f->locked());
    type(f, "txtRcpt", "A-42");
    click(f, "cmdOk");
    EXPECT_EQ(ownLog().calls, (std::vector<std::string>{"accept A-42", "save A-42 / stored 41"}));
    delete f;
}

TEST_F(AccountFormOwnEntryTest, DeleteAsksTheSchemesOwnQuestionsAndSaysItsRefusal)
{
    struct Case {
        bool agreed;
        std::optional<std::string> refusal;
        std::vector<std::string> calls;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {false, std::nullopt, {"may delete 41"}, {}},
        {true, std::nullopt, {"may delete 41", "remove 41"}, {}},
        {true, "Posted to meanwhile.", {"may delete 41", "remove 41"},
         {"The account could not be deleted.\nPosted to meanwhile."}},
    };
    for (const Case& c : cases) {
        ownLog() = {};
        ownLog().deleteAgreed = c.agreed;
        ownLog().removeRefusal = c.refusal;
        answers.clear();
        QPointer<OwnEntryForm> f = new OwnEntryForm;
        f->Menu(41);
        click(f, "cmdDelete");
        EXPECT_EQ(ownLog().calls, c.calls);
        std::vector<std::string> said;
        for (const auto& m : answers.messages()) said.push_back(m.text);
        EXPECT_EQ(said, c.said);
        delete f.data();
    }
    answers.clear();
}

TEST_F(AccountFormOwnEntryTest, ASchemeNamingItsOwnEndsSetsUpCancelOkAndDeleteThatWay)
{
    using Q = ui::EntryForm::Setup::QuitQuestion;
    auto* usual = new OwnEntryForm;
    usual->Menu(41);
    EXPECT_EQ(usual->seen.quit, Q::Always);
    EXPECT_TRUE(usual->seen.newEntryAfterEveryOk);
    EXPECT_TRUE(usual->seen.closeAfterDelete);
    // Nothing typed, Cancel still asks.
    cancelAsksQuit(usual);
    delete usual;

    QPointer<OwnEntryFormOf<OwnQuietScheme>> quiet = new OwnEntryFormOf<OwnQuietScheme>;
    quiet->Menu(41);
    EXPECT_EQ(quiet->seen.quit, Q::WhenChanged);
    EXPECT_FALSE(quiet->seen.newEntryAfterEveryOk);
    EXPECT_FALSE(quiet->seen.closeAfterDelete);
    // Nothing typed, Cancel asks nothing and the form ends.
    click(quiet, "cmdCancel");
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_TRUE(!quiet || !quiet->isVisible());
    delete quiet.data();
}

TEST_F(AccountFormOwnEntryTest, ANewEntryTakesWhatTheFormCarriesIntoIt)
{
    auto* f = new OwnEntryForm;
    f->carried = "FROM-41";
    f->Add();
    EXPECT_EQ(shown(f), "FROM-41");
    // Nor does it stick: a stored account shows its own.
    f->Menu(41);
    EXPECT_EQ(shown(f), "A-41");
    delete f;
}

}  // namespace
