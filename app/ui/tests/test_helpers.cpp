#include <testsupport/app_environment.h>
#include <testsupport/waits.h>

#include <ui/dbhelper.h>
#include <ui/entryform.h>
#include <ui/fitform.h>
#include <ui/namedbutton.h>
#include <ui/qdblist.h>
#include <ui/timerfocus.h>

#include <dao/dao.h>
#include <dao/error.h>

#include <QDialog>
#include <QFile>
#include <QScreen>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QStyle>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kd::ui;

namespace {

struct ThreeBoxes {
    QWidget w;
    QLineEdit* a = new QLineEdit;
    QLineEdit* b = new QLineEdit;
    QLineEdit* c = new QLineEdit;
    ThreeBoxes()
    {
        auto* l = new QVBoxLayout(&w);
        l->addWidget(a);
        l->addWidget(b);
        l->addWidget(c);
        w.show();
        QApplication::setActiveWindow(&w);
        a->setFocus();
        QApplication::processEvents();
    }
};

}  // namespace

TEST(NamedButton, IsFoundByItsNameUnderItsParentWithItsCaption)
{
    QWidget form;
    NamedButton(&form, "cmdOk", "      &Ok");
    auto* found = form.findChild<QPushButton*>("cmdOk");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(), QString("      &Ok"));
    EXPECT_EQ(form.findChild<QPushButton*>("cmdCancel"), nullptr);
}

TEST(TimerFocus, FocusArrivesAfterTheDelayAndGoesToTheLastTarget)
{
    ThreeBoxes f;
    requestTimerFocus(f.b, 10);
    requestTimerFocus(f.c, 10);
    EXPECT_EQ(QApplication::focusWidget(), f.a);  // not yet
    ASSERT_TRUE(kd::test::passTimers(10));
    EXPECT_EQ(QApplication::focusWidget(), f.c);
    EXPECT_EQ(gctlTimerFocus(), f.c);  // kept after firing
}

TEST(TimerFocus, AControlThatCannotTakeTheFocusOrIsGoneIsPassedOver)
{
    ThreeBoxes f;
    f.b->setEnabled(false);
    requestTimerFocus(f.b, 5);
    ASSERT_TRUE(kd::test::passTimers(5));
    EXPECT_EQ(QApplication::focusWidget(), f.a);

    auto* gone = new QLineEdit(&f.w);
    gone->show();
    requestTimerFocus(gone, 5);
    delete gone;
    ASSERT_TRUE(kd::test::passTimers(5));
    EXPECT_EQ(QApplication::focusWidget(), f.a);
    EXPECT_EQ(gctlTimerFocus(), nullptr);
}

TEST(FitForm, SwitchOffKeepsTheSizeAndCentres)
{
    QWidget main;
    main.resize(800, 600);
    auto* form = new QWidget(&main);
    form->resize(400, 200);
    gbAdjustToReso = false;
    float factor = 5;
    EXPECT_EQ(FitForm(form, &main, true, true, factor), 1.0f);
    EXPECT_EQ(factor, 1.0f);
    EXPECT_EQ(form->size(), QSize(400, 200));
    EXPECT_EQ(form->pos(), QPoint(200, 200));

    form->resize(1000, 700);  // larger than the main window: cut down to it, its top left in view
    factor = 5;
    FitForm(form, &main, true, false, factor);
    EXPECT_EQ(factor, 5.0f);  // untouched without scaling
    EXPECT_EQ(form->size(), QSize(800, 600));
    EXPECT_EQ(form->pos(), QPoint(0, 0));

    form->resize(1000, 300);  // only wider: centred top to bottom
    FitForm(form, &main, true, false, factor);
    EXPECT_EQ(form->size(), QSize(800, 300));
    EXPECT_EQ(form->pos(), QPoint(0, 150));

    form->setMinimumSize(900, 100);  // never below its own minimum
    form->resize(1000, 300);
    FitForm(form, &main, true, false, factor);
    EXPECT_EQ(form->size(), QSize(900, 300));
    EXPECT_EQ(form->pos(), QPoint(0, 150));
    form->setMinimumSize(0, 0);

    form->resize(300, 200);
    FitForm(form, &main, false, false, factor);
    EXPECT_EQ(form->pos(), QPoint(0, 0));
}

