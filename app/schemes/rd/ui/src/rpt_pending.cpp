#include <rd/rpt_pending.h>

#include <rd/rd_posting_util.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/tabledesc.h>

#include <quillon/rpt_print.h>

#include <dao/dao.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace kd::rd {

namespace {

std::string pendAmount(const dao::Variant& v)
{
    return data::modLibMisc::FormatIndian(v.isEmpty() || v.isNull() ? dao::Variant(dao::Currency()) : v,
                                          "##,##,##,##0.00");
}

RDPendingGrouping pendGrouping(std::uint8_t code)
{
    return code >= 1 && code <= 4 ? static_cast<RDPendingGrouping>(code) : RDPendingGrouping::None;
}

dao::Variant pendDateOrNull(dao::Date d) { return d.isZero() ? dao::Variant(dao::Null) : dao::Variant(d); }

// ---- 1153 / 1169 ---------------------------------------------------------------

dao::TableDesc pendListTable()
{
    using dao::Fld;
    using dao::Text;
    using T = dao::DataType;
    return {"",
            {Fld("Seq", T::Long), Fld("GrpKey", T::Long), Fld("Agnt_Sno", T::Long), Text("GrpName", 160),
             Fld("RD_IdNo", T::Long), Text("Indv_Name", 60), Text("Indv_NmPst", 60), Text("Indv_Add1", 40),
             Text("Indv_Add2", 40), Text("Indv_Add3", 40), Text("Indv_Add4", 40), Text("Indv_PhnR", 30),
             Text("Indv_PhnO", 30), Text("Indv_Mobil", 30), Text("Indv_PagNo", 30), Text("Indv_FaxNo", 30),
             Text("Indv_EMail", 60), Fld("Indv_DobAc", T::Date), Fld("City_Locat", T::Integer), Text("Acnt_No", 12),
             Text("Card_No", 12), Fld("Deno_Amt", T::Currency), Fld("Deno_Cnt", T::Long), Fld("FUP_Date", T::Date),
             Fld("HasChq", T::Boolean), Text("Bank_Name", 50), Fld("Chq_No", T::Long), Fld("Exhaust", T::Boolean),
             Fld("Mnth", T::Long), Fld("Penalty", T::Currency), Fld("Payable", T::Currency)},
            {},
            ""};
}

clsPrRDPending& pendSelf(quillon::clsRptDescribed& r) { return static_cast<clsPrRDPending&>(r); }

quillon::RptDescription pendListDescription(const std::string& table)
{
    using namespace quillon;
    RptDescription d;
    d.reportId = 1153;
    d.captions = {"RD Pending List", "", ""};
    d.rows.sql = "SELECT * FROM " + table;
    d.rows.columns = {{.name = "Deno_Amt", .kind = dao::ColumnKind::Money},
                      {.name = "Penalty", .kind = dao::ColumnKind::Money},
                      {.name = "Payable", .kind = dao::ColumnKind::Money}};
    d.rows.defaultOrder = "Seq";
    // Both levels a layout may have group by the same code.
    d.groups = {{.id = 1, .column = "GrpKey"}, {.id = 2, .column = "GrpKey"}};
    auto amount = [](std::string token, std::string raw) {
        return rptCallback(std::move(token), [raw](clsRptDescribed& r) { return dao::Variant(pendAmount(r.Token(raw))); });
    };
    auto column = [](std::string token, std::string col) {
        return rptCallback(std::move(token), [col](clsRptDescribed& r) {
            const dao::Variant v = r.Value(col);
            return v.isNull() ? dao::Variant(std::string()) : v;
        });
    };
    d.tokens = {
        column("GRPNAME", "GrpName"),
        rptCallback("ADVCHQBANK",
                    [](clsRptDescribed& r) {
                        const std::string bank = posting::textOf(r.Value("Bank_Name"));
                        return dao::Variant(bank.empty() ? std::string() : "Adv.Chq.Bank : " + bank);
                    }),
        rptCallback("ADVCHQNO",
                    [](clsRptDescribed& r) {
                        if (!posting::boolOf(r.Value("HasChq"))) return dao::Variant(std::string());
                        return dao::Variant("Adv.Chq.No. : " + std::to_string(posting::longOf(r.Value("Chq_No"))));
                    }),
        rptCallback("EXHAUSTING",
                    [](clsRptDescribed& r) {
                        return dao::Variant(std::string(posting::boolOf(r.Value("Exhaust")) ? "Exhausting" : ""));
                    }),
        column("GRPADD1", "Indv_Add1"),
        column("GRPADD2", "Indv_Add2"),
        column("GRPADD3", "Indv_Add3"),
        column("GRPADD4", "Indv_Add4"),
        rptCallback("RPTDATE", [](clsRptDescribed& r) { return dao::Variant(pendSelf(r).dDateUpto); }),
        // A letter numbers its own rows from 1.
        rptCount("PENDGRPROWS", 1),
        rptCallback("RECNO",
                    [](clsRptDescribed& r) {
                        auto& self = pendSelf(r);
                        return self.bLetterFormat ? r.Token("PENDGRPROWS") : dao::Variant(self.recNo());
                    }),
        rptGroupTotal("PENDGRPDENO", 1, "Deno_Amt"),
        rptGroupTotal("PENDGRPPNLY", 1, "Penalty"),
        rptGroupTotal("PENDGRPPABLE", 1, "Payable"),
        rptRunningTotal("PENDRPTDENO", "Deno_Amt"),
        rptRunningTotal("PENDRPTPNLY", "Penalty"),
        rptRunningTotal("PENDRPTPABLE", "Payable"),
        amount("GRPTOTDENO", "PENDGRPDENO"),
        amount("GRPTOTPNLY", "PENDGRPPNLY"),
        amount("GRPTOTPABLE", "PENDGRPPABLE"),
        amount("RPTTOTDENO", "PENDRPTDENO"),
        amount("RPTTOTPNLY", "PENDRPTPNLY"),
        amount("RPTTOTPABLE", "PENDRPTPABLE"),
        rptCallback("NAME",
                    [](clsRptDescribed& r) {
                        return pendGrouping(pendSelf(r).iGrpOrder) == RDPendingGrouping::Subscriber
                                   ? dao::Variant(std::string())
                                   : dao::Variant(posting::textOf(r.Value("Indv_Name")));
                    }),
        rptCallback("DEPOAMT",
                    [](clsRptDescribed& r) {
                        const std::int64_t count = posting::longOf(r.Value("Deno_Cnt"));
                        const dao::Currency paid = posting::curOf(r.Value("Deno_Amt")) * count;
                        return dao::Variant(pendAmount(paid) + "(" + std::to_string(count) + ")");
                    }),
        column("ACNTNO", "Acnt_No"),
        column("CARDNO", "Card_No"),
        amount("DENO", "PENDDENO"),
        column("PENDDENO", "Deno_Amt"),
        column("FUP", "FUP_Date"),
        column("MNTH", "Mnth"),
        amount("PANELTY", "PENDPNLY"),
        column("PENDPNLY", "Penalty"),
        amount("PAYBLE", "PENDPABLE"),
        column("PENDPABLE", "Payable"),
    };
    return d;
}

// ---- 1178 / 1179 ---------------------------------------------------------------

dao::TableDesc pendNewTable()
{
    using dao::Fld;
    using dao::Text;
    using T = dao::DataType;
    return {"",
            {Fld("Seq", T::Long), Fld("GrpKey", T::Long), Fld("GrpKey2", T::Long), Fld("Agnt_Sno", T::Long),
             Text("Group_Name", 160), Text("Group_Add1", 40), Text("Group_Add2", 40), Text("Group_Add3", 40),
             Text("Group_Add4", 40), Text("Group_Name2", 120), Text("Indv_NmPst", 60), Text("Acnt_No", 12),
             Text("Card_No", 12), Fld("Deno_Amt", T::Currency), Text("DepoBy", 3), Fld("Regular_Bal", T::Currency),
             Fld("FUP_Date", T::Date), Fld("DateOfChqRec", T::Date), Text("Bank_name", 50), Fld("Chq_No", T::Long),
             Fld("Cheque_Date", T::Date), Fld("Exhaust", T::Boolean)},
            {},
            ""};
}

clsPrRDPendingNew& pendNewSelf(quillon::clsRptDescribed& r) { return static_cast<clsPrRDPendingNew&>(r); }

quillon::RptDescription pendNewDescription(const std::string& table)
{
    using namespace quillon;
    RptDescription d;
    d.reportId = 1178;
    d.captions = {"RD Pending List", "", ""};
    d.rows.sql = "SELECT * FROM " + table;
    d.rows.columns = {{.name = "Deno_Amt", .kind = dao::ColumnKind::Money},
                      {.name = "Regular_Bal", .kind = dao::ColumnKind::Money}};
    d.rows.defaultOrder = "Seq";
    d.groups = {{.id = 1, .column = "GrpKey"}, {.id = 2, .column = "GrpKey2"}};
    auto amount = [](std::string token, std::string raw) {
        return rptCallback(std::move(token), [raw](clsRptDescribed& r) { return dao::Variant(pendAmount(r.Token(raw))); });
    };
    auto column = [](std::string token, std::string col) {
        return rptCallback(std::move(token), [col](clsRptDescribed& r) {
            const dao::Variant v = r.Value(col);
            return v.isNull() ? dao::Variant(std::string()) : v;
        });
    };
    d.tokens = {
        column("GROUPNAME", "Group_Name"),
        column("GROUPADD1", "Group_Add1"),
        column("GROUPADD2", "Group_Add2"),
        column("GROUPADD3", "Group_Add3"),
        column("GROUPADD4", "Group_Add4"),
        column("GROUPNAME2", "Group_Name2"),
        column("INDVNMPST", "Indv_NmPst"),
        column("ACNTNO", "Acnt_No"),
        column("CARDNO", "Card_No"),
        amount("DENOAMT", "PENDNDENO"),
        column("PENDNDENO", "Deno_Amt"),
        column("DEPOBY", "DepoBy"),
        amount("REGULARBAL", "PENDNBAL"),
        column("PENDNBAL", "Regular_Bal"),
        column("FUPDATE", "FUP_Date"),
        column("CHQRECDATE", "DateOfChqRec"),
        column("BANKNAME", "Bank_name"),
        column("CHQNO", "Chq_No"),
        column("CHQDATE", "Cheque_Date"),
        rptCallback("EXHAUST",
                    [](clsRptDescribed& r) {
                        return dao::Variant(std::string(posting::boolOf(r.Value("Exhaust")) ? "Yes" : ""));
                    }),
        rptCallback("DATEUPTO", [](clsRptDescribed& r) { return dao::Variant(pendNewSelf(r).dDateUpto); }),
        rptCallback("OPTION",
                    [](clsRptDescribed& r) {
                        static const char* const names[] = {"", "Subscriber", "Family", "Locality", "Branch"};
                        return dao::Variant(std::string(names[static_cast<int>(pendGrouping(pendNewSelf(r).iGrpOrder))]));
                    }),
        rptCount("PENDNGRPROWS", 1),
        rptCallback("RECNO",
                    [](clsRptDescribed& r) {
                        auto& self = pendNewSelf(r);
                        return self.bLetterFormat ? r.Token("PENDNGRPROWS") : dao::Variant(self.recNo());
                    }),
        rptGroupTotal("PENDNGRPDENO", 1, "Deno_Amt"),
        rptGroupTotal("PENDNGRPBAL", 1, "Regular_Bal"),
        rptRunningTotal("PENDNRPTDENO", "Deno_Amt"),
        rptRunningTotal("PENDNRPTBAL", "Regular_Bal"),
        amount("GRPTOTDENO", "PENDNGRPDENO"),
        amount("GRPTOTBAL", "PENDNGRPBAL"),
        amount("RPTTOTDENO", "PENDNRPTDENO"),
        amount("RPTTOTBAL", "PENDNRPTBAL"),
    };
    return d;
}

// The row's place: its group as the core ordered them, its family, then the
// chosen order.
void pendFillTable(dao::Database& db, const std::string& table, const std::vector<posting::RowFields>& rows)
{
    db.execute("DELETE FROM " + table);
    dao::inTransaction(db.workspace(), [&] {
        for (const posting::RowFields& r : rows) posting::insertRow(db, table, r);
    });
}

}  // namespace

