#pragma once
// The address book: the agency's clients (INDIVIDUAL, read where they are
// kept for the whole book, copied for a scheme's) and a working copy of the
// agent's own contacts (ADDRESS) in a work table of this window alone, so
// two address books open at once never empty each other's changes. Changes
// are flagged in the copy and reach ADDRESS when the book is saved, in one
// transaction.

#include <kd/data/work_tables.h>

#include <dao/dao.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kd::diary {

// Address categories of code list 42 with a meaning of their own.
inline constexpr int kAddCatClient = 5;
inline constexpr int kAddCatAll = 7;

// Row states in the copy.
inline constexpr int kBookRowLoaded = 0;
inline constexpr int kBookRowAdded = 1;
inline constexpr int kBookRowChanged = 2;
inline constexpr int kBookRowDeleted = 3;

// Which clients the book lists: all clients and contacts, or only the
// clients holding an account of one scheme (no contacts then).
enum class BookScope { All, RD, PPF, FD, NscKvp, MIS, SCSS, SB, DlyRD };

// One person of the book, as the contact form shows and writes it.
struct BookEntry {
    std::int32_t sno = 0;
    std::string name, postN;
    std::array<std::string, 4> add;
    std::string phnR, phnO, mobil, email, reference;
    int category = -1;
    std::optional<dao::Date> dob, dom;  // unset: no date
    int flag = kBookRowLoaded;
};

enum class BookOrder { Name, Category, Birthday, Dom };

// What Find narrows the book to; a month 0 is none chosen, textKind -1 none.
struct BookFilter {
    int textKind = -1;  // 0 name or post-name, 1 any address line
    std::string text;
    int dobFrom = 0, dobTo = 0;
    int domFrom = 0, domTo = 0;
    int category = kAddCatAll;
};

// Find's answer: a refusal (its text, and which entry is at fault) or rows.
struct BookFindResult {
    enum class Fault { None, FilterKind, DobFrom, DobTo, DomFrom, DomTo };
    std::string refusal;
    Fault fault = Fault::None;
    std::vector<BookEntry> rows;
};

// True when `month` lies in From..Up To, wrapping over the year end when
// From comes after Up To (November to February: 11, 12, 1, 2).
bool monthInRange(int month, int from, int to);

class AddressBook {
public:
    // `agency` holds INDIVIDUAL, ADDRESS and the copy; `scheme` the account
    // tables a scope reads; `common` the numbering and code list 42.
    AddressBook(dao::Database agency, dao::Database scheme, dao::Database common);
    ~AddressBook();
    AddressBook(const AddressBook&) = delete;
    AddressBook& operator=(const AddressBook&) = delete;

    // Rebuilds the copy for `scope`; changes not saved are gone.
    void load(BookScope scope);
    BookScope scope() const { return scope_; }
    bool changed() const { return changed_; }
    const std::string& tableName() const;

    // The rows listed (serial above 1, not deleted), of one category unless
    // `category` is 7, in `order`: what the list shows of them (no address).
    std::vector<BookEntry> list(int category, BookOrder order, bool descending) const;
    BookFindResult find(const BookFilter& filter) const;
    std::optional<BookEntry> entry(std::int32_t sno) const;
    // English description of an address category ("" when none).
    std::string categoryText(int code) const;

    // The contact checks of the name: "" when it passes, else the message.
    // `sno` 0 for a new contact.
    std::string nameRefusal(const std::string& name, const std::string& postN, std::int32_t sno) const;

    // Writes a contact into the copy: a new one (serial drawn from the
    // clients' counter inside the write) or the row of `e.sno`. Returns the
    // serial; throws dao::Error on a failure (nothing written).
    std::int32_t writeContact(const BookEntry& e, bool add);
    // Marks a contact deleted in the copy.
    void remove(std::int32_t sno);
    // Writes the flagged changes to ADDRESS in one transaction; the copy's
    // flags are then cleared, so a second save writes nothing twice.
    void save();

private:
    void copyClients(const std::vector<std::int32_t>& only);
    // The book's rows in serial order; without `addresses`, only what the list shows.
    std::vector<BookEntry> readRows(const std::string& where, const std::vector<dao::Variant>& params,
                                    bool addresses = true) const;

    // Reading opens recordsets, which the handles do not count as const.
    mutable dao::Database agency_, scheme_, common_;
    std::unique_ptr<data::WorkTable> table_;
    BookScope scope_ = BookScope::All;
    // The whole book's clients are read from INDIVIDUAL; a scope's are copied.
    bool clientsRead_ = false;
    bool changed_ = false;
};

}  // namespace kd::diary

namespace kd::diary {

// The category checks of a contact's save, in their order: none chosen, a
// client (the row shown or the category chosen), "All". "" when it passes.
// `shownCategory` is the category of the row opened (-1 for a new contact).
std::string categoryRefusal(int shownCategory, int chosen);

inline constexpr const char* kClientKeptElsewhere = "Use Individual Information form to update client's information";

}  // namespace kd::diary
