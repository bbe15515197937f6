#pragma once
// What the RD list-view tests share: holders, families, cities and
// localities for the filter panel, accounts with their numbers and branch,
// and what a user does to a view window and reads off it.

#include "rd_fixture.h"

#include "browse_rows.h"
#include "form_keys.h"

#include <shell/menus.h>
#include <ui/browseview.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {

using masters::testing::keys;
using masters::testing::rowTexts;

class RdViewTest : public RdTest {
protected:
    // A holder as the panel looks at it: posting name, family, city and locality.
    static void addHolder(int sno, const std::string& name, const std::string& withPost, int family, int city,
                          int locality)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_SNo, Indv_City, City_Locat) "
                         "VALUES (?, ?, ?, ?, ?, ?)",
                         dao::opt::None, {sno, name, withPost, family, city, locality});
    }
    static void addFamily(int sno, const std::string& name)
    {
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (?, ?, ?)", dao::opt::None,
                         {sno, name, name});
    }
    static void addCity(int code, const std::string& name) { addHelp(11, code, name); }
    static void addLocality(int code, const std::string& name) { addHelp(12, code, name); }

    // A second branch, two families (one without members), two cities and two
    // localities, and three holders: two of one name told apart by their post.
    static void addPanelHolders()
    {
        addBranch(2, "Civil Lines");
        addFamily(2, "Rao Family");
        addFamily(4, "No Members");
        addCity(21, "Agra");
        addCity(22, "Pune");
        addLocality(31, "Civil Lines");
        addLocality(32, "Sadar");
        addHolder(7, "Asha Rao", "Asha Rao, Pune", 2, 22, 31);
        addHolder(9, "Asha Rao", "Asha Rao, Agra", 0, 21, 32);
        addHolder(8, "Binod Das", "Binod Das, Agra", 0, 21, 31);
    }

    // A passed account of `months` instalments (transaction rdId * 10) with its
    // numbers, status and branch.
    static void addViewAccount(int rdId, int holder, std::int64_t deno, dao::Date pass, int months,
                               const std::string& acntNo, const std::string& cardNo, int status = 1, int branch = 1)
    {
        addAccount(rdId, holder, deno, pass, months, rdId * 10, pass, acntNo);
        gdbPos.execute("UPDATE RD_Main SET Card_No = ?, Status = ?, Brnc_Sno = ? WHERE RD_IdNo = ?", dao::opt::None,
                       {cardNo, status, branch, rdId});
    }

    // Shows the window and waits until it is the active one.
    static void showActive(QWidget& w)
    {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    template <class View>
    static std::unique_ptr<View> openView(View* view)
    {
        std::unique_ptr<View> w(view);
        showActive(*w);
        return w;
    }

    // The Views menu's entry that opens `target` (null when there is none).
    static const shell::MenuEntry* menuEntryFor(const std::string& target)
    {
        for (const shell::MenuEntry& e : shell::menuTable())
            if (e.target == target) return &e;
        return nullptr;
    }

    // Each listed row as "account/card" (the account and card columns).
    static std::vector<std::string> accountCards(ui::BrowseWindow& w, int acntColumn = 1, int cardColumn = 2)
    {
        w.model()->fetchAll();
        std::vector<std::string> out;
        for (int r = 0; r < w.grid()->rowCount(); ++r)
            out.push_back(w.grid()->item(r, acntColumn)->text().toStdString() + "/" +
                          w.grid()->item(r, cardColumn)->text().toStdString());
        return out;
    }

    // The focus moves on, as the user's Tab moves it.
    static void leave(QWidget* from)
    {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Tab);
    }
    // Picks `entry` in the panel's combo (or types into its box) and moves the focus on.
    static void setPanel(QWidget& w, const char* control, const QString& entry)
    {
        QWidget* c = masters::testing::child<QWidget>(&w, control);
        if (auto* combo = qobject_cast<widgets::QDBCombo*>(c))
            kd::test::pickFromList(combo, entry);
        else
            kd::test::typeInto(static_cast<QLineEdit*>(c), entry);
        QTest::keyClick(c, Qt::Key_Tab);
    }

private:
    static void addHelp(int type, int code, const std::string& desc)
    {
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (?, ?, ?)", dao::opt::None,
                          {type, code, desc});
    }
};

}  // namespace kd::schemes::rd::testing
