#include <rd/pass_update.h>

#include <rd/rd_posting_util.h>

#include <kd/data/rules_listcodes.h>

#include <cctype>

namespace kd::rd {

namespace {

std::string trimmedPassText(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The account number's leading digits as a number (sorting); 0 without any.
double leadingAccountNumber(const std::string& text)
{
    double n = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The maturity date of a term starting on `start`, moved on by the
// account's extension years and deposit gaps as those postings moved it.
dao::Date maturityKeepingMoves(dao::Date start, int extnYears, int gapMonths)
{
    return posting::moveMaturity(dao::dateAdd("d", -1, dao::dateAdd("yyyy", 5 + extnYears, start)), gapMonths);
}

}  // namespace

clsRDPassUpdt::clsRDPassUpdt(dao::Database db) : db_(std::move(db)) {}

void clsRDPassUpdt::init(std::int32_t rdId) { rdId_ = rdId; }

void clsRDPassUpdt::RDPassUpdt(dao::Date passDate, const std::string& acntNo, const std::string& cardNo)
{
    using namespace posting;
    const dao::Date pass = passDate.dateOnly();
    dao::inTransaction(db_.workspace(), [&] {
        const RDAccount acc = accountRow(db_, rdId_);
        refuseUnlessOpen(acc);
        const std::int32_t openingId = static_cast<std::int32_t>(acc.openingTranId);
        const std::int64_t deno = acc.deno.units() / dao::Currency::Scale;
        const int extnYears = static_cast<int>(acc.extnYrs);
        // The term cannot start before the account was opened.
        if (pass.isZero() || pass < acc.openDate) throw RDPostingRefused("Pass Date is not valid");
        dao::Recordset opening = db_.openRecordset("SELECT Tran_Amt FROM RD_Tran WHERE Tran_Idno = ? AND RD_Idno = ?",
                                                   dao::RecordsetType::Snapshot, dao::opt::None, {openingId, rdId_});
        if (opening.eof()) throw RDPostingRefused("The opening deposit of the account is not on file.");
        const dao::Currency openingAmt = curOf(opening.value("Tran_Amt"));
        opening.close();

        const std::string number = trimmedPassText(acntNo);
        db_.execute("UPDATE RD_Tran SET Tran_Date = ?, For_Mnth = ? WHERE Tran_Idno = ?", dao::opt::FailOnError,
                    {pass, data::rules::GetRDForMnth(pass, dao::Currency::fromWhole(deno), openingAmt, 0), openingId});
        db_.execute("UPDATE RD_Main SET Status = 1, Pass_Date = ?, Acnt_No = ?, iAcnt_No = ?, Card_No = ?"
                    " WHERE RD_IdNo = ?",
                    dao::opt::FailOnError,
                    {pass, number, leadingAccountNumber(number), trimmedPassText(cardNo), rdId_});
        // Due date and counters from the deposits, now counted from the pass date.
        rewriteAccountFromDeposits(db_, rdId_);
        const RDDerived d = DeriveRDAccount(db_, rdId_);
        db_.execute("UPDATE RD_Main SET Mat_Date = ? WHERE RD_IdNo = ?", dao::opt::FailOnError,
                    {maturityKeepingMoves(pass, extnYears, d.gapMonths), rdId_});
    });
}

void clsRDPassUpdt::RDDeletePass()
{
    using namespace posting;
    dao::inTransaction(db_.workspace(), [&] {
        const RDAccount acc = accountRow(db_, rdId_);
        refuseUnlessOpen(acc);
        const std::int32_t openingId = static_cast<std::int32_t>(acc.openingTranId);
        const dao::Date open = acc.openDate;
        const int extnYears = static_cast<int>(acc.extnYrs);
        const std::int64_t deno = acc.deno.units() / dao::Currency::Scale;
        dao::Recordset opening = db_.openRecordset("SELECT Tran_Amt FROM RD_Tran WHERE Tran_Idno = ? AND RD_Idno = ?",
                                                   dao::RecordsetType::Snapshot, dao::opt::None, {openingId, rdId_});
        if (opening.eof()) throw RDPostingRefused("The opening deposit of the account is not on file.");
        const dao::Currency openingAmt = curOf(opening.value("Tran_Amt"));
        opening.close();
        // The opening deposit pays from the opening month again.
        db_.execute("UPDATE RD_Tran SET Tran_Date = ?, For_Mnth = ? WHERE Tran_Idno = ? AND RD_Idno = ?",
                    dao::opt::FailOnError,
                    {open, data::rules::GetRDForMnth(open, dao::Currency::fromWhole(deno), openingAmt, 0), openingId,
                     rdId_});
        db_.execute("UPDATE RD_Main SET Status = 0, Pass_Date = ?, Acnt_No = '0', iAcnt_No = 0 WHERE RD_IdNo = ?",
                    dao::opt::FailOnError, {dao::Date(), rdId_});
        // As for an account just opened: the term and the due date from Open_Date.
        rewriteAccountFromDeposits(db_, rdId_);
        const RDDerived d = DeriveRDAccount(db_, rdId_);
        db_.execute("UPDATE RD_Main SET Mat_Date = ? WHERE RD_IdNo = ?", dao::opt::FailOnError,
                    {maturityKeepingMoves(open, extnYears, d.gapMonths), rdId_});
    });
}

}  // namespace kd::rd
