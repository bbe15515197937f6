#pragma once
// The client (individual) record and its update object over INDIVIDUAL of
// the agency file, with the companions a save keeps: the family member
// counts, the permanent address (INDV_PADD), a husband added from the form
// and the address-change history (INDV_OADD). The search of clients by name.

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <kd/data/record.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kd::masters {

class clsIndvData {
public:
    void init();
    // INDIVIDUAL's columns of the record. A date outside the valid range reads
    // as the base date and is written as Null; the birthday keys, the expiry
    // flag and the name-and-post-name column follow from the members.
    static const dao::RowMap<clsIndvData>& rowMap();
    // The columns a husband added from the form takes from his wife's record.
    static const dao::RowMap<clsIndvData>& sharedRowMap();
    // The permanent address (INDV_PADD), read with the record.
    static const dao::RowMap<clsIndvData>& permanentAddressMap();
    // INDIVIDUAL's rows as records; a new client's number comes from the counter.
    static const data::Record<clsIndvData>& record();
    // The quick entry's columns (a client added in passing): its particulars,
    // texts trimmed, with the search and birthday keys that follow from them.
    static const dao::RowMap<clsIndvData>& quickRowMap();
    // INDIVIDUAL's rows over the quick entry's columns alone; numbered as record().
    static const data::Record<clsIndvData>& quickRecord();
    // INDIVIDUAL's rows over the mailing address alone (four lines, phones,
    // city, locality), read with the name and group, which it never writes.
    static const data::Record<clsIndvData>& mailingRecord();

    std::int32_t nIndvSno = 0;
    std::int32_t nFmlySno = 0;
    std::int32_t nIndvHSno = 0;
    std::int16_t nFmlySnoId = 0;
    std::int16_t nIndvCatg1 = 0, nIndvCatg2 = 0, nIndvCatg3 = 0, nIndvCatg4 = 0, nIndvCatg5 = 0;
    std::int16_t nIndvTPol = 0;
    std::int16_t nIndvTtle = 0;
    std::string sIndvName, sIndvPostN, sIndvFNam, sIndvSex;
    std::int16_t nIndvRlgn = 0;
    std::string sIndvScheduleNo;
    bool bIndvAskECS = false;
    std::int32_t lngPECSIdNo = 0;
    std::string sIndvAdd1, sIndvAdd2, sIndvAdd3, sIndvAdd4;
    std::string sIndvPhnR, sIndvPhnO, sIndvMobil, sIndvPagNo, sIndvEMail, sIndvFaxNo;
    std::int16_t nIndvCity = 0, nCityLocat = 0, nIndvBPlac = 0, nReligion = 0, nIndvNatio = 0, nIndvOcc1 = 0;
    std::string sIndvOcc2, sIndvDsgn, sIndvSinc, sIndvINum;
    dao::Currency cIndvInPm;
    bool bIndvIcTx = false;
    std::string sIndvENam;
    dao::Currency cIndvDSer;
    std::string sIndvEdqu, sIndvPENm;
    dao::Date dIndvDob, dIndvDobAc, dIndvDoM;
    std::string sIndvDobMmDd, sIndvDobAcMmDd, sIndvDoMMmDd;
    dao::Date dIndvDoExp;
    std::string sIndvExpir;
    // Snapshots as loaded: a save compares them with the members above.
    std::int32_t npFmlySno = 0;
    std::int32_t npreFmlySno = 0;
    std::string sPrevIndvName, sPrevIndvPostNm;
    std::string soIndvAdd1, soIndvAdd2, soIndvAdd3, soIndvAdd4, soIndvPhnR, soIndvPhnO;
    std::int16_t noIndvCity = 0, noCityLocat = 0;
    std::string sIndvPAdd1, sIndvPAdd2, sIndvPAdd3, sIndvPAdd4, sIndvPPhnR, sIndvPPhnO;
    std::int16_t iCategory = 0;
    std::string sReference;
    std::string soIndvPAdd1, soIndvPAdd2, soIndvPAdd3, soIndvPAdd4, soIndvPPhnR, soIndvPPhnO;
    dao::Date dPreIndvDob, dPreIndvDobAc, dPreIndvDoM, dPreIndvDoExpr;
    std::string sTxtIndvSex;
    std::string sPanNo, sBankBranch, sBankAcnt, sEmail2, sIndvIdMark, sBankName, sEmpAdd;
    std::int16_t iAgeProof = -1;  // -1: none chosen, stored as 0
    std::int16_t iMrgStat = -1;
    bool addrModified = false;    // the form changed the permanent address
    bool isAddedHusband = false;  // the form added a husband for this individual
};

// The update object over INDIVIDUAL of an agency file. A number that names
// no row ends the program through the system-error box (1290). Engine errors
// reach the caller after the transaction has been rolled back.
//
// Update asks its questions (the duplicate notice, "Change Address" and
// "Post Changes in Address change File") before its one transaction, so no
// other workstation waits on the user.
class clsIndvUpdt {
public:
    clsIndvUpdt() = default;
    ~clsIndvUpdt();
    clsIndvUpdt(const clsIndvUpdt&) = delete;
    clsIndvUpdt& operator=(const clsIndvUpdt&) = delete;

    void init(dao::Database db);
    void Store(clsIndvData& data, std::uint8_t nAddorEdit, std::int32_t nIndvSno);
    void Update(clsIndvData& data, std::uint8_t nAddorEdit);
    // Refused, with "A/c(s) Exists Deletion not allowed" and nothing removed,
    // while the client holds any account of the scheme file; false then.
    bool Delete(clsIndvData& data);

private:
    struct AddrAnswer;
    AddrAnswer askAddrChange(const clsIndvData& d, std::uint8_t nAddorEdit) const;
    void postAddrChange(const clsIndvData& d, std::uint8_t nAddorEdit, const AddrAnswer& answer);
    void updtHusbandRow(clsIndvData& d);
    bool seekSno(std::int32_t sno);
    [[noreturn]] void missing(const char* method);

    dao::Database db_;
    dao::Recordset tbl_;
};

// A client's address before a change, kept in INDV_OADD under (client,
// effective date, kind: "M" mailing, "P" permanent); a second change of the
// same day overwrites that row. Joins the caller's transaction.
struct IndvOldAddress {
    std::int32_t nIndvSno = 0;
    std::string sIndvName;
    std::string lines[6];  // Add1 to Add4, PhnR, PhnO
    std::int16_t nIndvCity = 0, nCityLocat = 0;
};
void PostIndvOldAddress(dao::Database& db, const IndvOldAddress& was, dao::Date effective, const char* kind);

// The first scheme table of `scheme` that holds an account of client
// `indvSno` (any status), empty when none does. Tables the file lacks are
// passed over.
std::string IndividualAccountTable(dao::Database& scheme, std::int32_t indvSno);

// Another client stored under the same name and post name (case and blanks
// at either end aside) than `except`, or 0. The save asks it first. It reads
// only the candidates the name index gives, so a save costs the same however
// many clients the agency has.
std::int32_t FindSameIndividual(dao::Database& agent, const std::string& name, const std::string& postName,
                                std::int32_t except);
// Its query; parameters: the upper-cased trimmed name, that name followed by
// "!", " ", "!", the name again, the upper-cased trimmed post name.
inline constexpr const char* kSameIndividualQuery =
    "SELECT Indv_Sno FROM INDIVIDUAL WHERE ((Indv_Name >= ? AND Indv_Name < ?) OR (Indv_Name >= ? AND Indv_Name < ?))"
    " AND upper(trim(Indv_Name)) = ? AND upper(trim(ifnull(Indv_PostN, ''))) = ?";

// A Jet Like pattern (* ? # [..] [!..]) as a SQLite GLOB pattern of the same
// meaning; every other character matches itself.
std::string JetPatternToGlob(const std::string& jet);

// Serial and name of every client whose name contains `typed` in any letter
// case, Jet pattern characters keeping their meaning; the typed text is
// bound, never part of the query. Nothing for a blank text.
std::vector<std::pair<std::int32_t, std::string>> FindIndividualsByName(dao::Database& db, const std::string& typed);

}  // namespace kd::masters
