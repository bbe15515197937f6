/*
 * Prints a PPF deposit challan for chosen transactions, or one blank form. The constructor hands
 * over the description built by describe(), whose callbacks work out amounts, words and texts from
 * the current row. Before a run the caller's bBlank, GetTranId and GetTranDate must be in place:
 * startRun() picks the query by bBlank, addConditions() narrows it to the chosen ids, and
 * GetFldValue() answers agent fields itself and passes other names to the base class.
 */
#include <ppf/records.h>
#include <ppf/rpt_challan.h>

#include <ppf/challan_words.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>
#include <shell/agency_state.h>
#include <ui/report_record.h>
#include <ui/rptfields.h>
#include <ui/rpttokens.h>

#include <dao/text.h>

#include <functional>
#include <string>

namespace kd::schemes::ppf {

namespace {

constexpr std::uint8_t kChlnPPFScheme = 6;

// The challan's transaction: its kind, amount and fee (a Single, read to the paisa).
PPFTransaction chlnTran(const quillon::clsRptDescribed& r) {
    // Built on the first call and reused by later ones. The three columns named here must stay in
    // the SELECT of describe().
    static const dao::RowMap<PPFTransaction> columns =
        PPFTransaction::rowMap().only({"Tran_Type", "Tran_Amt", "Pnlt_Amt"});
    return ui::reportRecord(r, columns);
}
// The amount of the row when it is of `type`, else 0.
dao::Currency chlnAmountOf(quillon::clsRptDescribed& r, std::int32_t type)
{
    const PPFTransaction t = chlnTran(r);
    // A deposit of 500 thus shows 500 under SUBSCRIPTION and 0 under both LOANREPAY and INTONLOAN,
    // so one row fills all three boxes.
    return t.tranType == type ? t.tranAmt : dao::Currency();
}
dao::Currency chlnFee(quillon::clsRptDescribed& r) {
    return chlnTran(r).pnltAmt;
}
dao::Currency chlnTotal(quillon::clsRptDescribed& r) {
    const PPFTransaction t = chlnTran(r);
    // The fee counts towards the total: 500 with a fee of 50 gives 550, and chlnWords() spells
    // that same 550.
    return t.tranAmt + t.pnltAmt;
}
std::string chlnWords(quillon::clsRptDescribed& r) { return data::modLibMisc::AmountInWords(chlnTotal(r)); }

}  // namespace

// describe() runs before the base class is constructed, so it can't read this object's fields; its
// callbacks get them later from the report passed in.
clsPrPPFChalan::clsPrPPFChalan() : ui::clsSchemeRpt(describe(), gdbPos) {}

quillon::RptDescription clsPrPPFChalan::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = kRptPPFChallan;
    d.captions = {"PPF Form - B (Deposit Challan)", "", ""};
    // Each posting with its account and holder, which no record joins; a dishonoured cheque has no challan.
    d.rows.sql =
        "SELECT PPF_Tran.Tran_Idno, PPF_Tran.Tran_Type, PPF_Tran.Tran_Amt, PPF_Tran.Pnlt_Amt, PPF_Tran.Chln_No, "
        "PPF_Tran.Chln_Date, PPF_Tran.Chk_Bank, PPF_Tran.Chk_No, PPF_Main.PPF_Idno, PPF_Main.Agnt_Sno, "
        "PPF_Main.Brnc_Sno, PPF_Main.Acnt_No, PPF_Main.Ldgr_FoNo, INDIVIDUAL.Indv_NmPst, INDIVIDUAL.Indv_Add1, "
        "INDIVIDUAL.Indv_Add2, INDIVIDUAL.Indv_Add3, INDIVIDUAL.Indv_Add4 "
        "FROM (PPF_Tran INNER JOIN PPF_Main ON PPF_Main.PPF_Idno = PPF_Tran.PPF_Idno) "
        "LEFT JOIN INDIVIDUAL ON PPF_Main.Indv_Idno = INDIVIDUAL.Indv_Sno "
        "WHERE (PPF_Tran.IsDisHonoured = 0 OR PPF_Tran.IsDisHonoured IS NULL)";
    d.rows.defaultOrder = "Tran_Idno";
    // Every transaction is a challan of its own.
    d.groups = {{.id = 1, .column = "Tran_Idno"}};

