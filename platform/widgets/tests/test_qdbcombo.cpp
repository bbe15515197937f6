#include <testsupport/app_environment.h>

#include <widgets/qdbcombo.h>

#include <dao/dao.h>

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

using namespace kd::widgets;

namespace {

// A code list as the pickers see it: code 1 is the new-entry row.
class ComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kd::test::ensureApp();
        ASSERT_TRUE(dir.isValid());
        ws = dao::Engine::instance().createWorkspace();
        db = ws.createDatabase(dir.filePath("list.qdw").toStdString());
        auto def = db.createTableDef("GENE_HELP");
        def.appendField(def.createField("Help_Code", dao::DataType::Long));
        def.appendField(def.createField("Help_Desc", dao::DataType::Text, 40));
        def.appendField(def.createField("Help_Type", dao::DataType::Long));
        db.appendTableDef(def);
        const struct {
            int code;
            const char* name;
            int type;
        } rows[] = {{1, "<New>", 5}, {2, "Cash", 5}, {3, "Cheque", 5}, {4, "Bank Transfer", 5},
                    {5, "Banker's Cheque", 5}, {6, "Other list", 9}};
        for (const auto& r : rows)
            db.execute("INSERT INTO GENE_HELP (Help_Code, Help_Desc, Help_Type) VALUES (?, ?, ?)", dao::opt::None,
                       {r.code, r.name, r.type});

        auto* l = new QVBoxLayout(&form);
        combo = new QDBCombo;
        l->addWidget(combo);
        l->addWidget(&other);
        combo->CodeField = "Help_Code";
        combo->NameField = "Help_Desc";
        form.show();
        QApplication::setActiveWindow(&form);
    }

    void load(std::function<void(dao::Recordset&, bool*)> rowFilter = {})
    {
        if (rowFilter)
            QObject::connect(combo, &QDBCombo::RowFilter, combo, rowFilter);
        combo->setRecordSource(db.openRecordset("SELECT * FROM GENE_HELP WHERE Help_Type = 5"));
    }

    void focusCombo()
    {
        combo->setFocus();
        QApplication::processEvents();
    }

    void leave()
    {
        other.setFocus();
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    dao::Workspace ws;
    dao::Database db;
    QWidget form;
    QLineEdit other;
    QDBCombo* combo = nullptr;
};

struct OddCodesOnly : IQDBComboCallback {
    std::vector<std::int32_t> filterIds;
    bool QDBComboFilter(std::int32_t id, dao::Recordset& rs) override
    {
        filterIds.push_back(id);
        return rs.value("Help_Code").toLong() % 2 == 1;
    }
    bool QDBComboPrefix(std::int32_t, dao::Recordset&) override { return true; }
};

}  // namespace

TEST_F(ComboTest, ChoosingByCodeShowsTheName)
{
    load();
    focusCombo();
    QTest::keyClicks(combo, "3");
    EXPECT_TRUE(combo->IsMatched());
    EXPECT_EQ(combo->Value(), dao::Variant(3));
    leave();
    EXPECT_EQ(combo->text(), QStringLiteral("Cheque"));
    EXPECT_EQ(combo->Value(), dao::Variant(3));
}

TEST_F(ComboTest, ChoosingByNameFiltersTheListAsTyped)
{
    load();
    focusCombo();
    QSignalSpy chosen(combo, &QDBCombo::ItemChosen);
    QTest::keyClicks(combo, "ba");
    ASSERT_TRUE(combo->isListOpen());
    ASSERT_EQ(combo->list()->count(), 2);
    EXPECT_EQ(combo->list()->text(0), QStringLiteral("Bank Transfer"));
    EXPECT_EQ(combo->list()->text(1), QStringLiteral("Banker's Cheque"));
    EXPECT_FALSE(combo->IsMatched());
    EXPECT_TRUE(combo->Value().isNull());

    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_FALSE(combo->isListOpen());
    EXPECT_EQ(combo->text(), QStringLiteral("Banker's Cheque"));
    EXPECT_EQ(combo->Value(), dao::Variant(5));
}

TEST_F(ComboTest, WholeNameMatchesWhateverItsCase)
{
    load();
    focusCombo();
    QTest::keyClicks(combo, "CASH");
    EXPECT_EQ(combo->Value(), dao::Variant(2));
    QTest::keyClick(combo, Qt::Key_Backspace);
    EXPECT_FALSE(combo->IsMatched());
    QTest::keyClicks(combo, "xyz");
    leave();
    EXPECT_FALSE(combo->IsMatched());
    EXPECT_EQ(combo->text(), QStringLiteral("CASxyz"));  // an unmatched text stays as typed
}

TEST_F(ComboTest, RowsAreListedOnlyWhenCallbackAndRowFilterAcceptThem)
{
    OddCodesOnly cb;
    combo->CallBack = &cb;
    combo->FilterID = 511;
    load([](dao::Recordset& rs, bool* accept) {
        if (rs.value("Help_Code").toLong() == 1)
            *accept = false;  // the host hides the new-entry row
    });
    ASSERT_EQ(combo->rows().size(), 2u);  // 3 Cheque, 5 Banker's Cheque
    EXPECT_EQ(combo->rows()[0].code, dao::Variant(5));
    EXPECT_EQ(combo->rows()[1].code, dao::Variant(3));
    ASSERT_FALSE(cb.filterIds.empty());
    EXPECT_EQ(cb.filterIds.front(), 511);
    combo->setValue(2);  // filtered out
    EXPECT_FALSE(combo->IsMatched());
    EXPECT_TRUE(combo->text().isEmpty());
}

TEST_F(ComboTest, ValuePreselectsACode)
{
    load();
    QSignalSpy changed(combo, &QDBCombo::Changed);
    combo->setValue(4);
    EXPECT_EQ(combo->text(), QStringLiteral("Bank Transfer"));
    EXPECT_TRUE(combo->IsMatched());
    EXPECT_GE(changed.count(), 1);
    combo->setValue(99);
    EXPECT_TRUE(combo->text().isEmpty());
    EXPECT_TRUE(combo->Value().isNull());
}

