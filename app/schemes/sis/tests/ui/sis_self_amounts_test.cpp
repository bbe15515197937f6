// Amounts typed on a SELF row of the relationship grid: with an SB row the SB
// row takes up the difference and the SELF row keeps what was typed; without
// one the SELF row stays the balancing row. Other rows' amounts are not typed.
#include "sis_grid_fixture.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QPointer>

namespace kd::schemes::sis::testing {
namespace {

class SisSelfAmountsTest : public SisGridTest {
protected:
    // Anil's MIS M-1 (667.00 a month) and RD R-1 (1,000.00), optionally his
    // SB S-1, then a SELF row for Ravi Sen of Agra (no accounts: "0"), taken
    // in by Add.
    static frmSISMaster* selfAmountsOpen(bool withSb)
    {
        addRd(1, 2, "R-1", "1000", "03/03/2024", "03/03/2029");
        if (withSb) addSb(1, 2, "S-1");
        frmSISMaster* f = openWithAnilsMis();
        addRow(f, "RD", "Shri Anil");
        if (withSb) addRow(f, "SB", "Shri Anil");
        addRow(f, "SELF", "Ravi Sen, Agra");
        click(f, "cmdAddNewRow");
        return f;
    }

    // Puts the user on (row, column) and returns the editor open there.
    static QLineEdit* selfAmountsOpenCell(QWidget* f, int row, const char* column)
    {
        ui::EntryGrid* g = grid(f);
        const QModelIndex at = g->model()->index(row, g->entryModel()->columnOf(column));
        g->setFocus();
        g->setCurrentIndex(at);
        EXPECT_TRUE(kd::test::passTimers(ui::kComboEditorFocusDelayMs));
        if (!g->openEditor()) {
            static_cast<QAbstractItemView*>(g)->edit(at);
            EXPECT_TRUE(kd::test::passTimers(ui::kComboEditorFocusDelayMs));
        }
        return qobject_cast<QLineEdit*>(g->openEditor());
    }

