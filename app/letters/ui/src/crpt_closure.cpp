/*
 * Writes one row of ready-worded text per closure into the work table TempSB7A and prints the
 * SB-7A form from it. startRun turns each entry of rows into the form's values and stores them,
 * and describe ties the form's tokens to the same column names, so a column renamed in sb7aTable
 * must be renamed in both.
 */
#include <letters/crpt_closure.h>

#include <kd/data/databases.h>
#include <kd/data/tabledesc.h>

#include <exception>
#include <string>

namespace kd::letters {

namespace {

// Apart from Seq the columns are text, amounts and rate included, because the values arrive
// already formatted. The widths set the limits for the cuts in startRun: 30 for ACno, 60 for
// POName and NameMsg.
data::TableDesc sb7aTable()
{
    using dao::DataType;
    using data::Fld;
    using data::Text;
    data::TableDesc t;
    t.name = "TempSB7A";
    t.fields = {Fld("Seq", DataType::Long), Text("SB7A_Date", 10),  Text("ACno", 30),
                Text("POName", 60),         Text("DepoAmt", 24),    Text("IntAmt", 24),
                Text("OverIntRate", 10),    Text("OverIntAmt", 24), Text("NameMsg", 60)};
    return t;
}

}  // namespace

CrptClosure::CrptClosure() : clsSchemeRpt(describe(), gdbPos)
{
    // The rows are the agency's already.
    setAgencyColumn("");
    setFailureText("The SB-7A forms could not be made.");
}

void CrptClosure::startRun()
{
    table_ = fillRunTable(sb7aTable(), [&](const RunRowAdder& add) {
        for (const ClosureRow& row : rows) {
            const SB7AValues v = SB7AValuesOf(row, agencyName);
            add([&](dao::Recordset& out) {
                // What does not fit the form's boxes is cut, never refused.
                out.setValue("SB7A_Date", v.date);
                // Taking substr from 0 is valid on an empty or shorter string as well, which then
                // goes in whole.
                out.setValue("ACno", v.acNo.substr(0, 30));
                out.setValue("POName", v.poName.substr(0, 60));
                out.setValue("DepoAmt", v.depoAmt);
                out.setValue("IntAmt", v.intAmt);
                out.setValue("OverIntRate", v.overIntRate);
                out.setValue("OverIntAmt", v.overIntAmt);
                out.setValue("NameMsg", v.nameMsg.substr(0, 60));
            });
        }
    });
}

void CrptClosure::InitPrint(std::string& Caption1, std::string& Caption2, std::string& Caption3)
{
    clsSchemeRpt::InitPrint(Caption1, Caption2, Caption3);
    // Must follow the base call, which would otherwise have the last word on the caption. With no
    // closure or several, the general caption stays.
    if (rows.size() == 1) Caption1 = SB7ATitle(rows.front());
}

quillon::RptDescription CrptClosure::describe()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptSB7A;
    d.captions = {kSB7ACaption, "", ""};
    d.rows.sql = "SELECT 0 AS Seq WHERE 1 = 0";  // the run's work table replaces it
    d.rows.defaultOrder = "Seq";
    d.tokens = {
        rptTextColumn("DATE", "SB7A_Date"),
        rptTextColumn("ACNO", "ACno"),
        rptTextColumn("PONAME", "POName"),
        rptTextColumn("DEPOAMT", "DepoAmt"),
        rptTextColumn("INTAMT", "IntAmt"),
        rptTextColumn("OVERINTRATE", "OverIntRate"),
        rptTextColumn("OVERINTAMT", "OverIntAmt"),
        rptTextColumn("NAMEMSG", "NameMsg"),
    };
    return d;
}

}  // namespace kd::letters
