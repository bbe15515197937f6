#pragma once
// clsPrAcntSmry, the accounts summary's printout (1253 by client, 1252 in
// any other order): a line per account of the summary window's rows, in the
// window's selection and order, read afresh at every print; running numbers,
// the RD instalments and one month's MIS interest of the rows walked, again
// from the start in every copy and every client group.

#include <crossscheme/acnt_smry.h>

#include <ui/accountwindow.h>
#include <ui/browseview.h>
#include <ui/rptclass.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::crossscheme {

inline constexpr std::int16_t kRptAcntSmryOther = 1252;
inline constexpr std::int16_t kRptAcntSmryByClient = 1253;
// The layouts' group of a client's accounts.
inline constexpr std::int16_t kAcntSmryClientGroup = 11;

// The summary's rows over the work table `table`, with the holder's name and
// category from the agency's clients; "" : none, shaped as Acnt_Smry's.
// HoldersFirst: the same rows, read client by client (the window's list by name).
dao::QueryDesc acntSmryRows(const std::string& table, ui::HolderJoin how = ui::HolderJoin::AccountsFirst);

class clsPrAcntSmry : public ui::clsSchemeRpt {
public:
    clsPrAcntSmry();

    // The rows to print: the window's table, its conditions and order.
    void GetAcntSmry(const std::string& table, const ui::BrowseCriteria& criteria, const std::string& orderBy);
    std::string GetRptName, GetDateRange, GetFmlyStr;
    // Splits the window's filter pieces into the six filter lines.
    void GetFilter(const std::string& text) { filter_ = acntSmryFilterLines(text); }
    const AcntSmryFilterLines& filterLines() const { return filter_; }

    std::int32_t serial() const { return serial_; }
    dao::Currency rdTotal() const { return rdTotal_; }
    dao::Currency misTotal() const { return misTotal_; }
    // One month's interest of the current row when it is an MIS account, else 0.
    dao::Currency rowMISInt();

    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription describe();

    ui::BrowseCriteria criteria_;
    AcntSmryFilterLines filter_;
    std::int32_t serial_ = 0;
    dao::Currency rdTotal_, misTotal_;
};

}  // namespace kd::crossscheme
