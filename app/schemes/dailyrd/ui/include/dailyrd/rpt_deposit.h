#pragma once
// The Daily RD deposit details (1452): the deposits received in a range of
// days (ad-hoc ones first), or the regular dues of the range still unpaid,
// by subscriber and account, with a total per account. Rows are ordered by
// holder, then account, then due day, so each account makes one group.
// The due mode writes nothing: dues not yet posted are worked out for the
// run and listed with the unpaid ones already there.

#include <dailyrd/rpt_frame.h>
#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <dao/value.h>

#include <cstdint>
#include <vector>

namespace kd::schemes::dailyrd {

inline constexpr std::int16_t kRptDlyRDDepo = 1452;

class clsPrDlyRDTran : public clsDlyRDRpt {
public:
    clsPrDlyRDTran();

    // True: the unpaid dues; false: the deposits received.
    void IsDueDeposit(bool due) { due_ = due; }
    bool dueDeposit() const { return due_; }

protected:
    void startRun() override;
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();

    bool due_ = false;
};

namespace drdrpt {
inline constexpr const char* DueDeposit = "fraDueDeposit";
inline constexpr const char* Deposited = "optDeposited";
inline constexpr const char* Due = "optDue";
}  // namespace drdrpt

// Reports > Daily Collection > Deposit Details: the frame with the choice
// of deposits or dues (dues first), both days today; its Ok.
ui::RptFormDesc dlyRDDepoForm();
void printDlyRDDepo(ui::RptRequest& request);

}  // namespace kd::schemes::dailyrd
