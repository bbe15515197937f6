#pragma once
// The SB-7A closure form (report 1476): one form for each account of the
// run, in the order given, each with its eight values (DATE, ACNO, PONAME,
// DEPOAMT, INTAMT, OVERINTRATE, OVERINTAMT, NAMEMSG) as tokens of the layout.

#include <letters/closure_list.h>

#include <ui/rptclass.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::letters {

inline constexpr std::int16_t kRptSB7A = 1476;
inline constexpr const char* kSB7ACaption = "SB-7A";

class CrptClosure : public ui::clsSchemeRpt {
public:
    CrptClosure();

    std::vector<ClosureRow> rows;
    std::string agencyName;  // NAMEMSG

    // The run's work table ("" before the first run).
    const std::string& workTable() const { return table_; }
    // A run of one form is titled by its account: "Name(RD)-AcNo".
    void InitPrint(std::string& Caption1, std::string& Caption2, std::string& Caption3) override;

protected:
    void startRun() override;

private:
    static quillon::RptDescription describe();
    std::string table_;
};

}  // namespace kd::letters
