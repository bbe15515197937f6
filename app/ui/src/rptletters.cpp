#include <ui/rptletters.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_lookups.h>
#include <ui/rptfields.h>

#include <dao/text.h>
#include <quillon/rpt_print.h>

namespace kd::ui {

namespace {

// The addressee's name or address line: a family's letter the family's
// field (FMLYNAME, FMLYADDR1 ...), else the row's own `column`.
std::string letterAddressee(const quillon::clsRptDescribed& r, bool familyWise, const std::string& familyToken,
                            const std::string& column)
{
    if (!letterToFamily(r, familyWise)) return data::textOf(r.Value(column));
    std::string value;
    data::modNSC_Get::GetFamilyFldValue(rptCode(r, "Fmly_Sno"), familyToken, value);
    // An address line keyed with blanks around it still lines up on the letter.
    return dao::trim(value);
}

}  // namespace

bool letterToFamily(const quillon::clsRptDescribed& r, bool familyWise)
{
    return familyWise && !r.Value("Fmly_Name").isNull();
}

quillon::RptDescGroup letterGroup(std::int16_t id, RptFamilyWise familyWise)
{
    quillon::RptDescGroup g;
    g.id = id;
    g.key = [familyWise](quillon::clsRptDescribed& r) -> dao::Variant {
        if (letterToFamily(r, familyWise(r))) return "F" + std::to_string(rptCode(r, "Fmly_Sno"));
        return "I" + std::to_string(rptCode(r, "Indv_Sno"));
    };
    return g;
}

std::string letterOrderBy(bool familyWise, const std::string& within)
{
    const std::string tail = within.empty() ? "" : ", " + within;
    return familyWise ? "Fmly_Sno, CASE WHEN Fmly_Name IS NULL THEN Indv_Sno ELSE 0 END" + tail
                      : "Indv_NmPst, Indv_Sno" + tail;
}

void appendLetterAddressee(std::vector<quillon::RptDescToken>& t, RptFamilyWise familyWise)
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    // A family's letter names the subscriber of each line.
    t.push_back(rptCallback("INDVNAME", [familyWise](clsRptDescribed& r) -> dao::Variant {
        return letterToFamily(r, familyWise(r)) ? "(" + data::textOf(r.Value("Indv_Name")) + ")" : std::string();
    }));
    t.push_back(rptCallback("SUBSCRIBERNAME", [familyWise](clsRptDescribed& r) -> dao::Variant {
        return letterAddressee(r, familyWise(r), "FMLYNAME", "Indv_Name");
    }));
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        t.push_back(rptCallback("INDVADDRESS" + n, [familyWise, n](clsRptDescribed& r) -> dao::Variant {
            return letterAddressee(r, familyWise(r), "FMLYADDR" + n, "Indv_Add" + n);
        }));
    }
}

void RptLetterPages::beginLetter(quillon::clsRptIPrint& report)
{
    // A letter is a document of its own: its pages count from 1, not on
    // from the letter before.
    if (letters_++ > 0)
        if (auto print = report.oReport()) print->PageBreak(ownNumbers_);
}

void RptLetterRun::restart()
{
    // Each copy's first letter starts where the copy starts.
    pages_.restart();
    letterRow_ = 0;
    sno_ = 0;
    totDeno_ = totMat_ = dao::Currency();
}

void RptLetterRun::beforeGroup(quillon::clsRptIPrint& report, std::int32_t rowNo)
{
    if (letterRow_ == rowNo) return;
    letterRow_ = rowNo;
    pages_.beginLetter(report);
    // The letter's first account is current.
    sno_ = 1;
    totDeno_ = totMat_ = dao::Currency();
}

void RptLetterRun::add(dao::Currency deposit, dao::Currency maturity)
{
    totDeno_ += deposit;
    totMat_ += maturity;
}

void appendLetterRunTokens(std::vector<quillon::RptDescToken>& t, RptLetterRunOf runOf)
{
    using quillon::clsRptDescribed;
    t.push_back(quillon::rptCallback("SNO", [runOf](clsRptDescribed& r) -> dao::Variant { return runOf(r).sno(); }));
    t.push_back(quillon::rptCallback(
        "TOTDENO", [runOf](clsRptDescribed& r) -> dao::Variant { return rptAmountText(runOf(r).totDeno()); }));
    t.push_back(quillon::rptCallback(
        "TOTMAT", [runOf](clsRptDescribed& r) -> dao::Variant { return rptAmountText(runOf(r).totMat()); }));
}

namespace rpttok {

quillon::RptDescToken agencySignature(std::string token)
{
    return quillon::rptCallback(std::move(token), [](quillon::clsRptDescribed&) -> dao::Variant {
        dao::Variant sign;
        modComnNscL::GetCommonRptField("AGENTSIGN", sign);
        return sign;
    });
}

}  // namespace rpttok

}  // namespace kd::ui
