#pragma once
// Sorvik: the common runtime object every part of the program creates for
// itself. It retries database steps that fail on another user's lock, wraps
// the table-definition and recordset chores the program repeats, tests and
// builds paths, and carries the value, text, date and array routines the
// program's callers were written against (True is -1, positions are 1-based,
// Null and Empty behave as the callers expect).
//
// Members keep the names the callers use. Arguments that callers pass as
// "any value" are dao::Variant; an omitted optional Variant is std::nullopt
// where omission and an Empty value differ.

#include <sorvik/vbarray.h>

#include <dao/dao.h>
#include <dao/error.h>
#include <dao/value.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sorvik {

// Message-box styles and answers, with the platform's numbers, for the hook
// through which the library asks the user.
namespace msgbox {
constexpr int OKOnly = 0;
constexpr int OKCancel = 1;
constexpr int AbortRetryIgnore = 2;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
constexpr int ButtonsMask = 0x0F;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
constexpr int IconMask = 0xF0;
constexpr int DefaultButton1 = 0;
constexpr int DefaultButton2 = 256;
constexpr int DefaultButton3 = 512;
constexpr int DefaultMask = 0xF00;

constexpr int OK = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace msgbox

// Shows `text` under `title` with the buttons, icon and default button of
// `style` and returns the answer (msgbox::OK ... msgbox::No).
using MessageHook = std::function<int(const std::string& text, const std::string& title, int style)>;

// The answer a box gets when nobody can be asked: the button that gives up
// (Cancel, Abort, No or OK), never one that repeats.
int giveUpAnswer(int style);

// A value of a profile (INI) file: section and key names without regard to
// case, blanks around them and around the value ignored, one pair of
// enclosing quotes removed; nullopt when the file, the section or the key is
// missing.
std::optional<std::string> readProfileString(const std::filesystem::path& file, const std::string& section,
                                             const std::string& key);

// Title of the library's own message boxes.
inline constexpr const char* kLibraryTitle = "Sorvik";

class LibRemote {
public:
    LibRemote();

    // ---- object, configuration, lock retry ----------------------------------
    dao::Date dRunDate() const { return dRunDate_; }
    void setDRunDate(dao::Date d) { dRunDate_ = d; }
    const std::string& sQuorvel() const { return sQuorvel_; }
    dao::Workspace gwspMain() const { return gwspMain_; }
    void setGwspMain(dao::Workspace ws) { gwspMain_ = std::move(ws); }

    // The three arguments are accepted for the callers' sake and ignored.
    void InitConst(const std::optional<bool>& bMode = std::nullopt, const std::string& sLogFileName = {},
                   const std::string& sPackageName = {});
    // Loads the lock-retry values from section LOCK_VALUE of the profile file
    // `AppINI` in folder `AppPath` (blank: the library's folder and "QConfigSys.INI").
    void InitConfigPath(const std::string& AppPath = {}, const std::string& AppINI = "QConfigSys.INI");

    std::int16_t nWaitInterval() const { return nWaitInterval_; }
    std::int16_t nWaitCounter() const { return nWaitCounter_; }
    const std::string& sConfigPath() const { return sConfigPath_; }
    const std::string& sConfigINI() const { return sConfigINI_; }

    // 1: a locking error, waited, try again; 2: a locking error, tries used
    // up; 0: not a locking error (iCount untouched).
    std::int16_t IsLockingError(std::int32_t ErrNumber, std::int16_t& iCount);
    // Waits nWaitInterval seconds and counts the try; False at once when
    // iCount has reached nWaitCounter.
    bool ErrWait(std::int16_t& iCount);
    static bool isLockingErrorNumber(std::int32_t number);

    // The clock (date and time to whole seconds) and the pause that ErrWait
    // uses; tests replace them so a wait costs no time.
    std::function<dao::Date()> clock;
    std::function<void(int milliseconds)> sleeper;
    // The user's answers to the library's message boxes; default: no box,
    // the give-up answer (see giveUpAnswer).
    MessageHook messageBox;

