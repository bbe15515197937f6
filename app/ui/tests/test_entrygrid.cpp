#include "modes_table.h"

#include <testsupport/app_environment.h>
#include <testsupport/waits.h>

#include <ui/entrygrid.h>
#include <ui/gridmask.h>
#include <ui/libmisc.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/dao.h>
#include <dao/querydesc.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QFont>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <tuple>

using namespace kd::ui;
using kd::widgets::ScriptedAnswers;

namespace {

enum Col { cAcct, cHolder, cBalance, cAmount, cDate, cTick, cDetails };

// A lot-deposit work table of three accounts on a form with a Save button
// after the grid.
class EntryGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kd::test::ensureApp();
        ASSERT_TRUE(dir.isValid());
        ws = dao::Engine::instance().createWorkspace();
        db = ws.createDatabase(dir.filePath("lot.qdw").toStdString());
        auto def = db.createTableDef("LOTWORK");
        def.appendField(def.createField("Acct_No", dao::DataType::Text, 12));
        def.appendField(def.createField("Holder", dao::DataType::Text, 10));
        def.appendField(def.createField("Balance", dao::DataType::Currency));
        def.appendField(def.createField("Amount", dao::DataType::Currency));
        def.appendField(def.createField("Dep_Date", dao::DataType::Date));
        def.appendField(def.createField("Selected", dao::DataType::Boolean));
        db.appendTableDef(def);
        const char* accounts[] = {"RD-101", "RD-102", "RD-103"};
        const char* holders[] = {"Asha", "Bala", "Chitra"};
        for (int i = 0; i < 3; ++i)
            db.execute("INSERT INTO LOTWORK VALUES (?, ?, ?, ?, ?, ?)", dao::opt::None,
                       {accounts[i], holders[i], dao::Currency::fromWhole(1000 * (i + 1)), dao::Currency::fromWhole(100),
                        dao::Date::fromYmd(2024, 5, 1), false});

        auto* layout = new QVBoxLayout(&form);
        grid = new EntryGrid;
        saveButton = new QPushButton(QStringLiteral("Save"));
        layout->addWidget(grid);
        layout->addWidget(saveButton);
        grid->setColumns(columns());
        form.resize(800, 300);
        form.show();
        QApplication::setActiveWindow(&form);
        grid->setFocus();
    }

    static std::vector<EntryColumn> columns()
    {
        std::vector<EntryColumn> c(7);
        c[cAcct] = {.name = "Acct_No", .caption = "Account", .readOnly = true};
        c[cHolder] = {.name = "Holder", .caption = "Holder", .width = 12};
        c[cBalance] = {.name = "Balance", .caption = "Balance", .kind = EntryKind::Money, .readOnly = true};
        c[cAmount] = {.name = "Amount", .caption = "Amount", .kind = EntryKind::Money, .width = 12};
        c[cDate] = {.name = "Dep_Date", .caption = "Date", .kind = EntryKind::Date, .width = 10};
        c[cTick] = {.name = "Selected", .caption = "Sel", .kind = EntryKind::Tick};
        c[cDetails] = {.caption = "Details", .kind = EntryKind::Button, .buttonText = "..."};
        return c;
    }

    void open()
    {
        grid->setWorkTable(db, "LOTWORK", "Acct_No");
        settle();
    }

    static void settle() { ASSERT_TRUE(kd::test::passTimers(kd::ui::kTextEditorFocusDelayMs)); }  // the editors' deferred focus

    QModelIndex cell(int row, int col) const { return grid->model()->index(row, col); }

    // Puts the cursor on a cell and types over what its editor holds.
    QWidget* typeInto(int row, int col, const char* text)
    {
        grid->setCurrentIndex(cell(row, col));
        settle();
        auto* box = qobject_cast<QLineEdit*>(grid->openEditor());
        EXPECT_NE(box, nullptr) << "no editor at " << row << "," << col;
        if (!box)
            return nullptr;
        box->selectAll();
        QTest::keyClicks(box, text);
        return box;
    }

    // Enter, pressed wherever the focus is.
    static void pressEnter()
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key_Return);
        settle();
    }

    dao::Variant stored(const char* account, const char* field)
    {
        auto rs = db.openRecordset("SELECT * FROM LOTWORK WHERE Acct_No = ?", dao::RecordsetType::Snapshot,
                                   dao::opt::None, {account});
        EXPECT_FALSE(rs.eof()) << account;
        const dao::Variant v = rs.eof() ? dao::Variant() : rs[field];
        rs.close();
        return v;
    }

    void TearDown() override
    {
        delete grid;
        grid = nullptr;
        if (db && db.isOpen())
            db.close();
    }

    QTemporaryDir dir;
    dao::Workspace ws;
    dao::Database db;
    QWidget form;
    EntryGrid* grid = nullptr;
    QPushButton* saveButton = nullptr;
};

}  // namespace

TEST_F(EntryGridTest, ARefusedRowKeepsTheUserAndItsStoredRowWhileTheOthersAreStored)
{
    open();
    std::vector<int> checked;
    grid->setRowCheck([&](int row, dao::RowValues& v) {
        checked.push_back(row);
        if (v["Amount"].toCurrency() > dao::Currency::fromWhole(10000))
            return RowVerdict::refuse("Amount above 10,000 for " + v["Acct_No"].toString() + ".");
        return RowVerdict::accept();
    });
    ScriptedAnswers answers;

    // Row 1: accepted when Enter leaves it past its last cell.
    typeInto(0, cAmount, "2500");
    pressEnter();  // to the date
    pressEnter();  // to the tick
    pressEnter();  // out of the row
    EXPECT_EQ(grid->currentIndex(), cell(1, cHolder));
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(stored("RD-101", "Amount").toCurrency(), dao::Currency::fromWhole(2500));

    // Row 2: refused, with its message, when an arrow key leaves it.
    QWidget* box = typeInto(1, cAmount, "15000");
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Down);
    settle();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Amount above 10,000 for RD-102.");
    EXPECT_EQ(answers.last().style & kd::widgets::msgbox::IconMask, kd::widgets::msgbox::Exclamation);
    EXPECT_EQ(grid->currentIndex(), cell(1, cAmount));
    ASSERT_NE(grid->openEditor(), nullptr);  // back in the cell to put it right
    EXPECT_EQ(stored("RD-102", "Amount").toCurrency(), dao::Currency::fromWhole(100));
    EXPECT_TRUE(grid->entryModel()->isRowChanged(1));

    // A click on another row is refused the same way.
    const QRect other = grid->visualRect(cell(2, cHolder));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, other.center());
    settle();
    EXPECT_EQ(answers.count(), 2u);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(stored("RD-102", "Amount").toCurrency(), dao::Currency::fromWhole(100));

    // Put right, the row goes through and is stored.
    box = typeInto(1, cAmount, "9000");
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Down);
    settle();
    EXPECT_EQ(answers.count(), 2u);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(stored("RD-102", "Amount").toCurrency(), dao::Currency::fromWhole(9000));
    EXPECT_FALSE(grid->entryModel()->isRowChanged(1));
    EXPECT_EQ(checked, (std::vector<int>{0, 1, 1, 1}));
    EXPECT_EQ(stored("RD-103", "Amount").toCurrency(), dao::Currency::fromWhole(100));  // never touched
}

TEST_F(EntryGridTest, EnterWalksTheEditableCellsThenLeavesTheGrid)
{
    open();
    EXPECT_EQ(grid->currentIndex(), cell(0, cHolder));  // the first editable cell
    std::vector<std::pair<int, int>> walked;
    for (int i = 0; i < 12; ++i) {
        const QModelIndex at = grid->currentIndex();
        walked.emplace_back(at.row(), at.column());
        if (at.column() == cAmount) {
            // The editor over the cell carries the form's focus colour.
            auto* box = qobject_cast<kd::widgets::RealBox*>(grid->openEditor());
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(box->FillColor(), modLibMisc::kFocusColour);
        }
        pressEnter();
    }
    const std::vector<std::pair<int, int>> expected{
        {0, cHolder}, {0, cAmount}, {0, cDate}, {0, cTick}, {1, cHolder}, {1, cAmount},
        {1, cDate},   {1, cTick},   {2, cHolder}, {2, cAmount}, {2, cDate}, {2, cTick}};
    EXPECT_EQ(walked, expected);
    EXPECT_TRUE(saveButton->hasFocus());  // past the last cell the grid is left

    // Shift+Tab walks back over the same cells.
    grid->setFocus();
    grid->setCurrentIndex(cell(1, cHolder));
    settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(grid->currentIndex(), cell(0, cTick));
}

