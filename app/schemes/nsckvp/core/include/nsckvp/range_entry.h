#pragma once
// A run of certificates of one value entered in one step: the figures the
// range-entry dialog shows while it is filled in, the run it hands back, and
// the certificate rows the purchase makes of it.

#include <dao/value.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp {

// A receipt is written for each note of these values, largest first; what is
// left below the smallest is on no receipt.
inline constexpr std::array<std::int64_t, 6> kReceiptNotes{50000, 10000, 5000, 1000, 500, 100};

// An amount in whole rupees, a half to the even rupee, as the number boxes show it.
std::int64_t wholeRupees(dao::Currency amount);

// The notes `total` rupees break into, largest first. Counted whole, however
// large the run (a run of 12,800,000 takes 256 notes of 50000).
std::int64_t receiptNotes(std::int64_t total);

// The value a certificate-value entry stands for: the number its text starts
// with ("5000" is 5000), 0 when it starts with none.
dao::Currency certificateValue(const std::string& entryText);

// What the user has given so far; amounts in whole rupees.
struct RangeEntry {
    std::int64_t denomination = 0;  // the purchase's amount
    std::int64_t distributed = 0;   // what its certificate rows hold already
    std::int64_t certFrom = 0;
    std::int64_t count = 0;
    std::int64_t receiptFrom = 0;
    dao::Currency valueEach;  // 0: no value chosen
};

struct RangeFigures {
    std::int64_t totalValue = 0;
    std::int64_t amountLeft = 0;  // negative when the run is more than is left
    std::int64_t certUpto = 0;     // 0 until a count and a first number are given
    std::int64_t receiptUpto = 0;  // 0 until a count and a first receipt are given
};

RangeFigures rangeFigures(const RangeEntry& entry);

// The run the dialog hands to the purchase form.
struct CertificateRun {
    std::int16_t count = 0;
    dao::Currency value;  // of each certificate
    std::string bookNo;
    std::int32_t receiptFrom = 0;
    std::int64_t receiptUpto = 0;
    std::string prefix;
    std::int32_t certFrom = 0;
};

// A certificate's number: the prefix, then the number in plain digits.
std::string certificateNumber(const std::string& prefix, std::int64_t number);

struct CertificateRow {
    std::string certificateNo;
    std::string bookNo;
    std::int64_t receiptNo = 0;
    dao::Currency value;
};

// The run's certificates, numbered up from its first. Each takes the next
// receipt until the last one, which the rest share; bought by cheque, every
// certificate is on the one first receipt.
std::vector<CertificateRow> runRows(const CertificateRun& run, bool byCheque);

}  // namespace kd::schemes::nsckvp