    // True: opened (exclusively when bOpenMode is True). False: the file is
    // held exclusively or in use by another user (3356, 3045), oDataBase left
    // unchanged. Other errors are raised again with source "LanOpenDataBase".
    bool LanOpenDataBase(dao::Database& oDataBase, const std::string& sDBName,
                         const dao::Variant& bOpenMode = dao::Variant(),
                         const dao::Variant& nWaitSeconds = dao::Variant());
    void LANOpenRecordset(dao::Database& db, dao::Recordset& tbl, const std::string& sTableName,
                          dao::RecordsetType nType = dao::RecordsetType::Dynaset, int nOptions = 0,
                          const dao::Variant& nLockEdit = dao::Variant());
    void LANAddNew(dao::Recordset& tbl);
    void LANEdit(dao::Recordset& tbl);
    void LANUpdate(dao::Recordset& tbl);
    void LANDelete(dao::Recordset& tbl);
    void LANClose(dao::Recordset& tbl);

    // ---- database, table-definition and recordset utilities -----------------
    void FieldStuff(dao::TableDef& oTD, const std::string& sName, std::int16_t iType,
                    const dao::Variant& iSize = dao::Variant(), bool bAllowZeroLength = true);
    void OrderStuff(dao::TableDef& oTD, const std::string& sName, const std::string& sExpr, bool bPrimary,
                    bool bUnique, bool bIgnoreNulls = false);
    void Zap(dao::Database& dBase, const std::string& sTableName);
    void ZapTable(dao::Recordset& oTable);
    // True when the recordset has no row (or cannot be read); its position is kept.
    bool IsEmptyTable(dao::Recordset& oTable);
    std::string GetBookMark(dao::Recordset& oTable);
    void SetBookMark(dao::Recordset& tblCargo, const dao::Variant& vntBookMark);
    bool TempTableName(dao::Database& dbTemp, std::string& sTableName);
    // Closes the recordset and drops its table. Returns False when the user
    // gave up on a locked table (the table may still be there).
    bool CloseKillFile(dao::Database& dbParent, dao::Recordset& tbltable);
    // A new, empty table with the fields and indexes of sSourceTableName.
    // False on failure; a table it had begun is removed again.
    bool CreateEditTable(dao::Database& dbParent, const std::string& sTempTableName,
                         const std::string& sSourceTableName, const dao::Variant& sIndexExpr = dao::Variant());
    void CompactDb(const std::string& sSourceDb, const std::string& sDbPassword = {});
    void RefreshAttached(dao::Database& dbObject, const std::string& sDataPath, const std::string& sFileExtension);
    // Copies the table under the new name and drops the old one; a failure
    // leaves the old table whole and no copy behind.
    void ReNameTable(const std::string& sOldTableName, const std::string& sNewTableName, dao::Database& db);

    // ---- paths, files and file errors ----------------------------------------
    bool File(const std::string& sFileName);
    bool IsValidPath(const std::string& sDestPath, const std::string& sDefaultDrive);
    bool CreatePath(const std::string& sDestPath);
    std::int16_t DirExists(const std::string& sDirName);
    std::int16_t FileExists(const std::string& sFileName);
    // The user's choice for the file error `errNumber` (0 = none being
    // handled): 0 retry, 1 ignore, 2 cancel, 3 not a file error.
    std::int16_t FileErrors(std::int32_t errNumber = 0);
    std::string TmpFileName();

    // ---- text, number and value helpers --------------------------------------
    std::string StrZero(const dao::Variant& vNumber, std::int16_t nLen);
    std::string FDPicConv(const std::string& sPicStr, std::int16_t nFldDec);
    std::string STUFF(const std::string& sString, std::int16_t nStart, std::int16_t nDelete,
                      const std::string& sInsert);
    std::string cFldValueTrim(dao::Recordset& oTable, const std::string& cFieldName);
    std::string cFldValue(dao::Recordset& oTable, const std::string& cFieldName);
    std::string Null_NullStr(const dao::Variant& vValue);
    dao::Variant Null_Zero(const dao::Variant& vValue);
    dao::Variant Min(const dao::Variant& vValue1, const dao::Variant& vValue2);
    dao::Variant Max(const dao::Variant& vValue1, const dao::Variant& vValue2);
    dao::Variant MinVar(const dao::Variant& vValue1, const dao::Variant& vValue2);
    dao::Variant MaxVar(const dao::Variant& vValue1, const dao::Variant& vValue2);
    std::int16_t MinInt(std::int16_t iValue1, std::int16_t iValue2);
    std::int16_t Maxint(std::int16_t iValue1, std::int16_t iValue2);
    std::int32_t MaxLong(std::int32_t iValue1, std::int32_t iValue2);
    double MinDbl(double iValue1, double iValue2);
    double MaxDbl(double iValue1, double iValue2);
    // Gives an omitted argument (nullopt) its default.
    void Default(std::optional<dao::Variant>& vVar, const dao::Variant& vValue);
    std::string MakeQuotedString(const std::string& sInString);
    bool IsBlankDate(const dao::Variant& dDate);
    bool Q_IsVarDate(const dao::Variant& dDate);
    bool QEmpty(const dao::Variant& vString);
    std::int16_t Between(const dao::Variant& vExpValue, const dao::Variant& vExpLower, const dao::Variant& vExpUpper);
    std::string PadL(const std::string& cString, std::int16_t iLen, const std::string& sChar = " ");
    std::string PadR(const std::string& cString, std::int16_t iLen, const std::string& sChar = " ");
    std::string PadC(const std::string& cString, std::int16_t iLen, const std::string& sChar = " ");
    double Round(double fValue, std::int16_t iDecimals);
    dao::Currency RoundAmt(dao::Currency cAmount, std::uint8_t nRoundType, dao::Currency cToRs,
                           std::int16_t nDecimals);
    std::string GetFileExtn(const std::string& sPath, std::int16_t& nLastDotPos);
    // (text, sought) or (start, text, sought[, comparison 0 exact / 1 any case]).
    dao::Variant InStrRev(const dao::Variant& iStart_sString1, const std::string& sString1_sString2,
                          const std::optional<dao::Variant>& sString2 = std::nullopt,
                          const std::optional<dao::Variant>& iCompare = std::nullopt);

