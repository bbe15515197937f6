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
