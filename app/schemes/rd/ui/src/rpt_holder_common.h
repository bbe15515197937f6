#pragma once
// What the RD lists printed by holder print alike: amounts as the post
// office writes them, and the outer group of the grouping chosen per run.

#include <rd/holder_lists.h>
#include <rd/rd_posting_util.h>

#include <kd/data/amount_words.h>
#include <kd/data/genehelp.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <quillon/rpt_described.h>
#include <ui/rpt_holder_modes.h>
#include <ui/rptparams.h>
#include <ui/rpttokens.h>

#include <dao/dao.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace kd::schemes::rd::rptlists {

// The names of a form's holder pickers.
inline constexpr ui::RptHolderPickers kPlainPickers{"Subscriber", "Family", "City", "Locality", "Branch"};
inline constexpr ui::RptHolderPickers kQdbPickers{"qdbSubscriber", "qdbFamily", "qdbCity", "qdbLocality", "qdbBrnch"};

// An account grid ticked by hand: none ticked at the start, and OK with none
// ticked doing nothing (the form says why its own way).
inline void tickedByHand(ui::RptParam& grid, std::string allCaption, std::string noneCaption)
{
    grid.tickAllAtStart = false;
    grid.atLeastOne = false;
    grid.emptyDoesNothing = true;
    grid.allCaption = std::move(allCaption);
    grid.noneCaption = std::move(noneCaption);
}

// The codes the pickers hold, -1 for a blank one, into the selection.
inline void takeHolderCodes(const ui::RptParamValues& v, const ui::RptHolderPickers& names, RDListSelection& s)
{
    s.nIndv = v.code(names.subscriber);
    s.nFmly = v.code(names.family);
    s.nCity = v.code(names.city);
    s.nLoclty = v.code(names.locality);
    s.nBranch = v.code(names.branch);
}

// The grouping the choice `name` picked: the place of its option among
// `inGroupingOrder` (subscriber, family, locality, branch wise), `otherwise` when none.
inline std::uint8_t pickedGrouping(const ui::RptParamValues& v, const std::string& name,
                                   std::initializer_list<const char*> inGroupingOrder, std::uint8_t otherwise)
{
    const int n = v.optionNo(name, inGroupingOrder);
    return n == 0 ? otherwise : static_cast<std::uint8_t>(n);
}

// The grouping the choice `name` picked among the four modes; Subscriber when none.
inline std::uint8_t modeGrouping(const ui::RptParamValues& v, const std::string& name)
{
    return pickedGrouping(v, name,
                          {ui::kRptModeSubscriber, ui::kRptModeFamily, ui::kRptModeLocality, ui::kRptModeBranch}, 1);
}

// An amount in the Indian grouping; nothing for a Null.
inline dao::Variant amountText(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return std::string();
    return data::modLibMisc::FormatIndian(v, ui::kRptAmountPattern);
}

// A Null printed as nothing.
inline dao::Variant blankIfNull(const dao::Variant& v) { return v.isNull() ? dao::Variant(std::string()) : v; }

// An amount in the Indian grouping; 0.00 for a Null.
using ui::rptAmountText;

// `token` prints a money column (a Single, say) as an amount; nothing for 0.
inline quillon::RptDescToken amountOrBlank(std::string token, std::string column)
{
    return quillon::rptCallback(std::move(token), [column](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Currency c = posting::singleOf(r.Value(column));
        return c == dao::Currency() ? std::string() : rptAmountText(c);
    });
}

// `token` prints another token's value (a figure the run keeps) as an amount; 0.00 for a Null.
inline quillon::RptDescToken amountOrZeroOf(std::string token, std::string other)
{
    return quillon::rptCallback(std::move(token), [other](quillon::clsRptDescribed& r) {
        return dao::Variant(rptAmountText(r.Token(other)));
    });
}

// `token` prints the column of the row as an amount.
inline quillon::RptDescToken amountColumn(std::string token, std::string column)
{
    return quillon::rptCallback(std::move(token),
                                [column](quillon::clsRptDescribed& r) { return amountText(r.Value(column)); });
}

