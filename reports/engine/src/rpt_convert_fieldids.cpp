#include "rpt_convert_run.h"

// Older layouts: items without Fld_Id paired with the shipped items of layout 105.

namespace quillon {

namespace {

std::vector<ConvOlderItem> convReadOlderItems(dao::Database& db, const std::string& table, const std::string& tail)
{
    std::vector<ConvOlderItem> items;
    dao::Recordset rs = db.openRecordset("SELECT rowid AS Conv_Row, Rpt_ID, Rpt_SubID, Rpt_UserID, Sec_ID, Fld_Type, "
                                         "Fld_Text, Fld_XPos, Fld_YPos, Fld_Id FROM " + dao::bracketName(table) + tail,
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    const auto number = [](const dao::Variant& v) {
        return v.isNull() || v.isEmpty() ? std::optional<double>() : std::optional<double>(v.toDouble());
    };
    for (; !rs.eof(); rs.moveNext()) {
        ConvOlderItem i;
        i.rowId = convLong(rs.value("Conv_Row"));
        i.id = convLong(rs.value("Rpt_ID"));
        i.sub = convLong(rs.value("Rpt_SubID"));
        i.userId = convLong(rs.value("Rpt_UserID"));
        i.sec = convLong(rs.value("Sec_ID"));
        i.type = convLong(rs.value("Fld_Type"));
        i.fldId = convLong(rs.value("Fld_Id"));
        const dao::Variant t = rs.value("Fld_Text");
        if (!t.isNull() && !t.isEmpty()) i.text = t.toString();
        i.x = number(rs.value("Fld_XPos"));
        i.y = number(rs.value("Fld_YPos"));
        items.push_back(std::move(i));
    }
    rs.close();
    return items;
}

template <class T>
int convCompareOpt(const std::optional<T>& a, const std::optional<T>& b)
{
    // Null sorts first, as in the engine's indexes
    if (!a || !b) return a ? 1 : (b ? -1 : 0);
    return *a < *b ? -1 : (*b < *a ? 1 : 0);
}

int convCompareLongs(std::initializer_list<std::pair<long, long>> pairs)
{
    for (const auto& [a, b] : pairs)
        if (a != b) return a < b ? -1 : 1;
    return 0;
}

// The order the agency's items are walked in for the text pairing: report,
// variant, user, section, text.
int convCompareByText(const ConvOlderItem& a, const ConvOlderItem& b)
{
    const int c = convCompareLongs({{a.id, b.id}, {a.sub, b.sub}, {a.userId, b.userId}, {a.sec, b.sec}});
    return c ? c : convCompareOpt(a.text, b.text);
}

// The shipped items sought by text: report, variant, section, text, and the
// user number last, so that a seek finds the lowest user number holding the
// text (our shipped definitions are numbered from 1, not 0).
int convCompareShippedText(const ConvOlderItem& a, const ConvOlderItem& b)
{
    int c = convCompareLongs({{a.id, b.id}, {a.sub, b.sub}, {a.sec, b.sec}});
    if (!c) c = convCompareOpt(a.text, b.text);
    return c ? c : convCompareLongs({{a.userId, b.userId}});
}

// The shipped items sought by place: report, variant, section, Y, X, user.
int convCompareShippedPlace(const ConvOlderItem& a, const ConvOlderItem& b)
{
    int c = convCompareLongs({{a.id, b.id}, {a.sub, b.sub}, {a.sec, b.sec}});
    if (!c) c = convCompareOpt(a.y, b.y);
    if (!c) c = convCompareOpt(a.x, b.x);
    return c ? c : convCompareLongs({{a.userId, b.userId}});
}

constexpr long kConvAnyUser = std::numeric_limits<long>::min();

// The lowest variant of each shipped report and the lowest user number of
// each shipped variant.
struct ConvShippedKeys {
    std::map<long, long> sub;
    std::map<std::pair<long, long>, long> user;
    bool lowestSub(long id, long s) const
    {
        const auto it = sub.find(id);
        return it != sub.end() && it->second == s;
    }
    bool lowestUser(long id, long s, long u) const
    {
        const auto it = user.find({id, s});
        return it != user.end() && it->second == u;
    }
};

ConvShippedKeys convShippedReportKeys(dao::Database& db)
{
    ConvShippedKeys k;
    dao::Recordset rs = db.openRecordset("SELECT Rpt_ID, Rpt_SubId, Rpt_UserID FROM Reports", dao::RecordsetType::Snapshot,
                                         dao::opt::ReadOnly);
    for (; !rs.eof(); rs.moveNext()) {
        const long id = convLong(rs.value("Rpt_ID")), s = convLong(rs.value("Rpt_SubId")),
                   u = convLong(rs.value("Rpt_UserID"));
        const auto si = k.sub.find(id);
        if (si == k.sub.end() || s < si->second) k.sub[id] = s;
        const auto ui = k.user.find({id, s});
        if (ui == k.user.end() || u < ui->second) k.user[{id, s}] = u;
    }
    rs.close();
    return k;
}

}  // namespace

// Files of layouts before 105 hold items without Fld_Id: each takes the
// id of its counterpart among the shipped items of layout 105
// (RptFields105), tried by key, by text, by position and by text within
// the variant and then the report; an item left unpaired takes its
// serial negated. Without that table nothing can be paired and the
// items stay as they are.
void clsRptConv::Run::assignFieldIds()
{
    if (rptLayoutNumber(conv.userLayout_) >= 105 || !shipped.hasTable("RptFields105")) return;
    caption("Inserting Fields ID");
    user.execute("UPDATE RptFields SET SubRpt_SubID = 0 WHERE SubRpt_SubID IS NULL AND Fld_Type = 1012",
                 dao::opt::FailOnError);
    user.execute("UPDATE RptFields SET Fld_Id = 0 WHERE Fld_Id IS NULL", dao::opt::FailOnError);
    pairItemsByKey();
    const std::vector<ConvOlderItem> older = convReadOlderItems(shipped, "RptFields105", " ORDER BY rowid");
    std::vector<ConvOlderItem> open = convReadOlderItems(user, "RptFields", " WHERE Fld_Id = 0 ORDER BY rowid");
    pairItemsByText(open, older);
    pairItemsByPosition(open, older);
    const ConvShippedKeys keys = convShippedReportKeys(shipped);
    // within the variant: its lowest user number's items
    std::vector<const ConvOlderItem*> lowestUser, lowestVariant;
    for (const ConvOlderItem& s : older) {
        if (!keys.lowestUser(s.id, s.sub, s.userId)) continue;
        lowestUser.push_back(&s);
        if (keys.lowestSub(s.id, s.sub)) lowestVariant.push_back(&s);
    }
    pairItemsJoined(open, lowestUser, true);
    pairItemsJoined(open, lowestVariant, false);
    user.execute("UPDATE RptFields SET Fld_Id = -Fld_SrNo WHERE Fld_Id = 0", dao::opt::FailOnError);
}

// The k-th shipped item of a key, in stored order, goes to the k-th
// agency item of that key still without an id.
void clsRptConv::Run::pairItemsByKey()
{
    const std::vector<std::string> cols = {"Rpt_ID",    "Rpt_SubID", "Rpt_UserID",   "Sec_ID", "Fld_Type",
                                           "Fld_Text",  "SubRpt_ID", "SubRpt_SubID", "Fld_Id"};
    const auto rows = convReadRows(shipped, "RptFields105", {}, cols, " ORDER BY rowid");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ConvRow& r = rows[i];
        const long type = convLong(r.at("Fld_Type"));
        std::vector<std::string> key = {"Rpt_ID", "Rpt_SubID", "Rpt_UserID", "Sec_ID"};
        if (type == 1010) {
            key.push_back("SubRpt_ID");
        } else if (type == 1012) {
            key.push_back("Fld_Text");
            key.push_back("SubRpt_SubID");
        } else {
            key.push_back("Fld_Type");
            key.push_back("Fld_Text");
        }
        std::string where;
        std::vector<dao::Variant> args{r.at("Fld_Id")};
        for (const std::string& k : key) {
            where += " AND " + k + " = ?";
            args.push_back(r.at(k));
        }
        user.execute("UPDATE RptFields SET Fld_Id = ? WHERE rowid = (SELECT MIN(rowid) FROM RptFields WHERE Fld_Id = 0" +
                         where + ")",
                     dao::opt::FailOnError, args);
        percent(i + 1, rows.size());
    }
}

void clsRptConv::Run::giveFieldId(ConvOlderItem& item, const ConvOlderItem& from)
{
    user.execute("UPDATE RptFields SET Fld_Id = ? WHERE rowid = ?", dao::opt::FailOnError,
                 {dao::Variant(from.fldId), dao::Variant(item.rowId)});
    item.fldId = from.fldId;
}

// The n-th agency item with a text in a section takes the id of the n-th
// shipped item with that text there (of the lowest user number holding
// it), of the same variant when that variant has the text, else of
// variant 0: the users' copies pair with the shipped definition. The
// agency item's type is not compared.
void clsRptConv::Run::pairItemsByText(std::vector<ConvOlderItem>& open, const std::vector<ConvOlderItem>& older)
{
    std::vector<const ConvOlderItem*> byText;
    for (const ConvOlderItem& s : older) byText.push_back(&s);
    std::stable_sort(byText.begin(), byText.end(), [](const ConvOlderItem* a, const ConvOlderItem* b) {
        return convCompareShippedText(*a, *b) < 0;
    });
    std::vector<ConvOlderItem*> walk;
    for (ConvOlderItem& u : open) walk.push_back(&u);
    std::stable_sort(walk.begin(), walk.end(), [](const ConvOlderItem* a, const ConvOlderItem* b) {
        return convCompareByText(*a, *b) < 0;
    });
    const auto seek = [&](const ConvOlderItem& key) {
        return std::lower_bound(byText.begin(), byText.end(), &key, [](const ConvOlderItem* s, const ConvOlderItem* k) {
            return convCompareShippedText(*s, *k) < 0;
        });
    };
    const auto same = [](const ConvOlderItem& s, long id, long sub, long sec, const std::string& text) {
        return s.id == id && s.sub == sub && s.sec == sec && s.text && *s.text == text;
    };
    long n = 0;
    for (std::size_t i = 0; i < walk.size(); ++i) {
        ConvOlderItem& u = *walk[i];
        percent(i + 1, walk.size());
        if (!u.text || u.text->empty()) continue;
        const bool continues = i > 0 && convCompareByText(*walk[i - 1], u) == 0;
        n = continues ? n + 1 : 1;
        const std::string& text = *u.text;
        // texts with both quotation marks were never sought: the joined passes take them
        if (text.find('\'') != std::string::npos && text.find('"') != std::string::npos) continue;
        ConvOlderItem key = u;
        key.userId = kConvAnyUser;
        auto it = seek(key);
        long variant = u.sub;
        if (it == byText.end() || !same(**it, u.id, u.sub, u.sec, text)) {
            variant = 0;
            key.sub = 0;
            it = seek(key);
        }
        if (it == byText.end() || !same(**it, u.id, variant, u.sec, text)) continue;
        const long firstUser = (*it)->userId;
        bool early = false;
        for (long k = 1; k < n && !early; ++k) {
            ++it;
            early = it == byText.end() || !same(**it, u.id, variant, u.sec, text);
        }
        if (!early && (*it)->userId == firstUser) giveFieldId(u, **it);
    }
}

// An item at the place of a shipped one of its type: of its own user
// number, else of the variant's lowest user number there, else of
// variant 0's. An exact match of another type leaves the item for the
// joined passes. Places are compared as stored.
void clsRptConv::Run::pairItemsByPosition(std::vector<ConvOlderItem>& open, const std::vector<ConvOlderItem>& older)
{
    std::vector<const ConvOlderItem*> byPlace;
    for (const ConvOlderItem& s : older) byPlace.push_back(&s);
    std::stable_sort(byPlace.begin(), byPlace.end(), [](const ConvOlderItem* a, const ConvOlderItem* b) {
        return convCompareShippedPlace(*a, *b) < 0;
    });
    const auto seek = [&](const ConvOlderItem& key) {
        return std::lower_bound(byPlace.begin(), byPlace.end(), &key, [](const ConvOlderItem* s, const ConvOlderItem* k) {
            return convCompareShippedPlace(*s, *k) < 0;
        });
    };
    const auto samePlace = [](const ConvOlderItem& s, const ConvOlderItem& u) {
        return s.id == u.id && s.sec == u.sec && s.y && u.y && *s.y == *u.y && s.x && u.x && *s.x == *u.x;
    };
    for (std::size_t i = 0; i < open.size(); ++i) {
        ConvOlderItem& u = open[i];
        percent(i + 1, open.size());
        if (u.fldId != 0 || !u.x || !u.y) continue;
        auto it = seek(u);
        if (it != byPlace.end() && samePlace(**it, u) && (*it)->sub == u.sub && (*it)->userId == u.userId) {
            if ((*it)->type == u.type) giveFieldId(u, **it);
            continue;
        }
        ConvOlderItem key = u;
        key.userId = kConvAnyUser;
        it = seek(key);
        if (it != byPlace.end() && (*it)->sub == u.sub && samePlace(**it, u) && (*it)->type == u.type) {
            giveFieldId(u, **it);
            continue;
        }
        key.sub = 0;
        it = seek(key);
        if (it != byPlace.end() && (*it)->sub == 0 && samePlace(**it, u) && (*it)->type == u.type) giveFieldId(u, **it);
    }
}

// Items of any user number with the report, section, type and a text
// that is not blank of a shipped item: within the variant, or (for the
// report's lowest variant) across variants. Of several shipped items the
// first stored gives the id.
void clsRptConv::Run::pairItemsJoined(std::vector<ConvOlderItem>& open, const std::vector<const ConvOlderItem*>& from,
                                      bool sameVariant)
{
    for (ConvOlderItem& u : open) {
        if (u.fldId != 0 || !u.text || u.text->find_first_not_of(' ') == std::string::npos) continue;
        for (const ConvOlderItem* s : from) {
            if (s->id == u.id && (!sameVariant || s->sub == u.sub) && s->sec == u.sec && s->type == u.type &&
                s->text == u.text) {
                giveFieldId(u, *s);
                break;
            }
        }
    }
}

// The serial after the section's highest, 1 in an empty section.
long clsRptConv::Run::nextFieldSrNo(const dao::Variant& id, const dao::Variant& sub, const dao::Variant& userId, const dao::Variant& sec)
{
    const long top = convScalar(user,
                                "SELECT MAX(Fld_SrNo) AS n FROM RptFields WHERE Rpt_ID = ? AND Rpt_SubID = ? AND "
                                "Rpt_UserID = ? AND Sec_ID = ?",
                                {id, sub, userId, sec});
    const long next = top < 0 ? 1 : top + 1;
    if (next > kConvMaxCode)
        throw dao::Error(dao::err::Overflow, "Report Conversion", "No free item number is left in RptFields");
    return next;
}

}  // namespace quillon
