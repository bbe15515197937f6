// Making new definitions out of stored ones: copies under another identity
// (with their sub-reports and charts), the shipped definition written over
// the agency's, the shipped flag, and unique names and user numbers.
#include <dao/error.h>
#include <dao/text.h>
#include <quillon/rpt_chart.h>
#include <quillon/rpt_copy_names.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_paint.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

namespace quillon {

namespace {

using dao::Variant;
using Identity = std::tuple<std::int16_t, std::int32_t, std::int16_t>;

// The user number 0 cannot be negated: its copy mark is the lowest value.
constexpr std::int16_t kMarkOfZero = -32768;

// One copier serves the whole process, unlike the per-thread map below. It is built on first use,
// so it can be set from another unit's static initialisation.
RptChartCopier& chartCopier() {
    static RptChartCopier c;
    return c;
}

// Source identity -> user number of its copy, for the copies under way on
// this thread: a definition that reaches itself through its sub-reports
// refers to the copy being made instead of copying again without end.
std::map<Identity, std::int16_t>& copiesUnderWay() {
    thread_local std::map<Identity, std::int16_t> m;
    return m;
}

// Holds one entry of the map for as long as it lives. When the key is there already, emplace
// changes nothing and added is false, so an inner guard does not remove the entry of the copy
// further out.
struct UnderWay {
    Identity key;
    bool added = false;
    UnderWay(Identity k, std::int16_t user) : key(k) { added = copiesUnderWay().emplace(k, user).second; }
    ~UnderWay() {
        if (added) copiesUnderWay().erase(key);
    }
};

// Runs a write in one transaction (nested in the caller's when one is open);
// the outermost puts the connection back to read-only however it ends, as
// an update does.
void writeOnce(clsRptMain& main, const std::function<void()>& work) {
    dao::Workspace ws = clsRptMain::Workspace();
    const bool nested = ws.inTransaction();
    auto readOnlyAgain = [&] {
        // Reopening would pull the file from under a caller that is still writing, so a nested
        // call leaves it writable.
        if (!nested && main.oReportDb() && !main.IsReadOnly()) main.OpenReportDb(true);
    };
    try {
        dao::inTransaction(ws, work);
    } catch (...) {
        readOnlyAgain();
        throw;
    }
    readOnlyAgain();
}

std::int16_t unmark(std::int16_t mark) {
    // Inverse of rptCopyMark: -5 gives 5, and -32768, which has no positive counterpart in 16
    // bits, gives 0.
    return mark == kMarkOfZero ? 0 : static_cast<std::int16_t>(-mark);
}

// ---- names for copies ----

struct NameBase {
    std::int32_t start = 0;
    std::string name, shortName;
    int nameSize = 0, shortSize = 0;
};

// The row the copy is named after: the given user number's, or the
// variant's highest for -1.
NameBase readNameBase(dao::Database& db, std::int16_t id, std::int32_t sub, std::int16_t user) {
    const std::string sql =
        user == -1 ? "SELECT Rpt_UserID, Rpt_Name, Rpt_Short FROM Reports WHERE Rpt_ID = ? AND Rpt_SubId = ? "
                     "ORDER BY Rpt_UserID DESC"
                   : "SELECT Rpt_UserID, Rpt_Name, Rpt_Short FROM Reports WHERE Rpt_ID = ? AND Rpt_SubId = ? "
                     "AND Rpt_UserID = ?";
    std::vector<Variant> params = {Variant(id), Variant(sub)};
    if (user != -1) params.emplace_back(user);
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    if (rs.eof()) {
        rs.close();
        throw dao::Error(dao::err::NoCurrentRecord, "clsRptPaint:GetNewUserReportName", "No current record.");
    }
    NameBase b;
    // For -1 this is the highest number found, not -1 itself, so the counting starts above it.
    b.start = rs.field(0).value().toLong();
    b.name = dao::trim(rs.field(1).value().toString());
    b.shortName = dao::trim(rs.field(2).value().toString());
    rs.close();
    dao::TableDef td = db.tableDef("Reports");
    b.nameSize = td.field("Rpt_Name").size();
    b.shortSize = td.field("Rpt_Short").size();
    return b;
}

// A base too long for the column with the suffix loses as many characters
// as the suffix has; it stays cut for the following numbers.
void fitBase(std::string& base, const std::string& suffix, int size) {
    // With a column of 20, a base of 18 and the suffix (4), the 21 characters are too many: the
    // base drops to 15 and the result has 18. A base no longer than the suffix is emptied, because
    // for a shorter one the unsigned subtraction would wrap.
    if (static_cast<std::size_t>(size) < base.size() + suffix.size())
        base.resize(base.size() > suffix.size() ? base.size() - suffix.size() : 0);
}

// Rows of the file with that name (or short name), letter case ignored.
dao::Recordset rowsNamed(dao::Database& db, const char* column, const std::string& value) {
    return db.openRecordset(std::string("SELECT Rpt_Name, Rpt_Short, Rpt_Org_UserId FROM Reports WHERE ") +
                                column + " = ? COLLATE NOCASE",
                            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {Variant(value)});
}

bool taken(dao::Database& db, const char* column, const std::string& value) {
    dao::Recordset rs = rowsNamed(db, column, value);
    const bool any = !rs.eof();
    rs.close();
    return any;
}

using Names = std::pair<std::string, std::string>;

// Walks n = start+1, start+2, ... until `accept` gives the names for the
// candidates (themselves, or those of an earlier copy).
template <class Suffixes, class Accept>
void nameCopy(NameBase b, Suffixes suffixes, Accept accept, std::string& name, std::string& shortName) {
    // Counted in 64 bits, so start + 1 cannot overflow. An empty result from accept means the next
    // number is tried; the loop has no upper limit of its own.
    for (std::int64_t n = std::int64_t(b.start) + 1;; ++n) {
        const auto [nameSuffix, shortSuffix] = suffixes(std::to_string(n));
        fitBase(b.name, nameSuffix, b.nameSize);
        fitBase(b.shortName, shortSuffix, b.shortSize);
        std::string cand = b.name + nameSuffix;
        // A name with both kinds of quotation mark loses the double ones. The base keeps them, so
        // this is repeated for each candidate.
        if (cand.find('\'') != std::string::npos) std::erase(cand, '"');
        if (std::optional<Names> got = accept(Names{cand, b.shortName + shortSuffix})) {
            name = got->first;
            shortName = got->second;
            return;
        }
    }
}

}  // namespace

void setRptChartCopier(RptChartCopier copier) {
    chartCopier() = std::move(copier);
}

const RptChartCopier& rptChartCopier() {
    return chartCopier();
}

// Both names have to be free under the same number. From user number 2 and the name Sales,
// Sales(3) is tried first; if that or the short name with (3) is taken, both move on to (4).
void clsRptPaint::GetNewUserReportName(std::int16_t nRptID, std::int32_t& nRptSubID, std::string& sReportName,
                                       std::string& sRepoShortName, dao::Database& dbRepoUser,
                                       std::int16_t nRptUserId) {
    nameCopy(
        readNameBase(dbRepoUser, nRptID, nRptSubID, nRptUserId),
        [](const std::string& n) {
            return std::pair{"(" + n + ")", "(" + n + ")"};
        },
        [&](const Names& c) -> std::optional<Names> {
            if (taken(dbRepoUser, "Rpt_Name", c.first) || taken(dbRepoUser, "Rpt_Short", c.second))
                return std::nullopt;
            return c;
        },
        sReportName, sRepoShortName);
}

// Takes the base from dbSource but looks for the names in dbTarget as well. From user number 2,
// Sales becomes Sales-New-3 and the short name gets -N3.
void MakeNewUserReportName(std::int16_t nRptID, std::int32_t& nRptSubID, std::string& sReportName,
                           std::string& sRepoShortName, dao::Database& dbSource, dao::Database& dbTarget,
                           std::int16_t nRptUserIdSrc) {
    nameCopy(
        readNameBase(dbSource, nRptID, nRptSubID, nRptUserIdSrc),
        [](const std::string& n) {
            return std::pair{"-New-" + n, "-N" + n};
        },
        [&](const Names& c) -> std::optional<Names> {
            // The first row of the target holding a candidate may be an
            // earlier copy of the same source: its names are used again.
            for (const auto& [column, value] :
                 {std::pair{"Rpt_Name", &c.first}, std::pair{"Rpt_Short", &c.second}}) {
                dao::Recordset rs = rowsNamed(dbTarget, column, *value);
                if (rs.eof()) {
                    rs.close();
                    continue;
                }
                const Variant org = rs.field(2).value();
                std::optional<Names> earlier;
                // An Rpt_Org_UserId equal to the source's number identifies the earlier copy. With
                // anything else, earlier stays empty and the search goes on with the next number.
                if (!org.isNull() && !org.isEmpty() && org.toLong() == nRptUserIdSrc)
                    earlier = Names{dao::trim(rs.field(0).value().toString()),
                                    dao::trim(rs.field(1).value().toString())};
                rs.close();
                // The first row found decides, even if only the short name matched, so the stored
                // names returned can differ from the candidate.
                return earlier;
            }
            if (taken(dbSource, "Rpt_Name", c.first) || taken(dbSource, "Rpt_Short", c.second))
                return std::nullopt;
            return c;
        },
        sReportName, sRepoShortName);
}

// The highest stored number plus one: with 0, 1 and 7 stored it is 8, so gaps are not filled.
// Nothing is reserved, so the row has to be written in the same transaction.
std::int16_t clsRptPaint::GetNewUserID(std::int16_t nRptID, std::int32_t nRptSubID) {
    dao::Recordset rs = main_->oReportDb().openRecordset(
        "SELECT MAX(Rpt_UserID) FROM Reports WHERE Rpt_ID = ? AND Rpt_SubId = ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {Variant(nRptID), Variant(nRptSubID)});
    const Variant top = rs.eof() ? Variant() : rs.field(0).value();
    rs.close();
    // MAX over no rows gives NULL: a report without a stored variant has no number to continue
    // from.
    if (top.isNull() || top.isEmpty())
        throw dao::Error(painterr::NewUserId, "clsRptPaint:GetNewUserID", "Error in New User ID");
    // 32767 is the largest 16-bit value; one more would wrap to a negative number, the range the
    // copy marks use.
    if (top.toLong() >= 32767) throw dao::Error(dao::err::Overflow, "clsRptPaint:GetNewUserID", "Overflow");
    return static_cast<std::int16_t>(top.toLong() + 1);
}

// Only marks the items; the copies are made when ResolveCopyMark meets them. A definition without
// bHasSubRpt is left alone, charts included.
void clsRptPaint::MarkSubItemsForCopy() {
    if (!report_->bHasSubRpt) return;
    for (const RptSectionPtr& s : report_->colSections()) {
        for (const RptFieldPtr& f : s->colRptFields()) {
            if (f->iFldType != rptCHART && f->iFldType != rptSUBREPORT) continue;
            f->nSubRpt_UserID = rptCopyMark(f->nSubRpt_UserID);
        }
    }
}

std::int16_t rptCopyMark(std::int16_t nSubRptUserID)
{
    // 5 becomes -5. A plain minus would leave 0 at 0, not to be told from an unmarked item, hence
    // the special value.
    return nSubRptUserID == 0 ? kMarkOfZero : static_cast<std::int16_t>(-nSubRptUserID);
}

// Turns the mark back into the source's user number, has the chart or sub-report copied and stores
// the copy's number in the item. The item must be marked: a plain 5 would be read as -5. A chart's
// own number comes from the item's text.
void clsRptPaint::ResolveCopyMark(clsRptField& item) {
    const std::int16_t u = unmark(item.nSubRpt_UserID);
    if (item.iFldType == rptCHART) {
        item.nSubRpt_UserID =
            CopyChart(static_cast<std::int16_t>(item.sFldText.toInt()), item.nSubRpt_SubID, u);
        return;
    }
    // If report 10 with user number 2 is being copied as 6 and contains itself, the mark -2 gives
    // 2, the map gives 6, and the new definition points to itself.
    const auto it = copiesUnderWay().find({item.nSubRptID, item.nSubRpt_SubID, u});
    item.nSubRpt_UserID = it != copiesUnderWay().end() ? it->second
                                                       : CopySubReport(item.nSubRptID, item.nSubRpt_SubID, u,
                                                                       item.nSubRptID, item.nSubRpt_SubID);
}

std::int16_t clsRptPaint::CopySubReport(std::int16_t nRptIDSrc, std::int32_t nRptSubIDSrc,
                                        std::int16_t nRptUserIDSrc, std::int16_t nRptIDDst,
                                        std::int32_t nRptSubIDDst) {
    std::int32_t sub = nRptSubIDSrc;
    std::string name, shortName;
    GetNewUserReportName(nRptIDSrc, sub, name, shortName, main_->oReportDb(), nRptUserIDSrc);
    RptReportPtr report;
    RptPaintPtr inner = main_->RptPaintOpen(report);
    std::int16_t user = -1;
    // The -1 in user asks Copy for a new number, which comes back in the same variable; the two
    // zeros keep the source's printer and paper.
    inner->Copy(nRptIDSrc, nRptSubIDSrc, nRptUserIDSrc, nRptIDDst, nRptSubIDDst, user, name, shortName, 0, 0);
    return user;
}

std::int16_t clsRptPaint::CopyChart(std::int16_t nChartID, std::int32_t nChartSubID,
                                    std::int16_t nChartUserID) {
    // Without a copier the new item goes on using the source's chart.
    if (!rptChartCopier()) return nChartUserID;
    return rptChartCopier()(*main_, nChartID, nChartSubID, nChartUserID);
}

// Loads the source into the model, gives it the new identity and writes it. With -1 as destination
// user number the copy gets the next number and its sub-items are marked for copying; with a given
// number it keeps pointing to the same sub-reports.
void clsRptPaint::Copy(std::int16_t nRptIDSrc, std::int32_t nRptSubIDSrc, std::int16_t nRptUserIDSrc,
                       std::int16_t nRptIDDst, std::int32_t nRptSubIDDst, std::int16_t& nRptUserIDDst,
                       const std::string& sRptNameDst, const std::string& sRptShortDst,
                       std::int16_t nPrinterCodeDst, std::int16_t nPaperSizeCodeDst, bool vbSysCreated,
                       bool vbDraftRequired) {
    draftRequired_ = vbDraftRequired;
    systemCreated_ = vbSysCreated;
    Store(2, nRptIDSrc, nRptSubIDSrc, nRptUserIDSrc);
    clsRptReport& r = *report_;
    // Both codes are needed for reformatting; with 5 and 0 the 5 is ignored and the source's own
    // pair is kept.
    if (nPrinterCodeDst != 0 && nPaperSizeCodeDst != 0) {
        ReformatReport(nPrinterCodeDst, nPaperSizeCodeDst);
    } else {
        nPrinterCodeDst = r.nPrinterCode;
        nPaperSizeCodeDst = r.nPaperSizeCode;
    }
    const bool newNumber = nRptUserIDDst == -1;
    std::int16_t user = nRptUserIDDst;
    writeOnce(*main_, [&] {
        // Drawn inside the write, so no other copy can take the number.
        std::optional<UnderWay> underWay;
        if (newNumber) {
            user = GetNewUserID(nRptIDDst, nRptSubIDDst);
            // ResolveCopyMark replaces only the user number, so the entry holds only if the copy
            // stays under the same report and sub-number.
            if (nRptIDSrc == nRptIDDst && nRptSubIDSrc == nRptSubIDDst)
                underWay.emplace(Identity{nRptIDSrc, nRptSubIDSrc, nRptUserIDSrc}, user);
            MarkSubItemsForCopy();
        }
        r.nRptID = nRptIDDst;
        r.nRptSubID = nRptSubIDDst;
        r.nRptUserId = user;
        r.sRptName = sRptNameDst;
        r.sRptShort = sRptShortDst;
        r.nPrinterCode = nPrinterCodeDst;
        r.nPaperSizeCode = nPaperSizeCodeDst;
        r.bSystemCreated = vbSysCreated;
        r.bDraftRequired = vbDraftRequired;
        // A new number only adds: it never replaces what is stored.
        Update(newNumber ? 1 : 2);
    });
    // Handed back only after the write has succeeded; if it throws, the caller still has the
    // number passed in.
    nRptUserIDDst = user;
}

// Reads the definition from the file at sReportPath by pointing main_ at a second engine for one
// Store, then writes it through the paint object's own engine under the destination identity.
void clsRptPaint::CopyDefault(std::int16_t nRptIDSrc, std::int32_t nRptSubIDSrc, std::int16_t nRptUserIDSrc,
                              std::int16_t nRptIDDst, std::int32_t nRptSubIDDst, std::int16_t& nRptUserIDDst,
                              const std::string& sRptNameDst, const std::string& sRptShortDst,
                              const std::string& sReportPath) {
    namespace fs = std::filesystem;
    const fs::perms attributes = fs::status(sReportPath).permissions();
    const bool readOnly =
        attributes != fs::perms::unknown && (attributes & fs::perms::owner_write) == fs::perms::none;
    // The file gets its attributes back however the copy ends.
    struct Attributes {
        const std::string& path;
        fs::perms kept;
        bool restore;
        ~Attributes() {
            std::error_code ec;
            if (restore) fs::permissions(path, kept, fs::perm_options::replace, ec);
        }
    } keep{sReportPath, attributes, readOnly};
    if (readOnly)
        fs::permissions(sReportPath, attributes | fs::perms::owner_write, fs::perm_options::replace);

    const std::shared_ptr<clsRptMain> own = main_;
    {
        auto other = std::make_shared<clsRptMain>();
        other->Init(sReportPath);
        struct Rebind {
            clsRptPaint& paint;
            const std::shared_ptr<clsRptMain>& own;
            ~Rebind() { paint.main_ = own; }
        } rebind{*this, own};
        // Done once rebind exists, so main_ returns to the own engine even if Store throws, and
        // the Update at the end writes there.
        main_ = other;
        draftRequired_ = false;
        systemCreated_ = false;
        Store(2, nRptIDSrc, nRptSubIDSrc, nRptUserIDSrc);
        other->CloseReportDb();
    }
    clsRptReport& r = *report_;
    for (const RptSectionPtr& s : r.colSections()) {
        auto& items = s->colRptFields();
        // Items count from 1. After a removal i stays put: when item 2 of 3 goes, the old third
        // becomes the second and is tested next.
        for (long i = 1; i <= items.Count();) {
            if (items.Item(i)->nFlag == rptflag::Remove)
                items.Remove(i);
            else
                ++i;
        }
    }
    r.nRptID = nRptIDDst;
    r.nRptSubID = nRptSubIDDst;
    r.nRptUserId = nRptUserIDDst;
    r.sRptName = sRptNameDst;
    r.sRptShort = sRptShortDst;
    Update(2);
}

// Sets System_Created on the rows of the destination report and sub-number that have the given
// name, whatever their user number, and in one case adds a copy of a source variant. nRptUserIDDst
// is read but not changed.
void clsRptPaint::SysFlag(std::int16_t /*nRptIDSrc*/, std::int32_t nRptSubIDSrc, std::int16_t nRptUserIDSrc,
                          std::int16_t nRptIDDst, std::int32_t nRptSubIDDst, std::int16_t& nRptUserIDDst,
                          const std::string& sReportName, const std::string& sAbokName) {
    if (!main_->oReportDb() || main_->IsReadOnly()) main_->OpenReportDb(false);
    dao::Database& db = main_->oReportDb();
    auto exists = [&](std::int32_t sub, std::int16_t user) {
        dao::Recordset rs = db.openSought("Reports", "O_RPT_ID", dao::seekOp("="),
                                          {Variant(nRptIDDst), Variant(sub), Variant(user)});
        const bool found = !rs.noMatch();
        rs.close();
        return found;
    };
    // The copy is made only for the label reports, from the source variant
    // of the same report, when the destination is free.
    const bool copy = (nRptIDDst == 2014 || nRptIDDst == 2015) && !exists(nRptSubIDDst, nRptUserIDDst) &&
                      exists(nRptSubIDSrc, nRptUserIDSrc);
    if (copy) {
        draftRequired_ = false;
        // The source is loaded before the write starts, and under nRptIDDst, as source and
        // destination share the report number here.
        Store(2, nRptIDDst, nRptSubIDSrc, nRptUserIDSrc);
    }
    writeOnce(*main_, [&] {
        main_->oReportDb().execute(
            "UPDATE Reports SET System_Created = ? WHERE Rpt_ID = ? AND Rpt_SubId = ? AND Rpt_Name = ? "
            "COLLATE NOCASE",
            dao::opt::FailOnError,
            {Variant(true), Variant(nRptIDDst), Variant(nRptSubIDDst), Variant(sReportName)});
        if (!copy) return;
        clsRptReport& r = *report_;
        r.nRptID = nRptIDDst;
        r.nRptSubID = nRptSubIDDst;
        r.nRptUserId = nRptUserIDDst;
        // The name is cut after the addition, the short name before it, so the number in the short
        // name stays whole: with sub-number 12 it has at most 14 + 5 = 19 characters.
        r.sRptName = (dao::trim(r.sRptName) + " (" + sAbokName + ")").substr(0, 60);
        r.sRptShort = dao::trim(r.sRptShort).substr(0, 14) + " (" + std::to_string(nRptSubIDDst) + ")";
        Update(1);
    });
}

}  // namespace quillon
