#include <rd/rpt_aslaas6.h>

#include <rd/rd_posting_util.h>
#include <kd/data/db_helpers.h>
#include <ui/rpttokens.h>
#include "rpt_holder_common.h"

#include <rd/aslaas_schedule.h>
#include <rd/lot_book.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/scheme_agency.h>
#include <quillon/rpt_print.h>
#include <shell/agency_state.h>
#include <widgets/messages.h>

#include <dao/rowmap.h>
#include <kd/data/row_reads.h>
#include <dao/text.h>

#include <map>
#include <set>

namespace kd::schemes::rd {

namespace {

using quillon::clsRptDescribed;

constexpr const char* kAsF0 = "##,##,##,##0";
constexpr const char* kAsF2 = "##,##,##,##0.00";
constexpr const char* kAsNoNumber = "99999999";

dao::Currency asCur(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return {};
    if (v.isText()) return dao::Currency::parse(v.toString()).value_or(dao::Currency());
    return v.toCurrency();
}
// An aggregate of dates comes back as the stored value, not always as a date.
dao::Date asDate(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty() || (v.isText() && v.toString().empty())) return {};
    return v.toDate();
}
std::string asF0(dao::Currency c) { return data::modLibMisc::FormatIndian(c, kAsF0); }
std::string asF2(dao::Currency c) { return data::modLibMisc::FormatIndian(c, kAsF2); }
// The caption of the tax line: its rate, or the net when no tax is due.
std::string asTdsCaption(const AslaasCommission& c, const char* tail)
{
    if (c.tdsRate <= dao::Currency()) return std::string("Net Amount to Deposit");
    return "TDS Add On Comm. @" + c.tdsRate.toString() + tail;
}

// "Apr2005", or "Jan2005-Mar2005" for a range of months ("012005-032005").
std::string asMonths(const std::string& raw)
{
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string s = dao::trim(raw);
    auto one = [&](const std::string& m) -> std::string {
        if (m.size() < 6) return m;
        const int month = std::atoi(m.substr(0, 2).c_str());
        return (month >= 1 && month <= 12 ? names[month - 1] : m.substr(0, 2)) + m.substr(2, 4);
    };
    if (s.empty()) return {};
    if (s.size() > 7) return one(s.substr(0, 6)) + "-" + one(s.substr(s.size() >= 13 ? 7 : s.size() - 6));
    return one(s);
}

// One transaction of the chosen lots as the scheme file holds it.
struct AsTran {
    AslaasLine line;
    std::int32_t rdId = 0, agnt = 0;
    std::string name, address, acntNo, cardNo, forMonths, chqNo, chqBank;
    dao::Date tranDate, chqDate, depoDate;
    dao::Currency tds;
};

// The balance of the account before the transaction and its last deposit
// date (the day its lot was lodged, when the deposit was in one).
struct AsBefore {
    dao::Currency balance;
    dao::Date lastDepo;
};
// The account's deposits before the transaction, as the aggregates give them.
struct AsDepositsBefore {
    std::int32_t count = 0;
    dao::Variant total, lastTran, lastByUser;
};
// Its withdrawals and their repayments before the day.
struct AsWithdrawnBefore {
    dao::Variant withdrawn, repaid;
};

AsBefore asBefore(dao::Database& db, const AsTran& t)
{
    static const auto depositsMap = dao::RowMap<AsDepositsBefore>()
                                        .add("Cnt", &AsDepositsBefore::count)
                                        .add("BAT", &AsDepositsBefore::total)
                                        .add("DLT", &AsDepositsBefore::lastTran)
                                        .add("DLTByUser", &AsDepositsBefore::lastByUser);
    static const auto withdrawnMap = dao::RowMap<AsWithdrawnBefore>()
                                         .add("Wdrl", &AsWithdrawnBefore::withdrawn)
                                         .add("WdrlRepay", &AsWithdrawnBefore::repaid);
    AsBefore b;
    const dao::Date day = t.tranDate.dateOnly();
    // The balance runs to this very transaction: the earlier ones of its day count too.
    const std::optional<AsDepositsBefore> d = data::readFirstRow(
        db,
        "SELECT Sum(t.Tran_Amt) AS BAT, Max(t.Tran_Date) AS DLT, Max(m.DLT_ByUser) AS DLTByUser, Count(*) AS Cnt "
        "FROM RD_Tran AS t INNER JOIN RD_Main AS m ON m.RD_IdNo = t.RD_Idno WHERE t.RD_Idno = ? AND t.Tran_Type = 1 "
        "AND (t.IsDisHonoured IS NULL OR t.IsDisHonoured = 0) AND (DateValue(t.Tran_Date) < ? OR t.Tran_Idno < ?)",
        {t.rdId, day, t.line.tranId}, depositsMap);
    if (d && d->count > 0) {
        b.balance = asCur(d->total);
        const dao::Date dlt = asDate(d->lastTran).dateOnly();
        const dao::Date byUser = asDate(d->lastByUser).dateOnly();
        b.lastDepo = dlt < byUser ? byUser : dlt;
    }
    if (!b.lastDepo.isZero()) {
        // A deposit lodged in a lot was made the day the lot went in.
        const dao::Variant lodged = data::firstValue(
            db,
            "SELECT g.Depo_Date FROM RD_Aslass_Grp AS g INNER JOIN RD_Tran AS t ON t.Form_Grp = g.Form_Grp "
            "WHERE DateValue(t.Tran_Date) = ? AND t.RD_Idno = ?",
            {b.lastDepo, t.rdId});
        if (lodged.isDate()) b.lastDepo = lodged.toDate().dateOnly();
    }
    // Withdrawals lower the balance only from the day after theirs.
    const std::optional<AsWithdrawnBefore> w = data::readFirstRow(
        db,
        "SELECT Sum(CASE WHEN Tran_Type = 2 THEN Tran_Amt ELSE 0 END) AS Wdrl, "
        "Sum(CASE WHEN Tran_Type = 3 THEN Tran_Amt ELSE 0 END) AS WdrlRepay FROM RD_Tran WHERE RD_Idno = ? "
        "AND Tran_Type IN (2, 3) AND (IsDisHonoured IS NULL OR IsDisHonoured = 0) AND DateValue(Tran_Date) < ?",
        {t.rdId, day}, withdrawnMap);
    if (w) b.balance = b.balance - asCur(w->withdrawn) + asCur(w->repaid);
    return b;
}

// The lot's rows as the query gives them.
const dao::RowMap<AslaasLine>& asLineMap()
{
    static const auto map = dao::RowMap<AslaasLine>()
                                .add("Form_Grp", &AslaasLine::formGrp)
                                .add("Tran_Idno", &AslaasLine::tranId)
                                .add("Deno_Amt", &AslaasLine::deno)
                                .add("Tran_Amt", &AslaasLine::amount)
                                .add("Pnlt_Amt", &AslaasLine::penalty)
                                .add("Rebate_Amt", &AslaasLine::rebate)
                                .add("Depo_By", &AslaasLine::depoBy)
                                .add("Tran_Type", &AslaasLine::tranType);
    return map;
}
// One line of the holder's address, joined to the lines before it.
dao::RowMap<AsTran>::Column asAddressLine(std::string column)
{
    return {.name = std::move(column), .read = [](AsTran& t, const dao::Variant& v) {
                const std::string a = dao::trim(posting::textOf(v));
                if (!a.empty()) t.address += (t.address.empty() ? "" : " ") + a;
            }};
}

// The lot's transactions with their account and holder; the account key, the
// cheque date and the joined address are worked out as they are read.
const dao::RowMap<AsTran>& asTranMap()
{
    static const auto map = dao::RowMap<AsTran>()
                                .add("RD_Idno", &AsTran::rdId)
                                .add("Agnt_Sno", &AsTran::agnt)
                                .add("Indv_Name", &AsTran::name)
                                .add("Acnt_No", &AsTran::acntNo)
                                .add("Card_No", &AsTran::cardNo, {.flags = dao::col::TrimOnRead})
                                .add("For_Mnth", &AsTran::forMonths)
                                .add("Chk_No", &AsTran::chqNo, {.flags = dao::col::TrimOnRead})
                                .add("Chk_Bank", &AsTran::chqBank, {.flags = dao::col::TrimOnRead})
                                .add("Tran_Date", &AsTran::tranDate)
                                .add("Depo_Date", &AsTran::depoDate)
                                .add("TDS_Rate", &AsTran::tds)
                                // a cash deposit's cheque date may be blank text
                                .add({.name = "Chk_Date", .read = [](AsTran& t, const dao::Variant& v) { t.chqDate = asDate(v); }})
                                .add({.name = "iAcnt_No",
                                      .read =
                                          [](AsTran& t, const dao::Variant& v) {
                                              const std::int32_t number = data::longOf(v);
                                              t.line.acntKey = number > 0 ? std::to_string(number) : kAsNoNumber;
                                          }})
                                .add(asAddressLine("Indv_Add1"))
                                .add(asAddressLine("Indv_Add2"))
                                .add(asAddressLine("Indv_Add3"))
                                .add(asAddressLine("Indv_Add4"));
    return map;
}

// A schedule row: its transaction, its part and its schedule's sums.
struct AsWorkRow {
    const AsTran* tran = nullptr;
    std::int32_t currSub = 0, subCount = 0, schOld = 0, schNew = 0, schBooks = 0;
    std::string schKey, narr;
    dao::Currency subAmount, repay, penalty, rebate, balAfter, schAmount, schRepay, schFee, schRebate;
    dao::Date lastDepo;
};

// The run's work table, a row a deposit, repayment or part in print order:
// the transaction's columns as read (texts cut to the table's sizes, a
// missing date left Null) and the row's own.
ui::RptWorkColumns<AsWorkRow> asWorkColumns()
{
    using dao::DataType;
    using data::Fld;
    using data::Text;
    using W = AsWorkRow;
    const auto tran = [](auto member) { return [member](const W& w) { return dao::Variant((*w.tran).*member); }; };
    const auto line = [](auto member) { return [member](const W& w) { return dao::Variant(w.tran->line.*member); }; };
    const auto orNull = [](dao::Date d) { return d.isZero() ? dao::Variant(dao::Null) : dao::Variant(d); };
    return ui::RptWorkColumns<W>()
        .add(Fld("Seq", DataType::Long))
        .add(Text("Sch_Key", 24), &W::schKey)
        .add(Fld("Form_Grp", DataType::Long), line(&AslaasLine::formGrp))
        .add(Fld("CurrSub", DataType::Long), &W::currSub)
        .add(Fld("SubCount", DataType::Long), &W::subCount)
        .add(Fld("Tran_Idno", DataType::Long), line(&AslaasLine::tranId))
        .add(Fld("Rd_Idno", DataType::Long), tran(&AsTran::rdId))
        .add(Fld("Agnt_Sno", DataType::Long), tran(&AsTran::agnt))
        .cut(Text("Indv_NmPst", 50), tran(&AsTran::name))
        .cut(Text("Indv_Add", 200), tran(&AsTran::address))
        .add(Text("Acnt_No", 20), line(&AslaasLine::acntKey))
        .cut(Text("sAcnt_No", 20), tran(&AsTran::acntNo))
        .cut(Text("Card_No", 20), tran(&AsTran::cardNo))
        .add(Fld("Deno_Amt", DataType::Currency), line(&AslaasLine::deno))
        .add(Fld("Tran_Date", DataType::Date), tran(&AsTran::tranDate))
        .add(Fld("Tran_Amt", DataType::Currency), line(&AslaasLine::amount))
        .add(Fld("Tran_Type", DataType::Byte), line(&AslaasLine::tranType))
        .add(Fld("Depo_By", DataType::Byte), line(&AslaasLine::depoBy))
        .add(Fld("SubTranAmt", DataType::Currency), &W::subAmount)
        .add(Fld("Repay_Amt", DataType::Currency), &W::repay)
        .add(Fld("Pnlt_Amt", DataType::Currency), &W::penalty)
        .add(Fld("Rebate_Amt", DataType::Currency), &W::rebate)
        .add(Text("Narr", 30), &W::narr)
        .cut(Text("For_Mnth", 20), tran(&AsTran::forMonths))
        .cut(Text("Chk_No", 15), tran(&AsTran::chqNo))
        .cut(Text("Chk_Bank", 40), tran(&AsTran::chqBank))
        .add(Fld("Chk_Date", DataType::Date), [orNull](const W& w) { return orNull(w.tran->chqDate); })
        .add(Fld("Depo_Date", DataType::Date), tran(&AsTran::depoDate))
        .add(Fld("TDS_Rate", DataType::Currency), tran(&AsTran::tds))
        .add(Fld("Bal_After", DataType::Currency), &W::balAfter)
        .add(Fld("Last_Depo", DataType::Date), [orNull](const W& w) { return orNull(w.lastDepo); })
        .add(Fld("Sch_Amt", DataType::Currency), &W::schAmount)
        .add(Fld("Sch_Repay", DataType::Currency), &W::schRepay)
        .add(Fld("Sch_Fee", DataType::Currency), &W::schFee)
        .add(Fld("Sch_Rebate", DataType::Currency), &W::schRebate)
        .add(Fld("Sch_Old", DataType::Long), &W::schOld)
        .add(Fld("Sch_New", DataType::Long), &W::schNew)
        .add(Fld("Sch_Books", DataType::Long), &W::schBooks);
}

// The chosen lots' honoured deposits and repayments with their account, holder and
// lot: one read of the joined rows, each lot bound.
std::vector<AsTran> asReadLots(dao::Database& db, const std::vector<std::int32_t>& lots)
{
    std::vector<AsTran> out;
    if (lots.empty()) return out;
    std::string marks;
    std::vector<dao::Variant> values;
    for (const std::int32_t l : lots) {
        marks += marks.empty() ? "?" : ", ?";
        values.emplace_back(l);
    }
    std::string sql =
        "SELECT t.Form_Grp, t.Tran_Idno, t.RD_Idno, t.Tran_Date, t.Tran_Amt, t.Depo_By, t.Pnlt_Amt, t.Rebate_Amt, "
        "t.For_Mnth, t.Chk_No, t.Chk_Bank, t.Chk_Date, t.Tran_Type, m.Acnt_No, m.iAcnt_No, m.Card_No, m.Deno_Amt, "
        "m.Agnt_Sno, i.Indv_Name, i.Indv_Add1, i.Indv_Add2, i.Indv_Add3, i.Indv_Add4, g.Depo_Date, g.TDS_Rate "
        "FROM RD_Tran AS t INNER JOIN RD_Main AS m ON m.RD_IdNo = t.RD_Idno "
        "INNER JOIN RD_Aslass_Grp AS g ON g.Form_Grp = t.Form_Grp LEFT JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno "
        "WHERE t.Tran_Type IN (1, 3) AND (t.IsDisHonoured IS NULL OR t.IsDisHonoured = 0) AND t.Form_Grp IN (" +
        marks + ")";
    if (gbGroupMode) {
        sql += " AND m.Agnt_Sno = ?";
        values.emplace_back(static_cast<std::int32_t>(gnAgntSno));
    }
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, values);
    for (; !rs.eof(); rs.moveNext()) {
        AsTran t;
        asLineMap().read(rs, t.line);
        asTranMap().read(rs, t);
        out.push_back(std::move(t));
    }
    rs.close();
    return out;
}

}  // namespace

