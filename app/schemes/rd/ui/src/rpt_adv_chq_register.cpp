/*
 * Prints a register of advance cheques, selected by due date or by receiving date. The form
 * description declares the parameters, printAdvChqRegister turns the answers into a filter and a
 * heading, and the report builds its rows and fixed texts from that filter. The choice texts in
 * the arrays tie these steps together, as the form offers them and the printing code compares
 * against them.
 */
#include <rd/rpt_adv_chq_register.h>

#include <rd/rd_posting_util.h>

#include "rpt_holder_common.h"

#include <kd/data/databases.h>
#include <kd/data/current_agency.h>
#include <kd/data/genehelp.h>
#include <shell/lookups.h>

namespace kd::schemes::rd {

namespace {

const char* const kChqModes[] = {"Subcriber Wise", "Family Wise", "Locality Wise"};
// The same texts serve as form choices, as the values compared in printAdvChqRegister and as the
// printed date basis, so they must stay in this order: due first, receiving second.
const char* const kChqBasis[] = {"Due Date Wise", "Cheque Receiving Date Wise"};
const char* const kChqKinds[] = {"Exhausting Cheques", "All Advance Cheques"};

// A family's name, a city's or a locality's for the heading; "" for none chosen.
std::string chqFamilyName(std::int32_t code) { return code > 0 ? modNSC_Previous::GetFmlyName(code) : std::string(); }
// The code is narrowed to 16 bits for the lookup, so it must fit in that range. Zero and negative
// codes are answered with "" without a lookup.
std::string chqPlaceName(std::uint8_t list, std::int32_t code)
{
    return code > 0 ? data::modComnNscL::GetHelpDesc(list, static_cast<std::int16_t>(code), false) : std::string();
}

quillon::RptDescription chqDescription(const AdvChqRegisterFilter& f, const std::string& heading)
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptRDAdvChqRegister;
    d.captions = {"RD Cheques Due Report", "", ""};
    // Only the row source is taken here; the constructor passes the parameters of the same filter
    // to the base class.
    d.rows = advChqRegisterRows(f).rows;
    std::string basis = f.basis == AdvChqBasis::Due ? kChqBasis[0] : kChqBasis[1];
    // The kind of cheque is named only for the due date basis, giving "Due Date Wise, Exhausting
    // Cheques". With the receiving date the flag leaves the text unchanged.
    if (f.basis == AdvChqBasis::Due && f.exhaustingOnly) basis += ", " + std::string(kChqKinds[0]);
    d.tokens = {
        rptConstant("REPORTHEADING", heading),
        rptConstant("DATEBASIS", basis),
        rptCount("SNO"),
        rptColumn("INDVNAME", "Indv_NmPst"),
        rptColumn("ACNTNO", "Acnt_No"),
        rptColumn("CARDNUMBER", "Card_No"),
        rptColumn("RECDATE", "DateOfChqRec"),
        rptColumn("BANKNAME", "Bank_name"),
        rptColumn("CHQNO", "Chq_No"),
        rptColumn("CHQDATE", "Cheque_Date"),
        rptColumn("DUEDATE", "Due_Date"),
        rptColumn("PERIODFROM", "Periodfrom"),
        rptColumn("PERIODTO", "PeriodTo"),
        rptColumn("MONTHS", "NoOfMonths"),
        rptColumn("AMOUNT", "Amnt"),
        // A cheque neither deposited nor returned is still held: a blank read as missing.
        rptRunTime("CHQSTATUS",
                   [](clsRptDescribed& r) {
                       auto set = [&](const char* c) { return !r.Value(c).isNull() && r.Value(c).toBool(); };
                       // The return is tested first, so a cheque marked both returned and
                       // deposited prints as "Returned".
                       return dao::Variant(set("Chq_Return") ? "Returned" : set("Deposit") ? "Deposited" : "Pending");
                   }),
        rptRunningTotal("TOTAMOUNT", "Amnt"),
    };
    return d;
}

}  // namespace

// The SQL and its parameters come from two calls of advChqRegisterRows, so that function must give
// matching results for equal filters.
clsPrRDAdvChqRegister::clsPrRDAdvChqRegister(const AdvChqRegisterFilter& filter, std::string heading,
                                             dao::Database db)
    : clsSchemeRpt(chqDescription(filter, heading), db, advChqRegisterRows(filter).params)
{
    // The register keeps to the current agency on every run, in or out of a group.
    setAgencyColumn("");
}

// The parameter names DateBasis, Cheques, From and Upto are the keys that printAdvChqRegister
// reads back; rename them in both places.
ui::RptFormDesc advChqRegisterFormDesc()
{
    ui::RptFormDesc d;
    d.formName = "frmPrRDAdvChqDue";
    d.caption = "RD Cheques Due Report";
    d.reportId = kRptRDAdvChqRegister;
    d.keepOpen = true;
    d.forcePreview = true;  // shown in the preview, as its viewer always was
    // The misspelt name stays the kept value.
    ui::addHolderModes(d, "Select", "Select",
                       {{kChqModes[0], ui::RptHolderPick::Subscriber, "Subscriber Wise"},
                        {kChqModes[1], ui::RptHolderPick::Family},
                        {kChqModes[2], ui::RptHolderPick::Locality}},
                       rptlists::kPlainPickers, rptlists::kPlainPickers);
    d.choice("DateBasis", "Date", {kChqBasis[0], kChqBasis[1]});
    // last() means the parameter just added, so this line must directly follow its choice. The
    // form starts on the receiving date.
    d.last().start = std::string(kChqBasis[1]);
    // Which cheques matters only by due date.
    d.choice("Cheques", "Cheques", {kChqKinds[0], kChqKinds[1]}).when("DateBasis", kChqBasis[0]);
    // All advance cheques is the starting choice, so the narrower list has to be asked for.
    d.last().start = std::string(kChqKinds[1]);
    // Both dates are needed; the form opens with none and leaves their order alone.
    d.dateRange("From", "Upto", "From", "To");
    d.last().from = d.last().upto = dao::Date();
    d.last().lenientDates = true;
    d.last().badDateMessage = "Please Enter The Valid Date";
    return d;
}

void printAdvChqRegister(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    AdvChqRegisterFilter f;
    // Any text other than the due date choice counts as the receiving date.
    f.basis = v.text("DateBasis") == kChqBasis[0] ? AdvChqBasis::Due : AdvChqBasis::Received;
    f.exhaustingOnly = v.text("Cheques") == kChqKinds[0];
    f.from = v.date("From");
    f.upto = v.date("Upto");
    // A code of 0 means nothing was chosen, and the name helpers turn it into an empty name for
    // the heading.
    f.indv = v.code("Subscriber", 0);
    f.fmly = v.code("Family", 0);
    f.city = v.code("City", 0);
    f.locality = v.code("Locality", 0);
    // The agency is read when the report is requested, not when the form is described.
    f.agent = currentAgencyRules().agntSno;
    const std::string heading = advChqRegisterHeading(
        f, chqFamilyName(f.fmly), chqPlaceName(11, f.city), chqPlaceName(12, f.locality), f.from.toDmy(),
        f.upto.toDmy());
    request.print(std::make_shared<clsPrRDAdvChqRegister>(f, heading));
}

}  // namespace kd::schemes::rd
