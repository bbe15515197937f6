#pragma once
// A purchase of certificates (NscKvpTransaction), its certificates
// (NscKvpBookIssue), its further holders or guardian (NscKvpAccount) and its
// nominees (NscKvpNomination) as records: the columns and their Null rules
// are declared once here, and every whole-row read and write of these tables
// goes through them.
//
// Null rules: a number, an amount or a text read from Null is 0 or empty, a
// date the zero date. A certificate's number is written as Null when it has
// none; the zero date of a cheque, a birth or a nomination is written as Null.

#include <kd/data/record.h>
#include <kd/data/rules_codes.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp {

// Certificate names (GENE_HELP help type 21) and holding types (help type 18).
namespace CertName {
constexpr std::int16_t NSC = 2;
constexpr std::int16_t KVP = 3;
constexpr std::int16_t IVP = 4;  // sold and matured as a KVP
}  // namespace CertName
namespace CertType = data::rules::AcntType;
namespace DepositMode = data::rules::DepoMode;

// NK_RegNo holds this many characters; a longer number is refused, not cut.
inline constexpr std::size_t kRegNoChars = 10;

struct NkPurchase {
    std::int32_t transSno = 0;       // Trans_Sno, drawn when the purchase is added
    std::int32_t agntSno = 0;
    std::int32_t indvSno = 0;        // the subscriber
    std::int16_t type = 0;           // NK_Type: CertName
    std::int16_t year = 0;           // NK_Year: 0 for six years or none, else 5 or 10
    std::int16_t depositBy = 0;      // DepositMode
    dao::Currency amount;
    dao::Date date;                  // NK_Date, the purchase date
    std::int16_t nkSno = 0;          // NK_Sno, 0 on add
    std::string nkNarration;         // NK_Narration, never written by the purchase
    std::string chkNumb;
    dao::Date chkDate;
    std::string bankName;
    std::int16_t brncSno = 0;
    std::int16_t status = 1;         // data::rules::AcntStatus
    std::int16_t noOfPages = 0;      // certificates
    std::int16_t accountType = 0;    // NK_AccountType: CertType
    dao::Date maturityDate;
    std::int16_t nomination = 0;     // nominees written
    dao::Currency maturityAmount;
    dao::Currency totalAmount;
    std::int16_t report = 0;
    std::int16_t transfer = 0;
    std::int16_t convert = 0;
    std::int16_t prematurity = 0;
    dao::Currency prematAmt;
    dao::Date prematDate;
    std::string regNo;               // NK_RegNo
    std::int32_t bankSno = 0;
    std::string narration;           // NscKvp_NARRATION, the remark

    static const dao::RowMap<NkPurchase>& rowMap();
    // Keyed by Trans_Sno; a new purchase's number is the largest plus one.
    static const data::Record<NkPurchase>& record();
    static bool find(dao::Database& db, std::int32_t transSno, NkPurchase& out);
};

struct NkCertificate {
    std::int32_t agntSno = 0;
    std::int32_t indvSno = 0;
    std::int32_t transSno = 0;
    std::optional<std::string> pageNo;  // NK_PageNo, the certificate number; Null when none
    dao::Currency amount;
    std::int16_t value = 0;             // NK_Value
    std::int32_t nkSno = 0;             // NK_Sno, drawn over every purchase's certificates
    std::string rcpt;
    std::string bookNo;

    static const dao::RowMap<NkCertificate>& rowMap();
    // The purchase's certificates by serial.
    static std::vector<NkCertificate> ofPurchase(dao::Database& db, std::int32_t transSno);
};

// The further holders of a joint purchase (the first in the NK_A1 fields, the
// second in the BH_..._1 fields) or the guardian of a minor's (NK_A1 fields).
struct NkHolders {
    std::int32_t agntSno = 0;
    std::int32_t indvSno = 0;
    std::int32_t transSno = 0;
    std::int16_t a1Title = 0;
    std::string a1Name;
    dao::Date a1Dob;
    std::string a1Add1, a1Add2, a1Add3, a1Add4;
    std::int16_t a1City = 0;
    std::int16_t a1State = 0;
    std::string a1Pin, a1Phone, a1Fax, a1Pager;
    std::int16_t relation = 0;       // NK_Relation
    std::uint8_t title1 = 0;
    std::string name1;               // BH_Name_1
    dao::Date dob1;
    std::string add1_1, add2_1, add3_1, add4_1;
    std::uint8_t relation1 = 0;      // BH_Relation_1

    static const dao::RowMap<NkHolders>& rowMap();
    // Keyed by Trans_Sno: at most one row a purchase.
    static const data::Record<NkHolders>& record();
    static bool find(dao::Database& db, std::int32_t transSno, NkHolders& out);
};

struct NkNominee {
    std::int32_t agntSno = 0;
    std::int32_t indvSno = 0;
    std::int32_t transSno = 0;
    std::int16_t sno = 0;            // NK_SNO: 1, 2, ... within the purchase
    std::int16_t a1Title = 0;
    std::string name;                // NK_A1Name
    dao::Date dob;
    std::string add1, add2, add3, add4;
    std::int16_t city = 0;
    std::int16_t state = 0;
    std::string pin, phone, fax, mobile;
    std::int16_t relation = 0;       // NK_Relation, not the one the purchase keeps
    dao::Currency amount;            // the purchase's amount
    std::int16_t type = 0;           // the purchase's certificate name
    dao::Date date;                  // the purchase's date
    std::int16_t relate = 0;         // NK_Relate, the nominee's relation
    std::string guardianName;        // NG_...
    std::uint8_t guardianRelation = 0;
    std::string guardianAdd1, guardianAdd2, guardianAdd3, guardianAdd4;
    std::uint8_t guardianTitle = 0;
    dao::Date from;                  // Nomi_From
    dao::Date upto;                  // Nomi_Upto

    static const dao::RowMap<NkNominee>& rowMap();
    // The purchase's nominees by serial.
    static std::vector<NkNominee> ofPurchase(dao::Database& db, std::int32_t transSno);
};

// One move of a purchase to another branch (NscKvpTransferBranch): a row
// per transfer, in the order they were made.
struct NkTransfer {
    std::int32_t agntSno = 0;
    std::int32_t indvSno = 0;        // the purchase's holder
    std::int32_t transSno = 0;
    std::int16_t brncSnoOld = 0;     // the branch it left
    std::string brncNameOld;         // that branch's name then
    std::int16_t brncSnoNew = 0;     // the branch it went to
    dao::Date nkDate;                // the purchase date
    std::optional<std::string> reason;  // NK_Reason, never written: Null
    dao::Date transDate;

    static const dao::RowMap<NkTransfer>& rowMap();
    // The purchase's transfers in the order they were added (the table has
    // no key: its rows are read in their own order).
    static std::vector<NkTransfer> ofPurchase(dao::Database& db, std::int32_t transSno);
};

// Adds `rec` as a new row of the certificate, nominee or transfer table,
// which have no key of their own; inside the caller's write transaction only.
void appendCertificate(dao::Database& db, const NkCertificate& rec);
void appendNominee(dao::Database& db, const NkNominee& rec);
void appendTransfer(dao::Database& db, const NkTransfer& rec);
// Removes the purchase's `nth` transfer (0: the first added); false when it
// has none such. Inside the caller's write transaction only.
bool removeTransfer(dao::Database& db, std::int32_t transSno, std::size_t nth);

}  // namespace kd::schemes::nsckvp