TEST_F(EntryGridTest, AMoneyCellStoresTheExactAmountTyped)
{
    open();
    const struct {
        const char* typed;
        std::int64_t units;
    } cases[] = {{"1234.56", 12345600}, {"0.07", 700}, {"98765432.19", 987654321900}, {"5", 50000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_NE(typeInto(0, cAmount, c.typed), nullptr);
        ASSERT_TRUE(grid->commitRow());
        const dao::Variant v = stored("RD-101", "Amount");
        EXPECT_EQ(v.type(), dao::VarType::Currency);
        EXPECT_EQ(v.toCurrency().units(), c.units);
    }
}

TEST_F(EntryGridTest, ADateTypedAsDigitsIsStoredAsThatDay)
{
    open();
    ScriptedAnswers answers;
    ASSERT_NE(typeInto(2, cDate, "15062024"), nullptr);
    pressEnter();
    EXPECT_EQ(grid->currentIndex(), cell(2, cTick));
    EXPECT_EQ(grid->model()->index(2, cDate).data().toString(), QStringLiteral("15/06/2024"));
    pressEnter();  // leaves the row: stored
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(stored("RD-103", "Dep_Date").toDate(), dao::Date::fromYmd(2024, 6, 15));

    // A day that does not exist is refused by the grid itself, before the form's check.
    bool formChecked = false;
    grid->setRowCheck([&](int, dao::RowValues&) {
        formChecked = true;
        return RowVerdict::accept();
    });
    ASSERT_NE(typeInto(1, cDate, "31022024"), nullptr);
    EXPECT_FALSE(grid->commitRow());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter a valid date in Date.");
    EXPECT_FALSE(formChecked);
    EXPECT_EQ(stored("RD-102", "Dep_Date").toDate(), dao::Date::fromYmd(2024, 5, 1));
}

TEST_F(EntryGridTest, TheTickHeadingTicksAllRowsThenUnticksThem)
{
    open();
    grid->setStoreOnLeave(false);
    QSignalSpy ticked(grid, &EntryGrid::allTicked);
    QHeaderView* header = grid->horizontalHeader();
    const QPoint tickHeading(header->sectionViewportPosition(cTick) + header->sectionSize(cTick) / 2,
                             header->height() / 2);
    auto ticks = [&] {
        std::vector<bool> out;
        for (int r = 0; r < 3; ++r)
            out.push_back(grid->model()->index(r, cTick).data(Qt::CheckStateRole).toInt() == Qt::Checked);
        return out;
    };

    // Space ticks the current cell; the heading then ticks the rest.
    grid->setCurrentIndex(cell(1, cTick));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(ticks(), (std::vector<bool>{false, true, false}));

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, tickHeading);
    EXPECT_EQ(ticks(), (std::vector<bool>{true, true, true}));
    ASSERT_EQ(ticked.count(), 1);
    EXPECT_EQ(ticked.at(0).at(0).toInt(), int(cTick));
    EXPECT_TRUE(ticked.at(0).at(1).toBool());

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, tickHeading);
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false, false}));
    ASSERT_EQ(ticked.count(), 2);
    EXPECT_FALSE(ticked.at(1).at(1).toBool());

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, tickHeading);
    ASSERT_TRUE(grid->save());
    for (const char* acct : {"RD-101", "RD-102", "RD-103"})
        EXPECT_TRUE(stored(acct, "Selected").toBool()) << acct;
}

// A window reads its entry grid's cells as it would a table widget's: the
// shown text (money grouped, a date dd/mm/yyyy), a tick, nothing outside the rows,
// and the current cell set by row and column.
namespace {

// A lot row as a form keeps it: the grid's columns, an id the grid never
// shows, and a note that is no column at all.
struct EgLotRecord {
    std::int32_t id = 0;
    std::string acct, holder;
    dao::Currency balance, amount;
    dao::Date date;
    bool selected = false;
    std::string note;

    static const dao::RowMap<EgLotRecord>& rowMap()
    {
        using R = EgLotRecord;
        static const dao::RowMap<R> map = dao::RowMap<R>()
                                              .add("Lot_Id", &R::id)
                                              .add("Acct_No", &R::acct)
                                              .add("Holder", &R::holder)
                                              .add("Balance", &R::balance)
                                              .add("Amount", &R::amount)
                                              .add("Dep_Date", &R::date)
                                              .add("Selected", &R::selected);
        return map;
    }
};

}  // namespace

TEST_F(EntryGridTest, RecordsFillTheRowsAndARowReadsBackIntoItsRecordAsEdited)
{
    std::vector<EgLotRecord> lots(2);
    lots[0] = {7, "RD-201", "Devi", dao::Currency::fromWhole(2500), dao::Currency::fromWhole(50),
               dao::Date::fromYmd(2026, 12, 1), true, ""};
    lots[1] = {9, "RD-202", "Esha", dao::Currency::fromWhole(120000), dao::Currency(), dao::Date::fromYmd(2026, 11, 30),
               false, ""};
    std::vector<dao::RowValues> storedRows;
    grid->setRowStore([&](int, const dao::RowValues& v) { storedRows.push_back(v); });
    grid->entryModel()->setRecords(lots, EgLotRecord::rowMap());
    settle();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, cAcct)->text().toStdString(), "RD-201");
    EXPECT_EQ(grid->item(1, cBalance)->text().toStdString(), "1,20,000.00");
    EXPECT_EQ(grid->item(1, cDate)->text().toStdString(), "30/11/2026");
    EXPECT_EQ(grid->item(0, cTick)->checkState(), Qt::Checked);
    EXPECT_EQ(grid->entryModel()->value(1, "Lot_Id").toLong(), 9) << "an unshown column stays with its row";

    typeInto(1, cAmount, "75.25");
    ASSERT_TRUE(grid->commitRow());
    ASSERT_EQ(storedRows.size(), 1u) << "the edited row is stored";

    EgLotRecord into;
    into.note = "kept";
    const EgLotRecord back = grid->entryModel()->record(1, EgLotRecord::rowMap(), into);
    EXPECT_EQ(back.id, 9);
    EXPECT_EQ(back.holder, "Esha");
    EXPECT_EQ(back.amount, dao::Currency::fromUnits(752500));
    EXPECT_EQ(back.date, dao::Date::fromYmd(2026, 11, 30));
    EXPECT_FALSE(back.selected);
    EXPECT_EQ(back.note, "kept") << "a member no column fills is left as given";

    EgLotRecord extra{11, "RD-203", "Farah", dao::Currency::fromWhole(10), dao::Currency::fromWhole(10),
                      dao::Date::fromYmd(2026, 12, 17), false, ""};
    const int added = grid->entryModel()->appendRecord(extra, EgLotRecord::rowMap());
    EXPECT_EQ(added, 2);
    EXPECT_EQ(grid->item(2, cHolder)->text().toStdString(), "Farah");

    extra.holder = "Gita";
    extra.selected = true;
    grid->entryModel()->setRecord(2, EgLotRecord::rowMap(), extra);
    EXPECT_TRUE(grid->entryModel()->isRowChanged(2)) << "a record put in changes the row as typing would";
    EXPECT_EQ(grid->item(2, cHolder)->text().toStdString(), "Gita");
    EXPECT_EQ(grid->item(2, cTick)->checkState(), Qt::Checked);
}

