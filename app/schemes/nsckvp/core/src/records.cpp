/*
 * Ties the purchase tables' columns to struct members and does the reading, adding and removing of
 * their rows. Purchases and holders go through a data::Record looked up by Trans_Sno.
 * Certificates, nominees and transfers are appended one row at a time and read back as a list for
 * a purchase. The same row map serves reading and writing, so a column left out of it is neither
 * loaded nor stored. Each map and record is a static built on first use and shared from then on.
 */
#include <nsckvp/records.h>

#include <kd/data/record_columns.h>
#include <kd/data/tables.h>

#include <functional>

namespace kd::schemes::nsckvp {

using data::recDate;

namespace {

// A table without a key of its own takes new rows at its end.
template <class Rec>
void appendRow(dao::Database& db, const dao::TableDesc& desc, const dao::RowMap<Rec>& map, const Rec& rec)
{
    // Rows are added as part of a larger save, so the caller must already have opened the
    // transaction that lets them stand or fall together.
    data::record_detail::needTransaction(db, desc, "append");
    dao::Recordset rs = db.openRecordset(desc.name, dao::RecordsetType::Table);
    try {
        // addNew starts a blank row, the map fills it, and only update stores it; a row left
        // without update is lost.
        rs.addNew();
        map.write(rec, rs);
        rs.update();
    } catch (...) {
        // Closed on failure as well, then thrown on, so that the caller's transaction learns that
        // the row was not added.
        rs.close();
        throw;
    }
    rs.close();
}

// The SQL needs exactly one placeholder, for the purchase number, and must select the columns the
// map names. A purchase without rows gives an empty vector.
template <class Rec>
std::vector<Rec> rowsOf(dao::Database& db, const std::string& sql, std::int32_t transSno,
                        const dao::RowMap<Rec>& map)
{
    std::vector<Rec> out;
    dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {transSno});
    // emplace_back makes a default record in the vector and the map fills it in place, so the
    // order of the list is the order of the query.
    for (; !r.eof(); r.moveNext()) map.read(r, out.emplace_back());
    r.close();
    return out;
}

// Walks the table recordset (no index: rows in the order they were added) over
// the purchase's rows; `visit` returns false to stop there.
void eachOfPurchase(dao::Recordset& rs, std::int32_t transSno, const std::function<bool(dao::Recordset&)>& visit)
{
    for (; !rs.eof(); rs.moveNext()) {
        // A null Trans_Sno belongs to no purchase and must be ruled out before toLong. Rows of
        // other purchases are passed over without a call to `visit`.
        const dao::Variant t = rs.value("Trans_Sno");
        if (!t.isNull() && t.toLong() == transSno && !visit(rs)) return;
    }
}

}  // namespace

// NK_Narration and NscKvp_NARRATION are separate columns with separate members: the purchase save
// fills `narration` and does not set `nkNarration`. The instrument's columns are stored empty when
// the deposit is neither cheque nor draft.
const dao::RowMap<NkPurchase>& NkPurchase::rowMap()
{
    using P = NkPurchase;
    static const dao::RowMap<P> map = dao::RowMap<P>()
                                          .add("Agnt_Sno", &P::agntSno)
                                          .add("Indv_Sno", &P::indvSno)
                                          .add("Trans_Sno", &P::transSno)
                                          .add("NK_Type", &P::type)
                                          .add("NK_Year", &P::year)
                                          .add("NK_DepositBy", &P::depositBy)
                                          .add("NK_Amount", &P::amount)
                                          .add(recDate("NK_Date", &P::date))
                                          .add("NK_Sno", &P::nkSno)
                                          .add("NK_Narration", &P::nkNarration, {.maxChars = 255})
                                          .add("NK_Chk_Numb", &P::chkNumb, {.maxChars = 15})
                                          .add(recDate("NK_Chk_Date", &P::chkDate, true))
                                          .add("NK_Bank_Name", &P::bankName, {.maxChars = 30})
                                          .add("Brnc_Sno", &P::brncSno)
                                          .add("NK_Status", &P::status)
                                          .add("NK_NoOfPages", &P::noOfPages)
                                          .add("NK_AccountType", &P::accountType)
                                          .add(recDate("NK_MaturityDate", &P::maturityDate))
                                          .add("NK_Nomination", &P::nomination)
                                          .add("NK_MaturityAmount", &P::maturityAmount)
                                          .add("NK_TotalAmount", &P::totalAmount)
                                          .add("NK_Report", &P::report)
                                          .add("NK_Transfer", &P::transfer)
                                          .add("NK_Convert", &P::convert)
                                          .add("NK_Prematurity", &P::prematurity)
                                          .add("NK_PrematAmt", &P::prematAmt)
                                          .add(recDate("NK_PrematDate", &P::prematDate, true))
                                          .add("NK_RegNo", &P::regNo)
                                          .add("Bank_Sno", &P::bankSno)
                                          .add("NscKvp_NARRATION", &P::narration, {.maxChars = 255});
    return map;
}

