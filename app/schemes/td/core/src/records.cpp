/*
 * Maps the FD_Main columns to FDAccount fields and derives an account's maturity, interest and
 * drawn state. rowMap() feeds record(), which find() reads through and the pass update writes
 * through, so a column added to the map reaches both. The other functions return a result and
 * leave storing it to the caller.
 */
#include <td/records.h>

#include <kd/data/record_columns.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_interest.h>
#include <kd/data/tables.h>

namespace kd::schemes::td {

using data::recDate;

// Columns are tied to members by name, and the interest drawing lookup picks its subset by the
// same names, so a renamed column has to change there as well.
const dao::RowMap<FDAccount>& FDAccount::rowMap()
{
    using A = FDAccount;
    static const dao::RowMap<A> map = dao::RowMap<A>()
                                          .add("FD_IdNo", &A::fdId)
                                          .add("Agnt_Sno", &A::agntSno)
                                          .add("Indv_Sno", &A::indvSno)
                                          .add("Brnc_Sno", &A::brncSno)
                                          .add("Acnt_No", &A::acntNo, {.maxChars = 12})
                                          .add("Acnt_Type", &A::acntType)
                                          .add(recDate("Open_Date", &A::openDate, true))
                                          .add(recDate("Pass_Date", &A::passDate, true))
                                          .add("FD_Amt", &A::fdAmt)
                                          .add("Depo_By", &A::depoBy)
                                          .add("Chk_No", &A::chkNo, {.maxChars = 12})
                                          .add(recDate("Chk_Date", &A::chkDate, true))
                                          .add("Chk_Bank", &A::chkBank, {.maxChars = 30})
                                          .add("FD_Code", &A::fdCode)
                                          .add("Status", &A::status)
                                          .add(recDate("Wdrl_Date", &A::wdrlDate, true))
                                          .add("Wdrl_Amt", &A::wdrlAmt)
                                          .add(recDate("IntDate_Upto", &A::intDateUpto, true))
                                          .add("Int_Bal", &A::intBal)
                                          .add("Mat_IntBal", &A::matIntBal)
                                          .add("Bank_Sno", &A::bankSno)
                                          .add("Book_No", &A::bookNo, {.maxChars = 20})
                                          .add("Rcpt_No", &A::rcptNo, {.maxChars = 20})
                                          .add("FD_NARRATION", &A::narration, {.maxChars = 255});
    return map;
}

const data::Record<FDAccount>& FDAccount::record()
{
    static const data::Record<FDAccount> accounts(data::tables::FD_Main(), rowMap(), {}, "O_FD_IdNO");
    return accounts;
}

// On false the caller treats the account as absent, as the pass update does.
bool FDAccount::find(dao::Database& db, std::int32_t fdId, FDAccount& out)
{
    return record().find(db, {dao::Variant(fdId)}, out);
}

// The term counts years and goes on as months: 5 becomes 60.
dao::Date FDMaturityDate(dao::Date base, int term)
{
    // Whole months keep the day or fall back to the month's last day: 29/02 -> 28/02.
    return data::rules::TermMaturityDate(base, 12 * term);
}

// The account's wdrlDate has to be set beforehand, since it goes into the calculation. The base is
// the pass date, or the opening date while the account is not passed.
dao::Currency FDAccountMatIntBal(const FDAccount& account, dao::Date base)
{
    return data::rules::FDMatIntBal(base.dateOnly(), static_cast<std::uint8_t>(account.fdCode), account.fdAmt,
                                    account.intBal, account.intDateUpto, account.wdrlDate);
}

bool FDInterestWithdrawn(dao::Database& db, const FDAccount& account)
{
    // A set IntDate_Upto answers without a query; only when it is zero are the drawings looked up
    // by fdId, so either sign is enough.
    return !account.intDateUpto.isZero() || data::rules::InterestDrawn(db, data::rules::SchemeCode::FD, account.fdId);
}

}  // namespace kd::schemes::td
