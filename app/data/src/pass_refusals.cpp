#include <kd/data/pass_refusals.h>

#include <kd/data/rules_codes.h>

namespace kd::data {

std::string PassRefusal(const PassOnFile& was, dao::Date pass, const std::string& number, bool numberRequired,
                        const std::function<bool()>& duplicate, const std::function<std::string()>& dateFixed)
{
    if (pass.isZero()) return kInvalidPassDate;
    if (std::string why = rules::PastNormalRefusal(was.status, "Not allowed to pass"); !why.empty()) return why;
    if (pass.dateOnly() < was.openDate) return kInvalidPassDate;
    if (number.empty() && numberRequired) return kInvalidAcntNo;
    if (!number.empty() && duplicate()) return kDuplicateAcntNo;
    if (was.status == rules::AcntStatus::Normal && pass.dateOnly() != was.passDate) return dateFixed();
    return {};
}

}  // namespace kd::data
