/*
 * Prints the nominees of one purchase, with the details of the holder and the purchase available
 * on each row. printNomination creates the report, stores the two numbers in it and hands it to
 * the request; addConditions binds those numbers to the query set up in describe. They must be
 * stored before printing starts, because the filter takes them from the report.
 */
#include <nsckvp/rpt_nomination_class.h>

#include <nsckvp/rpt_nomination.h>

#include <kd/data/datevalid.h>
#include <kd/data/db_helpers.h>

#include <memory>
#include <string>

namespace kd::schemes::nsckvp {

clsPrNKINomination::clsPrNKINomination() : clsNKRpt(describe()) {}

quillon::RptDescription clsPrNKINomination::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    using quillon::rptConstant;
    using quillon::rptTextColumn;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::NSC).nominee;
    d.captions = {"NSC/KVP Nomination Detail", "", ""};
    // The inner join on the nominations gives one row per nominee. A purchase with three nominees
    // gives three rows that differ only in the columns taken from n, and a purchase with none
    // gives no rows at all.
    d.rows.sql =
        "SELECT t.Agnt_Sno, t.Indv_Sno, t.Trans_Sno, t.Brnc_Sno, t.NK_Type, t.NK_AccountType, t.NK_Nomination, "
        "t.NK_Date, t.NK_Amount, t.NK_RegNo, INDIVIDUAL.Indv_Name, INDIVIDUAL.Indv_NmPst, INDIVIDUAL.Indv_Add1, "
        "INDIVIDUAL.Indv_Add2, INDIVIDUAL.Indv_Add3, INDIVIDUAL.Indv_Add4, n.NK_SNO, n.NK_A1Name, n.NK_Relate, "
        "n.NK_A1Add1, n.NK_A1Add2, n.NK_A1Add3, n.NK_A1Add4, n.NK_A1Dob, n.Nomi_From, n.Nomi_Upto "
        "FROM (NscKvpTransaction AS t INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = t.Indv_Sno) "
        "INNER JOIN NscKvpNomination AS n ON n.Trans_Sno = t.Trans_Sno";
    // The nominees in the order they were entered.
    d.rows.defaultOrder = "NK_SNO";
    auto& t = d.tokens;
    t.push_back(rptTextColumn("SUBSCRIBERNAME", "Indv_Name"));
    t.push_back(nktok::certName("CERTIFICATENAME"));
    t.push_back(nktok::holdingType("CERTIFICATETYPE"));
    t.push_back(quillon::rptColumn("ISSUEDATE", "NK_Date"));
    t.push_back(nktok::amount("DENOMINATION", "NK_Amount"));
    t.push_back(rptTextColumn("REGNO", "NK_RegNo"));
    // This figure is read from the purchase and not counted from the nominee rows, so it agrees
    // with them only as far as the stored value does.
    t.push_back(rptTextColumn("NOOFNOMINEE", "NK_Nomination"));
    for (int i = 1; i <= 4; ++i) {
        // For i = 2 this pairs INDVADDRESS2 with Indv_Add2 and NOMINEEADDRESS2 with NK_A1Add2; the
        // built names must match columns in the SELECT above.
        const std::string n = std::to_string(i);
        t.push_back(rptTextColumn("INDVADDRESS" + n, "Indv_Add" + n));
        t.push_back(rptTextColumn("NOMINEEADDRESS" + n, "NK_A1Add" + n));
    }
    t.push_back(rptTextColumn("NAMEOFNOMINEE", "NK_A1Name"));
    t.push_back(nktok::relation("RELATIONWITHACHOLDER", "NK_Relate"));
    t.push_back(nktok::branch("BRANCH"));
    t.push_back(rptCallback("DOB", [](clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value("NK_A1Dob");
        // A date that IsInvalidDate rejects prints as a dash; otherwise the value is passed on
        // unchanged, not turned into text here.
        return data::ComnConvZenw::IsInvalidDate(v) ? dao::Variant(std::string("-")) : v;
    }));
    const std::string stars(172, '*');
    t.push_back(rptConstant("STAR1", stars));
    t.push_back(rptConstant("CAPTION1", std::string("NOMINATION DETAILS")));
    t.push_back(rptConstant("CAPTION2", std::string()));
    t.push_back(rptConstant("STAR2", stars));
    ui::appendNominationPeriod(t);
    return d;
}

void clsPrNKINomination::addConditions(ui::RptFilter& f)
{
    // Always the one purchase of the one holder, whatever the numbers.
    f.always("Indv_Sno = :NkNomIndv AND Trans_Sno = :NkNomTrans",
             {{"NkNomIndv", dao::Variant(GetIndvCode)}, {"NkNomTrans", dao::Variant(GetTransno)}});
}

void printNomination(ui::RptRequest& request, std::int32_t indvSno, std::int32_t transSno)
{
    auto report = std::make_shared<clsPrNKINomination>();
    report->GetIndvCode = indvSno;
    report->GetTransno = transSno;
    request.print(report);
}

}  // namespace kd::schemes::nsckvp