TEST_F(ComboTest, InsertAndF2AskTheFormForNewAndChangedEntries)
{
    load();
    focusCombo();
    int newRequests = 0;
    dao::Variant editedCode;
    QObject::connect(combo, &QDBCombo::NewEntryRequest, combo, [&] {
        ++newRequests;
        combo->setTextValue(QStringLiteral("Cash"));  // as the code-list help does
    });
    QObject::connect(combo, &QDBCombo::EditEntryRequest, combo, [&](dao::Variant* code) { editedCode = *code; });
    QTest::keyClick(combo, Qt::Key_Insert);
    EXPECT_EQ(newRequests, 1);
    EXPECT_EQ(combo->Value(), dao::Variant(2));
    QTest::keyClick(combo, Qt::Key_F2);
    EXPECT_EQ(editedCode, dao::Variant(2));
}

TEST_F(ComboTest, EscapeClosesTheListAndTextHeightSizesTheText)
{
    load();
    focusCombo();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_TRUE(combo->isListOpen());
    EXPECT_EQ(combo->list()->count(), 5);
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_FALSE(combo->isListOpen());
    combo->setTextHeight(30);
    EXPECT_EQ(combo->TextHeight(), 30);
}

TEST_F(ComboTest, F4OpensAndClosesTheList)
{
    load();
    focusCombo();
    QTest::keyClick(combo, Qt::Key_F4);
    ASSERT_TRUE(combo->isListOpen());
    EXPECT_EQ(combo->list()->count(), 5);
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_FALSE(combo->isListOpen());
    EXPECT_FALSE(combo->text().isEmpty());
    QTest::keyClick(combo, Qt::Key_F4);
    QTest::keyClick(combo, Qt::Key_F4);
    EXPECT_FALSE(combo->isListOpen());
}

TEST_F(ComboTest, TheListOpensAboveWhenThereIsNoRoomBelow)
{
    load();
    const QRect screen = form.screen()->availableGeometry();
    form.move(screen.left() + 10, screen.top() + 10);
    QApplication::processEvents();
    combo->openList();
    EXPECT_FALSE(combo->ListOnTop());
    EXPECT_GE(combo->list()->y(), combo->mapToGlobal(QPoint(0, combo->height())).y());
    combo->closeList();

    form.move(screen.left() + 10, screen.bottom() - form.height() + 1);
    QApplication::processEvents();
    combo->openList();
    EXPECT_TRUE(combo->ListOnTop());
    EXPECT_LE(combo->list()->y() + combo->list()->height(), combo->mapToGlobal(QPoint(0, 0)).y());
}

// Shipped code lists pad their names to the column's width ("Shri      ").
// What the user types or picks from the list holds the row's code.
TEST_F(ComboTest, PaddedNamesMatchWhatIsTypedAndChosen)
{
    const struct {
        int code;
        const char* name;
    } titles[] = {{2, "Shri      "}, {3, "Smt       "}, {4, "Shrimati  "}, {5, "Kumari    "}};
    for (const auto& t : titles)
        db.execute("INSERT INTO GENE_HELP (Help_Code, Help_Desc, Help_Type) VALUES (?, ?, 7)", dao::opt::None,
                   {t.code, t.name});
    const struct {
        const char* typed;
        int downs;  // arrow keys in the open list, then Enter; -1: no Enter
        int code;
    } cases[] = {{"Shri", -1, 2}, {"shri", -1, 2}, {"smt", -1, 3}, {"Shrimati", -1, 4},
                 {"Sh", 0, 2},    {"Sh", 1, 4},    {"K", 0, 5},     {"4", -1, 4}};
    for (const auto& c : cases) {
        combo->setRecordSource(db.openRecordset("SELECT * FROM GENE_HELP WHERE Help_Type = 7"));
        focusCombo();
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        if (c.downs >= 0) {
            ASSERT_TRUE(combo->isListOpen()) << c.typed;
            for (int i = 0; i < c.downs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        leave();
        EXPECT_TRUE(combo->IsMatched()) << c.typed << " " << c.downs;
        EXPECT_EQ(combo->Value(), dao::Variant(c.code)) << c.typed << " " << c.downs;
        EXPECT_EQ(combo->code().toLongLong(), c.code) << c.typed << " " << c.downs;
    }
    combo->setValue(3);
    EXPECT_EQ(combo->Value(), dao::Variant(3));
    EXPECT_EQ(combo->Text().trimmed(), QStringLiteral("Smt"));
}

// Two holders of one name: the code set or the row picked is the one kept,
// not the first row of that name.
// Text typed in full matches the first row of that name in any case, padding
// aside, before any row of that code; else the row of that code.
TEST_F(ComboTest, TypedTextMatchesANameBeforeACode)
{
    const struct {
        int code;
        const char* name;
    } rows[] = {{12, "Ravi"}, {3, "ravi"}, {7, "12"}, {5, "Amit   "}, {40, "Zeba"}, {41, "Zeba"}};
    for (const auto& r : rows)
        db.execute("INSERT INTO GENE_HELP (Help_Code, Help_Desc, Help_Type) VALUES (?, ?, 8)", dao::opt::None,
                   {r.code, r.name});
    // read in code order: 3 "ravi" comes before 12 "Ravi"
    combo->setRecordSource(db.openRecordset("SELECT * FROM GENE_HELP WHERE Help_Type = 8 ORDER BY Help_Code"));
    const struct {
        const char* typed;
        dao::Variant value;
    } cases[] = {{"RAVI", 3}, {"Ravi", 3}, {"12", 7}, {"amit", 5}, {"  Amit ", 5}, {"5", 5},
                 {"41", 41},  {"zeba", 40}, {"Rav", dao::Null}, {"99", dao::Null}};
    for (const auto& c : cases) {
        combo->setText(c.typed);
        EXPECT_EQ(combo->Value(), c.value) << c.typed;
    }
}

TEST_F(ComboTest, NamesakesKeepTheirOwnCode)
{
    for (int code : {2, 3, 4})
        db.execute("INSERT INTO GENE_HELP (Help_Code, Help_Desc, Help_Type) VALUES (?, ?, 8)", dao::opt::None,
                   {code, code == 4 ? "Meera Das" : "Anil Kapoor"});
    combo->setRecordSource(db.openRecordset("SELECT * FROM GENE_HELP WHERE Help_Type = 8"));
    QSignalSpy changed(combo, &QDBCombo::Changed);
    const struct {
        int set;
        int value;
    } cases[] = {{3, 3}, {2, 2}, {3, 3}, {4, 4}, {3, 3}};
    for (const auto& c : cases) {
        changed.clear();
        combo->setValue(c.set);
        EXPECT_EQ(combo->Value(), dao::Variant(c.value)) << c.set;
        EXPECT_EQ(combo->Text(), QString(c.value == 4 ? "Meera Das" : "Anil Kapoor")) << c.set;
        EXPECT_GE(changed.count(), 1) << c.set;
    }
    // Picked from the open list: the second "Anil Kapoor".
    combo->setValue(4);
    focusCombo();
    combo->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "Anil");
    ASSERT_TRUE(combo->isListOpen());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    leave();
    EXPECT_EQ(combo->Value(), dao::Variant(3));
}

namespace {

// A row whose name is blank shows the fallback field instead (a branch
// saved without a print name is listed by its branch name); a row with a
// name keeps it.
TEST_F(ComboTest, ABlankNameShowsTheFallbackField)
{
    auto def = db.createTableDef("BranchMaster");
    def.appendField(def.createField("Brnc_Sno", dao::DataType::Integer));
    auto print = def.createField("Brnc_Name", dao::DataType::Text, 50);
    print.setAllowZeroLength(true);  // as the branch master keeps it
    def.appendField(print);
    def.appendField(def.createField("Brnc_NameD", dao::DataType::Text, 45));
    db.appendTableDef(def);
    const struct {
        int code;
        dao::Variant print;
        const char* name;
        const char* shown;
    } rows[] = {{2, dao::Variant(std::string("GPO Print")), "General Post Office", "GPO Print"},
                {3, dao::Variant(std::string("")), "Civil Lines", "Civil Lines"},
                {4, dao::Variant(std::string("   ")), "Sadar Bazar", "Sadar Bazar"},
                {5, dao::Null, "Mall Road", "Mall Road"}};
    for (const auto& r : rows)
        db.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name, Brnc_NameD) VALUES (?, ?, ?)", dao::opt::None,
                   {r.code, r.print, std::string(r.name)});
    combo->CodeField = "Brnc_Sno";
    combo->NameField = "Brnc_Name";
    combo->NameFallbackField = "Brnc_NameD";
    combo->setRecordSource(db.openRecordset("SELECT * FROM BranchMaster"));
    for (const auto& r : rows) {
        combo->setValue(dao::Variant(r.code));
        EXPECT_EQ(combo->text().toStdString(), r.shown) << r.code;
    }
    // What is shown is what the user types to choose it.
    combo->clear();
    focusCombo();
    QTest::keyClicks(combo, "Civil Lines");
    EXPECT_EQ(combo->Value().toLong(), 3);
}

