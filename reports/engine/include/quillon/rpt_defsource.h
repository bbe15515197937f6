#pragma once
// The shipped report definitions are kept as readable text, one file per
// report (plus files for the fixed tables), and turned into the definition
// database at build time.
//
// Format (UTF-8, '#' starts a comment line):
//
//   @identity Rpt_ID=9001 Rpt_SubId=0 Rpt_UserID=1
//       The definition the following rows belong to: Reports, RptGroups,
//       RptSections, RptFields and RptDefaults rows (and RptFields105, the
//       items of layout 105 an older shipped file may carry, made only when
//       a file has rows of it) take these three columns unless they give them; RptFieldList rows take Rpt_ID, with sub id and
//       user id 0.
//
//   [RptSections]
//   Sec_ID = 1
//   Sec_Name = Page header
//       One row of a table: "Column = value" lines up to the next row.
//
//   @table PaperSizes
//   PaperSize_Code | PaperSize_Name | Paper_Width
//   9              | A4 210 x 297 mm | 11906
//       Many rows of one table: a header line of column names, then one line
//       per row, cells separated by '|'. Ends at the next '[', '@' or end.
//
// Values: text as written (surrounding blanks dropped; "double quotes" keep
// blanks); NULL for Null; True/False (or Yes/No) for Yes/No columns; whole
// numbers in decimal or 0x hex; item types and alignments by their engine
// names (rptTEXT, rptFLD_HORZ_ALIGN_RIGHT). Columns left out take their
// default (0, False, "", the table's column default); section ids,
// sub-report keys and item marks of 0 are stored as Null, as the store
// writes them. Items without Fld_SrNo are numbered in file order per
// section, and without Fld_Id per definition.

#include <dao/dao.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quillon {

struct RptDefRow {
    std::string table;
    std::vector<std::pair<std::string, std::string>> values;  // column, text as written
    std::string file;
    int line = 0;
};

// A fault in a definition file: "file:line: message".
class RptDefError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses one file's text into rows (identity columns filled in).
std::vector<RptDefRow> rptParseDefinitionText(const std::string& text, const std::string& fileName);

// Adds the rows of the files to db (whose tables must exist), in one
// transaction of the workspace.
void rptLoadDefinitionFiles(dao::Database& db, const std::vector<std::string>& files);

// Creates the definition database at outPath (replacing an older one) with
// the password and every table, and loads the files into it. A version
// ("3.0.117") is stamped as the database's VersionNo; "" stamps none.
void rptBuildDefinitionDatabase(const std::string& outPath, const std::vector<std::string>& files,
                                const std::string& password, const std::string& version = {});

}  // namespace quillon
