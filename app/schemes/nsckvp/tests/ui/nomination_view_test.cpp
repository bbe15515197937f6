// The nomination view: what each opening lists, the serial number standing on
// the first nominee of each purchase, the holder's and relation's names, a
// date of birth that is none, the empty list's message, and Zoom into the
// purchase form shown without its OK, Nominee and Guardian buttons.

#include "views_fixture.h"
#include "purchase_fixture.h"

#include <nsckvp/nomination_view.h>
#include <nsckvp/purchase_form.h>
#include <nsckvp/records.h>
#include <nsckvp/services.h>

#include <shell/forms.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace kd::schemes::nsckvp::testing {
namespace {

using masters::testing::keys;
using masters::testing::rowTexts;

// Objects closed with deleteLater go away when a DeferredDelete event is delivered, which a test
// body with no running event loop has to bring about itself. The null receiver means every object
// of this thread, so a form that deletes itself on closing is gone when this returns.
void nvwFlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Holders: Anil (2), Zeba (3), Bela (4); 99 is not on file.
//   purchase  holder  bought      agency  nominees (NK_SNO: name, dob, relation)
//   101       Anil    10/01/2023  1       1 Ravi 05/05/2001 Son; 2 Mira (no dob) Wife; 3 Tara 1899 Daughter
//   102       Zeba    15/03/2023  1       1 Omar 01/02/1990 Husband
//   103       Bela    31/03/2023  1       1 Sita (Null dob) relation 9 (no such code)
//   40000     Anil    01/04/2023  1       1 Ravi 05/05/2001 Son
//   105       Bela    01/02/2023  2       1 Kavi 03/03/1985 Son
//   106       (99)    01/01/2023  1       1 Nobody
class NominationViewTest : public NkViewsTest {
protected:
    void SetUp() override
    {
        // An ASSERT that fails in the base fixture leaves just that function, so the check after
        // it stops here before any table of a database that may not be open is touched.
        NkViewsTest::SetUp();
        if (HasFatalFailure()) return;
        // The relation list is emptied before codes 1 to 4 are written, so that code 9, given to
        // Sita below, surely has no name.
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 6");
        for (const auto& [code, name] : std::vector<std::pair<int, std::string>>{
                 {1, "Son"}, {2, "Wife"}, {3, "Daughter"}, {4, "Husband"}})
            gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (6, ?, ?)",
                              dao::opt::FailOnError, {code, name});
        addPurchase({101, 2, 2, 1, std::string("R1"), 1, "1000", ymd(2023, 1, 10)});
        addPurchase({102, 3, 3, 1, std::string(""), 2, "2000", ymd(2023, 3, 15)});
        // The time of day matters: a range ending on 31/03/2023 keeps a purchase of 14:30 that day
        // if the last day is taken whole, and loses it if the end is compared as midnight.
        addPurchase({103, 4, 2, 2, dao::Null, 1, "500", dao::Date::fromYmdHms(2023, 3, 31, 14, 30, 0)});
        // 40000 does not fit a signed 16-bit number (at most 32767), so the purchase number must
        // travel through list, zoom and form in a wider type.
        addPurchase({40000, 2, 3, 1, std::string("R9"), 2, "300", ymd(2023, 4, 1)});
        // The trailing 2 is the agency. The other purchases leave it at its default, so this is
        // the one that drops out in group mode.
        addPurchase({105, 4, 2, 1, std::string("R5"), 1, "700", ymd(2023, 2, 1), 2});
        addPurchase({106, 99, 2, 1, std::string("R6"), 1, "100", ymd(2023, 1, 1)});
        // Written out of order: the list puts a purchase's nominees together, by their number.
        addNominee(101, 2, 3, "Tara", ymd(1899, 6, 1), 3);
        addNominee(40000, 2, 1, "Ravi", ymd(2001, 5, 5), 1);
        addNominee(102, 3, 1, "Omar", ymd(1990, 2, 1), 4);
        addNominee(101, 2, 1, "Ravi", ymd(2001, 5, 5), 1);
        // Null here and the zero date given to Mira below are two different ways of having no
        // birth date, and both must show as an empty cell.
        addNominee(103, 4, 1, "Sita", dao::Null, 9);
        addNominee(105, 4, 1, "Kavi", ymd(1985, 3, 3), 1, 2);
        addNominee(106, 99, 1, "Nobody", ymd(1980, 1, 1), 1);
        addNominee(101, 2, 2, "Mira", dao::Date(), 2);
    }
    void TearDown() override
    {
        // The widgets are gathered as QPointers before any is deleted, because deleting one form
        // may take others with it. Their entries then turn null and are skipped instead of being
        // deleted twice.
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets()) open.emplace_back(w);
        for (const QPointer<QWidget>& w : open)
            if (w && (w->objectName() == "frmViewNKINomination" || w->objectName() == "frmNKIPurchase"))
                delete w.data();
        for (const std::string& n : nscKvpFormNames()) shell::unregisterForm(n);
        NkViewsTest::TearDown();
    }

    // The address follows from the other arguments, so a test can foretell it: Ravi with number 1
    // gets "Ravi House", "Lane 1", "Agra" and an empty fourth line. The birth date is a Variant so
    // that Null can be stored as well as a date.
    static void addNominee(std::int32_t trans, int holder, int sno, const std::string& name, dao::Variant dob,
                           int relation, int agency = 1)
    {
        gdbPos.execute("INSERT INTO NscKvpNomination (Agnt_Sno, Indv_Sno, Trans_Sno, NK_SNO, NK_A1Name, NK_A1Dob, "
                       "NK_Relate, NK_A1Add1, NK_A1Add2, NK_A1Add3, NK_A1Add4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {agency, holder, trans, sno, name, dob, relation, name + " House", "Lane " + std::to_string(sno),
                        "Agra", ""});
    }
    static NominationChoice choice(bool holder, int code, int trans, bool dated, dao::Date from = {},
                                   dao::Date upto = {})
    {
        NominationChoice s;
        s.holderChosen = holder;
        s.holder = code;
        s.transSno = trans;
        s.dated = dated;
        s.from = from;
        s.upto = upto;
        return s;
    }
    // Serial, nominee name and purchase of every line.
    static std::vector<std::string> lines(frmViewNKINomination& w)
    {
        // The remaining rows are loaded before rowCount is read, so that the loop covers the whole
        // list and not just the part fetched so far.
        w.model()->fetchAll();
        std::vector<std::string> out;
        for (int r = 0; r < w.model()->rowCount(); ++r) {
            const std::vector<std::string> t = rowTexts(w, r);
            // Columns 0, 2 and 9 are SNo, Nominee Name and Transaction No. A purchase's second and
            // later nominees carry a single space as serial, not an empty text, hence "
            // |Mira|101".
            out.push_back(t[0] + "|" + t[2] + "|" + t[9]);
        }
        return out;
    }

    // What the fake zoom was asked for, and the callback the view passed along with it. Keeping
    // the callback lets a test decide when the purchase form is over and whether it changed
    // anything.
    std::vector<std::int32_t> zoomed;
    PurchaseOver over;
    PurchaseZoom fakeZoom()
    {
        // The lambda holds the fixture's this pointer, so a view using it must not outlive the
        // fixture. Returning true reports the purchase form as opened, and the view then waits for
        // the callback.
        return [this](std::int32_t transSno, PurchaseOver o) {
            zoomed.push_back(transSno);
            over = std::move(o);
            return true;
        };
    }
};