// The combo shows it is a list: an arrow at its right, which opens the list
// and closes it again.
TEST_F(ComboTest, TheDropDownArrowShowsAndOpensTheList)
{
    load();
    QAction* arrow = combo->dropDownAction();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_FALSE(arrow->icon().isNull());
    QToolButton* button = nullptr;
    for (QToolButton* b : combo->findChildren<QToolButton*>())
        if (b->defaultAction() == arrow) button = b;
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_GE(button->geometry().left(), combo->width() / 2);  // at the right
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(combo->isListOpen());
    EXPECT_EQ(combo->list()->count(), 5);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(combo->isListOpen());
}

}  // namespace

namespace {

std::vector<std::string> shownNames(QDBCombo* combo)
{
    std::vector<std::string> out;
    for (int i = 0; i < combo->list()->count(); ++i) out.push_back(combo->list()->text(i).trimmed().toStdString());
    return out;
}

// Each step types more or rubs out; the list shows what the whole text
// matches, also after rubbing out (a wider text than the last one).
TEST_F(ComboTest, TypingShowsTheRowsTheWholeTextStartsAndWidensAgain)
{
    db.execute("INSERT INTO GENE_HELP (Help_Code, Help_Desc, Help_Type) VALUES (?, ?, 5)", dao::opt::None,
               {31, "cheque book"});
    db.execute("INSERT INTO GENE_HELP (Help_Code, Help_Desc, Help_Type) VALUES (?, ?, 5)", dao::opt::None,
               {32, "31 Days"});
    load();
    focusCombo();
    const struct {
        const char* keys;  // typed; '<' rubs out one character
        std::vector<std::string> shown;
    } steps[] = {
        {"c", {"Cash", "Cheque", "cheque book"}},
        {"h", {"Cheque", "cheque book"}},
        {"EQUE ", {"Cheque", "cheque book"}},  // trailing blank ignored, any case
        {"b", {"cheque book"}},
        {"x", {}},
        {"<<<<<<<<", {"Cash", "Cheque", "cheque book"}},
        {"<", {"31 Days", "<New>", "Bank Transfer", "Banker's Cheque", "Cash", "Cheque", "cheque book"}},
        {"3", {"31 Days", "Cheque", "cheque book"}},  // codes 3, 31 and 32; 32 by its name too
        {"1", {"31 Days", "cheque book"}},
        {"<<b", {"Bank Transfer", "Banker's Cheque"}},
        {"anke", {"Banker's Cheque"}},
    };
    for (const auto& s : steps) {
        for (const char* k = s.keys; *k; ++k) {
            if (*k == '<')
                QTest::keyClick(combo, Qt::Key_Backspace);
            else
                QTest::keyClicks(combo, QString(QLatin1Char(*k)));
        }
        ASSERT_TRUE(combo->isListOpen()) << s.keys;
        EXPECT_EQ(shownNames(combo), s.shown) << s.keys << " after " << combo->text().toStdString();
        // Rubbed out to nothing, every row shows and none is picked.
        if (!s.shown.empty() && !combo->text().isEmpty()) {
            EXPECT_EQ(combo->list()->currentRow(), 0) << s.keys;
        } else {
            EXPECT_EQ(combo->list()->currentRow(), -1) << s.keys;
            EXPECT_FALSE(combo->chooseFromList()) << s.keys;  // Enter on no match chooses nothing
        }
    }
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->Value(), dao::Variant(5));
    EXPECT_EQ(combo->text(), QStringLiteral("Banker's Cheque"));
}

