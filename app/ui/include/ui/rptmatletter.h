#pragma once
// The maturity intimation letters of a scheme whose accounts store their
// deposit and their maturity amount (Mat_Amt): a letter per subscriber, or
// per family, each on a page of its own, listing the accounts in the order
// the scheme's class sets, each with its deposit and maturity amount, and
// the letter's totals, signed for the agency. The report number, the
// deposit and the maturity date come from the scheme table; the scheme's
// class keeps its own choices and conditions.
//
//   class clsPrXMatInti : public ui::clsMatLetterRpt<XRptChoices> {
//       clsPrXMatInti() : clsMatLetterRpt({.scheme = code, .caption = "X Maturity Intimation", .rows = ...}) {}
//       bool familyWise() const override;
//   };

#include <ui/rptletters.h>
#include <ui/rptlists.h>

#include <kd/data/db_helpers.h>

#include <dao/querydesc.h>
#include <dao/value.h>
#include <quillon/rpt_described.h>

#include <cstdint>
#include <string>

namespace kd::ui {

// What the scheme table does not carry of a scheme's letters.
struct MatLetterDesc {
    std::uint8_t scheme = 0;
    const char* caption = "";  // "MIS Maturity Intimation"
    dao::QueryDesc rows;       // the accounts with their holders
};

// A letter class's current run, as its tokens read it.
struct MatLetterOf {
    RptFamilyWise familyWise;
    RptLetterRunOf run;
    dao::Currency (*maturityAmount)(quillon::clsRptDescribed&);
};

// The letters' description: the letter group (1), the addressee, SNO,
// TOTDENO and TOTMAT, ACNTNO, ACSTARTDATE (the pass date), MATURITYDATE,
// DENOMINATION, MATAMT and the agency's signature.
quillon::RptDescription matLetterDescription(const MatLetterDesc& d, const MatLetterOf& of);
// The scheme's deposit column.
std::string matLetterAmountColumn(std::uint8_t scheme);

template <class Choices>
class clsMatLetterRpt : public clsChoicesRpt<Choices> {
public:
    explicit clsMatLetterRpt(const MatLetterDesc& d)
        : clsChoicesRpt<Choices>(matLetterDescription(d, {familyWiseOf, runOf, maturityOf})),
          amountColumn_(matLetterAmountColumn(d.scheme))
    {
    }

    // A letter per family (else per subscriber).
    virtual bool familyWise() const = 0;
    // Mat_Amt in whole rupees, halves to the even rupee.
    dao::Currency maturityAmount() const { return data::curOf(this->Value("Mat_Amt")).roundedBankers(0); }
    const RptLetterRun& run() const { return run_; }

    void BeforeGroup(std::int16_t nGrpID) override
    {
        // Every group level of a layout is the letter's.
        run_.beforeGroup(*this, this->recNo());
        clsChoicesRpt<Choices>::BeforeGroup(nGrpID);
    }
    void OnDetail() override
    {
        quillon::RptSourcePtr s = this->tblSource();
        if (!s || s->Eof()) return;
        run_.add(data::curOf(this->Value(amountColumn_)), maturityAmount());
    }

protected:
    void startCopy() override { run_.restart(); }
    void accumulateRow() override { run_.row(); }

private:
    static clsMatLetterRpt& of(quillon::clsRptDescribed& r) { return static_cast<clsMatLetterRpt&>(r); }
    static bool familyWiseOf(quillon::clsRptDescribed& r) { return of(r).familyWise(); }
    static const RptLetterRun& runOf(quillon::clsRptDescribed& r) { return of(r).run_; }
    static dao::Currency maturityOf(quillon::clsRptDescribed& r) { return of(r).maturityAmount(); }

    std::string amountColumn_;
    RptLetterRun run_;
};

}  // namespace kd::ui
