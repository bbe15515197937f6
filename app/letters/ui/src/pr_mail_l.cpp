/*
 * Prints mailing labels several across, from rows the caller hands over or from a query built here
 * on the chosen option. Load checks the settings and opens source_, then the base Load takes over.
 * startRun packs those rows into a work table in which one record holds a whole row of labels, and
 * releases source_. While printing, the tokens call nextLine, which steps through the labels of
 * the current record with one counter per address line; moving to another record resets the
 * counters.
 */
#include <letters/pr_mail_l.h>

#include <kd/data/databases.h>
#include <kd/data/genehelp.h>

#include <widgets/messages.h>

#include <dao/text.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace kd::letters {

namespace {

constexpr const char* kMailLTitle = "KALVO DUNET";
constexpr std::uint8_t kMailLCityHelp = 11;

clsPrMailL& mailLOf(quillon::clsRptDescribed& r) { return static_cast<clsPrMailL&>(r); }

// Rows of no run yet: the layout designer still opens the report.
dao::QueryDesc mailLNoRows()
{
    dao::QueryDesc q;
    q.sql = "SELECT 0 AS Seq WHERE 0 = 1";
    return q;
}

// A day or month typed as text, two digits ("4" is "04"); 0 when not a number.
std::string mailLTwoDigits(const std::string& text)
{
    const std::string t = dao::trim(text);
    int n = 0;
    // The unsigned char parameter matters: isdigit is undefined for negative values, which
    // accented letters can give as plain char.
    if (!t.empty() && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); }))
        n = std::atoi(t.c_str()) % 100;
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The serial numbers of a comma-separated list; what is not a number is left out.
std::vector<std::int32_t> mailLSerials(const std::string& list)
{
    std::vector<std::int32_t> out;
    std::size_t start = 0;
    // The test is <= so that an empty last item is still visited; start then passes the size and
    // ends the loop. "12, x,,7" gives 12 and 7.
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        const std::string item = dao::trim(list.substr(start, comma - start));
        // At most nine digits, so the largest value, 999999999, fits in 32 bits.
        if (!item.empty() && item.size() < 10 &&
            std::all_of(item.begin(), item.end(), [](unsigned char c) { return std::isdigit(c); }))
            out.push_back(static_cast<std::int32_t>(std::atol(item.c_str())));
        start = comma + 1;
    }
    return out;
}

}  // namespace

clsPrMailL::clsPrMailL() : clsSchemeRpt(describe(), gdbPos)
{
    // The work table holds the labels of this run only.
    setAgencyColumn("");
}

quillon::RptDescription clsPrMailL::describe()
{
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = kRptMailLabel;
    d.captions = {"Mailing Labels", "", ""};
    d.rows = mailLNoRows();
    // The position in this list is the line number nextLine receives; it treats number 5, CITY, as
    // a code to look up, so the order must stay in step with it and with mailWorkColumn.
    const char* const names[] = {"INDVNAME", "ADD1", "ADD2", "ADD3", "ADD4", "CITY"};
    for (int line = 0; line < 6; ++line)
        d.tokens.push_back(rptCallback(names[line], [line](quillon::clsRptDescribed& r) -> dao::Variant {
            return mailLOf(r).nextLine(line);
        }));
    return d;
}

void clsPrMailL::GetSource(dao::Recordset tblSource, MailRowKind kind)
{
    // Takes over the caller's recordset; startRun closes it after packing, so another run needs
    // another GetSource call.
    source_ = std::move(tblSource);
    sourceKind_ = kind;
    nOption_ = 6;
}

void clsPrMailL::GetIndvSno(const std::string& sIndvSnoList)
{
    sIndvSnoList_ = sIndvSnoList;
    // Option 5 selects by this list. GetSource sets 6 in the same field, so the later of the two
    // calls decides.
    nOption_ = 5;
}