TEST_F(EntryGridTest, CellsReadAsShownAndTheCurrentCellIsSetByRowAndColumn)
{
    db.execute("UPDATE LOTWORK SET Balance = ?, Selected = ? WHERE Acct_No = 'RD-103'", dao::opt::None,
               {dao::Currency::fromWhole(123456), true});
    open();
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(1, cHolder)->text().toStdString(), "Bala");
    EXPECT_EQ(grid->item(2, cBalance)->text().toStdString(), "1,23,456.00");
    EXPECT_EQ(grid->item(0, cDate)->text().toStdString(), "01/05/2024");
    EXPECT_EQ(grid->item(2, cTick)->checkState(), Qt::Checked);
    EXPECT_EQ(grid->item(1, cTick)->checkState(), Qt::Unchecked);
    EXPECT_EQ(grid->item(2, cTick)->text().toStdString(), "");
    EXPECT_FALSE(grid->item(3, cHolder).has_value());
    EXPECT_FALSE(grid->item(0, 7).has_value());
    EXPECT_FALSE(grid->item(-1, 0).has_value());

    QSignalSpy moved(grid->selectionModel(), &QItemSelectionModel::currentChanged);
    grid->setCurrentCell(2, cAcct);
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->currentIndex().column(), int(cAcct));
    EXPECT_EQ(moved.count(), 1);
    grid->setCurrentCell(5, cAcct);
    EXPECT_EQ(grid->currentRow(), 2) << "a row outside the grid leaves the current one";
    EXPECT_EQ(moved.count(), 1);
}

// A money column with a pattern groups its digits unless told to keep them as they stand.
TEST_F(EntryGridTest, AMoneyColumnNotGroupedShowsItsPatternsDigits)
{
    db.execute("UPDATE LOTWORK SET Balance = ? WHERE Acct_No = 'RD-103'", dao::opt::None, {dao::Currency::fromWhole(123456)});
    std::vector<EntryColumn> c = columns();
    c[cBalance].format = "######.00";
    c[cAmount].format = "######.00";
    c[cBalance].grouped = false;
    grid->setColumns(c);
    open();
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(2, cBalance)->text().toStdString(), "123456.00");
    EXPECT_EQ(grid->item(0, cBalance)->text().toStdString(), "1000.00");
    EXPECT_EQ(grid->item(2, cAmount)->text().toStdString(), "100.00");
    db.execute("UPDATE LOTWORK SET Amount = ? WHERE Acct_No = 'RD-101'", dao::opt::None, {dao::Currency::fromWhole(250000)});
    open();
    EXPECT_EQ(grid->item(0, cAmount)->text().toStdString(), "2,50,000.00") << "the grid's default groups";
}

TEST_F(EntryGridTest, ThePickedRowsAreThoseWithACellOrTheirHeadingSelectedEachOnceInOrder)
{
    open();
    ASSERT_EQ(grid->rowCount(), 3);
    QItemSelectionModel* s = grid->selectionModel();
    s->clearSelection();
    EXPECT_TRUE(grid->pickedRows().empty());
    s->select(cell(2, cHolder), QItemSelectionModel::Select);
    s->select(cell(2, cBalance), QItemSelectionModel::Select);
    EXPECT_EQ(grid->pickedRows(), (std::vector<int>{2})) << "two cells of one row pick it once";
    s->select(cell(0, cAcct), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(grid->pickedRows(), (std::vector<int>{0, 2})) << "top to bottom, whatever order they were picked in";
    s->clearSelection();
    EXPECT_TRUE(grid->pickedRows().empty());
}

TEST_F(EntryGridTest, TheTickedRowsAreTheOnesTickedNowAndANullTickIsNone)
{
    open();
    grid->setStoreOnLeave(false);
    EntryGridModel* m = grid->entryModel();
    EXPECT_TRUE(m->tickedRows("Selected").empty());
    grid->setCurrentIndex(cell(2, cTick));
    QTest::keyClick(grid, Qt::Key_Space);
    m->setValue(1, "Selected", dao::Variant(dao::Null));
    EXPECT_EQ(m->tickedRows("Selected"), (std::vector<int>{2}));
    m->setValue(0, "Selected", true);
    EXPECT_EQ(m->tickedRows("Selected"), (std::vector<int>{0, 2}));
    QTest::keyClick(grid, Qt::Key_Space);  // row 2 unticked again
    EXPECT_EQ(m->tickedRows("Selected"), (std::vector<int>{0}));
}

TEST_F(EntryGridTest, ATickClickedOnARowNotCurrentIsStoredWhenTheRowIsLeft)
{
    open();
    // As after rows are set: no cell is current yet.
    grid->selectionModel()->clearCurrentIndex();
    QStyleOptionViewItem opt;
    opt.initFrom(grid->viewport());
    opt.rect = grid->visualRect(cell(1, cTick));
    opt.features = QStyleOptionViewItem::HasCheckIndicator;
    opt.checkState = Qt::Unchecked;
    opt.widget = grid;
    const QRect box = grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, grid);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box.center());
    ASSERT_EQ(cell(1, cTick).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(grid->currentIndex(), cell(1, cTick));

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell(2, cAcct)).center());
    EXPECT_TRUE(stored("RD-102", "Selected").toBool());
    EXPECT_FALSE(grid->entryModel()->isRowChanged(1));
}

TEST_F(EntryGridTest, AnotherHeadingSortsTheRowsAndTheCurrentRowGoesWithThem)
{
    open();
    grid->entryModel()->setValue(0, "Amount", dao::Currency::fromWhole(700));
    grid->entryModel()->setValue(1, "Amount", dao::Currency::fromWhole(50));
    grid->entryModel()->setValue(2, "Amount", dao::Currency::fromWhole(300));
    grid->setCurrentIndex(cell(0, cHolder));  // Asha's row
    QHeaderView* header = grid->horizontalHeader();
    const QPoint amountHeading(header->sectionViewportPosition(cAmount) + 5, header->height() / 2);
    auto accounts = [&] {
        QStringList out;
        for (int r = 0; r < 3; ++r)
            out << grid->model()->index(r, cAcct).data().toString();
        return out;
    };

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, amountHeading);
    EXPECT_EQ(accounts(), (QStringList{"RD-102", "RD-103", "RD-101"}));
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->model()->index(2, cAmount).data().toString(), QStringLiteral("700.00"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, amountHeading);
    EXPECT_EQ(accounts(), (QStringList{"RD-101", "RD-103", "RD-102"}));

    // Rows written after the sort still reach their own records.
    ASSERT_TRUE(grid->save());
    EXPECT_EQ(stored("RD-101", "Amount").toCurrency(), dao::Currency::fromWhole(700));
    EXPECT_EQ(stored("RD-102", "Amount").toCurrency(), dao::Currency::fromWhole(50));
    EXPECT_EQ(stored("RD-103", "Amount").toCurrency(), dao::Currency::fromWhole(300));
}

// A cell check works on each cell as it is left: it fills in the row at once,
// and a refusal keeps the cell in editing with what was typed until it is
// put right, even when it is left again unchanged.
TEST_F(EntryGridTest, ACellCheckRunsAsEachChangedCellIsLeft)
{
    open();
    ScriptedAnswers answers;
    std::vector<int> checkedColumns;
    grid->setCellCheck([&](int, int column, dao::RowValues& v) {
        checkedColumns.push_back(column);
        if (v["Amount"].toCurrency() > dao::Currency::fromWhole(500))
            return RowVerdict::refuse("Too much");
        v["Holder"] = std::string("Paid");
        return RowVerdict::accept();
    });
    QWidget* box = typeInto(0, cAmount, "900");
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Too much");
    EXPECT_EQ(grid->currentIndex(), cell(0, cAmount));
    ASSERT_NE(grid->openEditor(), nullptr);
    EXPECT_EQ(grid->model()->index(0, cHolder).data().toString(), QStringLiteral("Asha")) << "nothing filled in";
    // Left again as it stands: asked again.
    QTest::keyClick(grid->openEditor(), Qt::Key_Tab);
    EXPECT_EQ(answers.count(), 2u);
    qobject_cast<QLineEdit*>(grid->openEditor())->selectAll();
    QTest::keyClicks(grid->openEditor(), "200");
    QTest::keyClick(grid->openEditor(), Qt::Key_Tab);
    EXPECT_EQ(answers.count(), 2u);
    EXPECT_EQ(grid->currentIndex(), cell(0, cDate)) << "accepted: on to the next cell";
    EXPECT_EQ(grid->model()->index(0, cHolder).data().toString(), QStringLiteral("Paid")) << "filled in at once";
    EXPECT_TRUE(grid->entryModel()->isRowChanged(0)) << "the row is stored only when it is left";
    // A cell left unchanged is not checked.
    const std::size_t checks = checkedColumns.size();
    QTest::keyClick(grid->openEditor() ? grid->openEditor() : static_cast<QWidget*>(grid), Qt::Key_Tab);
    EXPECT_EQ(checkedColumns.size(), checks);
    EXPECT_EQ(checkedColumns, (std::vector<int>{cAmount, cAmount, cAmount}));
}

