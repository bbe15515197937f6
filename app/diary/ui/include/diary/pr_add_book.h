#pragma once
// clsPrAddBook, the address-book report (95): one detail line a person with
// name, address on one or two lines of 40, category, phones, mobile, e-mail
// and the dates of birth and marriage. With one category listed the heading
// items (field set 4) print, else the all-categories items (set 2).

#include <diary/frm_add_book_print.h>

#include <ui/rptclass.h>

#include <kd/data/tabledesc.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::diary {

// A work table of the ticked rows (Seq, the row's columns, Cat_Desc its
// category's text), and the rows written into it in their order: one
// whose category is no longer in list 42 is left out. The number written;
// throws dao::Error when a row cannot be.
data::TableDesc addBookRowsDesc();
int fillAddBookRows(dao::Database& db, const std::string& table, const std::vector<AddBookPrintRow>& rows);

class clsPrAddBook : public ui::clsSchemeRpt {
public:
    clsPrAddBook();

    // The rows to print, in print order.
    void setRows(std::vector<AddBookPrintRow> rows) { rows_ = std::move(rows); }
    // The heading category.
    void GetHCategory(const std::string& sCat) { sHCategory_ = sCat; }
    // True prints the category heading (set 4) instead of set 2.
    void PrintCategoryHead(bool bPrint) { bPrintCategoryHead_ = bPrint; }

    bool printCategoryHead() const { return bPrintCategoryHead_; }
    const std::string& hCategory() const { return sHCategory_; }
    // The work table of the current run ("" before the first).
    const std::string& workTable() const { return table_; }

    bool Load() override;
    void MoveFirst(std::int32_t& iSerialNumber) override;
    void MoveNext(std::int32_t& iSerialNumber) override;
    bool PrintSection(std::int16_t) override { return true; }

    // The joined address of the current row: its first printed line
    // (INDVADD12: the whole address when it fits in 40) or its second
    // (INDVADD34: empty when the address fits in 40).
    std::string addressLine(bool first);

protected:
    void startRun() override;

private:
    static quillon::RptDescription describe();

    std::vector<AddBookPrintRow> rows_;
    std::string sHCategory_;
    bool bPrintCategoryHead_ = false;
    std::int16_t nAddrLine_ = 1;
    std::string table_;
    bool failed_ = false;
};

}  // namespace kd::diary
