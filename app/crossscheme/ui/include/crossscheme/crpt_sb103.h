#pragma once
// The SB-103 deposit slip of SB and RD (report 1474): one slip for each row
// of the run's TempSB103, an SB deposit (the holder, the account, the
// amount, all of it paid in) or an RD form group (the agent, the total,
// penalty, rebate, commission, tax and the net deposit).

#include <ui/rptclass.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::crossscheme {

inline constexpr std::int16_t kRptSB103 = 1474;
inline constexpr const char* kSB103Caption = "SB-103";

struct SB103Row {
    std::string agntName;   // SB: the holder; RD: the agent
    std::string agncyName;  // SB: the account; RD: the agency code
    dao::Currency depositAmt;
    dao::Date depositDate;
    // RD only; none on an SB slip.
    std::optional<dao::Currency> penalty, rebate, commission, scs, netDepo;
};

class CrptSB103 : public ui::clsSchemeRpt {
public:
    CrptSB103();

    std::vector<SB103Row> rows;

    // The run's work table ("" before the first run).
    const std::string& workTable() const { return table_; }

protected:
    void startRun() override;

private:
    static quillon::RptDescription describe();
    std::string table_;
};

}  // namespace kd::crossscheme
