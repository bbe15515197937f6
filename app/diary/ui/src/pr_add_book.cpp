/*
 * Prints an address book by copying the caller's rows into a work table and letting a described
 * report read them back. startRun makes and fills the table and points the report at it, Load then
 * picks the layout's field sets, and the token callbacks built in describe format values of the
 * current row. The callbacks for the two address lines share the counter nAddrLine_, which the row
 * moves reset. A failed run is remembered in failed_, which makes Load refuse.
 */
#include <diary/pr_add_book.h>

#include <diary/address_wrap.h>

#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/genehelp.h>
#include <kd/data/rules_lookups.h>

#include <widgets/messages.h>

#include <quillon/rpt_print.h>

#include <dao/tabledesc.h>
#include <dao/text.h>

#include <map>
#include <utility>

namespace kd::diary {

namespace {

constexpr std::int16_t kAbRptAddBook = 95;
// Selects the category codes in GENE_HELP and is also the type passed to GetHelpDesc, so codes and
// descriptions come from the same list.
constexpr std::uint8_t kAbCategoryHelp = 42;
// Both the limit for printing an address whole and the width it is wrapped to, counted in bytes of
// the string.
constexpr std::size_t kAbAddrWidth = 40;
// Field sets of the layout: the category heading, and what only a list of
// every category shows.
constexpr std::int16_t kAbHeadingSet = 4;
constexpr std::int16_t kAbAllSet = 2;

// The cast is unchecked: it holds because the callbacks using it belong to the description that
// clsPrAddBook passes to its own base.
clsPrAddBook& abOf(quillon::clsRptDescribed& r) { return static_cast<clsPrAddBook&>(r); }

// Null and empty both become an empty string, so callers can join and test the result without
// checking for Null.
std::string abText(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }

// Rows of no run yet: the layout designer still opens the report.
dao::QueryDesc abNoRows()
{
    dao::QueryDesc q;
    // The condition is never true, so the query is valid but yields no row. startRun also falls
    // back to it after a failure.
    q.sql = "SELECT 0 AS Seq WHERE 0 = 1";
    return q;
}

}  // namespace

// These names must agree with the INSERT in fillAddBookRows and with the columns the tokens in
// describe read; a rename has to be made in all three.
data::TableDesc addBookRowsDesc()
{
    data::TableDesc d;
    d.fields.push_back(data::Fld("Seq", dao::DataType::Long));
    d.fields.push_back(data::Fld("Indv_Sno", dao::DataType::Long));
    for (const char* c : {"Indv_Name", "Indv_PostN", "Indv_Add1", "Indv_Add2", "Indv_Add3", "Indv_Add4", "Cat_Desc",
                          "Indv_PhnR", "Indv_PhnO", "Indv_Mobil", "Indv_EMail"})
        d.fields.push_back(data::Text(c, 255));
    d.fields.push_back(data::Fld("Category", dao::DataType::Long));
    d.fields.push_back(data::Fld("DOB", dao::DataType::Date));
    d.fields.push_back(data::Fld("DOM", dao::DataType::Date));
    return d;
}

// Writes the printable rows to the table in db, while the categories are read from gdbCommon.
// Returns the number of rows written, which can be less than rows.size() and is 0 for an empty
// list.
int fillAddBookRows(dao::Database& db, const std::string& table, const std::vector<AddBookPrintRow>& rows)
{
    // Only rows whose category is still one of the list print.
    std::map<std::int32_t, std::string> categories;
    dao::Recordset help = gdbCommon.openRecordset("SELECT Help_Code FROM GENE_HELP WHERE Help_Type = ?",
                                                  dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                                                  {static_cast<std::int32_t>(kAbCategoryHelp)});
    for (; !help.eof(); help.moveNext()) categories[help.value("Help_Code").toLong()] = {};
    help.close();
    // Descriptions are looked up once per code, after the recordset is closed, rather than once
    // per printed row.
    for (auto& [code, desc] : categories)
        desc = data::modComnNscL::GetHelpDesc(kAbCategoryHelp, static_cast<std::int16_t>(code), false);

    // A table name cannot be a bound parameter, so it is bracketed into the text. The 16 columns,
    // the 16 markers and the values below must keep the same order.
    const std::string sql = "INSERT INTO " + dao::bracketName(table) +
                            " (Seq, Indv_Sno, Indv_Name, Indv_PostN, Indv_Add1, Indv_Add2, Indv_Add3, Indv_Add4, "
                            "Cat_Desc, Indv_PhnR, Indv_PhnO, Indv_Mobil, Indv_EMail, Category, DOB, DOM) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    std::int32_t seq = 0;
    dao::inTransaction(db.workspace(), {db}, [&] {
        for (const AddBookPrintRow& row : rows) {
            const auto cat = categories.find(row.Category);
            if (cat == categories.end()) continue;
            // Seq advances only for rows that pass the category check, so it has no gaps: if the
            // second of three rows has an unknown category, the others get 1 and 2. Invalid dates
            // are stored as Null.
            db.execute(sql, dao::opt::FailOnError,
                       {++seq, row.Indv_Sno, row.Indv_Name, row.Indv_PostN, row.Indv_Add1, row.Indv_Add2,
                        row.Indv_Add3, row.Indv_Add4, cat->second, row.Indv_PhnR, row.Indv_PhnO, row.Indv_Mobil,
                        row.Indv_EMail, row.Category,
                        data::ComnConvZenw::IsInvalidDate(row.DOB) ? dao::Variant(dao::Null) : row.DOB,
                        data::ComnConvZenw::IsInvalidDate(row.DOM) ? dao::Variant(dao::Null) : row.DOM});
        }
    });
    return seq;
}

namespace {

// A phone with its mark, or nothing when the phone is blank.
std::string abPhone(const dao::Variant& v, const char* mark)
{
    // Trimming serves only the blank test; a phone that prints keeps its own spaces before the
    // mark.
    const std::string phone = abText(v);
    return dao::trim(phone).empty() ? std::string() : phone + mark;
}

// Gives an empty text for an invalid date, so the field prints blank instead of a date.
dao::Variant abDate(const dao::Variant& v)
{
    if (data::ComnConvZenw::IsInvalidDate(v)) return std::string();
    return v;
}

}  // namespace

clsPrAddBook::clsPrAddBook() : clsSchemeRpt(describe(), gdbPos)
{
    // The work table holds this run's rows only.
    setAgencyColumn("");
    setQuietWhenEmpty(true);
}

quillon::RptDescription clsPrAddBook::describe()
{
    using quillon::rptCallback;
    using quillon::rptTextColumn;
    quillon::RptDescription d;
    d.reportId = kAbRptAddBook;
    d.captions = {"Address Book", "", ""};
    // Only a placeholder: startRun replaces it through SetRows once the work table is filled.
    d.rows = abNoRows();
    d.tokens.push_back(rptCallback("HCATEGORY", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return abOf(r).hCategory();
    }));
    d.tokens.push_back(rptCallback("INDVNAME", [](quillon::clsRptDescribed& r) -> dao::Variant {
        const std::string post = abText(r.Value("Indv_PostN"));
        std::string name = abText(r.Value("Indv_Name"));
        // A name "A. Rao" with the post "Clerk" prints as "A. Rao     [Clerk]"; without a post no
        // brackets appear.
        if (!post.empty()) name += "     [" + post + "]";
        return name;
    }));
    d.tokens.push_back(rptCallback("INDVADD12", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return abOf(r).addressLine(true);
    }));
    d.tokens.push_back(rptCallback("INDVADD34", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return abOf(r).addressLine(false);
    }));
    d.tokens.push_back(rptTextColumn("CATEGORY", "Cat_Desc"));
    d.tokens.push_back(rptCallback("PHONER", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return abPhone(r.Value("Indv_PhnR"), " (R)");
    }));
    d.tokens.push_back(rptCallback("PHONEO", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return abPhone(r.Value("Indv_PhnO"), " (O)");
    }));
    d.tokens.push_back(rptTextColumn("MOBILE", "Indv_Mobil"));
    d.tokens.push_back(rptTextColumn("EMAIL", "Indv_EMail"));
    d.tokens.push_back(rptCallback("DOB", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return abDate(r.Value("DOB"));
    }));
    d.tokens.push_back(rptCallback("DOM", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return abDate(r.Value("DOM"));
    }));
    return d;
}

