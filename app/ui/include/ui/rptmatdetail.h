#pragma once
// The matured accounts and the due maturity list of a scheme whose
// accounts store their maturity (Mat_Date, Mat_Amt) and their closing
// (AcMat_Date, AcMat_Amt), one class for both: a group per family,
// subscriber or (where the scheme offers it) the whole list, each account
// with its number, holder, pass date, the list's date, deposit, interest
// and status, the group's and the report's totals of the deposits and of
// the maturity (or paid) amounts. The report number and the deposit come
// from the scheme table; the captions and the interest are the scheme's,
// and so are its choices, conditions and order.

#include <ui/rptlists.h>
#include <ui/rpttokens.h>

#include <kd/data/db_helpers.h>

#include <dao/querydesc.h>
#include <dao/value.h>
#include <quillon/rpt_described.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::ui {

// What the scheme table does not carry of a scheme's maturity lists.
struct MatDetailDesc {
    std::uint8_t scheme = 0;
    const char* caption = "";  // "MIS Maturity Detail"
    dao::QueryDesc rows;       // the accounts with their holders
    const char* dueTitle = "";      // RPTNAME of the due list
    const char* maturedTitle = "";  // RPTNAME of the matured one
    const char* dueDateCaption = "";    // DATECAPTION of the due list ("Closed On" in the other)
    const char* dueAmountCaption = "";  // AMOUNTCAPTION of the due list ("Amount Paid" in the other)
    quillon::RptDescToken interest;     // INTAMT
};

// A list's current run, as its tokens read it.
struct MatDetailOf {
    RptWiseOf wise;
    bool (*dueList)(quillon::clsRptDescribed&);
    std::int32_t (*rowNo)(quillon::clsRptDescribed&);
    const char* (*dateColumn)(quillon::clsRptDescribed&);
    const char* (*amountColumn)(quillon::clsRptDescribed&);
    const RptSum& (*deposits)(quillon::clsRptDescribed&);
    const RptSum& (*amounts)(quillon::clsRptDescribed&);
};

quillon::RptDescription matDetailDescription(const MatDetailDesc& d, const MatDetailOf& of);
// The scheme's deposit column.
std::string matDetailAmountColumn(std::uint8_t scheme);

template <class Choices>
class clsMatDetailRpt : public clsChoicesRpt<Choices> {
public:
    explicit clsMatDetailRpt(const MatDetailDesc& d)
        : clsChoicesRpt<Choices>(matDetailDescription(
              d, {wiseOf, dueListOf, rowNoOf, dateColumnOf, amountColumnOf, depositsOf, amountsOf})),
          depositColumn_(matDetailAmountColumn(d.scheme))
    {
    }

    // The running accounts and their maturity amount; false: those closed.
    bool bDueList = false;
    dao::Date dStartDate;    // the list's date from (zero: no bound)
    dao::Date dEndDate;      // the list's date upto (zero: no bound)
    std::int32_t nIndv = 0;  // above 0: that subscriber only
    std::int32_t nFmly = 0;  // above 0: that family only

    // The run's grouping: Family, Subscriber or Account.
    virtual RptWise grouping() const = 0;

    // The list's date and amount columns: Mat_Date and Mat_Amt in the due
    // list, AcMat_Date and AcMat_Amt in the matured one.
    const char* dateColumn() const { return bDueList ? "Mat_Date" : "AcMat_Date"; }
    const char* amountColumn() const { return bDueList ? "Mat_Amt" : "AcMat_Amt"; }

    void BeforeGroup(std::int16_t nGrpID) override
    {
        // The list has one grouping, whatever the layout numbers its group.
        deno_.restartGroup();
        amount_.restartGroup();
        clsChoicesRpt<Choices>::BeforeGroup(nGrpID);
    }
    void OnDetail() override
    {
        quillon::RptSourcePtr s = this->tblSource();
        if (!s || s->Eof()) return;
        deno_.add(data::curOf(this->Value(depositColumn_)));
        amount_.add(data::curOf(this->Value(amountColumn())));
    }

protected:
    void startCopy() override
    {
        numbering_.restart();
        deno_.restart();
        amount_.restart();
    }
    void accumulateRow() override
    {
        // Each family counts from 1; subscribers and accounts run on.
        const RptWise wise = grouping();
        const char* column = rptWiseColumn(wise);
        numbering_.row(*column ? this->Value(column) : dao::Variant(std::string()), wise == RptWise::Family);
    }

private:
    static clsMatDetailRpt& of(quillon::clsRptDescribed& r) { return static_cast<clsMatDetailRpt&>(r); }
    static RptWise wiseOf(quillon::clsRptDescribed& r) { return of(r).grouping(); }
    static bool dueListOf(quillon::clsRptDescribed& r) { return of(r).bDueList; }
    static std::int32_t rowNoOf(quillon::clsRptDescribed& r) { return of(r).numbering_.rowNo(); }
    static const char* dateColumnOf(quillon::clsRptDescribed& r) { return of(r).dateColumn(); }
    static const char* amountColumnOf(quillon::clsRptDescribed& r) { return of(r).amountColumn(); }
    static const RptSum& depositsOf(quillon::clsRptDescribed& r) { return of(r).deno_; }
    static const RptSum& amountsOf(quillon::clsRptDescribed& r) { return of(r).amount_; }

    std::string depositColumn_;
    RptGroupRows numbering_;
    RptSum deno_, amount_;  // the deposits, the maturity (or paid) amounts
};

}  // namespace kd::ui
