#pragma once
// The post office's own PPF forms filled for one subscriber (or printed
// blank, to fill by hand) on its pre-printed stationery: Form C withdrawal
// (1216), G withdrawal by nominees (1217), F nomination cancellation or
// variation (1218), E nomination (1219), H continuation (1220) and A opening
// (1221). The parameter form "PPF Forms" picks the form and the subscriber.

#include <ui/rptclass.h>
#include <ui/rptletters.h>
#include <ui/rptparams.h>

#include <dao/dao.h>

#include <array>
#include <cstdint>
#include <string>

namespace kd::schemes::ppf {

// In the order the dialog offers them; the place is nForm.
enum class PPFForm : std::uint8_t { C = 0, F = 1, G = 2, E = 3, H = 4, A = 5 };
inline constexpr std::array<std::int16_t, 6> kRptPPFForms = {1216, 1218, 1217, 1219, 1220, 1221};
inline constexpr std::int16_t kRptPPFFormsFirst = 1216;

class clsPrPPFForms : public ui::clsSchemeRpt {
public:
    clsPrPPFForms();

    std::uint8_t nForm = 0;
    bool bBlank = false;
    std::int32_t iIndv = 0;     // Indv_Sno of the subscriber
    dao::Date dAppSubDt;        // the application's date
    dao::Date dWdrlDate;        // Form C: the withdrawal's date
    dao::Currency cWdrlAmt;     // Form C: the amount to withdraw
    dao::Date dFGWdrlDt;        // Form G: its date

    // Made on first request with the number of the form in nForm.
    using ui::clsSchemeRpt::oRptID;
    std::shared_ptr<quillon::clsRptID> oRptID() override;
    bool Load() override;
    void BeforeGroup(std::int16_t nGrpID) override;
    void MoveNext(std::int32_t& iSerialNumber) override;
    // Only the forms' own fields: the stationery carries the agency's heading.
    dao::Variant GetFldValue(const std::string& sText) override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;

private:
    struct Tokens;
    static quillon::RptDescription describe();
    PPFForm form() const { return static_cast<PPFForm>(nForm); }
    bool nomineeLines() const { return form() == PPFForm::E || form() == PPFForm::F; }
    bool guardian() const;
    // The current row carries no nominee: not a nomination source, or an
    // account without a nomination in force.
    bool noNominee() const;
    // The nominee names of Form G: the current account's first three in force.
    std::string nomineeName(int place);
    std::string branchAddress();

    bool nominationRows_ = false;  // the source is the accounts with their nominees
    std::int16_t serial_ = 0;  // nominee lines of the account printing
    ui::RptLetterPages pages_;  // each account's form on a sheet of its own
};

ui::RptFormDesc ppfFormsFormDesc();
void startPPFForms(ui::RptRequest& request);
void openPPFFormsForm();

}  // namespace kd::schemes::ppf
