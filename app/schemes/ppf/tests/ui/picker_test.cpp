// The PPF accounts' list the operations pick from: every account of the
// agency (of the agent in group mode) by holder's name then number as text,
// the opening date until the account is passed, exact number filter with
// its blanks trimmed and its quotes bound, the agency's own row never offered.
#include "ppf_ui_fixture.h"

#include <ppf/account_window.h>

#include <kd/data/current_agency.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>

namespace kd::schemes::ppf::testing {
namespace {

class PickerWindow : public PPFAccountWindow {
public:
    explicit PickerWindow(ui::AccountWindowDesc d) : PPFAccountWindow(std::move(d), true, nullptr)
    {
        placeAndFill({fieldSection("Frame1", ui::FormDesc().shown("Acnt_No", "A/c No", "txtAcntNo"))});
    }
};

class PickerTest : public PPFWindowTest {
protected:
    void SetUp() override
    {
        PPFWindowTest::SetUp();
        if (HasFatalFailure()) return;
        addClient(7, "Zoya Khan");
        addClient(8, "Anil Joshi");
        addAccount(20, 8, "01/04/2015", "9", "10/04/2015");
        addAccount(21, 8, "01/04/2016", "10", "12/04/2016");
        addAccount(22, 7, "05/05/2012", "O'7");  // not passed: no pass date
        addAccount(23, 1, "01/06/2018", "S-1", "02/06/2018");  // the agency's own row, on file already
        addAccount(24, 7, "03/03/2019", "Z-24", "", "31/03/2040", 2);  // another agent's
        // Passed as the zero date: still not passed.
        gdbPos.execute("UPDATE PPF_Main SET Pass_Date = ? WHERE PPF_Idno = 24", dao::opt::None, {dao::Date()});
    }
    PickerWindow* open()
    {
        ui::AccountWindowDesc d;
        d.objectName = "frmPPFPicker";
        d.accountFilterName = "txtFilterAcNo";
        w = new PickerWindow(std::move(d));
        w->show();
        QApplication::setActiveWindow(w);
        return w;
    }
    void filter(const QString& text)
    {
        auto* box = child<QLineEdit>(w, "txtFilterAcNo");
        type(w, "txtFilterAcNo", text);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Tab);
    }
    PickerWindow* w = nullptr;
};

TEST_F(PickerTest, ListsEveryAccountByHolderThenNumberAsTextWithItsStart)
{
    open();
    EXPECT_EQ(listed(w, 2), (std::vector<std::string>{"S-1", "10", "9", "O'7", "Z-24"}));
    EXPECT_EQ(listed(w, 1), (std::vector<std::string>{"** * New Individual * **", "Anil Joshi", "Anil Joshi", "Zoya Khan", "Zoya Khan"}));
    // Not passed (no pass date, or the zero date): the opening date.
    EXPECT_EQ(listed(w, 3), (std::vector<std::string>{"02/06/2018", "12/04/2016", "10/04/2015", "05/05/2012", "03/03/2019"}));
    EXPECT_EQ(listed(w, 5), (std::vector<std::string>(5, "Mall Road")));
    EXPECT_TRUE(w->grid()->isColumnHidden(0));
    EXPECT_EQ(w->grid()->model()->headerData(3, Qt::Horizontal).toString(), "Open Date");

    gbGroupMode = true;
    gnAgntSno = 2;
    delete w;
    open();
    EXPECT_EQ(listed(w, 2), (std::vector<std::string>{"Z-24"}));
    gnAgntSno = 1;
}

TEST_F(PickerTest, TheNumberFilterMatchesTheWholeNumberAsAValue)
{
    struct Case {
        QString typed;
        std::vector<std::string> listed;
    };
    const std::vector<Case> cases = {
        {"  10 ", {"10"}},            // blanks around it trimmed
        {"1", {}},                    // a part of a number matches nothing
        {"O'7", {"O'7"}},             // a quote is part of the number
        {"9' OR '1'='1", {}},         // and changes nothing else
        {"", {"S-1", "10", "9", "O'7", "Z-24"}},
    };
    open();
    for (const Case& c : cases) {
        filter(c.typed);
        EXPECT_EQ(listed(w, 2), c.listed) << c.typed.toStdString();
        EXPECT_EQ(child<QPushButton>(w, "cmdZoom")->isEnabled(), !c.listed.empty()) << c.typed.toStdString();
    }
}

TEST_F(PickerTest, TheAgencysOwnRowIsNeverOfferedAsASubscriber)
{
    open();
    auto* box = child<widgets::QDBCombo>(w, "qdbSubscriber");
    std::vector<std::string> offered;
    for (const auto& r : box->rows()) offered.push_back(r.name.toStdString());
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<std::string>{"Anil Joshi", "Zoya Khan"}));
    choose(w, "qdbSubscriber", "Anil Joshi");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(listed(w, 2), (std::vector<std::string>{"10", "9"}));
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
