/*
 * Prints maturity intimation letters for running fixed deposits, one per subscriber or per family.
 * take() stores the choices, addConditions() narrows the accounts to those due in the date range,
 * BeforeGroup() opens a letter and OnDetail() adds its deposits. Tokens read these members through
 * callbacks, so a letter's totals are whole only after its last row.
 */
#include <td/rpt_maturity_letter.h>

#include <kd/data/db_helpers.h>

namespace kd::schemes::td {

namespace {

constexpr std::int16_t kLetterGroup = 1;

clsPrFDMatInti& letterRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrFDMatInti&>(r); }

bool letterFamilyWise(quillon::clsRptDescribed& r) { return letterRpt(r).bFmlyWise; }

}  // namespace

clsPrFDMatInti::clsPrFDMatInti() : clsFDRpt(describe()) {}

quillon::RptDescription clsPrFDMatInti::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::FD).intimation;
    d.captions = {"FD Maturity Intimation", "", ""};
    d.rows = fdAccountRows();
    // A letter per subscriber, not per name: two of one name get one each.
    d.groups = {ui::letterGroup(kLetterGroup, letterFamilyWise)};

    auto& t = d.tokens;
    ui::appendLetterAddressee(t, letterFamilyWise);
    t.push_back(rptCallback("SNO", [](clsRptDescribed& r) -> dao::Variant { return letterRpt(r).sno_; }));
    t.push_back(rptCallback("TOTDENO", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(letterRpt(r).totDeno_);
    }));
    t.push_back(rptCallback("TOTMAT", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(letterRpt(r).totMat_);
    }));
    t.push_back(rptCallback("MATAMT", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(letterRpt(r).maturityAmount());
    }));
    t.push_back(ui::rpttok::text("ACNTNO", "Acnt_No"));
    t.push_back(ui::rpttok::date("ACSTARTDATE", "Pass_Date"));
    t.push_back(ui::rpttok::date("MATURITYDATE", "Wdrl_Date"));
    t.push_back(ui::rpttok::amount("DENOMINATION", "FD_Amt"));
    t.push_back(ui::rpttok::agencySignature("(AGENTNAME)"));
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

// Rounded once, after adding: 5,000.50 plus 700.50 gives 5,701, whereas rounding each part to even
// first would give 5,700.
dao::Currency clsPrFDMatInti::maturityAmount() const
{
    return (data::curOf(Value("FD_Amt")) + data::curOf(Value("Mat_IntBal"))).roundedBankers(0);
}

void clsPrFDMatInti::addConditions(ui::RptFilter& f)
{
    // Status 1 is a running account; a deposit already closed gets no letter.
    f.oneOf("Status", {1});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly);
    f.dateFrom("Wdrl_Date", dStartDate).dateUpto("Wdrl_Date", dEndDate);
    SetOrderBy(ui::letterOrderBy(bFmlyWise, "Wdrl_Date, FD_IdNo"));
}

void clsPrFDMatInti::startCopy()
{
    // Each copy's first letter starts where the copy starts.
    pages_.restart();
    sno_ = 0;
    totDeno_ = totMat_ = dao::Currency();
}

void clsPrFDMatInti::BeforeGroup(std::int16_t nGrpID)
{
    if (nGrpID == kLetterGroup) {
        pages_.beginLetter(*this);
        // The letter's first deposit is current.
        sno_ = 1;
        // The totals belong to one letter, and no sum is kept for the whole run. Left uncleared,
        // they would carry the previous addressee's deposits into this letter.
        totDeno_ = totMat_ = dao::Currency();
    }
    clsFDRpt::BeforeGroup(nGrpID);
}

void clsPrFDMatInti::OnDetail()
{
    quillon::RptSourcePtr s = tblSource();
    if (!s || s->Eof()) return;
    totDeno_ += data::curOf(Value("FD_Amt"));
    // Adds the rounded amount, so TOTMAT equals the sum of the MATAMT lines: 100.50 and 200.50
    // count as 100 and 200, making 300 and not 301.
    totMat_ += maturityAmount();
}

}  // namespace kd::schemes::td
