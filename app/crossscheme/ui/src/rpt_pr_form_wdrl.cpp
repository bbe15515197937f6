/*
 * Prints a withdrawal form for each chosen transaction. startRun copies the rows of GetTranSet
 * that GetTicks selects into a work table, and the tokens read that table row by row, looking up
 * branch and holder names by number as they print. Several tokens repeat one value under different
 * names, so small builder functions make them. GetTranSet, GetTicks and GetTranDate must be filled
 * in before the run.
 */
#include <crossscheme/rpt_pr_form_wdrl.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <kd/data/tabledesc.h>

#include <exception>
#include <string>

namespace kd::crossscheme {

namespace {

// The field names here are the ones startRun sets and the tokens ask for, so they have to change
// together. Seq is the column the forms are sorted by.
data::TableDesc wdrlFormTable()
{
    using dao::DataType;
    using data::Fld;
    using data::Text;
    data::TableDesc t;
    t.name = "TempFormWdrl";
    t.fields = {Fld("SchmIdNo", DataType::Long),   Fld("Indv_Sno", DataType::Long), Fld("Start_Date", DataType::Date),
                Text("AcntNo", 20),                Fld("Tran_Amt", DataType::Currency),
                Fld("Tran_Id", DataType::Long),    Fld("Bal", DataType::Currency),  Fld("Brnc_Sno", DataType::Long),
                Fld("Seq", DataType::Long)};
    return t;
}

// An unchecked cast, valid because only this class's description holds the tokens that use it.
const clsPrFormWdrl& wdrlOf(quillon::clsRptDescribed& r) { return static_cast<const clsPrFormWdrl&>(r); }

// Shared by the figure tokens and the words tokens, so both always state the same sum. A missing
// amount counts as zero in both.
dao::Currency wdrlAmount(quillon::clsRptDescribed& r)
{
    const dao::Variant v = r.Value("Tran_Amt");
    return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency();
}

quillon::RptDescToken wdrlPlainAmount(const char* token)
{
    // The amount's own text, with no grouping: 1250.50 is "1250.5/-".
    return quillon::rptCallback(token,
                                [](quillon::clsRptDescribed& r) -> dao::Variant { return wdrlAmount(r).toString() + "/-"; });
}

// Built once for each token name, as the amount in words is offered to the form under three names.
quillon::RptDescToken wdrlWords(const char* token)
{
    return quillon::rptCallback(token, [](quillon::clsRptDescribed& r) -> dao::Variant {
        return data::modLibMisc::AmountInWords(wdrlAmount(r));
    });
}

// The date belongs to the run and not to the row, so all forms of a run carry the same one.
quillon::RptDescToken wdrlDate(const char* token)
{
    return quillon::rptCallback(token, [](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Date d = wdrlOf(r).GetTranDate;
        // An unset date prints as blank, leaving the space on the form empty instead of showing a
        // zero date.
        return !d.isZero() ? dao::Variant(d) : dao::Variant(std::string());
    });
}

}  // namespace

clsPrFormWdrl::clsPrFormWdrl() : clsSchemeRpt(describe(), gdbPos)
{
    // The list is the agency's already.
    setAgencyColumn("");
    setFailureText("The withdrawal forms could not be made.");
}

void clsPrFormWdrl::startRun()
{
    // The filler calls add once for each form wanted, and the inner function sets the fields of
    // that one record.
    table_ = fillRunTable(wdrlFormTable(), [&](const RunRowAdder& add) {
        for (const WdrlRow& row : GetTranSet) {
            // Tested before add is called, so an unticked transaction leaves no record behind and
            // gets no form.
            if (!GetTicks.selects(row)) continue;
            add([&](dao::Recordset& out) {
                out.setValue("SchmIdNo", row.schmIdNo);
                out.setValue("Indv_Sno", row.indvSno);
                // A zero start date is stored as Null, so that the table does not hold it as if it
                // were a real day.
                out.setValue("Start_Date",
                             !row.startDate.isZero() ? dao::Variant(row.startDate) : dao::Variant(dao::Null));
                out.setValue("AcntNo", row.acntNo);
                out.setValue("Tran_Amt", row.tranAmt);
                out.setValue("Tran_Id", row.tranId);
                out.setValue("Bal", row.bal);
                out.setValue("Brnc_Sno", row.brncSno);
            });
        }
    });
}

quillon::RptDescription clsPrFormWdrl::describe()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptFormWdrl;
    d.captions = {kFormWdrlCaption, "", ""};
    d.rows.sql = "SELECT 0 AS Seq WHERE 1 = 0";  // the run's work table replaces it
    d.rows.defaultOrder = "Seq";
    d.tokens = {
        rptTextColumn("ACNTNO", "AcntNo"),
        rptCallback("BALAMT",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const dao::Variant v = r.Value("Bal");
                        // Handed on as a currency value, unlike IWDRLAMT, which is already text
                        // ending in "/-". A missing balance becomes zero.
                        return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency();
                    }),
        rptCallback("BRANCH",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const dao::Variant v = r.Value("Brnc_Sno");
                        // Leaves before the number is converted, so a row without a branch prints
                        // a blank and no lookup is made.
                        if (v.isNull() || v.isEmpty()) return std::string();
                        return data::GetName::GetBranchName(static_cast<std::int16_t>(v.toLong()));
                    }),
        // The holder's name with post, as the form lists it.
        rptCallback("INDVNAME",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const dao::Variant v = r.Value("Indv_Sno");
                        if (v.isNull() || v.isEmpty()) return std::string();
                        // The work table carries only the holder's number; the name is fetched
                        // when the form prints.
                        return data::GetName::GetIndvNmPst(v.toLong());
                    }),
        wdrlPlainAmount("IWDRLAMT"),
        wdrlPlainAmount("SINTAMT"),
        wdrlWords("SWDRLAMT"),
        wdrlWords("SWDRLAMT2"),
        wdrlWords("SWDRLAMT3"),
        wdrlDate("TRANDATE"),
        wdrlDate("TRANDATE1"),
        wdrlDate("TRANDATE2"),
    };
    return d;
}

}  // namespace kd::crossscheme