clsPrRDAslass6::clsPrRDAslass6() : clsSchemeRpt(describe(this), gdbPos)
{
    // The agency filter is the build's.
    setAgencyColumn("");
}

clsPrRDAslass6::~clsPrRDAslass6() = default;

void clsPrRDAslass6::startRun()
{
    dao::Database db = Database();
    const std::vector<AsTran> trans = asReadLots(db, lots);
    std::vector<AslaasLine> lines;
    for (const AsTran& t : trans) lines.push_back(t.line);
    // Load refused a limit of 0 or less before the run started.
    const AslaasSplit split = splitAslaasLots(lines, schemeAgency(AgentScheme::RD).aslassLimit);
    // What each schedule holds, for its heading and counts.
    struct Sums {
        dao::Currency amount, repay, fee, rebate;
        std::set<std::string> numbered, cards;
        int unnumbered = 0;
    };
    std::map<std::pair<std::int32_t, int>, Sums> sums;
    for (const AslaasPart& p : split.parts) {
        const AsTran& t = trans[p.line];
        Sums& s = sums[{t.line.formGrp, p.currSub}];
        s.amount += p.amount;
        if (t.line.tranType == 3) s.repay += p.amount;
        s.fee += p.penalty;
        s.rebate += p.rebate;
        if (t.line.acntKey == kAsNoNumber || t.acntNo.size() >= 15)
            ++s.unnumbered;
        else
            s.numbered.insert(t.acntNo);
        if (!t.cardNo.empty()) s.cards.insert(t.cardNo);
    }

    std::map<std::int32_t, AsBefore> before;  // by transaction: carried from part to part
    std::vector<AsWorkRow> rows;
    for (const AslaasPart& p : split.parts) {
        const AsTran& t = trans[p.line];
        auto [it, fresh] = before.try_emplace(t.line.tranId);
        if (fresh) it->second = asBefore(db, t);
        it->second.balance += p.amount;
        const Sums& s = sums[{t.line.formGrp, p.currSub}];
        AsWorkRow& row = rows.emplace_back(AsWorkRow{.tran = &t});
        row.schKey = std::to_string(t.line.formGrp) + "/" + std::to_string(p.currSub);
        row.currSub = p.currSub;
        row.subCount = p.subCount;
        row.subAmount = p.amount;
        row.repay = t.line.tranType == 3 ? p.amount : dao::Currency();
        row.penalty = p.penalty;
        row.rebate = p.rebate;
        row.narr = p.narr;
        row.balAfter = it->second.balance;
        row.lastDepo = it->second.lastDepo;
        row.schAmount = s.amount;
        row.schRepay = s.repay;
        row.schFee = s.fee;
        row.schRebate = s.rebate;
        row.schOld = static_cast<std::int32_t>(s.numbered.size());
        row.schNew = s.unnumbered;
        row.schBooks = static_cast<std::int32_t>(s.cards.size());
    }
    workTable_ = fillRunTable(asWorkColumns(), rows);
}