// Builds one SELECT from the option and filters and opens it read-only in source_. Only option 1
// can give family rows. A database error is left to Load, which reports it.
bool clsPrMailL::openOwnQuery()
{
    const bool families = nOption_ == 1 && !bIndvOrFmly_;
    // Birthdays, anniversaries and chosen clients are individuals' rows.
    kind_ = families ? MailRowKind::Family : MailRowKind::Individual;
    std::string select;
    for (const std::string& c : mailLineColumns(kind_)) select += (select.empty() ? "" : ", ") + c;
    if (families) {
        // The filters are over individuals' columns.
        bCategory_ = false;
        bReligion_ = false;
    }
    std::vector<dao::Variant> params;
    std::string from = kind_ == MailRowKind::Family ? "FAMILY" : "INDIVIDUAL";
    std::string where;
    std::string order;
    const std::string notDead = "(Indv_Expir IS NULL OR Indv_Expir <> 'D')";
    // Month comes before day so that plain text comparison follows the calendar: month "4" and day
    // "7" give "0407".
    const std::string start = mailLTwoDigits(sSMonth_) + mailLTwoDigits(sSDay_);
    const std::string end = mailLTwoDigits(sEMonth_) + mailLTwoDigits(sEDay_);
    // A range across the year's end (December to January) is both its ends.
    auto inRange = [&](const std::string& column) {
        // Parameters are matched by position, so they must be added in the order their question
        // marks appear in the SQL. The religion and category values are therefore added after
        // these.
        params.emplace_back(start);
        params.emplace_back(end);
        // From 20 December to 5 January start is "1220" and end "0105": "1225" passes the first
        // test and "0103" the second, while "0610" fails both.
        return start <= end ? "(" + column + " BETWEEN ? AND ?)" : "(" + column + " >= ? OR " + column + " <= ?)";
    };
    switch (nOption_) {
    case 1:
        if (families) {
            where = "Fmly_Sno > 1";
            order = "Fmly_Name, Fmly_PostN";
        } else {
            where = "Indv_Sno > 1 AND " + notDead;
            order = "Indv_Name, Indv_PostN";
        }
        break;
    case 2:
        where = "Indv_Sno > 1 AND " + notDead + " AND " + inRange("IndvDobAc_MmDd");
        break;
    case 3:
        select = "INDIVIDUAL.Indv_Name, Indv_Add1, Indv_Add2, Indv_Add3, Indv_Add4, Indv_City, Child_Name, "
                 "Child_Dob, Child_ALive";
        from = "CHILD_DBF INNER JOIN INDIVIDUAL ON CHILD_DBF.Indv_Sno = INDIVIDUAL.Indv_Sno";
        where = "Child_ALive <> 0 AND INDIVIDUAL.Indv_Sno > 1 AND " + inRange("ChildDob_MmDd");
        break;
    case 4:
        where = "Indv_Sno > 1 AND " + notDead + " AND " + inRange("IndvDoM_MmDd");
        break;
    case 5: {
        const std::vector<std::int32_t> serials = mailLSerials(sIndvSnoList_);
        std::string marks;
        // One mark per serial: 12 and 7 give "?, ?". With no serials the condition becomes "0 =
        // 1", since an empty IN list is not valid SQL, and Load then reports that no record was
        // found.
        for (std::int32_t s : serials) {
            marks += marks.empty() ? "?" : ", ?";
            params.emplace_back(s);
        }
        where = (marks.empty() ? std::string("0 = 1") : "INDIVIDUAL.Indv_Sno IN (" + marks + ")") + " AND " + notDead;
        order = "Indv_Name, Indv_PostN";
        break;
    }
    default:
        return false;
    }
    if (bReligion_) {
        where += " AND Indv_Rlgn = ?";
        params.emplace_back(nReliCode_);
    }
    if (bCategory_) {
        where += " AND (Indv_Catg1 = ? OR Indv_Catg2 = ? OR Indv_Catg3 = ? OR Indv_Catg4 = ? OR Indv_Catg5 = ?)";
        // The same code is bound five times, once for each category column's own mark.
        for (int i = 0; i < 5; ++i) params.emplace_back(nCateCode_);
    }
    const std::string sql =
        "SELECT " + select + " FROM " + from + " WHERE " + where + (order.empty() ? "" : " ORDER BY " + order);
    source_ = gdbAgent.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    return true;
}

