#pragma once
// What the letters of every scheme (maturity intimations and the like)
// print the same way: a letter per subscriber, or per family when
// family-wise, a subscriber of no stored family getting a letter of their
// own as the subscriber-wise run writes it; each letter after the first of a
// copy on a page of its own; the addressee's name and address lines; the
// subscriber of each line of a family's letter; and the agency's signature.
// The rows are those of holderAccountRows (Indv_Sno, Fmly_Sno, Fmly_Name,
// Indv_Name, Indv_Add1 to Indv_Add4).
//
//   d.groups = {ui::letterGroup(1, familyWise)};
//   ui::appendLetterAddressee(d.tokens, familyWise);
//   d.tokens.push_back(ui::rpttok::agencySignature("(AGENTNAME)"));
//   // BeforeGroup(1): pages_.beginLetter(*this); startCopy: pages_.restart();

#include <ui/rpttokens.h>

#include <quillon/rpt_described.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::ui {

// Whether the current row's letter goes to its family: family-wise and the
// subscriber's family is stored.
bool letterToFamily(const quillon::clsRptDescribed& r, bool familyWise);

// The letter of the current row: "F" and the family's number, or "I" and
// the subscriber's (two subscribers of one name get a letter each).
quillon::RptDescGroup letterGroup(std::int16_t id, RptFamilyWise familyWise);

// The order that keeps each letter's rows together, followed by `within`:
// family-wise by family (a subscriber of none by serial), else by the name
// with post and the subscriber.
std::string letterOrderBy(bool familyWise, const std::string& within);

// SUBSCRIBERNAME and INDVADDRESS1 to INDVADDRESS4: the family's name with
// post and address lines (trimmed) on a family's letter, the subscriber's
// otherwise; INDVNAME: "(" the subscriber's name ")" on a family's letter,
// blank otherwise.
void appendLetterAddressee(std::vector<quillon::RptDescToken>& tokens, RptFamilyWise familyWise);

// Each letter after the first of a copy starts a page of its own, its pages
// numbered from 1; `ownNumbers` false keeps the copy's running page numbers
// (the parts of one report, not letters).
class RptLetterPages {
public:
    explicit RptLetterPages(bool ownNumbers = true) : ownNumbers_(ownNumbers) {}
    void restart() { letters_ = 0; }
    // At the start of each letter (its group's BeforeGroup).
    void beginLetter(quillon::clsRptIPrint& report);

private:
    bool ownNumbers_;
    int letters_ = 0;
};

// What a letter counts as its rows are walked: each account's place in its
// letter and the letter's totals of the deposits and of the maturity
// amounts; each letter after the first of a copy on a page of its own,
// numbered from 1.
//
//   startCopy: run_.restart();   accumulateRow: run_.row();
//   BeforeGroup: run_.beforeGroup(*this, recNo());
//   OnDetail: run_.add(deposit, maturity);
class RptLetterRun {
public:
    void restart();
    // At every group level's BeforeGroup: the letter begins once, at its first row.
    void beforeGroup(quillon::clsRptIPrint& report, std::int32_t rowNo);
    // The row just moved to.
    void row() { ++sno_; }
    // A printed row's amounts.
    void add(dao::Currency deposit, dao::Currency maturity);

    std::int32_t sno() const { return sno_; }
    dao::Currency totDeno() const { return totDeno_; }
    dao::Currency totMat() const { return totMat_; }

private:
    RptLetterPages pages_;
    std::int32_t sno_ = 0;        // the account's place in its letter
    std::int32_t letterRow_ = 0;  // the row the current letter began on
    dao::Currency totDeno_, totMat_;
};

// The letter run of a class's current run.
using RptLetterRunOf = const RptLetterRun& (*)(quillon::clsRptDescribed&);
// SNO (the account's place in its letter), TOTDENO and TOTMAT (the letter's
// totals, Indian grouping).
void appendLetterRunTokens(std::vector<quillon::RptDescToken>& tokens, RptLetterRunOf runOf);

namespace rpttok {
// The agency's signature line: "(" the agency's name ")" in an agency group,
// "(Authorized Signature)" otherwise.
quillon::RptDescToken agencySignature(std::string token);
}  // namespace rpttok

}  // namespace kd::ui