// A form fitted as it is built, before it is shown or sized, is centred at
// its layout's size, not at the bare default's; one sized by its maker keeps
// the size it was given.
TEST(FitForm, AFormNeverSizedIsCentredAtItsLayoutsSize)
{
    QWidget main;
    main.resize(800, 600);
    auto* form = new QWidget(&main);
    auto* lay = new QVBoxLayout(form);
    auto* box = new QWidget;
    box->setFixedSize(300, 100);
    lay->addWidget(box);
    gbAdjustToReso = false;
    float factor = 1;
    FitForm(form, &main, true, false, factor);
    EXPECT_EQ(form->size(), form->sizeHint());
    EXPECT_EQ(form->pos(), QPoint((800 - form->width()) / 2, (600 - form->height()) / 2));

    auto* sized = new QWidget(&main);
    (new QVBoxLayout(sized))->addWidget(new QLabel("x"));
    sized->resize(500, 400);
    FitForm(sized, &main, true, false, factor);
    EXPECT_EQ(sized->size(), QSize(500, 400));
    EXPECT_EQ(sized->pos(), QPoint(150, 100));
}

// With the switch on a large screen stretches a form beyond the room it is
// shown in: it is cut down to that room and stays wholly in view.
TEST(FitForm, AStretchedFormStaysInsideItsContainer)
{
    QWidget main;
    main.resize(1280, 800);
    auto* form = new QWidget(&main);
    form->resize(700, 500);
    gbAdjustToReso = true;
    setScreenSizeOverride(QSize(1920, 1080));  // 2.4 across, 1.8 down
    float factor = 0;
    FitForm(form, &main, true, true, factor);
    gbAdjustToReso = false;
    setScreenSizeOverride(QSize());
    EXPECT_FLOAT_EQ(factor, 2.4f);
    EXPECT_EQ(form->size(), QSize(1280, 800));
    EXPECT_EQ(form->pos(), QPoint(0, 0));
}

TEST(FitForm, SwitchOnStretchesByTheScreenRatio)
{
    QWidget form;
    form.resize(400, 300);
    QStandardItemModel model(1, 2);
    auto* grid = new QTableView(&form);
    grid->setModel(&model);
    grid->setColumnWidth(0, 100);
    grid->setColumnWidth(1, 50);
    gbAdjustToReso = true;
    setScreenSizeOverride(QSize(1024, 768));  // 1.28 both ways
    float factor = 0;
    const float sy = ScaleFormToScreen(&form, factor);
    gbAdjustToReso = false;
    setScreenSizeOverride(QSize());
    EXPECT_FLOAT_EQ(factor, 1.28f);
    EXPECT_FLOAT_EQ(sy, 1.28f);
    EXPECT_EQ(form.size(), QSize(512, 384));
    EXPECT_EQ(grid->columnWidth(0), 128);
    EXPECT_EQ(grid->columnWidth(1), 64);
}

TEST(FitForm, SwitchIsKeptInAdjustToResoIni)
{
    QTemporaryDir dir;
    EXPECT_FALSE(LoadAdjustToReso(dir.path()));
    ASSERT_TRUE(SaveAdjustToReso(dir.path(), true));
    EXPECT_TRUE(LoadAdjustToReso(dir.path()));
    EXPECT_TRUE(gbAdjustToReso);
    ASSERT_TRUE(SaveAdjustToReso(dir.path(), false));
    EXPECT_FALSE(LoadAdjustToReso(dir.path()));
}