// A name chosen, then rubbed out and Enter: no row is chosen in its place,
// the box stays empty and the list closes.
TEST_F(ComboTest, EnterOnABoxRubbedOutChoosesNothing)
{
    load();
    combo->setValue(4);
    focusCombo();
    QSignalSpy chosen(combo, &QDBCombo::ItemChosen);
    combo->selectAll();
    QTest::keyClick(combo, Qt::Key_Backspace);
    ASSERT_TRUE(combo->isListOpen());
    EXPECT_EQ(shownNames(combo),
              (std::vector<std::string>{"<New>", "Bank Transfer", "Banker's Cheque", "Cash", "Cheque"}));
    EXPECT_EQ(combo->list()->currentRow(), -1);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_FALSE(combo->isListOpen());
    EXPECT_TRUE(combo->text().isEmpty());
    EXPECT_TRUE(combo->Value().isNull() || combo->Value().isEmpty());
    // Opened with Down, the list picks its first row, and Enter chooses it.
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_TRUE(combo->isListOpen());
    EXPECT_EQ(combo->list()->currentRow(), 0);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(combo->text(), QStringLiteral("<New>"));
}

// A click on a row of the open list chooses it, as Enter does.
TEST_F(ComboTest, ClickingARowChoosesIt)
{
    load();
    focusCombo();
    QSignalSpy chosen(combo, &QDBCombo::ItemChosen);
    QTest::keyClicks(combo, "c");
    ASSERT_EQ(shownNames(combo), (std::vector<std::string>{"Cash", "Cheque"}));
    QListView* view = combo->list();
    const QRect second = view->visualRect(view->model()->index(1, 0));
    ASSERT_TRUE(second.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_FALSE(combo->isListOpen());
    EXPECT_EQ(combo->text(), QStringLiteral("Cheque"));
    EXPECT_EQ(combo->Value(), dao::Variant(3));
}

// A pick list is a modal dialog: a click on a row of its combo's open list
// chooses that row, whether the click reaches the row itself or comes
// through the window the list shows in, as the screen's clicks do.
TEST_F(ComboTest, ClickingARowInAModalDialogChoosesIt)
{
    for (const auto& [code, name] : {std::pair{41, "Kavita Gupta 2335"}, {42, "Kavita Gupta 2371"},
                                     {43, "Kavita Gupta 1200"}, {44, "Kavita Sharma"}})
        db.execute("INSERT INTO GENE_HELP (Help_Code, Help_Desc, Help_Type) VALUES (?, ?, 5)", dao::opt::None,
                   {code, name});
    const struct {
        int row;           // of the shown list: 0 the one picked as typed
        bool throughWindow;
        int code;
        const char* name;
    } cases[] = {
        {0, false, 41, "Kavita Gupta 2335"},
        {1, false, 42, "Kavita Gupta 2371"},
        {0, true, 41, "Kavita Gupta 2335"},
        {1, true, 42, "Kavita Gupta 2371"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + (c.throughWindow ? " through the window" : " on the row"));
        // Its rows read before it is put in the dialog, as a form fills its boxes.
        auto* picker = new QDBCombo;
        picker->CodeField = "Help_Code";
        picker->NameField = "Help_Desc";
        picker->setRecordSource(db.openRecordset("SELECT * FROM GENE_HELP WHERE Help_Type = 5"));
        ASSERT_EQ(picker->rows().size(), 9u);
        QDialog dialog(&form);
        auto* l = new QVBoxLayout(&dialog);
        l->addWidget(picker);
        l->addWidget(new QPushButton("OK"));
        QSignalSpy chosen(picker, &QDBCombo::ItemChosen);
        QObject::connect(picker, &QDBCombo::ItemChosen, &dialog, &QDialog::accept);
        bool clicked = false;
        QTimer::singleShot(0, &dialog, [&] {
            picker->setFocus();
            QApplication::processEvents();
            QTest::keyClicks(picker, "Kavita Gupta 23");
            const std::vector<std::string> shown = shownNames(picker);
            EXPECT_EQ(shown, (std::vector<std::string>{"Kavita Gupta 2335", "Kavita Gupta 2371"}));
            QListView* view = picker->list();
            if (picker->isListOpen() && shown.size() == 2) {
                const QPoint at = view->visualRect(view->model()->index(c.row, 0)).center();
                if (c.throughWindow) {
                    QWindow* w = view->window()->windowHandle();
                    QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFromGlobal(view->viewport()->mapToGlobal(at)));
                } else {
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
                }
                clicked = true;
            }
            QApplication::processEvents();
            if (dialog.isVisible()) dialog.reject();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_TRUE(clicked);
        EXPECT_EQ(chosen.count(), 1);
        EXPECT_FALSE(picker->isListOpen());
        EXPECT_EQ(picker->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(picker->Value(), dao::Variant(c.code));
    }
}

// Opening the list leaves the chosen value alone and offers every row; a
// new source lists only its own rows, whatever the old list showed.
TEST_F(ComboTest, OpeningTheListKeepsTheValueAndANewSourceReplacesTheRows)
{
    load();
    combo->setValue(4);
    focusCombo();
    QTest::keyClick(combo, Qt::Key_F4);
    ASSERT_TRUE(combo->isListOpen());
    EXPECT_EQ(shownNames(combo),
              (std::vector<std::string>{"<New>", "Bank Transfer", "Banker's Cheque", "Cash", "Cheque"}));
    EXPECT_EQ(combo->list()->currentRow(), 1);
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_EQ(combo->Value(), dao::Variant(4));
    EXPECT_EQ(combo->text(), QStringLiteral("Bank Transfer"));

    QTest::keyClick(combo, Qt::Key_End);
    QTest::keyClicks(combo, "x");  // the list now shows no row
    EXPECT_TRUE(shownNames(combo).empty());
    const struct {
        int code;
        const char* name;
    } titles[] = {{12, "Shri      "}, {13, "Smt       "}, {14, "Shrimati  "}, {15, "Kumari    "}};
    for (const auto& t : titles)
        db.execute("INSERT INTO GENE_HELP (Help_Code, Help_Desc, Help_Type) VALUES (?, ?, 7)", dao::opt::None,
                   {t.code, t.name});
    combo->setRecordSource(db.openRecordset("SELECT * FROM GENE_HELP WHERE Help_Type = 7"));
    EXPECT_TRUE(combo->text().isEmpty());
    EXPECT_TRUE(combo->Value().isNull());
    combo->openList();
    EXPECT_EQ(shownNames(combo), (std::vector<std::string>{"Kumari", "Shri", "Shrimati", "Smt"}));
    QTest::keyClicks(combo, "s");
    EXPECT_EQ(shownNames(combo), (std::vector<std::string>{"Shri", "Shrimati", "Smt"}));
    combo->setValue(4);  // a code of the old source only
    EXPECT_TRUE(combo->text().isEmpty());
    combo->setValue(13);
    EXPECT_EQ(combo->text(), QStringLiteral("Smt       "));
    EXPECT_EQ(combo->Value(), dao::Variant(13));
}

// A large agency's client list: 40,000 rows, listed in name order and
// matched by name or code.
TEST_F(ComboTest, ALargeListFiltersAndChoosesByNameAndCode)
{
    db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
               "INSERT INTO GENE_HELP (Help_Code, Help_Desc, Help_Type) "
               "SELECT 40001 - i, printf('Client %05d', 40001 - i), 8 FROM n");
    combo->setRecordSource(db.openRecordset("SELECT * FROM GENE_HELP WHERE Help_Type = 8"));
    ASSERT_EQ(combo->rows().size(), 40000u);
    focusCombo();
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_TRUE(combo->isListOpen());
    EXPECT_EQ(combo->list()->count(), 40000);
    EXPECT_EQ(combo->list()->text(0), QStringLiteral("Client 00001"));
    EXPECT_EQ(combo->list()->text(39999), QStringLiteral("Client 40000"));

    const struct {
        const char* typed;
        int count;
        const char* first;
        const char* last;
    } cases[] = {
        {"client 0399", 10, "Client 03990", "Client 03999"},
        {"Client 4", 1, "Client 40000", "Client 40000"},
        {"3999", 11, "Client 03999", "Client 39999"},  // codes 3999 and 39990-39999
        {"Client 1", 10000, "Client 10000", "Client 19999"},
        {"Clients", 0, "", ""},
    };
    for (const auto& c : cases) {
        kd::test::ensureApp();
        combo->selectAll();
        QTest::keyClicks(combo, c.typed);
        ASSERT_EQ(combo->list()->count(), c.count) << c.typed;
        if (c.count > 0) {
            EXPECT_EQ(combo->list()->text(0), QString::fromLatin1(c.first)) << c.typed;
            EXPECT_EQ(combo->list()->text(c.count - 1), QString::fromLatin1(c.last)) << c.typed;
        }
    }
    combo->selectAll();
    QTest::keyClicks(combo, "3999");
    EXPECT_EQ(combo->Value(), dao::Variant(3999));  // the code typed in full
    for (int i = 0; i < 3; ++i) QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->list()->currentRow(), 2);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->text(), QStringLiteral("Client 39991"));
    EXPECT_EQ(combo->Value(), dao::Variant(39991));
}

}  // namespace

