// AddNew, Edit, Update and Delete through a recordset, and rows written
// to a table without one.

#include "recordset_impl.h"

namespace dao {
namespace detail {

namespace {
// Made once, outside the functions of every row: no guard to test on each call.
const Variant kNullValue{Null};
}  // namespace

void RecordsetImpl::addNew()
{
    ensureOpen();
    requireUpdatable();
    // Mostly nothing to end: the last row added ended its own edit.
    if (mode != EditMode::None || !buf.empty() || !dirty.empty() || !orig.empty()) endEdit();
    mode = EditMode::Add;
    // Each field's default where it has one that converts, converted once
    // for the table rather than for every row added.
    const std::vector<Variant>& defaults = base->rowDefaults();
    if (baseCol.list == base->sharedBaseCols() && defaults.size() == fields.size()) {
        // Every field of the table, in its order; made Null in place where
        // no field has a default, cheaper than copying each.
        if (base->rowDefaultsNull())
            for (std::size_t i = 0; i < defaults.size(); ++i) buf.emplace_back(Null);
        else
            buf.assign(defaults.begin(), defaults.end());
    } else {
        buf.reserve(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i)
            buf.push_back(baseCol[i] >= 0 ? defaults[static_cast<std::size_t>(baseCol[i])] : kNullValue);
    }
    dirty.assign(fields.size(), 0);
}

void RecordsetImpl::refuseSet() const
{
    ensureOpen();
    if (mode == EditMode::None) fail(err::UpdateWithoutEdit, kRs, {}, "Update or CancelUpdate without AddNew or Edit.");
    throw Error(3164, kRs, "Field cannot be updated.");
}

bool RecordsetImpl::editFromCurrent(RowRef cr)
{
    // Read while the connection held the row's file for writing, with
    // nothing done since: no one can have changed the row, and it serves as
    // the row Update checks against. Only a row of every column of the table.
    const EditMark& read = kind == Kind::Table ? winMark : krowMark;
    if (!read.held || !(markNow() == read)) return false;
    const std::size_t nb = base->fields.size();
    if (fields.size() != nb) return false;
    orig.assign(nb, Variant());
    std::vector<bool> seen(nb, false);
    buf.assign(fields.size(), Variant(Null));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (baseCol[i] < 0) return false;
        const std::size_t b = static_cast<std::size_t>(baseCol[i]);
        if (seen[b] || !readValueOf(cr.vals[i], base->fields[b].type, buf[i])) return false;
        seen[b] = true;
        orig[b] = cr.vals[i];
    }
    return true;
}

void RecordsetImpl::edit()
{
    ensureOpen();
    requireUpdatable();
    const RowRef cr = current();
    const sqlite3_int64 rowid = cr.rowid;
    endEdit();
    if (!editFromCurrent(cr)) {
        endEdit();
        // Read the row afresh: its values now are what Update checks against.
        Stmt st = ws().prepare(base->rowSelect(), kRs);
        sqlite3_bind_int64(st, 1, rowid);
        if (!ws().stepRead(st, kRs)) fail(err::RecordDeleted, kRs, {}, "Record is deleted.");
        std::vector<Variant> baseVals;
        for (std::size_t c = 0; c < base->fields.size(); ++c) {
            orig.push_back(readNative(st, static_cast<int>(c)));
            baseVals.push_back(readValue(st, static_cast<int>(c), base->fields[c].type));
        }
        buf.assign(fields.size(), Variant(Null));
        for (std::size_t i = 0; i < fields.size(); ++i)
            buf[i] = baseCol[i] >= 0 ? baseVals[static_cast<std::size_t>(baseCol[i])] : value(static_cast<int>(i));
    }
    dirty.assign(fields.size(), false);
    editRowid = rowid;
    editMark = markNow();
    mode = EditMode::InProgress;
}

inline bool RecordsetImpl::fitsAsIs(const FieldDef& f, const Variant& v)
{
    const auto& s = v.storage();
    if (v.isNull() || v.isEmpty()) return false;  // the checks of coerce decide
    switch (f.type) {
    case DataType::Text:
    case DataType::Memo: {
        if (!v.isText()) return false;
        const auto& t = std::get<std::string>(s);
        if (t.empty()) return f.allowZeroLength;
        return f.type == DataType::Memo || f.size <= 0 || t.size() <= static_cast<std::size_t>(f.size) ||
               utf8Length(t) <= static_cast<std::size_t>(f.size);
    }
    case DataType::Currency: return std::holds_alternative<Currency>(s);
    case DataType::Date: return std::holds_alternative<Date>(s);
    case DataType::Long: return std::holds_alternative<std::int32_t>(s);
    case DataType::Integer: return std::holds_alternative<std::int16_t>(s);
    case DataType::Byte: return std::holds_alternative<std::uint8_t>(s);
    case DataType::Boolean: return std::holds_alternative<bool>(s);
    case DataType::Double: return std::holds_alternative<double>(s);
    case DataType::Single: return std::holds_alternative<float>(s);
    default: return false;
    }
}

void RecordsetImpl::findKeyFields()
{
    for (auto& ix : base->indexes) {
        if (!ix.primary && !ix.required) continue;
        for (auto& f : ix.fields) {
            int fi = base->fieldIndex(f.name);
            if (fi < 0 || (base->fields[static_cast<std::size_t>(fi)].attributes & fattr::AutoIncrField)) continue;
            keyFields.push_back(static_cast<std::size_t>(fi));
        }
    }
    keyFieldsKnown = true;
}

inline void RecordsetImpl::checkIndexNulls(const std::vector<const Variant*>& baseVals, const std::vector<char>& given)
{
    if (!keyFieldsKnown) findKeyFields();
    for (std::size_t fi : keyFields) {
        if (!given[fi]) continue;
        const Variant& v = *baseVals[fi];
        if (v.isNull() || v.isEmpty()) fail(err::KeyCannotBeNull, kRs);
    }
}

void RecordsetImpl::gatherValuesToWrite(std::size_t nb)
{
    // The buffer stays intact for a retry after a failure.
    src.assign(nb, &kNullValue);
    conv.resize(nb);
    given.assign(nb, false);
    // Lists held in locals: a mark stored is a byte, after which every
    // list's address would be read again for the next field.
    const std::size_t nf = fields.size();
    const int* col = nf ? baseCol.list->data() : nullptr;
    const FieldDef* def = base->fields.data();
    const Variant** to = src.data();
    char* set = given.data();
    const bool onlyDirty = mode == EditMode::InProgress;
    for (std::size_t i = 0; i < nf; ++i) {
        if (col[i] < 0) continue;
        const std::size_t b = static_cast<std::size_t>(col[i]);
        if (onlyDirty && !dirty[i]) continue;
        if (fitsAsIs(def[b], buf[i])) {
            to[b] = &buf[i];
        } else {
            conv[b] = coerce(def[b], buf[i], kRs);
            to[b] = &conv[b];
        }
        set[b] = true;
    }
}

void RecordsetImpl::insertNewRow(std::size_t nb)
{
    writeShape.assign(nb, '0');
    const FieldDef* def = base->fields.data();
    char* set = given.data();
    char* shape = writeShape.data();
    const int rowidField = base->rowidField;
    for (std::size_t b = 0; b < nb; ++b) {
        const FieldDef& f = def[b];
        const bool counter = f.attributes & fattr::AutoIncrField;
        if (!set[b] && !counter) {
            conv[b] = coerce(f, f.defaultValue, kRs);
            src[b] = &conv[b];
            set[b] = true;
        }
        // A counter that is the rowid and gets no value is numbered by the file.
        if (counter && static_cast<int>(b) == rowidField && src[b]->isNull()) set[b] = false;
        if (set[b]) shape[b] = '1';
    }
    writeNewRow(nb);
}

bool RecordsetImpl::gatherWholeRow(std::size_t nb)
{
    // Every field of the table in its order, each written (the buffer holds
    // its default where none was set): the general gathering and the
    // defaults' pass have nothing to do but mark each field.
    if (fields.size() != nb || baseCol.list != base->sharedBaseCols()) return false;
    // Each sized once (an edit sizes some of them): the same lists serve every row added.
    if (src.size() != nb) src.resize(nb);
    if (conv.size() != nb) conv.resize(nb);
    if (given.size() != nb) given.resize(nb);
    if (writeShape.size() != nb) writeShape.resize(nb);
    const FieldDef* def = base->fields.data();
    const Variant** to = src.data();
    char* set = given.data();
    char* shape = writeShape.data();
    for (std::size_t b = 0; b < nb; ++b) {
        if (fitsAsIs(def[b], buf[b])) {
            to[b] = &buf[b];
        } else {
            conv[b] = coerce(def[b], buf[b], kRs);
            to[b] = &conv[b];
        }
        set[b] = 1;
        shape[b] = '1';
    }
    // A counter that is the rowid and gets no value is numbered by the file.
    const int r = base->rowidField;
    if (r >= 0 && (def[r].attributes & fattr::AutoIncrField) && to[r]->isNull()) {
        set[r] = 0;
        shape[r] = '0';
    }
    return true;
}

void RecordsetImpl::writeNewRow(std::size_t nb)
{
    auto& w = ws();
    checkIndexNulls(src, given);
    // The values stay in the buffer until endEdit, after the statement is given back.
    const TableInfo::MadeSql& insert = base->insertFor(writeShape);
    Stmt st = w.prepareBindingAll(insert, kRs);
    if (keptText.size() < nb) keptText.resize(nb);
    const char* set = given.data();
    int k = 1;
    for (std::size_t b = 0; b < nb; ++b)
        if (set[b]) bindKeptValue(st, k++, *src[b], keptText[b]);
    w.stepWrite(st, kRs);
    st.release();
    const sqlite3_int64 rowid = sqlite3_last_insert_rowid(w.db);
    lastMod = rowid;
    hasLastMod = true;
    if (kind == Kind::Keyset) keys.push_back(rowid);
    endEdit();
}

void RecordsetImpl::writeEditedRow(std::size_t nb, const std::string& shape, bool stayOn, Row& written, bool& gotRow)
{
    auto& w = ws();
    const bool unchanged = editMark.held && markNow() == editMark;
    // The values stay in the buffer until update() ends the edit, after this returns.
    const TableInfo::MadeSql& update = base->updateFor(shape, !unchanged, stayOn);
    Stmt st = w.prepare(update.sql, update.hash, kRs);
    int k = 1;
    for (std::size_t b = 0; b < nb; ++b)
        if (given[b]) bindKeptValue(st, k++, *src[b]);
    sqlite3_bind_int64(st, k++, editRowid);
    if (!unchanged)
        for (std::size_t b = 0; b < nb; ++b) bindKeptValue(st, k++, orig[b]);
    if (stayOn) {
        // Only a statement run to its end has its change in the file.
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (!gotRow) written = readRow(st);
            gotRow = true;
        }
        w.noteUnseenWrites();
        if (rc != SQLITE_DONE) {
            sqlite3_reset(st);
            failSqlite(w.db, rc, kRs, true);
        }
        ++w.dataVersion;
    } else {
        w.stepWrite(st, kRs);
    }
    if (sqlite3_changes(w.db) == 0) {
        st.release();
        Stmt ex = w.prepare("SELECT 1 FROM " + base->qname() + " WHERE rowid = ?", kRs);
        sqlite3_bind_int64(ex, 1, editRowid);
        const bool exists = w.stepRead(ex, kRs);
        if (exists) fail(err::DataChanged, kRs);
        fail(err::RecordDeleted, kRs, {}, "Record is deleted.");
    }
}

