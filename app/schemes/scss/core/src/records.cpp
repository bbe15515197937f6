#include <scss/records.h>

#include <dao/error.h>

#include <kd/data/record_columns.h>
#include <kd/data/tables.h>

#include <dao/text.h>

namespace kd::schemes::scss {

using data::recDate;

namespace {

dao::ColumnRule<std::string> scssText(const char* column, int flags = 0)
{
    return data::recText(data::tables::SCSS_MAIN(), column, flags);
}

}  // namespace

const dao::RowMap<SCSSAccount>& SCSSAccount::rowMap()
{
    using A = SCSSAccount;
    static const dao::RowMap<A> map = dao::RowMap<A>()
                                          .add("SCSS_IdNo", &A::scssId)
                                          .add("Agnt_Sno", &A::agntSno)
                                          .add("Indv_Sno", &A::indvSno)
                                          .add("Brnc_Sno", &A::brncSno)
                                          .add("Acnt_No", &A::acntNo, scssText("Acnt_No", dao::col::Trim))
                                          .add("Book_No", &A::bookNo, scssText("Book_No"))
                                          .add("Rcpt_No", &A::rcptNo, scssText("Rcpt_No"))
                                          .add("Acnt_Type", &A::acntType)
                                          .add(recDate("Open_Date", &A::openDate, true))
                                          .add(recDate("Pass_Date", &A::passDate, true))
                                          .add("SCSS_Amt", &A::scssAmt)
                                          .add("Depo_By", &A::depoBy)
                                          .add("Chk_No", &A::chkNo, scssText("Chk_No"))
                                          .add(recDate("Chk_Date", &A::chkDate, true))
                                          .add("Chk_Bank", &A::chkBank, scssText("Chk_Bank"))
                                          .add(recDate("Mat_Date", &A::matDate, true))
                                          .add("Mat_Amt", &A::matAmt)
                                          .add(recDate("AcMat_Date", &A::acMatDate, true))
                                          .add("AcMat_Amt", &A::acMatAmt)
                                          .add("Status", &A::status)
                                          .add(recDate("IntDate_Upto", &A::intDateUpto, true))
                                          .add("Int_Bal", &A::intBal)
                                          .add("Bank_Sno", &A::bankSno)
                                          .add(recDate("Retire_Date", &A::retireDate, true))
                                          .add("Retire_Type", &A::retireType)
                                          .add("Indv_Age", &A::indvAge)
                                          .add(recDate("LstExtn_From", &A::lstExtnFrom, true))
                                          .add("Extn_Yrs", &A::extnYrs)
                                          .add(recDate("ExtMat_Date", &A::extMatDate, true))
                                          .add(recDate("ExtOn_Date", &A::extOnDate, true))
                                          .add("SCSS_NARRATION", &A::narration, scssText("SCSS_NARRATION"));
    return map;
}

const data::Record<SCSSAccount>& SCSSAccount::record()
{
    static const data::Record<SCSSAccount> accounts(data::tables::SCSS_MAIN(), rowMap(), {}, "O_SCSS_IdNO");
    return accounts;
}

bool SCSSAccount::find(dao::Database& db, std::int32_t scssId, SCSSAccount& out)
{
    return record().find(db, {dao::Variant(scssId)}, out);
}

SCSSAccount SCSSAccount::onFile(dao::Database& db, std::int32_t scssId, const char* who)
{
    SCSSAccount a;
    if (!find(db, scssId, a))
        dao::raise(dao::err::NoCurrentRecord, who, "SCSS account " + std::to_string(scssId) + " is not in the file.");
    return a;
}

}  // namespace kd::schemes::scss
