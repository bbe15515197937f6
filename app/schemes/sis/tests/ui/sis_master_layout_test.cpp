// The relationship master window's arrangement: the Tab walk through its
// controls, and the grid between the number and date above it and the
// period and buttons below it.
#include "grouped_headings.h"
#include "sis_master_fixture.h"

#include <widgets/inputboxes.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>

namespace kd::schemes::sis::testing {
namespace {

TEST_F(SisMasterTest, TabWalksTheNumberDateGridButtonsPeriodThenOkAndCancel)
{
    frmSISMaster* f = openMaster();
    std::vector<std::string> walk;
    QWidget* w = child<QLineEdit>(f, "txtSISNo");
    // The focus chain is a ring, so the walk ends when it comes back to the number box. The test
    // stands at the bottom of the loop because start and end are the same widget.
    do {
        // The chain also holds widgets that Tab never stops on, and unnamed inner parts of the
        // controls. TabFocus is tested as a bit because policies such as StrongFocus contain it
        // along with others.
        if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && f->isAncestorOf(w) && !w->objectName().isEmpty())
            walk.push_back(w->objectName().toStdString());
        w = w->nextInFocusChain();
    } while (w != child<QLineEdit>(f, "txtSISNo"));
    const std::vector<std::string> expected = {"txtSISNo",      "mhdMachineDate",       "SSDBGSIS",
                                               "cmdAddNewRow",  "cmdDelete",            "mhdEffectiveDateFrom",
                                               "mhdEffectiveDateUpto", "cmdOK",         "cmdCancel"};
    EXPECT_EQ(walk, expected);
    f->close();
}

TEST_F(SisMasterTest, TheGridSitsBetweenTheHeaderAndTheFootAndTakesTheSpareHeight)
{
    frmSISMaster* f = openMaster();
    f->resize(900, 700);
    // The layout answers the resize through events; positions read before they are handled could
    // be the old ones.
    QApplication::processEvents();
    // A widget's own y counts from its direct parent. Mapping to the window puts controls from
    // different containers on one scale.
    const auto top = [f](QWidget* w) { return w->mapTo(f, QPoint(0, 0)).y(); };
    auto* grid = child<ui::EntryGrid>(f, "SSDBGSIS");
    EXPECT_LT(top(child<widgets::DateBox>(f, "mhdMachineDate")), top(grid));
    // The grid's top plus its height is its lower edge, which may touch the button row but not run
    // into it.
    EXPECT_LE(top(grid) + grid->height(), top(child<QPushButton>(f, "cmdAddNewRow")));
    EXPECT_LT(top(child<QPushButton>(f, "cmdAddNewRow")), top(child<widgets::DateBox>(f, "mhdEffectiveDateFrom")));
    EXPECT_LT(top(child<widgets::DateBox>(f, "mhdEffectiveDateUpto")), top(child<QPushButton>(f, "cmdOK")));
    // Everything but the grid keeps its height: the grid has the rest.
    EXPECT_GT(grid->height(), 300);
    f->close();
}

TEST_F(SisMasterTest, TheGroupCaptionsStandOverTheirColumns)
{
    frmSISMaster* f = openMaster();
    f->resize(1400, 600);
    QApplication::processEvents();
    auto* grid = child<ui::EntryGrid>(f, "SSDBGSIS");
    const ui::BrowseGroupHeader* line = grid->groupHeader();
    // Fatal, so that the two helpers below are not handed a null group line.
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(masters::testing::groupLineOnHeadings(line, grid));
    // Each string is a group caption followed by the headings under it: "Ac Details" spans three
    // columns, "Receive From" just one.
    EXPECT_EQ(masters::testing::groupedHeadings(line, grid),
              (std::vector<std::string>{"Ac Details: A/c Type | Individual Name | A/c No", "Receive From: Amount",
                                        "Deposit Into: Dep Amount",
                                        "Transaction Details: Date(dd/mm) | Deposit Branch | Maturity Month"}));
    f->close();
}

// Every column is wide enough for its heading, the last one too.
TEST_F(SisMasterTest, EveryColumnIsWideEnoughForItsHeading)
{
    frmSISMaster* f = openMaster();
    f->show();
    QApplication::processEvents();
    auto* grid = child<ui::EntryGrid>(f, "SSDBGSIS");
    const QHeaderView* head = grid->horizontalHeader();
    const QFontMetrics fm(head->font());
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        // Qt reports a size of 0 for a hidden section, so a hidden column with a caption would
        // fail the comparison.
        if (grid->isColumnHidden(c)) continue;
        const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
        // Only the bare text width in the header's own font is required; margins are not counted.
        EXPECT_GE(head->sectionSize(c), fm.horizontalAdvance(caption)) << caption.toStdString();
    }
    f->close();
}

}  // namespace
}  // namespace kd::schemes::sis::testing
