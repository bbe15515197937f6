#pragma once
// The descriptions of the rate pairs, one file per kind of table, and the
// inputs they share.

#include <masters/rate_forms.h>

#include <string>
#include <vector>

namespace kd::masters {

// The effective date, "Date w.e.f.", as every rate dialog has it.
RateInput dateInput(const std::string& column);
// A rate in percent: 0 to 100.
RateInput percentInput(const std::string& control, const std::string& label, const std::string& column);

void addCommIncentivePairs(std::vector<RatePair>& pairs);
void addInterestPairs(std::vector<RatePair>& pairs);
void addRDPairs(std::vector<RatePair>& pairs);

}  // namespace kd::masters