// The file is one line, TRUE or FALSE; only its first line counts and only
// TRUE in capitals means yes.
TEST(FitForm, AdjustToResoIniIsOneLine)
{
    const struct {
        const char* content;
        bool on;
    } cases[] = {{"TRUE\r\n", true},  {"TRUE\n", true},          {"TRUE", true},   {"  TRUE  \n", true},
                 {"FALSE\r\n", false}, {"true\r\n", false},       {"True\n", false}, {"", false},
                 {"YES\n", false},     {"FALSE\nTRUE\n", false}, {"TRUE\nFALSE\n", true},
                 {"[Screen]\nAdjustToReso=Y\n", false}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        QFile f(dir.filePath("AdjustToReso.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        gbAdjustToReso = !c.on;
        EXPECT_EQ(LoadAdjustToReso(dir.path()), c.on) << c.content;
        EXPECT_EQ(gbAdjustToReso, c.on) << c.content;
    }
    gbAdjustToReso = false;

    QTemporaryDir dir;
    auto written = [&] {
        QFile f(dir.filePath("AdjustToReso.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    };
    ASSERT_TRUE(SaveAdjustToReso(dir.path(), true));
    EXPECT_EQ(written(), QByteArray("TRUE\n"));
    ASSERT_TRUE(SaveAdjustToReso(dir.path(), false));
    EXPECT_EQ(written(), QByteArray("FALSE\n"));  // written anew, nothing of the old line left
}

namespace {

// The widths a heading needs to show whole, as the header draws it: its
// text between the two margins.
std::vector<int> cutColumns(const QTableView& grid)
{
    std::vector<int> cut;
    const QHeaderView* h = grid.horizontalHeader();
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int c = 0; c < h->count(); ++c) {
        const QString text = grid.model()->headerData(c, Qt::Horizontal).toString();
        if (!h->isSectionHidden(c) && h->sectionSize(c) < h->fontMetrics().horizontalAdvance(text) + 2 * margin)
            cut.push_back(c);
    }
    return cut;
}

}  // namespace

// A grid whose columns are narrower than their headings gets them widened
// when shown, again when its headings change or the program narrows a
// column; wide columns and hidden ones are left as they are.
TEST(HeadingsWhole, NarrowColumnsAreWidenedToTheirHeadings)
{
    kd::test::ensureApp();
    QTableWidget grid(2, 4);
    grid.setHorizontalHeaderLabels({"Subscriber Name", "Balance After Deposit", "No", "Hidden Heading Text"});
    for (int c = 0; c < 4; ++c) grid.setColumnWidth(c, 30);
    grid.setColumnWidth(2, 200);
    grid.setColumnHidden(3, true);
    ASSERT_EQ(cutColumns(grid), (std::vector<int>{0, 1}));
    keepHeadingsWhole(grid.horizontalHeader());
    grid.show();
    QApplication::processEvents();
    EXPECT_EQ(cutColumns(grid), std::vector<int>{});
    EXPECT_EQ(grid.columnWidth(2), 200);
    EXPECT_EQ(grid.columnWidth(3), 0);

    grid.setHorizontalHeaderItem(2, new QTableWidgetItem("A heading far longer than two hundred pixels of text"));
    grid.setColumnWidth(0, 20);
    QApplication::processEvents();
    EXPECT_EQ(cutColumns(grid), std::vector<int>{});
}

// Installed once for the program: any grid shown later keeps its headings whole.
TEST(HeadingsWhole, EveryGridShownAfterTheProgramKeeperIsInstalled)
{
    kd::test::ensureApp();
    keepAllHeadingsWhole();
    keepAllHeadingsWhole();  // a second call adds nothing
    QWidget form;
    auto* grid = new QTableWidget(0, 2, &form);
    grid->setHorizontalHeaderLabels({"Withdrawal Balance", "Individual Name"});
    grid->setColumnWidth(0, 40);
    grid->setColumnWidth(1, 40);
    ASSERT_EQ(cutColumns(*grid), (std::vector<int>{0, 1}));
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(cutColumns(*grid), std::vector<int>{});
}

namespace {
// An entry form with nothing to enter: what the base does on showing.
class BareEntryForm : public EntryForm {
protected:
    void prepare(Setup&) override {}
};
}  // namespace

// The bases fit their forms when they are first shown: an entry form's MDI
// frame in the MDI area, a picker over the main window; scaled only when the
// switch is on, centred always.
TEST(FitForm, BasesFitTheirFormsWhenFirstShown)
{
    kd::test::ensureApp();
    setScreenSizeOverride(QSize(1200, 900));  // 1.5 both ways
    for (bool on : {true, false}) {
        gbAdjustToReso = on;
        const double k = on ? 1.5 : 1.0;
        QMainWindow main;
        main.menuBar()->addMenu("&File");
        auto* area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(1100, 800);
        main.show();

        auto* form = new BareEntryForm;
        QMdiSubWindow* frame = area->addSubWindow(form);
        frame->resize(400, 300);
        frame->show();
        QApplication::processEvents();
        EXPECT_EQ(frame->size(), QSize(qRound(400 * k), qRound(300 * k))) << on;
        const QRect client = area->viewport()->contentsRect();
        const QPoint centred((client.width() - frame->width()) / 2, (client.height() - frame->height()) / 2);
        EXPECT_EQ(area->viewport()->mapFrom(frame->parentWidget(), frame->pos()), centred) << on;

        frmQDbList picker(&main);
        const QSize before = picker.size();
        picker.show();
        QApplication::processEvents();
        EXPECT_EQ(picker.size(), QSize(qRound(before.width() * k), qRound(before.height() * k))) << on;
        // Centred, frame and all, in the work area below the menu bar.
        const QRect work = area->contentsRect().translated(area->mapToGlobal(QPoint(0, 0)));
        const QRect outer = picker.frameGeometry();
        EXPECT_EQ(outer.topLeft(), QPoint(work.x() + (work.width() - outer.width()) / 2,
                                          work.y() + (work.height() - outer.height()) / 2))
            << on;
        EXPECT_TRUE(work.contains(outer)) << on;
        picker.hide();
        picker.show();  // a second showing is no new load
        EXPECT_EQ(picker.size(), QSize(qRound(before.width() * k), qRound(before.height() * k))) << on;
    }
    gbAdjustToReso = false;
    setScreenSizeOverride(QSize());
}

// A tall dialog of its own: Qt would open it two thirds of the screen high,
// its list squeezed to a row or two; it gets the height it asks for, within
// the main window. One the code sized itself keeps that size.
class TallDialog : public QDialog {
public:
    explicit TallDialog(QWidget* parent) : QDialog(parent)
    {
        auto* l = new QVBoxLayout(this);
        for (int i = 0; i < 20; ++i) l->addWidget(new QLineEdit(this));
        list = new QTableWidget(40, 3, this);
        l->addWidget(list);
    }
    QTableWidget* list;

protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        FitFormAtLoad(this);
    }
};

TEST(FitForm, ATallDialogGetsTheHeightItAsksForWithinTheMainWindow)
{
    kd::test::ensureApp();
    gbAdjustToReso = false;
    QMainWindow main;
    main.setCentralWidget(new QWidget);
    const int screenHigh = main.screen()->availableGeometry().height();
    main.resize(900, screenHigh * 2);  // room enough below the menu for any dialog here
    main.show();
    QApplication::processEvents();

    TallDialog tall(&main);
    const int asked = tall.sizeHint().height();
    ASSERT_GT(asked, screenHigh * 2 / 3);  // what Qt would cut it to
    tall.show();
    QApplication::processEvents();
    EXPECT_EQ(tall.height(), asked);
    EXPECT_GE(tall.list->height(), tall.list->sizeHint().height());
    tall.hide();

    // Within the main window: never beyond its work area.
    const int least = tall.minimumSizeHint().height();
    ASSERT_LT(least + 40, asked);
    main.resize(900, (least + asked) / 2);
    QApplication::processEvents();
    TallDialog bounded(&main);
    bounded.show();
    QApplication::processEvents();
    EXPECT_LE(bounded.frameGeometry().height(), main.centralWidget()->height());
    EXPECT_GT(bounded.height(), least);
    bounded.hide();

    TallDialog sized(&main);
    sized.resize(400, 300);
    sized.show();
    QApplication::processEvents();
    EXPECT_EQ(sized.width(), 400);
    EXPECT_LT(sized.height(), asked);
}

class DbHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ws = dao::Engine::instance().createWorkspace();
        db = ws.createDatabase(dir.filePath("keys.qdw").toStdString());
        auto def = db.createTableDef("KEYS");
        def.appendField(def.createField("Key_No", dao::DataType::Integer));
        def.appendField(def.createField("Key_Name", dao::DataType::Text, 20));
        auto byNo = def.createIndex("PrimaryKey");
        byNo.setFields("Key_No");
        byNo.setPrimary(true);
        def.appendIndex(byNo);
        auto byName = def.createIndex("ByName");
        byName.setFields("Key_Name");
        def.appendIndex(byName);
        db.appendTableDef(def);
        for (int i = 1; i <= 5; ++i)
            db.execute("INSERT INTO KEYS (Key_No, Key_Name) VALUES (?, ?)", dao::opt::None,
                       {i, "user" + std::to_string(i)});
        rs = db.openRecordset("KEYS", dao::RecordsetType::Table);
    }
    QTemporaryDir dir;
    dao::Workspace ws;
    dao::Database db;
    dao::Recordset rs;
};

TEST_F(DbHelperTest, SeeksSetTheFoundFlag)
{
    DbHelper h;
    h.SeekIndex(rs, "PrimaryKey", std::int16_t{3});
    ASSERT_TRUE(h.Found());
    EXPECT_EQ(rs.value("Key_Name").toString(), "user3");
    h.Seek(rs, dao::Variant(9));
    EXPECT_FALSE(h.Found());

    h.SeekIndex(rs, "ByName", std::string("USER4"));  // text keys compare without case
    ASSERT_TRUE(h.Found());
    EXPECT_EQ(rs.value("Key_No").toLong(), 4);
    EXPECT_EQ(rs.index(), "ByName");

    kd::test::ensureApp();
    QLineEdit box;
    box.setText(QStringLiteral("user2"));
    h.Seek(rs, &box);
    ASSERT_TRUE(h.Found());
    EXPECT_EQ(rs.value("Key_No").toLong(), 2);
    box.setText(QStringLiteral("nobody"));
    h.Seek(rs, &box);
    EXPECT_FALSE(h.Found());
}

TEST(BookmarkList, OneBasedAppendRemoveInsert)
{
    BookmarkList list;
    EXPECT_FALSE(list.hasElements());
    DbHelper::Append(list, "a");
    DbHelper::Append(list, "b");
    DbHelper::Append(list, "c");
    ASSERT_EQ(list.lbound(), 1);
    ASSERT_EQ(list.ubound(), 3);
    EXPECT_EQ(list[1], "a");
    DbHelper::RemoveAt(list, 2);
    EXPECT_EQ(list.values(), (std::vector<std::string>{"a", "c"}));
    DbHelper::InsertAt(list, 1, "z");
    EXPECT_EQ(list.values(), (std::vector<std::string>{"z", "a", "c"}));
    DbHelper::InsertAt(list, 4, "end");
    EXPECT_EQ(list.ubound(), 4);
    EXPECT_EQ(list[4], "end");
    EXPECT_THROW(DbHelper::RemoveAt(list, 0), dao::Error);
    EXPECT_THROW(DbHelper::InsertAt(list, 6, "x"), dao::Error);
    list.erase();
    DbHelper::Append(list, "again");
    EXPECT_EQ(list.lbound(), 1);
    EXPECT_EQ(list[1], "again");
    DbHelper::RemoveAt(list, 1);
    EXPECT_FALSE(list.hasElements());
}
