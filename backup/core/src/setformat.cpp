/*
 * Turns the records of a backup set into bytes and back: text headers and labels with fixed
 * columns, and a binary control record with fixed offsets. The make functions build a string from
 * padded fields and check its total length, which catches a number too wide for its column. The
 * parse functions check length and kind first and then cut the fields at the same positions, so a
 * change to one side must be made on the other. Small helpers for padding, trimming and paths
 * serve both.
 */
#include <ostavik/setformat.h>

#include <dao/error.h>

#include <cctype>
#include <cstring>

namespace kd::backup {

namespace {

[[noreturn]] void failRecord(int number, const char* what)
{
    throw dao::Error(number, "Ostavik", std::string("The ") + what + " of the backup set is not as written.");
}

long long numberField(std::string_view text, std::size_t pos, std::size_t len)
{
    // Blanks around the number are allowed, so " 12" reads as 12. A field of blanks only, or a
    // sign with no digit, raises a type mismatch.
    std::string t = trimBlanks(text.substr(pos, len));
    bool neg = false;
    std::size_t i = 0;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        neg = t[0] == '-';
        i = 1;
    }
    if (i >= t.size()) throw dao::Error(errc::TypeMismatch, "Ostavik", "Type mismatch");
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) throw dao::Error(errc::TypeMismatch, "Ostavik", "Type mismatch");
        v = v * 10 + (t[i] - '0');
    }
    return neg ? -v : v;
}

char compressionLetter(bool compressed) { return compressed ? 'C' : 'N'; }

void putLE(std::string& out, std::size_t at, std::int64_t value, int bytes)
{
    // Lowest byte first: 258 in two bytes is stored as 2, 1. Bytes of the value above the given
    // count are dropped.
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
}

std::int32_t getLE32(std::string_view in, std::size_t at)
{
    std::uint32_t v = 0;
    // Without the step through unsigned char, a byte of 0x80 or more would be sign-extended and
    // set the bits above it.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return static_cast<std::int32_t>(v);
}

std::int16_t getLE16(std::string_view in, std::size_t at)
{
    std::uint16_t v = static_cast<unsigned char>(in[at]) | (static_cast<unsigned char>(in[at + 1]) << 8);
    return static_cast<std::int16_t>(v);
}

std::string fixedText(std::string_view raw)
{
    // Fields may be filled with blanks or with zero bytes, so both are taken off at either end;
    // those inside the text stay.
    std::string s(raw);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    std::size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\0')) ++b;
    return s.substr(b);
}

}  // namespace

std::string strZero(long long value, int width)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string sign = value < 0 ? "-" : "";
    // The sign counts towards the width: -5 in four places is "-005". A number that is too long is
    // not cut, so 12345 in three places stays 12345.
    int pad = width - static_cast<int>(digits.size() + sign.size());
    return sign + std::string(pad > 0 ? pad : 0, '0') + digits;
}

std::string padRight(const std::string& text, std::size_t width)
{
    // Text longer than the width is cut, shorter text is filled with blanks; the result has
    // exactly the width asked for.
    std::string s = text.substr(0, width);
    s.resize(width, ' ');
    return s;
}

std::string padPassword(const std::string& password) { return padRight(password, 10); }

std::string trimBlanks(std::string_view text)
{
    // Line ends are trimmed only at the end of the text, blanks and tabs on both sides.
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r' || text[e - 1] == '\n')) --e;
    return std::string(text.substr(b, e - b));
}

std::string folderOfPath(const std::string& path)
{
    std::string p = trimBlanks(path);
    // Either slash separates, so "C:\set\a.001" gives "C:\set"; a name alone gives an empty
    // folder.
    std::size_t at = p.find_last_of("\\/");
    return at == std::string::npos ? std::string() : p.substr(0, at);
}

std::string fileOfPath(const std::string& path)
{
    std::string p = trimBlanks(path);
    std::size_t at = p.find_last_of("\\/");
    // A path that ends in a slash gives an empty name.
    return at == std::string::npos ? p : p.substr(at + 1);
}

std::string makeDiskHeader(const DiskHeader& h)
{
    // The tag and the password go in as they are and must already be ten characters each, which
    // padPassword sees to for the password. The columns then add up to 2+3+10+10+5+1+9 = 40, and a
    // disk number of 1000 would make it 41 and fail the check.
    std::string s = "DH" + strZero(h.diskNo, 3) + h.setTag + h.password + strZero(h.fileHeaders, 5) +
                    compressionLetter(h.compressed) + std::string(9, ' ');
    if (s.size() != kDiskHeaderLength) failRecord(errc::DiskHeaderLength, "disk header");
    return s;
}

std::string makeFileHeader(const FileHeader& h)
{
    // The name is padded or cut here, so the caller need not do it. A size of more than ten digits
    // makes the record too long and raises the error below.
    std::string s = "FH" + strZero(h.entry, 5) + padRight(h.name, kNameLength) + strZero(h.storedSize, 10) +
                    strZero(h.partLength, 10) + strZero(h.part, 3) + compressionLetter(h.compressed) + std::string(7, ' ');
    if (s.size() != kFileHeaderLength) failRecord(errc::DiskHeaderKind, "file header");
    return s;
}

