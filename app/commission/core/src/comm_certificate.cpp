/*
 * Works out the texts, dates and rounded amounts of a commission certificate. The caller gets the
 * tax terms for a date from CertTaxRateOn and hands them to the figure functions, so one
 * certificate can be worked at a single rate. Nothing here keeps state between calls.
 */
#include <commission/comm_certificate.h>

#include <kd/data/tds_years.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_rates.h>
#include <rd/month_periods.h>

namespace kd::commission {

namespace rules = data::rules;

// February 2024 asks for day 0 of March and gives 29/02/2024.
dao::Date CertificateDate(int month, int year)
{
    // Day 0 of the next month: December rolls into the next year.
    return dao::Date::serial(year, month + 1, 0);
}

// The month is not checked: 0 falls in the first quarter and 13 in the last.
std::string CertQuarterLabel(int month)
{
    if (month <= 3) return "Jan-March ";
    if (month <= 6) return "Apr-June ";
    if (month <= 9) return "Jul-Sep. ";
    return "Oct-Dec. ";
}

std::string CertCentred(const std::string& text, std::int16_t width)
{
    std::int16_t w = width;
    return data::modNSC_Get::AlignText(false, text, w, false);
}

std::string CertPeriodText(int month, int year, std::int16_t width)
{
    return CertCentred(schemes::rd::RDMonthName(month) + " " + std::to_string(year), width);
}

CertTaxRate CertTaxRateOn(dao::Date date)
{
    const rules::TdsTerms t = rules::TdsTermsOwedOn(date);
    return {t.rate, t.cessRate};
}

dao::Currency CertTaxOn(dao::Currency commission, const CertTaxRate& rate)
{
    return rules::TdsTerms{.rate = rate.rate, .cessRate = rate.ecRate}.deductedOn(commission);
}

CertDeposit CertDepositOf(std::uint8_t scheme, dao::Date passDate, dao::Currency deposit)
{
    const dao::Currency commission = data::modNSC_Get::RoundToMultiple(
        rules::SchemeCommAmount(scheme, rules::CommRate::Commission, passDate, deposit), 0.01);
    return {deposit, commission, deposit - commission};
}

CertFooter CertFooterOf(dao::Currency commissionTotal, const CertTaxRate& rate)
{
    const dao::Currency tax = CertTaxOn(commissionTotal, rate);
    // Tax and net are each rounded from the unrounded tax, so the net is not the total less the
    // printed tax.
    return {data::modNSC_Get::RoundToMultiple(tax, 1), data::modNSC_Get::RoundToMultiple(commissionTotal - tax, 1)};
}

CertLotFigures CertLotFiguresOf(dao::Date lotDate, dao::Currency deposits, const CertTaxRate& rate)
{
    const dao::Currency commission = rules::GetRDCommRate(lotDate, deposits).roundedBankers(0);
    // The tax is taken on the commission already rounded to whole units. Halves go to the even
    // unit: 2.5 becomes 2.
    return {commission, CertTaxOn(commission, rate).roundedBankers(0)};
}

}  // namespace kd::commission
