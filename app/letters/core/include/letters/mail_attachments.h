#pragma once
// The composer's attachments: the report first, then the files the user adds.

#include <cstdint>
#include <string>
#include <vector>

namespace kd::letters {

// The strip's caption of a file: its name, "(", its size in kilobytes with
// two decimals and no leading zero, " KB)": Letter.doc of 12,800 bytes is
// "Letter.doc(12.50 KB)", 512 bytes "(.50 KB)", an empty file "(.00 KB)".
std::string attachmentCaption(const std::string& fileName, std::int64_t bytes);

// The paths in the order attached; entry 0 is the report, which stays.
class MailAttachments {
public:
    explicit MailAttachments(std::string report) { paths_.push_back(std::move(report)); }
    const std::vector<std::string>& paths() const { return paths_; }
    // False when the path is already there (compared exactly: other capitals
    // are another file).
    bool add(const std::string& path);
    // False for the report (index 0) or an index out of range.
    bool remove(std::size_t index);
    // The report printed again into another file (another kind).
    void replaceReport(std::string path) { paths_.front() = std::move(path); }

private:
    std::vector<std::string> paths_;
};

}  // namespace kd::letters
