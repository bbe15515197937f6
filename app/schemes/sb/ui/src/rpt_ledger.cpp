#include <sb/rpt_ledger.h>

#include <schemes/sb_interest.h>

#include <ui/rpttokens.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>

#include <string>

namespace kd::schemes::sb {

namespace {

// The account's rows that belong to its ledger: those after its balance edit.
constexpr const char* kSbLgAfterEdit = "(SB_Main.BalEdit_Date IS NULL OR SB_Tran.Tran_Date > SB_Main.BalEdit_Date)";

clsPrSBLedg& sbLgSelf(quillon::clsRptDescribed& r) { return static_cast<clsPrSBLedg&>(r); }

dao::Variant sbLgDay(dao::Date d) { return d.isZero() ? dao::Variant(std::string()) : dao::Variant(d); }

// The amount of a credit (or debit) row; "-" on any other.
quillon::RptDescToken sbLgSide(std::string token, std::string column)
{
    return quillon::rptCallback(std::move(token), [column](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value(column);
        return v.isNull() ? std::string("-") : ui::rptAmountText(v);
    });
}

// A balance edit the agent made; the one a new account starts with (0 on
// the day before its first quarter) prints nothing.
bool sbLgEdited(quillon::clsRptDescribed& r)
{
    const dao::Variant day = r.Value("BalEdit_Date"), amount = r.Value("BalEdit_Amt"), start = r.Value("Start_Date");
    if (day.isNull() || day.toDate().isZero()) return false;
    if (!amount.isNull() && amount.toCurrency() > dao::Currency()) return true;
    return !start.isNull() && !(day.toDate().dateOnly() < start.toDate().dateOnly());
}

}  // namespace

clsPrSBLedg::clsPrSBLedg() : clsSBRpt(describe()) {}

quillon::RptDescription clsPrSBLedg::describe()
{
    namespace tok = ui::rpttok;
    const std::string credits = std::to_string(SBTranType::Deposit) + ", " + std::to_string(SBTranType::InterestCredit);
    const std::string debits = std::to_string(SBTranType::Withdrawal) + ", " + std::to_string(SBTranType::MaturityWithdrawal);
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::SB).ledger;
    d.captions = {sbReportInfo(SBRpt::Ledger).caption, "", ""};
    // A holder missing from the agency file leaves the account's ledger printed, its name blank.
    d.rows.sql = "SELECT SB_Tran.Tran_IdNo, SB_Tran.Tran_Date, SB_Tran.Tran_Type, SB_Tran.Tran_Amt, "
                 "CASE WHEN SB_Tran.Tran_Type IN (" + credits + ") THEN SB_Tran.Tran_Amt END AS Cr_Amt, "
                 "CASE WHEN SB_Tran.Tran_Type IN (" + debits + ") THEN SB_Tran.Tran_Amt END AS Dr_Amt, "
                 "SB_Main.SB_IdNo, SB_Main.Agnt_SNo AS Agnt_Sno, SB_Main.Indv_Sno, SB_Main.Brnc_SNo AS Brnc_Sno, "
                 "SB_Main.Start_Date, SB_Main.Acnt_No, SB_Main.Acnt_Type, SB_Main.Acnt_Bal, SB_Main.BalEdit_Date, "
                 "SB_Main.BalEdit_Amt, INDIVIDUAL.Indv_Name, INDIVIDUAL.Indv_Add1, INDIVIDUAL.Indv_Add2, "
                 "INDIVIDUAL.Indv_Add3, INDIVIDUAL.Indv_Add4 "
                 "FROM (SB_Tran INNER JOIN SB_Main ON SB_Main.SB_IdNo = SB_Tran.SB_IdNo) "
                 "LEFT JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = SB_Main.Indv_Sno WHERE " +
                 std::string(kSbLgAfterEdit);
    d.rows.columns = {{.name = "Tran_Amt", .kind = dao::ColumnKind::Money},
                      {.name = "Cr_Amt", .kind = dao::ColumnKind::Money},
                      {.name = "Dr_Amt", .kind = dao::ColumnKind::Money}};
    d.rows.defaultOrder = "Tran_Date, Tran_IdNo";
    auto& t = d.tokens;
    t.push_back(tok::text("SUBSCRIBERNAME", "Indv_Name"));
    t.push_back(tok::text("ACCOUNTNO", "Acnt_No"));
    t.push_back(tok::date("ISSUEDATE", "Start_Date"));
    t.push_back(quillon::rptRunTime("DATEFROM", [](quillon::clsRptDescribed& r) { return sbLgDay(sbLgSelf(r).startDate()); }));
    t.push_back(quillon::rptRunTime("DATEUPTO", [](quillon::clsRptDescribed& r) { return sbLgDay(sbLgSelf(r).endDate()); }));
    t.push_back(tok::accountType("ACCOUNTTYPE"));
    t.push_back(tok::amount("ACNTBAL", "Acnt_Bal"));
    tok::appendAddresses(t, tok::shownAlways, "INDVADDRESS");
    t.push_back(tok::branchName("ACCOUNTOFFICENAME", "Brnc_Sno"));
    t.push_back(quillon::rptCallback("BALEDITDATE", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return sbLgEdited(r) ? r.Value("BalEdit_Date") : dao::Variant(std::string());
    }));
    t.push_back(quillon::rptCallback("EDITAMNT", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return sbLgEdited(r) ? dao::Variant(ui::rptAmountText(r.Value("BalEdit_Amt"))) : dao::Variant(std::string());
    }));
    t.push_back(tok::date("TRNDATE", "Tran_Date"));
    t.push_back(quillon::rptCallback("DETAIL", [](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Variant name = data::rules::GetPPFTranTypeName(static_cast<std::int16_t>(ui::rptCode(r, "Tran_Type")));
        return name.isEmpty() ? dao::Variant(std::string()) : name;
    }));
    t.push_back(sbLgSide("CR", "Cr_Amt"));
    t.push_back(sbLgSide("DR", "Dr_Amt"));
    // Added up from the rows walked, afresh in every copy.
    t.push_back(quillon::rptRunningTotal("TOTCR", "Cr_Amt", ui::kRptAmountPattern));
    t.push_back(quillon::rptRunningTotal("TOTDR", "Dr_Amt", ui::kRptAmountPattern));
    return d;
}

