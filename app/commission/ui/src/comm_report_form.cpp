/*
 * Offers the choices of the commission report and runs it. The form's change hook keeps the boxes
 * in step with the agency's schemes and with month or range mode, and its check turns the values
 * into a CommRptChoice and tells what is refused. startCommReport reads the same choice again,
 * collects the rows for the current agency and prints when there are some. The databases and the
 * agency number are globals shared with the rest of the program.
 */
#include <commission/comm_report_form.h>

#include <commission/comm_report.h>
#include <commission/rpt_comm_report.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/rptselect.h>
#include <widgets/messages.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QWidget>

#include <exception>
#include <string>

namespace kd::commission {

namespace {


// Whatever is not the month choice counts as a range here, no choice included. crChoiceOf records
// apart whether one of the two was chosen.
bool crMonthMode(const ui::RptParamValues& v) { return v.text(commrpt::Type) == commrpt::ForMonth; }

CommRptChoice crChoiceOf(const ui::RptParamValues& v)
{
    CommRptChoice c;
    // Box i stands for scheme i. crOfferAgencySchemes casts the same index to CommRptScheme and
    // the form takes its captions by it, so the box, name and enum orders must change together.
    for (std::size_t i = 0; i < c.schemes.size(); ++i) c.schemes[i] = v.checked(commrpt::kSchemeBoxes[i]);
    c.monthOrRangeChosen = v.text(commrpt::Type) == commrpt::ForMonth || v.text(commrpt::Type) == commrpt::ForYear;
    c.option =
        static_cast<std::uint8_t>(v.optionNo(commrpt::Option, {commrpt::Detail, commrpt::SchemeWise, commrpt::Summary}));
    c.commission = v.checked(commrpt::Commission);
    c.tds = v.checked(commrpt::TDS);
    c.depo = v.checked(commrpt::Depo);
    // An empty date box reads as a zero date; it is passed on as no date, so that the refusals can
    // tell a missing day from a real one.
    auto day = [&](const char* name) -> std::optional<dao::Date> {
        const dao::Date d = v.date(name);
        if (d.isZero()) return std::nullopt;
        return d;
    };
    if (crMonthMode(v)) {
        // Month mode has a single date box, so both ends hold the same day. The period the rows
        // are collected for comes from crPeriodOf instead.
        c.from = c.upto = day(commrpt::Month);
    } else {
        c.from = day(commrpt::From);
        c.upto = day(commrpt::Upto);
    }
    return c;
}

CommRptPeriod crPeriodOf(const ui::RptParamValues& v)
{
    // The dates are taken as they stand, zero ones included, so the form's check has to come
    // first.
    if (crMonthMode(v)) return CommRptPeriod::ofMonth(v.date(commrpt::Month));
    return CommRptPeriod::ofRange(v.date(commrpt::From), v.date(commrpt::Upto));
}

// A scheme the agency holds no agency for is not offered; SCSS always is.
void crOfferAgencySchemes(ui::frmRptParams& f)
{
    // Without an open database or a row for the agency, the scheme boxes stay as they were.
    if (!gdbCommon || !gdbCommon.isOpen()) return;
    dao::Recordset r = gdbCommon.openRecordset("SELECT * FROM AgentMaster WHERE Agnt_Sno = ?",
                                               dao::RecordsetType::Snapshot, dao::opt::None, {gnAgntSno});
    if (!r.eof()) {
        for (std::size_t i = 0; i < std::size(commrpt::kSchemeBoxes); ++i) {
            if (static_cast<CommRptScheme>(i) == CommRptScheme::SCSS) continue;
            const dao::Variant since = r.value(std::string(kCommRptSchemeNames[i]) + "_AgentSince");
            const bool held = !since.isNull() && !since.isEmpty() && !since.toDate().isZero();
            if (QWidget* box = f.control(commrpt::kSchemeBoxes[i])) {
                box->setEnabled(held);
                // The tick is cleared as well, because crChoiceOf reads ticks and would still
                // count a ticked box that is disabled.
                if (!held) f.setParamValue(commrpt::kSchemeBoxes[i], false);
            }
        }
    }
    r.close();
}

// A detail report lists one month's rows: over a range it is not offered.
void crFollowType(ui::frmRptParams& f)
{
    QAbstractButton* detail = f.option(commrpt::Option, commrpt::Detail);
    if (!detail) return;
    const bool month = crMonthMode(f.values());
    if (!month && detail->isChecked()) {
        // An exclusive button group does not let its checked button be unchecked. The rule is
        // lifted for the moment of clearing, then put back, and no option is left chosen.
        QButtonGroup* g = detail->group();
        if (g) g->setExclusive(false);
        detail->setChecked(false);
        if (g) g->setExclusive(true);
    }
    detail->setEnabled(month);
}

dao::QueryParams crAgencyParams()
{
    // The five keys are set to empty text first, so the report finds them even when there is no
    // open database or no row.
    dao::QueryParams p{{"AgentName", std::string()}, {"Add1", std::string()}, {"Add2", std::string()},
                       {"Add3", std::string()},      {"Add4", std::string()}};
    if (!gdbCommon || !gdbCommon.isOpen()) return p;
    dao::Recordset r = gdbCommon.openRecordset("SELECT * FROM AGENT WHERE Agnt_Sno = ?", dao::RecordsetType::Snapshot,
                                               dao::opt::None, {gnAgntSno});
    auto text = [&](const char* c) {
        const dao::Variant v = r.value(c);
        return v.isNull() || v.isEmpty() ? std::string() : v.toString();
    };
    if (!r.eof()) {
        p["AgentName"] = text("Agnt_Name");
        // The parameter "Add1" comes from the column "Agnt_Add1", and so on to 4.
        for (const char* n : {"1", "2", "3", "4"})
            p[std::string("Add") + n] = text((std::string("Agnt_Add") + n).c_str());
    }
    r.close();
    return p;
}

}  // namespace

ui::RptFormDesc commReportFormDesc()
{
    ui::RptFormDesc d;
    d.formName = "FrmPrCommissionRpt";
    d.caption = kCommReportCaption;
    d.reportId = kRptCommReport;
    d.keepOpen = true;  // for another run with other choices
    d.forcePreview = true;
    d.printSetup = false;
    d.choice(commrpt::Type, "Report Type", {commrpt::ForMonth, commrpt::ForYear});
    d.last().start = std::string(commrpt::ForMonth);
    d.last().remember = false;
    const dao::Date today = dao::Date::today();
    d.date(commrpt::Month, "Month").when(commrpt::Type, commrpt::ForMonth);
    d.last().from = today;
    d.last().remember = false;
    d.last().badDateMessage = "Enter a valid date within the month (dd/mm/yyyy).";
    d.dateRange(commrpt::From, commrpt::Upto, "From", "To").when(commrpt::Type, commrpt::ForYear);
    // Both ends start from today's financial year, the upper one worked out from the lower by the
    // function that the change hook uses.
    d.last().from = CommRptFinYearStart(today);
    d.last().upto = CommRptRangeUpto(CommRptFinYearStart(today));
    d.last().remember = false;
    d.last().frame = "For Financial Year";
    // A first day after the last finds nothing, which the run tells.
    d.last().lenientDates = true;
    d.choice(commrpt::Option, "Report Option", {commrpt::Detail, commrpt::SchemeWise, commrpt::Summary});
    d.last().start = dao::Variant();  // none until the user picks one
    d.check(commrpt::Depo, "Deposit");
    d.check(commrpt::TDS, "TDS");
    d.check(commrpt::Commission, "Commission");
    for (std::size_t i = 0; i < std::size(commrpt::kSchemeBoxes); ++i)
        d.check(commrpt::kSchemeBoxes[i], kCommRptSchemeNames[i]);
    d.changed = [](ui::frmRptParams& f, const std::string& name) {
        // An empty name stands for no single box. The agency's schemes are offered at that time
        // alone, and the Detail option is brought in line with the report type too.
        if (name.empty()) crOfferAgencySchemes(f);
        if (name.empty() || name == commrpt::Type) crFollowType(f);
        if (name == commrpt::From) {
            const dao::Date from = f.values().date(commrpt::From);
            // A new From date replaces whatever stands in To. Changing To touches nothing else, so
            // a shorter range is typed with From first.
            if (!from.isZero()) f.setParamValue(commrpt::Upto, CommRptRangeUpto(from));
        }
    };
    // Each reason is told in turn; the form shows the last.
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        const std::vector<std::string> refusals = CommRptRefusals(crChoiceOf(v));
        if (refusals.empty()) return {};
        // Written as i + 1 < size so that the last refusal is left for the form. With three
        // refusals, two are told here and the third is returned.
        for (std::size_t i = 0; i + 1 < refusals.size(); ++i)
            widgets::MsgBox(refusals[i], widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        return refusals.back();
    };
    // Each opening is a form of its own, in month mode with nothing chosen.
    return ui::forgetValues(d);
}

void startCommReport(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    const CommRptChoice c = crChoiceOf(v);
    const CommRptPeriod period = crPeriodOf(v);
    std::vector<CommRptRow> rows;
    dao::QueryParams params;
    try {
        rows = CollectCommRptRows(gdbPos, gdbCommon, gnAgntSno, period, c.schemes);
        // The agency's details and validity are read just when there is something to print. They
        // stay inside the try, so a failed read ends the run with a message and no half-filled
        // report.
        if (!rows.empty()) {
            params = crAgencyParams();
            params["Validity"] = CommRptValidity(gdbCommon, gnAgntSno, c.schemes);
        }
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The commission report could not be made.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    if (rows.empty()) {
        widgets::MsgBox("No record Found", widgets::msgbox::OKOnly | widgets::msgbox::Information);
        return;
    }
    params["ReportOf"] = CommRptReportOf(period);
    params["option"] = static_cast<std::int32_t>(c.option);
    params["bCommission"] = c.commission;
    params["bTDS"] = c.tds;
    params["bDepo"] = c.depo;
    // The rows and parameters are moved into the report, which may be long; neither may be used
    // after this.
    request.print(std::make_shared<clsPrCommissionRpt>(std::move(rows), std::move(params)));
}

ui::frmRptParams* openCommReport()
{
    return ui::OpenRptParams(commReportFormDesc(), [](ui::RptRequest& r) { startCommReport(r); },
                             shell::mainWindowWidget());
}

}  // namespace kd::commission
