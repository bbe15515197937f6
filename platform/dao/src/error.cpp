/*
 * Turns error numbers into message texts and throws them as Error objects. Throwing code goes
 * through raise, which asks errorText for the wording; errorText looks the number up in one table
 * merged from the runtime's and the engine's lists, and fillIn puts the caller's names in place of
 * the '|' marks. An empty text from errorText means the number is not in the table, and raise then
 * falls back on the detail or on a general sentence. The tables are built on first use and not
 * changed afterwards, so threads can read them without a lock.
 */
#include <dao/error.h>

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dao {

namespace {

// Builds the what() text: number 3021 from source "Orders" reads "Error 3021 in Orders: No current
// record."; with an empty source the " in " goes too, leaving "Error 3021: No current record."
std::string whatText(int number, const std::string& source, const std::string& description)
{
    std::string w = "Error ";
    w.append(std::to_string(number));
    if (!source.empty()) w.append(" in ").append(source);
    w.append(": ").append(description);
    return w;
}

using ErrMsgEntry = std::pair<int, std::string_view>;

// The language runtime's own errors, below the engine's numbers.
const std::vector<ErrMsgEntry>& errMsgRuntimeWording()
{
    // The views point at string literals, which live as long as the program, so no text is copied
    // here or in the merged table. An entry made from a temporary std::string would leave its view
    // dangling.
    static const std::vector<ErrMsgEntry> entries = {
        {3, "Return without GoSub"},
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {55, "File already open"},
        {57, "Device I/O error"},
        {58, "File already exists"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {70, "Permission denied"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {94, "Invalid use of Null"},
    };
    return entries;
}

// The database engine's errors, from 3001.
const std::vector<ErrMsgEntry>& errMsgEngineWording()
{
    // A '|' in a wording is a slot and cannot be printed as a character; a digit 1 to 9 right
    // after it is read as the slot's number. Keep each text non-empty, because raise takes an
    // empty result for an unknown number.
    static const std::vector<ErrMsgEntry> entries = {
        {3001, "Invalid argument."},
        {3003, "Could not start transaction; too many transactions already nested."},
        {3008, "The table '|' is already opened exclusively by another user, or it is already open "
               "through the user interface and cannot be manipulated programmatically."},
        {3009, "You tried to lock table '|' while opening it, but the table cannot be locked because "
               "it is currently in use. Wait a moment, and then try the operation again."},
        {3010, "Table '|' already exists."},
        {3012, "Object '|' already exists."},
        {3014, "Cannot open any more tables."},
        {3019, "Operation invalid without a current index."},
        {3020, "Update or CancelUpdate without AddNew or Edit."},
        {3021, "No current record."},
        {3022, "The changes you requested to the table were not successful because they would create "
               "duplicate values in the index, primary key, or relationship. Change the data in the "
               "field or fields that contain duplicate data, remove the index, or redefine the index "
               "to permit duplicate entries and try again."},
        {3024, "Could not find file '|'."},
        {3027, "Cannot update. Database or object is read-only."},
        {3031, "Not a valid password."},
        {3034, "You tried to commit or rollback a transaction without first beginning a transaction."},
        {3044, "'|' is not a valid path. Make sure that the path name is spelled correctly and that "
               "you are connected to the server on which the file resides."},
        {3045, "Could not use '|'; file already in use."},
        {3049, "Cannot open database '|'. It may not be a database that your application recognizes, "
               "or the file may be corrupt."},
        {3058, "Index or primary key cannot contain a Null value."},
        {3061, "Too few parameters. Expected |."},
        {3075, "Syntax error in query expression '|'."},
        {3078, "The database engine cannot find the input table or query '|'. Make sure it exists "
               "and that its name is spelled correctly."},
        {3159, "Not a valid bookmark."},
        {3163, "The field is too small to accept the amount of data you attempted to add. Try "
               "inserting or pasting less data."},
        {3167, "Record is deleted."},
        {3189, "Table '|1' is exclusively locked by user '|2' on machine '|3'."},
        {3197, "The database engine stopped the process because you and another user are attempting "
               "to change the same data at the same time."},
        {3204, "Database already exists."},
        {3211, "The database engine could not lock table '|' because it is already in use by "
               "another person or process."},
        {3218, "Could not update; currently locked."},
        {3219, "Invalid operation."},
        {3251, "Operation is not supported for this type of object."},
        {3260, "Couldn't update; currently locked by user '|2' on machine '|1'."},
        {3261, "Table '|1' is exclusively locked by user '|2' on machine '|3'."},
        {3262, "Couldn't lock table '|1'; currently in use by user '|2' on machine '|3'."},
        {3265, "Item not found in this collection."},
        {3284, "Index already exists."},
        {3314, "The field '|' cannot contain a Null value because the Required property for this "
               "field is set to True. Enter a value in this field."},
        {3315, "Field '|' cannot be a zero-length string."},
        {3349, "Numeric field overflow."},
        {3356, "You attempted to open a database that is already opened exclusively by user '|2' on "
               "machine '|1'. Try again when the database is available."},
        {3360, "Query is too complex."},
        {3420, "Object invalid or no longer set."},
        {3464, "Data type mismatch in criteria expression."},
    };
    return entries;
}

// The engine's wording; '|' marks where a name goes ("|1", "|2" when a
// message takes more than one and they appear out of order).
const std::unordered_map<int, std::string_view>& messages()
{
    static const std::unordered_map<int, std::string_view> table = [] {
        std::unordered_map<int, std::string_view> all(errMsgRuntimeWording().begin(), errMsgRuntimeWording().end());
        // insert skips a key that is already present, so on a shared number the runtime wording
        // would win. The two lists do not meet: one ends at 94, the other starts at 3001.
        all.insert(errMsgEngineWording().begin(), errMsgEngineWording().end());
        return all;
    }();
    return table;
}

// Gives one part more than there are bars: "a||b" becomes "a", "" and "b", and an empty detail
// becomes a single empty part. The result is therefore never an empty vector.
std::vector<std::string> splitParts(const std::string& detail)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        auto bar = detail.find('|', start);
        parts.push_back(detail.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return parts;
}

// Puts the names into the message. A message with one name takes the whole
// detail; one with several takes them from the detail split at '|', in the
// numbered order. Missing names stay empty, as the engine shows them.
std::string fillIn(std::string_view text, const std::string& detail)
{
    // A first pass over the wording decides how the detail is to be read; the second pass then
    // does the replacing.
    int slots = 0;
    bool numbered = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '|') continue;
        ++slots;
        if (i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') numbered = true;
    }
    // A wording without a slot drops the detail altogether, so number 3021 reads the same whatever
    // detail comes with it.
    if (slots == 0) return std::string(text);

    // With a single plain slot the detail stays in one piece, so a table name that itself holds a
    // '|' comes through whole. One numbered slot is enough to have the detail split.
    std::vector<std::string> parts = numbered || slots > 1 ? splitParts(detail) : std::vector<std::string>{detail};
    std::string out;
    int next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '|') {
            out += text[i];
            continue;
        }
        // A plain mark takes the next part in turn. A numbered one overrides that: for 3260 the
        // detail "PC7|Asha" gives user 'Asha' from "|2" and machine 'PC7' from "|1". The extra
        // step over the digit keeps it out of the text.
        int index = next++;
        if (i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            index = text[i + 1] - '1';
            ++i;
        }
        // The inserted name is not scanned again, since the loop walks the wording and not the
        // output.
        if (index < static_cast<int>(parts.size())) out += parts[static_cast<std::size_t>(index)];
    }
    return out;
}

}  // namespace

// The base class is built before the members, so whatText still reads source and description
// whole; the moves that empty them come afterwards.
Error::Error(int number, std::string source, std::string description)
    : std::runtime_error(whatText(number, source, description)),
      number_(number),
      source_(std::move(source)),
      description_(std::move(description))
{
}

std::string errorText(int number) { return errorText(number, {}); }

std::string errorText(int number, const std::string& detail)
{
    auto it = messages().find(number);
    // An unknown number is reported by an empty string, not by a throw; raise depends on this.
    if (it == messages().end()) return {};
    return fillIn(it->second, detail);
}

// Does not return: each path ends in the throw. The number is kept in the Error even when the
// table does not know it.
void raise(int number, const std::string& source, const std::string& detail)
{
    std::string description = errorText(number, detail);
    // For an unknown number the detail becomes the whole description, with its bars left as they
    // are, because fillIn was not reached.
    if (description.empty()) description = detail.empty() ? "Application-defined or object-defined error" : detail;
    throw Error(number, source, description);
}

}  // namespace dao
