// The edited interest credits' list: which credits it shows (the open
// agency's alone in group mode), its narrowing by individual and by an
// account number typed whole, and the Recalculate switch stored as ticked.
#include "grouped_headings.h"
#include "ppf_views_fixture.h"

#include <ppf/modified_interest_view.h>

#include <widgets/qdbcombo.h>

#include <testsupport/table_rows.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace kd::schemes::ppf::testing {
namespace {

using masters::testing::child;

// Seeds three accounts and six transactions, of which three belong in the list (11, 21 and 31).
// The other three each break one condition, so an extra row tells which condition was lost.
class ModifiedInterestViewTest : public PPFViewTest {
protected:
    void SetUp() override
    {
        PPFViewTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // before rows go into tables that may not be there.
        if (HasFatalFailure()) return;
        // Tot_Amt is stale on purpose: the balance shown is the ledger's.
        addAccount({1, 2, "101", ymd(2015, 4, 10), ymd(2015, 4, 10), 1, 1, 1, "1"});
        // Both this number and 101 begin with 10, so a search by prefix would list two accounts
        // where the part-typed case expects none.
        addAccount({2, 3, "1010", ymd(2019, 6, 1), ymd(2019, 6, 1), 1, 1, 1, "1"});
        addAccount({3, 4, "77", ymd(2018, 5, 2), ymd(2018, 5, 2), 1, 2, 2, "1"});  // another agency of the group
        // This year's interest counts in the balance: 10000 + 2000 + 950 = 12950. The year below
        // shows 5000 + 1000 = 6000, not its stored 6400, and account 3 has no year at all, which
        // gives 0.00.
        addYear({1, 2023, "10000", "2000", "950", "0", "0", "12950", false});
        addYear({2, 2024, "5000", "1000", "400", "0", "0", "6400", false});  // running: its interest not yet counted
        // The list shows the current 95, not the 80 in Edit_Amt, whose being other than zero is
        // what marks a credit as edited. A date of 31/03/2023 falls in the year 2022 - 2023, which
        // starts in April.
        credit(11, 1, ymd(2023, 3, 31), 11, "95", "80", true);
        credit(12, 1, ymd(2024, 3, 31), 11, "880", "0", true);    // never edited
        credit(13, 1, ymd(2023, 5, 10), 1, "500", "400", true);   // a deposit, whatever its Edit_Amt
        credit(14, 1, ymd(2022, 3, 31), 11, "700", "650", true, true);  // dishonoured
        credit(21, 2, ymd(2024, 3, 31), 11, "1200.5", "1100", false);
        credit(31, 3, ymd(2023, 3, 31), 11, "300", "250", true);
    }

    static void credit(int tranId, int id, dao::Date on, int type, const char* amount, const char* editAmt,
                       bool reCalInt, bool dishonoured = false)
    {
        gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Edit_Amt, ReCal_Int, "
                       "Depo_By, IsDisHonoured, Mach_Gen) VALUES (?, ?, ?, ?, ?, ?, ?, 2, ?, True)",
                       dao::opt::FailOnError,
                       {tranId, id, on, type, rupees(amount), rupees(editAmt), reCalInt, dishonoured});
    }
    static bool reCalInt(int tranId)
    {
        // Asks the table and not the window's model, so a tick that changed on screen without
        // being stored is caught.
        return kd::test::scalarOf(gdbPos, "SELECT ReCal_Int FROM PPF_Tran WHERE Tran_Idno = ?", {tranId}).toBool();
    }
    static std::vector<std::vector<std::string>> rows(ui::BrowseWindow& w)
    {
        w.model()->fetchAll();
        std::vector<std::vector<std::string>> out;
        for (int r = 0; r < w.model()->rowCount(); ++r) {
            std::vector<std::string> row = rowTexts(w, r);
            // The last column is a tick box, so its state takes the place of its text. Column 6
            // must stay the last one, or back() and the index would refer to different cells.
            row.back() = w.model()->index(r, 6).data(Qt::CheckStateRole).toInt() == Qt::Checked ? "[x]" : "[ ]";
            out.push_back(row);
        }
        return out;
    }
    static void chooseIndividual(ui::BrowseWindow& w, const QString& name)
    {
        // Clears whatever the box holds before typing, so the name is not added to it; an empty
        // name leaves the filter blank.
        widgets::QDBCombo* c = w.filterCombo(0);
        c->setFocus();
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Delete);
        if (!name.isEmpty()) QTest::keyClicks(c, name);
        c->closeList();
        QTest::keyClick(c, Qt::Key_Tab);  // leaving it reads the list
    }
};

using Rows = std::vector<std::vector<std::string>>;
const std::vector<std::string> kAnil{"Shri Anil Kapoor", "101", "10/04/2015", "12,950.00", "2022 - 2023", "95.00", "[x]"};
const std::vector<std::string> kZeba{"Mrs Zeba Khan", "1010", "01/06/2019", "6,000.00", "2023 - 2024", "1,200.50", "[ ]"};
const std::vector<std::string> kBela{"Kum Bela Rao", "77", "02/05/2018", "0.00", "2022 - 2023", "300.00", "[x]"};