bool clsPrRDAslass6::Load()
{
    // The agency's RD branch heads every schedule.
    // The one column of the agent's row the schedules need, from the common file.
    const std::vector<dao::Variant> branch =
        data::firstColumn(gdbCommon, "SELECT RD_Branch FROM AgentMaster WHERE Agnt_Sno = ?", {gnAgntSno});
    if (!branch.empty()) branchName_ = data::GetName::GetBranchName(static_cast<std::int16_t>(data::longOf(branch[0])));
    sch_ = {};
    // A limit of 0 or less would cut nothing right: said before anything is built.
    const std::string refusal = splitAslaasLots({}, schemeAgency(AgentScheme::RD).aslassLimit).refusal;
    if (!refusal.empty()) {
        widgets::MsgBox(refusal, widgets::msgbox::Exclamation | widgets::msgbox::OKOnly);
        return false;
    }
    return clsSchemeRpt::Load();
}

void clsPrRDAslass6::BeforeGroup(std::int16_t nGrpID)
{
    clsSchemeRpt::BeforeGroup(nGrpID);
    if (nGrpID != 11) return;
    // Every schedule after the first starts a page.
    pages_.beginLetter(*this);
    sch_.formGrp = data::longOf(Value("Form_Grp"));
    sch_.depoDate = asDate(Value("Depo_Date"));
    sch_.bearsTds = asCur(Value("TDS_Rate")) > dao::Currency();
    sch_.amount = asCur(Value("Sch_Amt"));
    sch_.repay = asCur(Value("Sch_Repay"));
    sch_.fee = asCur(Value("Sch_Fee"));
    sch_.rebate = asCur(Value("Sch_Rebate"));
    sch_.oldAccounts = data::longOf(Value("Sch_Old"));
    sch_.newAccounts = data::longOf(Value("Sch_New"));
    sch_.passBooks = data::longOf(Value("Sch_Books"));
    // The TDS lines (field set 4) print only for a lot that bears TDS.
    if (std::shared_ptr<quillon::clsRptPrint> run = oReport()) {
        if (sch_.bearsTds)
            run->EnableFldSet(4);
        else
            run->DisableFldSet(4);
    }
}

