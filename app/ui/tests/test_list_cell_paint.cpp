// The grids' cells drawn with their text laid out once must come out the
// very pixels the style's own drawing gives, whatever the cell holds.
#include <testsupport/app_environment.h>

#include <ui/browseview.h>
#include <ui/entrygrid.h>
#include <ui/list_cell_paint.h>

#include <dao/dao.h>

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QLinearGradient>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include <set>
#include <cstdio>

using namespace kd::ui;

namespace {

struct Cell {
    const char* text;
    Qt::Alignment align;
};

// One line of text every way it is placed, with what must go the style's way:
// too long for its column, two lines, nothing at all.
const Cell kCells[] = {
    {"RD-101", Qt::AlignLeft | Qt::AlignVCenter},
    {"1,25,000.00", Qt::AlignRight | Qt::AlignVCenter},
    {"Yes", Qt::AlignCenter},
    {"spaces after   ", Qt::AlignLeft | Qt::AlignVCenter},
    {"   spaces before", Qt::AlignRight | Qt::AlignVCenter},
    {"top", Qt::AlignLeft | Qt::AlignTop},
    {"bottom", Qt::AlignRight | Qt::AlignBottom},
    {"Shrimati Lakshmi Narayanan Venkataraman", Qt::AlignLeft | Qt::AlignVCenter},
    {"9999999999999999.99", Qt::AlignRight | Qt::AlignVCenter},
    {"two\nlines", Qt::AlignLeft | Qt::AlignVCenter},
    {"words that wrap", Qt::AlignRight | Qt::AlignVCenter},
    {"", Qt::AlignLeft | Qt::AlignVCenter},
    {"\u0915\u0932\u094d\u092f\u093e\u0923", Qt::AlignLeft | Qt::AlignVCenter},
};
constexpr int kColumns = 5;
// The last column shows one amount down the whole page, as a list's
// instalment column does: the same text in every row's colour and font,
// placed right in some rows and left in others.
constexpr int kSameColumn = kColumns - 1;

QImage shot(QTableView& v)
{
    v.viewport()->update();
    return v.viewport()->grab().toImage();
}

// The rows: each text in each column, a row selected, one red, one bold, one
// ticked, one disabled, one on a ground of its own, one on a see-through
// ground and one on a shaded ground, and a current cell with its focus frame.
void fill(QStandardItemModel& m)
{
    const int rows = static_cast<int>(std::size(kCells));
    m.setRowCount(rows);
    m.setColumnCount(kColumns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const Cell& cell = c == kSameColumn ? kCells[1] : kCells[static_cast<std::size_t>((r + c) % rows)];
            auto* item = new QStandardItem(QString::fromUtf8(cell.text));
            item->setTextAlignment(c == kSameColumn && r % 2 ? Qt::AlignLeft | Qt::AlignVCenter : cell.align);
            if (r == 2) item->setForeground(QBrush(Qt::red));
            if (r == 3) {
                QFont bold;
                bold.setBold(true);
                item->setFont(bold);
            }
            if (r == 4 && c == 1) {
                item->setCheckable(true);
                item->setCheckState(Qt::Checked);
            }
            if (r == 5) item->setEnabled(false);
            if (r == 7) item->setBackground(QColor(255, 250, 205));
            if (r == 8) item->setBackground(QColor(0, 0, 255, 60));
            if (r == 9) {
                QLinearGradient shade(0, 0, 50, 0);
                shade.setColorAt(0, Qt::white);
                shade.setColorAt(1, Qt::darkGreen);
                item->setBackground(shade);
            }
            m.setItem(r, c, item);
        }
}

void dress(QTableView& v, QStyle* style, bool wrap = false)
{
    v.setStyle(style);
    v.setAlternatingRowColors(true);
    v.setWordWrap(wrap);
    v.resize(760, 420);
    for (int c = 0; c < kColumns; ++c) v.setColumnWidth(c, 60 + 40 * c);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    v.selectionModel()->select(v.model()->index(1, 0),
                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    v.setCurrentIndex(v.model()->index(6, 2));
    v.setFocus();
}

class ListCellPaint : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        kd::test::ensureApp();
        style.reset(QStyleFactory::create(GetParam()));
        ASSERT_TRUE(style) << GetParam();
    }
    std::unique_ptr<QStyle> style;
};

