#include <mis/rpt_maturity_detail.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <vector>

namespace kd::schemes::mis {

namespace {

constexpr std::int16_t kMatGroup = 1;

clsPrMISMat& matRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrMISMat&>(r); }

ui::RptWise matWise(quillon::clsRptDescribed& r) { return matRpt(r).wise; }

}  // namespace

clsPrMISMat::clsPrMISMat() : clsMISRpt(describe()) {}

quillon::RptDescription clsPrMISMat::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    namespace tok = ui::rpttok;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::MIS).maturity;
    d.captions = {"MIS Maturity Detail", "", ""};
    d.rows = misAccountRows();
    // Each family, or each subscriber (two of one name stay apart);
    // account-wise the whole list is one group.
    d.groups = {ui::rptWiseGroup(kMatGroup, matWise)};

    auto& t = d.tokens;
    t.push_back(rptCallback("RPTNAME", [](clsRptDescribed& r) -> dao::Variant {
        return std::string(matRpt(r).bDueList ? " Due Maturity List " : " Maturity List ");
    }));
    // The captions of the two columns that differ between the lists.
    t.push_back(rptCallback("DATECAPTION", [](clsRptDescribed& r) -> dao::Variant {
        return std::string(matRpt(r).bDueList ? "Maturity Date" : "Closed On");
    }));
    t.push_back(rptCallback("AMOUNTCAPTION", [](clsRptDescribed& r) -> dao::Variant {
        return std::string(matRpt(r).bDueList ? "Maturity Amount" : "Amount Paid");
    }));
    t.push_back(ui::rpttok::groupHeading("GRPNAME", matWise));
    t.push_back(rptCallback("RECORD NO", [](clsRptDescribed& r) -> dao::Variant { return matRpt(r).numbering_.rowNo(); }));
    t.push_back(tok::text("SUBNAME", "Indv_Name"));
    t.push_back(tok::text("ACNTNO", "Acnt_No"));
    t.push_back(tok::date("STARTDATE", "Pass_Date"));
    t.push_back(rptCallback("MATURITYDATE", [](clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value(matRpt(r).dateColumn());
        return data::dateOf(v).isZero() ? dao::Variant(std::string()) : v;
    }));
    t.push_back(tok::amount("DENOMINATION", "MIS_Amt"));
    t.push_back(mistok::monthlyInterest("INTAMT", "Open_Date"));
    t.push_back(tok::status("STATUS"));
    t.push_back(rptCallback("MATURITYAMT", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(r.Value(matRpt(r).amountColumn()));
    }));
    t.push_back(rptCallback("GRPTOTDENO", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(matRpt(r).deno_.group());
    }));
    t.push_back(rptCallback("RPTTOTDENO", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(matRpt(r).deno_.report());
    }));
    t.push_back(rptCallback("GRPTOTMATAMT", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(matRpt(r).amount_.group());
    }));
    t.push_back(rptCallback("RPTTOTMATAMT", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(matRpt(r).amount_.report());
    }));
    t.push_back(ui::rpttok::phones("PHONE"));
    // Read only: a list never adds a branch it does not find.
    t.push_back(tok::text("BRANCHNAME", "BrncName"));
    return d;
}

void clsPrMISMat::take(const ui::ListRptChoices& c)
{
    bDueList = c.bDueList;
    dStartDate = c.dDateFrom;
    dEndDate = c.dDateUpto;
    nIndv = c.nIndv;
    nFmly = c.nFmly;
    sAcnt = c.sAcnt;
    // These lists have no branch grouping.
    wise = c.brncWise() ? ui::RptWise::Subscriber : c.wise;
}

void clsPrMISMat::addConditions(ui::RptFilter& f)
{
    namespace st = data::rules::AcntStatus;
    f.oneOf("Status", bDueList ? std::vector<std::int32_t>{st::Normal}
                               : std::vector<std::int32_t>{st::Matured, st::Prematured, st::Expired});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly).text("Acnt_No", sAcnt);
    f.dateFrom(dateColumn(), dStartDate).dateUpto(dateColumn(), dEndDate);
    // Within each group by the list's date.
    const std::string date = dateColumn();
    switch (wise) {
        case ui::RptWise::Family:
            SetOrderBy("Fmly_Sno, " + date + ", MIS_IdNo");
            break;
        case ui::RptWise::Account:
            SetOrderBy("CAST(Acnt_No AS INTEGER), Acnt_No, Fmly_Sno, " + date + ", MIS_IdNo");
            break;
        default:
            SetOrderBy("Indv_Name, Indv_Sno, " + date + ", MIS_IdNo");
            break;
    }
}

void clsPrMISMat::startCopy()
{
    numbering_.restart();
    deno_.restart();
    amount_.restart();
}

void clsPrMISMat::accumulateRow()
{
    // Each family counts from 1; subscribers and accounts run on.
    const char* column = ui::rptWiseColumn(wise);
    numbering_.row(*column ? Value(column) : dao::Variant(std::string()), wise == ui::RptWise::Family);
}

void clsPrMISMat::BeforeGroup(std::int16_t nGrpID)
{
    // The list has one grouping, whatever the layout numbers its group.
    deno_.restartGroup();
    amount_.restartGroup();
    clsMISRpt::BeforeGroup(nGrpID);
}

void clsPrMISMat::OnDetail()
{
    quillon::RptSourcePtr s = tblSource();
    if (!s || s->Eof()) return;
    const dao::Currency deposit = data::curOf(Value("MIS_Amt"));
    const dao::Currency amount = data::curOf(Value(amountColumn()));
    deno_.add(deposit);
    amount_.add(amount);
}

}  // namespace kd::schemes::mis
