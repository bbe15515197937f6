#include <sis/rpt_master.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>

namespace kd::schemes::sis {

namespace {

quillon::RptDescription sisMasterDescription()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptSISMaster;
    d.captions = {"RD-MIS-SB Relationship Master", "", ""};
    // Holders live in the agency file; a row whose holder or branch is gone
    // still prints, with that name blank.
    d.rows.sql = "SELECT s.SISNo AS SISNo, s.SISDefnDt AS SISDefnDt, s.SISEffFromDt AS SISEffFromDt, "
                 "s.SISEffUptoDt AS SISEffUptoDt, s.SISCrDr AS SISCrDr, s.Account_Type AS Account_Type, "
                 "s.Account_IdNo AS Account_IdNo, s.Amount AS Amount, s.Brnc_Sno AS Brnc_Sno, "
                 "s.IndividualSNo AS IndividualSNo, s.Agnt_Sno AS Agnt_Sno, "
                 "Nz(c.Indv_Name, '') AS Indv_Name, Nz(b.Brnc_Name, '') AS Brnc_Name "
                 "FROM SISMaster AS s "
                 "LEFT JOIN [" + gdbAgent.name() + "].INDIVIDUAL AS c ON c.Indv_Sno = s.IndividualSNo "
                 "LEFT JOIN [" + gdbCommon.name() + "].BranchMaster AS b ON b.Brnc_Sno = s.Brnc_Sno";
    d.rows.columns = {{.name = "Amount", .caption = "Amount", .kind = dao::ColumnKind::Money}};
    d.rows.defaultOrder = "SISNo, SISDefnDt, Account_Type, Brnc_Sno, Account_IdNo, IndividualSNo, Amount";
    d.tokens = {
        rptRunTime("DUEDATEFROM",
                   [](clsRptDescribed& r) { return dao::Variant(static_cast<clsPrRDMISMaster&>(r).dtDateFrom); }),
        rptRunTime("DUEDATEUPTO",
                   [](clsRptDescribed& r) { return dao::Variant(static_cast<clsPrRDMISMaster&>(r).dtDateUpto); }),
        rptColumn("SISNO", "SISNo"),
        rptTextColumn("ACCOUNTNO", "Account_IdNo"),
        rptTextColumn("INDIVIDUALNAME", "Indv_Name"),
        rptTextColumn("BRANCH", "Brnc_Name"),
        rptColumn("INSTALLMENTAMOUNT", "Amount"),
        rptRunTime("ACCOUNTTYPE",
                   [](clsRptDescribed& r) {
                       const dao::Variant v = r.Value("Account_Type");
                       return dao::Variant(
                           v.isNull() ? std::string() : data::rules::GetSchemeName(static_cast<std::uint8_t>(v.toLong())));
                   }),
        rptTextColumn("SISCRDR", "SISCrDr"),
        rptColumn("SISEFFDATEFROM", "SISEffFromDt"),
        rptColumn("SISEFFDATEUPTO", "SISEffUptoDt"),
    };
    return d;
}

}  // namespace

clsPrRDMISMaster::clsPrRDMISMaster() : clsSchemeRpt(sisMasterDescription(), gdbPos) {}

void clsPrRDMISMaster::addConditions(ui::RptFilter& f)
{
    // A missing day or no relationship chosen lists nothing rather than
    // every relationship.
    if (dtDateFrom.isZero() || dtDateUpto.isZero() || lngSISNo <= 0) {
        f.always("1 = 0");
        return;
    }
    f.dateFrom("SISDefnDt", dtDateFrom).dateUpto("SISDefnDt", dtDateUpto).serial("SISNo", lngSISNo);
}

}  // namespace kd::schemes::sis
