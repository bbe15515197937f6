/*
 * Builds the options form for the commission certificate of the FD or MIS scheme and turns its
 * values into the report to print. openCommCertificate finds the kind from the scheme code and
 * opens the described form; its print callback makes a new report from the request's values. The
 * form's check and the report builder read the year and the rates through the same two helpers, so
 * a value is understood alike in both places. A change of month or year refills the rate boxes
 * from the rates for the certificate's date.
 */
#include <commission/comm_certificate_form.h>

#include <kd/data/rules_codes.h>
#include <rd/month_periods.h>
#include <shell/forms.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/format.h>
#include <dao/text.h>

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace kd::commission {

namespace {

constexpr const char* kByDate = "Date";
constexpr const char* kByName = "Name";
constexpr const char* kByAcntNo = "A/c No";

// A whole year as typed, else 0.
int certYear(const ui::RptParamValues& v)
{
    // Four digits at most keep stoi from failing and the later cast to 16 bits from overflowing.
    // "-999", "20 4" and "20245" come back as 0.
    const std::string t = dao::trim(v.text(prcert::Year));
    if (t.empty() || t.size() > 4 || t.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(t);
}

// A rate as typed: a plain number from 0 to 100.
std::optional<dao::Currency> certRate(const ui::RptParamValues& v, const char* name)
{
    const std::string t = dao::trim(v.text(name));
    // A sign, a percent mark or a comma gives no rate, so "10%" is refused rather than read as 10,
    // and a negative rate cannot get through.
    if (t.empty() || t.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    const std::optional<dao::Currency> r = dao::Currency::parse(t);
    if (!r || *r > dao::Currency::fromWhole(100)) return std::nullopt;
    return r;
}

// The tax of the chosen month's certificate date into the rate boxes.
void fillTaxRates(ui::frmRptParams& f)
{
    const ui::RptParamValues v = f.values();
    const int month = data::rules::GetMonthNo(v.text(prcert::Month));
    const int year = certYear(v);
    // The floor of 1950 is the one the form's check uses. A year still being typed, such as 202,
    // leaves the boxes as they are.
    if (month < 1 || year < 1950) return;
    CertTaxRate tax;
    try {
        tax = CertTaxRateOn(CertificateDate(month, year));
    } catch (const std::exception&) {
        // No rates to read: the boxes stay for the agent to type.
        return;
    }
    f.setParamValue(prcert::TDSRate, tax.rate.toString());
    f.setParamValue(prcert::ECRate, tax.ecRate.toString());
}

}  // namespace

// Null for a scheme code without a certificate of its own; openCommCertificate then opens no form.
const CommCertKind* commCertKindOf(std::uint8_t bytRptType)
{
    if (bytRptType == data::rules::SchemeCode::FD) return &tdCommCertKind();
    if (bytRptType == data::rules::SchemeCode::MIS) return &misCommCertKind();
    return nullptr;
}

ui::RptFormDesc commCertificateFormDesc(const CommCertKind& kind)
{
    using namespace prcert;
    ui::RptFormDesc d;
    d.formName = "frmPrCommCertificate";
    d.caption = kind.caption;
    d.reportId = kind.reportId;
    d.keepOpen = true;  // for the next month
    d.forcePreview = true;
    d.printSetup = false;
    std::vector<std::string> months;
    for (int m = 1; m <= 12; ++m) months.push_back(schemes::rd::RDMonthName(m));
    const dao::Date today = dao::Date::today();
    d.choice(Month, "Month", months, true);
    d.last().start = schemes::rd::RDMonthName(today.month());
    d.last().remember = false;
    d.text(Year, "Year", std::to_string(today.year()));
    d.last().remember = false;
    d.text(TDSRate, "TDS Rate :");
    d.last().remember = false;
    d.text(ECRate, "Edu. Cess (% of tax) :");
    d.last().remember = false;
    d.choice(OrderBy, "Order By", {kByDate, kByName, kByAcntNo});
    d.last().start = std::string(kByDate);
    d.validateStyle = widgets::msgbox::OKOnly | widgets::msgbox::Information;
    // The first failing check gives the message, in the order the boxes stand on the form; an
    // empty string lets the run go on.
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        if (data::rules::GetMonthNo(v.text(Month)) == 0) return "Please Select The Month.";
        if (certYear(v) < 1950) return "Please Select Valid Year.";
        if (!certRate(v, TDSRate)) return "Please enter the TDS Rate as a number from 0 to 100, such as 10.";
        if (!certRate(v, ECRate)) return "Please enter the Edu. Cess as a number from 0 to 100, such as 3.";
        return {};
    };
    d.changed = [](ui::frmRptParams& f, const std::string& name) {
        // The rate boxes' own names are left out, so typing a rate does not overwrite it. The next
        // change of month or year does.
        if (name.empty() || name == Month || name == Year) fillTaxRates(f);
    };
    return d;
}

std::shared_ptr<clsprCommCert> commCertificateOf(const CommCertKind& kind, const ui::RptParamValues& v)
{
    using namespace prcert;
    auto report = std::make_shared<clsprCommCert>(kind);
    report->bytMonth = static_cast<std::uint8_t>(data::rules::GetMonthNo(v.text(Month)));
    report->iYear = static_cast<std::int16_t>(certYear(v));
    const int order = v.optionNo(OrderBy, {kByDate, kByName, kByAcntNo});
    // optionNo counts from 1 and gives 0 for no choice, while the report counts from 0: "Name" is
    // option 2 and becomes 1. No choice falls back to date order.
    report->iOrderBy = static_cast<std::uint8_t>(order > 0 ? order - 1 : 0);
    // The form's check refuses a rate that does not read; without that check it would count as
    // zero here.
    report->sTDSRate = certRate(v, TDSRate).value_or(dao::Currency());
    report->sECRate = certRate(v, ECRate).value_or(dao::Currency());
    return report;
}

ui::frmRptParams* openCommCertificate(std::uint8_t bytRptType)
{
    const CommCertKind* kind = commCertKindOf(bytRptType);
    if (!kind) return nullptr;
    // The callback runs after this function has returned, so it holds the kind's pointer by value
    // and no reference to a local.
    return ui::OpenRptParams(
        commCertificateFormDesc(*kind),
        [kind](ui::RptRequest& request) { request.print(commCertificateOf(*kind, request.values)); },
        shell::mainWindowWidget());
}

}  // namespace kd::commission