quillon::RptDescription clsPrRDAslass6::describe(clsPrRDAslass6* self)
{
    quillon::RptDescription d;
    d.reportId = kAslaasReport;
    d.captions = {"RD Form ASLAAS-6", "", ""};
    d.rows.sql = "SELECT 0 AS Seq WHERE 1 = 0";  // the run's work table replaces it
    d.rows.defaultOrder = "Seq";
    d.groups = {{.id = 11, .column = "Sch_Key"}};
    for (auto part : {headingTokens, rowTokens, totalTokens})
        for (quillon::RptDescToken& t : part(self)) d.tokens.push_back(std::move(t));
    return d;
}

// The agency, the lot and its figures, at the head of each schedule.
std::vector<quillon::RptDescToken> clsPrRDAslass6::headingTokens(clsPrRDAslass6* me)
{
    using namespace quillon;
    auto lotFigures = [me] {
        const Schedule& s = me->sch_;
        return aslaasCommission(s.depoDate, s.amount, s.repay, s.fee, s.rebate, s.bearsTds, gbTDSRound);
    };
    auto label = [me](bool alwaysSerial) {
        std::string l = LotBook::lotLabel(me->sch_.formGrp, me->sch_.depoDate, gbAslassMonthWise);
        if (!alwaysSerial && l.size() > 3 && l.compare(l.size() - 3, 3, "000") == 0) l.resize(l.size() - 3);
        return l;
    };
    return {
        rptRunTime("ACCOUNTOFFICENAME", [me](clsRptDescribed&) { return dao::Variant(me->branchName_); }),
        rptRunTime("RDAGNTCODE", [](clsRptDescribed&) { return dao::Variant(data::rules::GetAuthorityNumber(5)); }),
        rptRunTime("VALDATE",
                   [](clsRptDescribed&) {
                       const dao::Date r = data::rules::GetAgencyRenewal(5);
                       return dao::Variant(r.isZero() ? std::string("Validated Upto :..................")
                                                      : "Validated Upto : " + r.toDmy());
                   }),
        rptRunTime("GHAGNCYVLDTUPTO",
                   [](clsRptDescribed&) {
                       const dao::Date r = data::rules::GetAgencyRenewal(5);
                       return r.isZero() ? dao::Variant(std::string()) : dao::Variant(r);
                   }),
        rptRunTime("GRPNO", [label](clsRptDescribed&) { return dao::Variant(label(false)); }),
        rptRunTime("LIST NO", [label](clsRptDescribed&) { return dao::Variant(label(true)); }),
        rptRunTime("ASLASSDEPODATE", [me](clsRptDescribed&) { return dao::Variant(me->sch_.depoDate); }),
        rptRunTime("SCHLDDATE", [me](clsRptDescribed&) { return dao::Variant(me->sch_.depoDate); }),
        rptRunTime("GHTDSRATE", [=](clsRptDescribed&) { return asTdsCaption(lotFigures(), "% :"); }),
        rptRunTime("GHTOTSCHLDAMT", [me](clsRptDescribed&) { return asF2(me->sch_.amount); }),
        rptRunTime("GHLESSCOMMDUE", [=](clsRptDescribed&) { return asF2(lotFigures().commission); }),
        rptRunTime("GHADDDFLTFEE", [me](clsRptDescribed&) { return asF2(me->sch_.fee); }),
        rptRunTime("GHLESSREBATEAMT", [me](clsRptDescribed&) { return asF2(me->sch_.rebate); }),
        rptRunTime("GHTDSAMT", [=](clsRptDescribed&) { return asF2(lotFigures().tds); }),
        rptRunTime("GHNETPBLEAMT", [=](clsRptDescribed&) { return asF2(lotFigures().lotNet); }),
    };
}

