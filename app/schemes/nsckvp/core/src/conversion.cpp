/*
 * Changes the holding type of a stored purchase and keeps a history row of each change.
 * conversionRefusal answers the form before anything is written; convertPurchase reads the
 * purchase again and applies the same rules through cvRefusalOf inside its transaction. The
 * purchase, its holder row and the history row are written in that one transaction, so a failure
 * at any step leaves none of them changed.
 */
#include <nsckvp/conversion.h>

#include <nsckvp/transfer.h>

#include <kd/data/current_agency.h>
#include <kd/data/record_columns.h>
#include <kd/data/rules_codes.h>
#include <kd/data/tables.h>

#include <dao/text.h>

#include <stdexcept>

namespace kd::schemes::nsckvp {

using data::recDate;

namespace {

ConversionRefusal cvInfo(std::string text) { return {ConversionRefusal::Kind::Information, std::move(text)}; }

// Relies on the order of the type codes: Single is the lowest valid one, and each code above it
// needs a further person.
bool cvNeedsHolder(std::int16_t type) { return type > CertType::Single; }

// The persons the holder row takes. A guardian is the first person alone;
// a joint holding keeps the dialog's second person only when it is named:
// the dialog proposes the subscriber's address for both, and address lines
// under no name are no person.
void cvTakeHolder(NkHolders& row, const HolderEntry& h, bool guardian)
{
    row.a1Name = h.name;
    row.relation = h.relation;
    row.a1Add1 = h.add1, row.a1Add2 = h.add2, row.a1Add3 = h.add3, row.a1Add4 = h.add4;
    if (guardian || dao::trim(h.name1).empty()) return;
    row.name1 = h.name1;
    // The column is an unsigned byte, so a negative relation (none chosen) is stored as 0; cast
    // directly, -1 would become 255.
    row.relation1 = h.relation1 < 0 ? std::uint8_t(0) : static_cast<std::uint8_t>(h.relation1);
    row.add1_1 = h.add1_1, row.add2_1 = h.add2_1, row.add3_1 = h.add3_1, row.add4_1 = h.add4_1;
}

// The checks on a purchase read as `p`.
std::optional<ConversionRefusal> cvRefusalOf(const NkPurchase& p, const ConversionEntry& e)
{
    if (p.prematurity == kEncashedEarly) return cvInfo(kPrematured);
    if (e.newType == p.accountType) return cvInfo("Please Select Another Certificate Type");
    const dao::Date issue = p.date.dateOnly();
    const dao::Date mature = p.maturityDate.dateOnly();
    // Both end days are allowed and times of day are ignored: for a purchase made on the 10th, the
    // 9th is refused and the 10th accepted. A purchase with no maturity date has no upper limit.
    if (!e.date || e.date->isZero() || e.date->dateOnly() < issue || (!mature.isZero() && mature < e.date->dateOnly()))
        return cvInfo("Please Enter Valid date");
    // The age is taken on the issue date, not on the conversion date.
    if (e.newType == CertType::Minor && !minorAgeKept(e.subscriberDob, issue))
        return ConversionRefusal{ConversionRefusal::Kind::Plain, kMinorTooOld};
    // A name of blanks counts as missing. convertPurchase depends on this test: it dereferences
    // the holder for these types without looking again.
    if (cvNeedsHolder(e.newType) && (!e.holder || dao::trim(e.holder->name).empty()))
        return cvInfo(e.newType == CertType::Minor ? "Minor holder needs guardian information"
                                                   : "Please enter Joint Holder Information");
    return std::nullopt;
}

}  // namespace

const dao::RowMap<NkConversion>& NkConversion::rowMap()
{
    using C = NkConversion;
    static const dao::RowMap<C> map = dao::RowMap<C>()
                                          .add("Agnt_Sno", &C::agntSno)
                                          .add("Brnc_Sno", &C::brncSno)
                                          .add("Indv_Sno", &C::indvSno)
                                          .add("Trans_Sno", &C::transSno)
                                          .add("NK_Type", &C::type)
                                          .add("NK_AccountType", &C::accountType)
                                          .add("NK_Amount", &C::amount)
                                          .add(recDate("NK_Date", &C::nkDate))
                                          .add(recDate("Trans_Date", &C::transDate))
                                          .add("NK_TypeNew", &C::typeNew);
    return map;
}

// Reads the whole table and keeps the rows of this purchase, so the cost grows with all
// conversions stored. A row with a Null number belongs to no purchase, not even to number 0.
std::vector<NkConversion> NkConversion::ofPurchase(dao::Database& db, std::int32_t transSno)
{
    std::vector<NkConversion> out;
    // No key: the rows come in the order they were added.
    dao::Recordset rs = db.openRecordset(data::tables::KVPConvertAB().name, dao::RecordsetType::Table);
    try {
        for (; !rs.eof(); rs.moveNext()) {
            const dao::Variant t = rs.value("Trans_Sno");
            if (!t.isNull() && t.toLong() == transSno) rowMap().read(rs, out.emplace_back());
        }
    } catch (...) {
        rs.close();
        throw;
    }
    rs.close();
    return out;
}

// An early test that needs only the purchase number; an empty string means the conversion may go
// on. The type, date and holder are left to conversionRefusal.
std::string conversionBlocked(dao::Database& db, std::int32_t transSno)
{
    NkPurchase p;
    if (!NkPurchase::find(db, transSno, p)) return kNoEntryFound;
    return p.prematurity == kEncashedEarly ? kPrematured : "";
}

// An unknown birth date passes. Otherwise the person must be under 18 on the issue day: 17 passes,
// 18 does not.
bool minorAgeKept(dao::Date dob, dao::Date issueDate)
{
    if (dob.isZero()) return true;
    return data::rules::AgeOnDate(dob.dateOnly(), issueDate.dateOnly()) < 18;
}

std::optional<ConversionRefusal> conversionRefusal(dao::Database& db, const ConversionEntry& e)
{
    // Tested before the purchase is read, because cvRefusalOf does not check for a type that was
    // never chosen.
    if (e.newType < CertType::Single) return cvInfo("Please Select The Certificate Type");
    NkPurchase p;
    if (!NkPurchase::find(db, e.transSno, p)) return ConversionRefusal{ConversionRefusal::Kind::Critical, kNoEntryFound};
    return cvRefusalOf(p, e);
}

ConversionOutcome convertPurchase(dao::Database& db, const ConversionEntry& e)
{
    ConversionOutcome outcome = ConversionOutcome::Done;
    dao::inTransaction(db.workspace(), {db}, [&] {
        NkPurchase was;
        // The purchase may have been deleted or changed since the form's check, so only this
        // reading counts. Returning here leaves the lambda before the first write.
        if (!NkPurchase::find(db, e.transSno, was)) {
            outcome = ConversionOutcome::PurchaseGone;
            return;
        }
        // Without this, a type below Single would count as needing no holder, and the branch below
        // would delete the holder row.
        if (e.newType < CertType::Single) throw std::runtime_error("no certificate type chosen");
        if (const std::optional<ConversionRefusal> why = cvRefusalOf(was, e)) throw std::runtime_error(why->text);

        // `was` stays as read: the update takes it beside the new values, and the history row
        // below draws the old type from it.
        NkPurchase converted = was;
        converted.accountType = e.newType;
        converted.convert = kConverted;
        NkPurchase::record().update(db, converted, was);

        if (cvNeedsHolder(e.newType)) {
            // The holder table is keyed by Trans_Sno, so a row already there is updated; inserting
            // is only for a purchase without one.
            NkHolders stored;
            const bool found = NkHolders::find(db, e.transSno, stored);
            NkHolders row = found ? stored : NkHolders{};
            row.agntSno = gnAgntSno;
            row.indvSno = was.indvSno;
            row.transSno = e.transSno;
            cvTakeHolder(row, *e.holder, e.newType == CertType::Minor);
            if (found)
                NkHolders::record().update(db, row, stored);
            else
                NkHolders::record().insert(db, row);
        } else {
            // A single holder has no further person on file.
            db.execute("DELETE FROM NscKvpAccount WHERE Trans_Sno = ?", dao::opt::FailOnError, {e.transSno});
        }

        // Describes the purchase as it stood before the change: going from Single to Minor,
        // accountType holds Single and typeNew holds Minor. Taken from `converted`, both would
        // hold Minor.
        NkConversion c;
        c.agntSno = static_cast<std::uint8_t>(gnAgntSno);
        c.brncSno = was.brncSno;
        c.indvSno = was.indvSno;
        c.transSno = e.transSno;
        c.type = was.type;
        c.accountType = was.accountType;
        c.amount = was.amount;
        c.nkDate = was.date.dateOnly();
        // The day the user entered, not today's; cvRefusalOf has already refused an entry without
        // one.
        c.transDate = e.date->dateOnly();
        c.typeNew = e.newType;
        const dao::TableDesc& desc = data::tables::KVPConvertAB();
        dao::Recordset rs = db.openRecordset(desc.name, dao::RecordsetType::Table);
        try {
            rs.addNew();
            NkConversion::rowMap().write(c, rs);
            rs.update();
        } catch (...) {
            // Closes the recordset before the exception goes on to end the transaction.
            rs.close();
            throw;
        }
        rs.close();
    });
    return outcome;
}

}  // namespace kd::schemes::nsckvp
