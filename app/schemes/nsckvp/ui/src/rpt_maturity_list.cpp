#include <nsckvp/rpt_maturity_list.h>

#include <nsckvp/rpt_subscription.h>

#include <utility>

namespace kd::schemes::nsckvp {

namespace {

dao::Currency mlMoneyOf(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(); }

}  // namespace

clsNKMaturityList::clsNKMaturityList(quillon::RptDescription description) : clsNKRpt(std::move(description)) {}

void clsNKMaturityList::takeChoices(const NKRptChoices& c)
{
    nRpt = c.mode;
    dDateStart = c.dDateStart;
    dDateUpto = c.dDateUpto;
    nIndv = c.nIndv;
    nFmly = c.nFmly;
    bFmlyWise = c.bFmlyWise;
    nCerName = c.nCerName;
}

void clsNKMaturityList::startRun()
{
    // Certificates may have changed since the last run.
    certsOf_ = -1;
    certs_.clear();
}

void clsNKMaturityList::startCopy()
{
    count_ = 0;
    deposited_ = dao::Currency();
    paid_ = dao::Currency();
}

void clsNKMaturityList::accumulateRow()
{
    ++count_;
    deposited_ = deposited_ + mlMoneyOf(Value("NK_Amount"));
    paid_ = paid_ + mlMoneyOf(Value(amountColumn()));
}

const std::string& clsNKMaturityList::certificates()
{
    const dao::Variant trans = Value("Trans_Sno");
    const std::int32_t transSno = trans.isNull() ? -1 : static_cast<std::int32_t>(trans.toLong());
    if (transSno == certsOf_) return certs_;
    certsOf_ = transSno;
    certs_.clear();
    if (transSno >= 0) certs_ = nkPurchaseCertificates(Database(), Value("Indv_Sno"), transSno);
    return certs_;
}

}  // namespace kd::schemes::nsckvp
