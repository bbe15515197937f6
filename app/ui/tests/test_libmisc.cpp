#include <testsupport/app_environment.h>

#include <ui/libmisc.h>

#include <dao/dao.h>

#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kd::ui;
using kd::ui::modLibMisc::AmountInWords;
using kd::ui::modLibMisc::FormatIndian;

namespace {

dao::Currency money(const char* text) { return *dao::Currency::parse(text); }

}  // namespace

TEST(AmountInWords, DefaultWordsTable)
{
    const struct {
        const char* amount;
        const char* words;
    } cases[] = {
        {"12345678.50", "Rupees One Crore Twenty Three Lac Forty Five Thousand Six Hundred Seventy Eight And Paise Fifty"},
        {"0", "Rupees NIL"},
        {"0.05", "Paise Five"},
        {"100", "Rupees One Hundred"},
        {"600.25", "Rupees Six Hundred And Paise Twenty Five"},
        {"14", "Rupees Forteen"},
        {"1000000000", "Rupees One Arab"},
        {"500000", "Rupees Five Lac"},
        {"10005000", "Rupees One Crore Five Thousand"},
        {"99999999999", "Rupees Ninety Nine Arab Ninety Nine Crore Ninety Nine Lac Ninety Nine Thousand Nine Hundred Ninety Nine"},
        {"110", "Rupees One Hundred Ten"},
        {"10.125", "Rupees Ten And Paise Twelve"},   // halves to even
        {"10.375", "Rupees Ten And Paise Thirty Eight"},
        {"10.995", "Rupees Eleven"},                 // carried into the rupees
        {"0.9951", "Rupees One"},
        {"999.999", "Rupees One Thousand"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountInWords(money(c.amount)), std::string(c.words) + "  Only") << c.amount;
}

TEST(AmountInWords, WordsWrittenBackAndSuffixes)
{
    std::string mainWord, fractionWord, suffix;
    EXPECT_EQ(AmountInWords(money("1234.50"), false, mainWord, fractionWord, suffix),
              "One Thousand Two Hundred Thirty Four And  Fifty  Only");
    EXPECT_EQ(mainWord, "");
    EXPECT_EQ(fractionWord, "");
    EXPECT_EQ(suffix, " Only");

    mainWord.clear();
    fractionWord.clear();
    suffix = "Only.";
    EXPECT_EQ(AmountInWords(money("20"), true, mainWord, fractionWord, suffix), "Rupees Twenty  Only.");
    EXPECT_EQ(mainWord, "Rupees");
    EXPECT_EQ(fractionWord, "");  // no fraction
    EXPECT_EQ(suffix, " Only.");
    // The caller's variables reused: one more leading space each time.
    EXPECT_EQ(AmountInWords(money("20"), true, mainWord, fractionWord, suffix), "Rupees Twenty   Only.");

    std::string rs = " Rs. ", ps, only = "Only";
    EXPECT_EQ(AmountInWords(money("5.5"), true, rs, ps, only), "Rs.  Five And Paise Fifty  Only");  // the caller's word keeps its spaces
    EXPECT_EQ(ps, "Paise");
}

TEST(AmountInWords, OutOfRangeHasNoWords)
{
    EXPECT_EQ(AmountInWords(money("100000000000")), "");
    EXPECT_EQ(AmountInWords(money("-5")), "");
}

TEST(AmountInWords, NumberWordsBelow100)
{
    const std::pair<int, const char*> cases[] = {{0, ""},         {1, "One"},           {14, "Forteen"}, {19, "Nineteen"},
                                                 {20, "Twenty"},  {21, "Twenty One"},   {90, "Ninety"},  {99, "Ninety Nine"}};
    for (const auto& [n, w] : cases)
        EXPECT_EQ(NumberWordsBelow100(n), w) << n;
}

TEST(FormatIndian, GroupsTheIndianWay)
{
    const std::string p = "##,##,##,##0.00";
    const struct {
        double v;
        const char* pattern;
        const char* text;
    } cases[] = {
        {999, "##,##,##,##0.00", "999.00"},
        {1234, "##,##,##,##0.00", "1,234.00"},
        {123456, "##,##,##,##0.00", "1,23,456.00"},
        {1234567, "##,##,##,##0.00", "12,34,567.00"},
        {12345678, "##,##,##,##0.00", "1,23,45,678.00"},
        {1234567.891, "##,##,##,##0.00", "12,34,567.89"},
        {-5, "##,##,##,##0.00", "-5.00"},
        {-1234, "##,##,##,##0.00", "-1,234.00"},
        {-123456, "##,##,##,##0.00", "-1,23,456.00"},
        {-123, "##,##,##,##0.00", " -123.00"},
        {-12345, "##,##,##,##0.00", " -12,345.00"},
        {-1234567, "##,##,##,##0.00", " -12,34,567.00"},
        {1234567, "0", "12,34,567"},
        {1234567, "#,##0", "12,34,567"},
        {0, "##,##,##,##0.00", "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatIndian(c.v, c.pattern), c.text) << c.v << " " << c.pattern;
    EXPECT_EQ(FormatIndian(dao::Currency::fromUnits(123456785000), p), "1,23,45,678.50");
}

namespace {

struct FocusForm {
    QWidget w;
    QLineEdit* text = new QLineEdit;
    QCheckBox* check = new QCheckBox(QStringLiteral("Check"));
    QPushButton* button = new QPushButton(QStringLiteral("&Ok"));
    kd::widgets::DateBox* date = new kd::widgets::DateBox;
    kd::widgets::QDBCombo* combo = new kd::widgets::QDBCombo;
    FocusForm()
    {
        auto* l = new QVBoxLayout(&w);
        for (QWidget* c : std::initializer_list<QWidget*>{text, check, button, date, combo})
            l->addWidget(c);
        installFormBehaviour(&w);
        w.show();
        QApplication::setActiveWindow(&w);
        text->setFocus();
        QApplication::processEvents();
    }
};

}  // namespace

TEST(FocusColouring, TabbingMovesTheHighlight)
{
    FocusForm f;
    const QColor face = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(f.text->palette().color(QPalette::Base), modLibMisc::kFocusColour);
    EXPECT_EQ(gctlLastFocus(), f.text);

    QTest::keyClick(f.text, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.check);
    EXPECT_EQ(f.text->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(f.check->palette().color(QPalette::Window), modLibMisc::kFocusColour);

    QTest::keyClick(f.check, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.button);
    EXPECT_EQ(f.check->palette().color(QPalette::Window), face);
    EXPECT_EQ(f.button->palette().color(QPalette::Button), modLibMisc::kFocusColour);
    EXPECT_EQ(gctlLastFocus(), f.button);
}

TEST(FocusColouring, EnterMovesOnLikeTab)
{
    FocusForm f;
    QTest::keyClicks(f.text, "abc");
    QTest::keyClick(f.text, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.check);
    EXPECT_EQ(f.text->text(), QStringLiteral("abc"));

    f.date->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.date->FillColor(), modLibMisc::kFocusColour);
    QTest::keyClicks(f.date, "150624");
    QTest::keyClick(f.date, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), f.combo);
    EXPECT_EQ(f.date->text(), QStringLiteral("15/06/2024"));  // left like with Tab
    EXPECT_EQ(f.date->FillColor(), QColor(Qt::white));
    EXPECT_EQ(f.combo->BackColor(), modLibMisc::kFocusColour);
    // The combo comes to the front so that its neighbours do not hide it.
    EXPECT_EQ(f.w.children().last(), f.combo);
}

TEST(FocusColouring, ControlsAddedLaterAreColouredToo)
{
    FocusForm f;
    auto* late = new QLineEdit(&f.w);
    late->show();
    late->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(late->palette().color(QPalette::Base), modLibMisc::kFocusColour);
}

TEST(PopCalendar, PlacesBelowOrAboveAndTakesTheDateBack)
{
    QWidget w;
    w.resize(600, 500);
    auto* box = new kd::widgets::DateBox(&w);
    box->setGeometry(100, 50, 120, 20);
    auto* cal = new QCalendarWidget(&w);
    cal->resize(250, 180);
    cal->hide();
    w.show();
    box->setText(QStringLiteral("15/06/2024"));

    modLibMisc::PopCalendar(box, cal, 102);
    EXPECT_TRUE(cal->isVisible());
    EXPECT_EQ(cal->pos(), QPoint(100, 50 + 3 + 20));
    EXPECT_EQ(cal->selectedDate(), QDate(2024, 6, 15));

    cal->setSelectedDate(QDate(2024, 7, 1));
    modLibMisc::PopCalendar(box, cal, 102);  // visible: takes the date back
    EXPECT_EQ(box->text(), QStringLiteral("01/07/2024"));

    cal->hide();
    box->setText(QStringLiteral("not a date"));
    modLibMisc::PopCalendar(box, cal, 201);  // above, right edges aligned
    EXPECT_EQ(cal->pos(), QPoint(100 + 120 - 250, 53 - 180));
    EXPECT_EQ(cal->selectedDate(), QDate(2024, 7, 1));  // kept
}

TEST(FindListItemIndex, FindsTheItemData)
{
    QStandardItemModel model;
    for (int v : {0, 1, 2}) {
        auto* item = new QStandardItem(QString::number(v));
        item->setData(v, Qt::UserRole);
        model.appendRow(item);
    }
    EXPECT_EQ(modLibMisc::FindListItemIndex(&model, 2), 2);
    EXPECT_EQ(modLibMisc::FindListItemIndex(&model, 0), 0);
    EXPECT_EQ(modLibMisc::FindListItemIndex(&model, 7), -1);
    QStandardItemModel empty;
    EXPECT_EQ(modLibMisc::FindListItemIndex(&empty, 0), -1);
}

TEST(ShowSysError, ShowsNumberAndProcedureThenEnds)
{
    bool ended = false;
    setTerminateHook([&] { ended = true; });
    QString line1, line2, title;
    QTimer::singleShot(0, [&] {
        QWidget* dlg = QApplication::activeModalWidget();
        ASSERT_NE(dlg, nullptr);
        title = dlg->windowTitle();
        line1 = dlg->findChild<QLabel*>(QStringLiteral("lblMssg1"))->text();
        line2 = dlg->findChild<QLabel*>(QStringLiteral("lblMssg2"))->text();
        EXPECT_FALSE(ended);
        dlg->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    });
    modLibMisc::ShowSysError("clsFmlyUpdt:Store", 1290);
    EXPECT_TRUE(ended);
    EXPECT_EQ(title, QStringLiteral("System Error"));
    EXPECT_EQ(line1, QStringLiteral("Abnormal Termination No. : 1290"));
    EXPECT_EQ(line2, QStringLiteral("Procedure Name : clsFmlyUpdt:Store"));
    setTerminateHook([] {});
}

TEST(FocusColouring, EnterInAnOpenComboListChoosesTheRowFirst)
{
    QTemporaryDir dir;
    auto ws = dao::Engine::instance().createWorkspace();
    auto db = ws.createDatabase(dir.filePath("list.qdw").toStdString());
    auto def = db.createTableDef("MODES");
    def.appendField(def.createField("Mode_Code", dao::DataType::Long));
    def.appendField(def.createField("Mode_Name", dao::DataType::Text, 20));
    db.appendTableDef(def);
    db.execute("INSERT INTO MODES VALUES (2, 'Cash')");
    db.execute("INSERT INTO MODES VALUES (3, 'Cheque')");

    FocusForm f;
    f.combo->CodeField = "Mode_Code";
    f.combo->NameField = "Mode_Name";
    f.combo->setRecordSource(db.openRecordset("MODES"));
    f.combo->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(f.combo, "ch");
    ASSERT_TRUE(f.combo->isListOpen());
    QTest::keyClick(f.combo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.combo);  // the row was chosen, the focus stays
    EXPECT_EQ(f.combo->Value(), dao::Variant(3));
    QTest::keyClick(f.combo, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), f.combo);  // now Enter moves on
}
