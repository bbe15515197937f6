#pragma once
// An RD account (RD_Main) and one of its transactions (RD_Tran) as records:
// their columns and Null rules are declared once here, and every reader and
// writer of a whole row goes through them.
//
// Null rules: a number, an amount or a text read from Null is 0 or empty, a
// date the zero date; the time of a stored date is dropped. The cheque
// date and the dishonour and receipt dates of a transaction are written
// back as Null when they hold nothing (no cheque, not dishonoured). The Single columns (Wdrl_Bal, Pnlt_Amt,
// Rebate_Amt) are money to the paisa.

#include <kd/data/databases.h>
#include <kd/data/record.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::rd {

struct RDAccount {
    std::int32_t agntSno = 0;
    std::int32_t indvSno = 0;
    std::int16_t brncSno = 0;
    std::int32_t rdId = 0;          // RD_IdNo, drawn when the account is added
    std::string cardNo;
    std::string acntNo;
    double iAcntNo = 0;             // the account number's leading digits, for sorting
    dao::Date openDate;
    dao::Date passDate;
    dao::Currency deno;             // Deno_Amt, whole rupees
    std::int32_t denoCnt = 0;       // instalments paid
    std::int32_t status = 0;        // data::rules::AcntStatus
    std::int32_t acntType = 0;
    dao::Currency regularBal;
    dao::Currency irregularBal;
    dao::Date matDate;
    dao::Currency matAmt;
    dao::Date acMatDate;            // closed on
    dao::Currency acMatAmt;
    std::int32_t openingTranId = 0; // Tran_IdNo: the opening deposit
    dao::Date fupDate;              // the next instalment's due date
    dao::Currency wdrlPoss;
    dao::Date wdrlDate;
    dao::Currency wdrlAmt;
    dao::Currency wdrlBal;          // Single
    dao::Date wdIntDate;
    dao::Currency wdIntBal;
    std::int32_t noOfInst = 0;
    std::int32_t lstInst = 0;
    dao::Currency instAmt;
    dao::Date lstExtnFrom;
    std::string extnType;
    std::int32_t extnYrs = 0;
    dao::Date dltCalc;
    dao::Date dltByUser;
    std::string narration;          // RD_NARRATION
    std::string scheduleNo;         // RD_Indv_SchduleNo

    static const dao::RowMap<RDAccount>& rowMap();
    // Keyed by RD_IdNo; a new account's number is the largest plus one.
    static const data::Record<RDAccount>& record();
    // The account `rdId` of `db`; false when there is none.
    static bool find(dao::Database& db, std::int32_t rdId, RDAccount& out);
};

// The account `rdId` of `db`; std::runtime_error when it is not on file.
RDAccount rdAccountOnFile(dao::Database& db, std::int32_t rdId);

// iAcnt_No of an account number: its leading digits as a number, 0 when it
// starts with none ("1234/A" gives 1234, "RD123" 0).
double RDNumericAcntNo(const std::string& acntNo);

struct RDTransaction {
    std::int32_t rdId = 0;          // RD_Idno
    std::int32_t tranId = 0;        // Tran_Idno, drawn when the row is added
    dao::Date tranDate;
    dao::Currency tranAmt;
    dao::Currency irregularAmt;
    std::int32_t tranType = 0;      // 1 deposit
    dao::Currency pnltAmt;          // Single
    dao::Currency rebateAmt;        // Single
    std::int32_t gapMnth = 0;
    std::int32_t depoBy = 0;        // deposit mode
    // Columns some rows leave Null (a repayment carries no month text, no
    // schedule, no collection due): an empty optional is written as Null,
    // and a Null reads as the plain default. The cheque texts and the bank
    // read Null as empty: cash stores "", a bank typed by hand -1.
    std::optional<std::string> chkNo;
    dao::Date chkDate;              // Null when not set
    std::optional<std::string> chkBank;
    std::optional<std::string> narration = std::string();
    std::optional<std::string> forMnth = std::string();
    std::int32_t formGrp = 0;       // the ASLAAS lot; 0 none
    std::optional<dao::Currency> oldTranAmt = dao::Currency();
    std::optional<std::int32_t> bankSno;
    std::optional<dao::Currency> dueCollection = dao::Currency();
    std::optional<dao::Currency> totalChequeAmount = dao::Currency();
    std::optional<bool> isPdc = false;
    dao::Date chqRecDate;           // Null when not set
    bool isDisHonoured = false;
    dao::Date disHonouredDate;      // Null when not dishonoured
    std::optional<std::string> scheduleNo = std::string();

    static const dao::RowMap<RDTransaction>& rowMap();
    // Keyed by Tran_Idno; a new row's number is the largest plus one.
    static const data::Record<RDTransaction>& record();
    static bool find(dao::Database& db, std::int32_t tranId, RDTransaction& out);
    // Every row of the account, dishonoured ones too, by date and number.
    static std::vector<RDTransaction> ofAccount(dao::Database& db, std::int32_t rdId);
};

// An advance cheque of an account (RDAdvChq). The deposit and return dates
// are written back as Null when they hold nothing.
struct RDAdvanceCheque {
    std::int32_t rdId = 0;
    std::int16_t brncSno = 0;
    std::string acntNo;
    dao::Date received;             // DateOfChqRec
    std::string bank;
    std::int16_t noOfChq = 0;       // cheques of the run it came in
    dao::Currency amount;
    std::int32_t chqNo = 0;
    dao::Date periodFrom;
    dao::Date periodTo;
    dao::Date dueDate;
    dao::Date chequeDate;
    bool deposited = false;         // it paid the deposit Tran_Idno
    dao::Date depositDate;
    std::uint8_t noOfMonths = 0;
    bool exhaust = false;           // the last cheque of the account's runs
    bool returned = false;
    dao::Date returnDate;
    std::int32_t tranId = 0;
    std::int32_t chqId = 0;         // Chq_Idno

    static const dao::RowMap<RDAdvanceCheque>& rowMap();
    // Found by nothing finer than the account; a new cheque's Chq_Idno is the largest plus one.
    static const data::Record<RDAdvanceCheque>& record();
    // The account's cheques ordered by `order` (columns of the table), then by due date.
    static std::vector<RDAdvanceCheque> ofAccount(dao::Database& db, std::int32_t rdId, const std::string& order = {});
};

// A lot of deposits handed in together (RD_Aslass_Grp), keyed by its
// number; the number is drawn by the caller over the lots and the deposits.
struct RDLot {
    std::int32_t formGrp = 0;
    dao::Date depoDate;
    dao::Currency tdsRate;
    std::int32_t agntSno = 0;
    std::int16_t brncSno = 0;
    std::uint8_t serial = 0;                  // Form_Grp_SrNo: the agent's lots of the day
    std::optional<std::int16_t> monthSerial;  // Form_Grp_Month_SrNo; Null when not given

    static const dao::RowMap<RDLot>& rowMap();
    static const data::Record<RDLot>& record();
    static bool find(dao::Database& db, std::int32_t formGrp, RDLot& out);
};

}  // namespace kd::schemes::rd