// A deposit of the schedule.
std::vector<quillon::RptDescToken> clsPrRDAslass6::rowTokens(clsPrRDAslass6* me)
{
    using namespace quillon;
    auto cur = [me](const char* c) { return asCur(me->Value(c)); };
    return {
        rptlists::rowValue("SUBSCRIBERNAME", "Indv_NmPst"),
        rptlists::rowValue("INDVADD", "Indv_Add"),
        rptRunTime("ACCOUNTNO",
                   [me](clsRptDescribed&) {
                       const std::string key = posting::textOf(me->Value("Acnt_No"));
                       const std::string no = posting::textOf(me->Value("sAcnt_No"));
                       return dao::Variant(key == kAsNoNumber || key.size() >= 15 ? std::string() : no);
                   }),
        rptlists::rowValue("CARDNO", "Card_No"),
        rptRunTime("DENOMINATION", [=](clsRptDescribed&) { return asF0(cur("Deno_Amt")); }),
        rptRunTime("CNTDEPO",
                   [=](clsRptDescribed&) {
                       const dao::Currency deno = cur("Deno_Amt");
                       const dao::Currency amt = cur("SubTranAmt");
                       std::string months = "0";
                       if (deno > dao::Currency()) {
                           const dao::Currency n = dao::Currency::fromUnits(
                               amt.units() * dao::Currency::Scale / deno.units());
                           months = n.toString();
                       }
                       return "Rs." + asF2(deno) + " * " + months;
                   }),
        rptRunTime("AMOUNT", [=](clsRptDescribed&) { return asF0(cur("SubTranAmt")); }),
        rptRunTime("LOANREPAYED",
                   [=](clsRptDescribed&) {
                       return data::longOf(me->Value("Tran_Type")) == 3 ? dao::Variant(asF0(cur("SubTranAmt"))) : dao::Variant(0);
                   }),
        rptRunTime("PENALTY",
                   [=](clsRptDescribed&) {
                       const dao::Currency c = cur("Pnlt_Amt");
                       return c == dao::Currency() ? std::string() : asF2(c);
                   }),
        rptRunTime("REBATE",
                   [=](clsRptDescribed&) {
                       const dao::Currency c = cur("Rebate_Amt");
                       return c == dao::Currency() ? std::string() : asF2(c);
                   }),
        rptRunTime("DEPODUR", [=](clsRptDescribed&) { return asMonths(posting::textOf(me->Value("For_Mnth"))); }),
        rptRunTime("REMARK",
                   [=](clsRptDescribed&) {
                       std::string r = posting::textOf(me->Value("Narr"));
                       if (posting::textOf(me->Value("Acnt_No")) == kAsNoNumber) r += " New";
                       if (cur("Rebate_Amt") > dao::Currency()) r += " Adv. Depo.";
                       return r;
                   }),
        rptlists::rowValue("CHK_NO", "Chk_No"),
        rptlists::rowValue("CHK_BANK", "Chk_Bank"),
        ui::rpttok::date("CHK_DATE", "Chk_Date"),
        rptRunTime("BAT", [=](clsRptDescribed&) { return asF0(cur("Bal_After")); }),
        ui::rpttok::date("DLT", "Last_Depo"),
    };
}

