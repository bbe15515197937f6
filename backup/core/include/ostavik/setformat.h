#pragma once
// The records of a backup set, byte for byte as the earlier program wrote
// them, so that its uncompressed sets restore here and ours there: the disk
// header (40), the file header (50), the label record (60), all bare
// single-byte text, and the control file's binary records of 156 bytes.

#include <dao/value.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kd::backup {

inline constexpr std::size_t kDiskHeaderLength = 40;
inline constexpr std::size_t kFileHeaderLength = 50;
inline constexpr std::size_t kLabelLength = 60;
inline constexpr std::size_t kControlRecordLength = 156;
inline constexpr std::size_t kFolderLength = 116;
inline constexpr std::size_t kNameLength = 12;
// Every copy between files moves at most this much at a time.
inline constexpr std::size_t kPiece = 131072;
inline constexpr std::int16_t kControlEntry = -1111;
inline constexpr const char* kLabelKind = "LH~*@&$#^%";

// Error numbers of the library and the platform's file errors it answers.
namespace errc {
constexpr int TypeMismatch = 13;
constexpr int BadFileNameOrNumber = 52;
constexpr int FileNotFound = 53;
constexpr int BadFileMode = 54;
constexpr int FileAlreadyOpen = 55;
constexpr int DeviceIO = 57;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;
constexpr int BadRecordNumber = 63;
constexpr int BadFileName = 64;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int UserAbort = 2200;
constexpr int NotCompanyListFile = 9843;
constexpr int FileHeaderLength = 9871;
constexpr int FileHeaderKind = 9872;
constexpr int LabelLength = 9873;
constexpr int LabelKind = 9874;
constexpr int DiskHeaderLength = 9875;
constexpr int DiskHeaderKind = 9876;
constexpr int VerifyDeclined = 1937721;
}  // namespace errc

// Decimal digits left-padded with "0" to `width`; a negative number keeps
// its sign ("-1111"). Longer than the width when the number needs it.
std::string strZero(long long value, int width);
// The ten-character password field: cut or blank-padded. Passwords stand in
// clear in every header; that is the format and cannot change.
std::string padPassword(const std::string& password);
// Text blank-padded or cut to `width`.
std::string padRight(const std::string& text, std::size_t width);
std::string trimBlanks(std::string_view text);
// Paths split at their last separator ("\" of the earlier program's sets or
// "/"): the folder without it ("" when there is none) and the name.
std::string folderOfPath(const std::string& path);
std::string fileOfPath(const std::string& path);

struct DiskHeader {
    int diskNo = 1;
    std::string setTag;    // 10 characters
    std::string password;  // the password field; empty when none was ever set
    int fileHeaders = 0;
    bool compressed = false;
};

struct FileHeader {
    int entry = 0;
    std::string name;
    long long storedSize = 0;
    long long partLength = 0;
    int part = 1;
    bool compressed = false;
};

struct Label {
    std::string setTag;
    std::string password;
    int entries = 0;
    long long controlLength = 0;
    int lastDisk = 0;
    bool compressed = false;
};

// The builders raise 9875 (disk header) or 9876 (file header, label) when a
// field outgrows its width, or when no password was ever set.
std::string makeDiskHeader(const DiskHeader& h);
std::string makeFileHeader(const FileHeader& h);
std::string makeLabelRecord(const Label& l);
// The readers check length and kind first (9875/9876, 9871/9872,
// 9873/9874); a numeric field that is no number raises 13.
DiskHeader parseDiskHeader(std::string_view text);
FileHeader parseFileHeader(std::string_view text);
Label parseLabel(std::string_view text);

struct ControlRecord {
    std::int16_t entry = 0;
    std::string folder;  // as stored: up to 116 bytes, blanks and NULs trimmed on reading
    std::string name;    // up to 12
    std::int32_t originalSize = 0;
    std::int32_t storedSize = 0;
    std::int16_t parts = 0;
    std::int16_t startDisk = 0;
    std::int16_t status = 1;
    std::int16_t compCode = 0;
    std::int16_t compressFlag = 0;
    std::int16_t selected = 0;
    bool folderZeroFilled = false;  // a rebuilt record's folder is 116 zero bytes

    std::string toBytes() const;
    static ControlRecord fromBytes(std::string_view bytes);
};

// The name of a hard-disk set: the set name's prefix ("PPF" for VELTRA,
// none for any other), ddmmyy of `day`, ".001".
std::string hardDiskSetFileName(const std::string& setName, dao::Date day);

}  // namespace kd::backup
