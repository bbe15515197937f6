/*
 * Serves a print run from a description made of a query, tokens and groups. InitPrint opens the
 * rows and works out the group levels, outermost first. MoveFirst and MoveNext then enter one row
 * at a time, compare its group keys with those of the row before and add it to the totals. When a
 * key changes, the new row is held out of the totals, so they still show the ended group until
 * release() restarts them and counts the row. GetFldValue finds the token for a field's text and
 * formats its value.
 */
#include <quillon/rpt_described.h>
#include <quillon/rpt_print.h>

#include <dao/error.h>
#include <dao/format.h>
#include <dao/text.h>

#include <functional>

namespace quillon {

namespace {

bool isWhole(const dao::Variant& v)
{
    switch (v.type()) {
    case dao::VarType::Byte:
    case dao::VarType::Integer:
    case dao::VarType::Long:
    case dao::VarType::LongLong:
        return true;
    default:
        return false;
    }
}

RptDescToken token(std::string name, RptTokenKind kind)
{
    RptDescToken t;
    t.token = std::move(name);
    t.kind = kind;
    return t;
}

// The rows read forward as the pages are made: one row is held at a time,
// whatever the number of pages. A second copy reads them again from the
// database; the share done is the rows read against a count the database
// makes when it is first asked for.
class ForwardRows : public clsRptSource {
public:
    ForwardRows(dao::Recordset rs, std::function<dao::Recordset()> reopen, std::function<long()> count)
        : rs_(std::move(rs)), reopen_(std::move(reopen)), count_(std::move(count))
    {
    }

    bool IsEmpty() const override
    {
        try {
            // Being at the end is not enough: rows read to their end are also at eof, so the
            // record count has to be 0 as well.
            return !rs_ || !rs_.isOpen() || (rs_.eof() && rs_.recordCount() == 0);
        } catch (const dao::Error&) {
            return true;
        }
    }
    bool Eof() const override { return !rs_ || rs_.eof(); }
    double PercentPosition() const override
    {
        if (Eof())
            return 0.0;
        // The count is asked for at the first call that has a current row and then kept. With 200
        // rows counted and position 50 the answer is 25.0; a count of 0 gives 0.0 instead of a
        // division by zero.
        if (total_ < 0)
            total_ = count_ ? count_() : 0;
        const long at = rs_.absolutePosition();
        if (total_ <= 0 || at < 0)
            return 0.0;
        return 100.0 * static_cast<double>(at) / static_cast<double>(total_);
    }
    dao::Variant Value(const std::string& column) const override { return rs_.value(column); }
    // Freshly opened rows stand on the first row already.
    void MoveFirst() override
    {
        if (!moved_)
            return;
        rs_ = reopen_();
        moved_ = false;
    }
    void MoveNext() override
    {
        moved_ = true;
        rs_.moveNext();
    }
    // Rows read forward keep no last row: the layer says so.
    void MoveLast() override { rs_.moveLast(); }
    Ahead LookAhead(const std::function<void()>& look) override
    {
        if (Eof())
            return Ahead::Cannot;
        return rs_.lookAhead(look) ? Ahead::Looked : Ahead::AtEnd;
    }

private:
    dao::Recordset rs_;
    std::function<dao::Recordset()> reopen_;
    std::function<long()> count_;
    // -1 means not asked yet. MoveFirst leaves it alone, so a second copy is measured against the
    // same count.
    mutable long total_ = -1;
    // Set by MoveNext and cleared by reopening. While it is false MoveFirst does nothing, so the
    // first pass does not run the query twice.
    bool moved_ = false;
};

}  // namespace

RptDescToken rptColumn(std::string name, std::string column, std::string format)
{
    RptDescToken t = token(std::move(name), RptTokenKind::Column);
    t.column = std::move(column);
    t.format = std::move(format);
    return t;
}

RptDescToken rptConstant(std::string name, dao::Variant value)
{
    RptDescToken t = token(std::move(name), RptTokenKind::Value);
    t.value = std::move(value);
    return t;
}

// The call is made each time the token's value is asked for, not when the token is built;
// tokenValue prefers it to the fixed value.
RptDescToken rptRunTime(std::string name, RptDescValue call)
{
    RptDescToken t = token(std::move(name), RptTokenKind::Value);
    t.call = std::move(call);
    return t;
}

RptDescToken rptRunningTotal(std::string name, std::string column, std::string format)
{
    RptDescToken t = token(std::move(name), RptTokenKind::RunningTotal);
    t.column = std::move(column);
    t.format = std::move(format);
    return t;
}

RptDescToken rptGroupTotal(std::string name, std::int16_t group, std::string column,
                           std::string format)
{
    RptDescToken t = token(std::move(name), RptTokenKind::GroupTotal);
    t.group = group;
    t.column = std::move(column);
    t.format = std::move(format);
    return t;
}

// Here the call supplies the amount to add: countRow makes it once for a row as that row is
// counted, and printing the token reads the sum without calling it again.
RptDescToken rptGroupTotalOf(std::string name, std::int16_t group, RptDescValue perRow, std::string format)
{
    RptDescToken t = token(std::move(name), RptTokenKind::GroupTotal);
    t.group = group;
    t.call = std::move(perRow);
    t.format = std::move(format);
    return t;
}

// Group 0 belongs to no level, so such a count runs on through the whole pass; any other group's
// count restarts with its level.
RptDescToken rptCount(std::string name, std::int16_t group)
{
    RptDescToken t = token(std::move(name), RptTokenKind::Count);
    t.group = group;
    return t;
}

RptDescToken rptCallback(std::string name, RptDescValue call)
{
    RptDescToken t = token(std::move(name), RptTokenKind::Callback);
    t.call = std::move(call);
    return t;
}

RptDescToken rptTextColumn(std::string name, std::string column)
{
    // The column is captured by value because the token outlives this call. It is not put in the
    // token's own column either, so shown() applies no column format and hands the text on as
    // read.
    return rptCallback(std::move(name), [column](clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value(column);
        return v.isNull() ? dao::Variant(std::string()) : v;
    });
}

// Null and empty values are skipped before the kind is chosen, so they neither change the sum nor
// decide its kind. The first real value fixes an Unknown mode, and later values are converted to
// that kind: after a Currency value, an integer is added as money.
void clsRptDescribed::Total::add(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty())
        return;
    if (mode == Mode::Unknown)
        mode = v.type() == dao::VarType::Currency ? Mode::Money : isWhole(v) ? Mode::Whole : Mode::Real;
    switch (mode) {
    case Mode::Money:
        money += v.toCurrency();
        break;
    case Mode::Whole:
        whole += v.toLongLong();
        break;
    case Mode::Real:
    case Mode::Unknown:
        real += v.toDouble();
        break;
    }
}

