#pragma once
// A report printed to PDF for a person to look at: the file goes to
// $KD_RD_REPORT_PDF_DIR when set (else beside the test's layouts), and the
// test checks it is a PDF with the pages expected.

#include <reporttest/golden_pages.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace kd::rd::testing {

inline std::string rdPdfFolder(kd::reporttest::ReportLayouts& layouts)
{
    const char* dir = std::getenv("KD_RD_REPORT_PDF_DIR");
    return dir && *dir ? std::string(dir) : layouts.folder();
}

// The pages of a PDF file (its page objects); -1 when it is not a PDF.
inline int rdPdfPageCount(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.rfind("%PDF-", 0) != 0) return -1;
    int pages = 0;
    for (std::size_t at = data.find("/Type /Page"); at != std::string::npos; at = data.find("/Type /Page", at + 1))
        if (data.compare(at, 12, "/Type /Pages") != 0) ++pages;
    return pages;
}

}  // namespace kd::rd::testing
