#pragma once
// Errors of the database layer carry the engine's error number, a source and
// a description, so callers (and the lock-retry protocol) can test numbers.

#include <stdexcept>
#include <string>

namespace dao {

class Error : public std::runtime_error {
public:
    Error(int number, std::string source, std::string description);

    int number() const noexcept { return number_; }
    const std::string& source() const noexcept { return source_; }
    const std::string& description() const noexcept { return description_; }

private:
    int number_;
    std::string source_;
    std::string description_;
};

// Raise error `number` with the engine's standard description for it.
// `detail` fills the names in the description: the whole detail for a message
// naming one thing (the file of 3024, the table of 3010), else parts separated
// by '|' in the message's own order: 3260 and 3356 take "machine|user", 3189,
// 3261 and 3262 take "table|user|machine". A message naming nothing ignores
// the detail; an unknown number uses the detail as its description.
[[noreturn]] void raise(int number, const std::string& source, const std::string& detail = {});
// The engine's standard description of an error number, names left empty
// ("Could not find file ''."); "" when unknown.
std::string errorText(int number);
// The description with its names filled from `detail` as raise() does ("" when unknown).
std::string errorText(int number, const std::string& detail);

// Error numbers the program tests.
namespace err {
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int InvalidUseOfNull = 94;
constexpr int TableExclusiveOther = 3008;    // table opened exclusively by another user
constexpr int TableInUse = 3009;             // table in use, not lockable while opening
constexpr int InvalidArgument = 3001;
constexpr int ItemNotFoundInCollection = 3265;
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int FileNotFound = 3024;
constexpr int NotValidPassword = 3031;
constexpr int FileInUse = 3045;
constexpr int DatabaseCorrupt = 3049;        // database needs repair
constexpr int SyntaxError = 3075;
constexpr int UpdateWithoutEdit = 3020;
constexpr int FieldCannotBeNull = 3314;
constexpr int FieldTooSmall = 3163;          // value too large for the field
constexpr int FieldNotFound = 3265;
constexpr int TableExists = 3010;
constexpr int TableNotFound = 3078;
constexpr int ObjectExists = 3012;
constexpr int IndexExists = 3284;
constexpr int ZeroLengthNotAllowed = 3315;
constexpr int RecordDeleted = 3167;
constexpr int TableLockedExclusive = 3189;
constexpr int DataChanged = 3197;            // another user changed the data since Edit
constexpr int TableLockedOther = 3211;
constexpr int UpdateLocked = 3218;
constexpr int InvalidBookmark = 3159;
constexpr int OperationNotSupported = 3251;
constexpr int LockedOtherMachine = 3260;
constexpr int ExclusiveOtherMachine = 3261;
constexpr int NotLockableOtherMachine = 3262;
constexpr int FileAlreadyExclusive = 3356;
constexpr int CommitWithoutBegin = 3034;
constexpr int TransactionsNested = 3003;     // transactions nested too deep / refused
constexpr int CantOpenMoreTables = 3014;
constexpr int InvalidOperation = 3219;
constexpr int DatabaseReadOnly = 3027;
constexpr int QueryTooComplex = 3360;
constexpr int RecordIsDeleted = 3167;
constexpr int InvalidSeekOnNonIndex = 3019;
constexpr int ObjectClosed = 3420;           // object invalid or no longer set
constexpr int TypeConversionFailure = 3464;  // data type mismatch in criteria
constexpr int KeyCannotBeNull = 3058;        // index or primary key cannot contain Null
constexpr int DatabaseExists = 3204;
constexpr int NumericFieldOverflow = 3349;
}  // namespace err

}  // namespace dao