// Commas that group no digits name no amount: the cell keeps the text as
// typed and the row is refused with the kit's message, whatever the form
// checks; a grouping the box itself shows is read as it stands.
TEST_F(EntryGridTest, AnAmountWithCommasOutOfPlaceIsRefusedNotReadAsAnother)
{
    open();
    ScriptedAnswers answers;
    std::size_t told = 0;
    for (const char* typed : {"1,0.0", "2,40"}) {
        QWidget* box = typeInto(0, cAmount, typed);
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Down);
        settle();
        ASSERT_EQ(answers.count(), ++told) << typed;
        EXPECT_EQ(answers.last().text, "Enter a valid amount in Amount.");
        EXPECT_EQ(grid->currentIndex().row(), 0) << typed;
        EXPECT_EQ(grid->entryModel()->displayText(0, cAmount).toStdString(), typed);
        EXPECT_EQ(stored("RD-101", "Amount").toCurrency(), dao::Currency::fromWhole(100)) << typed;
    }
    QWidget* box = typeInto(0, cAmount, "1,500");
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Down);
    settle();
    EXPECT_EQ(answers.count(), told);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(stored("RD-101", "Amount").toCurrency(), dao::Currency::fromWhole(1500));
}

// The message names the column by its caption, with one stop at the end
// whether the caption has its own or ends in blanks.
class EntryGridCaptionTest : public EntryGridTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(EntryGridCaptionTest, TheRefusalNamesTheColumnWithOneStop)
{
    std::vector<EntryColumn> c = columns();
    c[cAmount].caption = GetParam().first;
    grid->setColumns(c);
    open();
    ScriptedAnswers answers;
    QWidget* box = typeInto(0, cAmount, "1e3");
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Down);
    settle();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Captions, EntryGridCaptionTest,
                         ::testing::Values(std::pair{"Recv. Amt.", "Enter a valid amount in Recv. Amt."},
                                           std::pair{"Amount   ", "Enter a valid amount in Amount."}));

// A cell holding text that is no amount is refused with the kit's message
// when left and never handed to the form's check, whose rules work with
// amounts: "1.2.3" is not 1.23, "1e3" not 13.
TEST_F(EntryGridTest, ACellThatIsNoAmountIsRefusedBeforeTheFormsCheck)
{
    open();
    ScriptedAnswers answers;
    int checks = 0;
    grid->setCellCheck([&](int, int, dao::RowValues& v) {
        ++checks;
        v["Holder"] = std::string("Paid ") + v["Amount"].toCurrency().toString();
        return RowVerdict::accept();
    });
    std::size_t told = 0;
    for (const char* typed : {"1.2.3", "1e3", "-500", "99999999999999"}) {
        QWidget* box = typeInto(0, cAmount, typed);
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_EQ(answers.count(), ++told) << typed;
        EXPECT_EQ(answers.last().text, "Enter a valid amount in Amount.");
        EXPECT_EQ(grid->currentIndex(), cell(0, cAmount)) << typed;
        EXPECT_EQ(grid->entryModel()->displayText(0, cAmount).toStdString(), typed);
    }
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(grid->model()->index(0, cHolder).data().toString(), QStringLiteral("Asha"));
    qobject_cast<QLineEdit*>(grid->openEditor())->selectAll();
    QTest::keyClicks(grid->openEditor(), "250/-");
    QTest::keyClick(grid->openEditor(), Qt::Key_Tab);
    EXPECT_EQ(answers.count(), told);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(grid->model()->index(0, cHolder).data().toString(), QStringLiteral("Paid 250"));
}

// The focus leaving the editor (a click elsewhere: the delegate closes it)
// checks the cell as a key does.
TEST_F(EntryGridTest, ACellLeftByTheFocusIsCheckedToo)
{
    open();
    ScriptedAnswers answers;
    grid->setCellCheck([&](int, int, dao::RowValues& v) {
        if (v["Amount"].toCurrency() > dao::Currency::fromWhole(500)) return RowVerdict::refuse("Too much");
        v["Holder"] = std::string("Paid");
        return RowVerdict::accept();
    });
    const auto focusLeaves = [&](QWidget* box) {
        QAbstractItemDelegate* d = grid->itemDelegateForColumn(cAmount);
        if (!d) d = grid->itemDelegate();
        emit d->commitData(box);
        emit d->closeEditor(box, QAbstractItemDelegate::NoHint);
    };
    QWidget* box = typeInto(0, cAmount, "900");
    ASSERT_NE(box, nullptr);
    focusLeaves(box);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Too much");
    ASSERT_NE(grid->openEditor(), nullptr) << "refused: the cell stays in editing";
    EXPECT_EQ(grid->model()->index(0, cHolder).data().toString(), QStringLiteral("Asha"));
    qobject_cast<QLineEdit*>(grid->openEditor())->selectAll();
    QTest::keyClicks(grid->openEditor(), "200");
    focusLeaves(grid->openEditor());
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(grid->openEditor(), nullptr);
    EXPECT_EQ(grid->model()->index(0, cHolder).data().toString(), QStringLiteral("Paid")) << "filled in at once";
}

// A button clicked with the mouse out of a refused cell (OK) is told once,
// by the cell: the message takes the click, so the button neither acts on
// the refused cell nor tells it again. Once the cell is mended, the click acts.
TEST_F(EntryGridTest, AClickOnAButtonOutOfARefusedCellIsToldOnceAndDoesNotAct)
{
    open();
    ScriptedAnswers answers;
    grid->setCellCheck([&](int, int, dao::RowValues& v) {
        return v["Amount"].toCurrency() > dao::Currency::fromWhole(500) ? RowVerdict::refuse("Too much")
                                                                        : RowVerdict::accept();
    });
    int saved = 0;
    QObject::connect(saveButton, &QPushButton::clicked, [&] { ++saved; });
    ASSERT_NE(typeInto(0, cAmount, "900"), nullptr);
    QTest::mouseClick(saveButton, Qt::LeftButton);
    ASSERT_TRUE(kd::test::passTimers(0));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Too much");
    EXPECT_EQ(saved, 0);
    ASSERT_NE(grid->openEditor(), nullptr) << "refused: the cell stays in editing";
    qobject_cast<QLineEdit*>(grid->openEditor())->selectAll();
    QTest::keyClicks(grid->openEditor(), "200");
    QTest::mouseClick(saveButton, Qt::LeftButton);
    ASSERT_TRUE(kd::test::passTimers(0));
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(saved, 1);
}

