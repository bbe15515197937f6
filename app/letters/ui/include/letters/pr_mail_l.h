#pragma once
// clsPrMailL, the mailing labels (report 901): one label a row of the rows it
// is handed (or of its own query over the agency's clients), packed a sheet
// row at a time into a work table of the run, labels across as the layout of
// 901 has them. Within a printed row each line's value name (INDVNAME,
// ADD1 ... ADD4, CITY) is answered for the leftmost label first, then the
// next: the engine asks a section's items in x order, and the layout dialog
// writes the labels left to right.
//
// The caller says whose columns its rows carry (individuals' or families'):
// the class never guesses it from another window's switch.

#include <letters/label_layout.h>
#include <letters/label_packing.h>

#include <ui/rptclass.h>

#include <dao/dao.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kd::letters {

class clsPrMailL : public ui::clsSchemeRpt {
public:
    clsPrMailL();

    // The rows to print, one label a row, and whose columns they carry; the
    // report option becomes 6 (the caller's rows). The class closes them.
    void GetSource(dao::Recordset tblSource, MailRowKind kind);
    // Labels across the sheet (1 to 10), as the layout of 901 has them.
    void GetLabelAcross(std::uint8_t LabelAcross) { nLabelAcross_ = LabelAcross; }
    // 1 all clients, 2 birthdays, 3 children's birthdays, 4 wedding
    // anniversaries (2 to 4 in the day range), 5 the individuals of
    // GetIndvSno, 6 the caller's rows.
    void GetRepoType(std::int32_t nOption) { nOption_ = nOption; }
    // Comma-separated serial numbers; the report option becomes 5.
    void GetIndvSno(const std::string& sIndvSnoList);
    // The own query reads individuals (true) or families (false).
    void GetIndvOrFmly(bool ibIndvOrFmly) { bIndvOrFmly_ = ibIndvOrFmly; }
    void GetStartDay(const std::string& sSDay) { sSDay_ = sSDay; }
    void GetStartMonth(const std::string& sSMonth) { sSMonth_ = sSMonth; }
    void GetEndDay(const std::string& sEDay) { sEDay_ = sEDay; }
    void GetEndMonth(const std::string& sEMonth) { sEMonth_ = sEMonth; }
    void GetCategory(bool bCode) { bCategory_ = bCode; }
    void GetCateCode(std::int32_t nCode) { nCateCode_ = nCode; }
    void GetReligion(bool bReliCode) { bReligion_ = bReliCode; }
    void GetReliCode(std::int32_t nReliCode) { nReliCode_ = nReliCode; }
    // Kept only: they play no part in selecting or printing.
    void GetCaption1(const std::string& s) { sCaption1_ = s; }
    void GetCaption2(const std::string& s) { sCaption2_ = s; }
    void GetReportHeading(const std::string& s) { sHeading_ = s; }
    void GetNameWise(bool b) { bNameWise_ = b; }
    void GetMonth(std::int32_t n) { nMonth_ = n; }
    void GetMonthName(const std::string& s) { sMonthName_ = s; }
    void GetSelectedMonth(bool b) { bSelectedMonth_ = b; }
    void GetReportType(std::uint8_t n) { nReportType_ = n; }

    std::int32_t repoType() const { return nOption_; }
    int labelAcross() const { return nLabelAcross_; }
    bool categoryOn() const { return bCategory_; }
    bool religionOn() const { return bReligion_; }
    // Whose columns the current run packed.
    MailRowKind rowKind() const { return kind_; }
    // The work table of the current run ("" before the first).
    const std::string& workTable() const { return table_; }

    bool Load() override;
    void MoveFirst(std::int32_t& iSerialNumber) override;
    void MoveNext(std::int32_t& iSerialNumber) override;
    dao::Variant GetFldValue(const std::string& sText) override;
    bool PrintSection(std::int16_t) override { return true; }

    // The line (0 name ... 5 city) at its counter's position in the current
    // work row; the counter moves on, back to 1 after the last label.
    dao::Variant nextLine(int line);

protected:
    void startRun() override;

private:
    static quillon::RptDescription describe();
    bool openOwnQuery();

    std::optional<dao::Recordset> source_;
    MailRowKind sourceKind_ = MailRowKind::Individual;
    MailRowKind kind_ = MailRowKind::Individual;
    std::string table_;
    bool packFailed_ = false;
    std::array<int, 6> counters_{1, 1, 1, 1, 1, 1};

    int nLabelAcross_ = 1;
    std::int32_t nOption_ = 0;
    std::string sIndvSnoList_;
    bool bIndvOrFmly_ = true;
    std::string sSDay_, sSMonth_, sEDay_, sEMonth_;
    bool bCategory_ = false;
    std::int32_t nCateCode_ = 0;
    bool bReligion_ = false;
    std::int32_t nReliCode_ = 0;
    std::string sCaption1_, sCaption2_, sHeading_, sMonthName_;
    bool bNameWise_ = false, bSelectedMonth_ = false;
    std::int32_t nMonth_ = 0;
    std::uint8_t nReportType_ = 0;
};

}  // namespace kd::letters
