// The branch form through its bindings: chosen code-list entries reach the
// row and come back, and the boxes take their lengths from the table.

#include "fixture.h"
#include "form_keys.h"

#include <masters/branch.h>

#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <tuple>

using namespace kd;
using namespace kd::masters;
using kd::masters::testing::MastersTest;
using namespace kd::masters::testing;

// Drives the branch form with keys and clicks, finding its boxes by object name, and reads
// BranchMaster afterwards. Altr opens a stored branch by its number and Addn an empty one. The
// first test follows codes from the row into the combos and back through OK. The other two follow
// the focus, by Tab and by Enter, so they need the form shown and active before the first key.
TEST_F(MastersTest, BranchFormKeepsAndStoresItsCodes)
{
    // One entry of each list the form offers, with a name padded to the
    // column's width as stored names are.
    const long title = 901, city = 902, state = 903;
    // Help_Type tells the lists apart: 7 holds titles, 11 cities and 17 states. The entries must
    // exist before the form opens, or the stored codes would have no names to show.
    for (const auto& [type, code, name] : {std::tuple{7, title, "Prof.     "}, std::tuple{11, city, "Agra      "},
                                           std::tuple{17, state, "Goa       "}})
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (?, ?, ?)",
                          dao::opt::FailOnError, {dao::Variant(type), dao::Variant(code), dao::Variant(name)});
    // Title and city get real codes. The contact's title and the state get -1, so the form starts
    // with two combos filled and two empty.
    gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name, Brnc_NameD, BR_BranchOf, BR_TYPE, BRH_TitleCode, "
                      "Cnt_TitleCode, Brnc_City, Brnc_State) VALUES (40, 'Saket', 'Saket', 'N', 0, ?, -1, ?, -1)",
                      dao::opt::FailOnError, {dao::Variant(title), dao::Variant(city)});

    auto* f = new frmBranchN;
    f->Altr(40, true, true);
    auto* brh = child<widgets::QDBCombo>(f, "qdbBrHTitleCode");
    EXPECT_FALSE(brh->text().trimmed().isEmpty());
    EXPECT_EQ(brh->Value().toLong(), title);
    EXPECT_TRUE(child<widgets::QDBCombo>(f, "qdbCntTitleCode")->Value().isNull());  // -1: none
    // The limits are the widths of the table's columns, so a text that fits the box also fits the
    // row.
    EXPECT_EQ(child<QLineEdit>(f, "txtBrncName")->maxLength(), 50);
    EXPECT_EQ(child<QLineEdit>(f, "txtPPincode")->maxLength(), 6);
    EXPECT_EQ(child<QLineEdit>(f, "txtcontactPerson")->maxLength(), 35);

    // Pick a state from its list as the user does, change the phone, save.
    auto* st = child<widgets::QDBCombo>(f, "QDBState");
    st->setFocus();
    st->openList();
    widgets::QDBComboList* list = st->list();
    // With an empty list there would be nothing to pick, so the test stops here.
    ASSERT_GT(list->count(), 0);
    int row = -1;
    // A line of the list need not have the same position in rows(). rowIndex gives the matching
    // entry, whose code is then compared with the state looked for.
    for (int i = 0; i < list->count(); ++i)
        if (st->rows()[static_cast<std::size_t>(list->rowIndex(i))].code.toLong() == state)
            row = i;
    ASSERT_GE(row, 0);
    list->setCurrentRow(row);
    // Return takes the highlighted line as the combo's value. Moving the highlight alone does not
    // stand for a choice made by the user.
    QTest::keyClick(st, Qt::Key_Return);
    auto* phone = child<QLineEdit>(f, "txtPPhone");
    phone->setFocus();
    QTest::keyClicks(phone, "2345");
    // Checked before the save, while the picked state and the typed phone are still only in the
    // form.
    EXPECT_TRUE(f->changed());
    // The schemes served: the stored letter shows as its box; a box ticked
    // puts its letter in its place.
    EXPECT_TRUE(child<QCheckBox>(f, "chkNSC")->isChecked());
    for (const char* unticked : {"chkKVP", "chkRD", "chkPPF"}) EXPECT_FALSE(child<QCheckBox>(f, unticked)->isChecked());
    QTest::mouseClick(child<QCheckBox>(f, "chkRD"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(f, "cmdOk"), Qt::LeftButton);

    const std::vector<dao::Variant> key{dao::Variant(40)};
    auto col = [&](const char* c) {
        // The column name is joined into the text, while the branch number goes in as a parameter.
        return value(gdbCommon, std::string("SELECT ") + c + " FROM BranchMaster WHERE Brnc_Sno = ?", key).toLong();
    };
    EXPECT_EQ(value(gdbCommon, "SELECT BR_Phone FROM BranchMaster WHERE Brnc_Sno = ?", key).toString(), "2345");
    EXPECT_EQ(col("BRH_TitleCode"), title);  // shown, untouched, written back as it was
    EXPECT_EQ(col("Brnc_City"), city);
    EXPECT_EQ(col("Brnc_State"), state);
    // An empty combo is written back as -1, the same value that was read as none, and not as Null
    // or 0.
    EXPECT_EQ(col("Cnt_TitleCode"), -1);
    // The letters have fixed places with blanks between them. The stored "N" keeps the first place
    // and RD's "R" goes to the fourth, so two ticks give a text of four characters.
    EXPECT_EQ(value(gdbCommon, "SELECT BR_BranchOf FROM BranchMaster WHERE Brnc_Sno = ?", key).toString(), "N  R");
}

TEST_F(MastersTest, BranchFormTabsThroughItsBoxesAsTheyAreRead)
{
    auto* f = new frmBranchN;
    f->Addn(true, true);
    f->show();
    // QApplication::focusWidget returns null while no window of the program is active, and the
    // lines below use it without a check. The events must be processed for the activation to take
    // effect.
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    // Delete is off for a new branch.
    std::vector<std::string> seen{QApplication::focusWidget()->objectName().toStdString()};
    // 23 steps and the box that has the focus at the start make the 24 names expected. A box added
    // to the form changes both the number and the list.
    for (int i = 0; i < 23; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "txtBrncName", "txtBranchNameD", "qdbBrHTitleCode", "txtBranchManager", "qdbCntTitleCode",
                        "txtcontactPerson", "txtDesignation", "chkNSC", "chkKVP", "chkRD", "chkPPF", "cboOfficeType",
                        "txtPAdd1", "txtPAdd2", "txtPAdd3", "txtPAdd4", "qdbCity", "txtPPincode", "QDBState",
                        "txtPPhone", "txtPFax", "txtPMobile", "cmdOk", "cmdCancel"}));
    f->close();
}

TEST_F(MastersTest, BranchFormEnterWalksOverTheSchemeTicksWithoutTickingThem)
{
    auto* f = new frmBranchN;
    f->Addn(true, true);
    f->show();
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    child(f, "txtDesignation")->setFocus();
    std::vector<std::string> seen{QApplication::focusWidget()->objectName().toStdString()};
    for (int i = 0; i < 5; ++i) {
        // Return goes to whichever box has the focus. Five presses lead from the designation over
        // the four ticks to the office type.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        seen.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"txtDesignation", "chkNSC", "chkKVP", "chkRD", "chkPPF", "cboOfficeType"}));
    // Reaching the office type is not enough, as a press could both tick a box and move on; so the
    // ticks are looked at too.
    for (const char* tick : {"chkNSC", "chkKVP", "chkRD", "chkPPF"}) EXPECT_FALSE(child<QCheckBox>(f, tick)->isChecked()) << tick;
    f->close();
}
