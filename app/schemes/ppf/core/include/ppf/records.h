#pragma once
// A PPF account (PPF_Main), one of its transactions (PPF_Tran) and one of its
// financial years (PPF_FinYr) as records: their columns and Null rules are
// declared once here, and every reader and writer of a whole row goes
// through them.
//
// Null rules: a number, an amount or a text read from Null is 0 or empty, a
// date the zero date (its time dropped). Every date holding the zero date is
// written back as Null. A transaction's cheque number and bank are written as
// Null when empty (cash), and its non-interest-bearing part as Null when 0.
// Pnlt_Amt of a transaction is a Single: money to the paisa.

#include <ppf/ledger_rules.h>

#include <kd/data/databases.h>
#include <kd/data/record.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::ppf {

struct PPFAccount {
    std::int32_t ppfId = 0;          // PPF_Idno, drawn when the account is added
    std::int32_t agntSno = 0;
    std::int32_t indvId = 0;         // Indv_Idno: the subscriber
    std::string ledgerFolio;         // Ldgr_FoNo
    std::string acntNo;
    std::int32_t brncSno = 0;
    dao::Date openDate;
    dao::Date matDate;               // the first maturity plus five years per extension
    dao::Date passDate;
    dao::Currency openAmt;
    dao::Currency matAmt;
    dao::Currency totAmt;            // the latest year's closing balance
    dao::Currency nonIntBarBal;      // deposits above the ceiling, earning nothing
    std::int32_t noOfUse = 0;        // postings made
    std::int32_t noofExtn = 0;
    dao::Date lstExtDate;
    std::string extType;             // "1D/2W/"
    std::int32_t acntStatus = 0;     // data::rules::AcntStatus
    double acntType = 0;             // Single
    double srvType = 0;              // Single
    dao::Currency preMatAmt;
    dao::Date preMatDate;
    dao::Currency miscTDr;
    dao::Currency miscTCr;
    std::int32_t loanPoss = 0;       // 1 a loan running, 2 repaid
    dao::Date loanStDate;
    dao::Date lstRepayDate;          // last repayment within 36 months
    dao::Currency loanAmt;
    dao::Currency balAmt;            // loan outstanding
    dao::Currency lstPayBalAmt;      // outstanding after the last repayment within 36 months
    dao::Currency intBal;            // loan interest, in loan units (1200 a rupee)
    std::int32_t intPayCnt = 0;
    dao::Date intDudDate;            // loan interest charged up to
    dao::Currency miscTotLnDr;
    dao::Currency miscTotLnCr;
    std::string narration;           // PPF_NARRATION

    // The extension fields as the deposit rules read them.
    ExtensionState extension() const { return {matDate, noofExtn, extType}; }

    static const dao::RowMap<PPFAccount>& rowMap();
    // Keyed by PPF_Idno; a new account's number is the largest plus one.
    static const data::Record<PPFAccount>& record();
    // The account `ppfId` of `db`; false when there is none.
    static bool find(dao::Database& db, std::int32_t ppfId, PPFAccount& out);
    // The ids of the holder's accounts (of agent `agntSno` when above 0), by id.
    static std::vector<std::int32_t> idsOfHolder(dao::Database& db, std::int32_t indvId, std::int32_t agntSno);
    // The ids of every account (of agent `agntSno` when above 0), by id.
    static std::vector<std::int32_t> idsOfAgent(dao::Database& db, std::int32_t agntSno);
    // The ids of the accounts numbered `acntNo` (of agent `agntSno` when above 0), by id.
    static std::vector<std::int32_t> idsOfNumber(dao::Database& db, const std::string& acntNo, std::int32_t agntSno);
};

