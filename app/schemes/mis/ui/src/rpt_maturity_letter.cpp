#include <mis/rpt_maturity_letter.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

namespace kd::schemes::mis {

namespace {

constexpr std::int16_t kLetterGroup = 1;

clsPrMISMatInti& letterRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrMISMatInti&>(r); }

bool letterFamilyWise(quillon::clsRptDescribed& r) { return letterRpt(r).familyWise(); }

}  // namespace

clsPrMISMatInti::clsPrMISMatInti() : clsMISRpt(describe()) {}

quillon::RptDescription clsPrMISMatInti::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    namespace tok = ui::rpttok;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::MIS).intimation;
    d.captions = {"MIS Maturity Intimation", "", ""};
    d.rows = misAccountRows();
    // A letter per subscriber, not per name: two of one name get one each.
    d.groups = {ui::letterGroup(kLetterGroup, letterFamilyWise)};
    // A layout whose group has another number writes the same letters.
    d.groups.front().anyOther = true;

    auto& t = d.tokens;
    ui::appendLetterAddressee(t, letterFamilyWise);
    ui::appendLetterRunTokens(t, [](clsRptDescribed& r) -> const ui::RptLetterRun& { return letterRpt(r).run_; });
    t.push_back(tok::text("ACNTNO", "Acnt_No"));
    t.push_back(tok::date("ACSTARTDATE", "Pass_Date"));
    t.push_back(tok::date("MATURITYDATE", "Mat_Date"));
    t.push_back(tok::amount("DENOMINATION", "MIS_Amt"));
    t.push_back(rptCallback("MATAMT", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(letterRpt(r).maturityAmount());
    }));
    t.push_back(tok::agencySignature("(AGENTNAME)"));
    return d;
}

void clsPrMISMatInti::take(const ui::ListRptChoices& c)
{
    // Letters have no branch grouping.
    wise = c.brncWise() ? ui::RptWise::Subscriber : c.wise;
    nFmly = c.nFmly;
    nIndv = c.nIndv;
    sAcnt = c.sAcnt;
    dStartDate = c.dDateFrom;
    dEndDate = c.dDateUpto;
}

dao::Currency clsPrMISMatInti::maturityAmount() const { return data::curOf(Value("Mat_Amt")).roundedBankers(0); }

void clsPrMISMatInti::addConditions(ui::RptFilter& f)
{
    f.oneOf("Status", {data::rules::AcntStatus::Normal});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly).text("Acnt_No", sAcnt);
    f.dateFrom("Mat_Date", dStartDate).dateUpto("Mat_Date", dEndDate);
    // Account-wise a subscriber gets a letter for each run of consecutive accounts.
    if (wise == ui::RptWise::Account)
        SetOrderBy("CAST(Acnt_No AS INTEGER), Acnt_No, Fmly_Sno, Mat_Date, MIS_IdNo");
    else
        SetOrderBy(ui::letterOrderBy(familyWise(), "Mat_Date, MIS_IdNo"));
}

void clsPrMISMatInti::startCopy() { run_.restart(); }

void clsPrMISMatInti::BeforeGroup(std::int16_t nGrpID)
{
    // Every group level of a layout is the letter's.
    run_.beforeGroup(*this, recNo());
    clsMISRpt::BeforeGroup(nGrpID);
}

void clsPrMISMatInti::OnDetail()
{
    quillon::RptSourcePtr s = tblSource();
    if (!s || s->Eof()) return;
    run_.add(data::curOf(Value("MIS_Amt")), maturityAmount());
}

}  // namespace kd::schemes::mis