// Serves both address fields of a row. An address of up to 40 bytes goes whole to the first field
// and leaves the second blank. A longer one is wrapped: the first call takes lines[0] and moves
// nAddrLine_ to 2, the second takes lines[1] and sets it back to 1. The result therefore depends
// on INDVADD12 being asked for before INDVADD34, once each per row.
std::string clsPrAddBook::addressLine(bool first)
{
    const std::string joined =
        data::modNSC_Get::JoinAddressLines(abText(Value("Indv_Add1")), abText(Value("Indv_Add2")),
                                           abText(Value("Indv_Add3")), abText(Value("Indv_Add4")));
    if (joined.size() <= kAbAddrWidth) return first ? joined : std::string();
    const std::vector<std::string> lines = wrapAddressLines(joined, kAbAddrWidth);
    // nAddrLine_ counts from 1 and the vector from 0; a counter of zero or less is read as the
    // first line.
    const std::size_t at = static_cast<std::size_t>(nAddrLine_ > 0 ? nAddrLine_ - 1 : 0);
    std::string line = at < lines.size() ? lines[at] : std::string();
    if (first)
        ++nAddrLine_;
    else
        nAddrLine_ = 1;
    return line;
}

// Clears what an earlier run left, then builds this run's table. Exceptions derived from
// std::exception end here: the user gets a message, and failed_ carries the outcome to Load.
void clsPrAddBook::startRun()
{
    table_.clear();
    failed_ = false;
    nAddrLine_ = 1;
    try {
        table_ = runWorkTable(addBookRowsDesc());
        fillAddBookRows(Database(), table_, rows_);
        dao::QueryDesc q;
        q.sql = "SELECT * FROM " + dao::bracketName(table_);
        // Without an order SQL promises none; Seq keeps the sequence in which the caller listed
        // the rows.
        q.defaultOrder = "Seq";
        SetRows(q);
    } catch (const std::exception& e) {
        failed_ = true;
        table_.clear();
        // Points the report away from a work table that may be missing or only partly filled.
        SetRows(abNoRows());
        widgets::MsgBox(std::string("The address book could not be printed.\n") + e.what(),
                        widgets::msgbox::Critical | widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
    }
}

bool clsPrAddBook::Load()
{
    clsSchemeRpt::Load();
    if (failed_) return false;
    // With no print object there are no field sets to switch, and loading still succeeds.
    // Otherwise one set is enabled and the other disabled each time, so a choice from an earlier
    // load cannot linger.
    if (std::shared_ptr<quillon::clsRptPrint> run = oReport()) {
        run->EnableFldSet(bPrintCategoryHead_ ? kAbHeadingSet : kAbAllSet);
        run->DisableFldSet(bPrintCategoryHead_ ? kAbAllSet : kAbHeadingSet);
    }
    // A list with no row still prints its heading.
    return true;
}

void clsPrAddBook::MoveFirst(std::int32_t& iSerialNumber)
{
    nAddrLine_ = 1;
    clsSchemeRpt::MoveFirst(iSerialNumber);
}

// If a row's INDVADD34 was never asked for, the counter would stay at 2 and the next long address
// would begin with its second line.
void clsPrAddBook::MoveNext(std::int32_t& iSerialNumber)
{
    // Each row's address starts on its own first line.
    nAddrLine_ = 1;
    clsSchemeRpt::MoveNext(iSerialNumber);
}

}  // namespace kd::diary