// Returns true only when the base class loaded and the labels were packed. Settings are checked
// before any query is opened, and an empty source ends here with a message.
bool clsPrMailL::Load()
{
    table_.clear();
    if (nOption_ < 1 || nOption_ > 6) {
        widgets::MsgBox("Report option is not set", widgets::msgbox::OKOnly, kMailLTitle);
        return false;
    }
    if (nLabelAcross_ < 1 || nLabelAcross_ > kMaxLabelsAcross) {
        widgets::MsgBox("Labels Across must be from 1 to 10", widgets::msgbox::OKOnly, kMailLTitle);
        return false;
    }
    if (nOption_ == 6) {
        kind_ = sourceKind_;
    } else {
        try {
            openOwnQuery();
        } catch (const dao::Error& e) {
            source_.reset();
            widgets::MsgBox(std::string("The clients could not be read.\n") + e.what(),
                            widgets::msgbox::Critical | widgets::msgbox::OKOnly, kMailLTitle);
            return false;
        }
    }
    if (!source_ || !source_->isOpen() || source_->eof()) {
        // An open but empty recordset is closed here because startRun, which normally closes it,
        // won't be reached.
        if (source_ && source_->isOpen()) source_->close();
        source_.reset();
        widgets::MsgBox("Record not found", widgets::msgbox::OKOnly, kMailLTitle);
        return false;
    }
    // startRun returns nothing, so it reports a packing failure through this flag. It is cleared
    // before the base Load and read after it.
    packFailed_ = false;
    const bool loaded = clsSchemeRpt::Load();
    return loaded && !packFailed_;
}

void clsPrMailL::startRun()
{
    setQuietWhenEmpty(false);
    // Load refuses to go on without rows, so this branch serves a start that didn't come through
    // it.
    if (!source_) {
        SetRows(mailLNoRows());
        return;
    }
    std::string failure;
    try {
        table_ = runWorkTable(labelWorkTableDesc(kind_, nLabelAcross_));
        // All rows are packed in one transaction, so a failure part-way doesn't leave some of the
        // labels committed.
        dao::inTransaction(Database().workspace(), {Database()},
                           [&] { packLabelRows(*source_, Database(), table_, kind_, nLabelAcross_); });
        dao::QueryDesc q;
        q.sql = "SELECT * FROM " + dao::bracketName(table_);
        // Seq keeps the records in sequence; without an ORDER BY the database promises no order.
        q.defaultOrder = "Seq";
        SetRows(q);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // The caller's rows are read once: they go with the run that packed them.
    if (source_->isOpen()) source_->close();
    source_.reset();
    if (!failure.empty()) {
        packFailed_ = true;
        table_.clear();
        SetRows(mailLNoRows());
        setQuietWhenEmpty(true);
        widgets::MsgBox("The labels could not be made.\n" + failure,
                        widgets::msgbox::Critical | widgets::msgbox::OKOnly, kMailLTitle);
    }
}

void clsPrMailL::MoveFirst(std::int32_t& iSerialNumber)
{
    // A record starts again at its leftmost label. Without the reset, a layout that reads fewer
    // labels than nLabelAcross_ would start the next record part-way across.
    counters_.fill(1);
    clsSchemeRpt::MoveFirst(iSerialNumber);
}

void clsPrMailL::MoveNext(std::int32_t& iSerialNumber)
{
    counters_.fill(1);
    clsSchemeRpt::MoveNext(iSerialNumber);
}

dao::Variant clsPrMailL::nextLine(int line)
{
    int& counter = counters_.at(static_cast<std::size_t>(line));
    const int position = counter;
    counter = counter >= nLabelAcross_ ? 1 : counter + 1;
    dao::Variant v = table_.empty() ? dao::Variant(dao::Null) : Value(mailWorkColumn(kind_, line, position));
    if (line != 5) return v;
    // A missing or unusable city code gives empty text and not null, which GetFldValue turns into
    // a blank, so the line still prints.
    if (v.isNull() || v.isEmpty()) return std::string();
    const std::string code = dao::trim(v.toString());
    if (code.empty() || code.size() > 5 ||
        !std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::string();
    const long n = std::atol(code.c_str());
    // The lookup takes a 16-bit code, so 40000, though only five digits, must be stopped before
    // the cast.
    if (n <= 0 || n > 32767) return std::string();
    return data::modComnNscL::GetHelpDesc(kMailLCityHelp, static_cast<std::int16_t>(n), false);
}

dao::Variant clsPrMailL::GetFldValue(const std::string& sText)
{
    dao::Variant v = clsSchemeRpt::GetFldValue(sText);
    // An empty text prints as one blank, so the label keeps its lines; an
    // item nobody answers stays unanswered.
    if (v.isText() && v.toString().empty()) return std::string(" ");
    return v;
}

}  // namespace kd::letters