// A button that only closes takes nothing from a refused cell: clicked out
// of it, nothing is told and the button acts (the form's Cancel asks its own).
TEST_F(EntryGridTest, AClickOnCancelOutOfARefusedCellActsUntold)
{
    open();
    ScriptedAnswers answers;
    grid->setCellCheck([&](int, int, dao::RowValues&) { return RowVerdict::refuse("Too much"); });
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    form.layout()->addWidget(cancel);
    int cancelled = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancelled; });
    ASSERT_NE(typeInto(0, cAmount, "900"), nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(kd::test::passTimers(0));
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(EntryGridTest, OnAGridWhoseHeadingsChooseAClickChoosesOrTakesOffItsColumn)
{
    open();
    grid->setHeadingsChoose(true);
    QHeaderView* header = grid->horizontalHeader();
    const auto clickHeading = [&](int col) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(col) + 5, header->height() / 2));
    };
    const auto accounts = [&] {
        QStringList out;
        for (int r = 0; r < 3; ++r)
            out << grid->model()->index(r, cAcct).data().toString();
        return out;
    };
    const QStringList before = accounts();
    clickHeading(cAmount);
    clickHeading(cHolder);
    EXPECT_EQ(accounts(), before) << "the rows are not sorted";
    EXPECT_EQ(grid->chosenColumns(), (std::vector<int>{cHolder, cAmount})) << "in column order";
    EXPECT_TRUE(grid->model()->headerData(cAmount, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(grid->model()->headerData(cAcct, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    clickHeading(cAmount);
    EXPECT_EQ(grid->chosenColumns(), std::vector<int>{cHolder});
    EXPECT_FALSE(grid->model()->headerData(cAmount, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    // The tick heading still ticks every row.
    clickHeading(cTick);
    EXPECT_EQ(grid->chosenColumns(), std::vector<int>{cHolder});
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(grid->entryModel()->value(r, "Selected").toBool());
}

TEST_F(EntryGridTest, ASaveStoresEveryChangedRowInOneTransaction)
{
    open();
    grid->setStoreOnLeave(false);
    bool failOnSecond = true;
    std::vector<int> storedRows;
    grid->setRowStore([&](int row, const dao::RowValues& v) {
        if (failOnSecond && !storedRows.empty())
            throw dao::Error(3022, "test", "The changes were not successful.");
        db.execute("UPDATE LOTWORK SET Amount = ? WHERE Acct_No = ?", dao::opt::None,
                   {v.at("Amount"), v.at("Acct_No")});
        storedRows.push_back(row);
    });
    ScriptedAnswers answers;

    ASSERT_NE(typeInto(0, cAmount, "111"), nullptr);
    QTest::keyClick(grid->openEditor(), Qt::Key_Down);  // leaving only checks the row
    settle();
    EXPECT_EQ(stored("RD-101", "Amount").toCurrency(), dao::Currency::fromWhole(100));
    ASSERT_NE(typeInto(2, cAmount, "333"), nullptr);

    EXPECT_FALSE(grid->save());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "The changes were not successful.");
    // The first row's write went back with the second's failure.
    EXPECT_EQ(stored("RD-101", "Amount").toCurrency(), dao::Currency::fromWhole(100));
    EXPECT_EQ(grid->entryModel()->changedRows(), (std::vector<int>{0, 2}));

    // A row its check refuses stops the save before anything is written.
    grid->setRowCheck([](int row, dao::RowValues&) {
        return row == 2 ? RowVerdict::refuse("Row three is not ready.") : RowVerdict::accept();
    });
    failOnSecond = false;
    storedRows.clear();
    EXPECT_FALSE(grid->save());
    EXPECT_EQ(answers.last().text, "Row three is not ready.");
    EXPECT_TRUE(storedRows.empty());
    EXPECT_EQ(grid->currentIndex().row(), 2);

    grid->setRowCheck({});
    EXPECT_TRUE(grid->save());
    EXPECT_EQ(storedRows, (std::vector<int>{0, 2}));
    EXPECT_EQ(stored("RD-101", "Amount").toCurrency(), dao::Currency::fromWhole(111));
    EXPECT_EQ(stored("RD-103", "Amount").toCurrency(), dao::Currency::fromWhole(333));
    EXPECT_TRUE(grid->entryModel()->changedRows().empty());
    EXPECT_EQ(answers.count(), 2u);
}

// Saved inside a transaction its caller holds, a failed store is told once
// that transaction has ended, whichever way it ends.
TEST_F(EntryGridTest, AFailedStoreInsideACallersTransactionIsToldAfterIt)
{
    open();
    grid->setStoreOnLeave(false);
    grid->setRowStore([](int, const dao::RowValues&) {
        throw dao::Error(3022, "test", "The changes were not successful.");
    });
    ScriptedAnswers answers;
    std::vector<bool> openWhenShown;
    answers.onMessage([&](const kd::widgets::Message&) { openWhenShown.push_back(dao::anyTransactionOpen()); });
    ASSERT_NE(typeInto(0, cAmount, "111"), nullptr);
    for (bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        answers.clear();
        ws.beginTrans();
        EXPECT_FALSE(grid->save());
        EXPECT_EQ(answers.count(), 0u);
        if (commit)
            ws.commitTrans();
        else
            ws.rollback();
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "The changes were not successful.");
        EXPECT_EQ(answers.last().style, kd::widgets::msgbox::OKOnly | kd::widgets::msgbox::Critical);
        EXPECT_EQ(grid->entryModel()->changedRows(), (std::vector<int>{0}));
    }
    EXPECT_EQ(openWhenShown, (std::vector<bool>{false, false}));
}

TEST_F(EntryGridTest, AButtonCellReportsItsRowAndColumn)
{
    open();
    QSignalSpy clicks(grid, &EntryGrid::buttonClicked);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell(2, cDetails)).center());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);
    EXPECT_EQ(clicks.at(0).at(1).toInt(), int(cDetails));
    EXPECT_EQ(grid->model()->index(2, cDetails).data().toString(), QStringLiteral("..."));

    grid->setCurrentIndex(cell(0, cDetails));
    QTest::keyClick(grid, Qt::Key_Space);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks.at(1).at(0).toInt(), 0);
}

TEST_F(EntryGridTest, ACellGivenColoursIsDrawnInThemAndTheOthersInTheGridsOwn)
{
    open();
    // The balance of the second account stands out, as a legend would explain.
    grid->entryModel()->setCellColours([](int row, int column) -> std::optional<EntryGridModel::CellColours> {
        if (row == 1 && column == cBalance) return EntryGridModel::CellColours{Qt::blue, QColor(255, 255, 192)};
        return std::nullopt;
    });
    EXPECT_EQ(cell(1, cBalance).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(cell(1, cBalance).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 192));
    EXPECT_FALSE(cell(0, cBalance).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(cell(1, cAmount).data(Qt::ForegroundRole).isValid());
}

TEST_F(EntryGridTest, ATextCellKeepsToItsFieldSizeAndRevertingPutsTheStoredRowBack)
{
    open();
    QWidget* box = typeInto(1, cHolder, "Balasubramaniam");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit*>(box)->maxLength(), 10);
    pressEnter();
    EXPECT_EQ(grid->model()->index(1, cHolder).data().toString(), QStringLiteral("Balasubram"));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("*"));

    // Escape closes the amount's editor, a second Escape puts the row back.
    ASSERT_NE(grid->openEditor(), nullptr);
    QTest::keyClick(grid->openEditor(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_EQ(grid->openEditor(), nullptr);
    EXPECT_TRUE(grid->entryModel()->isRowChanged(1));
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(grid->model()->index(1, cHolder).data().toString(), QStringLiteral("Bala"));
    EXPECT_FALSE(grid->entryModel()->isRowChanged(1));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
    pressEnter();
    EXPECT_EQ(grid->currentIndex(), cell(1, cDate));  // nothing to check on the way
    EXPECT_EQ(stored("RD-102", "Holder").toString(), "Bala");
}

TEST_F(EntryGridTest, ATextCellWithChoicesCompletesWhatIsTypedToTheEntryAsListed)
{
    std::vector<EntryColumn> c = columns();
    c[cHolder].choices = {"Asha", "Bala", "Chitra"};
    grid->setColumns(c);
    open();
    struct Case {
        int row;
        const char* typed;
        const char* kept;
    };
    // Completed from its beginning, an entry in another case as listed, other text as typed.
    const std::vector<Case> cases = {{0, "ch", "Chitra"}, {1, "ASHA", "Asha"}, {2, "Bo", "Bo"}};
    for (const Case& k : cases) {
        ASSERT_NE(typeInto(k.row, cHolder, k.typed), nullptr);
        pressEnter();
        EXPECT_EQ(grid->entryModel()->value(k.row, "Holder").toString(), k.kept) << k.typed;
    }
}

// Space on a cell whose column asks for it, and Alt+Down on any cell with
// choices, opens the whole list; elsewhere Space is typed.
TEST_F(EntryGridTest, SpaceOrAltDownOpensTheChoicesOfACellThatAsksAndAPickFillsIt)
{
    struct Case {
        bool spaceOpens;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool listOpens;
        const char* kept;  // after Down, Down, Enter
    };
    const std::vector<Case> cases = {
        {true, Qt::Key_Space, Qt::NoModifier, true, "Bala"},
        {false, Qt::Key_Down, Qt::AltModifier, true, "Bala"},
        {false, Qt::Key_Space, Qt::NoModifier, false, "Ch"},
    };
    for (const Case& k : cases) {
        std::vector<EntryColumn> c = columns();
        c[cHolder].choices = {"Asha", "Bala", "Chitra"};
        c[cHolder].spaceOpensChoices = k.spaceOpens;
        grid->setColumns(c);
        open();
        QWidget* box = typeInto(0, cHolder, "Ch");
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, k.key, k.modifiers);
        settle();
        auto* line = qobject_cast<QLineEdit*>(grid->openEditor());
        ASSERT_NE(line, nullptr);
        ASSERT_NE(line->completer(), nullptr);
        QAbstractItemView* popup = line->completer()->popup();
        // An inline completer has no list until one is opened.
        EXPECT_EQ(popup && popup->isVisible(), k.listOpens) << k.spaceOpens;
        if (k.listOpens && popup) {
            EXPECT_EQ(popup->model()->rowCount(), 3) << "the whole list, not only what begins Ch";
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
            settle();
        } else {
            EXPECT_EQ(line->text(), "Ch ");
            line->backspace();
        }
        pressEnter();
        EXPECT_EQ(grid->entryModel()->value(0, "Holder").toString(), k.kept) << k.spaceOpens;
    }
}