void clsPrSBLedg::startRun()
{
    dStart_ = dStartGiven_;
    dEnd_ = dEndGiven_;
    if (!dStart_.isZero() && !dEnd_.isZero()) return;
    // A bound not given is the ledger's first (or last) row.
    dao::Recordset r = gdbPos.openRecordset(
        std::string("SELECT Min(SB_Tran.Tran_Date) AS SDate, Max(SB_Tran.Tran_Date) AS EDate, Count(*) AS Cnt "
                    "FROM SB_Tran INNER JOIN SB_Main ON SB_Main.SB_IdNo = SB_Tran.SB_IdNo "
                    "WHERE SB_Tran.SB_IdNo = ? AND ") + kSbLgAfterEdit,
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {nIdno_});
    if (r.eof() || r.value("Cnt").toLong() == 0) return;
    if (dStart_.isZero()) dStart_ = r.value("SDate").toDate().dateOnly();
    if (dEnd_.isZero()) dEnd_ = r.value("EDate").toDate().dateOnly();
}

void clsPrSBLedg::addConditions(ui::RptFilter& f)
{
    // Always one account: none chosen prints nothing.
    f.always("SB_IdNo = :SbLgAccount", {{"SbLgAccount", nIdno_}});
    f.dateFrom("Tran_Date", dStartGiven_).dateUpto("Tran_Date", dEndGiven_);
}

}  // namespace kd::schemes::sb
