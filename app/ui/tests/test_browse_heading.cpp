// A list grid's heading keeps its captions' measures between windows: it
// must size its sections and itself as a plain table's heading does, also
// after a caption, its font, the grid's font, the sort mark or the style
// changes once measured.
#include <testsupport/app_environment.h>

#include <ui/browseview.h>

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace kd::ui;

namespace {

// The style a change moves the grids to, the fixture's; the application's font as it started.
QStyle* gOtherStyle = nullptr;
QFont gAppFont;

const char* const kCaptions[] = {"Sr.", "Individual", "A/c Code", "Opening Bal.", "Withdrawal Amt", ""};

struct Change {
    const char* what;
    std::function<void(QTableView&, QStandardItemModel&)> apply;
};

const Change kChanges[] = {
    {"nothing", [](QTableView&, QStandardItemModel&) {}},
    {"a caption made longer",
     [](QTableView&, QStandardItemModel& m) { m.setHeaderData(1, Qt::Horizontal, QStringLiteral("Individual / Family Name")); }},
    {"a caption emptied", [](QTableView&, QStandardItemModel& m) { m.setHeaderData(3, Qt::Horizontal, QString()); }},
    {"the grid's font larger",
     [](QTableView& v, QStandardItemModel&) {
         QFont f = v.font();
         f.setPointSize(f.pointSize() + 6);
         v.setFont(f);
     }},
    {"the application's font larger",
     [](QTableView&, QStandardItemModel&) {
         QFont f = gAppFont;
         f.setPointSize(f.pointSize() + 5);
         QApplication::setFont(f);
     }},
    {"one caption's own font",
     [](QTableView& v, QStandardItemModel& m) {
         QFont f = v.font();
         f.setPointSize(f.pointSize() + 4);
         f.setItalic(true);
         m.setHeaderData(2, Qt::Horizontal, f, Qt::FontRole);
     }},
    {"the sort mark shown", [](QTableView& v, QStandardItemModel&) { v.horizontalHeader()->setSortIndicatorShown(true); }},
    {"another style",
     [](QTableView& v, QStandardItemModel&) {
         v.setStyle(gOtherStyle);
         v.horizontalHeader()->setStyle(gOtherStyle);
     }},
};

void caption(QStandardItemModel& m)
{
    m.setColumnCount(static_cast<int>(std::size(kCaptions)));
    for (int c = 0; c < m.columnCount(); ++c)
        m.setHeaderData(c, Qt::Horizontal, QString::fromUtf8(kCaptions[c]));
}

// Each section as wide as its caption wants, and the heading's own size.
struct Measures {
    std::vector<int> widths;
    QSize hint;
};

Measures measure(QTableView& v)
{
    QHeaderView* h = v.horizontalHeader();
    h->resizeSections(QHeaderView::ResizeToContents);
    Measures out;
    for (int c = 0; c < h->count(); ++c) out.widths.push_back(h->sectionSize(c));
    out.hint = h->sizeHint();
    return out;
}

class BrowseHeadingMeasures : public ::testing::TestWithParam<std::size_t> {
protected:
    void SetUp() override
    {
        kd::test::ensureApp();
        fusion.reset(QStyleFactory::create("Fusion"));
        windows.reset(QStyleFactory::create("Windows"));
        ASSERT_TRUE(fusion && windows);
        gOtherStyle = windows.get();
        gAppFont = QApplication::font();
    }
    void TearDown() override
    {
        gOtherStyle = nullptr;
        QApplication::setFont(gAppFont);
    }
    std::unique_ptr<QStyle> fusion, windows;
};

TEST_P(BrowseHeadingMeasures, AsAPlainTablesHeading)
{
    const Change& change = kChanges[GetParam()];
    // Each view its own model, so a change reaches the two alike.
    QStandardItemModel listed, plainModel;
    caption(listed);
    caption(plainModel);
    BrowseGrid grid;
    QTableView plain;
    for (QTableView* v : {static_cast<QTableView*>(&grid), &plain}) {
        v->setStyle(fusion.get());
        v->horizontalHeader()->setStyle(fusion.get());
    }
    grid.setModel(&listed);
    plain.setModel(&plainModel);
    // Measured once as built, so what the grid keeps is there to go stale.
    const Measures before = measure(plain);
    const Measures keptBefore = measure(grid);
    EXPECT_EQ(keptBefore.widths, before.widths) << "as built";
    EXPECT_EQ(keptBefore.hint, before.hint) << "as built";

    change.apply(grid, listed);
    change.apply(plain, plainModel);
    const Measures after = measure(plain);
    const Measures kept = measure(grid);
    EXPECT_EQ(kept.widths, after.widths) << change.what;
    EXPECT_EQ(kept.hint, after.hint) << change.what;
    // A second grid made after the change, on the same captions, measured
    // from what the first kept, beside a plain table made alike.
    BrowseGrid second;
    QTableView secondPlain;
    for (QTableView* v : {static_cast<QTableView*>(&second), &secondPlain}) {
        v->setStyle(grid.style());
        v->horizontalHeader()->setStyle(grid.horizontalHeader()->style());
        if (grid.testAttribute(Qt::WA_SetFont)) v->setFont(grid.font());
        v->horizontalHeader()->setSortIndicatorShown(grid.horizontalHeader()->isSortIndicatorShown());
    }
    second.setModel(&listed);
    secondPlain.setModel(&plainModel);
    const Measures secondKept = measure(second);
    const Measures secondAfter = measure(secondPlain);
    EXPECT_EQ(secondKept.widths, secondAfter.widths) << change.what << ", a grid made after";
    EXPECT_EQ(secondKept.hint, secondAfter.hint) << change.what << ", a grid made after";
}

INSTANTIATE_TEST_SUITE_P(Changes, BrowseHeadingMeasures, ::testing::Range<std::size_t>(0, std::size(kChanges)));

TEST(BrowseHeading, ClickableAndMarkingAsTheTablesOwn)
{
    kd::test::ensureApp();
    BrowseGrid grid;
    QTableView plain;
    EXPECT_EQ(grid.horizontalHeader()->sectionsClickable(), plain.horizontalHeader()->sectionsClickable());
    EXPECT_EQ(grid.horizontalHeader()->highlightSections(), plain.horizontalHeader()->highlightSections());
    EXPECT_EQ(grid.horizontalHeader()->orientation(), Qt::Horizontal);
    EXPECT_EQ(grid.horizontalHeader()->parent(), &grid);
}

}  // namespace