// `token` prints another token's value (a total the description keeps) as an amount.
inline quillon::RptDescToken amountOf(std::string token, std::string total)
{
    return quillon::rptCallback(std::move(token),
                                [total](quillon::clsRptDescribed& r) { return amountText(r.Token(total)); });
}

// A column's sum over a group, kept by the run as `kept` and printed by `shown` as an amount.
struct Sum {
    const char* shown;
    const char* kept;
    const char* column;
};
// The sums of group `group` (0: of the rows walked so far) into `tokens`;
// `zeroForNull`: a Null sum prints 0.00, else nothing.
inline void addSums(std::vector<quillon::RptDescToken>& tokens, std::int16_t group, std::initializer_list<Sum> sums,
                    bool zeroForNull = false)
{
    for (const Sum& s : sums) {
        tokens.push_back(group == 0 ? quillon::rptRunningTotal(s.kept, s.column)
                                    : quillon::rptGroupTotal(s.kept, group, s.column));
        tokens.push_back(zeroForNull ? amountOrZeroOf(s.shown, s.kept) : amountOf(s.shown, s.kept));
    }
}

// `token` prints the holder's name, but not under the holder's own heading
// (the subscriber-wise grouping of `Rpt`).
template <class Rpt>
quillon::RptDescToken nameUnlessSubscriberWise(std::string token)
{
    return quillon::rptCallback(std::move(token), [](quillon::clsRptDescribed& r) -> dao::Variant {
        if (static_cast<Rpt&>(r).iGrpOrder == 1) return std::string();
        const dao::Variant name = r.Value("Indv_Name");
        return name.isNull() || name.isEmpty() ? dao::Variant(std::string()) : name;
    });
}

// The name of the row's kind of transaction (Tran_Type); nothing for an unknown one.
inline quillon::RptDescToken tranTypeName(std::string token)
{
    return quillon::rptCallback(std::move(token), [](quillon::clsRptDescribed& r) {
        const dao::Variant name =
            data::rules::GetPPFTranTypeName(static_cast<std::int16_t>(data::longOf(r.Value("Tran_Type"))));
        return name.isEmpty() ? dao::Variant(std::string()) : name;
    });
}

// The withdrawal the ledger `Rpt` still owes, on its own line under the
// balance: a caption and the amount, both blank (and squeezed away) when none.
template <class Rpt>
void addWithdrawalOwed(std::vector<quillon::RptDescToken>& tokens)
{
    auto owed = [](quillon::clsRptDescribed& r) { return static_cast<Rpt&>(r).withdrawalOwed(); };
    tokens.push_back(quillon::rptCallback("WDRLOWEDTEXT", [owed](quillon::clsRptDescribed& r) {
        return dao::Variant(std::string(owed(r) == dao::Currency() ? "" : "Withdrawal still owed"));
    }));
    tokens.push_back(quillon::rptCallback("WDRLOWED", [owed](quillon::clsRptDescribed& r) {
        const dao::Currency c = owed(r);
        return c == dao::Currency() ? dao::Variant(std::string()) : dao::Variant(rptAmountText(c));
    }));
}

// The group `id` keyed by the grouping the class holds now.
template <class Rpt>
quillon::RptDescGroup outerGroup(std::int16_t id)
{
    quillon::RptDescGroup g;
    g.id = id;
    g.key = [](quillon::clsRptDescribed& r) -> dao::Variant {
        const std::string column = RDListGroupKeyColumn(static_cast<Rpt&>(r).grouping());
        return column.empty() ? dao::Variant(std::string()) : r.Value(column);
    };
    return g;
}

// `token` prints the heading of the group the row is in, by the grouping the class holds now.
template <class Rpt>
quillon::RptDescToken groupHeading(std::string token)
{
    return quillon::rptCallback(std::move(token), [](quillon::clsRptDescribed& r) {
        return dao::Variant(RDListGroupHeading(static_cast<Rpt&>(r).grouping(), r.Rows()));
    });
}

// The money columns of the lists: their totals are exact.
inline std::vector<dao::QueryColumn> moneyColumns(std::initializer_list<const char*> names)
{
    std::vector<dao::QueryColumn> out;
    for (const char* n : names) out.push_back({.name = n, .kind = dao::ColumnKind::Money});
    return out;
}

}  // namespace kd::schemes::rd::rptlists
