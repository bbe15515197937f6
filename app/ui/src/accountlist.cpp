// The account list of an account window: its query over the scheme file
// and the clients beside it, its criteria, and how its columns are shown.
#include <ui/accountwindow.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/holder_marks.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <dao/text.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

namespace kd::ui {

namespace {

// Names the window adds to the list's query for its own filters.
constexpr const char* kAcwId = "KdAcntId";
constexpr const char* kAcwSubscriber = "KdSubscriber";
constexpr const char* kAcwAccount = "KdAcntNo";
constexpr const char* kAcwAgent = "KdAgent";

// The list's model: a column may show its value its own way.
class AccountListModel : public BrowseModel {
public:
    AccountListModel(BrowseDesc desc, std::vector<AccountColumn> columns, QObject* parent)
        : BrowseModel(std::move(desc), parent), columns_(std::move(columns))
    {
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole && index.isValid() && index.column() < static_cast<int>(columns_.size())) {
            const AccountColumn& c = columns_[static_cast<std::size_t>(index.column())];
            if (c.shown) return c.shown(value(index.row(), index.column()));
        }
        return BrowseModel::data(index, role);
    }

private:
    std::vector<AccountColumn> columns_;
};

bool aclBlank(const dao::Variant& v) { return v.isNull() || v.isEmpty(); }

bool acwOrdersByHolder(const AccountWindowDesc& d);
dao::QueryDesc acwQuery(const AccountWindowDesc& d, HolderJoin how, bool keptHolderless = false);

BrowseDesc acwBrowse(const AccountWindowDesc& d)
{
    BrowseDesc b;
    b.caption = d.caption;
    // The accounts whose client is gone, found once and kept until a write
    // could change them: the first page no longer reads every account.
    if (d.listed == AccountsListed::Every && acwOrdersByHolder(d)) {
        b.query = acwQuery(d, HolderJoin::EveryAccountHoldersFirst, true);
        b.beforeReading = [scheme = d.schemeFile, agency = d.agencyFile, table = d.table, id = d.idColumn,
                           subscriber = d.subscriberColumn] {
            data::refreshHolderlessAccounts(*scheme, agency->name(), table, id, subscriber);
        };
    } else {
        b.query = accountListQuery(d);
    }
    // Counted by one plain join in the accounts' order: the count goes by
    // ranges of the id, which the holders' order would find only by reading
    // every account for each range (and the two reads of an Every list's
    // first page would look at every account twice).
    if (acwOrdersByHolder(d))
        b.totalsSql = acwQuery(d, d.listed == AccountsListed::Every ? HolderJoin::EveryAccount : HolderJoin::AccountsFirst).sql;
    b.database = d.schemeFile;
    b.keyColumn = kAcwId;
    b.lineNumberColumn = d.lineNumberColumn;
    return b;
}

}  // namespace

QString listDate(const dao::Variant& v)
{
    const dao::Date d = data::dateOf(v);
    return d.isZero() ? QString() : QString::fromStdString(d.toDmy());
}

QString listStatus(const dao::Variant& v)
{
    if (aclBlank(v)) return {};
    return QString::fromStdString(data::rules::GetStatusName(static_cast<std::int16_t>(v.toLong())));
}

std::function<dao::Variant(dao::Recordset&)> statusNameOf(std::string column)
{
    return [column = std::move(column)](dao::Recordset& rs) {
        return dao::Variant(listStatus(rs.value(column)).toStdString());
    };
}

AccountWindowDesc agencyAccounts(AccountWindowDesc d, std::string table, std::string idColumn,
                                 std::string subscriberColumn)
{
    d.schemeFile = &kd::gdbPos;
    d.agencyFile = &kd::gdbAgent;
    d.table = std::move(table);
    d.idColumn = std::move(idColumn);
    d.subscriberColumn = std::move(subscriberColumn);
    d.agent = [] {
        return kd::gbGroupMode ? std::optional<std::int32_t>(static_cast<std::int32_t>(kd::gnAgntSno)) : std::nullopt;
    };
    return d;
}