void RecordsetImpl::update()
{
    ensureOpen();
    if (mode == EditMode::None) fail(err::UpdateWithoutEdit, kRs, {}, "Update or CancelUpdate without AddNew or Edit.");
    const std::size_t nb = base->fields.size();
    if (mode == EditMode::Add && gatherWholeRow(nb)) {
        writeNewRow(nb);
        return;
    }
    gatherValuesToWrite(nb);
    if (mode == EditMode::Add) {
        insertNewRow(nb);
        return;
    }
    // Edit: write only if the row is as it was when Edit read it.
    checkIndexNulls(src, given);
    std::string shape(nb, '0');
    bool anySet = false;
    for (std::size_t b = 0; b < nb; ++b)
        if (given[b]) {
            shape[b] = '1';
            anySet = true;
        }
    // A table recordset stays on the row as written. The statement itself
    // gives the row back: a read after it could meet another user's lock
    // once the write is in the file, and report a done update as failed.
    const bool stayOn = kind == Kind::Table;
    Row written;
    bool gotRow = false;
    if (anySet) writeEditedRow(nb, shape, stayOn, written, gotRow);
    lastMod = editRowid;
    hasLastMod = true;
    const sqlite3_int64 rowid = editRowid;
    endEdit();
    if (stayOn) {
        Row r;
        if (gotRow)
            placeOn(std::move(written));
        else if (fetchByRowid(rowid, r))  // nothing to write: read without a write before it
            placeOn(std::move(r));
        absPos = -1;
    } else {
        krowOk = false;
    }
}

