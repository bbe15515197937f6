#pragma once
// The monthly commission certificates (TD, MIS and RD): what the post office
// certifies as the agent's commission on one calendar month's business. Each
// deposit earns at the rate of its own date; the tax and its cess are those
// in force on the certificate's date, the month's last day.

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::commission {

// The day a month's certificate speaks for: the last day of the month.
dao::Date CertificateDate(int month, int year);

// The calendar quarter holding `month` as the certificates head it, the
// year to follow: "Jan-March ", "Apr-June ", "Jul-Sep. ", "Oct-Dec. ".
std::string CertQuarterLabel(int month);

// "April 2010" centred in `width`: the spare room rounded up to even and
// shared out, so 25 gives 26 characters for "April 2010".
std::string CertPeriodText(int month, int year, std::int16_t width = 25);

// `text` centred in `width` as the certificates centre their lines.
std::string CertCentred(const std::string& text, std::int16_t width);

// The tax deducted from commission: the rate and the education cess on it
// (percent of the tax).
struct CertTaxRate {
    dao::Currency rate;
    dao::Currency ecRate;
};
// The row of TDS_Rate in force on `date`; nothing deducted when none is or
// the year, received and due, stays under the threshold.
CertTaxRate CertTaxRateOn(dao::Date date);
// The tax and cess on `commission`, to the ten-thousandth (not rounded).
dao::Currency CertTaxOn(dao::Currency commission, const CertTaxRate& rate);

// One TD or MIS deposit on a certificate: its commission at the rate in
// force on the pass date, to the paisa (halves up), and the deposit net of
// that commission. Totals add these as shown, so the net total and the
// commission total always make up the deposit total.
struct CertDeposit {
    dao::Currency deposit;
    dao::Currency commission;
    dao::Currency net;
};
CertDeposit CertDepositOf(std::uint8_t scheme, dao::Date passDate, dao::Currency deposit);

// The foot of a TD or MIS certificate: the tax and what is left, each
// rounded to the rupee (halves up) from the unrounded commission total, so
// the two may differ by a rupee from the total rounded on its own.
struct CertFooter {
    dao::Currency tds;
    dao::Currency balance;
};
CertFooter CertFooterOf(dao::Currency commissionTotal, const CertTaxRate& rate);

// An RD lot's commission and tax, each in whole rupees with halves to the
// even rupee (12.50 gives 12, 13.50 gives 14): the commission at the RD rate
// of the lot's own date, the tax at `rate`.
struct CertLotFigures {
    dao::Currency commission;
    dao::Currency tds;
};
CertLotFigures CertLotFiguresOf(dao::Date lotDate, dao::Currency deposits, const CertTaxRate& rate);

}  // namespace kd::commission