// The schedule's totals and the commission and tax worked out from the rows walked.
std::vector<quillon::RptDescToken> clsPrRDAslass6::totalTokens(clsPrRDAslass6* me)
{
    using namespace quillon;
    // Totals of the rows walked in the schedule, exact to the paisa.
    auto walked = [me](const char* token) { return asCur(me->Token(token)); };
    auto figures = [me, walked] {
        const Schedule& s = me->sch_;
        return aslaasCommission(s.depoDate, walked("kdAsAmt"), walked("kdAsRepay"), walked("kdAsFee"),
                                walked("kdAsRebate"), s.bearsTds, gbTDSRound);
    };
    return {
        rptGroupTotal("kdAsAmt", 11, "SubTranAmt", "0.00"),
        rptGroupTotal("kdAsRepay", 11, "Repay_Amt", "0.00"),
        rptGroupTotal("kdAsFee", 11, "Pnlt_Amt", "0.00"),
        rptGroupTotal("kdAsRebate", 11, "Rebate_Amt", "0.00"),
        rptCount("SR", 11),
        rptCount("TOTALENTRIES", 11),
        rptRunTime("TOTAMOUNT", [=](clsRptDescribed&) { return asF2(walked("kdAsAmt")); }),
        rptRunTime("TOTAMOUNT1", [=](clsRptDescribed&) { return asF2(walked("kdAsAmt")); }),
        rptRunTime("NETAMOUNT", [=](clsRptDescribed&) { return asF2(walked("kdAsAmt")); }),
        rptRunTime("TOTPENALTY", [=](clsRptDescribed&) { return asF2(walked("kdAsFee")); }),
        rptRunTime("TOTPENALTY1", [=](clsRptDescribed&) { return asF2(walked("kdAsFee")); }),
        rptRunTime("TOTREBATE", [=](clsRptDescribed&) { return asF2(walked("kdAsRebate")); }),
        rptRunTime("TOTREBATE1", [=](clsRptDescribed&) { return asF2(walked("kdAsRebate")); }),
        rptRunTime("OLDACCOUNTS", [me](clsRptDescribed&) { return dao::Variant(me->sch_.oldAccounts); }),
        rptRunTime("NEWACCOUNTS", [me](clsRptDescribed&) { return dao::Variant(me->sch_.newAccounts); }),
        rptRunTime("NOOFPASSBOOKS", [me](clsRptDescribed&) { return dao::Variant(me->sch_.passBooks); }),
        rptRunTime("SNETAMOUNT",
                   [=](clsRptDescribed&) { return data::modLibMisc::AmountInWords(figures().net); }),
        rptRunTime("COMMISSION", [=](clsRptDescribed&) { return asF2(figures().commission); }),
        rptRunTime("INCENTIVE", [=](clsRptDescribed&) { return asF2(figures().incentive); }),
        rptRunTime("NETAMOUNT1", [=](clsRptDescribed&) { return asF2(figures().lessCommission); }),
        rptRunTime("COLLECTION",
                   [=](clsRptDescribed&) {
                       const AslaasCommission c = figures();
                       return asF2(c.tdsRate > dao::Currency() ? c.tds : c.lotNet);
                   }),
        rptRunTime("TDSRATE", [=](clsRptDescribed&) { return asTdsCaption(figures(), "%"); }),
        rptRunTime("TDSAMT", [=](clsRptDescribed&) { return asF2(figures().tds); }),
        rptRunTime("NETAMT", [=](clsRptDescribed&) { return asF2(figures().net); }),
    };
}

void printAslaasSchedule(ui::RptEngine& engine, const quillon::clsRptID& id, const std::vector<std::int32_t>& lots,
                         quillon::clsRptPrintParams params)
{
    auto report = std::make_shared<clsPrRDAslass6>();
    report->lots = lots;
    params.bPrintToScreen = true;
    engine.print(report, id, params);
}

}  // namespace kd::schemes::rd