std::string makeLabelRecord(const Label& l)
{
    std::string s = std::string(kLabelKind) + l.setTag + l.password + strZero(l.entries, 5) +
                    strZero(l.controlLength, 10) + strZero(l.lastDisk, 3) + compressionLetter(l.compressed) +
                    std::string(11, ' ');
    if (s.size() != kLabelLength) failRecord(errc::DiskHeaderKind, "label record");
    return s;
}

DiskHeader parseDiskHeader(std::string_view t)
{
    // The length comes first because the fixed positions below rely on it.
    if (t.size() != kDiskHeaderLength) failRecord(errc::DiskHeaderLength, "disk header");
    if (t.substr(0, 2) != "DH") failRecord(errc::DiskHeaderKind, "disk header");
    DiskHeader h;
    h.diskNo = static_cast<int>(numberField(t, 2, 3));
    h.setTag = std::string(t.substr(5, 10));
    // Kept with its padding, so that makeDiskHeader can write it back unchanged; a comparison
    // needs the other side padded too.
    h.password = std::string(t.substr(15, 10));
    h.fileHeaders = static_cast<int>(numberField(t, 25, 5));
    h.compressed = t[30] == 'C';
    return h;
}

FileHeader parseFileHeader(std::string_view t)
{
    if (t.size() != kFileHeaderLength) failRecord(errc::FileHeaderLength, "file header");
    if (t.substr(0, 2) != "FH") failRecord(errc::FileHeaderKind, "file header");
    FileHeader h;
    h.entry = static_cast<int>(numberField(t, 2, 5));
    // Comes back with its trailing blanks, unlike the name in ControlRecord::fromBytes, which is
    // trimmed.
    h.name = std::string(t.substr(7, 12));
    h.storedSize = numberField(t, 19, 10);
    h.partLength = numberField(t, 29, 10);
    h.part = static_cast<int>(numberField(t, 39, 3));
    h.compressed = t[42] == 'C';
    return h;
}

Label parseLabel(std::string_view t)
{
    if (t.size() != kLabelLength) failRecord(errc::LabelLength, "label record");
    if (t.substr(0, 10) != kLabelKind) failRecord(errc::LabelKind, "label record");
    Label l;
    l.setTag = std::string(t.substr(10, 10));
    l.password = std::string(t.substr(20, 10));
    l.entries = static_cast<int>(numberField(t, 30, 5));
    l.controlLength = numberField(t, 35, 10);
    l.lastDisk = static_cast<int>(numberField(t, 45, 3));
    // Any letter other than C reads as not compressed.
    l.compressed = t[48] == 'C';
    return l;
}

std::string ControlRecord::toBytes() const
{
    std::string out(kControlRecordLength, '\0');
    putLE(out, 0, entry, 2);
    // The buffer starts out as zeros, so leaving the folder alone is enough. The flag wins over
    // any text in folder.
    if (folderZeroFilled) {
        // 116 zero bytes, as a rebuilt record carries
    } else {
        std::string f = padRight(folder, kFolderLength);
        std::memcpy(out.data() + 2, f.data(), kFolderLength);
    }
    std::string n = padRight(name, kNameLength);
    std::memcpy(out.data() + 118, n.data(), kNameLength);
    putLE(out, 130, originalSize, 4);
    putLE(out, 134, storedSize, 4);
    putLE(out, 138, parts, 2);
    putLE(out, 140, startDisk, 2);
    putLE(out, 142, status, 2);
    putLE(out, 144, compCode, 2);
    putLE(out, 146, compressFlag, 2);
    putLE(out, 148, selected, 2);
    return out;
}

ControlRecord ControlRecord::fromBytes(std::string_view in)
{
    // Short input is filled with zeros and longer input cut, so the fixed offsets stay inside the
    // buffer; empty input gives a record of zeros.
    std::string padded(in);
    padded.resize(kControlRecordLength, '\0');
    std::string_view b(padded);
    ControlRecord r;
    r.entry = getLE16(b, 0);
    r.folder = fixedText(b.substr(2, kFolderLength));
    // fixedText turns a blank folder and a zero-filled one into the same empty text. The flag
    // keeps them apart, so toBytes can write back the filling that was read.
    r.folderZeroFilled = b.substr(2, kFolderLength) == std::string(kFolderLength, '\0');
    r.name = fixedText(b.substr(118, kNameLength));
    // Four signed bytes hold sizes up to 2147483647.
    r.originalSize = getLE32(b, 130);
    r.storedSize = getLE32(b, 134);
    r.parts = getLE16(b, 138);
    r.startDisk = getLE16(b, 140);
    r.status = getLE16(b, 142);
    r.compCode = getLE16(b, 144);
    r.compressFlag = getLE16(b, 146);
    r.selected = getLE16(b, 148);
    return r;
}

std::string hardDiskSetFileName(const std::string& setName, dao::Date day)
{
    // Day, month and two digits of the year: 5 March 2024 gives "050324.001", with PPF in front
    // for the one set named here. The century is lost, so the same day a hundred years apart gives
    // the same name.
    const std::string prefix = setName == "VELTRA" ? "PPF" : "";
    return prefix + strZero(day.day(), 2) + strZero(day.month(), 2) + strZero(day.year() % 100, 2) + ".001";
}

}  // namespace kd::backup
