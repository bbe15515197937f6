#pragma once
// The descriptions of the rate pairs, one file per kind of table, and the
// inputs they share.

#include <masters/rate_forms.h>

#include <kd/data/scheme_table.h>

#include <string>
#include <vector>

namespace kd::masters {

// The entry dialogs of a scheme's rate lists, as its row names them.
inline const data::SchemeRateDialogs& rateDialogs(data::Scheme s) { return data::scheme(s).rateDialogs; }

// A pair's names, its table and its unique key; the list is in key order.
RatePair namedPair(std::string list, std::string listCaption, std::string dialog, std::string dialogCaption,
                   std::string table, std::string keyIndex, std::vector<std::string> keyColumns);
// The effective date, "Date w.e.f.", as every rate dialog has it.
RateInput dateInput(const std::string& column);
// A rate in percent: 0 to 100.
RateInput percentInput(const std::string& control, const std::string& label, const std::string& column);

void addCommIncentivePairs(std::vector<RatePair>& pairs);
void addInterestPairs(std::vector<RatePair>& pairs);
void addRDPairs(std::vector<RatePair>& pairs);

}  // namespace kd::masters
