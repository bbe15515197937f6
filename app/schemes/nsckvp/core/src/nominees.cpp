/*
 * Checks the nominees entered for a purchase and replaces the stored ones with them. checkNominees
 * looks only at the entries and reports the first thing wrong; saveNominees does not repeat it, so
 * the check belongs before the save. Inside one transaction saveNominees reads the purchase again,
 * and writeNominees deletes its nominee rows, adds the new ones and brings the purchase's nominee
 * count into line.
 */
#include <nsckvp/nominees.h>

#include <kd/data/current_agency.h>
#include <kd/data/datevalid.h>

#include <dao/text.h>

namespace kd::schemes::nsckvp {

namespace {

std::string nomCut(const std::string& s)
{
    // Leading spaces survive this cut and use up room; nomCutTrimmed removes them first, so the
    // whole width is left for text.
    return s.size() > kNomineeChars ? s.substr(0, kNomineeChars) : s;
}
std::string nomCutTrimmed(const std::string& s) { return nomCut(dao::trim(s)); }

NomineeRefusal nomInfo(std::string text, int row) { return {std::move(text), false, row}; }

const char* const kNomPurchaseGone = "This purchase is no longer stored: another workstation deleted it.";

}  // namespace

bool nomineeBornAfterToday(dao::Date dob)
{
    // A date of birth that is not valid, such as one left blank, is not held against the nominee.
    // One born today passes as well.
    return !data::ComnConvZenw::IsInvalidDate(dao::Variant(dob)) && dob.dateOnly() > dao::Date::today().dateOnly();
}

// A nomination is active while it has no valid end date. An end date still to come already makes
// it count as ended.
bool isActiveNominee(const NomineeEntry& n) { return data::ComnConvZenw::IsInvalidDate(dao::Variant(n.upto)); }

int activeNominees(const std::vector<NomineeEntry>& rows)
{
    int n = 0;
    for (const NomineeEntry& r : rows)
        if (isActiveNominee(r)) ++n;
    return n;
}

std::optional<NomineeRefusal> checkNominees(const std::vector<NomineeEntry>& rows, dao::Date purchaseDate,
                                            bool hadNominees)
{
    // An empty list is refused only if there was nothing to remove: with nominees there before, it
    // passes and the save takes them all away.
    if (rows.empty() && !hadNominees) return NomineeRefusal{"No Nominee available to update", true, -1};
    // Rows are tested from the top and the first failure returns at once, with its index counted
    // from 0.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const NomineeEntry& n = rows[static_cast<std::size_t>(i)];
        if (dao::trimLeft(n.name).empty()) return nomInfo("Please Enter the Name Of Nominee", i);
        if (data::ComnConvZenw::IsInvalidDate(dao::Variant(n.from)))
            return nomInfo("Please Enter the Date Of Nomination", i);
        // A nomination dated the day before the purchase still passes.
        if (!purchaseDate.isZero() && n.from.dateOnly().daysTo(purchaseDate.dateOnly()) > 1)
            return nomInfo("Date of Nomination can't be less than A/c Date.", i);
        if (dao::trimLeft(n.add1).empty()) return nomInfo("Please Enter the Address", i);
        if (nomineeBornAfterToday(n.dob)) return nomInfo(kNomineeDobAhead, i);
    }
    // Ended nominations do not use up the limit. No single row is at fault here, hence row -1.
    if (activeNominees(rows) > kMaxActiveNominees) return nomInfo("Nominee Cannot be more than three", -1);
    return std::nullopt;
}

std::int16_t writeNominees(dao::Database& db, NkPurchase& purchase, const std::vector<NomineeEntry>& rows)
{
    // The set is replaced as a whole, so this needs the caller's transaction: a failure further
    // down must bring the deleted rows back.
    db.execute("DELETE FROM NscKvpNomination WHERE Trans_Sno = ?", dao::opt::FailOnError, {purchase.transSno});
    std::int16_t written = 0;
    for (const NomineeEntry& n : rows) {
        // A row without a name is passed over before the counter moves, so the stored numbers have
        // no gaps: names A, blank, B are stored as 1 and 2.
        if (dao::trim(n.name).empty()) continue;
        NkNominee row;
        row.transSno = purchase.transSno;
        row.indvSno = purchase.indvSno;
        row.sno = ++written;
        row.type = purchase.type;
        row.date = purchase.date;
        row.agntSno = gnAgntSno;
        row.amount = purchase.amount;
        row.name = nomCut(n.name);
        row.relate = n.relation;
        row.dob = n.dob;
        row.add1 = nomCut(n.add1);
        row.add2 = nomCut(n.add2);
        row.add3 = nomCut(n.add3);
        row.add4 = nomCut(n.add4);
        row.guardianTitle = n.guardianTitle;
        row.guardianName = nomCutTrimmed(n.guardianName);
        row.guardianAdd1 = nomCutTrimmed(n.guardianAdd1);
        row.guardianAdd2 = nomCutTrimmed(n.guardianAdd2);
        row.guardianAdd3 = nomCutTrimmed(n.guardianAdd3);
        row.guardianAdd4 = nomCutTrimmed(n.guardianAdd4);
        row.guardianRelation = n.guardianRelation;
        row.from = n.from;
        row.upto = n.upto;
        appendNominee(db, row);
    }
    // The purchase row is touched only if the count changed. The caller's copy is then replaced
    // too, so that it matches the stored row.
    if (purchase.nomination != written) {
        NkPurchase counted = purchase;
        counted.nomination = written;
        NkPurchase::record().update(db, counted, purchase);
        purchase = counted;
    }
    return written;
}

NomineeSaveResult saveNominees(dao::Database& db, std::int32_t transSno, const std::vector<NomineeEntry>& rows)
{
    NomineeSaveResult result;
    bool gone = false;
    dao::inTransaction(db.workspace(), {db}, [&] {
        NkPurchase purchase;
        if (!NkPurchase::find(db, transSno, purchase)) {
            // Returning here leaves only the lambda, so the flag carries the news out to the
            // refusal below.
            gone = true;
            return;
        }
        result.written = writeNominees(db, purchase, rows);
    });
    if (gone) {
        result.refusal = kNomPurchaseGone;
        return result;
    }
    result.saved = true;
    return result;
}

}  // namespace kd::schemes::nsckvp
