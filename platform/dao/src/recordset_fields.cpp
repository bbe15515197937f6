// A recordset's fields: columns found by name, values read.

#include "recordset_impl.h"

namespace dao {
namespace detail {

void RecordsetImpl::refuseClosed() { fail(err::ObjectClosed, kRs, {}, "Object invalid or no longer set."); }

Variant RecordsetImpl::valueElse(int col)
{
    ensureOpen();
    const std::size_t c = static_cast<std::size_t>(col);
    if (mode != EditMode::None) return buf[c];
    if (kind == Kind::Forward) {
        requireRow();
        return forwardCell(c);
    }
    // A walk's read: on a row of the window, nothing undone since it was read.
    if (kind == Kind::Table && pos == Pos::OnRow && winUndo == ws().undoVersion)
        return fromNative(win.cells[cur * win.ncol + c], fields[c].type);
    if (kind == Kind::Table || kind == Kind::Keyset) return fromNative(current().vals[c], fields[c].type);
    return current().vals[c];
}

const Variant& RecordsetImpl::valueRef(int col)
{
    ensureOpen();
    const std::size_t c = static_cast<std::size_t>(col);
    if (mode != EditMode::None) return buf[c];
    if (kind == Kind::Forward) {
        requireRow();
        return forwardCell(c);
    }
    if (kind == Kind::Table || kind == Kind::Keyset) {
        converted = fromNative(current().vals[c], fields[c].type);
        return converted;
    }
    return current().vals[c];
}

int RecordsetImpl::columnElse(std::string_view n) const
{
    // A table's recordset has the table's fields, whose lookup the table keeps.
    if (kind == Kind::Table && base && base->fields.size() == fields.size()) {
        // The field after the last found is tried first (a row filled field
        // after field, the first again after the last), then the last found
        // again (one field read on every row), which goes first while it
        // keeps being asked for.
        const std::size_t next = nextGuess < fields.size() ? nextGuess : 0;
        if (askedAgain && base->spelledAt(nextGuess - 1, n)) return static_cast<int>(nextGuess - 1);
        if (base->spelledAt(next, n)) {
            nextGuess = next + 1;
            askedAgain = false;
            return static_cast<int>(next);
        }
        if (!askedAgain && nextGuess > 0 && base->spelledAt(nextGuess - 1, n)) {
            askedAgain = true;
            return static_cast<int>(nextGuess - 1);
        }
        askedAgain = false;
        const int at = base->fieldIndex(n);
        if (at >= 0) {
            nextGuess = static_cast<std::size_t>(at) + 1;
            return at;
        }
        fail(err::ItemNotFoundInCollection, kRs, std::string(n), "Item not found in this collection.");
    }
    if (fields.list && guessFor != fields.list) {
        names = db->columnNames(fields.list);
        guessFor = fields.list;
        nextGuess = 0;
    }
    if (fields.size() <= 16) {
        // A row is mostly read column after column in the order selected:
        // the one after the last found is tried first, where no earlier
        // column has its name (the first of equal names is the answer).
        if (nextGuess < fields.size() && names->firstOfName[nextGuess] && fields[nextGuess].name == n)
            return static_cast<int>(nextGuess++);
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == n) {
                nextGuess = i + 1;
                return static_cast<int>(i);
            }
    } else {
        const auto nameOf = [this](int i) -> const std::string& { return fields[static_cast<std::size_t>(i)].name; };
        const int at = names->exact.find(n, nameOf);
        if (at >= 0) return at;
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (iequals(fields[i].name, n)) return static_cast<int>(i);
    fail(err::ItemNotFoundInCollection, kRs, std::string(n), "Item not found in this collection.");
}

void RecordsetImpl::makeFields()
{
    fieldObjs.clear();
    names.reset();
    nextGuess = 0;
    guessFor.reset();
}

std::shared_ptr<const ColumnNames> DatabaseImpl::columnNames(const std::shared_ptr<const std::vector<FieldDef>>& list)
{
    // A list is never changed in place; one made at a freed list's address
    // is told apart by its own control block.
    if (auto it = namesByList.find(list.get()); it != namesByList.end() && it->second.list.lock() == list)
        return it->second.names;
    if (namesByList.size() >= namesPruneAt) {
        std::erase_if(namesByList, [](const auto& e) { return e.second.list.expired(); });
        namesPruneAt = std::max<std::size_t>(256, 2 * namesByList.size());
    }
    auto made = std::make_shared<ColumnNames>();
    const std::vector<FieldDef>& f = *list;
    if (f.size() <= 16) {
        made->firstOfName.assign(f.size(), 1);
        for (std::size_t i = 1; i < f.size(); ++i)
            for (std::size_t j = 0; j < i && made->firstOfName[i]; ++j)
                if (f[j].name == f[i].name) made->firstOfName[i] = 0;
    } else {
        // In order: of equal names the first added is met first.
        made->exact.reserve(f.size());
        for (std::size_t i = 0; i < f.size(); ++i) made->exact.add(f[i].name, static_cast<int>(i));
    }
    namesByList[list.get()] = KeptNames{list, made};
    return made;
}

const std::shared_ptr<FieldImpl>& RecordsetImpl::fieldObject(std::size_t i)
{
    // Made when asked for: a row map asks for a few fields of a wide row.
    if (fieldObjs.size() != fields.size()) {
        fieldObjs.clear();
        fieldObjs.resize(fields.size());
    }
    if (!fieldObjs[i]) {
        auto f = std::make_shared<FieldImpl>();
        f->def = fields[i];
        f->def.ordinal = static_cast<int>(i);
        f->rs = weak_from_this();
        f->col = static_cast<int>(i);
        fieldObjs[i] = std::move(f);
    }
    return fieldObjs[i];
}

Variant recordsetValue(RecordsetImpl& rs, int col) { return rs.value(col); }

}  // namespace detail

using namespace detail;

int Recordset::fieldCount() const { return static_cast<int>(live(d_).fields.size()); }
Field Recordset::field(int ordinal) const
{
    auto& r = live(d_);
    if (ordinal < 0 || ordinal >= static_cast<int>(r.fields.size()))
        fail(err::ItemNotFoundInCollection, kRs, {}, "Item not found in this collection.");
    return Field(r.fieldObject(static_cast<std::size_t>(ordinal)));
}
Field Recordset::field(const std::string& name) const
{
    auto& r = live(d_);
    return Field(r.fieldObject(static_cast<std::size_t>(r.column(name))));
}

Variant Recordset::value(std::string_view name) const
{
    auto& r = live(d_);
    return r.value(r.column(name));
}

const Variant& Recordset::at(std::string_view name) const
{
    auto& r = live(d_);
    return r.valueRef(r.column(name));
}

void Recordset::setValue(std::string_view name, const Variant& v)
{
    auto& r = live(d_);
    r.settableOpen(r.columnToSet(name)) = v;
}

void Recordset::setValue(std::string_view name, Variant&& v)
{
    auto& r = live(d_);
    r.settableOpen(r.columnToSet(name)) = std::move(v);
}

}  // namespace dao