namespace {

// The list is in name order whatever the case; names equal but for case
// keep the order they were read in.
TEST_F(ComboTest, RowsAreInNameOrderWhateverTheCase)
{
    const struct {
        int code;
        const char* name;
    } rows[] = {{21, "delta"}, {22, "Alpha"}, {23, "charlie"}, {24, "Bravo"},
                {25, "alpha"}, {26, "ALPHA beta"}, {27, "Alp"}, {28, "b"}};
    for (const auto& r : rows)
        db.execute("INSERT INTO GENE_HELP (Help_Code, Help_Desc, Help_Type) VALUES (?, ?, 6)", dao::opt::None,
                   {r.code, r.name});
    combo->setRecordSource(db.openRecordset("SELECT * FROM GENE_HELP WHERE Help_Type = 6"));
    std::vector<long> codes;
    for (const auto& r : combo->rows()) codes.push_back(r.code.toLong());
    EXPECT_EQ(codes, (std::vector<long>{27, 22, 25, 26, 28, 24, 23, 21}));
    combo->openList();
    EXPECT_EQ(shownNames(combo), (std::vector<std::string>{"Alp", "Alpha", "alpha", "ALPHA beta", "b", "Bravo",
                                                           "charlie", "delta"}));
}

// A list of amounts set to go by value: rising amounts however they are
// written, a name that is no amount after them; typing still narrows the
// list, which keeps that order, and a whole name still chooses its row.
TEST_F(ComboTest, NamesByValueListsAmountsInRisingOrder)
{
    const struct {
        int code;
        const char* name;
    } rows[] = {{40, "* New *"}, {41, "10000"}, {42, "500"}, {43, "1000"}, {44, "50000"},
                {45, "100"},     {46, "5000"},  {47, "1,500"}, {48, "2000.50"}, {49, "250"}};
    for (const auto& r : rows)
        db.execute("INSERT INTO GENE_HELP (Help_Code, Help_Desc, Help_Type) VALUES (?, ?, 10)", dao::opt::None,
                   {r.code, r.name});
    combo->NamesByValue = true;
    combo->setRecordSource(db.openRecordset("SELECT * FROM GENE_HELP WHERE Help_Type = 10"));
    combo->openList();
    EXPECT_EQ(shownNames(combo), (std::vector<std::string>{"100", "250", "500", "1000", "1,500", "2000.50", "5000",
                                                           "10000", "50000", "* New *"}));
    combo->closeList();
    focusCombo();
    QTest::keyClicks(combo, "1");
    EXPECT_EQ(shownNames(combo), (std::vector<std::string>{"100", "1000", "1,500", "10000"}));
    QTest::keyClicks(combo, "00");
    EXPECT_EQ(shownNames(combo), (std::vector<std::string>{"100", "1000", "10000"}));
    QTest::keyClicks(combo, "0");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->Value(), dao::Variant(43));
    combo->setValue(dao::Variant(41));
    EXPECT_EQ(combo->text(), QStringLiteral("10000"));
}

}  // namespace

