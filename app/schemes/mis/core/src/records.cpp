#include <mis/records.h>

#include <kd/data/record_columns.h>
#include <kd/data/tables.h>

#include <dao/text.h>

namespace kd::schemes::mis {

using data::recDate;

namespace {

dao::ColumnRule<std::string> text(const char* column, int flags = 0)
{
    return data::recText(data::tables::MIS_Main(), column, flags);
}

}  // namespace

const dao::RowMap<MISAccount>& MISAccount::rowMap()
{
    using A = MISAccount;
    static const dao::RowMap<A> map = dao::RowMap<A>()
                                          .add("MIS_IdNo", &A::misId)
                                          .add("Agnt_Sno", &A::agntSno)
                                          .add("Indv_Sno", &A::indvSno)
                                          .add("Brnc_Sno", &A::brncSno)
                                          .add("Acnt_No", &A::acntNo, text("Acnt_No", dao::col::Trim))
                                          .add("Book_No", &A::bookNo, text("Book_No"))
                                          .add("Rcpt_No", &A::rcptNo, text("Rcpt_No"))
                                          .add("Acnt_Type", &A::acntType)
                                          .add(recDate("Open_Date", &A::openDate, true))
                                          .add(recDate("Pass_Date", &A::passDate, true))
                                          .add("MIS_Amt", &A::misAmt)
                                          .add("Depo_By", &A::depoBy)
                                          .add("Chk_No", &A::chkNo, text("Chk_No"))
                                          .add(recDate("Chk_Date", &A::chkDate, true))
                                          .add("Chk_Bank", &A::chkBank, text("Chk_Bank"))
                                          .add(recDate("Mat_Date", &A::matDate, true))
                                          .add("Mat_Amt", &A::matAmt)
                                          .add(recDate("AcMat_Date", &A::acMatDate, true))
                                          .add("AcMat_Amt", &A::acMatAmt)
                                          .add("Status", &A::status)
                                          .add(recDate("IntDate_Upto", &A::intDateUpto, true))
                                          .add("Int_Bal", &A::intBal)
                                          .add("Bank_Sno", &A::bankSno)
                                          .add("MIS_NARRATION", &A::narration, text("MIS_NARRATION"));
    return map;
}

const data::Record<MISAccount>& MISAccount::record()
{
    static const data::Record<MISAccount> accounts(data::tables::MIS_Main(), rowMap(), {}, "O_MIS_IdNO");
    return accounts;
}

bool MISAccount::find(dao::Database& db, std::int32_t misId, MISAccount& out)
{
    return record().find(db, {dao::Variant(misId)}, out);
}

}  // namespace kd::schemes::mis