TEST_F(NominationViewTest, EachOpeningListsItsNomineesNumberedByPurchase)
{
    struct Case {
        const char* name;
        NominationChoice s;
        std::vector<std::string> lines;
    };
    // The serial counts purchases, not lines: 101 has three nominees but takes one number, so
    // eight lines end at 6. The range 15/03 to 31/03/2023 keeps 102 and 103, bought on its two end
    // days, and drops 40000, bought a day later. With purchase 40000 named, a range of 1 to 2
    // January does not hide it.
    const std::vector<Case> cases = {
        {"every nomination",
         choice(false, 0, 0, false),
         {"1|Ravi|101", " |Mira|101", " |Tara|101", "2|Omar|102", "3|Sita|103", "4|Kavi|105", "5|Nobody|106",
          "6|Ravi|40000"}},
        {"one holder", choice(true, 2, 0, false), {"1|Ravi|101", " |Mira|101", " |Tara|101", "2|Ravi|40000"}},
        {"one holder, bought in the first quarter", choice(true, 2, 0, true, ymd(2023, 1, 1), ymd(2023, 3, 31)),
         {"1|Ravi|101", " |Mira|101", " |Tara|101"}},
        {"one purchase: the range is not applied", choice(true, 2, 40000, true, ymd(2023, 1, 1), ymd(2023, 1, 2)),
         {"1|Ravi|40000"}},
        {"a range alone filters by purchase date, both days whole",
         choice(false, 0, 0, true, ymd(2023, 3, 15), ymd(2023, 3, 31)), {"1|Omar|102", "2|Sita|103"}},
        {"a holder with nobody nominated", choice(true, 6, 0, false), {}},
    };
    for (const Case& c : cases) {
        // The view is never shown here, so the lines must come from what its constructor and
        // fetchAll load.
        frmViewNKINomination w(c.s, fakeZoom());
        EXPECT_EQ(lines(w), c.lines) << c.name;
    }
}

