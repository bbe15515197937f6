#include <nsckvp/rpt_transferred.h>

#include <nsckvp/transfer.h>

#include <kd/data/amount_words.h>
#include <kd/data/db_helpers.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::nsckvp {

namespace {

constexpr std::int16_t kTrfGroup = 1;

clsPrNKIBrTransfered& trfRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrNKIBrTransfered&>(r); }

std::string trfFormatted(const dao::Currency& c)
{
    return data::modLibMisc::FormatIndian(dao::Variant(c), ui::kRptAmountPattern);
}

}  // namespace

clsPrNKIBrTransfered::clsPrNKIBrTransfered() : clsNKRpt(describe()) {}

quillon::RptDescription clsPrNKIBrTransfered::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    using quillon::rptTextColumn;
    quillon::RptDescription d;
    d.reportId = kRptNKIBrTransfered;
    d.captions = {"Transferred A/c Detail", "", ""};
    // A row per move. Fmly_Sno is the family's own: Null for a holder whose
    // family is not stored. Mv_Order keeps two moves of one day in the order
    // they were made.
    d.rows.sql =
        "SELECT t.Agnt_Sno, t.Indv_Sno, t.Trans_Sno, t.Brnc_Sno, t.NK_Type, t.NK_AccountType, t.NK_Nomination, "
        "t.NK_RegNo, t.NK_Date, t.NK_Amount, t.NK_Status, m.Brnc_SnoOld, m.Brnc_NameOld, m.Brnc_SnoNew, "
        "m.Trans_Date, m.rowid AS Mv_Order, INDIVIDUAL.Indv_Name, INDIVIDUAL.Indv_NmPst, INDIVIDUAL.Indv_Add1, "
        "INDIVIDUAL.Indv_Add2, INDIVIDUAL.Indv_Add3, INDIVIDUAL.Indv_Add4, FAMILY.Fmly_Sno, FAMILY.Fmly_Name "
        "FROM ((NscKvpTransferBranch AS m INNER JOIN NscKvpTransaction AS t ON t.Trans_Sno = m.Trans_Sno) "
        "INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = t.Indv_Sno) "
        "LEFT JOIN FAMILY ON FAMILY.Fmly_Sno = INDIVIDUAL.Fmly_Sno";
    d.rows.defaultOrder = "Indv_NmPst, Indv_Sno, Trans_Date, Mv_Order";
    d.groups = {nkFamilyGroup(kTrfGroup, [](clsRptDescribed& r) { return trfRpt(r).bFmlyWise; })};

    auto& t = d.tokens;
    t.push_back(nktok::familyHeading("GRPNAME", [](clsRptDescribed& r) { return trfRpt(r).bFmlyWise; }));
    t.push_back(rptTextColumn("SUBSCRIBERNAME", "Indv_Name"));
    t.push_back(nktok::certName("CERTIFICATENAME"));
    t.push_back(nktok::holdingType("CERTIFICATETYPE"));
    t.push_back(rptTextColumn("REGNO", "NK_RegNo"));
    t.push_back(quillon::rptColumn("ISSUEDATE", "NK_Date"));
    t.push_back(nktok::amount("DENOMINATION", "NK_Amount"));
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        t.push_back(rptTextColumn("INDVADDRESS" + n, "Indv_Add" + n));
    }
    // The branch the move left, by the master's name; the name kept with the
    // move when the master no longer has it.
    t.push_back(rptCallback("OLDBRANCHNAME", [](clsRptDescribed& r) -> dao::Variant {
        const std::string name = nkBranchName(nkCode(r, "Brnc_SnoOld"));
        return name.empty() ? data::textOf(r.Value("Brnc_NameOld")) : name;
    }));
    // The branch this move went to: a purchase moved twice shows the branch
    // in between on its first line. A move stored without it went where the
    // purchase is now.
    t.push_back(rptCallback("NEWBRANCHNAME", [](clsRptDescribed& r) -> dao::Variant {
        const std::int16_t moved = nkCode(r, "Brnc_SnoNew");
        return nkBranchName(moved > 0 ? moved : nkCode(r, "Brnc_Sno"));
    }));
    t.push_back(quillon::rptColumn("TRANSFERREDDATE", "Trans_Date"));
    t.push_back(rptCallback("TOTDENO", [](clsRptDescribed& r) -> dao::Variant {
        return trfFormatted(trfRpt(r).denominations_);
    }));
    t.push_back(rptCallback("NKICOUNT", [](clsRptDescribed& r) -> dao::Variant { return trfRpt(r).count_; }));
    return d;
}

void clsPrNKIBrTransfered::take(const NKRptChoices& c)
{
    dDateStart = c.dDateStart;
    dDateUpto = c.dDateUpto;
    nIndv = c.nIndv;
    nCerName = c.nCerName;
    nFmly = c.nFmly;
    bFmlyWise = c.bFmlyWise;
}

void clsPrNKIBrTransfered::addConditions(ui::RptFilter& f)
{
    // No state condition: a moved purchase is listed whatever became of it.
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly);
    f.dateFrom("Trans_Date", dDateStart).dateUpto("Trans_Date", dDateUpto);
    f.serial("NK_Type", nCerName);
    if (bFmlyWise) f.always("Fmly_Sno IS NOT NULL");
    SetOrderBy(bFmlyWise ? "Fmly_Name, Fmly_Sno, Trans_Date, Mv_Order" : "Indv_NmPst, Indv_Sno, Trans_Date, Mv_Order");
}

void clsPrNKIBrTransfered::startCopy()
{
    count_ = 0;
    denominations_ = dao::Currency();
}

void clsPrNKIBrTransfered::OnDetail()
{
    // Each move printed counts once, in every copy.
    quillon::RptSourcePtr s = tblSource();
    if (!s || s->Eof()) return;
    ++count_;
    denominations_ = denominations_ + data::curOf(Value("NK_Amount"));
}

quillon::RptIPrintPtr brTransferedReport(const NKRptChoices& c)
{
    auto report = std::make_shared<clsPrNKIBrTransfered>();
    report->take(c);
    return report;
}

}  // namespace kd::schemes::nsckvp