    // Puts the user on (row, column), types `typed` over the cell and presses Enter.
    static void selfAmountsTypeAt(QWidget* f, int row, const char* column, const QString& typed)
    {
        QLineEdit* line = selfAmountsOpenCell(f, row, column);
        ASSERT_NE(line, nullptr) << "no cell is open at " << column;
        line->selectAll();
        QTest::keyClicks(line, typed);
        QTest::keyClick(line, Qt::Key_Return);
        ASSERT_TRUE(kd::test::passTimers(ui::kComboEditorFocusDelayMs));
    }
};

TEST_F(SisSelfAmountsTest, WithAnSbRowTheSelfRowKeepsWhatIsTypedAndTheSbRowBalances)
{
    QPointer<frmSISMaster> f = selfAmountsOpen(true);
    ASSERT_EQ(gridRows(f), (std::vector<std::string>{"MIS M-1 667.00 0.00", "RD R-1 0.00 1,000.00",
                                                     "SB S-1 333.00 0.00", "SELF 0 0.00 0.00", "  0.00 0.00"}));
    selfAmountsTypeAt(f, 3, "RcvdAmount", "200");
    // Enter walked on to the row's other amount.
    EXPECT_EQ(grid(f)->currentIndex().row(), 3);
    EXPECT_EQ(grid(f)->currentIndex().column(), grid(f)->entryModel()->columnOf("DepAmount"));
    EXPECT_EQ(gridRows(f)[2], "SB S-1 133.00 0.00");
    EXPECT_EQ(gridRows(f)[3], "SELF 0 200.00 0.00");
    EXPECT_EQ(label(f, "lblTotalAmountReceived"), "1,000.00");
    EXPECT_EQ(label(f, "lblTotalAmountDeposited"), "1,000.00");
    // A deposit typed instead clears the amount received on the same row.
    selfAmountsTypeAt(f, 3, "DepAmount", "1,100");
    EXPECT_EQ(gridRows(f)[2], "SB S-1 1,433.00 0.00");
    EXPECT_EQ(gridRows(f)[3], "SELF 0 0.00 1,100.00");
    EXPECT_EQ(label(f, "lblTotalAmountReceived"), "2,100.00");
    EXPECT_EQ(label(f, "lblTotalAmountDeposited"), "2,100.00");
    type(f, "txtSISNo", "7");
    click(f, "cmdOK");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Updated"});
    EXPECT_EQ(savedRows(7), (std::vector<std::string>{"8 M-1 DEPOSIT 667 2", "5 R-1 WITHDRAWAL 1000 2",
                                                      "1 S-1 DEPOSIT 1433 2", "10 0 WITHDRAWAL 1100 21"}));
}

TEST_F(SisSelfAmountsTest, WithoutAnSbRowTheSelfRowGoesBackToTheDifference)
{
    struct Case {
        const char* column;
        const char* typed;
    };
    for (const Case& c : std::vector<Case>{{"RcvdAmount", "50"}, {"DepAmount", "75"}, {"RcvdAmount", "0"}}) {
        QPointer<frmSISMaster> f = selfAmountsOpen(false);
        ASSERT_EQ(gridRows(f)[2], "SELF 0 333.00 0.00");
        selfAmountsTypeAt(f, 2, c.column, c.typed);
        EXPECT_EQ(gridRows(f)[2], "SELF 0 333.00 0.00") << c.column << " " << c.typed;
        EXPECT_EQ(label(f, "lblTotalAmountReceived"), "1,000.00") << c.column << " " << c.typed;
        EXPECT_EQ(label(f, "lblTotalAmountDeposited"), "1,000.00") << c.column << " " << c.typed;
        EXPECT_TRUE(takeMessages().empty());
        f->close();
        gdbPos.execute("DELETE FROM RD_Main", dao::opt::FailOnError);
        gdbPos.execute("DELETE FROM MIS_Main", dao::opt::FailOnError);
    }
}

TEST_F(SisSelfAmountsTest, AnAmountThatIsNotInFiguresIsRefusedAndTheRowsStay)
{
    for (const char* typed : {"12a", "-5", "1.2.3"}) {
        QPointer<frmSISMaster> f = selfAmountsOpen(true);
        selfAmountsTypeAt(f, 3, "RcvdAmount", typed);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{"Please enter the amount in figures"}) << typed;
        // The cell stays open on what was typed; the other rows are as they were.
        auto* line = qobject_cast<QLineEdit*>(grid(f)->openEditor());
        ASSERT_NE(line, nullptr) << typed;
        EXPECT_EQ(line->text().toStdString(), typed);
        EXPECT_EQ(gridRows(f)[2], "SB S-1 333.00 0.00") << typed;
        EXPECT_EQ(label(f, "lblTotalAmountReceived"), "1,000.00") << typed;
        // Mended, it is taken in.
        line->selectAll();
        QTest::keyClicks(line, "300");
        QTest::keyClick(line, Qt::Key_Return);
        ASSERT_TRUE(kd::test::passTimers(ui::kComboEditorFocusDelayMs));
        EXPECT_EQ(gridRows(f)[3], "SELF 0 300.00 0.00") << typed;
        EXPECT_EQ(gridRows(f)[2], "SB S-1 33.00 0.00") << typed;
        f->close();
        takeMessages();
        gdbPos.execute("DELETE FROM RD_Main", dao::opt::FailOnError);
        gdbPos.execute("DELETE FROM MIS_Main", dao::opt::FailOnError);
        gdbPos.execute("DELETE FROM SB_Main", dao::opt::FailOnError);
    }
}

TEST_F(SisSelfAmountsTest, OnlyTheAmountsOfASelfRowAlreadyTakenInAreTyped)
{
    QPointer<frmSISMaster> f = selfAmountsOpen(true);
    click(f, "cmdAddNewRow");
    typeCell(f, "AccountType", "SELF");
    const ui::EntryGridModel* m = grid(f)->entryModel();
    struct Case {
        int row;
        bool editable;
    };
    // MIS, RD, SB, the SELF row in, and the SELF row being filled.
    for (const Case& c : std::vector<Case>{{0, false}, {1, false}, {2, false}, {3, true}, {4, false}})
        for (const char* column : {"RcvdAmount", "DepAmount"}) {
            const Qt::ItemFlags flags = m->flags(m->index(c.row, m->columnOf(column)));
            EXPECT_EQ(flags.testFlag(Qt::ItemIsEditable), c.editable) << c.row << " " << column;
        }
}

TEST_F(SisSelfAmountsTest, SpaceInTheTypeCellOpensItsListAndAPickFillsIt)
{
    QPointer<frmSISMaster> f = openWithAnilsMis();
    click(f, "cmdAddNewRow");
    ui::EntryGrid* g = grid(f);
    QLineEdit* line = selfAmountsOpenCell(f, 1, "AccountType");
    ASSERT_NE(line, nullptr);
    QTest::keyClick(line, Qt::Key_Space);
    ASSERT_TRUE(kd::test::passTimers(ui::kComboEditorFocusDelayMs));
    QAbstractItemView* popup = line->completer()->popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->model()->rowCount(), 4);
    for (int i = 0; i < 4; ++i) QTest::keyClick(popup, Qt::Key_Down);  // MIS, RD, SB, SELF
    QTest::keyClick(popup, Qt::Key_Return);
    ASSERT_TRUE(kd::test::passTimers(ui::kComboEditorFocusDelayMs));
    QTest::keyClick(line, Qt::Key_Return);
    ASSERT_TRUE(kd::test::passTimers(ui::kComboEditorFocusDelayMs));
    EXPECT_EQ(g->entryModel()->value(1, "AccountType").toString(), "SELF");
}

}  // namespace
}  // namespace kd::schemes::sis::testing