TEST_F(ModifiedInterestViewTest, ListsTheEditedCreditsNarrowedAsChosen)
{
    struct Case {
        const char* what;
        bool groupMode;
        const char* individual;  // "" for none
        const char* typed;       // into A/c No, key by key
        Rows rows;
    };
    // The last case joins Anil's name with Zeba's number: each alone finds a row, together none,
    // so both filters must hold at once.
    const std::vector<Case> cases{
        {"opening: every edited credit of the file", false, "", "", {kAnil, kZeba, kBela}},
        {"group mode: the open agency's alone", true, "", "", {kAnil, kZeba}},
        {"one individual", false, "Mrs Zeba Khan", "", {kZeba}},
        {"an account number typed whole", false, "", "1010", {kZeba}},
        {"an account number part typed", false, "", "10", {}},
        {"another agency's account in group mode", true, "", "77", {}},
        {"individual and account number together", false, "Shri Anil Kapoor", "1010", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the window is built, so its first reading of the list already runs in the
        // case's mode.
        gbGroupMode = c.groupMode;
        frmPPFModifiedInterest w;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        if (*c.individual) chooseIndividual(w, c.individual);
        if (*c.typed) {
            auto* box = child<QLineEdit>(&w, "txtAcntNo");
            box->setFocus();
            QTest::keyClicks(box, c.typed);
        }
        EXPECT_EQ(rows(w), c.rows);
        // The mode is a global that later cases and tests read. The comparison above is an EXPECT,
        // so a mismatch still gets here.
        gbGroupMode = false;
    }
}

TEST_F(ModifiedInterestViewTest, TheWindowIsRegisteredUnderItsMenuNameAndNamesItsParts)
{
    registerForms();
    ASSERT_TRUE(shell::openForm("frmPPFModifiedInterest", {}));
    // Takes ownership of the window that openForm left among the top-level widgets, so it is
    // destroyed even when an ASSERT below returns early.
    std::unique_ptr<QWidget> opened;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "frmPPFModifiedInterest") opened.reset(t);
    ASSERT_NE(opened, nullptr);
    auto* w = qobject_cast<frmPPFModifiedInterest*>(opened.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "PPF Modified Interest Details");
    EXPECT_EQ(w->grid()->objectName().toStdString(), "GrdTran");
    EXPECT_EQ(w->filterCombo(0)->objectName().toStdString(), "qdbSubscriber");
    EXPECT_EQ(child<QPushButton>(w, "cmdClose")->text().toStdString(), "        &Close");
    std::vector<std::string> headings;
    for (int c = 0; c < w->model()->columnCount(); ++c)
        headings.push_back(w->model()->headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(headings, (std::vector<std::string>{"Individual", "A/c No", "Start Date", "A/c Balance", "Financial Year",
                                                  "Interest Cr (Edited)", "Recalculate (*)"}));
    // The heading checks depend on laid-out sections, so the window gets a size, is shown and has
    // its events processed first.
    w->resize(1200, 500);
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(masters::testing::groupLineOnHeadings(w->groupHeader(), w->grid()));
    EXPECT_EQ(masters::testing::groupedHeadings(w->groupHeader(), w->grid()),
              (std::vector<std::string>{"A/c Detail: Individual | A/c No | Start Date | A/c Balance",
                                        "Interest Detail: Financial Year | Interest Cr (Edited) | Recalculate (*)"}));
    EXPECT_EQ(child<QLabel>(w, "lblNote1")->text().toStdString(),
              "* Recalculate - Whenever existing transaction details are modified, Interest Credit Amount is "
              "recalculated");
}

TEST_F(ModifiedInterestViewTest, TickingRecalculateStoresTheCreditsSwitchAtOnce)
{
    frmPPFModifiedInterest w;
    w.show();
    // Fixes which credit each row number means below: 0 is 11, 1 is 21 and 2 is 31.
    ASSERT_EQ(rows(w), (Rows{kAnil, kZeba, kBela}));
    // Only the switch can change.
    for (int c = 0; c < 6; ++c) EXPECT_FALSE(w.model()->flags(w.model()->index(0, c)) & Qt::ItemIsUserCheckable) << c;

    struct Case {
        const char* what;
        int row;
        int tranId;
        bool before, after;
    };
    // The order matters: the third case starts from the off state that the first one stored.
    const Case cases[] = {
        {"switched off", 0, 11, true, false},
        {"switched on", 1, 21, false, true},
        {"switched back on", 0, 11, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(reCalInt(c.tranId), c.before);
        w.grid()->setFocus();
        w.grid()->setCurrentCell(c.row, 6);
        QTest::keyClick(w.grid(), Qt::Key_Space);
        EXPECT_EQ(reCalInt(c.tranId), c.after);
        EXPECT_EQ(w.model()->index(c.row, 6).data(Qt::CheckStateRole).toInt(), c.after ? Qt::Checked : Qt::Unchecked);
    }
    EXPECT_TRUE(reCalInt(31)) << "another credit's switch";

    // A credit gone since the list was read: nothing stored, the tick stays.
    gdbPos.execute("DELETE FROM PPF_Tran WHERE Tran_Idno = 31");
    // Taken after the delete, so an equal table proves that the key press neither wrote a row nor
    // put the missing one back.
    const std::vector<std::string> before = kd::test::tableRows(gdbPos, "PPF_Tran", "Tran_Idno");
    w.grid()->setCurrentCell(2, 6);
    QTest::keyClick(w.grid(), Qt::Key_Space);
    EXPECT_EQ(kd::test::tableRows(gdbPos, "PPF_Tran", "Tran_Idno"), before);
    EXPECT_EQ(w.model()->index(2, 6).data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
