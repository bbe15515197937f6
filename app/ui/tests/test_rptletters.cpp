// The letters' shared pieces: a letter per subscriber or per stored family,
// rows of a letter kept together, the addressee's lines and the agency's
// signature, on a few subscribers of the scratch agency file.

#include "data_fixture.h"

#include <ui/rptletters.h>

#include <kd/data/current_agency.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::ui {
namespace {

// The run's choice, as a report class would hold it.
bool familyWise = false;

bool lettersFamilyWise(quillon::clsRptDescribed&) { return familyWise; }

class RptLettersTest : public kd::test::DataFixture {
protected:

    void SetUp() override
    {
        DataFixture::SetUp();
        familyWise = false;
        addFamily(5, "MEHTA");
        gdbAgent.execute("UPDATE FAMILY SET Fmly_NmPst = 'MEHTA Parivar', Fmly_Add1 = ' Mehta Bhawan ', Fmly_Add2 = 'Park Street' WHERE Fmly_Sno = 5");
        addIndividual(2, "Anil Mehta", 5);
        addIndividual(3, "Sunita Mehta", 5);
        // Of family 7, which is not stored; and of none.
        addIndividual(4, "Bela Rao", 7);
        addIndividual(6, "Chetan Das", 0);
        addIndividual(9, "Anil Mehta", 0);
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Add1 = Indv_Name || ' House', Indv_Add2 = 'Jaipur'");
    }
    void TearDown() override
    {
        gbGroupMode = false;
        gsAgntName.clear();
        DataFixture::TearDown();
    }

    std::shared_ptr<quillon::clsRptDescribed> letters()
    {
        quillon::RptDescription d;
        d.reportId = 9102;
        d.rows.sql = "SELECT INDIVIDUAL.Indv_Sno, INDIVIDUAL.Indv_Name, INDIVIDUAL.Indv_NmPst, "
                     "Nz(INDIVIDUAL.Fmly_Sno, 0) AS Fmly_Sno, INDIVIDUAL.Indv_Add1, INDIVIDUAL.Indv_Add2, "
                     "INDIVIDUAL.Indv_Add3, INDIVIDUAL.Indv_Add4, FAMILY.Fmly_Name "
                     "FROM INDIVIDUAL LEFT JOIN FAMILY ON FAMILY.Fmly_Sno = INDIVIDUAL.Fmly_Sno WHERE INDIVIDUAL.Indv_Sno > 1";
        d.orderBy = letterOrderBy(familyWise, "Indv_Name");
        d.groups = {letterGroup(1, lettersFamilyWise)};
        appendLetterAddressee(d.tokens, lettersFamilyWise);
        d.tokens.push_back(rpttok::agencySignature("(AGENTNAME)"));
        return std::make_shared<quillon::clsRptDescribed>(d, gdbAgent);
    }

    // "key: name / address 1 / address 2 / line's subscriber" of each row, as walked.
    std::vector<std::string> walk()
    {
        auto r = letters();
        std::vector<std::string> out;
        EXPECT_TRUE(r->Load());
        std::string c1, c2, c3;
        r->InitPrint(c1, c2, c3);
        std::int32_t n = 0;
        for (r->MoveFirst(n); !r->tblSource()->Eof(); r->MoveNext(n))
            out.push_back(r->GetGroupKey(1).toString() + ": " + r->Token("SUBSCRIBERNAME").toString() + " / " +
                          r->Token("indvaddress1").toString() + " / " + r->Token("INDVADDRESS2").toString() + " / " +
                          r->Token("INDVNAME").toString());
        r->EndPrint(false);
        r->Unload(false);
        return out;
    }
};

TEST_F(RptLettersTest, SubscriberWiseEachSubscriberGetsALetterAddressedToThem)
{
    // By name with post, then serial: the two Anil Mehtas get a letter each.
    EXPECT_EQ(walk(), (std::vector<std::string>{
                          "I2: Anil Mehta / Anil Mehta House / Jaipur / ",
                          "I9: Anil Mehta / Anil Mehta House / Jaipur / ",
                          "I4: Bela Rao / Bela Rao House / Jaipur / ",
                          "I6: Chetan Das / Chetan Das House / Jaipur / ",
                          "I3: Sunita Mehta / Sunita Mehta House / Jaipur / ",
                      }));
}

TEST_F(RptLettersTest, FamilyWiseAStoredFamilyGetsOneLetterAndTheRestTheirOwn)
{
    familyWise = true;
    // Family 5's letter: its name with post and its address lines, trimmed,
    // each line naming its subscriber. Subscribers of no stored family are
    // written to as subscriber-wise, one letter each.
    EXPECT_EQ(walk(), (std::vector<std::string>{
                          "I6: Chetan Das / Chetan Das House / Jaipur / ",
                          "I9: Anil Mehta / Anil Mehta House / Jaipur / ",
                          "F5: MEHTA Parivar / Mehta Bhawan / Park Street / (Anil Mehta)",
                          "F5: MEHTA Parivar / Mehta Bhawan / Park Street / (Sunita Mehta)",
                          "I4: Bela Rao / Bela Rao House / Jaipur / ",
                      }));
}

TEST_F(RptLettersTest, TheSignatureIsTheAgencysInAGroupElseAnAuthorizedOne)
{
    gsAgntName = "Verma Savings Agency";
    auto r = letters();
    EXPECT_EQ(r->Token("(AGENTNAME)").toString(), "(Authorized Signature)");
    gbGroupMode = true;
    EXPECT_EQ(r->Token("(agentname)").toString(), "(Verma Savings Agency)");
}

}  // namespace
}  // namespace kd::ui