// Rows are read the first time something needs them, and each need reads them
// once: the row filter counts the rows read.
TEST_F(ComboTest, RowsAreReadOnlyWhenSomethingNeedsThem)
{
    const struct {
        const char* what;
        std::function<void(QDBCombo*)> use;
        QString text;
        dao::Variant value;
        int shown;
    } cases[] = {
        {"F4", [](QDBCombo* c) { QTest::keyClick(c, Qt::Key_F4); }, "", dao::Null, 5},
        {"typing", [](QDBCombo* c) { QTest::keyClicks(c, "Ch"); }, "Ch", dao::Null, 1},
        {"setValue", [](QDBCombo* c) { c->setValue(3); }, "Cheque", dao::Variant(3), 5},
        {"setText", [](QDBCombo* c) { c->setText("cash"); }, "cash", dao::Variant(2), 5},
        {"rows", [](QDBCombo* c) { EXPECT_EQ(c->rows().size(), 5u); }, "", dao::Null, 5},
    };
    int visited = 0;
    load([&visited](dao::Recordset&, bool*) { ++visited; });
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        combo->setRecordSource(db.openRecordset("SELECT * FROM GENE_HELP WHERE Help_Type = 5"));
        visited = 0;
        combo->setFocus();
        QApplication::processEvents();
        combo->clear();
        EXPECT_FALSE(combo->rowsRead());
        EXPECT_TRUE(combo->Value().isNull());
        EXPECT_EQ(visited, 0);
        k.use(combo);
        EXPECT_TRUE(combo->rowsRead());
        EXPECT_EQ(visited, 5);
        EXPECT_EQ(combo->text(), k.text);
        EXPECT_EQ(combo->Value(), k.value);
        EXPECT_EQ(combo->list()->count(), k.shown);
        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(visited, 5) << "read once";
        combo->closeList();
    }
}

// Clearing a combo whose rows were never needed reads none (a form clears the
// combos it puts aside as it opens); one with a choice loses it.
TEST_F(ComboTest, ClearingAComboNotYetReadReadsNothing)
{
    int opened = 0;
    combo->setDeferredSource([&] {
        ++opened;
        return db.openRecordset("SELECT * FROM GENE_HELP WHERE Help_Type = 9");
    });
    int changed = 0;
    QObject::connect(combo, &QDBCombo::codeChanged, combo, [&] { ++changed; });
    combo->setValue(dao::Null);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(combo->rowsRead());
    EXPECT_EQ(changed, 0) << "it was empty already";
    EXPECT_EQ(combo->LongValue(), -1);

    combo->setValue(6);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(combo->text(), QStringLiteral("Other list"));
    combo->setValue(dao::Null);
    EXPECT_TRUE(combo->text().isEmpty());
    EXPECT_TRUE(combo->Value().isNull());
    EXPECT_EQ(opened, 1);
}

// A deferred source is opened only when needed, and only the latest one.
TEST_F(ComboTest, ADeferredSourceOpensOnFirstUseAndOnlyTheLatestIsRead)
{
    int openedA = 0, openedB = 0;
    combo->setDeferredSource([&] {
        ++openedA;
        return db.openRecordset("SELECT * FROM GENE_HELP WHERE Help_Type = 5");
    });
    combo->setDeferredSource([&] {
        ++openedB;
        return db.openRecordset("SELECT * FROM GENE_HELP WHERE Help_Type = 9");
    });
    EXPECT_EQ(openedA + openedB, 0);
    combo->setValue(5);  // a code of the replaced source only
    EXPECT_TRUE(combo->text().isEmpty());
    combo->setValue(6);
    EXPECT_EQ(combo->text(), QStringLiteral("Other list"));
    EXPECT_EQ(combo->Value(), dao::Variant(6));
    EXPECT_EQ(openedA, 0);
    EXPECT_EQ(openedB, 1);

    // Rows added since are read by the next source; none of the old ones stay.
    db.execute("INSERT INTO GENE_HELP (Help_Code, Help_Desc, Help_Type) VALUES (7, 'Late entry', 9)");
    combo->setDeferredSource([&] {
        ++openedB;
        return db.openRecordset("SELECT * FROM GENE_HELP WHERE Help_Type = 9");
    });
    EXPECT_EQ(openedB, 1);
    focusCombo();
    QTest::keyClick(combo, Qt::Key_F4);
    EXPECT_EQ(openedB, 2);
    EXPECT_EQ(shownNames(combo), (std::vector<std::string>{"Late entry", "Other list"}));

    // Its source set again reads the rows as they are now.
    db.execute("INSERT INTO GENE_HELP (Help_Code, Help_Desc, Help_Type) VALUES (8, 'Another', 9)");
    combo->closeList();
    combo->setRecordSource(combo->RecordSource());
    combo->setValue(8);
    EXPECT_EQ(combo->text(), QStringLiteral("Another"));
    EXPECT_EQ(openedB, 3);
}

// A source the form also uses keeps its current row when the combo reads it.
TEST_F(ComboTest, ReadingTheRowsKeepsTheSourcesCurrentRow)
{
    dao::Recordset rs = db.openRecordset("GENE_HELP", dao::RecordsetType::Dynaset);
    combo->setRecordSource(rs);
    rs.findFirst("Help_Code = 4");
    ASSERT_FALSE(rs.noMatch());
    combo->setValue(2);
    EXPECT_EQ(combo->text(), QStringLiteral("Cash"));
    EXPECT_EQ(rs.value("Help_Desc"), dao::Variant("Bank Transfer"));
}