dao::Variant clsRptDescribed::Total::value() const
{
    switch (mode) {
    case Mode::Money:
        return money;
    case Mode::Real:
        return real;
    case Mode::Whole:
    // Still Unknown means that no value was added; the whole-number sum answers for it.
    case Mode::Unknown:
        break;
    }
    return dao::Variant(whole);
}

clsRptDescribed::clsRptDescribed(RptDescription description, dao::Database db, dao::QueryParams params)
    : desc_(std::move(description)), db_(std::move(db)), params_(std::move(params))
{
    // Names are stored in upper case and tokenOf raises the field's text the same way, so the case
    // used in a layout does not matter. The map holds positions in desc_.tokens, as do totals_,
    // totalLevel_ and formats_, so the list must keep its order.
    for (std::size_t i = 0; i < desc_.tokens.size(); ++i)
        byToken_.emplace(dao::upper(desc_.tokens[i].token), i);
    if (desc_.reportId != 0)
        oRptID()->nRptID = desc_.reportId;
}

dao::Variant clsRptDescribed::Value(const std::string& column) const
{
    RptSourcePtr s = tblSource();
    if (!s || s->Eof())
        return dao::Null;
    return s->Value(column);
}

bool clsRptDescribed::Load()
{
    return desc_.load ? desc_.load(*this) : true;
}

void clsRptDescribed::Unload(bool)
{
    closeRows();
}

// The source goes with the rows: nothing reads a closed recordset.
void clsRptDescribed::closeRows()
{
    if (rows_ && rows_.isOpen()) {
        rows_.close();
        tblSource(RptSourcePtr());
    }
}

