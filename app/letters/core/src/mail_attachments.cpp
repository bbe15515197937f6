/*
 * Keeps the paths of a mail's attachments in the order added, without repeats, and makes the
 * caption that shows a file's size.
 */
#include <letters/mail_attachments.h>

#include <algorithm>
#include <cstdio>

namespace kd::letters {

std::string attachmentCaption(const std::string& fileName, std::int64_t bytes)
{
    // Hundredths of a kilobyte, rounded half away from zero as the format does.
    const std::int64_t hundredths = (bytes * 100 + 512) / 1024;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%lld.%02lld", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    std::string size = digits;
    // Sizes below one kilobyte lose the leading zero: 512 bytes show as ".50 KB".
    if (size.rfind("0.", 0) == 0) size.erase(0, 1);
    return fileName + "(" + size + " KB)";
}

bool MailAttachments::add(const std::string& path)
{
    if (std::find(paths_.begin(), paths_.end(), path) != paths_.end()) return false;
    paths_.push_back(path);
    return true;
}

bool MailAttachments::remove(std::size_t index)
{
    // The first attachment cannot be taken out.
    if (index == 0 || index >= paths_.size()) return false;
    paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

}  // namespace kd::letters