AccountWindowDesc schemeAccounts(std::uint8_t code, AccountWindowDesc d, std::string subscriberColumn) {
    const data::SchemeInfo* scheme = data::findScheme(code);
    if (!scheme || !*scheme->mainTable)
        throw std::invalid_argument("No accounts table for scheme " + std::to_string(code));
    return agencyAccounts(std::move(d), scheme->mainTable, scheme->idColumn, std::move(subscriberColumn));
}

std::string accountsWithHolders(const std::string& table, const std::string& clients,
                                const std::string& subscriberColumn, HolderJoin how)
{
    const std::string on = " ON c.Indv_Sno = a." + subscriberColumn;
    switch (how) {
    case HolderJoin::HoldersFirst:
        return clients + " AS c CROSS JOIN " + table + " AS a" + on;
    case HolderJoin::EveryAccount:
    case HolderJoin::EveryAccountHoldersFirst:
        return table + " AS a LEFT JOIN " + clients + " AS c" + on;
    case HolderJoin::AccountsFirst:
        break;
    }
    return table + " AS a INNER JOIN " + clients + " AS c" + on;
}

namespace {

// Asked for, and the order's first column is the holder's (its expression over c.).
bool acwOrdersByHolder(const AccountWindowDesc& d)
{
    if (d.readOrder != ReadOrder::HoldersFirst) return false;
    std::string first = d.order.substr(0, d.order.find(','));
    first = first.substr(0, first.find(' '));
    if (first.empty()) return false;
    // The expression names a holder's field: "c.X", or "c.X" inside it ("IfNull(c.X, '')").
    auto overHolder = [&first](const std::string& name, const std::string& expr) {
        if (name != first) return false;
        for (std::size_t at = expr.find("c."); at != std::string::npos; at = expr.find("c.", at + 1))
            if (at == 0 || !(std::isalnum(static_cast<unsigned char>(expr[at - 1])) || expr[at - 1] == '_'))
                return true;
        return false;
    };
    for (const AccountColumn& c : d.columns)
        if (overHolder(c.column.name, c.expr)) return true;
    for (const auto& [alias, expr] : d.filterColumns)
        if (overHolder(alias, expr)) return true;
    return false;
}

// The list's query, its holders joined as `how` says; of EveryAccountHoldersFirst,
// `keptHolderless` reads the holderless from their kept set (brought up to
// date before each reading) rather than from every account.
dao::QueryDesc acwQuery(const AccountWindowDesc& d, HolderJoin how, bool keptHolderless)
{
    dao::QueryDesc q;
    std::string select;
    for (const AccountColumn& c : d.columns) {
        select += (select.empty() ? "" : ", ") + c.expr + " AS " + c.column.name;
        q.columns.push_back(c.column);
    }
    select += std::string(select.empty() ? "" : ", ") + "a." + d.idColumn + " AS " + kAcwId + ", a." + d.subscriberColumn +
              " AS " + kAcwSubscriber + ", a." + d.accountColumn + " AS " + kAcwAccount + ", a." + d.agentColumn + " AS " +
              kAcwAgent;
    for (const auto& [alias, expr] : d.filterColumns) select += ", " + expr + " AS " + alias;
    // The clients' file by its path: one query over both files.
    const std::string clients = dao::bracketName(d.agencyFile->name()) + ".INDIVIDUAL";
    // The list's own condition only narrows it: written as one expression
    // (unary +) so no index of it picks the plan, or a range on the id would
    // outweigh reading the clients in name order and the first page would
    // sort every account.
    const std::string condition = d.condition.empty() ? "" : "+(" + d.condition + ")";
    if (how == HolderJoin::EveryAccountHoldersFirst) {
        // One compound the page's ORDER BY merges arm by arm: each arm keeps
        // its own plan. A holder is missing when no client row matched.
        // The kept set may still hold an account whose client came back: the test stays.
        const std::string holderless =
            keptHolderless ? data::holderlessSetName(d.table) + " AS g CROSS JOIN " + d.table + " AS a ON a." +
                                 d.idColumn + " = g.Id LEFT JOIN " + clients + " AS c ON c.Indv_Sno = a." +
                                 d.subscriberColumn
                           : accountsWithHolders(d.table, clients, d.subscriberColumn, how);
        q.sql = "SELECT " + select + " FROM " + holderless +
                " WHERE c.Indv_Sno IS NULL" + (condition.empty() ? "" : " AND " + condition) + " UNION ALL SELECT " +
                select + " FROM " + accountsWithHolders(d.table, clients, d.subscriberColumn, HolderJoin::HoldersFirst) +
                (condition.empty() ? "" : " WHERE " + condition);
    } else {
        q.sql = "SELECT " + select + " FROM " + accountsWithHolders(d.table, clients, d.subscriberColumn, how) +
                (condition.empty() ? "" : " WHERE " + condition);
    }
    q.defaultOrder = d.order;
    return q;
}

}  // namespace

