#pragma once
// A copy of a test's PDF under the build folder (rd_report_pdfs/), so it can
// be looked at after the run.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kd::rd::testing {

inline void keepPdf(const std::string& pdf, const std::string& name)
{
    const char* bin = std::getenv("KD_BINARY_DIR");
    const std::filesystem::path dir = std::filesystem::path(bin ? bin : ".") / "rd_report_pdfs";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::copy_file(pdf, dir / name, std::filesystem::copy_options::overwrite_existing, ec);
    std::printf("PDF kept: %s\n", (dir / name).string().c_str());
}

}  // namespace kd::rd::testing
