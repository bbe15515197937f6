/*
 * Builds the rows behind the address book window and carries its edits back to ADDRESS. load must
 * run first: it makes the work table and decides whether clients come from INDIVIDUAL at reading
 * time or from copied rows. Every listing, search and lookup then goes through readRows, which
 * hides that difference behind one set of columns. writeContact and remove touch the work table
 * alone and mark their rows with Flag; save replays the flagged rows on ADDRESS and clears the
 * flags. Client rows carry category 5 and flag 0, which keeps them out of edits, the duplicate
 * search and the save.
 */
#include <diary/address_book.h>

#include <kd/data/agency_tables.h>
#include <kd/data/lanctrl.h>
#include <kd/data/scheme_table.h>

#include <dao/text.h>

#include <algorithm>
#include <map>

namespace kd::diary {

namespace {

// Used both to name the new copy and to find leftovers, so a later load can recognise what an
// earlier program run left behind.
constexpr const char* kAdbWorkPrefix = "TmpAddBook_";
// Paired by position with the texts array in writeContact; a column added or moved here must be
// added or moved there too, or values land in the wrong field.
const char* const kAdbTextFields[] = {"Indv_Name", "Indv_PostN", "Indv_Add1", "Indv_Add2", "Indv_Add3", "Indv_Add4",
                                      "Indv_PhnR", "Indv_PhnO", "Indv_Mobil", "Indv_Email"};

// The scope's client list: the holders of its scheme's accounts (NSC and KVP
// share theirs); "" for the whole book.
std::string adbScopeQuery(BookScope s)
{
    using data::Scheme;
    // The initial value is never used for a query: the whole book returns from inside the switch,
    // before the scheme is looked up.
    Scheme scheme{};
    switch (s) {
    case BookScope::RD: scheme = Scheme::RD; break;
    case BookScope::PPF: scheme = Scheme::PPF; break;
    case BookScope::FD: scheme = Scheme::FD; break;
    case BookScope::NscKvp: scheme = Scheme::NSC; break;
    case BookScope::MIS: scheme = Scheme::MIS; break;
    case BookScope::SCSS: scheme = Scheme::SCSS; break;
    case BookScope::SB: scheme = Scheme::SB; break;
    case BookScope::DlyRD: scheme = Scheme::DailyRD; break;
    case BookScope::All: return {};
    }
    const data::SchemeInfo& info = data::scheme(scheme);
    // DISTINCT matters: a client with three accounts must come back once, because copyClients
    // inserts one row for each serial it is given.
    return std::string("SELECT DISTINCT ") + info.columns.subscriber + " FROM " + info.mainTable;
}

// Null and empty values both read as "", so the rest of the code never has to tell a missing text
// from a blank one.
std::string adbText(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }

// The copy's columns, and the clients as the book holds them.
const char* const kAdbColumns = "Indv_Sno, Indv_Name, Indv_PostN, Indv_Add1, Indv_Add2, Indv_Add3, Indv_Add4, Indv_PhnR,"
                                " Indv_PhnO, Indv_Mobil, Indv_Email, Reference, Category, DOB, DOM, Flag";
// Matched by position with kAdbColumns in the INSERT and the UNION ALL, so both lists must keep
// the same order. The aliases give the client columns the names readRows asks for. The literal 5
// is kAddCatClient and the literal 0 is kBookRowLoaded.
const char* const kAdbClients =
    "SELECT Indv_Sno, Indv_Name, Indv_PostN, Indv_Add1, Indv_Add2, Indv_Add3, Indv_Add4, Indv_PhnR, Indv_PhnO,"
    " Indv_Mobil, Indv_EMail AS Indv_Email, NULL AS Reference, 5 AS Category, Indv_DobAc AS DOB, Indv_DoM AS DOM,"
    " 0 AS Flag FROM INDIVIDUAL";

// A date that is set: neither missing nor the zero date.
std::optional<dao::Date> adbDate(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    // A value that can't be converted to a date counts as no date, so one bad row doesn't stop the
    // whole book from being read.
    try {
        const dao::Date d = v.toDate();
        if (d.isZero()) return std::nullopt;
        return d;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// An unset date is stored as the zero date, which adbDate turns back into unset, so the value
// survives a write and a read.
dao::Variant adbDateValue(const std::optional<dao::Date>& d) { return d ? dao::Variant(*d) : dao::Variant(dao::Date()); }

// Only `where` is upper-cased here; the caller must pass the search text in upper case already, or
// lower-case letters in it never match.
bool adbContains(const std::string& where, const std::string& upperText)
{
    return dao::upper(where).find(upperText) != std::string::npos;
}

}  // namespace

bool monthInRange(int month, int from, int to)
{
    // Refuses months outside 1 to 12 first; otherwise a 0 would pass the wrapping test below,
    // being less than any Up To month.
    if (month < 1 || month > 12) return false;
    if (from <= to) return month >= from && month <= to;
    // From is after Up To here, so either side is enough: with 11 to 2, month 12 passes by 12 >=
    // 11, month 1 by 1 <= 2, and month 5 fails both.
    return month >= from || month <= to;
}

std::string categoryRefusal(int shownCategory, int chosen)
{
    // Tested first because -1 means nothing was chosen, and the later tests compare against real
    // category codes.
    if (chosen < 0) return "Please Select Category";
    // Covers both directions: a client's row can't be saved as a contact, and a contact can't be
    // turned into a client.
    if (shownCategory == kAddCatClient || chosen == kAddCatClient) return kClientKeptElsewhere;
    if (chosen == kAddCatAll) return "Choose one category";
    return {};
}

AddressBook::AddressBook(dao::Database agency, dao::Database scheme, dao::Database common)
    : agency_(std::move(agency)), scheme_(std::move(scheme)), common_(std::move(common))
{
}

AddressBook::~AddressBook() = default;

const std::string& AddressBook::tableName() const
{
    // Static, so the reference returned before any load stays valid after the call.
    static const std::string none;
    return table_ ? table_->name() : none;
}

void AddressBook::load(BookScope scope)
{
    scope_ = scope;
    changed_ = false;
    // A fresh copy each time: the flags of the last one go with it.
    table_.reset();
    // Copies left by a book whose program was killed go first.
    try {
        data::dropLeftoverWorkTables(agency_, kAdbWorkPrefix);
    } catch (const dao::Error&) {
        // Another user is writing the file: they go at a later opening.
    }
    table_ = std::make_unique<data::WorkTable>(agency_, kAdbWorkPrefix, data::agencyTable("TEMPADD"));
    const std::string q = adbScopeQuery(scope);
    // An empty query is the sign for the whole book; readRows relies on this flag to add
    // INDIVIDUAL to what it reads.
    clientsRead_ = q.empty();
    if (q.empty()) {
        // The whole book: the clients are read where they are kept (the book
        // never changes them), the contacts copied to be changed.
        agency_.execute("INSERT INTO " + tableName() +
                            " (Indv_Sno, Indv_Name, Indv_PostN, Indv_Add1, Indv_Add2, Indv_Add3, Indv_Add4, Indv_PhnR,"
                            " Indv_PhnO, Indv_Mobil, Indv_Email, Reference, Category, DOB, DOM, Flag)"
                            " SELECT Indv_Sno, Indv_Name, Indv_PostN, Indv_Add1, Indv_Add2, Indv_Add3, Indv_Add4,"
                            " Indv_PhnR, Indv_PhnO, Indv_Mobil, Indv_Email, Reference, Category, DOB, DOM, 0 FROM ADDRESS",
                        dao::opt::FailOnError);
        return;
    }
    std::vector<std::int32_t> snos;
    // A scheme file without the table holds no client of it.
    if (scheme_ && scheme_.isOpen()) {
        try {
            dao::Recordset rs = scheme_.openRecordset(q, dao::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                const dao::Variant v = rs.field(0).value();
                // An account row with no subscriber gives no client and is passed over.
                if (!v.isNull()) snos.push_back(v.toLong());
            }
        } catch (const dao::Error&) {
        }
    }
    // With no serials collected the copy stays empty, and the scoped book simply lists nobody.
    copyClients(snos);
}

void AddressBook::copyClients(const std::vector<std::int32_t>& only)
{
    // One INSERT per serial, all in a single transaction, so the copy is filled completely or not
    // at all. A serial with no row in INDIVIDUAL selects nothing and adds nothing.
    const std::string insert = "INSERT INTO " + tableName() + " (" + kAdbColumns + ") " + kAdbClients;
    dao::inTransaction(agency_.workspace(), {agency_}, [&] {
        for (std::int32_t sno : only)
            agency_.execute(insert + " WHERE Indv_Sno = ?", dao::opt::FailOnError, {dao::Variant(static_cast<int>(sno))});
    });
}

// `where` is pasted into the SQL as it stands, so callers pass fixed text with ? marks and hand
// the values over in `params`, in the same order.
std::vector<BookEntry> AddressBook::readRows(const std::string& where, const std::vector<dao::Variant>& params,
                                             bool addresses) const
{
    std::vector<BookEntry> rows;
    // Before the first load there is no table to name in the query, so the book reads as empty.
    if (!table_) return rows;
    // The union stands in brackets as one table, so the same condition on Category, Flag or
    // Indv_Sno applies to clients and contacts alike. In a scoped book the clients are already in
    // the copy, and adding INDIVIDUAL would list them twice.
    const std::string book =
        clientsRead_ ? std::string("(") + kAdbClients + " UNION ALL SELECT " + kAdbColumns + " FROM " + tableName() + ")"
                     : tableName();
    dao::Recordset rs = agency_.openRecordset(
        std::string("SELECT ") + (addresses ? "*" : "Indv_Sno, Indv_Name, Indv_PostN, Category, DOB, DOM, Flag") +
            " FROM " + book + " WHERE " + where,
        dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, params);
    // Thousands of rows: each column found once.
    const auto field = [&rs](const std::string& name) { return rs.field(name); };
    // The field objects are fetched before the loop and read again after each moveNext, giving the
    // value of the current row.
    dao::Field sno = field("Indv_Sno"), name = field("Indv_Name"), postN = field("Indv_PostN"),
               category = field("Category"), dob = field("DOB"), dom = field("DOM"), flag = field("Flag");
    // Filled in the order of the names below and read back by index: 0 to 3 are the address lines,
    // 4 to 8 the phones, mobile, email and reference. It stays empty without `addresses`, so the
    // loop must not index it then.
    std::vector<dao::Field> more;
    if (addresses)
        for (const char* f : {"Indv_Add1", "Indv_Add2", "Indv_Add3", "Indv_Add4", "Indv_PhnR", "Indv_PhnO", "Indv_Mobil",
                              "Indv_Email", "Reference"})
            more.push_back(field(f));
    for (; !rs.eof(); rs.moveNext()) {
        BookEntry e;
        e.sno = sno.value().toLong();
        e.name = adbText(name.value());
        e.postN = adbText(postN.value());
        if (addresses) {
            for (std::size_t i = 0; i < 4; ++i) e.add[i] = adbText(more[i].value());
            e.phnR = adbText(more[4].value());
            e.phnO = adbText(more[5].value());
            e.mobil = adbText(more[6].value());
            e.email = adbText(more[7].value());
            e.reference = adbText(more[8].value());
        }
        const dao::Variant cat = category.value();
        // A missing category becomes 0, not -1, which stands for none chosen in the contact
        // checks.
        e.category = cat.isNull() ? 0 : cat.toLong();
        e.dob = adbDate(dob.value());
        e.dom = adbDate(dom.value());
        const dao::Variant f = flag.value();
        e.flag = f.isNull() ? 0 : f.toLong();
        rows.push_back(std::move(e));
    }
    // In serial order, a client before a contact of the same serial: as the
    // copy's index gave them (sorted here, quicker than by the file).
    const auto bySno = [](const BookEntry& a, const BookEntry& b) { return a.sno < b.sno; };
    // The sort is skipped when the rows already come in order. It must be a stable one, since
    // equal serials have to keep the order in which the query gave them.
    if (!std::is_sorted(rows.begin(), rows.end(), bySno)) std::stable_sort(rows.begin(), rows.end(), bySno);
    return rows;
}

std::string AddressBook::categoryText(int code) const
{
    if (!common_ || !common_.isOpen()) return {};
    dao::Recordset rs = common_.openRecordset("SELECT Help_Desc FROM GENE_HELP WHERE Help_Type = 42 AND Help_Code = ?",
                                              dao::RecordsetType::Snapshot, dao::opt::None, {dao::Variant(code)});
    return rs.eof() ? std::string() : adbText(rs.value("Help_Desc"));
}

std::vector<BookEntry> AddressBook::list(int category, BookOrder order, bool descending) const
{
    // Flag 3 is kBookRowDeleted: a removed contact disappears from the list at once, though its
    // row stays in the copy until the save.
    std::vector<BookEntry> rows =
        category == kAddCatAll
            ? readRows("Indv_Sno > 1 AND Flag <> 3", {}, false)
            : readRows("Indv_Sno > 1 AND Flag <> 3 AND Category = ?", {dao::Variant(category)}, false);
    // Each distinct category is looked up once, not once per row, and kept in upper case for
    // comparing.
    std::map<int, std::string> texts;
    for (const BookEntry& e : rows)
        if (!texts.count(e.category)) texts[e.category] = dao::upper(categoryText(e.category));
    // Each row's keys made once: thousands of clients sort in a blink.
    struct Keyed {
        std::pair<std::string, std::string> name;
        // Points into `texts`. A std::map doesn't move its elements, and every category of the
        // rows is already in it, so the pointers hold through the sort.
        const std::string* category;
        double dob, dom;
        std::size_t row;
    };
    // An unset date gets a key far below any real one: people without a date come first in
    // ascending order and last in descending.
    const auto dateKey = [](const std::optional<dao::Date>& d) { return d ? d->serialValue() : -1e9; };
    std::vector<Keyed> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BookEntry& e = rows[i];
        keys.push_back({{dao::upper(e.name), dao::upper(e.postN)}, &texts[e.category], dateKey(e.dob), dateKey(e.dom), i});
    }
    // Descending swaps the operands of the main key only; ties still go upwards, by category text
    // for Name and by name for the other orders. Negating the result instead would make equal rows
    // compare as less than each other, which a sort doesn't allow. Full ties keep serial order.
    std::stable_sort(keys.begin(), keys.end(), [&](const Keyed& a, const Keyed& b) {
        switch (order) {
        case BookOrder::Name:
            if (a.name != b.name) return descending ? b.name < a.name : a.name < b.name;
            return *a.category < *b.category;
        case BookOrder::Category:
            if (*a.category != *b.category) return descending ? *b.category < *a.category : *a.category < *b.category;
            break;
        case BookOrder::Birthday:
            if (a.dob != b.dob) return descending ? b.dob < a.dob : a.dob < b.dob;
            break;
        case BookOrder::Dom:
            if (a.dom != b.dom) return descending ? b.dom < a.dom : a.dom < b.dom;
            break;
        }
        return a.name < b.name;
    });
    std::vector<BookEntry> sorted;
    sorted.reserve(rows.size());
    // Each row index occurs in one key only, so no entry is moved from twice.
    for (const Keyed& k : keys) sorted.push_back(std::move(rows[k.row]));
    rows = std::move(sorted);
    return rows;
}

BookFindResult AddressBook::find(const BookFilter& f) const
{
    using Fault = BookFindResult::Fault;
    BookFindResult r;
    // Text of blanks alone trims to nothing and counts as no text filter, so no criterion is
    // demanded for it.
    const std::string text = dao::upper(dao::trim(f.text));
    if (!text.empty() && f.textKind != 0 && f.textKind != 1) {
        r.refusal = "Select filtering criteria";
        r.fault = Fault::FilterKind;
        return r;
    }
    // A range needs both months or neither: from 0 and to 3 gives "Select From Month", from 3 and
    // to 0 "Select Up To Month", 0 and 0 passes. It returns true while no refusal is set, so the
    // first fault found is the one reported.
    const auto months = [&](int from, int to, Fault fromFault, Fault toFault) {
        if (to && !from) {
            r.refusal = "Select From Month";
            r.fault = fromFault;
        } else if (from && !to) {
            r.refusal = "Select Up To Month";
            r.fault = toFault;
        }
        return r.refusal.empty();
    };
    if (!months(f.dobFrom, f.dobTo, Fault::DobFrom, Fault::DobTo)) return r;
    if (!months(f.domFrom, f.domTo, Fault::DomFrom, Fault::DomTo)) return r;
    // Read with the addresses, unlike list, because the filter may search them and the result
    // carries them. The rows keep readRows' serial order.
    const std::vector<BookEntry> rows =
        f.category == kAddCatAll
            ? readRows("Indv_Sno > 1 AND Flag <> 3", {})
            : readRows("Indv_Sno > 1 AND Flag <> 3 AND Category = ?", {dao::Variant(f.category)});
    for (const BookEntry& e : rows) {
        if (!text.empty()) {
            const bool hit = f.textKind == 0 ? adbContains(e.name, text) || adbContains(e.postN, text)
                                             : std::any_of(e.add.begin(), e.add.end(),
                                                           [&](const std::string& a) { return adbContains(a, text); });
            if (!hit) continue;
        }
        // A person without the date is in no month's range.
        if (f.dobFrom && !(e.dob && monthInRange(e.dob->month(), f.dobFrom, f.dobTo))) continue;
        // The filters add up: a row must pass the text, birthday and this test to be returned.
        if (f.domFrom && !(e.dom && monthInRange(e.dom->month(), f.domFrom, f.domTo))) continue;
        r.rows.push_back(e);
    }
    return r;
}

std::optional<BookEntry> AddressBook::entry(std::int32_t sno) const
{
    // Flag is not tested here, so a contact marked deleted is still found, with its flag at 3,
    // until the save drops it.
    std::vector<BookEntry> rows = readRows("Indv_Sno = ?", {dao::Variant(static_cast<int>(sno))});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::string AddressBook::nameRefusal(const std::string& name, const std::string& postN, std::int32_t sno) const
{
    const std::string n = dao::upper(dao::trim(name));
    const std::string p = dao::upper(dao::trim(postN));
    if (n.empty()) return "Individual Name can't be Blank";
    // Refuses a first character with a code up to that of '*', which is 42: '(' is 40 and fails,
    // '0' is 48 and passes. The casts keep bytes above 127 from counting as negative and being
    // refused on systems where char is signed.
    if (static_cast<unsigned char>(n.front()) <= static_cast<unsigned char>('*'))
        return "Invalid Character in Individual Name";
    if (sno) {
        // The name kept: no search.
        if (const auto shown = entry(sno); shown && dao::upper(shown->name) == dao::upper(name) &&
                                           dao::upper(shown->postN) == dao::upper(postN))
            return {};
    }
    // Only contacts are compared, so one may share its name and post-name with a client. Leaving
    // out `sno` keeps a contact from clashing with itself; deleted rows no longer block their
    // name.
    for (const BookEntry& e : readRows("Category <> 5 AND Flag <> 3 AND Indv_Sno <> ?",
                                       {dao::Variant(static_cast<int>(sno))}))
        if (dao::upper(dao::trim(e.name)) == n && dao::upper(dao::trim(e.postN)) == p)
            return "Duplicate Individual Name & Id";
    return {};
}

std::int32_t AddressBook::writeContact(const BookEntry& e, bool add)
{
    std::int32_t sno = e.sno;
    // Gives the columns common to adding and altering; the serial is left out, because adding puts
    // it in front and altering uses it only to find the row.
    const auto values = [&](int flag) {
        std::vector<std::pair<std::string, dao::Variant>> v{{"Flag", dao::Variant(flag)}};
        const std::string* texts[] = {&e.name, &e.postN, &e.add[0], &e.add[1], &e.add[2],
                                      &e.add[3], &e.phnR,  &e.phnO,   &e.mobil,  &e.email};
        for (std::size_t i = 0; i < std::size(texts); ++i) v.emplace_back(kAdbTextFields[i], dao::Variant(*texts[i]));
        v.emplace_back("Category", dao::Variant(e.category));
        v.emplace_back("Reference", dao::Variant(e.reference));
        v.emplace_back("DOB", adbDateValue(e.dob));
        v.emplace_back("DOM", adbDateValue(e.dom));
        return v;
    };
    // The common file joins the transaction only when a serial is drawn from it, so the counter
    // and the new row are written together.
    std::vector<dao::Database> files{agency_};
    if (add && common_ && common_.isOpen()) files.push_back(common_);
    dao::inTransaction(agency_.workspace(), files, [&] {
        if (add) {
            sno = data::modDWLanCtrl::GetNextId(data::modDWLanCtrl::LanTablCode::Individual, 0, true, common_);
            // Serials up to 1 are left out by list and find, so a contact stored under one would
            // never be seen.
            if (sno <= 1) dao::raise(3052, "AddressBook:writeContact", "No serial could be drawn for the contact.");
            auto v = values(kBookRowAdded);
            v.insert(v.begin(), {"Indv_Sno", dao::Variant(static_cast<int>(sno))});
            agency_.addRow(tableName(), v);
        } else {
            // An added contact altered before the save goes from flag 1 to 2. It is still
            // inserted, because save handles both flags alike.
            auto v = values(kBookRowChanged);
            std::vector<dao::Variant> params;
            std::string set;
            for (const auto& [field, value] : v) {
                // Builds "Flag = ?, Indv_Name = ?, ..." while adding each value in step; the
                // serial goes in last, for the ? of the WHERE.
                set += (set.empty() ? "" : ", ") + field + " = ?";
                params.push_back(value);
            }
            params.emplace_back(static_cast<int>(sno));
            agency_.execute("UPDATE " + tableName() + " SET " + set + " WHERE Indv_Sno = ? AND Category <> 5",
                            dao::opt::FailOnError, params);
            // No row is hit when the serial is gone from the copy or belongs to a client. The
            // exception leaves the transaction, and changed_ below is not touched.
            if (agency_.recordsAffected() != 1)
                dao::raise(3021, "AddressBook:writeContact", "The contact is no longer in the book.");
        }
    });
    changed_ = true;
    return sno;
}

void AddressBook::remove(std::int32_t sno)
{
    // The row is only flagged, not deleted, because save needs its serial to find the row to
    // delete in ADDRESS. The category test leaves clients alone.
    agency_.execute("UPDATE " + tableName() + " SET Flag = 3 WHERE Indv_Sno = ? AND Category <> 5", dao::opt::FailOnError,
                    {dao::Variant(static_cast<int>(sno))});
    if (agency_.recordsAffected() > 0) changed_ = true;
}

void AddressBook::save()
{
    if (!table_) return;
    // Clients have flag 0, so this condition picks up contacts only, even when the read takes in
    // INDIVIDUAL.
    const std::vector<BookEntry> rows = readRows("Flag <> 0", {});
    dao::inTransaction(agency_.workspace(), {agency_}, [&] {
        for (const BookEntry& e : rows) {
            const dao::Variant sno(static_cast<int>(e.sno));
            // For a contact added and removed between two saves this DELETE finds nothing, which
            // is no error.
            if (e.flag == kBookRowDeleted) {
                agency_.execute("DELETE FROM ADDRESS WHERE Indv_Sno = ?", dao::opt::FailOnError, {sno});
                continue;
            }
            if (e.flag != kBookRowAdded && e.flag != kBookRowChanged) continue;
            // The values are copied from the work table by SQL; of `e` only the serial and flag
            // are used.
            agency_.execute(
                "UPDATE ADDRESS SET (Indv_Name, Indv_PostN, Indv_Add1, Indv_Add2, Indv_Add3, Indv_Add4, Indv_PhnR,"
                " Indv_PhnO, Indv_Mobil, Indv_Email, Reference, Category, DOB, DOM) = (SELECT Indv_Name, Indv_PostN,"
                " Indv_Add1, Indv_Add2, Indv_Add3, Indv_Add4, Indv_PhnR, Indv_PhnO, Indv_Mobil, Indv_Email, Reference,"
                " Category, DOB, DOM FROM " + tableName() + " WHERE Indv_Sno = ?) WHERE Indv_Sno = ?",
                dao::opt::FailOnError, {sno, sno});
            // No row updated means ADDRESS doesn't hold the serial: the contact is new, or its row
            // has gone since the load. It is inserted in both cases.
            if (agency_.recordsAffected() == 0)
                agency_.execute("INSERT INTO ADDRESS (Indv_Sno, Indv_Name, Indv_PostN, Indv_Add1, Indv_Add2, Indv_Add3,"
                                " Indv_Add4, Indv_PhnR, Indv_PhnO, Indv_Mobil, Indv_Email, Reference, Category, DOB, DOM)"
                                " SELECT Indv_Sno, Indv_Name, Indv_PostN, Indv_Add1, Indv_Add2, Indv_Add3, Indv_Add4,"
                                " Indv_PhnR, Indv_PhnO, Indv_Mobil, Indv_Email, Reference, Category, DOB, DOM FROM " +
                                    tableName() + " WHERE Indv_Sno = ?",
                                dao::opt::FailOnError, {sno});
        }
        // Saved: the copy now matches ADDRESS.
        agency_.execute("DELETE FROM " + tableName() + " WHERE Flag = 3", dao::opt::FailOnError);
        // Clearing the flags inside the same transaction keeps them together with ADDRESS: if a
        // statement fails, the changes stay flagged for another save.
        agency_.execute("UPDATE " + tableName() + " SET Flag = 0", dao::opt::FailOnError);
    });
    // Reached only when the transaction went through; after a failure changed() still answers
    // true.
    changed_ = false;
}

}  // namespace kd::diary
