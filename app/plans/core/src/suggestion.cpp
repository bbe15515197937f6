/*
 * Checks, numbers, stores, finds and deletes the rows of Suggestive_Plan. Input is meant to pass
 * numberRefusal and suggestionRefusal first: they return a refusal or nothing, take no database,
 * and saveSuggestion does not repeat them. A suggestion number is kept unique over the whole
 * table, whichever agency holds it, while the deletes and findSuggestion stay within one agency.
 * nextSuggestionNo gives a number without reserving it, so saveSuggestion looks again inside its
 * transaction and returns the number it really stored under.
 */
#include <plans/suggestion.h>

#include <kd/data/deposit_rules.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_ids.h>

#include <mis/account_entry.h>
#include <scss/eligibility.h>

#include <cctype>
#include <limits>

namespace kd::plans {

namespace {

// Text of blanks alone leaves b equal to e and gives an empty string. The casts matter:
// std::isspace is undefined for a negative char.
std::string sgTrim(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// The amount rounded half to even to whole rupees.
std::int64_t sgWhole(dao::Currency c) { return c.roundedBankers(0).units() / dao::Currency::Scale; }

// `where` is glued on after the agency condition, so it is either empty or starts with " AND". The
// agency comes first in `params`, then the values of `where` in the order of its marks.
long sgDeleteWhere(dao::Database& pos, const std::string& where, std::vector<dao::Variant> params)
{
    long n = 0;
    dao::inTransaction(pos.workspace(), {pos}, [&] {
        pos.execute("DELETE FROM Suggestive_Plan WHERE Agnt_Sno = ?" + where, dao::opt::FailOnError, params);
        n = pos.recordsAffected();
    });
    return n;
}

// Looks through all agencies' rows. `agency` is written only when the number is held, with 0 for a
// Null Agnt_Sno, and may be null if the caller needs just the yes or no.
bool sgNumberHeld(dao::Database& pos, std::int32_t number, std::int32_t* agency)
{
    dao::Recordset rs = pos.openRecordset("SELECT Agnt_Sno FROM Suggestive_Plan WHERE Suggestion_SNo = ?",
                                          dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, {number});
    const bool held = !rs.eof();
    if (held && agency) {
        const dao::Variant a = rs.value("Agnt_Sno");
        *agency = a.isNull() ? 0 : a.toLong();
    }
    rs.close();
    return held;
}

}  // namespace

// The one table that ties a form entry to its scheme code. It is static because schemeOfEntry and
// schemeOfCode hand out pointers into it.
const std::vector<SuggestionScheme>& suggestionSchemes()
{
    static const std::vector<SuggestionScheme> schemes{
        {"NSC", 2, 1267}, {"KVP", 3, 1268}, {"RD", 5, 1272}, {"FD", 7, 1270},
        {"PPF", 6, 1269}, {"MIS", 8, 1271}, {"Senior Citizen", 11, 1465},
    };
    return schemes;
}

// The trimmed text must equal the entry exactly, case included: " NSC " is found, "nsc" gives
// nullptr.
const SuggestionScheme* schemeOfEntry(const std::string& text)
{
    const std::string t = sgTrim(text);
    for (const SuggestionScheme& s : suggestionSchemes())
        if (t == s.entry) return &s;
    return nullptr;
}

const SuggestionScheme* schemeOfCode(std::int32_t code)
{
    for (const SuggestionScheme& s : suggestionSchemes())
        if (s.code == code) return &s;
    return nullptr;
}

// NSC, KVP, RD, PPF and FD are judged on the amount rounded to whole rupees; MIS and SCSS pass the
// amount unrounded to the account checks. The proposed date matters for RD, MIS and SCSS, whose
// rules change by date.
std::optional<AmountRefusal> amountRefusal(std::uint8_t scheme, dao::Currency amount, dao::Date proposed)
{
    const std::int64_t whole = sgWhole(amount);
    switch (scheme) {
    case data::Scheme::NSC:
    case data::Scheme::KVP:
        if (whole % 100 != 0) return AmountRefusal{"Invalid Denomination(Must be in multiply of 100) !!"};
        return std::nullopt;
    case data::Scheme::RD: {
        // The account's least instalment and multiple for the proposed date.
        const data::rules::DepositRule& rule = *data::rules::DepositRuleOn(data::rules::SchemeCode::RD, proposed);
        // The minimum goes before the multiple, so a small amount is told the least instalment.
        // With a minimum of 100 and a multiple of 10, 95 fails here, 105 fails on the multiple,
        // and 100 passes.
        if (whole < rule.minimum)
            return AmountRefusal{"Invalid Denomination(Must be greater than " + std::to_string(rule.minimum) + ") !!"};
        if (whole % rule.multiple != 0)
            return AmountRefusal{"Invalid Denomination(Must be in multiply of " + std::to_string(rule.multiple) +
                                 ") !!"};
        return std::nullopt;
    }
    case data::Scheme::PPF:
        if (whole % 5 != 0) return AmountRefusal{"Invalid Denomination(Must be in multiply of 5) !!"};
        return std::nullopt;
    case data::Scheme::FD:
        if (whole % 50 != 0) return AmountRefusal{"Invalid Denomination(Must be in multiply of 50) !!"};
        return std::nullopt;
    case data::Scheme::MIS:
    case data::Scheme::SCSS: {
        if (amount == dao::Currency()) return AmountRefusal{"Invalid Denomination (can't be 0) !!"};
        // The account's own checks for the date: a suggestion never proposes
        // what its account would refuse.
        std::optional<std::string> why;
        // Each scheme is asked about its multiple first and its ceiling second; the ceiling is
        // consulted only if the first check had nothing to say, so one reason comes back.
        if (scheme == data::Scheme::MIS) {
            why = schemes::mis::MISDenominationRefusal(proposed, amount);
            // Even a joint account takes no more.
            if (!why)
                why = data::rules::DepositCeilingRefusal(
                    data::rules::DepositRuleOn(data::rules::SchemeCode::MIS, proposed)->jointMax, amount);
        } else {
            why = schemes::scss::SCSSMultipleRefusal(proposed, amount);
            if (!why) why = schemes::scss::SCSSCeilingRefusal(proposed, amount);
        }
        // The second member is set to true only here, where the text comes from an account's own
        // check and not from this function.
        if (why) return AmountRefusal{*why, true};
        return std::nullopt;
    }
    default:
        return AmountRefusal{"Invalid Scheme !!"};
    }
}

// Reports the first failure only. The scheme and the date are settled before the amount, because
// amountRefusal picks its rules by both.
std::optional<AmountRefusal> suggestionRefusal(const Suggestion& s)
{
    const std::string name = sgTrim(s.name);
    if (name.empty()) return AmountRefusal{"Please enter Customer Name"};
    if (name.size() > 255) return AmountRefusal{"Customer Name can't be longer than 255 characters"};
    if (!schemeOfCode(s.scheme)) return AmountRefusal{"Invalid Scheme !!"};
    if (s.proposed.isZero()) return AmountRefusal{"Please enter Proposed Date"};
    return amountRefusal(s.scheme, s.amount, s.proposed);
}

// `number` is written only on success; after a refusal the caller's value is as it was.
std::optional<std::string> numberRefusal(const std::string& text, std::int32_t& number)
{
    const std::string t = sgTrim(text);
    if (t.empty()) return std::string("Please enter Suggestion No");
    bool digits = true;
    for (char c : t) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits) {
        // A sign, a point or a letter: numeric text is still no suggestion number.
        const std::optional<dao::Currency> n = dao::Currency::parse(t);
        if (!n) return std::string("SuggestionNo Should be Numeric");
        return std::string("Suggestion No Should be a whole number from 1 to 2147483647");
    }
    // The length test comes first so that std::stoll cannot overflow: ten digits reach 9999999999
    // at most, which fits a long long. 2147483648 then fails the last comparison. Leading zeros
    // count towards the ten digits.
    if (t.size() > 10 || std::stoll(t) < 1 || std::stoll(t) > std::numeric_limits<std::int32_t>::max())
        return std::string("Suggestion No Should be a whole number from 1 to 2147483647");
    number = static_cast<std::int32_t>(std::stoll(t));
    return std::nullopt;
}

// Max over an empty table yields a row holding Null, so both that and a missing row reach
// nextAfterLargest as Null.
std::int32_t nextSuggestionNo(dao::Database& pos)
{
    dao::Recordset rs = pos.openRecordset("SELECT Max(Suggestion_SNo) AS MaxSugNo FROM Suggestive_Plan",
                                          dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly);
    const dao::Variant largest = rs.eof() ? dao::Variant(dao::Null) : rs.value("MaxSugNo");
    rs.close();
    return data::rules::nextAfterLargest(largest, "Suggestive_Plan", "nextSuggestionNo");
}

namespace {

// Shared lookup; without an agency the row is found whoever owns it. The order of `params` has to
// follow the question marks, the number first and the optional agency after it.
std::optional<Suggestion> sgFind(dao::Database& pos, std::int32_t number, std::optional<std::int16_t> agency)
{
    std::vector<dao::Variant> params{number};
    if (agency) params.emplace_back(*agency);
    dao::Recordset rs = pos.openRecordset(
        std::string("SELECT Suggestion_SNo, Customer_Name, Account_Type, Proposed_Date, Proposed_Amount FROM "
                    "Suggestive_Plan WHERE Suggestion_SNo = ?") +
            (agency ? " AND Agnt_Sno = ?" : ""),
        dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, params);
    std::optional<Suggestion> out;
    if (!rs.eof()) {
        Suggestion s;
        s.number = number;
        const dao::Variant name = rs.value("Customer_Name");
        s.name = name.isNull() ? std::string() : sgTrim(name.toString());
        const dao::Variant type = rs.value("Account_Type");
        // A Null type becomes 0, a code suggestionSchemes does not have, so suggestionRefusal
        // turns such a suggestion down until a scheme is chosen.
        s.scheme = static_cast<std::uint8_t>(type.isNull() ? 0 : type.toLong());
        const dao::Variant date = rs.value("Proposed_Date");
        if (!date.isNull()) s.proposed = date.toDate();
        const dao::Variant amount = rs.value("Proposed_Amount");
        if (!amount.isNull()) s.amount = amount.toCurrency();
        out = s;
    }
    rs.close();
    return out;
}

}  // namespace

std::optional<Suggestion> findSuggestion(dao::Database& pos, std::int16_t agency, std::int32_t number)
{
    return sgFind(pos, number, agency);
}

std::optional<Suggestion> findListedSuggestion(dao::Database& pos, std::int32_t number)
{
    return sgFind(pos, number, std::nullopt);
}

// `loaded` says that the form is showing a stored suggestion, which makes an update possible. The
// caller must go on with the returned number, as it can differ from s.number.
std::int32_t saveSuggestion(dao::Database& pos, std::int16_t agency, const Suggestion& s, bool loaded,
                            dao::Date today)
{
    std::int32_t number = s.number;
    const std::string name = sgTrim(s.name);
    // The check for a holder, the choice of a new number and the write share one transaction, so a
    // failure in any of them stores nothing.
    dao::inTransaction(pos.workspace(), {pos}, [&] {
        std::int32_t holder = 0;
        const bool held = sgNumberHeld(pos, number, &holder);
        // All three conditions are needed, since the UPDATE itself selects by number alone. If 12
        // is held but was not loaded, the new suggestion goes in under the next number and row 12
        // stays untouched.
        if (held && loaded && holder == agency) {
            pos.execute("UPDATE Suggestive_Plan SET Agnt_Sno = ?, Suggestion_Date = ?, Account_Type = ?, "
                        "Customer_Name = ?, Proposed_Amount = ?, Proposed_Date = ? WHERE Suggestion_SNo = ?",
                        dao::opt::FailOnError,
                        {agency, today, static_cast<std::int32_t>(s.scheme), name, s.amount, s.proposed, number});
            // Leaves the lambda only; saveSuggestion still returns the unchanged number below.
            return;
        }
        // Another suggestion holds the number (another workstation's, or
        // another agency's): this one takes the next free number.
        if (held)
            number = data::rules::nextByTableMaximum(pos, "Suggestive_Plan", "Suggestion_SNo", "saveSuggestion");
        // Also reached when a loaded suggestion's row has meanwhile been deleted: it is stored
        // again under its old number.
        pos.execute("INSERT INTO Suggestive_Plan (Agnt_Sno, Suggestion_SNo, Suggestion_Date, Account_Type, "
                    "Customer_Name, Proposed_Amount, Proposed_Date) VALUES (?, ?, ?, ?, ?, ?, ?)",
                    dao::opt::FailOnError,
                    {agency, number, today, static_cast<std::int32_t>(s.scheme), name, s.amount, s.proposed});
    });
    return number;
}

// Returns 0 when the number does not exist or belongs to another agency.
long deleteSuggestion(dao::Database& pos, std::int16_t agency, std::int32_t number)
{
    return sgDeleteWhere(pos, " AND Suggestion_SNo = ?", {agency, number});
}

// Both ends are included; with `from` above `upto` no row matches and the result is 0.
long deleteSuggestionRange(dao::Database& pos, std::int16_t agency, std::int32_t from, std::int32_t upto)
{
    return sgDeleteWhere(pos, " AND Suggestion_SNo BETWEEN ? AND ?", {agency, from, upto});
}

long deleteAllSuggestions(dao::Database& pos, std::int16_t agency) { return sgDeleteWhere(pos, {}, {agency}); }

// One transaction covers the whole list, so a failing delete undoes the earlier ones. A number
// listed twice counts once, as its second delete affects no row; an empty list gives 0.
long deleteSuggestions(dao::Database& pos, std::int16_t agency, const std::vector<std::int32_t>& numbers)
{
    long n = 0;
    dao::inTransaction(pos.workspace(), {pos}, [&] {
        for (std::int32_t number : numbers) {
            pos.execute("DELETE FROM Suggestive_Plan WHERE Agnt_Sno = ? AND Suggestion_SNo = ?", dao::opt::FailOnError,
                        {agency, number});
            n += pos.recordsAffected();
        }
    });
    return n;
}

}  // namespace kd::plans
