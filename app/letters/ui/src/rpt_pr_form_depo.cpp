/*
 * Prints deposit slips for the transactions a form hands over. startRun copies the selected rows
 * of GetTranSet into a work table, and the tokens built in describe read that table back row by
 * row. The transaction date and the print-balance switch come from the report object instead, so
 * they are the same for every slip of a run. Most values are registered under two token names,
 * ending in 1 and 2, through one helper, which keeps both in agreement.
 */
#include <letters/rpt_pr_form_depo.h>

#include <letters/deposit_slip_values.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <kd/data/tabledesc.h>

#include <exception>
#include <set>
#include <string>

namespace kd::letters {

namespace {

// The column names are repeated as plain strings in startRun and in the token callbacks, so a
// rename has to be made in all three places. startRun sets every column except Seq, the one the
// default order sorts on.
data::TableDesc dsFormTable()
{
    using dao::DataType;
    using data::Fld;
    using data::Text;
    data::TableDesc t;
    t.name = "TempFormDepo";
    t.fields = {Fld("Seq", DataType::Long),      Fld("Tran_Id", DataType::Long),     Fld("Indv_Sno", DataType::Long),
                Fld("Brnc_Sno", DataType::Long), Text("Acnt_No", 30),                Fld("Tran_Amt", DataType::Currency),
                Fld("Depo_By", DataType::Integer), Text("Chk_Numb", 20),             Fld("Chk_Date", DataType::Date),
                Text("Chk_Bank", 50),            Fld("Bal", DataType::Currency)};
    return t;
}

// The cast is unchecked. It holds because the constructor hands this description to its own base,
// so the report passed to the callbacks is a clsPrFormDepo.
const clsPrFormDepo& dsOf(quillon::clsRptDescribed& r) { return static_cast<const clsPrFormDepo&>(r); }

// Null and Empty both read as 0, so a lookup by number gets 0 for a missing value rather than a
// failed conversion.
std::int32_t dsLong(quillon::clsRptDescribed& r, const char* column)
{
    const dao::Variant v = r.Value(column);
    return v.isNull() || v.isEmpty() ? 0 : v.toLong();
}

// Words and figures both take the amount from here, so a slip cannot spell one sum and show
// another; a missing amount counts as zero in both.
dao::Currency dsAmount(quillon::clsRptDescribed& r)
{
    const dao::Variant v = r.Value("Tran_Amt");
    return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency();
}

bool dsCash(quillon::clsRptDescribed& r) { return depoSlipIsCash(static_cast<std::int16_t>(dsLong(r, "Depo_By"))); }

// A cheque's item: blank for cash.
quillon::RptDescToken dsCheque(const char* token, const char* column)
{
    // The lambda keeps the column pointer, not a copy of the text, and runs long after this
    // function returns. Callers must pass string literals or other text that lives as long as the
    // report.
    return quillon::rptCallback(token, [column](quillon::clsRptDescribed& r) -> dao::Variant {
        if (dsCash(r)) return std::string();
        const dao::Variant v = r.Value(column);
        // A stored value goes through with its own type, so Chk_Date stays a date and is not
        // turned into text here.
        return v.isNull() ? dao::Variant(std::string()) : v;
    });
}

quillon::RptDescToken dsTranDate(const char* token)
{
    return quillon::rptCallback(token, [](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Date d = dsOf(r).GetTranDate;
        return !d.isZero() ? dao::Variant(d) : dao::Variant(std::string());
    });
}

quillon::RptDescToken dsAccount(const char* token) { return quillon::rptTextColumn(token, "Acnt_No"); }

quillon::RptDescToken dsName(const char* token)
{
    return quillon::rptCallback(token, [](quillon::clsRptDescribed& r) -> dao::Variant {
        return data::GetName::GetIndvNmPst(dsLong(r, "Indv_Sno"));
    });
}

quillon::RptDescToken dsWords(const char* token)
{
    return quillon::rptCallback(token, [](quillon::clsRptDescribed& r) -> dao::Variant {
        return data::modLibMisc::AmountInWords(dsAmount(r));
    });
}

quillon::RptDescToken dsFigures(const char* token)
{
    return quillon::rptCallback(token,
                                [](quillon::clsRptDescribed& r) -> dao::Variant { return depoSlipAmount(dsAmount(r)); });
}

quillon::RptDescToken dsPaidBy(const char* token)
{
    return quillon::rptCallback(token, [](quillon::clsRptDescribed& r) -> dao::Variant {
        return data::GetName::GetDepoByDesc(static_cast<std::int16_t>(dsLong(r, "Depo_By")));
    });
}

}  // namespace

clsPrFormDepo::clsPrFormDepo() : clsSchemeRpt(describe(), gdbPos)
{
    // The list is the agency's already.
    setAgencyColumn("");
    setFailureText("The deposit slips could not be made.");
}

void clsPrFormDepo::startRun()
{
    // The ids become a set, so an id listed twice still gives one slip per matching row. If the
    // set comes out empty, no row is added.
    const std::set<std::int32_t> ticked = depoSlipSelected(GetTranStr);
    table_ = fillRunTable(dsFormTable(), [&](const RunRowAdder& add) {
        for (const crossscheme::DepoRow& row : GetTranSet) {
            // Slips follow the order of GetTranSet, not that of the selection; a selected id with
            // no row there is passed over.
            if (!ticked.count(row.tranId)) continue;
            add([&](dao::Recordset& out) {
                out.setValue("Tran_Id", row.tranId);
                out.setValue("Indv_Sno", row.indvSno);
                out.setValue("Brnc_Sno", row.brncSno);
                out.setValue("Acnt_No", row.acntNo);
                out.setValue("Tran_Amt", row.tranAmt);
                out.setValue("Depo_By", static_cast<std::int32_t>(row.depoBy));
                out.setValue("Chk_Numb", row.chkNumb);
                // A zero date is stored as Null, which dsCheque later prints as blank.
                out.setValue("Chk_Date", !row.chkDate.isZero() ? dao::Variant(row.chkDate) : dao::Variant(dao::Null));
                out.setValue("Chk_Bank", row.chkBank);
                out.setValue("Bal", row.bal);
            });
        }
    });
}

// Runs while the constructor is still preparing the base, before a caller can set any field of the
// report. Anything that depends on the run must therefore be read inside a callback through r,
// never captured here.
quillon::RptDescription clsPrFormDepo::describe()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptDepoSlip;
    d.captions = {"", "", ""};
    d.rows.sql = "SELECT 0 AS Seq WHERE 1 = 0";  // the run's work table replaces it
    d.rows.defaultOrder = "Seq";
    // A layout's groups never break: their headers and footers print once around the run.
    RptDescGroup whole;
    whole.id = 1;
    whole.key = [](clsRptDescribed&) -> dao::Variant { return std::string(); };
    whole.anyOther = true;
    d.groups = {whole};
    d.tokens = {
        rptCallback("BRANCH1",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return data::GetName::GetBranchName(static_cast<std::int16_t>(dsLong(r, "Brnc_Sno")));
                    }),
        dsAccount("ACNTNO1"),
        dsAccount("ACNTNO2"),
        dsTranDate("TRANDATE1"),
        dsTranDate("TRANDATE2"),
        dsCheque("CHKDATE1", "Chk_Date"),
        dsCheque("CHKDATE2", "Chk_Date"),
        dsCheque("CHKNO1", "Chk_Numb"),
        dsCheque("CHKNO2", "Chk_Numb"),
        dsName("INDVNAME1"),
        dsName("INDVNAME2"),
        dsWords("AMTWORD1"),
        dsWords("AMTWORD2"),
        dsFigures("TRANAMT1"),
        dsFigures("TRANAMT2"),
        dsPaidBy("TRANBY1"),
        dsPaidBy("TRANBY2"),
        rptCallback("CHKBANK",
                    [](clsRptDescribed& r) -> dao::Variant {
                        // The brackets belong to the value, not to the layout, so cash has to
                        // return early or it would print an empty pair. A cheque on "City Bank"
                        // gives "(City Bank)".
                        if (dsCash(r)) return std::string();
                        const dao::Variant v = r.Value("Chk_Bank");
                        return "(" + (v.isNull() || v.isEmpty() ? std::string() : v.toString()) + ")";
                    }),
        rptCallback("ACNTBAL",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const dao::Variant v = r.Value("Bal");
                        return depoSlipBalance(v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(),
                                               dsOf(r).bPrintBal);
                    }),
    };
    return d;
}

}  // namespace kd::letters