namespace {

// A combo showing a chosen row opens on every row, that one current, however
// the list is opened; typing narrows it again.
TEST_F(ComboTest, OpeningOnAShownValueListsEveryRowWithItCurrent)
{
    load();
    const std::vector<std::string> every{"<New>", "Bank Transfer", "Banker's Cheque", "Cash", "Cheque"};
    const struct {
        const char* how;
        std::function<void(QDBCombo*)> open;
    } ways[] = {
        {"Alt+Down", [](QDBCombo* c) { QTest::keyClick(c, Qt::Key_Down, Qt::AltModifier); }},
        {"F4", [](QDBCombo* c) { QTest::keyClick(c, Qt::Key_F4); }},
        {"Down", [](QDBCombo* c) { QTest::keyClick(c, Qt::Key_Down); }},
        {"the arrow", [](QDBCombo* c) { c->dropDownAction()->trigger(); }},
    };
    for (const auto& w : ways) {
        combo->setValue(3);  // "Cheque", which "Cash" does not start with
        focusCombo();
        w.open(combo);
        ASSERT_TRUE(combo->isListOpen()) << w.how;
        EXPECT_EQ(shownNames(combo), every) << w.how;
        EXPECT_EQ(combo->list()->currentRow(), 4) << w.how;
        EXPECT_EQ(combo->Value(), dao::Variant(3)) << w.how;
        QTest::keyClick(combo, Qt::Key_Escape);
        EXPECT_FALSE(combo->isListOpen()) << w.how;
    }

    // Another row picked from the full list.
    QTest::keyClick(combo, Qt::Key_F4);
    QTest::keyClick(combo, Qt::Key_Up);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->text(), QStringLiteral("Cash"));
    EXPECT_EQ(combo->Value(), dao::Variant(2));

    // Typing over the shown name narrows; a text matching no row is kept as
    // the filter when the list is opened again.
    combo->selectAll();
    QTest::keyClicks(combo, "ba");
    EXPECT_EQ(shownNames(combo), (std::vector<std::string>{"Bank Transfer", "Banker's Cheque"}));
    QTest::keyClick(combo, Qt::Key_Escape);
    QTest::keyClick(combo, Qt::Key_F4);
    EXPECT_EQ(shownNames(combo), (std::vector<std::string>{"Bank Transfer", "Banker's Cheque"}));
}

// Insert is told of on a combo whose form adds entries, not on others: in
// its tool tip, and on the main window's status line while it has the focus
// (the form in a window of the main window's work area, as in the program).
TEST_F(ComboTest, AComboThatAddsEntriesSaysSoInItsTipAndOnTheStatusLine)
{
    const QString hint = QStringLiteral("Press Insert to add a new entry to this list");
    QMainWindow window;
    QStatusBar* status = window.statusBar();
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    auto* adds = new QDBCombo;
    auto* plain = new QDBCombo;
    auto* tipped = new QDBCombo;
    auto* text = new QLineEdit;
    tipped->setToolTip(QStringLiteral("Title of the client"));
    for (QWidget* w : std::initializer_list<QWidget*>{adds, plain, tipped, text}) lay->addWidget(w);
    area->addSubWindow(page)->show();
    window.show();
    QApplication::setActiveWindow(&window);
    int asked = 0;
    QObject::connect(adds, &QDBCombo::NewEntryRequest, adds, [&] { ++asked; });
    QObject::connect(tipped, &QDBCombo::NewEntryRequest, tipped, [&] { ++asked; });

    EXPECT_TRUE(adds->canAddEntry());
    EXPECT_FALSE(plain->canAddEntry());
    EXPECT_EQ(adds->toolTip(), hint);
    EXPECT_TRUE(plain->toolTip().isEmpty());
    EXPECT_EQ(tipped->toolTip(), QStringLiteral("Title of the client\n") + hint);

    const struct {
        QWidget* focus;
        QString status;
    } steps[] = {{adds, hint}, {text, QString()}, {tipped, hint}, {plain, QString()}, {adds, hint}};
    for (const auto& st : steps) {
        st.focus->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(st.focus->hasFocus());
        EXPECT_EQ(status->currentMessage(), st.status) << st.focus->metaObject()->className();
    }
    QTest::keyClick(adds, Qt::Key_Insert);
    EXPECT_EQ(asked, 1);
}

}  // namespace

namespace {

// Rows another form saved since the combo read its rows are offered once it
// gets the focus, opens its list or is given their code, whatever its source;
// the chosen code stays chosen and a write to another table reads nothing.
TEST_F(ComboTest, RowsSavedSinceTheyWereReadAreReadAgain)
{
    {
        auto def = db.createTableDef("OTHER");
        def.appendField(def.createField("N", dao::DataType::Long));
        db.appendTableDef(def);
    }
    const char* query = "SELECT * FROM GENE_HELP WHERE Help_Type = 5";
    const struct {
        const char* source;
        std::function<void()> set;
    } sources[] = {
        {"query", [&] { combo->setRecordSource(db.openRecordset(query)); }},
        {"table", [&] { combo->setRecordSource(db.openRecordset("GENE_HELP", dao::RecordsetType::Table)); }},
        {"deferred snapshot",
         [&] { combo->setDeferredSource([&] { return db.openRecordset(query, dao::RecordsetType::Snapshot); }); }},
    };
    int considered = 0;
    QObject::connect(combo, &QDBCombo::RowFilter, combo, [&](dao::Recordset& r, bool* accept) {
        ++considered;
        *accept = r.value("Help_Type").toLong() == 5;
    });
    auto save = [&](const std::string& sql, std::vector<dao::Variant> params) {
        dao::inTransaction(ws, [&] { db.execute(sql, dao::opt::None, params); });
    };
    int code = 40;
    for (const auto& src : sources) {
        db.execute("UPDATE GENE_HELP SET Help_Desc = 'Cheque' WHERE Help_Code = 3");
        src.set();
        combo->setValue(3);
        const std::size_t before = combo->rows().size();
        leave();
        QSignalSpy changed(combo, &QDBCombo::Changed);

        // Another table written: nothing read again.
        save("INSERT INTO OTHER (N) VALUES (?)", {1});
        considered = 0;
        focusCombo();
        EXPECT_EQ(considered, 0) << src.source;
        leave();

        save("INSERT INTO GENE_HELP (Help_Code, Help_Desc, Help_Type) VALUES (?, ?, 5)", {++code, "Agra"});
        focusCombo();
        EXPECT_EQ(combo->rows().size(), before + 1) << src.source;
        EXPECT_EQ(combo->Value(), dao::Variant(3)) << src.source;
        EXPECT_EQ(combo->text(), QStringLiteral("Cheque")) << src.source;
        EXPECT_EQ(changed.count(), 0) << src.source;
        combo->openList();
        EXPECT_EQ(shownNames(combo).front(), "<New>") << src.source;
        EXPECT_NE(std::find(shownNames(combo).begin(), shownNames(combo).end(), "Agra"), shownNames(combo).end())
            << src.source;
        combo->closeList();

        // Renamed while the combo has the focus: the list opened shows it.
        save("UPDATE GENE_HELP SET Help_Desc = ? WHERE Help_Code = 3", {"Cheque (bank)"});
        combo->openList();
        EXPECT_EQ(combo->text(), QStringLiteral("Cheque (bank)")) << src.source;
        EXPECT_EQ(combo->Value(), dao::Variant(3)) << src.source;
        combo->closeList();

        // A code saved since, given by the form.
        save("INSERT INTO GENE_HELP (Help_Code, Help_Desc, Help_Type) VALUES (?, ?, 5)", {++code, "Lucknow"});
        combo->setValue(code);
        EXPECT_EQ(combo->text(), QStringLiteral("Lucknow")) << src.source;
        EXPECT_EQ(combo->Value(), dao::Variant(code)) << src.source;
        leave();
    }
}

}  // namespace