void RecordsetImpl::cancelUpdate()
{
    ensureOpen();
    if (mode == EditMode::None) fail(err::UpdateWithoutEdit, kRs, {}, "Update or CancelUpdate without AddNew or Edit.");
    endEdit();
}

void RecordsetImpl::deleteRecord()
{
    ensureOpen();
    requireUpdatable();
    const RowRef cr = current();
    const Row r{cr.rowid, std::vector<Variant>(cr.vals, cr.vals + fields.size())};
    endEdit();
    auto& w = ws();
    Stmt st = w.prepare("DELETE FROM " + base->qname() + " WHERE rowid = ?", kRs);
    sqlite3_bind_int64(st, 1, r.rowid);
    w.stepWrite(st, kRs);
    if (sqlite3_changes(w.db) == 0) fail(err::RecordDeleted, kRs, {}, "Record is deleted.");
    if (kind == Kind::Table) {
        anchor = r;
        win.clear();
        pos = Pos::Deleted;
    } else {
        keys.erase(keys.begin() + kpos);
        krowOk = false;
        pos = Pos::Deleted;
    }
}

namespace {

// The table a row is written to without a recordset, refused as opening
// one for writing would be.
std::shared_ptr<TableInfo> writableTable(DatabaseImpl& db, const std::string& table)
{
    db.ensureOpen(kRs);
    if (db.readOnly) fail(err::DatabaseReadOnly, kRs);
    auto info = db.tableInfo(table);
    if (!info) fail(err::TableNotFound, kRs, table);
    return info;
}

// `guess`: where the field likely is. Writers give their values in the
// table's own order, so trying the field after the last one found spares a
// lookup by name for each value of every row written.
std::size_t writtenField(const TableInfo& info, const std::string& name, std::size_t guess)
{
    const int fi = info.spelledAt(guess, name) ? static_cast<int>(guess) : info.fieldIndex(name);
    if (fi < 0) fail(err::ItemNotFoundInCollection, kRs, name, "Item not found in this collection.");
    if (info.fields[static_cast<std::size_t>(fi)].attributes & fattr::AutoIncrField)
        throw Error(3164, kRs, "Field cannot be updated.");
    return static_cast<std::size_t>(fi);
}

// A value for a field as a recordset's update converts it: the value
// itself where it fits as it is, else its conversion kept in `conv` (room
// reserved beforehand, so what was kept earlier does not move).
const Variant* storedAs(const FieldDef& f, const Variant& v, std::vector<Variant>& conv)
{
    if (RecordsetImpl::fitsAsIs(f, v)) return &v;
    conv.push_back(coerce(f, v, kRs));
    return &conv.back();
}

// A value of a primary or required index's field must not be Null.
void refuseNullKeys(const TableInfo& info, const std::vector<const Variant*>& vals, const std::string& given)
{
    for (const auto& ix : info.indexes) {
        if (!ix.primary && !ix.required) continue;
        for (const auto& kf : ix.fields) {
            const int fi = info.fieldIndex(kf.name);
            if (fi < 0 || (info.fields[static_cast<std::size_t>(fi)].attributes & fattr::AutoIncrField)) continue;
            const std::size_t b = static_cast<std::size_t>(fi);
            if (given[b] == '1' && (vals[b]->isNull() || vals[b]->isEmpty())) fail(err::KeyCannotBeNull, kRs);
        }
    }
}

}  // namespace

