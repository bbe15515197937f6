/*
 * Tests, proposes, stores and reverses the payment of a certificate purchase. Refusals travel as
 * text, an empty string meaning no objection: encashRefusal adds the amount test to the date test,
 * and encashPurchase runs both again on the row it reads inside its transaction. The state of a
 * purchase is its prematurity code, which decides whether an earlier payment must be undone before
 * the new one is applied.
 */
#include <nsckvp/encash.h>

#include <kd/data/account_closing.h>
#include <kd/data/rules_calc.h>
#include <kd/data/rules_post_close.h>

#include <dao/error.h>

#include <stdexcept>

namespace kd::schemes::nsckvp {

std::string nkMaturityStatusText(std::int16_t prematurity)
{
    switch (prematurity) {
    case NkPrematurity::PreMatured:
        return "Pre-Mature";
    case NkPrematurity::Matured:
        return "Matured";
    default:
        return "Continue";
    }
}

bool isEncashed(const NkPurchase& p)
{
    return p.prematurity == NkPrematurity::PreMatured || p.prematurity == NkPrematurity::Matured;
}

std::string encashDateRefusal(const NkPurchase& p, std::optional<dao::Date> paid)
{
    // The test for no date comes first because the others read through `paid`. Payment on the day
    // of purchase passes, one day earlier is refused.
    if (!paid || paid->isZero() || paid->dateOnly() < p.date.dateOnly()) return kBadEncashDate;
    return data::paidAheadRefusal(*paid);
}

dao::Currency proposedEncashment(const NkPurchase& p, dao::Date paid, dao::Database& rates)
{
    const dao::Date on = paid.dateOnly();
    // From the maturity day on, the stored maturity amount is proposed and no rate table is read.
    if (on >= p.maturityDate.dateOnly()) return p.maturityAmount;
    const auto deno = static_cast<float>(p.amount.toDouble());
    float value = 0.0F;
    try {
        value = p.type == CertName::NSC ? data::rules::GetNSCPrematValue(on, p.date.dateOnly(), deno, p.year, rates)
                                        : data::rules::GetKVPPrematValue(on, p.date.dateOnly(), deno, rates);
    } catch (const dao::Error& e) {
        // A band that names no amount deposited pays nothing proposed: the
        // amount is then typed.
        if (e.number() != dao::err::DivisionByZero) throw;
        value = 0.0F;
    }
    // Halves go to the even paisa: 0.125 becomes 0.12, 0.375 becomes 0.38.
    return dao::Currency::fromDouble(static_cast<double>(value)).roundedBankers(2);
}

std::string encashRefusal(const NkPurchase& p, std::optional<dao::Date> paid, dao::Currency amount)
{
    std::string why = encashDateRefusal(p, paid);
    // A bad date is told before a bad amount. Zero is refused too, so a proposal of nothing cannot
    // be stored until an amount is typed.
    if (why.empty() && amount <= dao::Currency()) why = kNoEncashAmount;
    return why;
}

EncashOutcome encashPurchase(dao::Database& db, std::int32_t transSno, dao::Date paid, dao::Currency amount)
{
    EncashOutcome outcome = EncashOutcome::Done;
    dao::inTransaction(db.workspace(), [&] {
        NkPurchase p;
        if (!NkPurchase::find(db, transSno, p)) {
            outcome = EncashOutcome::PurchaseGone;
            return;
        }
        const std::string why = encashRefusal(p, paid, amount);
        // Thrown before the undo or the apply, so a refusal leaves the earlier payment in place. A
        // missing purchase is told through the outcome instead.
        if (!why.empty()) throw std::runtime_error(why);
        // Paid again on another day: the earlier payment goes first, as the
        // encashment never pays a certificate out twice.
        if (isEncashed(p)) data::rules::NKIPrematUndo(transSno, db);
        data::rules::NKIPrematApply(transSno, paid.dateOnly(), amount, db);
    });
    return outcome;
}

EncashOutcome undoEncashment(dao::Database& db, std::int32_t transSno)
{
    EncashOutcome outcome = EncashOutcome::Done;
    dao::inTransaction(db.workspace(), [&] {
        NkPurchase p;
        if (!NkPurchase::find(db, transSno, p)) {
            outcome = EncashOutcome::PurchaseGone;
            return;
        }
        data::rules::NKIPrematUndo(transSno, db);
    });
    return outcome;
}

}  // namespace kd::schemes::nsckvp