dao::QueryDesc accountListQuery(const AccountWindowDesc& d)
{
    const bool byHolder = acwOrdersByHolder(d);
    const HolderJoin how = d.listed == AccountsListed::Every ? (byHolder ? HolderJoin::EveryAccountHoldersFirst
                                                                         : HolderJoin::EveryAccount)
                           : byHolder                        ? HolderJoin::HoldersFirst
                                                             : HolderJoin::AccountsFirst;
    return acwQuery(d, how);
}

BrowseModel* makeAccountListModel(const AccountWindowDesc& d, QObject* parent)
{
    auto* m = new AccountListModel(acwBrowse(d), d.columns, parent);
    if (d.pageRows > 0) m->setPageRows(d.pageRows);
    return m;
}

BrowseCriteria accountListCriteria(const AccountWindowDesc& d, std::int32_t subscriber, const std::string& acntNo,
                                   std::int32_t onlyId)
{
    BrowseCriteria c;
    auto add = [&c](const std::string& condition) { c.where += (c.where.empty() ? "" : " AND ") + condition; };
    if (subscriber > 0) {
        add(std::string(kAcwSubscriber) + " = :" + kAcwSubscriber);
        c.params[kAcwSubscriber] = subscriber;
    }
    if (!acntNo.empty()) {
        add(std::string(kAcwAccount) + " = :" + kAcwAccount);
        c.params[kAcwAccount] = acntNo;
    }
    if (onlyId > 0) {
        add(std::string(kAcwId) + " = :" + kAcwId);
        c.params[kAcwId] = onlyId;
    }
    // One number or id: found by the account table's own index, not by
    // walking every holder in name order; the same rows either way.
    if ((!acntNo.empty() || onlyId > 0) && acwOrdersByHolder(d))
        c.query = acwQuery(d, d.listed == AccountsListed::Every ? HolderJoin::EveryAccount : HolderJoin::AccountsFirst).sql;
    if (d.agent)
        if (const std::optional<std::int32_t> agent = d.agent()) {
            // Only a filter: an index on the agency would have the page sort every account of it.
            add("+" + std::string(kAcwAgent) + " = :" + kAcwAgent);
            c.params[kAcwAgent] = *agent;
        }
    return c;
}

void agentAccountsOnly(BrowseDesc& view, const AccountWindowDesc& list)
{
    const BrowseCriteria agency = accountListCriteria(list, -1, "");
    if (agency.where.empty()) return;
    view.where = view.where.empty() ? agency.where : "(" + view.where + ") AND " + agency.where;
    for (const auto& [name, value] : agency.params) view.params[name] = value;
}
}  // namespace kd::ui