void addRowTo(DatabaseImpl& db, const std::string& table, const std::vector<std::pair<std::string, Variant>>& values)
{
    const auto info = writableTable(db, table);
    const std::size_t nb = info->fields.size();
    // As addNew fills the buffer: each field's default, where it has one that
    // converts; the later of a field named twice wins.
    const std::vector<Variant>& defaults = info->rowDefaults();
    std::vector<const Variant*> vals(nb);
    for (std::size_t b = 0; b < nb; ++b) vals[b] = &defaults[b];
    std::size_t next = 0;
    for (const auto& [name, v] : values) {
        const std::size_t b = writtenField(*info, name, next);
        vals[b] = &v;
        next = b + 1;
    }
    std::vector<Variant> conv;
    conv.reserve(nb);
    std::string shape(nb, '1');
    for (std::size_t b = 0; b < nb; ++b) {
        vals[b] = storedAs(info->fields[b], *vals[b], conv);
        // A counter that is the rowid and gets no value is numbered by the file.
        if ((info->fields[b].attributes & fattr::AutoIncrField) && static_cast<int>(b) == info->rowidField &&
            vals[b]->isNull())
            shape[b] = '0';
    }
    refuseNullKeys(*info, vals, shape);
    auto& w = *db.ws;
    const TableInfo::MadeSql& insert = info->insertFor(shape);
    Stmt st = w.prepareBindingAll(insert, kRs);
    // Bound where they lie, not copied: the values outlive the step, and the
    // next user of a statement that binds every value binds them all again.
    std::vector<KeptText> dates(nb);
    int k = 1;
    for (std::size_t b = 0; b < nb; ++b)
        if (shape[b] == '1') bindKeptValue(st, k++, *vals[b], dates[b]);
    w.stepWrite(st, kRs);
}