// Choices with notes list each entry beside what it stands for; a pick
// fills the cell with the entry only.
TEST_F(EntryGridTest, ChoicesWithNotesShowTheNoteBesideAndAPickFillsTheEntry)
{
    std::vector<EntryColumn> c = columns();
    c[cHolder].choices = {"1001", "1002", "1007"};
    c[cHolder].choiceNotes = {"Text", "KeyTable Field", "Line"};
    grid->setColumns(c);
    open();
    QWidget* box = typeInto(0, cHolder, "");
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    settle();
    auto* line = qobject_cast<QLineEdit*>(grid->openEditor());
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->completer(), nullptr);
    QAbstractItemView* popup = line->completer()->popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    ASSERT_EQ(popup->model()->rowCount(), 3);
    EXPECT_EQ(popup->model()->index(1, 0).data().toString(), "1002");
    EXPECT_EQ(popup->model()->index(1, 1).data().toString(), "KeyTable Field");
    EXPECT_EQ(popup->model()->index(2, 1).data().toString(), "Line");
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    settle();
    pressEnter();
    EXPECT_EQ(grid->entryModel()->value(0, "Holder").toString(), "1002");
    // Typed, an entry completes as without notes.
    ASSERT_NE(typeInto(1, cHolder, "1007"), nullptr);
    pressEnter();
    EXPECT_EQ(grid->entryModel()->value(1, "Holder").toString(), "1007");
}

TEST_F(EntryGridTest, OnAFormWithTheKitsBehaviourEnterStillWalksAndStores)
{
    installFormBehaviour(&form);
    open();
    ScriptedAnswers answers;
    ASSERT_NE(typeInto(0, cAmount, "750.25"), nullptr);
    pressEnter();
    EXPECT_EQ(grid->currentIndex(), cell(0, cDate));
    auto* date = qobject_cast<kd::widgets::DateBox*>(grid->openEditor());
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->FillColor(), modLibMisc::kFocusColour);
    pressEnter();
    pressEnter();
    EXPECT_EQ(grid->currentIndex(), cell(1, cHolder));
    EXPECT_EQ(stored("RD-101", "Amount").toCurrency(), dao::Currency::fromUnits(7502500));
    EXPECT_EQ(answers.count(), 0u);
}

// "1x2" in a number cell is no 12: the cell keeps it and is refused with the
// kit's message before the form's check, which works with numbers.
TEST_F(EntryGridTest, ACellThatIsNoWholeNumberIsRefusedBeforeTheFormsCheck)
{
    grid->setColumns({{.name = "SrNo", .caption = "SrNo", .kind = EntryKind::Integer, .width = 5},
                      {.name = "Holder", .caption = "Holder", .width = 12}});
    EntryGridModel* m = grid->entryModel();
    m->setRows({{{"SrNo", 1}, {"Holder", std::string("Asha")}}});
    ScriptedAnswers answers;
    int checks = 0;
    grid->setCellCheck([&](int, int, dao::RowValues&) {
        ++checks;
        return RowVerdict::accept();
    });
    QWidget* box = typeInto(0, 0, "1x2");
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter a whole number in SrNo.");
    EXPECT_EQ(grid->currentIndex(), cell(0, 0));
    EXPECT_EQ(m->displayText(0, 0).toStdString(), "1x2");
    EXPECT_EQ(checks, 0);

    qobject_cast<QLineEdit*>(grid->openEditor())->selectAll();
    QTest::keyClicks(grid->openEditor(), "12");
    QTest::keyClick(grid->openEditor(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(m->value(0, "SrNo").toLongLong(), 12);
    EXPECT_EQ(grid->currentIndex(), cell(0, 1));
}

// Rows given by the form, typed at the end: the grid always ends in one blank
// row whose serial is its place.
TEST_F(EntryGridTest, AGridKeepingABlankRowEndsInOneWhateverHappensToTheRows)
{
    grid->setColumns({EntryColumn::shown("SrNo", "SrNo", EntryKind::Integer),
                      {.name = "Holder", .caption = "Holder", .width = 12},
                      {.name = "Amount", .caption = "Amount", .kind = EntryKind::Money, .width = 12}});
    EntryGridModel* m = grid->entryModel();
    m->setKeepBlankRow([](int row) { return dao::RowValues{{"SrNo", row + 1}}; });
    auto rows = [m] {
        std::vector<std::string> out;
        for (int r = 0; r < m->rowCount(); ++r) {
            const auto text = [&](const char* c) { return m->value(r, c).isNull() ? std::string() : m->value(r, c).toString(); };
            out.push_back(text("SrNo") + "/" + text("Holder"));
        }
        return out;
    };
    EXPECT_EQ(rows(), std::vector<std::string>{"1/"}) << "an empty grid offers one row";
    m->setRows({{{"SrNo", 1}, {"Holder", std::string("Asha")}}, {{"SrNo", 2}, {"Holder", std::string("Bala")}}});
    EXPECT_EQ(rows(), (std::vector<std::string>{"1/Asha", "2/Bala", "3/"}));
    EXPECT_TRUE(m->isBlankRow(2));
    EXPECT_FALSE(m->isRowChanged(2));

    // Typed into through its editor: a new blank row follows it.
    QWidget* box = typeInto(2, 1, "Chitra");
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    EXPECT_EQ(rows(), (std::vector<std::string>{"1/Asha", "2/Bala", "3/Chitra", "4/"}));
    EXPECT_EQ(grid->currentIndex(), cell(2, 2));

    // Put back as it came: one blank row again, not two.
    grid->revertRow(2);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1/Asha", "2/Bala", "3/"}));

    // A row taken out or appended by the form: the blank row stays last, its serial follows its place.
    m->removeRow(0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"2/Bala", "2/"}));
    EXPECT_EQ(m->appendRow({{"SrNo", 9}, {"Holder", std::string("Dev")}}), 1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"2/Bala", "9/Dev", "3/"}));
    m->removeRow(2);
    EXPECT_EQ(rows(), (std::vector<std::string>{"2/Bala", "9/Dev", "3/"})) << "the blank row itself comes back";

    // A heading sort leaves it last (ascending puts blanks first otherwise).
    QHeaderView* header = grid->horizontalHeader();
    const QPoint holderHeading(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, holderHeading);
    EXPECT_EQ(rows(), (std::vector<std::string>{"2/Bala", "9/Dev", "3/"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, holderHeading);
    EXPECT_EQ(rows(), (std::vector<std::string>{"9/Dev", "2/Bala", "3/"}));

    // Switched off: the rows are the form's alone.
    m->setKeepBlankRow({});
    m->setRows({});
    EXPECT_EQ(m->rowCount(), 0);
}

namespace {

// Rows of a described query: read only on disk, accepted rows go to the form.
// Group captions on a line of their own between the grid's frame and its
// headings: each over its own columns, the headings and rows as they were
// but moved down by the line.
TEST_F(EntryGridTest, ColumnGroupsStandOverTheirColumnsJustAboveTheHeadings)
{
    open();
    QHeaderView* h = grid->horizontalHeader();
    const int headingHigh = h->height();
    const int headingTop = h->mapTo(&form, QPoint(0, 0)).y();
    const int rowsTop = grid->viewport()->mapTo(&form, QPoint(0, 0)).y();
    EXPECT_EQ(grid->groupHeader(), nullptr);

    grid->setColumnGroups({{"Who", "Acct_No", "Holder"}, {"Money", "Balance", "Amount"}, {"When", "Dep_Date", ""}});
    QApplication::processEvents();
    BrowseGroupHeader* g = grid->groupHeader();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isVisible());
    ASSERT_EQ(g->groupCount(), 3);
    EXPECT_EQ(g->caption(1).toStdString(), "Money");
    auto headingX = [h](int c, bool right) {
        return h->viewport()->mapToGlobal(QPoint(h->sectionViewportPosition(c) + (right ? h->sectionSize(c) : 0), 0)).x();
    };
    auto groupX = [g](int group, bool right) {
        const QRect r = g->groupRect(group);
        return g->mapToGlobal(QPoint(right ? r.left() + r.width() : r.left(), 0)).x();
    };
    const std::vector<std::tuple<int, int, int>> spans{{0, cAcct, cHolder}, {1, cBalance, cAmount}, {2, cDate, cDate}};
    for (const auto& [group, first, last] : spans) {
        EXPECT_EQ(groupX(group, false), headingX(first, false)) << group;
        EXPECT_EQ(groupX(group, true), headingX(last, true)) << group;
    }
    EXPECT_LT(groupX(2, true), headingX(cTick, true));  // the tick column has none

    // The line ends where the headings begin; they keep their height, and
    // the rows begin under them.
    EXPECT_EQ(g->mapTo(&form, QPoint(0, 0)).y(), headingTop);
    EXPECT_EQ(g->mapTo(&form, QPoint(0, g->height())).y(), h->mapTo(&form, QPoint(0, 0)).y());
    EXPECT_GT(g->height(), 8);
    EXPECT_EQ(h->height(), headingHigh);
    EXPECT_EQ(grid->viewport()->mapTo(&form, QPoint(0, 0)).y(), rowsTop + g->height());

    // A wider column takes its group's edge with it.
    h->resizeSection(cAcct, h->sectionSize(cAcct) + 40);
    QApplication::processEvents();
    EXPECT_EQ(groupX(0, true), headingX(cHolder, true));
    EXPECT_EQ(groupX(1, false), headingX(cBalance, false));

    // The headings still answer a click under the line.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(cHolder) + 5, h->height() / 2));
    EXPECT_EQ(grid->sortColumn(), cHolder);

    // Columns set again keep the groups; an empty list takes the line away.
    grid->setColumns(columns());
    ASSERT_NE(grid->groupHeader(), nullptr);
    EXPECT_EQ(grid->groupHeader()->span(1), std::make_pair(int(cBalance), int(cAmount)));
    grid->setColumnGroups({});
    QApplication::processEvents();
    EXPECT_EQ(grid->groupHeader(), nullptr);
    EXPECT_EQ(h->mapTo(&form, QPoint(0, 0)).y(), headingTop);
    EXPECT_EQ(grid->viewport()->mapTo(&form, QPoint(0, 0)).y(), rowsTop);
}

class QueryGridTest : public EntryGridTest {};

}  // namespace

