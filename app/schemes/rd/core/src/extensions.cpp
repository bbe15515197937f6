#include <rd/extensions.h>

#include <kd/data/rules_lookups.h>
#include <kd/data/rules_rates.h>

#include <dao/format.h>

namespace kd::schemes::rd {

namespace {

dao::Date rxYears(dao::Date d, int years) { return dao::dateAdd("yyyy", years, d).dateOnly(); }

dao::Currency rxWhole(dao::Currency c) { return dao::Currency::fromUnits(c.units() - c.units() % dao::Currency::Scale); }

bool rxDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<RDExtension> ParseRDExtensions(const std::string& extnType)
{
    std::vector<RDExtension> out;
    for (std::size_t p = extnType.find('$'); p != std::string::npos; p = extnType.find('$', p + 1)) {
        if (p < 2 || !rxDigit(extnType[p - 1])) continue;
        RDExtension e;
        e.withDeposit = extnType[p - 2] == 'D';
        e.years = extnType[p - 1] - '0';
        if (p >= 15 && extnType[p - 14] == '[' && extnType[p - 3] == ']') {
            e.slot = extnType[p - 15] - '0';
            e.from = dao::Date::fromDmy(extnType.substr(p - 13, 10)).value_or(dao::Date());
        } else {
            e.slot = static_cast<int>(out.size()) + 1;
        }
        out.push_back(e);
    }
    return out;
}

std::string RDExtensionsText(const std::vector<RDExtension>& extensions)
{
    std::string s;
    for (const RDExtension& e : extensions)
        s += std::to_string(e.slot) + "[" + e.from.toDmy() + "]" + (e.withDeposit ? "D" : "W") + std::to_string(e.years) + "$";
    return s;
}

dao::Date RDExtensionLimit(dao::Date passDate) { return rxYears(passDate, 10).addDays(-1); }

dao::Currency RDExtendedMaturityAmount(dao::Date passDate, std::int64_t deno, const std::vector<RDExtension>& extensions)
{
    const dao::Currency instalment = dao::Currency::fromWhole(deno);
    if (extensions.empty()) return rxWhole(data::rules::GetRDRate(passDate, instalment, rxYears(passDate, 5)));
    // The whole period at the rate in force on the pass date, not on each
    // extension's own start: the instalments of the five years and of the
    // years with deposits, then the years without. Not cut to rupees.
    int depositMonths = 60, laterQuarters = 0;
    for (const RDExtension& e : extensions) {
        if (e.withDeposit)
            depositMonths += 12 * e.years;
        else
            laterQuarters += 4 * e.years;
    }
    return data::modNSC_Get::GetRDContinuedValue(passDate, instalment, depositMonths, laterQuarters);
}

}  // namespace kd::schemes::rd
