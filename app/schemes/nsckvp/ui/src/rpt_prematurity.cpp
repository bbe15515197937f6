#include <nsckvp/rpt_prematurity.h>

#include <nsckvp/rpt_subscription.h>
#include <nsckvp/transfer.h>

#include <kd/data/amount_words.h>
#include <kd/data/db_helpers.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::nsckvp {

namespace {

constexpr std::int16_t kPreMatFamilyGroup = 1;

clsPrNKIPreMatDetail& preMatRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrNKIPreMatDetail&>(r); }

std::string pmFormatted(const dao::Currency& c) { return data::modLibMisc::FormatIndian(dao::Variant(c), kNkAmountPattern); }

dao::Currency pmMoneyOf(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(); }

}  // namespace

clsPrNKIPreMatDetail::clsPrNKIPreMatDetail() : clsNKMaturityList(describe()) {}

quillon::RptDescription clsPrNKIPreMatDetail::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    using quillon::rptTextColumn;
    quillon::RptDescription d;
    d.reportId = kRptNKIPreMatDetail;
    d.captions = {"NSC/KVP Maturity Detail", "", ""};
    // Fmly_Sno is the family's own: Null for a holder whose family is not stored.
    d.rows.sql =
        "SELECT t.Agnt_Sno, t.Indv_Sno, t.Trans_Sno, t.Brnc_Sno, t.NK_Type, t.NK_RegNo, t.NK_Date, t.NK_Amount, "
        "t.NK_Status, t.NK_MaturityDate, t.NK_MaturityAmount, t.NK_PrematDate, t.NK_PrematAmt, "
        "INDIVIDUAL.Indv_Name, INDIVIDUAL.Indv_NmPst, INDIVIDUAL.Indv_Add1, INDIVIDUAL.Indv_Add2, "
        "INDIVIDUAL.Indv_Add3, INDIVIDUAL.Indv_Add4, INDIVIDUAL.Indv_PhnR, INDIVIDUAL.Indv_PhnO, "
        "FAMILY.Fmly_Sno, FAMILY.Fmly_Name "
        "FROM (NscKvpTransaction AS t INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = t.Indv_Sno) "
        "LEFT JOIN FAMILY ON FAMILY.Fmly_Sno = INDIVIDUAL.Fmly_Sno";
    d.rows.defaultOrder = "Indv_NmPst, Indv_Sno, NK_RegNo, Trans_Sno";
    d.groups = {nkFamilyGroup(kPreMatFamilyGroup, [](clsRptDescribed& r) { return preMatRpt(r).bFmlyWise; })};

    auto& t = d.tokens;
    // The title and the headings of the two columns that change with the list.
    t.push_back(rptCallback("CAPTION", [](clsRptDescribed& r) -> dao::Variant {
        return std::string(preMatRpt(r).paidOut() ? "MATURED A/C DETAIL" : "DUE MATURITY DETAIL");
    }));
    t.push_back(rptCallback("DATECAPTION", [](clsRptDescribed& r) -> dao::Variant {
        return std::string(preMatRpt(r).paidOut() ? "Paid On" : "Matures On");
    }));
    t.push_back(rptCallback("AMOUNTCAPTION", [](clsRptDescribed& r) -> dao::Variant {
        return std::string(preMatRpt(r).paidOut() ? "Amount Paid" : "Maturity Amt.");
    }));
    t.push_back(nktok::familyHeading("GRPNAME", [](clsRptDescribed& r) { return preMatRpt(r).bFmlyWise; }));
    // The purchase's place in the copy.
    t.push_back(rptCallback("SNO", [](clsRptDescribed& r) -> dao::Variant { return preMatRpt(r).recNo(); }));
    t.push_back(nktok::certName("CERTIFICATENAME"));
    t.push_back(nktok::certKind("TYPE"));
    t.push_back(quillon::rptColumn("START_DATE", "NK_Date"));
    t.push_back(nktok::amount("DENOMINATION", "NK_Amount"));
    t.push_back(nktok::status("STATUS"));
    t.push_back(nktok::branch("BRANCHNAME"));
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        t.push_back(rptTextColumn("INDVADDRESS" + n, "Indv_Add" + n));
    }
    t.push_back(rptCallback("PHONE", [](clsRptDescribed& r) -> dao::Variant {
        return data::textOf(r.Value("Indv_PhnR")) + "  " + data::textOf(r.Value("Indv_PhnO"));
    }));
    t.push_back(rptCallback("MATURITY_DATE", [](clsRptDescribed& r) -> dao::Variant {
        return r.Value(preMatRpt(r).dateColumn());
    }));
    t.push_back(rptCallback("MATURITYAMOUNT", [](clsRptDescribed& r) -> dao::Variant {
        return pmFormatted(pmMoneyOf(r.Value(preMatRpt(r).amountColumn())));
    }));
    // The purchase's certificate numbers, from its certificates, as runs.
    for (const char* token : {"CERIFICATE/", "ACCOUNT"})
        t.push_back(rptCallback(token, [](clsRptDescribed& r) -> dao::Variant { return preMatRpt(r).certificates(); }));
    t.push_back(rptTextColumn("REGNO", "NK_RegNo"));
    t.push_back(rptTextColumn("A/C-HOLDER", "Indv_Name"));
    t.push_back(rptCallback("NKICOUNT", [](clsRptDescribed& r) -> dao::Variant { return preMatRpt(r).count(); }));
    t.push_back(rptCallback("TOTDENO", [](clsRptDescribed& r) -> dao::Variant {
        return pmFormatted(preMatRpt(r).deposited());
    }));
    t.push_back(rptCallback("TOTMATAMT", [](clsRptDescribed& r) -> dao::Variant {
        return pmFormatted(preMatRpt(r).paid());
    }));
    return d;
}

void clsPrNKIPreMatDetail::take(const NKRptChoices& c)
{
    takeChoices(c);
    nOrderBy = c.nOrderBy;
}

void clsPrNKIPreMatDetail::addConditions(ui::RptFilter& f)
{
    if (paidOut())
        f.oneOf("NK_Status", {NkStatus::Matured, NkStatus::PreMatured});
    else
        f.oneOf("NK_Status", {NkStatus::Normal});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly);
    f.dateFrom(dateColumn(), dDateStart).dateUpto(dateColumn(), dDateUpto);
    f.serial("NK_Type", nCerName);
    // Family mode lists the holders of a stored family only.
    if (bFmlyWise) f.always("Fmly_Sno IS NOT NULL");
    // Holders and families by their numbers after their names: two of one
    // name never mix.
    const std::string byName = bFmlyWise ? "Fmly_Name, Fmly_Sno" : "Indv_NmPst, Indv_Sno";
    const std::string first = nOrderBy == 1 ? "NK_RegNo" : nOrderBy == 2 ? dateColumn() : byName;
    SetOrderBy(first + ", " + byName + ", NK_RegNo, " + dateColumn() + ", Trans_Sno");
}

void installPreMatDetailReport()
{
    nkListReportHooks().preMatDetail = [](const NKRptChoices& c) -> quillon::RptIPrintPtr {
        auto report = std::make_shared<clsPrNKIPreMatDetail>();
        report->take(c);
        return report;
    };
}

}  // namespace kd::schemes::nsckvp
