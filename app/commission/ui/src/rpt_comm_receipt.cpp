/*
 * Prints a single commission receipt entirely from the values given to the constructor, with no
 * table behind it. The tokens look those values up by name through receiptParam, which turns a
 * missing one into empty text. The commission is not passed in: commission() works it out from
 * OnAmount and CommissionRate whenever a token needs it.
 */
#include <commission/rpt_comm_receipt.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/rules_rates.h>

#include <string>

namespace kd::commission {

namespace {

constexpr const char* kReceiptAmountFormat = "##,##,##,##0.00";

const clsPrCommReceipt& receiptOf(quillon::clsRptDescribed& r) { return static_cast<const clsPrCommReceipt&>(r); }

dao::Variant receiptParam(const quillon::clsRptDescribed& r, const char* name)
{
    // Looks the name up without adding it, so an absent value prints blank and does not fail.
    const auto it = r.Params().find(name);
    return it == r.Params().end() ? dao::Variant(std::string()) : it->second;
}

// Text counts as zero, which also covers the empty text receiptParam gives for a missing value. An
// amount must therefore be passed as a number: "500" as text prints as nil.
dao::Currency receiptMoney(const quillon::clsRptDescribed& r, const char* name)
{
    const dao::Variant v = receiptParam(r, name);
    return v.isNull() || v.isEmpty() || v.type() == dao::VarType::String ? dao::Currency() : v.toCurrency();
}

quillon::RptDescToken receiptText(const char* token, const char* name)
{
    // The callback keeps the bare pointer, so name must outlive the description; the string
    // literals used below do.
    return quillon::rptCallback(token, [name](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = receiptParam(r, name);
        return v.isNull() || v.isEmpty() ? std::string() : v.toString();
    });
}

}  // namespace

clsPrCommReceipt::clsPrCommReceipt(dao::QueryParams values) : clsSchemeRpt(describe(), gdbPos, std::move(values))
{
    // Nothing of the agency's accounts is read.
    setAgencyColumn("");
}

// A half goes to the even paisa: 12,345 at 0.5 per cent is 61.725, which becomes 61.72.
dao::Currency clsPrCommReceipt::commission() const
{
    return data::rules::PercentOf(receiptMoney(*this, "OnAmount"), receiptMoney(*this, "CommissionRate").toDouble())
        .roundedBankers(2);
}

quillon::RptDescription clsPrCommReceipt::describe()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptCommReceipt;
    d.captions = {kCommReceiptCaption, "", ""};
    // One receipt: one row, nothing of the files.
    d.rows.sql = "SELECT 0 AS Receipt";
    d.tokens = {
        rptCallback("DATE",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const dao::Variant v = receiptParam(r, "Date");
                        // Only a value of date type is printed; a date passed as text leaves the
                        // place blank.
                        return v.type() == dao::VarType::Date ? v : dao::Variant(std::string());
                    }),
        receiptText("VNO", "VNo"),
        receiptText("SUBJECT", "Subject"),
        receiptText("RECEIVEDFROM", "ReceivedFrom"),
        receiptText("TDS", "TDS"),
        rptCallback("ONAMOUNT",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return data::modLibMisc::FormatIndian(dao::Variant(receiptMoney(r, "OnAmount")),
                                                              kReceiptAmountFormat);
                    }),
        // The rate as a plain number: 4, 0.5.
        rptCallback("COMMRATE",
                    [](clsRptDescribed& r) -> dao::Variant { return receiptMoney(r, "CommissionRate").toString(); }),
        rptCallback("COMMISSION",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return data::modLibMisc::FormatIndian(dao::Variant(receiptOf(r).commission()),
                                                              kReceiptAmountFormat);
                    }),
        rptCallback("COMMWORDS",
                    [](clsRptDescribed& r) -> dao::Variant {
                        // Figures and words both call commission(), so they cannot disagree.
                        return data::modLibMisc::AmountInWords(receiptOf(r).commission());
                    }),
    };
    return d;
}

}  // namespace kd::commission