namespace detail {
RDPendingWork::RDPendingWork(const dao::TableDesc& desc)
    : work(std::make_unique<data::WorkTable>(gdbPos, data::kRptWorkTablePrefix, desc))
{
}
}  // namespace detail

// ---- clsPrRDPending -------------------------------------------------------------

clsPrRDPending::clsPrRDPending(RDAgencyRules agency)
    : RDPendingWork(pendListTable()), clsSchemeRpt(pendListDescription(work->name()), gdbPos), agency_(agency)
{
    setHolderFields(true);
}

void clsPrRDPending::RptDate(const dao::Variant& date)
{
    dDateUpto = date.isNull() || date.isEmpty() ? dao::Date() : date.toDate();
}

bool clsPrRDPending::Load()
{
    groupEnded_ = false;
    const RDPendingGrouping g = pendGrouping(iGrpOrder);
    std::vector<posting::RowFields> rows;
    std::int32_t seq = 0;
    for (const RDPendingPrintRow& p : RDPendingPrintRows(rdIds, dDateUpto, g, agency_)) {
        rows.push_back({{"Seq", ++seq},
                        {"GrpKey", static_cast<std::int32_t>(RDPendingGroupKey(p, g))},
                        {"Agnt_Sno", p.agntSno},
                        {"GrpName", RDPendingGroupName(p, g)},
                        {"RD_IdNo", p.rdId},
                        {"Indv_Name", p.name},
                        {"Indv_NmPst", p.nmPst},
                        {"Indv_Add1", p.add1},
                        {"Indv_Add2", p.add2},
                        {"Indv_Add3", p.add3},
                        {"Indv_Add4", p.add4},
                        {"Indv_PhnR", p.phoneR},
                        {"City_Locat", p.locality},
                        {"Acnt_No", p.acntNo},
                        {"Card_No", p.cardNo},
                        {"Deno_Amt", p.deno},
                        {"Deno_Cnt", p.denoCnt},
                        {"FUP_Date", pendDateOrNull(p.fup)},
                        {"HasChq", p.hasCheque},
                        {"Bank_Name", p.chqBank},
                        {"Chq_No", p.hasCheque ? dao::Variant(p.chqNo) : dao::Variant(dao::Null)},
                        {"Exhaust", p.hasCheque && p.chqExhaust},
                        {"Mnth", p.due.months},
                        {"Penalty", p.due.penalty},
                        {"Payable", p.due.payable}});
    }
    pendFillTable(Database(), work->name(), rows);
    return clsSchemeRpt::Load();
}