struct PPFTransaction {
    std::int32_t ppfId = 0;
    std::int32_t tranId = 0;         // Tran_Idno, drawn when the row is added
    dao::Date tranDate;
    dao::Currency tranAmt;
    dao::Currency editAmt;
    bool reCalInt = false;
    dao::Currency nonIntBarAmt;      // the part above the ceiling; Null when 0
    std::int32_t tranType = 0;       // data::rules::PPFTranType
    dao::Currency pnltAmt;           // Single
    std::int32_t depoBy = 0;         // deposit mode: 2 cash, 3 cheque...
    std::optional<std::string> chkNo;    // Null for cash
    dao::Date chkDate;
    std::optional<std::string> chkBank;  // Null for cash
    dao::Currency chkAmt;
    std::string narration;
    std::string finYear;             // Fin_Year
    bool machGen = false;            // a year-end row the engine re-makes
    std::string chlnNo;
    dao::Date chlnDate;
    std::int32_t bankSno = 0;
    bool isDisHonoured = false;
    dao::Date disHonouredDate;

    static const dao::RowMap<PPFTransaction>& rowMap();
    // Keyed by Tran_Idno; a new row's number is the largest plus one.
    static const data::Record<PPFTransaction>& record();
    static bool find(dao::Database& db, std::int32_t tranId, PPFTransaction& out);
    // The account's transactions by date, then by number.
    static std::vector<PPFTransaction> ofAccount(dao::Database& db, std::int32_t ppfId);
    // The same without the dishonoured ones, which count for nothing.
    static std::vector<PPFTransaction> countedOfAccount(dao::Database& db, std::int32_t ppfId);
};

struct PPFYear {
    std::int32_t tranId = 0;         // a default year made good: the posting that did it
    std::int32_t ppfId = 0;
    dao::Date finYearB;              // 1 April
    dao::Date finYearE;              // 31 March
    std::int32_t depoCnt = 0;
    dao::Currency openBal;
    dao::Currency depoAmt;           // interest-bearing deposits (a made-good default year: the minimum)
    dao::Currency depoInt;           // the year's interest, whole rupees
    dao::Currency intDed;            // loan interest deducted, whole rupees
    dao::Date wdrlDate;
    dao::Currency wdrlAmt;
    std::int16_t pnltAmt = 0;        // default fee of a made-good year, whole rupees
    dao::Currency closeBal;
    dao::Currency loanAvail;
    dao::Currency loanRepay;
    dao::Currency miscTDr;
    dao::Currency miscTCr;
    bool isForzenCB = false;         // Close_Bal set by hand; kept as stored
    dao::Currency forzenLoanBal;

    // The amounts the closing-balance formula takes.
    YearAmounts amounts() const;

    static const dao::RowMap<PPFYear>& rowMap();
    // Keyed by PPF_Idno and FinYearB; the caller gives both.
    static const data::Record<PPFYear>& record();
    static bool find(dao::Database& db, std::int32_t ppfId, dao::Date finYearB, PPFYear& out);
    // The account's years by FinYearB.
    static std::vector<PPFYear> ofAccount(dao::Database& db, std::int32_t ppfId);
    // The account's latest year; false when it has none.
    static bool latest(dao::Database& db, std::int32_t ppfId, PPFYear& out);
};

// Which years a span of the ledger counts: every stored year unless it is
// narrowed to the accounts on file, one holder's, one family's or one agent's.
struct PPFYearSpanOf {
    bool accountsOnFile = false;  // only the years of accounts PPF_Main holds
    std::int32_t holder = -1;     // Indv_Idno of the accounts (-1: any)
    bool holderOnFile = false;    // the holder (or family) as a client on file
    std::int32_t family = -1;     // Fmly_Sno of the holders (-1: any)
    std::int32_t agent = 0;       // Agnt_Sno of the accounts (0: any)
};
// The first year's start, the last year's start and the latest end.
struct PPFYearSpan {
    dao::Date firstStart, lastStart, lastEnd;
};
// None without a year.
std::optional<PPFYearSpan> PPFLedgerYearSpan(dao::Database& db, const PPFYearSpanOf& of);

}  // namespace kd::schemes::ppf
