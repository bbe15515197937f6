// The pick lists of the RD windows as each window opens: which clients,
// groups, branches, banks and code-list entries each one offers, placeholder
// rows and other help types kept out where the window keeps them out.
#include "form_keys.h"
#include "rd_fixture.h"

#include <rd/adv_cheque_form.h>
#include <rd/collection_due_form.h>
#include <rd/deposit_form.h>
#include <rd/deposit_option.h>
#include <rd/dishonour_form.h>
#include <rd/multi_deposit_form.h>

#include <dao/clock.h>
#include <widgets/qdbcombo.h>

#include <QPointer>

#include <functional>
#include <memory>
#include <tuple>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::child;
using WlRows = std::vector<std::pair<long, std::string>>;

WlRows wlOffered(QWidget* w, const char* combo)
{
    WlRows out;
    for (const auto& r : child<widgets::QDBCombo>(w, combo)->rows())
        out.emplace_back(r.code.isNull() ? -1 : r.code.toLong(), r.name.toStdString());
    return out;
}

class WindowListsTest : public RdTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2026, 12, 17, 10, 0, 0)};

    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");
        gdbCommon.execute("DELETE FROM BranchMaster");
        addBranch(1, "Mall Road");
        addBranch(4, "Civil Lines");
        // A branch with no print name is offered by its branch name.
        gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name, Brnc_NameD) VALUES (6, '', 'Sadar Bazar')");
        // A group is offered by its own name, not its name with the post.
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (2, 'Kapoors', 'Shri Kapoor')");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (3, 'Raos', 'Smt Rao')");
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type IN (11, 12)");
        for (const auto& [type, code, desc] : {std::tuple{11, 1, "* New *"}, {11, 2, "Meerut"}, {11, 3, "Agra"},
                                                {12, 1, "* New *"}, {12, 4, "Lalkurti"}, {12, 5, "Begum Bagh"}})
            gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (?, ?, ?)",
                              dao::opt::FailOnError, {dao::Variant(type), dao::Variant(code), dao::Variant(desc)});
        gdbCommon.execute("DELETE FROM Bank_Mast");
        gdbCommon.execute("INSERT INTO Bank_Mast (Bank_Sno, Bank_Name) VALUES (7, 'State Bank')");
        gdbCommon.execute("INSERT INTO Bank_Mast (Bank_Sno, Bank_Name) VALUES (8, 'Canara Bank')");
    }
};

TEST_F(WindowListsTest, EachWindowOffersItsOwnRowsOfEachList)
{
    // Every branch, its own first one included; the clients of the agency,
    // the placeholder client (no name) only where the window lists it.
    const WlRows everyBranch{{4, "Civil Lines"}, {1, "Mall Road"}, {6, "Sadar Bazar"}};
    const WlRows clients{{2, "Anil Kapoor"}, {3, "Bela Rao"}};
    const WlRows everyClient{{1, ""}, {2, "Anil Kapoor"}, {3, "Bela Rao"}};
    const WlRows groups{{2, "Kapoors"}, {3, "Raos"}};
    struct Case {
        const char* combo;
        WlRows want;
    };
    struct Window {
        const char* what;
        std::function<QWidget*()> open;
        std::vector<Case> lists;
    };
    const Window windows[] = {
        {"deposit", [] { return new frmRDMlyDeposit; }, {{"qdbSubscriber", clients}}},
        {"deposit option", [] { return new frmRDDepoOption; }, {{"QDBBranch", everyBranch}}},
        {"dishonour", [] { return new frmRDChequeDisHonour; }, {{"QDBSubscriber", everyClient}}},
        {"collection due",
         [] { return new frmRDCollectionDue; },
         {{"qdbFamily", groups},
          {"QDBSubscriber", clients},
          {"qdbBrnch", everyBranch},
          {"qdbCity", {{3, "Agra"}, {2, "Meerut"}}},
          {"qdbLocality", {{5, "Begum Bagh"}, {4, "Lalkurti"}}}}},
        {"multiple deposit",
         [] { return new frmRDMultiDeposit; },
         {{"qdbFamily", groups}, {"QDBSubscriber", clients}}},
        {"advance cheques",
         [] { return new frmRdAdvChq; },
         {{"QDBSubscriber", everyClient}, {"QDBBank", {{8, "Canara Bank"}, {7, "State Bank"}}}}},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.what);
        std::unique_ptr<QWidget> form(w.open());
        for (const Case& c : w.lists) {
            SCOPED_TRACE(c.combo);
            EXPECT_EQ(wlOffered(form.get(), c.combo), c.want);
        }
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