long editRowOf(DatabaseImpl& db, const std::string& table, const std::vector<std::pair<std::string, Variant>>& values,
                const std::vector<std::pair<std::string, Variant>>& key)
{
    const auto info = writableTable(db, table);
    if (values.empty() || key.empty()) throw Error(err::InvalidArgument, kRs, "Invalid argument.");
    const std::size_t nb = info->fields.size();
    std::vector<Variant> conv;
    conv.reserve(values.size() + key.size());
    std::vector<const Variant*> vals(nb, nullptr);
    std::string given(nb, '0');
    std::vector<std::size_t> order;
    order.reserve(values.size());
    std::size_t next = 0;
    for (const auto& [name, v] : values) {
        const std::size_t b = writtenField(*info, name, next);
        next = b + 1;
        vals[b] = storedAs(info->fields[b], v, conv);
        if (given[b] != '1') order.push_back(b);
        given[b] = '1';
    }
    refuseNullKeys(*info, vals, given);
    std::vector<std::size_t> keyFields;
    std::vector<const Variant*> keys;
    keyFields.reserve(key.size());
    keys.reserve(key.size());
    for (const auto& [name, v] : key) {
        const int fi = info->fieldIndex(name);
        if (fi < 0) fail(err::ItemNotFoundInCollection, kRs, name, "Item not found in this collection.");
        keyFields.push_back(static_cast<std::size_t>(fi));
        // Compared as a seek compares: converted to the field's type.
        conv.push_back(coerce(info->fields[static_cast<std::size_t>(fi)], v, kRs, false));
        keys.push_back(&conv.back());
    }
    const TableInfo::MadeSql& sql = info->editFor(order, keyFields);
    auto& w = *db.ws;
    // Every value bound at each run, where it lies (see addRowTo).
    Stmt st = w.prepareBindingAll(sql, kRs);
    std::vector<KeptText> dates(order.size() + keys.size());
    int k = 1;
    for (std::size_t b : order) {
        bindKeptValue(st, k, *vals[b], dates[static_cast<std::size_t>(k - 1)]);
        ++k;
    }
    for (const Variant* v : keys) {
        bindKeptValue(st, k, *v, dates[static_cast<std::size_t>(k - 1)]);
        ++k;
    }
    w.stepWrite(st, kRs);
    return static_cast<long>(sqlite3_changes(w.db));
}

void recordsetSetValue(RecordsetImpl& rs, int col, const Variant& v) { rs.setValue(col, v); }

}  // namespace detail

using namespace detail;

void Recordset::addNew() { live(d_).addNew(); }
void Recordset::edit() { live(d_).edit(); }
void Recordset::update() { live(d_).update(); }
void Recordset::cancelUpdate() { live(d_).cancelUpdate(); }
void Recordset::deleteRecord() { live(d_).deleteRecord(); }
EditMode Recordset::editMode() const { return live(d_).mode; }
std::string Recordset::lastModified() const
{
    auto& r = live(d_);
    if (!r.hasLastMod) fail(err::NoCurrentRecord, kRs, {}, "No current record.");
    return "B" + std::to_string(r.lastMod);
}

}  // namespace dao
