/*
 * Describes a report on the nominees of one account and builds the filter that holds the run to
 * that account. Both functions look the scheme up by its code and stop short if it is unknown.
 */
#include <ui/rpt_nominee_one.h>

#include <kd/data/scheme_table.h>

#include <dao/clock.h>

#include <string>

namespace kd::ui {

quillon::RptDescription oneAccountNomineeDescription(const OneAccountNomineeDesc& desc)
{
    quillon::RptDescription d;
    const data::SchemeInfo* scheme = data::findScheme(desc.scheme);
    // The description goes back as constructed, with no report id, rows or tokens set.
    if (!scheme) return d;
    d.reportId = scheme->reports.nominee;
    d.captions = {desc.caption, "", ""};
    d.rows = oneAccountNomineeRows(desc.scheme, desc.accountColumns);
    auto& t = d.tokens;
    if (desc.reportDate)
        t.push_back(quillon::rptCallback("RPTDATE", [](quillon::clsRptDescribed&) -> dao::Variant {
            return dao::Date::today();
        }));
    appendOneAccountNomineeTokens(t);
    t.insert(t.end(), desc.accountTokens.begin(), desc.accountTokens.end());
    return d;
}

void oneAccountNomineeCondition(RptFilter& f, std::uint8_t scheme, std::int32_t account)
{
    const data::SchemeInfo* s = data::findScheme(scheme);
    // An unknown scheme prints nothing rather than every account.
    if (!s) {
        f.always("0 = 1");
        return;
    }
    // The account number travels as a parameter; only the scheme's column name is joined into the
    // SQL text.
    f.always(std::string(s->idColumn) + " = :NomineeAccount", {{"NomineeAccount", account}});
}

}  // namespace kd::ui