namespace {

// GENE_HELP as a table on its type-and-code index, every list in it.
class ComboPrefixTest : public ComboTest {
protected:
    void SetUp() override
    {
        ComboTest::SetUp();
        if (HasFatalFailure())
            return;
        auto def = db.tableDef("GENE_HELP");
        auto ix = def.createIndex("O_GHLP_TYPE_CODE");
        ix.setFields("Help_Type;Help_Code");
        def.appendIndex(ix);
        db.execute("INSERT INTO GENE_HELP (Help_Code, Help_Desc, Help_Type) VALUES (2, 'Gold', 9), (3, 'Silver', 9)");
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const QDBCombo::Row& r : combo->rows())
            out.push_back(r.name.toStdString());
        return out;
    }
    void loadTable(const char* index = "O_GHLP_TYPE_CODE")
    {
        dao::Recordset rs = db.openRecordset("GENE_HELP", dao::RecordsetType::Table);
        if (*index)
            rs.setIndex(index);
        combo->setRecordSource(rs);
    }
};

TEST_F(ComboPrefixTest, TheKeyPrefixesNarrowTheListToTheRowsTheirKeyBeginsWith)
{
    using Names = std::vector<std::string>;
    const struct {
        dao::Variant prefix, prefix2;
        Names expected;
    } cases[] = {
        {dao::Variant(9), dao::Null, Names{"Gold", "Other list", "Silver"}},
        // A type kept as a long matches a prefix given as text of the number too.
        {dao::Variant(std::string("9")), dao::Null, Names{"Gold", "Other list", "Silver"}},
        {dao::Variant(9), dao::Variant(3), Names{"Silver"}},
        {dao::Variant(7), dao::Null, Names{}},
        // The second prefix alone narrows nothing.
        {dao::Null, dao::Variant(3), Names{"<New>", "Bank Transfer", "Banker's Cheque", "Cash", "Cheque", "Gold",
                                           "Other list", "Silver"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix.isNull() ? std::string("none") : c.prefix.toString());
        combo->Prefix = c.prefix;
        combo->Prefix2 = c.prefix2;
        loadTable();
        EXPECT_EQ(names(), c.expected);
    }
}

TEST_F(ComboPrefixTest, APrefixGoesWithTheRowFilterAndASourceWithoutIndexIsNotNarrowed)
{
    combo->Prefix = dao::Variant(5);
    QObject::connect(combo, &QDBCombo::RowFilter, combo,
                     [](dao::Recordset& rs, bool* accept) { *accept = rs.value("Help_Code").toLong() > 1; });
    loadTable();
    EXPECT_EQ(names(), (std::vector<std::string>{"Bank Transfer", "Banker's Cheque", "Cash", "Cheque"}));
    loadTable("");
    EXPECT_EQ(names().size(), 7u);
}

TEST_F(ComboTest, LongValueIsTheChosenCodeAndMinusOneClearsTheChoice)
{
    load();
    EXPECT_EQ(combo->LongValue(), -1);
    combo->setValue(3);
    EXPECT_EQ(combo->LongValue(), 3);
    EXPECT_EQ(combo->text().toStdString(), "Cheque");
    combo->setValue(-1);
    EXPECT_EQ(combo->LongValue(), -1);
    EXPECT_TRUE(combo->text().isEmpty());
    // Text that names no row chooses nothing.
    combo->setText("Che");
    EXPECT_EQ(combo->LongValue(), -1);
}

}  // namespace

// A picker narrower than its longest name (a branch's full name in a small
// form) opens a list wide enough to show that name whole, and never wider
// than the picker needs otherwise.
TEST_F(ComboTest, ANarrowPickerOpensAListThatShowsTheLongestNameWhole)
{
    const QString longName = QStringLiteral("Head Post Office, Connaught Place");
    db.execute("INSERT INTO GENE_HELP (Help_Code, Help_Desc, Help_Type) VALUES (?, ?, ?)", dao::opt::None,
               {7, longName.toStdString(), 5});
    load();
    combo->setFixedWidth(90);
    form.move(form.screen()->availableGeometry().topLeft() + QPoint(10, 10));
    QApplication::processEvents();
    combo->openList();
    ASSERT_TRUE(combo->isListOpen());
    const QListView* view = combo->list();
    EXPECT_GE(view->viewport()->width(), view->fontMetrics().horizontalAdvance(longName));
    EXPECT_EQ(view->x(), combo->mapToGlobal(QPoint(0, 0)).x());  // still under the picker
    combo->closeList();

    // Only short names: the list keeps the picker's own width.
    db.execute("DELETE FROM GENE_HELP WHERE Help_Code = 7");
    combo->setRecordSource(db.openRecordset("SELECT * FROM GENE_HELP WHERE Help_Type = 5"));
    combo->setFixedWidth(300);
    QApplication::processEvents();
    combo->openList();
    ASSERT_TRUE(combo->isListOpen());
    EXPECT_EQ(combo->list()->width(), 300);
}