TEST_F(QueryGridTest, QueryRowsAreShownByTheirColumnsAndHandedToTheStore)
{
    dao::QueryDesc q;
    q.sql = "SELECT Acct_No, Balance, Dep_Date, Selected FROM LOTWORK WHERE Balance >= :Least";
    q.columns = {{.name = "Acct_No", .caption = "Account"},
                 {.name = "Balance", .caption = "Balance", .kind = dao::ColumnKind::Money},
                 {.name = "Dep_Date", .caption = "Date", .kind = dao::ColumnKind::Date},
                 {.name = "Selected", .caption = "Sel", .kind = dao::ColumnKind::Flag}};
    q.defaultOrder = "Acct_No";

    EntryGrid plain;
    plain.setQuery(db, q, {{"Least", dao::Currency::fromWhole(2000)}});
    ASSERT_EQ(plain.model()->rowCount(), 2);
    ASSERT_EQ(plain.model()->columnCount(), 4);
    EXPECT_EQ(plain.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Balance"));
    EXPECT_EQ(plain.model()->index(0, 1).data().toString(), QStringLiteral("2,000.00"));
    EXPECT_EQ(plain.model()->index(1, 2).data().toString(), QStringLiteral("01/05/2024"));
    EXPECT_FALSE(plain.model()->index(0, 3).flags() & Qt::ItemIsUserCheckable);  // read only
    EXPECT_FALSE(plain.firstEditable().isValid());

    // With its own columns the tick can be changed; the form stores the row.
    std::vector<EntryColumn> cols{EntryColumn::fromQuery(q.columns[0]),
                                  {.name = "Selected", .caption = "Sel", .kind = EntryKind::Tick}};
    grid->setColumns(cols);
    std::vector<std::pair<int, dao::RowValues>> handed;
    grid->setRowStore([&](int row, const dao::RowValues& v) { handed.emplace_back(row, v); });
    grid->setQuery(db, q, {{"Least", dao::Currency::fromWhole(0)}});
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->currentIndex(), cell(0, 1));
    QTest::keyClick(grid, Qt::Key_Space);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), cell(1, 1));
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].first, 0);
    EXPECT_EQ(handed[0].second.at("Acct_No").toString(), "RD-101");
    EXPECT_TRUE(handed[0].second.at("Selected").toBool());
    EXPECT_EQ(handed[0].second.at("Balance").toCurrency(), dao::Currency::fromWhole(1000));
    EXPECT_FALSE(stored("RD-101", "Selected").toBool());  // the store decides what is written
}

namespace {

// A code-list column: the cell holds the mode's code and shows its name.
class CodeListGridTest : public EntryGridTest {
protected:
    void SetUp() override
    {
        EntryGridTest::SetUp();
        kd::test::createModesTable(db);
        auto work = db.tableDef("LOTWORK");
        work.appendField(work.createField("Mode_Code", dao::DataType::Long));
        db.execute("UPDATE LOTWORK SET Mode_Code = 2");
    }
};

}  // namespace

TEST_F(CodeListGridTest, AChosenNameStoresItsCode)
{
    dao::Database modes = db;
    std::vector<EntryColumn> cols{{.name = "Acct_No", .caption = "Account", .readOnly = true},
                                  {.name = "Mode_Code",
                                   .caption = "Mode",
                                   .kind = EntryKind::CodeList,
                                   .width = 12,
                                   .codeList = [modes](kd::widgets::QDBCombo* c) mutable {
                                       c->CodeField = "Mode_Code";
                                       c->NameField = "Mode_Name";
                                       c->setRecordSource(modes.openRecordset("MODES"));
                                   }}};
    grid->setColumns(cols);
    grid->setWorkTable(db, "LOTWORK", "Acct_No");
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("Cash"));

    ASSERT_TRUE(kd::test::passTimers(kd::ui::kComboEditorFocusDelayMs));  // the combo's deferred focus
    auto* combo = qobject_cast<kd::widgets::QDBCombo*>(grid->openEditor());
    ASSERT_NE(combo, nullptr);
    combo->selectAll();
    QTest::keyClicks(combo, "Cheque");
    ASSERT_TRUE(combo->isListOpen());
    QTest::keyClick(combo, Qt::Key_Return);  // Enter first chooses from the open list
    QApplication::processEvents();
    EXPECT_EQ(grid->openEditor(), combo);
    EXPECT_FALSE(combo->isListOpen());
    EXPECT_EQ(grid->currentIndex(), cell(0, 1));
    QTest::keyClick(combo, Qt::Key_Return);  // then walks on
    ASSERT_TRUE(kd::test::passTimers(kd::ui::kComboEditorFocusDelayMs));
    EXPECT_EQ(grid->currentIndex(), cell(1, 1));
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("Cheque"));
    EXPECT_EQ(stored("RD-101", "Mode_Code").toLong(), 3);
}