void clsRptDescribed::InitPrint(std::string& Caption1, std::string& Caption2, std::string& Caption3)
{
    Caption1 = desc_.captions[0];
    Caption2 = desc_.captions[1];
    Caption3 = desc_.captions[2];
    // The parameters are bound into the member itself, because the reopening and counting calls
    // below read params_ later, when a second copy or a percentage is asked for.
    if (desc_.bindParams)
        desc_.bindParams(*this, params_);
    closeRows();
    rows_ = dao::openQueryForward(db_, desc_.rows, params_, desc_.where, desc_.orderBy);
    tblSource(std::make_shared<ForwardRows>(
        rows_,
        [this] {
            // The old rows are closed before the query runs again, and rows_ is replaced too, so
            // that closeRows() later closes the rows in use and not the earlier ones.
            if (rows_ && rows_.isOpen())
                rows_.close();
            rows_ = dao::openQueryForward(db_, desc_.rows, params_, desc_.where, desc_.orderBy);
            return rows_;
        },
        [this] { return dao::countQuery(db_, desc_.rows, params_, desc_.where); }));
    levelsFromRun();
}

dao::Recordset clsRptDescribed::OpenRows()
{
    // Binding works on a copy, so opening extra rows leaves the parameters of the running print as
    // they were.
    dao::QueryParams params = params_;
    if (desc_.bindParams)
        desc_.bindParams(*this, params);
    return dao::openQueryForward(db_, desc_.rows, params, desc_.where, desc_.orderBy);
}

bool clsRptDescribed::AnyRows()
{
    dao::QueryParams params = params_;
    if (desc_.bindParams)
        desc_.bindParams(*this, params);
    return dao::queryHasRows(db_, desc_.rows, params, desc_.where);
}

void clsRptDescribed::EndPrint(bool)
{
    // Releasing comes first: it may still count a held row, and that reads column values from the
    // source which closeRows() takes away.
    release();
    closeRows();
}

// Takes the levels from the run's own layout when there is one, looking its groups up under the
// names "1", "2" and so on, and otherwise from the description. Position 0 is the outermost level.
// It then notes for each token the level that restarts its total.
void clsRptDescribed::levelsFromRun()
{
    levels_.clear();
    keysOfRow_ = false;
    std::shared_ptr<clsRptPrint> run = oReport();
    if (run && run->oRptReport) {
        const clsRptGroups& groups = run->oRptReport->colGroups();
        for (long level = 1; level <= groups.Count(); ++level)
            if (RptGroupPtr g = groups.Find(std::to_string(level)))
                levels_.push_back(g->nGrpID);
    } else {
        for (const RptDescGroup& g : desc_.groups)
            levels_.push_back(g.id);
    }
    // -1 marks a total that no group change restarts, since release() compares against a pending
    // level of 0 or more. Running totals and totals of group 0 stay that way.
    totalLevel_.assign(desc_.tokens.size(), -1);
    for (std::size_t i = 0; i < desc_.tokens.size(); ++i) {
        const RptDescToken& t = desc_.tokens[i];
        if ((t.kind == RptTokenKind::GroupTotal || t.kind == RptTokenKind::Count) && t.group != 0) {
            totalLevel_[i] = levelOf(t.group);
            const RptDescGroup* g = groupFor(t.group);
            // A total may name a catch-all group whose id is not a level of the layout. It then
            // follows the outermost level that the same description answers for: with levels 4 and
            // 5 and a catch-all described as 9, a total of group 9 restarts with level 0.
            if (totalLevel_[i] < 0 && g && g->anyOther)
                for (std::size_t l = 0; l < levels_.size() && totalLevel_[i] < 0; ++l)
                    if (groupFor(levels_[l]) == g)
                        totalLevel_[i] = static_cast<int>(l);
        }
    }
}

// An exact id wins wherever it stands in the list; failing that, the first catch-all group
// answers, or null if there is none. The pointer leads into desc_.groups, and levelsFromRun
// compares such pointers to tell whether two ids share a description.
const RptDescGroup* clsRptDescribed::groupFor(std::int16_t nGrpID) const
{
    const RptDescGroup* other = nullptr;
    for (const RptDescGroup& g : desc_.groups) {
        if (g.id == nGrpID)
            return &g;
        if (g.anyOther && !other)
            other = &g;
    }
    return other;
}

int clsRptDescribed::levelOf(std::int16_t nGrpID) const
{
    for (std::size_t i = 0; i < levels_.size(); ++i)
        if (levels_[i] == nGrpID)
            return static_cast<int>(i);
    return -1;
}

