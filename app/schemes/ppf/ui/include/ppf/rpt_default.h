#pragma once
// PPF accounts in default for a range of financial years: intimation letters
// per individual or per family (1212, a letter to a page) or one default
// detail list (1211). The rows are the default list (ppf/default_list.h),
// built in a file of the run's own that goes when the run does.

#include <ppf/default_list.h>

#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <cstdint>
#include <memory>
#include <string>

namespace kd::schemes::ppf {

inline constexpr std::int16_t kRptPPFDefaultList = 1211;
inline constexpr std::int16_t kRptPPFDefaultLetter = 1212;

// What the options print.
enum class PPFDefaultOutput : std::uint8_t { IndividualLetters = 0, List = 1, FamilyLetters = 2 };

// " Financial Year : 2011 - 2012" for one date, else
// " From Fin.Year : <label> To Fin.Year : <label>" (whole labels).
std::string PPFDefaultRangeText(dao::Date from, dao::Date upto);

class clsPrPPFDefault : public ui::clsSchemeRpt {
public:
    clsPrPPFDefault();
    ~clsPrPPFDefault() override;

    // The output, and with it the report number.
    void setOutput(PPFDefaultOutput output);
    PPFDefaultOutput output() const { return output_; }

    std::int32_t nIndvSno = -1;  // applied above 1
    std::int32_t nFmlySno = -1;  // applied above 1
    dao::Date dFromYear;         // inside the first financial year
    dao::Date dUptoYear;         // the last year is the one beginning the calendar year before this date's

    // The run's file ("" between runs).
    const std::string& workFile() const { return run_.path(); }

    bool Load() override;
    void Unload(bool bAbort) override;
    bool IsCompatibleRptID(std::int16_t vnRptID, std::int32_t* vnRptSubID = nullptr,
                           std::int16_t* vnRptUserID = nullptr) override;
    // Every move, the one past the last row too, switches field set 2 on
    // again: only what prints between a group's end and the next move has it off.
    void MoveFirst(std::int32_t& iSerialNumber) override;
    void MoveNext(std::int32_t& iSerialNumber) override;
    void AfterGroup(std::int16_t nGrpID) override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription describe();
    void dropRunFile();

    PPFDefaultOutput output_ = PPFDefaultOutput::IndividualLetters;
    PPFDefaultRun run_;
    // The account of the row before: a holder's details print on the first
    // row of each of their accounts, so two accounts stay apart.
    std::int32_t prevIndv_ = 0, prevAccount_ = 0;
    bool firstRow_ = true;
};

// The dialog "PPF Default Detail": individual or family letters, or the
// list, for a range of financial years stepped through the ledger's.
ui::RptFormDesc ppfDefaultFormDesc();
void startPPFDefault(ui::RptRequest& request);
void openPPFDefaultForm();

}  // namespace kd::schemes::ppf