    using Value = std::function<dao::Variant(clsRptDescribed&)>;
    // The lambda keeps the pointer and not a copy of the text, so the name must outlive the
    // report, as a string literal does.
    const auto column = [](const char* name) {
        return Value([name](clsRptDescribed& r) -> dao::Variant { return data::textOf(r.Value(name)); });
    };
    // The total is spelled and split again for each line asked for. The index runs from 0 to 2, so
    // the split must yield at least three lines.
    const auto line = [](std::size_t i) {
        return Value([i](clsRptDescribed& r) -> dao::Variant { return ChallanWordsLines(chlnWords(r))[i]; });
    };
    const std::vector<std::pair<std::string, Value>> fields = {
        // Each challan carries its own number and date, whatever its kind.
        {"CHALLANNO", column("Chln_No")},
        {"CHALLANDATE",
         [](clsRptDescribed& r) -> dao::Variant {
             const dao::Variant v = r.Value("Chln_Date");
             // An invalid date prints as empty text, so the box on the challan stays blank.
             return data::ComnConvZenw::IsInvalidDate(v) ? dao::Variant(std::string()) : dao::Variant(v.toDate());
         }},
        {"OFFICENAME",
         [](clsRptDescribed& r) -> dao::Variant {
             const dao::Variant v = r.Value("Brnc_Sno");
             return v.isNull() ? std::string() : data::GetName::GetBranchName(static_cast<std::int16_t>(v.toInt()));
         }},
        {"DATE",
         [](clsRptDescribed& r) -> dao::Variant {
             // This date comes from the caller and not from the row, unlike CHALLANDATE; left at
             // its default it prints as empty text. The cast holds because this class's own
             // constructor supplies the description.
             const dao::Date day = static_cast<clsPrPPFChalan&>(r).GetTranDate;
             return day == dao::Date() ? dao::Variant(std::string()) : dao::Variant(day);
         }},
        {"ACNO", column("Acnt_No")},
        {"LEDFOLIO", column("Ldgr_FoNo")},
        {"SUBSCRIBER", column("Indv_NmPst")},
        {"SUBSCRIPTION",
         [](clsRptDescribed& r) -> dao::Variant { return ui::rptAmountText(chlnAmountOf(r, data::rules::PPFTranType::Deposit)); }},
        {"LOANREPAY",
         [](clsRptDescribed& r) -> dao::Variant { return ui::rptAmountText(chlnAmountOf(r, data::rules::PPFTranType::LoanRepay)); }},
        {"INTONLOAN",
         [](clsRptDescribed& r) -> dao::Variant { return ui::rptAmountText(chlnAmountOf(r, data::rules::PPFTranType::LoanIntPay)); }},
        {"FEE", [](clsRptDescribed& r) -> dao::Variant { return ui::rptAmountText(chlnFee(r)); }},
        {"TOTAL", [](clsRptDescribed& r) -> dao::Variant { return ui::rptAmountText(chlnTotal(r)); }},
        {"BANKNAME", column("Chk_Bank")},
        {"CHKNO", column("Chk_No")},
    };
    // Each value is offered under three names, one for each copy on the page: TOTAL, TOTAL1 and
    // TOTAL2 call the same function.
    for (const auto& [name, value] : fields)
        for (const char* suffix : {"", "1", "2"}) d.tokens.push_back(rptCallback(name + suffix, value));
    // The number of the line comes first here and the copy's 2 after it: index 0 gives RSINWORD1
    // and RSINWORD12, index 2 gives RSINWORD3 and RSINWORD32.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string n = "RSINWORD" + std::to_string(i + 1);
        d.tokens.push_back(rptCallback(n, line(i)));
        d.tokens.push_back(rptCallback(n + "2", line(i)));
    }
    d.tokens.push_back(rptCallback("SNGLAMTSTR", [](clsRptDescribed& r) -> dao::Variant { return chlnWords(r); }));
    d.tokens.push_back(rptCallback("ADDRESS", [](clsRptDescribed& r) -> dao::Variant {
        // An empty part still leaves its separating space, so with the second part empty two
        // spaces stand between the first and the third.
        return data::textOf(r.Value("Indv_Add1")) + " " + data::textOf(r.Value("Indv_Add2")) + " " +
               data::textOf(r.Value("Indv_Add3")) + " " + data::textOf(r.Value("Indv_Add4"));
    }));
    return d;
}

// Both branches set the rows and the agency column, so a report object run again with the other
// bBlank keeps nothing of its earlier query.
void clsPrPPFChalan::startRun()
{
    // A blank challan needs one row and nothing of the scheme's.
    if (bBlank) {
        dao::QueryDesc one;
        one.sql = "SELECT 0 AS Tran_Idno";
        SetRows(one);
        setAgencyColumn("");
    } else {
        SetRows(describe().rows);
        setAgencyColumn("Agnt_Sno");
    }
}

void clsPrPPFChalan::addConditions(ui::RptFilter& f)
{
    // The blank run's row comes from no table, so there is nothing for a transaction filter to
    // narrow.
    if (bBlank) return;
    // No transaction chosen is no challan, never every transaction.
    if (GetTranId.empty())
        f.always("0 = 1");
    else
        f.oneOf("Tran_Idno", GetTranId);
}

void clsPrPPFChalan::BeforeGroup(std::int16_t nGrpID)
{
    // Group 1 is the one describe() keys on Tran_Idno, so a new letter begins with every
    // transaction, before the base class handles the group.
    if (nGrpID == 1) pages_.beginLetter(*this);
    clsSchemeRpt::BeforeGroup(nGrpID);
}

dao::Variant clsPrPPFChalan::GetFldValue(const std::string& sText)
{
    // The blank run's row holds nothing but Tran_Idno. Returning here keeps the callbacks, which
    // read amounts and names, from being asked for columns it lacks.
    if (bBlank) return std::string();
    const std::string name = dao::upper(dao::trim(sText));
    if (name == "AGENTNAME1" || name == "AGENTNAME2") {
        // Starts as empty text, which is what prints if the lookup leaves the value untouched.
        dao::Variant v = std::string();
        ui::modComnNscL::GetCommonRptField("AGENTNAME", v, "ENGLISH");
        return v;
    }
    // The agency's own code: the header fields leave it to each scheme.
    if (name == "AGNTCODE") return gsAgntCode;
    // The post office's and the agent's copies carry the PPF authority
    // number, which only an agency of a group holds.
    if (name == "AGNTCODE1" || name == "AGNTCODE2") return data::rules::GetAuthorityNumber(kChlnPPFScheme);
    // Passes on the trimmed, upper-case name and not the text as it came in.
    return clsSchemeRpt::GetFldValue(name);
}

}  // namespace kd::schemes::ppf
