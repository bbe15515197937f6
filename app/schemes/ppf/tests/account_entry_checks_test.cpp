// OK's checks on a PPF account entry: which refusal comes first, in which
// box, and which control takes the focus back.
#include "ppf_fixture.h"

#include <ppf/account_rules.h>

#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::ppf {
namespace {

using testing::PPFFiles;
using Focus = data::AccountFocus;
using Box = data::RefusalBox;

// The tests on opening and passing start each case from a fresh validEntry, which the opening
// checks accept, so a refusal can be laid to what the case changed. Its start date, 01/12/2026, is
// the boundary the pass dates are measured against.
class PPFAccountEntryChecks : public PPFFiles {
protected:
    // A single holder's cash account of 500 started on 01/12/2026, not passed.
    static data::AccountEntry validEntry()
    {
        data::AccountEntry e;
        e.acntType = data::rules::AcntType::Single;
        e.indvSno = 9;
        e.brncSno = 1;
        e.depoBy = data::rules::DepoMode::Cash;
        e.amount = dao::Currency::fromWhole(500);
        e.openDate = dmy("01/12/2026");
        return e;
    }
};

// One row of the opening table. spoil is a plain function pointer, so its lambdas cannot capture
// anything. ceilingDate goes to the check apart from the entry's own start date, which lets one
// row ask for an earlier ceiling. An accepted row leaves box and focus at their defaults, which
// are then not compared.
struct PpfAecCase {
    const char* what;
    void (*spoil)(data::AccountEntry&);
    const char* ceilingDate;
    std::optional<std::string> text;  // none: accepted
    Box box = Box::Plain;
    Focus focus = Focus::None;
};

TEST_F(PPFAccountEntryChecks, TheOpeningDetailsAreRefusedInOrderInTheirBoxes)
{
    // The amounts sit on both sides of each limit. 49900 units are 4.99, refused although they
    // would round to 5, so the minimum is judged before rounding. 150005 is a multiple of 5, so
    // the ceiling alone can refuse it.
    const std::vector<PpfAecCase> cases{
        {"valid", [](data::AccountEntry&) {}, "01/12/2026", std::nullopt},
        {"minor without guardian", [](data::AccountEntry& e) { e.acntType = data::rules::AcntType::Minor; },
         "01/12/2026", "Minor type Must Have Guardian Information", Box::Plain, Focus::Holders},
        {"minor with a guardian",
         [](data::AccountEntry& e) {
             e.acntType = data::rules::AcntType::Minor;
             // The first holder's name is what counts as the guardian here: filling it is enough
             // to have the minor's entry accepted.
             e.holders.first.name = "Ravi Rao";
         },
         "01/12/2026", std::nullopt},
        // The guardian comes before the mode of payment.
        {"minor without guardian nor mode",
         [](data::AccountEntry& e) {
             e.acntType = data::rules::AcntType::Minor;
             // Spaces alone are no name. The mode of payment is spoiled as well, so the expected
             // text shows which of the two refusals wins.
             e.holders.first.name = "   ";
             e.depoBy = -1;
         },
         "01/12/2026", "Minor type Must Have Guardian Information", Box::Plain, Focus::Holders},
        {"no mode of payment", [](data::AccountEntry& e) { e.depoBy = -1; }, "01/12/2026",
         "Please enter the mode of payment", Box::Information, Focus::DepositMode},
        {"no start date", [](data::AccountEntry& e) { e.openDate = dao::Date(); }, "01/12/2026", "Invalid Start Date",
         Box::Plain, Focus::StartDate},
        {"below five", [](data::AccountEntry& e) { e.amount = dao::Currency::fromUnits(49900); }, "01/12/2026",
         "The amount should be greater than 5.", Box::Information, Focus::Amount},
        {"exactly five", [](data::AccountEntry& e) { e.amount = dao::Currency::fromWhole(5); }, "01/12/2026",
         std::nullopt},
        // Whole rupees by the bank's rounding: 10.50 is 10, 15.50 is 16.
        {"10.50 rounds to ten", [](data::AccountEntry& e) { e.amount = dao::Currency::fromUnits(105000); },
         "01/12/2026", std::nullopt},
        {"15.50 rounds to sixteen", [](data::AccountEntry& e) { e.amount = dao::Currency::fromUnits(155000); },
         "01/12/2026", "Amount should be multiple of 5", Box::Information, Focus::Amount},
        {"the ceiling itself", [](data::AccountEntry& e) { e.amount = dao::Currency::fromWhole(150000); },
         "01/12/2026", std::nullopt},
        {"above the ceiling", [](data::AccountEntry& e) { e.amount = dao::Currency::fromWhole(150005); },
         "01/12/2026", "Amount can't be more than 1,50,000", Box::Information, Focus::Amount},
        {"above an earlier ceiling", [](data::AccountEntry& e) { e.amount = dao::Currency::fromWhole(100005); },
         "31/03/2014", "Amount can't be more than 1,00,000", Box::Information, Focus::Amount},
    };
    for (const PpfAecCase& c : cases) {
        SCOPED_TRACE(c.what);
        data::AccountEntry e = validEntry();
        c.spoil(e);
        const std::optional<data::AccountRefusal> r = PPFOpeningRefusal(e, dmy(c.ceilingDate));
        // A mismatch ends the whole test here, so below this line the refusal and the expected
        // text are either both present or both absent, and reading them is sound.
        ASSERT_EQ(r.has_value(), c.text.has_value());
        if (!r) continue;
        EXPECT_EQ(r->text, *c.text);
        EXPECT_EQ(r->box, c.box);
        EXPECT_EQ(r->focus, c.focus);
        // The title is compared for the Information box alone.
        if (c.box == Box::Information) { EXPECT_EQ(r->title, "VELTRA"); }
    }
}

// Walks the pass checks with the tick set: the date, an empty number, then a number already used
// in the branch. The last lines repeat a taken number without the tick.
TEST_F(PPFAccountEntryChecks, ThePassIsRefusedUntilItsDateAndNumberHold)
{
    // Account number P-1 is taken in branch 1 by another account.
    const std::int32_t other = seedAccount("05/01/2026");
    // The seeded account is given its number and branch directly, so that P-1 is taken in branch 1
    // and free in branch 2.
    gdbPos.execute("UPDATE PPF_Main SET Acnt_No = 'P-1', Brnc_Sno = 1 WHERE PPF_Idno = ?", dao::opt::FailOnError,
                   {other});
    struct Case {
        const char* what;
        const char* passDate;
        const char* number;
        // The user's agreement to go on without a number; with it the Question refusal is no
        // longer given.
        bool emptyAccepted;
        std::int16_t branch;
        std::optional<std::string> text;
        Box box = Box::Plain;
        Focus focus = Focus::None;
    };
    // Numbers are compared without the spaces around them: " P-1 " meets the stored P-1, and two
    // spaces count as empty. A pass on 30/11/2026, the day before the start, is refused, and one
    // on 01/12/2026 is accepted.
    const std::vector<Case> cases{
        {"no pass date", "", "Q-1", false, 1, "Invalid Pass Date", Box::Plain, Focus::PassDate},
        {"no number, not yet agreed", "05/12/2026", "", false, 1, "Account No. is Empty!!Continue", Box::Question,
         Focus::AcntNo},
        {"no number, agreed", "05/12/2026", "  ", true, 1, std::nullopt},
        {"number taken in the branch", "05/12/2026", " P-1 ", false, 1,
         "Invalid Account No!! Duplicate a/c no not allowed", Box::Plain, Focus::AcntNo},
        {"the same number in another branch", "05/12/2026", "P-1", false, 2, std::nullopt},
        {"passed before its start", "30/11/2026", "Q-1", false, 1, "Invalid Pass Date", Box::Plain, Focus::PassDate},
        {"passed on its start", "01/12/2026", "Q-1", false, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data::AccountEntry e = validEntry();
        e.pass = true;
        // An empty string stands for a box without a date and becomes a zero date rather than
        // being parsed.
        e.passDate = *c.passDate ? dmy(c.passDate) : dao::Date();
        e.acntNo = c.number;
        e.emptyAcntNoAccepted = c.emptyAccepted;
        e.brncSno = c.branch;
        const std::optional<data::AccountRefusal> r = PPFPassRefusal(gdbPos, e, 0, {}, false);
        ASSERT_EQ(r.has_value(), c.text.has_value());
        if (!r) continue;
        EXPECT_EQ(r->text, *c.text);
        EXPECT_EQ(r->box, c.box);
        EXPECT_EQ(r->focus, c.focus);
    }
    // Unticked, nothing of the pass is checked.
    data::AccountEntry unticked = validEntry();
    // The entry keeps branch 1, where P-1 is taken, and has no pass date, so it would be refused
    // on either count if the tick were not looked at first.
    unticked.acntNo = "P-1";
    EXPECT_FALSE(PPFPassRefusal(gdbPos, unticked, 0, {}, false));
}

// This check answers with a text alone, without box or focus. The start date itself is accepted as
// maturity, and the day before it is not.
TEST_F(PPFAccountEntryChecks, AMaturityBeforeTheStartOrNoneIsRefused)
{
    struct Case {
        const char* matDate;  // "": the box holds no date
        std::optional<std::string> text;
    };
    const std::vector<Case> cases{
        {"01/01/2010", "Maturity Date cannot be before the A/c Start Date"},
        {"30/11/2026", "Maturity Date cannot be before the A/c Start Date"},
        {"", "Invalid Maturity Date"},
        {"01/12/2026", std::nullopt},
        {"31/03/2042", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matDate);
        // An empty string becomes an absent date here; the zero date, the other way of having
        // none, is tried after the loop.
        const std::optional<dao::Date> mat = *c.matDate ? std::optional(dmy(c.matDate)) : std::nullopt;
        // Comparing the optionals whole covers both outcomes: no text means accepted, and a
        // failing case does not stop the ones after it.
        EXPECT_EQ(PPFMaturityRefusal(dmy("01/12/2026"), mat), c.text);
    }
    // A zero date read from a row is no maturity either.
    EXPECT_EQ(PPFMaturityRefusal(dmy("01/12/2026"), dao::Date()), std::optional<std::string>("Invalid Maturity Date"));
}

}  // namespace
}  // namespace kd::schemes::ppf