const data::Record<NkPurchase>& NkPurchase::record()
{
    // A new purchase takes its Trans_Sno from the table's maximum at the insert. savePurchase
    // reads the number back from the record it inserted and puts it on the certificate, holder and
    // nominee rows, so those must be written afterwards.
    static const data::Record<NkPurchase> purchases(data::tables::NscKvpTransaction(), rowMap(),
                                                    data::NumberDraw::tableMaximum("Trans_Sno"), "O_NKITrans");
    return purchases;
}

// False means that no such purchase is stored. Callers test for it before they use `out`, since
// another workstation may have deleted the row.
bool NkPurchase::find(dao::Database& db, std::int32_t transSno, NkPurchase& out)
{
    return record().find(db, {dao::Variant(transSno)}, out);
}

// The purchase save puts a certificate's value in NK_Amount and does not set NK_Value. It cuts the
// certificate number to 11 characters, within the 12 allowed here.
const dao::RowMap<NkCertificate>& NkCertificate::rowMap()
{
    using C = NkCertificate;
    static const dao::RowMap<C> map = dao::RowMap<C>()
                                          .add("Agnt_Sno", &C::agntSno)
                                          .add("Indv_Sno", &C::indvSno)
                                          .add("Trans_Sno", &C::transSno)
                                          .add("NK_PageNo", &C::pageNo, {.maxChars = 12})
                                          .add("NK_Amount", &C::amount)
                                          .add("NK_Value", &C::value)
                                          .add("NK_Sno", &C::nkSno)
                                          .add("NK_Rcpt", &C::rcpt, {.maxChars = 20})
                                          .add("NK_BookNo", &C::bookNo, {.maxChars = 20});
    return map;
}

std::vector<NkCertificate> NkCertificate::ofPurchase(dao::Database& db, std::int32_t transSno)
{
    // The save hands out rising NK_Sno values as it goes down the grid, so this order gives the
    // certificates back as they were entered.
    return rowsOf(db, "SELECT * FROM NscKvpBookIssue WHERE Trans_Sno = ? ORDER BY NK_Sno", transSno, rowMap());
}

// One row holds two people: the NK_A1 columns with NK_Relation for the first, the BH columns
// ending in _1 for the second. The widths differ, 35 characters for the first name and 30 for the
// second.
const dao::RowMap<NkHolders>& NkHolders::rowMap()
{
    using H = NkHolders;
    static const dao::RowMap<H> map = dao::RowMap<H>()
                                          .add("Agnt_Sno", &H::agntSno)
                                          .add("Indv_Sno", &H::indvSno)
                                          .add("Trans_Sno", &H::transSno)
                                          .add("NK_A1Title", &H::a1Title)
                                          .add("NK_A1Name", &H::a1Name, {.maxChars = 35})
                                          .add(recDate("NK_A1Dob", &H::a1Dob, true))
                                          .add("NK_A1Add1", &H::a1Add1, {.maxChars = 30})
                                          .add("NK_A1Add2", &H::a1Add2, {.maxChars = 30})
                                          .add("NK_A1Add3", &H::a1Add3, {.maxChars = 30})
                                          .add("NK_A1Add4", &H::a1Add4, {.maxChars = 30})
                                          .add("NK_A1City", &H::a1City)
                                          .add("NK_A1State", &H::a1State)
                                          .add("NK_A1Pin", &H::a1Pin, {.maxChars = 6})
                                          .add("NK_A1Phone", &H::a1Phone, {.maxChars = 14})
                                          .add("NK_A1Fax", &H::a1Fax, {.maxChars = 15})
                                          .add("NK_A1Pager", &H::a1Pager, {.maxChars = 15})
                                          .add("NK_Relation", &H::relation)
                                          .add("BH_Title_1", &H::title1)
                                          .add("BH_Name_1", &H::name1, {.maxChars = 30})
                                          .add(recDate("BH_Dob_1", &H::dob1, true))
                                          .add("BH_Add1_1", &H::add1_1, {.maxChars = 30})
                                          .add("BH_Add2_1", &H::add2_1, {.maxChars = 30})
                                          .add("BH_Add3_1", &H::add3_1, {.maxChars = 30})
                                          .add("BH_Add4_1", &H::add4_1, {.maxChars = 30})
                                          .add("BH_Relation_1", &H::relation1);
    return map;
}