TEST_F(NominationViewTest, GroupModeListsOnlyThisAgencysNominees)
{
    gbGroupMode = true;
    frmViewNKINomination all(choice(false, 0, 0, false), fakeZoom());
    // Purchase 105 is missing because it belongs to agency 2. Purchase 106 stays although its
    // holder is not on file.
    EXPECT_EQ(keys(all), (std::vector<long>{101, 101, 101, 102, 103, 106, 40000}));
    // Both filters work together: 105 was bought on the first day of this range but is another
    // agency's, which leaves 102, bought on the last day. The serial counts the listed purchases,
    // so 102 is now 1.
    frmViewNKINomination dated(choice(false, 0, 0, true, ymd(2023, 2, 1), ymd(2023, 3, 15)), fakeZoom());
    EXPECT_EQ(lines(dated), std::vector<std::string>{"1|Omar|102"});
}

TEST_F(NominationViewTest, ALineShowsTheHolderTheNomineeAndTheRelationByName)
{
    frmViewNKINomination w(choice(false, 0, 0, false), fakeZoom());
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), "Nomination View");
    std::vector<std::string> headings;
    for (int c = 0; c < w.model()->columnCount(); ++c)
        headings.push_back(w.model()->headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(headings, (std::vector<std::string>{"SNo", "Subscriber", "Nominee Name", "DOB", "Relation", "Address1",
                                                  "Address2", "Address3", "Address4", "Transaction No"}));
    EXPECT_EQ(rowTexts(w, 0), (std::vector<std::string>{"1", "Anil Kapoor", "Ravi", "05/05/2001", "Son", "Ravi House",
                                                        "Lane 1", "Agra", "", "101"}));
    // A zero date and one of 1899 are no birth dates; a code not in the list has no name.
    EXPECT_EQ(rowTexts(w, 1)[3], "");
    EXPECT_EQ(rowTexts(w, 1)[4], "Wife");
    EXPECT_EQ(rowTexts(w, 2)[3], "");
    // Row 4 is Sita: purchase 101 fills rows 0 to 2 and 102 fills row 3. Her birth date is Null
    // and her relation code 9, so both cells are empty while the holder's name is found.
    EXPECT_EQ(rowTexts(w, 4)[1], "Bela Rao");
    EXPECT_EQ(rowTexts(w, 4)[3], "");
    EXPECT_EQ(rowTexts(w, 4)[4], "");
    // A holder not on file.
    EXPECT_EQ(rowTexts(w, 6)[1], "");
    EXPECT_EQ(rowTexts(w, 7)[9], "40000");
}