// The key of one level includes the keys of the levels around it: a new
// scheme starts a new agent group even under the same agent's name.
dao::Variant clsRptDescribed::ownKey(std::int16_t id)
{
    if (const RptDescGroup* g = groupFor(id))
        return g->key ? g->key(*this) : Value(g->column);
    // A level nobody described has the same key on each row, so it changes only together with a
    // level around it.
    return std::string();
}

// Must build the same form as rowKeys(), since GetGroupKey answers from either one and the results
// are compared. The outermost key stays the plain value; deeper ones are joined texts.
dao::Variant clsRptDescribed::levelKey(int level)
{
    if (level == 0)
        return ownKey(levels_[0]);
    std::string composite;
    for (int l = 0; l <= level; ++l)
        appendKeyPart(composite, ownKey(levels_[static_cast<std::size_t>(l)]));
    return composite;
}

void clsRptDescribed::appendKeyPart(std::string& composite, const dao::Variant& part)
{
    // The separator keeps the parts apart: "A" with "BC" and "AB" with "C" would otherwise both
    // read "ABC". Null gets a mark of its own, so it does not equal an empty text.
    composite += '\x1f';
    composite += part.isNull() ? std::string("\x01") : part.toString();
}

// Every level's key of the current row, each level's own part asked once:
// a level's key is the one before it with its own part added.
void clsRptDescribed::rowKeys(std::vector<dao::Variant>& keys)
{
    keys.clear();
    keys.reserve(levels_.size());
    std::string composite;
    for (std::size_t l = 0; l < levels_.size(); ++l) {
        dao::Variant part = ownKey(levels_[l]);
        // With a single level the joined text would never be used, so it is not built.
        if (levels_.size() > 1)
            appendKeyPart(composite, part);
        keys.push_back(l == 0 ? std::move(part) : dao::Variant(composite));
    }
}

dao::Variant clsRptDescribed::GetGroupKey(std::int16_t nGrpID)
{
    RptSourcePtr s = tblSource();
    if (!s || s->Eof())
        return dao::Null;
    const int level = levelOf(nGrpID);
    if (level < 0)
        return dao::Variant(std::string());
    // The run asks every level's key of every row: the keys the row was
    // entered with answer, until the next move.
    if (keysOfRow_ && static_cast<std::size_t>(level) < lastKeys_.size())
        return lastKeys_[static_cast<std::size_t>(level)];
    return levelKey(level);
}

// Tells how many levels, counted from the outermost, continue into the next row. -1 means it
// cannot be told, 0 that the outermost group ends here or the rows do. With two levels, a next row
// that differs in the inner key alone gives 1.
int clsRptDescribed::LevelsGoingOn()
{
    RptSourcePtr s = tblSource();
    if (!s || s->Eof())
        return -1;
    std::vector<dao::Variant> now, next;
    // These keys are collected before looking ahead, because during the look the source answers
    // with the next row's values.
    for (const std::int16_t id : levels_)
        now.push_back(GetGroupKey(id));
    // The keys kept for the row entered are the current row's, not the next.
    struct Kept {
        bool& keys;
        const bool was = keys;
        // The flag is put back on leaving the method, even when the look ahead or a key function
        // throws; otherwise the kept keys would go unused for the rest of the row.
        ~Kept() { keys = was; }
    } kept{keysOfRow_};
    const clsRptSource::Ahead ahead = s->LookAhead([&] {
        keysOfRow_ = false;
        for (const std::int16_t id : levels_)
            next.push_back(GetGroupKey(id));
    });
    if (ahead == clsRptSource::Ahead::Cannot)
        return -1;
    int same = 0;
    while (ahead == clsRptSource::Ahead::Looked && std::size_t(same) < now.size()
           && rptSameGroupKey(now[std::size_t(same)], next[std::size_t(same)]))
        ++same;
    return same;
}

// A column the query describes sums as its kind says; any other as its
// first value.
clsRptDescribed::Total clsRptDescribed::freshTotal(std::size_t i) const
{
    Total t;
    if (const dao::QueryColumn* c = desc_.rows.column(desc_.tokens[i].column)) {
        if (c->kind == dao::ColumnKind::Money)
            t.mode = Total::Mode::Money;
        else if (c->kind == dao::ColumnKind::Integer)
            t.mode = Total::Mode::Whole;
        else if (c->kind == dao::ColumnKind::Real)
            t.mode = Total::Mode::Real;
    }
    return t;
}

