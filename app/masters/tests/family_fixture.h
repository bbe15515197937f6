#pragma once
// A small agency file for the family tests: FAMILY with its built-in row 1,
// INDIVIDUAL and INDV_OADD, family numbers drawn for owner 3, FamilyMaster
// head rows in the common file, and "Change Address" dialogs answered from
// a queue. Every message box and dialog checks that no transaction is open.

#include "fixture.h"
#include "small_agency.h"

#include <masters/family.h>

#include <kd/data/agency_file.h>
#include <kd/data/common_masters.h>
#include <kd/data/lanctrl.h>
#include <shell/agency_state.h>
#include <shell/sysadmn.h>
#include <ui/chngconf.h>
#include <ui/picklists.h>

#include <kit/forms.h>

#include <QRadioButton>
#include <QTimer>

#include <deque>
#include <string>
#include <tuple>
#include <utility>

namespace kd::masters::testing {

class FamilyFixture : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        rightsBefore = glEditRight;
        glEditRight = -1;  // the user may open the family form
        makeSmallAgency(ws(), 5, 20, false);
        if (!gdbCommon.hasTable("FamilyMaster")) data::modLic_Conv::CreateTblFamilyMaster(gdbCommon);
        // The codes the rows below use, so the pickers can show them.
        for (const auto& [type, code, desc] :
             {std::tuple{7, 3, "Shri"}, std::tuple{11, 4, "Kanpur"}, std::tuple{11, 5, "Agra"},
              std::tuple{11, 17, "Lucknow"}, std::tuple{12, 6, "Civil Lines"}, std::tuple{12, 9, "Aminabad"}})
            gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (?, ?, ?)",
                              dao::opt::FailOnError, {dao::Variant(type), dao::Variant(code), dao::Variant(desc)});
        answers.onMessage([](const widgets::Message&) {
            // Asked with a transaction open, every other workstation would wait on the user.
            EXPECT_FALSE(dao::anyTransactionOpen());
        });
        dialogTimer = answerChangeAddress(dialogAnswers, dialogsShown);
    }
    void TearDown() override
    {
        delete dialogTimer;
        kit::unregisterForm(ui::pickerform::Family);
        glEditRight = rightsBefore;
        MastersTest::TearDown();
    }

    void addFamily(int sno, const std::string& name, const std::string& post, int members = 0,
                   const std::string& add1 = "", const std::string& schedule = "")
    {
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Title, Fmly_Name, Fmly_PostN, Fmly_NmPst, Fmly_INum, "
                         "Fmly_City, City_Locat, Fmly_Add1, Fmly_Add2, Fmly_Add3, Fmly_Add4, Fmly_PhnR, Fmly_PhnO, "
                         "Fmly_ScheduleNo) VALUES (?, 0, ?, ?, ?, ?, 4, 0, ?, '', '', '', '', '', ?)",
                         dao::opt::FailOnError,
                         {dao::Variant(sno), dao::Variant(name), dao::Variant(post), dao::Variant(name + " " + post),
                          dao::Variant(members), dao::Variant(add1), dao::Variant(schedule)});
    }
    // A member with its own mailing address; `place` is its FmlySno_Id.
    void addMember(int sno, const std::string& name, int family, int place, const std::string& add1)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_PostN, Fmly_Sno, FmlySno_Id, Indv_Add1, "
                         "Indv_Add2, Indv_PhnR, Indv_PhnO, Indv_Mobil, Indv_City, City_Locat, Indv_Sex, Indv_TPol) "
                         "VALUES (?, ?, '', ?, ?, ?, 'OLD LANE', '111', '222', '98', 5, 6, 'M', 0)",
                         dao::opt::FailOnError,
                         {dao::Variant(sno), dao::Variant(name), dao::Variant(family), dao::Variant(place),
                          dao::Variant(add1)});
    }
    long n(const std::string& sql, const std::vector<dao::Variant>& p = {}) { return count(gdbAgent, sql, p); }
    dao::Variant v(const std::string& sql, const std::vector<dao::Variant>& p = {}) { return value(gdbAgent, sql, p); }
    std::string text(const std::string& sql, const std::vector<dao::Variant>& p = {})
    {
        const dao::Variant x = v(sql, p);
        return x.isNull() ? std::string("<null>") : x.toString();
    }

    // Answers the next "Change Address" dialog: a real change from `date`, or a correction.
    void answerChangeDialog(bool change, dao::Date date) { dialogAnswers.emplace_back(change, date); }

    long rightsBefore = 0;
    QTimer* dialogTimer = nullptr;
    std::deque<std::pair<bool, dao::Date>> dialogAnswers;
    int dialogsShown = 0;
};

}  // namespace kd::masters::testing
