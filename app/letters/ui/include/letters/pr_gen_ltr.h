#pragma once
// The general letter (950): one letter for each ticked individual, or
// family-wise for each ticked family, each on a page of its own, on the
// letter type's own definition. A run that goes to the printer records
// every letter in the despatch register when it ends, in one transaction;
// a preview, a file, a spreadsheet or a stopped run records none.

#include <letters/despatch_register.h>

#include <ui/rptclass.h>
#include <ui/rptletters.h>

#include <dao/value.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kd::letters {

class clsPrGenLtr : public ui::clsSchemeRpt {
public:
    clsPrGenLtr();

    // The rows to print: the ticked numbers, individuals' or (familyWise) families'.
    void GetIndvSource(std::vector<std::int32_t> numbers, bool familyWise);
    // The report date: printed as RPTDATE and recorded as the despatch date.
    void GetRptDate(dao::Date date) { dRptDate_ = date; }
    // The letter type: the user number of its definition of 950 (printed,
    // and recorded with the type's name).
    void GetUserId(std::int16_t userId, std::string letterName);

    bool familyWise() const { return familyWise_; }
    dao::Date rptDate() const { return dRptDate_; }
    std::int16_t userId() const { return userId_; }
    const std::string& letterName() const { return letterName_; }

    void Unload(bool bAbort) override;
    void EndPrint(bool bAbort) override;
    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;
    bool IsCompatibleRptID(std::int16_t vnRptID, std::int32_t* vnRptSubID = nullptr,
                           std::int16_t* vnRptUser = nullptr) override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startRun() override;
    void startCopy() override;
    void accumulateRow() override { run_.row(); }

private:
    static quillon::RptDescription describe();
    void writeRegister();

    std::vector<std::int32_t> numbers_;
    bool familyWise_ = true;
    dao::Date dRptDate_;
    std::int16_t userId_ = 0;
    std::string letterName_;

    ui::RptLetterRun run_;
    bool toPrinter_ = false;
    bool copyDone_ = false;  // a copy went out whole
    std::map<std::int32_t, std::string> sent_;  // the copy's letters by addressee
    std::map<std::int32_t, std::string> done_;  // those of the copies that went out whole
};

}  // namespace kd::letters
