/*
 * Formats a deposit's amount and balance for the slip, and carries the ticked rows as text: one
 * function writes the ids out, another reads them back as a set, so order and duplicates are lost
 * on the way.
 */
#include <letters/deposit_slip_values.h>

#include <kd/data/amount_words.h>
#include <kd/data/rules_codes.h>

#include <cctype>
#include <cstdint>

namespace kd::letters {

namespace {
constexpr const char* kDsvSeparator = ", ";
}

std::string depoSlipAmount(dao::Currency amount)
{
    return data::modLibMisc::FormatIndian(dao::Variant(amount), "##,##,##,##0.00") + "/-\t";
}

std::string depoSlipBalance(dao::Currency balance, bool printBal)
{
    return printBal ? balance.toString() + "/-" : std::string();
}

bool depoSlipIsCash(std::int16_t depoBy) { return depoBy == data::rules::DepoMode::Cash; }

std::string depoSlipSelection(const std::vector<std::int32_t>& ids)
{
    std::string out;
    for (std::int32_t id : ids) out += kDsvSeparator + std::to_string(id);
    return out;
}

std::set<std::int32_t> depoSlipSelected(const std::string& selection)
{
    std::set<std::int32_t> ids;
    std::size_t i = 0;
    while (i < selection.size()) {
        if (!std::isdigit(static_cast<unsigned char>(selection[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < selection.size() && std::isdigit(static_cast<unsigned char>(selection[end]))) ++end;
        // An id beyond 32 bits matches no row.
        const std::string digits = selection.substr(i, end - i);
        // INT32_MAX has ten digits, so longer runs are dropped before std::stoll could overflow
        // and throw. Ten digits can still be too many, as in 9999999999, hence the second test on
        // the value.
        if (digits.size() <= 10) {
            const long long v = std::stoll(digits);
            if (v <= INT32_MAX) ids.insert(static_cast<std::int32_t>(v));
        }
        i = end;
    }
    return ids;
}

}  // namespace kd::letters