const data::Record<NkHolders>& NkHolders::record()
{
    // The empty third argument stands where the purchases' record has its number draw: no number
    // is drawn here, so Trans_Sno must be set to the purchase's before an insert.
    static const data::Record<NkHolders> holders(data::tables::NscKvpAccount(), rowMap(), {}, "O_NKI_TRANS");
    return holders;
}

// False is an ordinary answer, as a single holder's purchase keeps no such row. The purchase save
// uses it to choose between update and insert.
bool NkHolders::find(dao::Database& db, std::int32_t transSno, NkHolders& out)
{
    return record().find(db, {dao::Variant(transSno)}, out);
}

// NK_Relate and NK_Relation are two columns: writeNominees stores the entered relation in `relate`
// and leaves `relation` unset. The purchase's type, date and amount are repeated on each nominee
// row, copied from the purchase at the time the nominees are written.
const dao::RowMap<NkNominee>& NkNominee::rowMap()
{
    using N = NkNominee;
    static const dao::RowMap<N> map = dao::RowMap<N>()
                                          .add("Agnt_Sno", &N::agntSno)
                                          .add("Indv_Sno", &N::indvSno)
                                          .add("Trans_Sno", &N::transSno)
                                          .add("NK_SNO", &N::sno)
                                          .add("NK_A1Title", &N::a1Title)
                                          .add("NK_A1Name", &N::name, {.maxChars = 35})
                                          .add(recDate("NK_A1Dob", &N::dob, true))
                                          .add("NK_A1Add1", &N::add1, {.maxChars = 30})
                                          .add("NK_A1Add2", &N::add2, {.maxChars = 30})
                                          .add("NK_A1Add3", &N::add3, {.maxChars = 30})
                                          .add("NK_A1Add4", &N::add4, {.maxChars = 30})
                                          .add("NK_A1City", &N::city)
                                          .add("NK_A1State", &N::state)
                                          .add("NK_A1Pin", &N::pin, {.maxChars = 6})
                                          .add("NK_A1Phone", &N::phone, {.maxChars = 14})
                                          .add("NK_A1Fax", &N::fax, {.maxChars = 15})
                                          .add("NK_A1Mobile", &N::mobile, {.maxChars = 15})
                                          .add("NK_Relation", &N::relation)
                                          .add("NK_Amount", &N::amount)
                                          .add("NK_Type", &N::type)
                                          .add(recDate("NK_Date", &N::date))
                                          .add("NK_Relate", &N::relate)
                                          .add("NG_Name", &N::guardianName, {.maxChars = 30})
                                          .add("NG_Relation", &N::guardianRelation)
                                          .add("NG_Add1", &N::guardianAdd1, {.maxChars = 30})
                                          .add("NG_Add2", &N::guardianAdd2, {.maxChars = 30})
                                          .add("NG_Add3", &N::guardianAdd3, {.maxChars = 30})
                                          .add("NG_Add4", &N::guardianAdd4, {.maxChars = 30})
                                          .add("NG_Title", &N::guardianTitle)
                                          .add(recDate("Nomi_From", &N::from, true))
                                          .add(recDate("Nomi_Upto", &N::upto, true));
    return map;
}

