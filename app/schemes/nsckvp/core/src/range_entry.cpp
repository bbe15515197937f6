/*
 * Works out the figures for a run of consecutively numbered certificates and expands the run into
 * rows. rangeFigures gives the run's total, what is left to distribute and the last receipt and
 * certificate numbers; runRows then makes one row for each certificate.
 */
#include <nsckvp/range_entry.h>

#include <dao/format.h>

namespace kd::schemes::nsckvp {

std::int64_t wholeRupees(dao::Currency c)
{
    const std::int64_t units = c.units();
    std::int64_t whole = units / dao::Currency::Scale;
    const std::int64_t rest = units % dao::Currency::Scale;
    const std::int64_t twice = 2 * (rest < 0 ? -rest : rest);
    // Halves go to the even rupee, away from zero when the whole part is odd: 2.50 gives 2, 3.50
    // gives 4 and -3.50 gives -4.
    if (twice > dao::Currency::Scale || (twice == dao::Currency::Scale && whole % 2 != 0)) whole += rest < 0 ? -1 : 1;
    return whole;
}

std::int64_t receiptNotes(std::int64_t total)
{
    std::int64_t notes = 0;
    // Takes as many of each note as fit, so the list must run from the largest down. With notes of
    // 500 and 100, a total of 1,700 would count 3 + 2 = 5.
    for (const std::int64_t note : kReceiptNotes) {
        if (total < note) continue;
        notes += total / note;
        total %= note;
    }
    return notes;
}

dao::Currency certificateValue(const std::string& entryText)
{
    return dao::Currency::fromDouble(dao::val(entryText));
}

RangeFigures rangeFigures(const RangeEntry& e)
{
    RangeFigures f;
    f.totalValue = wholeRupees(e.valueEach * e.count);
    f.amountLeft = e.denomination - e.distributed - f.totalValue;
    // Both ends are inclusive, hence the 1 taken off: five notes from receipt 101 end at 105.
    if (e.count > 0 && e.receiptFrom > 0) f.receiptUpto = e.receiptFrom - 1 + receiptNotes(f.totalValue);
    if (e.count > 0 && e.certFrom > 0) f.certUpto = e.certFrom + e.count - 1;
    return f;
}

std::string certificateNumber(const std::string& prefix, std::int64_t number)
{
    return prefix + std::to_string(number);
}

std::vector<CertificateRow> runRows(const CertificateRun& run, bool byCheque)
{
    std::vector<CertificateRow> rows;
    std::int64_t receipt = run.receiptFrom;
    for (std::int64_t j = 0; j < run.count; ++j) {
        rows.push_back({certificateNumber(run.prefix, run.certFrom + j), run.bookNo, receipt, run.value});
        // Once the last receipt is reached it repeats: three certificates on receipts 7 to 8 get
        // 7, 8, 8. By cheque, all rows share the first receipt.
        if (!byCheque && receipt < run.receiptUpto) ++receipt;
    }
    return rows;
}

}  // namespace kd::schemes::nsckvp
