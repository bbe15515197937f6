#include <scss/rpt_maturity_letter.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

namespace kd::schemes::scss {

namespace {

constexpr std::int16_t kScssLetterGroup = 1;

clsPrSCSSMatInti& scssLetter(quillon::clsRptDescribed& r) { return static_cast<clsPrSCSSMatInti&>(r); }

bool scssLetterToFamily(quillon::clsRptDescribed& r) { return scssLetter(r).bFmlyWise; }

}  // namespace

clsPrSCSSMatInti::clsPrSCSSMatInti() : clsSCSSRpt(describe()) {}

quillon::RptDescription clsPrSCSSMatInti::describe()
{
    namespace tok = ui::rpttok;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::SCSS).intimation;
    d.captions = {"SCSS Maturity Intimation", "", ""};
    d.rows = scssAccountRows();
    // A letter per subscriber (two of one name get one each) or per family,
    // whatever number the layout gives its group.
    d.groups = {ui::letterGroup(kScssLetterGroup, scssLetterToFamily)};
    d.groups.front().anyOther = true;

    auto& t = d.tokens;
    ui::appendLetterAddressee(t, scssLetterToFamily);
    ui::appendLetterRunTokens(t, [](quillon::clsRptDescribed& r) -> const ui::RptLetterRun& {
        return scssLetter(r).run();
    });
    t.push_back(tok::text("ACNTNO", "Acnt_No"));
    t.push_back(tok::date("ACSTARTDATE", "Pass_Date"));
    t.push_back(tok::date("MATURITYDATE", "Mat_Date"));
    t.push_back(tok::amount("DENOMINATION", "SCSS_Amt"));
    t.push_back(quillon::rptCallback("MATAMT", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(scssLetter(r).maturityAmount());
    }));
    t.push_back(tok::agencySignature("(AGENTNAME)"));
    return d;
}

void clsPrSCSSMatInti::take(const ui::ListRptChoices& c)
{
    bFmlyWise = c.fmlyWise();
    nFmly = c.nFmly;
    nIndv = c.nIndv;
    dStartDate = c.dDateFrom;
    dEndDate = c.dDateUpto;
}

dao::Currency clsPrSCSSMatInti::maturityAmount() const { return data::curOf(Value("Mat_Amt")).roundedBankers(0); }

void clsPrSCSSMatInti::addConditions(ui::RptFilter& f)
{
    // Passed and running; an extended account stays Normal.
    f.oneOf("Status", {data::rules::AcntStatus::Normal});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly);
    f.dateFrom("Mat_Date", dStartDate).dateUpto("Mat_Date", dEndDate);
    SetOrderBy(ui::letterOrderBy(bFmlyWise, "Mat_Date, SCSS_IdNo"));
}

void clsPrSCSSMatInti::BeforeGroup(std::int16_t nGrpID)
{
    run_.beforeGroup(*this, recNo());
    clsSCSSRpt::BeforeGroup(nGrpID);
}

void clsPrSCSSMatInti::OnDetail()
{
    quillon::RptSourcePtr s = tblSource();
    if (!s || s->Eof()) return;
    run_.add(data::curOf(Value("SCSS_Amt")), maturityAmount());
}

}  // namespace kd::schemes::scss