TEST_F(NominationViewTest, TheDateDialogsCallOpensItAndAnEmptyListSaysSo)
{
    registerForms();
    // After "Menu" come, in this order, whether a holder is chosen, the holder, the purchase,
    // whether a range applies, and its two dates. Holder 4 has purchases 103 and 105, and the
    // March range leaves 103.
    ASSERT_TRUE(shell::openForm("frmViewNKINomination",
                                {"Menu", {true, 4, 0, true, ymd(2023, 3, 1), ymd(2023, 3, 31)}}));
    QPointer<frmViewNKINomination> view;
    // The form is looked for among the top-level windows because the call that opens it gives the
    // test no pointer to it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmViewNKINomination*>(w)) view = v;
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(lines(*view), std::vector<std::string>{"1|Sita|103"});
    EXPECT_TRUE(takeMessages().empty());
    delete view.data();

    // The answer is set before the opening, because the message about the empty list comes up
    // while openForm is still running.
    answers.ok();
    ASSERT_TRUE(shell::openForm("frmViewNKINomination", {"Menu", {true, 6, 0, false, 0, 0}}));
    EXPECT_EQ(takeMessages(), std::vector<std::string>{" No Entry Found "});
}

TEST_F(NominationViewTest, ZoomWaitsForThePurchaseFormAndListsAgainOnlyAfterAChange)
{
    frmViewNKINomination w(choice(true, 2, 0, false), fakeZoom());
    w.show();
    // Holder 2 has three lines for purchase 101 in rows 0 to 2, so row 3 is purchase 40000.
    w.grid()->setCurrentIndex(w.model()->index(3, 1));
    ASSERT_TRUE(w.Zoom());
    EXPECT_EQ(zoomed, std::vector<std::int32_t>{40000});
    EXPECT_FALSE(w.isEnabled());
    // Closed without saving: enabled, and the list stays as it was.
    gdbPos.execute("DELETE FROM NscKvpNomination WHERE Trans_Sno = 40000");
    // The nominee of 40000 is already gone from the table, so the four lines still listed
    // afterwards show that nothing was read again.
    over(2, false);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(keys(w), (std::vector<long>{101, 101, 101, 40000}));
    // Saved with a change: read again.
    w.grid()->setCurrentIndex(w.model()->index(0, 1));
    // This zoom hands over a new callback, which replaces the one kept from the first. Called with
    // true, it makes the view read again, and the line of 40000 deleted above disappears.
    ASSERT_TRUE(w.Zoom());
    over(1, true);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(keys(w), (std::vector<long>{101, 101, 101}));
}

// The real purchase form behind the registered view.
class NominationZoomTest : public PurchaseFormTest {};

TEST_F(NominationZoomTest, ZoomShowsThePurchaseWithItsOkNomineeAndGuardianOff)
{
    registerForms();
    addPurchase(40000, CertName::KVP, 0, "18/11/2014", 1000, "18/03/2023", 2000, 12);
    // The view lists nominees, not purchases, so without this row there would be no line to zoom
    // from.
    gdbPos.execute("INSERT INTO NscKvpNomination (Agnt_Sno, Indv_Sno, Trans_Sno, NK_SNO, NK_A1Name) "
                   "VALUES (1, 12, 40000, 1, 'Ravi')");
    ASSERT_TRUE(shell::openForm("frmViewNKINomination", {"Menu", {false, 0, 0, false, 0, 0}}));
    QPointer<frmViewNKINomination> view;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmViewNKINomination*>(w)) view = v;
    ASSERT_FALSE(view.isNull());
    // No row is picked first, so the view must itself have made its single line the current one.
    ASSERT_TRUE(view->Zoom());
    QPointer<frmNKIPurchase> f;
    // Visibility is part of the search so that a hidden purchase form still waiting for deletion
    // is not taken for the one just opened.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<frmNKIPurchase*>(w); p && p->isVisible()) f = p;
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(f->transSno(), 40000);
    // These are the object names by which the buttons are found, so "cmdGaurdian" has to be
    // spelled exactly as the form spells it.
    for (const char* b : {"cmdOk", "cmdNominee", "cmdGaurdian"})
        EXPECT_FALSE(child<QPushButton>(f, b)->isEnabled()) << b;
    EXPECT_FALSE(view->isEnabled());
    click(f, "cmdCancel");
    // Pending deletions are carried out before the check, so the view counts as enabled again
    // whether it learns of the end when the form closes or when it is destroyed.
    nvwFlushDeletes();
    EXPECT_TRUE(view->isEnabled());
    delete view.data();
}

}  // namespace
}  // namespace kd::schemes::nsckvp::testing