void clsPrRDPending::BeforeGroup(std::int16_t nGrpID)
{
    // Every letter after the first starts on a page of its own.
    if (bLetterFormat && groupEnded_) {
        groupEnded_ = false;  // a second level asks again for the same letter
        if (auto run = oReport()) run->PageBreak();
    }
    clsSchemeRpt::BeforeGroup(nGrpID);
}

void clsPrRDPending::AfterGroup(std::int16_t nGrpID)
{
    clsSchemeRpt::AfterGroup(nGrpID);
    groupEnded_ = true;
}

// ---- clsPrRDPendingNew ------------------------------------------------------------

clsPrRDPendingNew::clsPrRDPendingNew(RDAgencyRules agency)
    : RDPendingWork(pendNewTable()), clsSchemeRpt(pendNewDescription(work->name()), gdbPos), agency_(agency)
{
}

bool clsPrRDPendingNew::Load()
{
    groupEnded_ = false;
    const RDPendingGrouping g = pendGrouping(iGrpOrder);
    std::vector<RDPendingPrintRow> print = RDPendingPrintRows(rdIds, dDateUpto, g, agency_);
    // Groups keep the core's order; within a group, the family, then name or account.
    std::map<std::int64_t, std::size_t> groupRank;
    for (const RDPendingPrintRow& p : print) groupRank.emplace(RDPendingGroupKey(p, g), groupRank.size());
    const bool family2 = bFamilySecond && (g == RDPendingGrouping::Locality || g == RDPendingGrouping::Branch);
    auto rank = [&](const RDPendingPrintRow& p) {
        const std::string& first = bNameWise ? p.nmPst : p.acntNo;
        const std::string& second = bNameWise ? p.acntNo : p.nmPst;
        return std::make_tuple(groupRank[RDPendingGroupKey(p, g)], family2 ? p.fmlySno : 0, first, second);
    };
    std::stable_sort(print.begin(), print.end(),
                     [&](const RDPendingPrintRow& a, const RDPendingPrintRow& b) { return rank(a) < rank(b); });

    std::vector<posting::RowFields> rows;
    std::int32_t seq = 0;
    for (const RDPendingPrintRow& p : print) {
        std::string heading, a1, a2, a3, a4;
        switch (g) {
        case RDPendingGrouping::Subscriber:
            heading = p.nmPst, a1 = p.add1, a2 = p.add2, a3 = p.add3, a4 = p.add4;
            break;
        case RDPendingGrouping::Family:
            heading = p.fmlyNmPst, a1 = p.fmlyAdd1, a2 = p.fmlyAdd2, a3 = p.fmlyAdd3, a4 = p.fmlyAdd4;
            break;
        case RDPendingGrouping::Locality: heading = "City : " + p.cityName + " Locality : " + p.localityName; break;
        case RDPendingGrouping::Branch: heading = p.branchName; break;
        case RDPendingGrouping::None: break;
        }
        if (!bLetterFormat) a1 = a2 = a3 = a4 = std::string();
        rows.push_back({{"Seq", ++seq},
                        {"GrpKey", static_cast<std::int32_t>(RDPendingGroupKey(p, g))},
                        {"GrpKey2", family2 ? p.fmlySno : 0},
                        {"Agnt_Sno", p.agntSno},
                        {"Group_Name", heading},
                        {"Group_Add1", a1},
                        {"Group_Add2", a2},
                        {"Group_Add3", a3},
                        {"Group_Add4", a4},
                        {"Group_Name2", family2 ? p.fmlyNmPst : std::string()},
                        {"Indv_NmPst", p.nmPst},
                        {"Acnt_No", p.acntNo},
                        {"Card_No", p.cardNo},
                        {"Deno_Amt", p.deno},
                        {"DepoBy", p.depoBy},
                        {"Regular_Bal", p.deposited},
                        {"FUP_Date", pendDateOrNull(p.fup)},
                        {"DateOfChqRec", p.hasCheque ? pendDateOrNull(p.chqReceived) : dao::Variant(dao::Null)},
                        {"Bank_name", p.chqBank},
                        {"Chq_No", p.hasCheque ? dao::Variant(p.chqNo) : dao::Variant(dao::Null)},
                        {"Cheque_Date", p.hasCheque ? pendDateOrNull(p.chqDate) : dao::Variant(dao::Null)},
                        {"Exhaust", p.hasCheque && p.chqExhaust}});
    }
    pendFillTable(Database(), work->name(), rows);
    return clsSchemeRpt::Load();
}

bool clsPrRDPendingNew::PrintSection(std::int16_t nSecID)
{
    // The family heading only when the family was asked for as a second heading.
    const bool family2 = bFamilySecond && (pendGrouping(iGrpOrder) == RDPendingGrouping::Locality ||
                                           pendGrouping(iGrpOrder) == RDPendingGrouping::Branch);
    if (nSecID == 8 && !family2) return false;
    return clsSchemeRpt::PrintSection(nSecID);
}

void clsPrRDPendingNew::BeforeGroup(std::int16_t nGrpID)
{
    if (bLetterFormat && nGrpID == 1 && groupEnded_) {
        groupEnded_ = false;
        if (auto run = oReport()) run->PageBreak();
    }
    clsSchemeRpt::BeforeGroup(nGrpID);
}

void clsPrRDPendingNew::AfterGroup(std::int16_t nGrpID)
{
    clsSchemeRpt::AfterGroup(nGrpID);
    if (nGrpID == 1) groupEnded_ = true;
}

RDPendingHooks& rdPendingHooks()
{
    static RDPendingHooks hooks;
    return hooks;
}

}  // namespace kd::rd