TEST_P(ListCellPaint, EveryCellAsTheStyleDrawsIt)
{
    QStandardItemModel m;
    fill(m);
    // Each shot as its view has the focus, then as another window has it;
    // without word wrap and with it; text too long cut at its end, then at
    // its start and in its middle.
    const Qt::TextElideMode cuts[] = {Qt::ElideRight, Qt::ElideLeft, Qt::ElideMiddle};
    const char* cutNames[] = {"at its end", "at its start", "in its middle"};
    const auto shots = [&](QAbstractItemDelegate* delegate) {
        std::vector<QImage> out;
        for (Qt::TextElideMode cut : cuts) {
            for (bool wrap : {false, true}) {
                QTableView v;
                v.setModel(&m);
                v.setTextElideMode(cut);
                if (delegate) v.setItemDelegate(delegate);
                dress(v, style.get(), wrap);
                out.push_back(shot(v));
                QWidget other;
                other.show();
                other.activateWindow();
                QApplication::processEvents();
                out.push_back(shot(v));
            }
        }
        return out;
    };
    const std::vector<QImage> want = shots(nullptr);
    ListCellDelegate ours;
    const std::vector<QImage> got = shots(&ours);
    ASSERT_EQ(want.size(), got.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_TRUE(want[i] == got[i]) << GetParam() << (i % 2 ? " inactive" : " active") << (i % 4 < 2 ? "" : ", wrapped")
                                       << ", cut " << cutNames[i / 4];
}

// The two kit grids with their own delegates, editing columns and all,
// paint the same as with the plain delegate everywhere.
TEST_P(ListCellPaint, TheKitGridsPaintAsBefore)
{
    QStandardItemModel m;
    fill(m);
    BrowseGrid browse;
    browse.setModel(&m);
    dress(browse, style.get());
    const QImage browseOurs = shot(browse);
    browse.setItemDelegate(new QStyledItemDelegate(&browse));
    EXPECT_TRUE(shot(browse) == browseOurs) << "the list view's grid, " << GetParam();

    EntryGrid entry;
    // A serial column too narrow for its numbers, as a long list's is.
    entry.setColumns({{.name = "Sr", .caption = "Sr", .kind = EntryKind::Integer, .width = 4},
                      {.name = "Acnt_No", .caption = "A/c No", .kind = EntryKind::Text, .width = 8},
                      {.name = "Holder", .caption = "Holder", .kind = EntryKind::Text, .width = 6, .readOnly = true},
                      {.name = "Amount", .caption = "Amount", .kind = EntryKind::Money},
                      {.name = "On", .caption = "On", .kind = EntryKind::Date, .readOnly = true},
                      {.name = "Ticked", .caption = "Ticked", .kind = EntryKind::Tick}});
    std::vector<dao::RowValues> rows;
    for (int i = 0; i < 8; ++i)
        rows.push_back({{"Sr", 929873 + i},
                        {"Acnt_No", std::string("020") + std::to_string(4410 + i)},
                        {"Holder", std::string(i % 2 ? "Shrimati Lakshmi Narayanan" : "Asha")},
                        {"Amount", dao::Currency::parse(std::to_string(125000 * (i + 1)) + ".50").value()},
                        {"On", dao::Date::fromYmd(2026, 3, 1 + i)},
                        {"Ticked", i % 3 == 0}});
    entry.entryModel()->setRows(std::move(rows));
    entry.resize(620, 420);
    entry.setStyle(style.get());
    entry.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&entry));
    entry.setCurrentCell(3, 1);
    const QImage entryOurs = shot(entry);
    auto* plain = new QStyledItemDelegate(&entry);
    entry.setItemDelegate(plain);
    for (int c = 0; c < entry.entryModel()->columnCount(); ++c) entry.setItemDelegateForColumn(c, plain);
    EXPECT_TRUE(shot(entry) == entryOurs) << "the entry grid, " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Styles, ListCellPaint, ::testing::Values("Fusion", "Windows"));

// Counts what is drawn of a window.
struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Rows set on a shown grid (its row numbers widen, its headings move) are
// drawn in one round: nothing of it is left to draw on the next, and what
// shows then is what shows once it settles.
TEST(EntryGridDrawing, RowsSetAreDrawnInOneRound)
{
    kd::test::ensureApp();
    QWidget window;
    auto* grid = new EntryGrid(&window);
    grid->setColumns({{.name = "Deposit", .caption = "Deposit", .kind = EntryKind::Money},
                      {.name = "Incentive", .caption = "Incentive", .kind = EntryKind::Money}});
    grid->setColumnGroups({{"Total", "Deposit", "Incentive"}});
    grid->setGeometry(0, 0, 400, 120);
    window.resize(400, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();

    grid->entryModel()->setRows({{{"Deposit", dao::Currency::parse("125000.50").value()},
                                  {"Incentive", dao::Currency::parse("625.00").value()}}});
    QApplication::processEvents();
    const QImage first = window.grab().toImage();
    PaintCount count;
    qApp->installEventFilter(&count);
    QApplication::processEvents();
    qApp->removeEventFilter(&count);
    EXPECT_EQ(count.paints, 0);
    QTest::qWait(20);
    EXPECT_TRUE(window.grab().toImage() == first);
}

}  // namespace
