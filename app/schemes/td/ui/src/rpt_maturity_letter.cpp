#include <td/rpt_maturity_letter.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rptfields.h>
#include <kd/data/rules_lookups.h>

#include <dao/text.h>
#include <quillon/rpt_print.h>

#include <string>

namespace kd::schemes::td {

namespace {

constexpr std::int16_t kLetterGroup = 1;

clsPrFDMatInti& letterRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrFDMatInti&>(r); }

// A letter per family; a subscriber of no stored family gets a letter of
// their own, as the subscriber-wise run would write it.
quillon::RptDescGroup letterGroup()
{
    quillon::RptDescGroup g;
    g.id = kLetterGroup;
    g.key = [](quillon::clsRptDescribed& r) -> dao::Variant {
        if (letterRpt(r).bFmlyWise && !r.Value("Fmly_Name").isNull())
            return "F" + std::to_string(fdCode(r, "Fmly_Sno"));
        return "I" + std::to_string(fdCode(r, "Indv_Sno"));
    };
    return g;
}

}  // namespace

clsPrFDMatInti::clsPrFDMatInti() : clsFDRpt(describe()) {}

quillon::RptDescription clsPrFDMatInti::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = kRptFDMatInti;
    d.captions = {"FD Maturity Intimation", "", ""};
    d.rows = fdAccountRows();
    // A letter per subscriber, not per name: two of one name get one each.
    d.groups = {letterGroup()};

    auto& t = d.tokens;
    // A family's letter names the subscriber of each deposit.
    t.push_back(rptCallback("INDVNAME", [](clsRptDescribed& r) -> dao::Variant {
        return letterRpt(r).bFmlyWise && !r.Value("Fmly_Name").isNull()
                   ? "(" + data::textOf(r.Value("Indv_Name")) + ")"
                   : std::string();
    }));
    t.push_back(rptCallback("SUBSCRIBERNAME", [](clsRptDescribed& r) -> dao::Variant {
        return letterRpt(r).addressee("FMLYNAME", "Indv_Name");
    }));
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        t.push_back(rptCallback("INDVADDRESS" + n, [n](clsRptDescribed& r) -> dao::Variant {
            return letterRpt(r).addressee("FMLYADDR" + n, "Indv_Add" + n);
        }));
    }
    t.push_back(rptCallback("SNO", [](clsRptDescribed& r) -> dao::Variant { return letterRpt(r).sno_; }));
    t.push_back(rptCallback("TOTDENO", [](clsRptDescribed& r) -> dao::Variant { return fdAmountText(letterRpt(r).totDeno_); }));
    t.push_back(rptCallback("TOTMAT", [](clsRptDescribed& r) -> dao::Variant { return fdAmountText(letterRpt(r).totMat_); }));
    t.push_back(rptCallback("MATAMT", [](clsRptDescribed& r) -> dao::Variant {
        return fdAmountText(letterRpt(r).maturityAmount());
    }));
    t.push_back(fdtok::text("ACNTNO", "Acnt_No"));
    t.push_back(fdtok::date("ACSTARTDATE", "Pass_Date"));
    t.push_back(fdtok::date("MATURITYDATE", "Wdrl_Date"));
    t.push_back(fdtok::amount("DENOMINATION", "FD_Amt"));
    // The agency's signature line, as the common header field gives it.
    t.push_back(rptCallback("(AGENTNAME)", [](clsRptDescribed&) -> dao::Variant {
        dao::Variant sign;
        data::modComnNscL::GetCommonRptField("AGENTSIGN", sign);
        return sign;
    }));
    return d;
}

void clsPrFDMatInti::take(const FDRptChoices& c)
{
    nIndv = c.nIndv;
    nFmly = c.nFmly;
    bFmlyWise = c.bFmlyWise;
    dStartDate = c.dDateFrom;
    dEndDate = c.dDateUpto;
}

dao::Currency clsPrFDMatInti::maturityAmount() const
{
    return (data::curOf(Value("FD_Amt")) + data::curOf(Value("Mat_IntBal"))).roundedBankers(0);
}

void clsPrFDMatInti::addConditions(ui::RptFilter& f)
{
    f.oneOf("Status", {1});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly);
    f.dateFrom("Wdrl_Date", dStartDate).dateUpto("Wdrl_Date", dEndDate);
    SetOrderBy(bFmlyWise ? "Fmly_Sno, CASE WHEN Fmly_Name IS NULL THEN Indv_Sno ELSE 0 END, Wdrl_Date, FD_IdNo"
                         : "Indv_NmPst, Indv_Sno, Wdrl_Date, FD_IdNo");
}

void clsPrFDMatInti::startCopy()
{
    // Each copy's first letter starts where the copy starts.
    letters_ = 0;
    sno_ = 0;
    totDeno_ = totMat_ = dao::Currency();
}

void clsPrFDMatInti::BeforeGroup(std::int16_t nGrpID)
{
    if (nGrpID == kLetterGroup) {
        // Every letter after the first starts a page of its own.
        if (letters_++ > 0)
            if (auto report = oReport()) report->PageBreak();
        // The letter's first deposit is current.
        sno_ = 1;
        totDeno_ = totMat_ = dao::Currency();
    }
    clsFDRpt::BeforeGroup(nGrpID);
}

void clsPrFDMatInti::OnDetail()
{
    quillon::RptSourcePtr s = tblSource();
    if (!s || s->Eof()) return;
    totDeno_ += data::curOf(Value("FD_Amt"));
    totMat_ += maturityAmount();
}

std::string clsPrFDMatInti::addressee(const std::string& familyToken, const std::string& column) const
{
    // A subscriber of no stored family is written to as the subscriber-wise letter would be.
    if (!bFmlyWise || Value("Fmly_Name").isNull()) return data::textOf(Value(column));
    std::string value;
    data::modNSC_Get::GetFamilyFldValue(fdCode(*this, "Fmly_Sno"), familyToken, value);
    // An address line keyed with blanks around it still lines up on the letter.
    return dao::trim(value);
}

}  // namespace kd::schemes::td
