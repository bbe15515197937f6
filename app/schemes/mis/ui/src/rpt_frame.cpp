/*
 * Supplies what the MIS reports share: the account rows with their order, and tokens that print
 * the monthly interest and the joint holders' names. Each token is worked out for a row when the
 * report asks for it. In a scheme report the rates and names are read on first use and held for
 * the run; in other reports each row does its own read. Both ways must give the same text.
 */
#include <mis/rpt_frame.h>

#include <mis/mis_rules.h>

#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/db_helpers.h>

#include <dao/text.h>

#include <optional>
#include <unordered_map>

namespace kd::schemes::mis {

dao::QueryDesc misAccountRows()
{
    dao::QueryDesc q = ui::holderAccountRows("MIS_Main", "Indv_Sno", true, true);
    // The cast sorts account numbers by value, so 9 comes before 10. The text itself then parts
    // numbers of equal value such as 7 and 07, and MIS_IdNo comes last to settle remaining ties.
    q.defaultOrder = "Indv_Name, Indv_Sno, CAST(Acnt_No AS INTEGER), Acnt_No, Pass_Date, MIS_IdNo";
    return q;
}

namespace {

// A joint holder's row shown as the lists show it: a second name of blanks
// is none, no lone comma.
std::string misJointShown(const dao::Variant& name, const dao::Variant& second)
{
    // Both names are trimmed first: "A" and "B" give "A,B", while a blank first name gives just
    // "B".
    const std::string first = dao::trim(data::textOf(name));
    const std::string other = dao::trim(data::textOf(second));
    if (other.empty()) return first;
    return first.empty() ? other : first + "," + other;
}

// What the MIS tokens read once for a run rather than once a row.
struct MisRptRunHeld {
    // Empty until first needed, so a report without these tokens never reads them. An engaged but
    // empty map means the names were read and there are none, and is not read again.
    std::optional<data::rules::HeldRates> rates;
    std::optional<std::unordered_map<std::int32_t, std::string>> jointNames;
};

MisRptRunHeld* misRunHeld(quillon::clsRptDescribed& r)
{
    // Null when the report is not a scheme report and has nowhere to hold values; callers must
    // then read for themselves.
    auto* scheme = dynamic_cast<ui::clsSchemeRpt*>(&r);
    return scheme ? &scheme->runHeld<MisRptRunHeld>() : nullptr;
}

}  // namespace

// Reads every MIS account's joint holder in one query, for lookup by account id.
std::unordered_map<std::int32_t, std::string> misAllJointNames()
{
    std::unordered_map<std::int32_t, std::string> names;
    dao::Recordset rs = gdbPos.openRecordset(
        "SELECT Schm_Idno, BH_Name, BH_Name_1 FROM BH_Holder WHERE Scheme = ? ORDER BY Schm_Idno, BH_Srno",
        dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, {std::int32_t{data::rules::SchemeCode::MIS}});
    const dao::Field idF = rs.field(0), nameF = rs.field(1), secondF = rs.field(2);
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant id = idF.value();
        if (id.isNull()) continue;
        // try_emplace keeps the first row of an account and ignores later ones. As the rows come
        // by BH_Srno, that is the holder misJointNames would return, so the two orderings must
        // stay alike.
        names.try_emplace(static_cast<std::int32_t>(id.toLong()), misJointShown(nameF.value(), secondF.value()));
    }
    rs.close();
    return names;
}

std::string misJointNames(std::int32_t misId)
{
    dao::Recordset rs = gdbPos.openRecordset(
        "SELECT BH_Name, BH_Name_1 FROM BH_Holder WHERE Schm_Idno = ? AND Scheme = ? ORDER BY BH_Srno",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
        {misId, std::int32_t{data::rules::SchemeCode::MIS}});
    // An account without joint holders gives empty text, the same as an id absent from the map of
    // all names.
    if (rs.eof()) return {};
    std::string shown = misJointShown(rs.value("BH_Name"), rs.value("BH_Name_1"));
    rs.close();
    return shown;
}

namespace mistok {

using quillon::clsRptDescribed;
using quillon::rptCallback;

quillon::RptDescToken monthlyInterest(std::string token, std::string dateColumn)
{
    // dateColumn is captured by value because the callback runs long after this function has
    // returned.
    return rptCallback(std::move(token), [dateColumn](clsRptDescribed& r) -> dao::Variant {
        const dao::Variant on = r.Value(dateColumn);
        // Without a valid date there is no rate to look up, so the token prints a zero amount
        // instead of failing the report.
        if (data::ComnConvZenw::IsInvalidDate(on)) return ui::rptAmountText(dao::Currency());
        const dao::Variant amount = r.Value("MIS_Amt");
        const dao::Currency deposit = amount.isNull() || amount.isEmpty() ? dao::Currency() : amount.toCurrency();
        if (MisRptRunHeld* held = misRunHeld(r)) {
            // The rates are read at the first row with a valid date and reused for the rest of the
            // run.
            if (!held->rates) held->rates = heldMISRates();
            return ui::rptAmountText(MISMonthlyInterest(*held->rates, data::dateOf(on), deposit));
        }
        return ui::rptAmountText(MISMonthlyInterest(data::dateOf(on), deposit));
    });
}

quillon::RptDescToken jointNames(std::string token)
{
    return rptCallback(std::move(token), [](clsRptDescribed& r) -> dao::Variant {
        const std::int32_t misId = ui::rptCode(r, "MIS_IdNo");
        std::string names;
        if (MisRptRunHeld* held = misRunHeld(r)) {
            if (!held->jointNames) held->jointNames = misAllJointNames();
            const auto it = held->jointNames->find(misId);
            if (it != held->jointNames->end()) names = it->second;
        } else {
            names = misJointNames(misId);
        }
        // Brackets are added only around a name: "A,B" prints as "(A,B)", and no joint holder
        // prints nothing rather than "()".
        return names.empty() ? names : "(" + names + ")";
    });
}

}  // namespace mistok

}  // namespace kd::schemes::mis