    // ---- date and financial-year helpers ------------------------------------
    dao::Date D1stMonth(dao::Date dDate);
    dao::Date DLastMonth(dao::Date dDate);
    dao::Date NextMonth(dao::Date dDate);
    dao::Date PrevMonth(dao::Date dDate);
    dao::Date NextYear(dao::Date dDate);
    dao::Date PrevYear(dao::Date dDate);
    std::int16_t LeapYear(std::int16_t iYear);
    dao::Date CalcFinYearB(dao::Date dFinYearB, dao::Date dCurrDate);
    std::string YYYY_YY(dao::Date dDate);

    // ---- array helpers -------------------------------------------------------
    void iAAdd(VbList<std::int32_t>& iArray, std::int32_t iNewElement);
    void lAAdd(VbList<std::int32_t>& iArray, std::int32_t iNewElement);
    void iAAddForInt(VbList<std::int16_t>& iArray, std::int16_t iNewElement);
    void fAADD(VbList<dao::Currency>& fArray, dao::Currency fNewElement);
    std::int16_t AAdd2D(VbTable& vArray, const std::vector<dao::Variant>& vArgv);
    std::int32_t iAScan(const VbList<std::int32_t>& aiTarget, std::int32_t vExpSearch);
    std::int16_t lAScan(const VbList<std::int32_t>& aiTarget, std::int32_t vExpSearch);
    std::int16_t iAScanForInt(const VbList<std::int16_t>& aiTarget, std::int16_t vExpSearch);
    std::int16_t AScan(const VariantList& aiTarget, const dao::Variant& vExpSearch);
    std::int16_t AScan2(const VbTable& aiTarget, const dao::Variant& vExpSearch, std::int16_t nColumn,
                        const std::optional<dao::Variant>& vExpr = std::nullopt, std::int16_t nFrom = 1);
    void lASort(VbList<std::int32_t>& cArray);
    bool ACopy(const ArrayVariant& aSource, ArrayVariant& aDestination);
    void A2DelShrink(ArrayVariant& vArray, std::int16_t nIndex);

private:
    std::string ReadLockValue(const std::string& key, const std::string& defaultText) const;
    int ask(const std::string& text, const std::string& title, int style);
    void RelinkTable(dao::TableDef& td, const std::string& folder, const std::string& extension,
                     const std::string& fileCode);

    std::int16_t nWaitInterval_ = 1;
    std::int16_t nWaitCounter_ = 5;
    std::string sConfigPath_;
    std::string sConfigINI_;
    dao::Date dRunDate_;
    std::string sQuorvel_;
    dao::Workspace gwspMain_;
};

// Runs `step` under the lock-retry protocol: a locking error with tries left
// waits and runs the same step again; any other error, or a locking error
// after the tries are used up, goes to the caller unchanged. `count` is the
// caller's try counter for the whole operation.
template <class Step>
void runWithLockRetry(LibRemote& lib, std::int16_t& count, Step&& step)
{
    for (;;) {
        try {
            step();
            return;
        } catch (const dao::Error& e) {
            if (lib.IsLockingError(e.number(), count) != 1) throw;
        }
    }
}

}  // namespace sorvik