void clsRptDescribed::MoveFirst(std::int32_t&)
{
    // Reached when the rows are walked without InitPrint having worked out the levels; the loops
    // over totalLevel_ need one entry for each token.
    if (totalLevel_.size() != desc_.tokens.size())
        levelsFromRun();
    anyRow_ = false;
    pendingLevel_ = -1;
    held_ = false;
    rowsEntered_ = 0;
    restartRow_ = 0;
    lastKeys_.clear();
    totals_.clear();
    for (std::size_t i = 0; i < desc_.tokens.size(); ++i)
        totals_.push_back(freshTotal(i));
    if (RptSourcePtr s = tblSource())
        s->MoveFirst();
    // The totals must be fresh before this, as the first row has nothing to be compared with and
    // is counted at once.
    enterRow();
}

void clsRptDescribed::MoveNext(std::int32_t&)
{
    // A row still held has to be counted while the source stands on it; after the move its values
    // could no longer be read.
    release();
    if (RptSourcePtr s = tblSource())
        s->MoveNext();
    enterRow();
}

void clsRptDescribed::enterRow()
{
    // Cleared before the keys are worked out, so that a key function asking for GetGroupKey gets
    // the new row's key and not the kept one of the row before.
    keysOfRow_ = false;
    RptSourcePtr s = tblSource();
    if (!s || s->Eof()) {
        // The end of the rows closes every group.
        if (anyRow_)
            pendingLevel_ = 0;
        held_ = false;
        return;
    }
    ++rowsEntered_;
    rowKeys(nextKeys_);
    std::vector<dao::Variant>& keys = nextKeys_;
    int changed = -1;
    if (anyRow_) {
        // The outermost changed level is the one that matters, because the levels inside it end
        // with it. From (A, 1) to (A, 2) gives 1; from (A, 2) to (B, 2) gives 0, and the inner
        // composite key differs as well.
        for (std::size_t l = 0; l < keys.size() && changed < 0; ++l)
            if (!rptSameGroupKey(keys[l], lastKeys_[l]))
                changed = static_cast<int>(l);
    }
    anyRow_ = true;
    lastKeys_.swap(keys);
    keysOfRow_ = true;
    if (changed < 0) {
        countRow();
        return;
    }
    // From here until release() the source stands on the new row while the totals still describe
    // the ended groups, which is what their footers need.
    pendingLevel_ = changed;
    held_ = true;
}

void clsRptDescribed::countRow()
{
    for (std::size_t i = 0; i < desc_.tokens.size(); ++i) {
        const RptDescToken& t = desc_.tokens[i];
        switch (t.kind) {
        case RptTokenKind::Count:
            totals_[i].add(dao::Variant(1));
            break;
        case RptTokenKind::RunningTotal:
        case RptTokenKind::GroupTotal:
            totals_[i].add(t.call ? t.call(*this) : Value(t.column));
            break;
        default:
            break;
        }
    }
}

// The footers of the ended groups are done: their totals start again and
// the held row counts.
void clsRptDescribed::release()
{
    if (pendingLevel_ < 0)
        return;
    for (std::size_t i = 0; i < totals_.size(); ++i) {
        // Levels at or inside the changed one start again, those around it go on. With level 1
        // pending, totals of levels 1 and 2 restart, while level 0 and the running totals keep
        // their sums. At the end of the rows nothing is held, so no row is counted afterwards.
        if (totalLevel_[i] >= pendingLevel_)
            totals_[i] = freshTotal(i);
    }
    pendingLevel_ = -1;
    if (held_) {
        held_ = false;
        countRow();
    }
}

void clsRptDescribed::BeforeGroup(std::int16_t nGrpID)
{
    // A group that begins shows that the footers before it are done, so its header already sees
    // totals that include its first row.
    release();
    const RptDescGroup* g = groupFor(nGrpID);
    // Several groups can begin on one row; the row number lets the first of them break the page
    // and the others pass. If two such groups start at row 7, the first sets restartRow_ to 7 and
    // the second returns here.
    if (!g || !g->newPageRestartNumbers || restartRow_ == rowsEntered_)
        return;
    // The copy's first group starts where the copy does, numbered as it begins.
    const bool first = restartRow_ == 0;
    restartRow_ = rowsEntered_;
    if (!first)
        if (std::shared_ptr<clsRptPrint> run = oReport())
            run->PageBreak(true);
}

