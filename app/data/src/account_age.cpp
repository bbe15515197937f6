/*
 * Judges whether an account type suits the subscriber's age on the account's start date.
 * SubscriberBirth reads the birth date from the agent database; the ruling and the proposed type
 * both build on it. They keep "no such subscriber" (no value) apart from "subscriber without a
 * birth date" (a zero date).
 */
#include <kd/data/account_age.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

namespace kd::data {

std::optional<dao::Date> SubscriberBirth(std::int32_t indvSno)
{
    if (indvSno <= 0 || !kd::gdbAgent) return std::nullopt;
    dao::Recordset rs = kd::gdbAgent.openRecordset("SELECT Indv_Dob FROM INDIVIDUAL WHERE Indv_Sno = ?",
                                                   dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {indvSno});
    std::optional<dao::Date> dob;
    if (!rs.eof()) dob = dateOf(rs.value("Indv_Dob"));
    rs.close();
    return dob;
}

// A zero birth date gives no ground for a refusal, so the asked type stands. Otherwise age counts
// on the start date: 17 with a Single type gives MinorOnly and type Minor, while exactly 18 with
// Minor gives MinorNotPossible and type Single.
AgeRuling AccountAgeRule(std::int32_t indvSno, dao::Date start, std::int16_t type)
{
    AgeRuling r;
    r.type = type;
    const std::optional<dao::Date> dob = SubscriberBirth(indvSno);
    if (!dob) {
        r.verdict = AgeRuling::Verdict::UnknownSubscriber;
        r.message = "Invalid Subscriber";
        return r;
    }
    if (dob->isZero()) return r;
    const int age = rules::AgeOnDate(*dob, start);
    if (age < 18 && type != rules::AcntType::Minor) {
        r.verdict = AgeRuling::Verdict::MinorOnly;
        r.type = rules::AcntType::Minor;
        r.message = "Only minor case is possible";
    } else if (age >= 18 && type == rules::AcntType::Minor) {
        r.verdict = AgeRuling::Verdict::MinorNotPossible;
        r.type = rules::AcntType::Single;
        r.message = "Minor case is not possible";
    }
    return r;
}

std::optional<std::int16_t> AccountTypeForSubscriber(std::int32_t indvSno, dao::Date start)
{
    const std::optional<dao::Date> dob = SubscriberBirth(indvSno);
    if (!dob || dob->isZero()) return std::nullopt;
    return rules::AgeOnDate(*dob, start) < 18 ? rules::AcntType::Minor : rules::AcntType::Single;
}

}  // namespace kd::data
