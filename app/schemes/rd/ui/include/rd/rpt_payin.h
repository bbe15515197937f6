#pragma once
// The RD pay-in list (report 1157): the deposits of the ticked accounts over a
// range of deposit dates, account by account inside a grouping by
// subscriber, family, city and locality, or branch; and its parameter form.

#include <rd/holder_lists.h>

#include <shell/forms.h>
#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::rd {

inline constexpr std::int16_t kPayInReport = 1157;

class clsPrRDDeposit : public ui::clsSchemeRpt, public RDListSelection {
public:
    clsPrRDDeposit();
    bool Load() override;
    void EndPrint(bool bAbort) override;

    std::string sRdAcnt;             // blank is all
    dao::Date dDateFrom, dDateUpto;  // the zero date is no bound
    bool bContinue = false;          // accounts of every status, not only those in force
    bool bRegular = true, bPenalty = true, bRebate = true;
    bool bDepostChk = false;         // mark each deposit's mode, total cash and cheques apart
    std::vector<std::int32_t> rdIds; // the ticked accounts; none prints nothing

    // Above this many rows the user is told to print by page range.
    static constexpr int kManyRows = 3000;

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe(clsPrRDDeposit* self);
    static std::vector<quillon::RptDescToken> rowTokens(clsPrRDDeposit* me);
    static std::vector<quillon::RptDescToken> totalTokens(clsPrRDDeposit* me);
    std::string groupName();
    std::string amountWithMode();
    bool capped_ = false;     // this run's last page is the 100-page cap, not the user's
    bool told_ = false;       // the user heard already that the run stops at the cap
};

// The parameter form "frmPrRDDeposit": the accounts the filters select,
// ticked for the list, and how the list is grouped.
ui::RptFormDesc payInFormDesc();
// Starts the list for what the form holds, on `report` (the form's one
// instance).
void printPayIn(const ui::RptRequest& request, const std::shared_ptr<clsPrRDDeposit>& report);
// Registers the form under its name with `add` (the Reports > RD menu opens it).
void registerReportFormsPayIn(const shell::FormRegistrar& add);

}  // namespace kd::schemes::rd