// Footers are expected from the innermost level outwards, so the totals may restart once the
// outermost ended level is reached. With level 1 pending, the footer of level 2 changes nothing
// and that of level 1 releases. An id that is not a level never releases.
void clsRptDescribed::AfterGroup(std::int16_t nGrpID)
{
    const int level = levelOf(nGrpID);
    if (pendingLevel_ >= 0 && level >= 0 && level <= pendingLevel_)
        release();
}

bool clsRptDescribed::PrintSection(std::int16_t nSecID)
{
    // A detail row is never printed with its group's footers outstanding.
    std::shared_ptr<clsRptPrint> run = oReport();
    if (run && run->oRptReport && nSecID == run->oRptReport->nDetailsSecID)
        release();
    // Asked after the release, so the description's own function sees totals that include the row
    // about to print.
    return desc_.printSection ? desc_.printSection(*this, nSecID) : true;
}

bool clsRptDescribed::PrintField(const clsRptField& oRptField)
{
    return desc_.printField ? desc_.printField(*this, oRptField) : true;
}

RptIPrintPtr clsRptDescribed::GetCallBackObject(std::int16_t nSubRptID)
{
    auto it = desc_.subReports.find(nSubRptID);
    return it == desc_.subReports.end() ? nullptr : it->second(*this);
}

RptChartTable clsRptDescribed::GetChartData(const std::string& sText)
{
    if (!desc_.chartData) return {};
    return desc_.chartData(*this, dao::upper(desc_.trimTokens ? dao::trim(sText) : sText));
}

// A token's own format comes first, then the format of the query column it names; with neither,
// the value goes out as it is. Patterns are prepared when a token is first shown and reused for
// later rows.
dao::Variant clsRptDescribed::shown(std::size_t i, const dao::Variant& v)
{
    const RptDescToken& t = desc_.tokens[i];
    if (!t.format.empty()) {
        if (formats_.size() <= i)
            formats_.resize(desc_.tokens.size());
        if (formats_[i].pattern() != t.format)
            formats_[i] = dao::FormatPattern(t.format);
        return formats_[i](v);
    }
    if (!t.column.empty())
        if (const dao::QueryColumn* c = desc_.rows.column(t.column))
            return dao::formatColumn(*c, v);
    return v;
}

// Remembers the answer for each exact text, misses included, so trimming and raising the case
// happen once per spelling. An unknown text gets the position just past the last token: with 12
// tokens that is 12, which tokenValue answers with Empty.
std::size_t clsRptDescribed::tokenOf(const std::string& sText)
{
    if (auto seen = byText_.find(std::string_view(sText)); seen != byText_.end())
        return seen->second;
    auto it = byToken_.find(dao::upper(desc_.trimTokens ? dao::trim(sText) : sText));
    const std::size_t i = it == byToken_.end() ? desc_.tokens.size() : it->second;
    byText_.emplace(sText, i);
    return i;
}

dao::Variant clsRptDescribed::GetFldValue(const std::string& sText)
{
    return tokenValue(tokenOf(sText));
}

dao::Variant clsRptDescribed::tokenValue(std::size_t i)
{
    if (i >= desc_.tokens.size())
        return dao::Empty;
    const RptDescToken& t = desc_.tokens[i];
    switch (t.kind) {
    case RptTokenKind::Column:
        return shown(i, Value(t.column));
    case RptTokenKind::Value:
        return shown(i, t.call ? t.call(*this) : t.value);
    case RptTokenKind::Callback:
        return shown(i, t.call ? t.call(*this) : dao::Variant(dao::Empty));
    case RptTokenKind::RunningTotal:
    case RptTokenKind::GroupTotal:
    case RptTokenKind::Count:
        if (i < totals_.size())
            return shown(i, totals_[i].value());
        // Before MoveFirst there are no totals yet; a field asked for then shows a total that has
        // taken no value.
        return shown(i, Total{}.value());
    }
    return dao::Empty;
}

}  // namespace quillon