// A click on the current cell calls up its editor when none is open (the
// cursor does not move, so nothing else would): a code list's combo and a
// typed cell's box alike, over the cell and with the focus.
TEST_F(CodeListGridTest, AClickOnTheCurrentCellOpensItsEditorOverIt)
{
    dao::Database modes = db;
    std::vector<EntryColumn> cols{{.name = "Acct_No", .caption = "Account", .readOnly = true},
                                  {.name = "Mode_Code",
                                   .caption = "Mode",
                                   .kind = EntryKind::CodeList,
                                   .width = 12,
                                   .codeList = [modes](kd::widgets::QDBCombo* c) mutable {
                                       c->CodeField = "Mode_Code";
                                       c->NameField = "Mode_Name";
                                       c->setRecordSource(modes.openRecordset("MODES"));
                                   }},
                                  {.name = "Amount", .caption = "Amount", .kind = EntryKind::Money, .width = 12}};
    grid->setColumns(cols);
    grid->setWorkTable(db, "LOTWORK", "Acct_No");
    auto clickOn = [this](const QModelIndex& at) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
        ASSERT_TRUE(kd::test::passTimers(kd::ui::kComboEditorFocusDelayMs));
    };
    struct Case {
        int column;
        const char* editor;
    };
    for (const Case& c : {Case{1, "kd::widgets::QDBCombo"}, Case{2, "kd::widgets::RealBox"}}) {
        const QModelIndex at = cell(1, c.column);
        grid->setCurrentIndex(at);
        ASSERT_TRUE(kd::test::passTimers(kd::ui::kComboEditorFocusDelayMs));
        ASSERT_NE(grid->openEditor(), nullptr) << c.column;
        QTest::keyClick(grid->openEditor(), Qt::Key_Escape);  // closes the editor, the cursor stays
        QApplication::processEvents();
        ASSERT_EQ(grid->openEditor(), nullptr) << c.column;
        ASSERT_EQ(grid->currentIndex(), at);

        clickOn(at);
        QWidget* e = grid->openEditor();
        ASSERT_NE(e, nullptr) << c.column;
        EXPECT_STREQ(e->metaObject()->className(), c.editor);
        EXPECT_TRUE(e->isVisible());
        EXPECT_TRUE(e->hasFocus()) << c.column;
        EXPECT_EQ(QRect(e->mapTo(grid->viewport(), QPoint(0, 0)), e->size()), grid->visualRect(at).adjusted(1, 1, 0, 0));
        EXPECT_EQ(grid->currentIndex(), at);
        QTest::keyClick(e, Qt::Key_Escape);
        QApplication::processEvents();
    }
    // A cell that is not edited opens nothing.
    grid->setCurrentIndex(cell(2, 0));
    clickOn(cell(2, 0));
    EXPECT_EQ(grid->openEditor(), nullptr);
}

namespace kd::ui {
namespace {

// A window laid out round a grid opens as wide as the grid's columns: a
// fresh grid of many columns asks for room to show them all, a narrow one
// no less than a plain table.
TEST(EntryGridSize, TheHintCoversEveryShownColumn)
{
    kd::test::ensureApp();
    EntryGrid wide;
    std::vector<EntryColumn> c(8);
    for (std::size_t i = 0; i < c.size(); ++i)
        c[i] = {.name = "C" + std::to_string(i), .caption = "C" + std::to_string(i), .width = 15};
    wide.setColumns(c);
    int columns = 0;
    for (int i = 0; i < wide.horizontalHeader()->count(); ++i)
        if (!wide.isColumnHidden(i)) columns += wide.columnWidth(i);
    ASSERT_GT(columns, 600);
    // Within the screen: the hint never asks for more than it has.
    const int screenWide = wide.screen()->availableGeometry().width();
    EXPECT_GE(wide.sizeHint().width(), std::min(columns, screenWide * 3 / 4));
    EXPECT_LE(wide.sizeHint().width(), screenWide);

    EntryGrid narrow;
    narrow.setColumns({{.name = "A", .caption = "A", .width = 2}});
    EXPECT_GE(narrow.sizeHint().width(), QTableView().sizeHint().width());
}

// A window is framed from its grid's hint before it is first shown: the hint
// then already holds the row headings, or the window opens narrower and
// grows as it shows, laid out and painted twice.
TEST(EntryGridSize, TheHintIsTheSameBeforeTheGridIsShown)
{
    kd::test::ensureApp();
    EntryGrid grid;
    grid.setColumns({{.name = "A", .caption = "A", .width = 30}, {.name = "B", .caption = "B", .width = 30}});
    grid.entryModel()->setPagedRows(27140, [](int first, int n) {
        std::vector<dao::RowValues> rows;
        for (int i = first; i < first + n; ++i) rows.push_back({{"A", static_cast<long long>(i)}, {"B", "x"}});
        return rows;
    });
    const QSize before = grid.sizeHint();
    grid.show();
    QApplication::processEvents();
    ASSERT_GT(grid.verticalHeader()->width(), 20);  // room for "27140"
    EXPECT_EQ(grid.sizeHint(), before);
    EXPECT_GE(before.width(), grid.horizontalHeader()->length() + grid.verticalHeader()->width());
}

}  // namespace
}  // namespace kd::ui

namespace kd::ui {
namespace {

// A date column under a short heading still shows a whole dd/mm/yyyy date,
// not "21/09/20...".
TEST(EntryGridSize, ADateColumnFitsAWholeDate)
{
    kd::test::ensureApp();
    EntryGrid grid;
    grid.setColumns({{.name = "Due", .caption = "Due Date", .kind = EntryKind::Date, .readOnly = true},
                     {.name = "Chq", .caption = "Chq", .kind = EntryKind::Date}});
    const QFontMetrics fm(grid.font());
    const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        EXPECT_GE(grid.columnWidth(c), fm.horizontalAdvance(QStringLiteral("28/02/2026")) + margins);
    }
}

// The headings come out the size Qt's own give the same labels, through a
// change of font, a sort mark, a row marked changed and a second grid of
// another font.
TEST(EntryGridSize, HeadingsAreSizedAsQtSizesTheirLabels)
{
    kd::test::ensureApp();
    const auto filled = [](EntryGrid& grid) {
        grid.setColumns({EntryColumn::shown("No", "No", EntryKind::Integer),
                         EntryColumn::shown("Name", "A caption wider than its cells", EntryKind::Text)});
        std::vector<dao::RowValues> rows;
        for (long long i = 1; i <= 1200; ++i) rows.push_back({{"No", i}, {"Name", std::string("x")}});
        grid.entryModel()->setRows(std::move(rows));
    };
    EntryGrid grid;
    filled(grid);
    QHeaderView plainRows(Qt::Vertical), plainColumns(Qt::Horizontal);
    plainRows.setModel(grid.entryModel());
    plainColumns.setModel(grid.entryModel());
    const auto sameAsQt = [&](const QFont& font) {
        for (QHeaderView* h : {grid.verticalHeader(), grid.horizontalHeader(), &plainRows, &plainColumns})
            h->setFont(font);
        EXPECT_EQ(grid.verticalHeader()->sizeHint(), plainRows.sizeHint());
        EXPECT_EQ(grid.horizontalHeader()->sizeHint(), plainColumns.sizeHint());
        return grid.verticalHeader()->sizeHint();
    };
    QFont font = grid.font();
    const QSize plain = sameAsQt(font);
    font.setPointSize(font.pointSize() * 3);
    const QSize large = sameAsQt(font);
    EXPECT_GT(large.width(), plain.width());
    grid.horizontalHeader()->setSortIndicatorShown(true);
    plainColumns.setSortIndicatorShown(true);
    sameAsQt(font);
    grid.entryModel()->setValue(1199, "Name", std::string("changed"));
    ASSERT_EQ(grid.entryModel()->headerData(1199, Qt::Vertical).toString(), "*");
    sameAsQt(font);

    EntryGrid other;
    filled(other);
    QHeaderView otherPlain(Qt::Vertical);
    otherPlain.setModel(other.entryModel());
    QFont small = other.font();
    other.verticalHeader()->setFont(small);
    otherPlain.setFont(small);
    EXPECT_EQ(other.verticalHeader()->sizeHint(), otherPlain.sizeHint());
    EXPECT_EQ(other.verticalHeader()->sizeHint(), plain);
}

}  // namespace
}  // namespace kd::ui