std::vector<NkNominee> NkNominee::ofPurchase(dao::Database& db, std::int32_t transSno)
{
    // NK_SNO is the count writeNominees starts at 1 for each purchase, so the nominees come back
    // in the order they were entered.
    return rowsOf(db, "SELECT * FROM NscKvpNomination WHERE Trans_Sno = ? ORDER BY NK_SNO", transSno, rowMap());
}

// A transfer keeps the branch on both sides of the move, and for the old one its name as well. No
// column here numbers the transfers of a purchase, which is why removeTransfer has to pick one by
// position.
const dao::RowMap<NkTransfer>& NkTransfer::rowMap()
{
    using T = NkTransfer;
    static const dao::RowMap<T> map = dao::RowMap<T>()
                                          .add("Agnt_Sno", &T::agntSno)
                                          .add("Indv_Sno", &T::indvSno)
                                          .add("Trans_Sno", &T::transSno)
                                          .add("Brnc_SnoOld", &T::brncSnoOld)
                                          .add("Brnc_NameOld", &T::brncNameOld, {.maxChars = 45})
                                          .add("Brnc_SnoNew", &T::brncSnoNew)
                                          .add(recDate("NK_Date", &T::nkDate))
                                          .add("NK_Reason", &T::reason, {.maxChars = 255})
                                          .add(recDate("Trans_Date", &T::transDate));
    return map;
}

// Walks the table itself instead of running a sorted query, because removeTransfer counts in this
// same order. Sorting the list here would make a position taken from it point to a different row
// there.
std::vector<NkTransfer> NkTransfer::ofPurchase(dao::Database& db, std::int32_t transSno)
{
    std::vector<NkTransfer> out;
    dao::Recordset rs = db.openRecordset(data::tables::NscKvpTransferBranch().name, dao::RecordsetType::Table);
    try {
        eachOfPurchase(rs, transSno, [&out](dao::Recordset& r) {
            rowMap().read(r, out.emplace_back());
            // True keeps the walk going to the end of the table, so all of the purchase's
            // transfers are collected.
            return true;
        });
    } catch (...) {
        rs.close();
        throw;
    }
    rs.close();
    return out;
}

// The new row goes to the end of the table, so it comes last in NkTransfer::ofPurchase and the
// positions of earlier transfers stay as they were.
void appendTransfer(dao::Database& db, const NkTransfer& rec)
{
    appendRow(db, data::tables::NscKvpTransferBranch(), NkTransfer::rowMap(), rec);
}

// `nth` counts from 0 among this purchase's rows only. With stored rows for purchases 7, 9, 7,
// asking for purchase 7 and position 1 deletes the third row. If the purchase has too few rows,
// nothing is deleted and the result is false. Later transfers move down one position after a
// removal, so a list read earlier no longer matches.
bool removeTransfer(dao::Database& db, std::int32_t transSno, std::size_t nth)
{
    const dao::TableDesc& desc = data::tables::NscKvpTransferBranch();
    data::record_detail::needTransaction(db, desc, "delete");
    dao::Recordset rs = db.openRecordset(desc.name, dao::RecordsetType::Table);
    bool removed = false;
    try {
        std::size_t seen = 0;
        eachOfPurchase(rs, transSno, [&](dao::Recordset& r) {
            // Compares the count before raising it, so position 0 matches the first row visited.
            if (seen++ != nth) return true;
            r.deleteRecord();
            removed = true;
            // Ends the walk at once: the current row has just been deleted, and nothing more is to
            // be read from it.
            return false;
        });
    } catch (...) {
        rs.close();
        throw;
    }
    rs.close();
    return removed;
}

// Stores `rec` as given and draws no number: the caller sets NK_Sno, which
// purchaseWriteCertificates draws once and then counts up for each further row.
void appendCertificate(dao::Database& db, const NkCertificate& rec)
{
    appendRow(db, data::tables::NscKvpBookIssue(), NkCertificate::rowMap(), rec);
}

// The caller sets NK_SNO here too, and must have cleared the purchase's old nominees first, as
// this only adds.
void appendNominee(dao::Database& db, const NkNominee& rec)
{
    appendRow(db, data::tables::NscKvpNomination(), NkNominee::rowMap(), rec);
}

}  // namespace kd::schemes::nsckvp
