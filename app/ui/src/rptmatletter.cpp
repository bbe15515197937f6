/*
 * Describes the maturity letters: the layout id and the date and amount columns come from the
 * scheme's table entry, the addressee and running totals from the shared letter helpers, and the
 * maturity amount from the caller's function as each line prints.
 */
#include <ui/rptmatletter.h>

#include <kd/data/scheme_table.h>

namespace kd::ui {

namespace {

// The layout's group of letters.
constexpr std::int16_t kLetterGroup = 1;

const data::SchemeInfo& letterScheme(std::uint8_t scheme)
{
    // A scheme not in the table gets this blank entry, so callers need no null test. It is static
    // because a reference to it is returned.
    static const data::SchemeInfo none;
    const data::SchemeInfo* s = data::findScheme(scheme);
    return s ? *s : none;
}

}  // namespace

std::string matLetterAmountColumn(std::uint8_t scheme) { return letterScheme(scheme).columns.amount; }

quillon::RptDescription matLetterDescription(const MatLetterDesc& desc, const MatLetterOf& of)
{
    namespace tok = rpttok;
    const data::SchemeInfo& scheme = letterScheme(desc.scheme);
    quillon::RptDescription d;
    d.reportId = scheme.reports.intimation;
    d.captions = {desc.caption, "", ""};
    d.rows = desc.rows;
    // A letter per subscriber (two of one name get one each) or per family,
    // whatever number the layout gives its group.
    d.groups = {letterGroup(kLetterGroup, of.familyWise)};
    d.groups.front().anyOther = true;

    auto& t = d.tokens;
    appendLetterAddressee(t, of.familyWise);
    appendLetterRunTokens(t, of.run);
    t.push_back(tok::text("ACNTNO", "Acnt_No"));
    t.push_back(tok::date("ACSTARTDATE", "Pass_Date"));
    t.push_back(tok::date("MATURITYDATE", scheme.columns.maturity));
    t.push_back(tok::amount("DENOMINATION", scheme.columns.amount));
    // Copied alone, so the callback does not depend on the life of `of`.
    auto maturityAmount = of.maturityAmount;
    t.push_back(quillon::rptCallback("MATAMT", [maturityAmount](quillon::clsRptDescribed& r) -> dao::Variant {
        return rptAmountText(maturityAmount(r));
    }));
    t.push_back(tok::agencySignature("(AGENTNAME)"));
    return d;
}

}  // namespace kd::ui
