/*
 * Prints ledger cards for the chosen accounts, with years grouped inside a card. RDLedgerCardPrint
 * hands the account numbers to the report, and startRun later loads the cards, flattens them to
 * one LcLine per month and writes those to a work table that becomes the report's rows. The
 * table's column names tie the parts together: lcColumns writes them and lcDescription's groups
 * and tokens read them back as plain text, so a rename has to be made on both sides.
 */
#include <rd/ledger_card.h>
#include <rd/rpt_ledger_card.h>

#include <ui/rptlayout.h>
#include <ui/rpttokens.h>

#include "rpt_holder_common.h"

#include <kd/data/databases.h>
#include <kd/data/periods.h>
#include <widgets/messages.h>

namespace kd::schemes::rd {

namespace {

// "Mar 2010" for a month's first day; "" for none.
std::string lcMonthLabel(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return {};
    const dao::Date d = v.toDate();
    return data::shortMonthName(d.month()) + " " + std::to_string(d.year());
}

// Only a text of length zero turns into Null; a text of blanks is stored as it is.
dao::Variant lcTextOrNull(const std::string& s) { return s.empty() ? dao::Variant(dao::Null) : dao::Variant(s); }

// A month of a card under the card's heading: a row of the run's work table.
struct LcLine {
    // Both pointers are borrowed from the cards held in startRun, so a line is good only while
    // that vector stays alive and unchanged.
    const RDCardHead* head = nullptr;
    const RDCardMonth* month = nullptr;
};

// The heading's columns: an empty text or date stays Null, as the card's empty places.
void lcAddHeadColumns(ui::RptWorkColumns<LcLine>& cols)
{
    using dao::DataType;
    using data::Fld;
    using data::Text;
    using H = RDCardHead;
    // The helper takes a pointer to a member and returns a picker for the column. The picker
    // copies m, because the helper's own parameter is gone by the time rows are written.
    const auto text = [](std::string H::*m) { return [m](const LcLine& l) { return lcTextOrNull(l.head->*m); }; };
    const auto date = [](dao::Date H::*m) { return [m](const LcLine& l) { return l.head->*m; }; };
    // Adds four numbered columns from one array: prefix "Indv_Add" gives Indv_Add1 for element 0
    // up to Indv_Add4 for element 3. cols is held by reference, which is fine only because the
    // helper is called inside this function; the pickers copy m and i.
    const auto lines = [&cols](const std::string& prefix, std::array<std::string, 4> H::*m) {
        for (std::size_t i = 0; i < 4; ++i)
            cols.add(Text(prefix + std::to_string(i + 1), 50),
                     [m, i](const LcLine& l) { return lcTextOrNull((l.head->*m)[i]); });
    };
    cols.add(Fld("RD_IdNo", DataType::Long), [](const LcLine& l) { return dao::Variant(l.head->rdId); })
        .add(Fld("Agnt_Sno", DataType::Long), [](const LcLine& l) { return dao::Variant(l.head->agntSno); })
        .add(Text("Indv_Name", 50), text(&H::name))
        .add(Text("Indv_Acno", 50), text(&H::acntNo));
    lines("Indv_Add", &H::address);
    cols.add(Text("Nomi_Name", 50), text(&H::nominee));
    lines("Nomi_Add", &H::nomineeAddress);
    cols.date("Indv_DOB", date(&H::dob))
        .add(Text("Type", 20), text(&H::type))
        .add(Fld("Deno_Amt", DataType::Currency), [](const LcLine& l) { return dao::Variant(l.head->deno); })
        .date("Open_Date", date(&H::openDate))
        .date("Mat_Date", date(&H::matDate))
        .date("AcMat_Date", date(&H::acMatDate))
        .add(Fld("AcMat_Amt", DataType::Currency), [](const LcLine& l) { return dao::Variant(l.head->acMatAmt); })
        .add(Text("BrncName", 50), text(&H::branch))
        .add(Text("Status", 50), text(&H::status));
}

// The work table's columns: the heading's, then the month's. Outside the
// account's span a month shows only its place; an unpaid month has no
// deposit figures (Null, not zero).
ui::RptWorkColumns<LcLine> lcColumns()
{
    using dao::DataType;
    using data::Fld;
    using data::Text;
    using M = RDCardMonth;
    // pick runs only for a month inside the span. It may return a plain value or a Variant, so a
    // Null from lcTextOrNull passes through as Null.
    const auto inSpan = [](auto pick) {
        return [pick](const LcLine& l) { return l.month->inSpan ? dao::Variant(pick(*l.month)) : dao::Variant(dao::Null); };
    };
    // This tests the paid flag alone, not inSpan, so the deposit columns rely on the card's months
    // having that flag set correctly.
    const auto paid = [](auto pick) {
        return [pick](const LcLine& l) { return l.month->paid ? dao::Variant(pick(*l.month)) : dao::Variant(dao::Null); };
    };
    ui::RptWorkColumns<LcLine> cols;
    // Seq has no picker here. startRun passes the same name to workTableRows, so the two must
    // agree.
    cols.add(Fld("Seq", DataType::Long));
    lcAddHeadColumns(cols);
    // The year and the month are written for every row, also outside the span, because the year
    // group breaks on Card_Year and the MONTH token needs Depo_Month to label the line.
    return cols.add(Fld("Card_Year", DataType::Integer), [](const LcLine& l) { return dao::Variant(l.month->year); })
        .date("Start_Date", [](const LcLine& l) { return l.month->inSpan ? l.head->openDate : dao::Date(); })
        .add(Fld("Depo_Month", DataType::Date), [](const LcLine& l) { return dao::Variant(l.month->month); })
        .add(Fld("Depo_date", DataType::Date), paid([](const M& m) { return m.depoDate; }))
        .add(Fld("Amount", DataType::Currency), paid([](const M& m) { return m.amount; }))
        .add(Fld("Balance", DataType::Currency), inSpan([](const M& m) { return m.balance; }))
        .add(Fld("Pen_reb", DataType::Currency), paid([](const M& m) { return m.penReb; }))
        .add(Text("CQ", 1), paid([](const M& m) { return lcTextOrNull(m.cq); }))
        .add(Text("Depo_For", 22), paid([](const M& m) { return lcTextOrNull(m.depoFor); }))
        .add(Fld("Wdrl_Owed", DataType::Currency), inSpan([](const M& m) {
                 // Nothing owed is stored as Null, so a month with zero owed and a month outside
                 // the span look the same in this column.
                 return m.owed == dao::Currency() ? dao::Variant(dao::Null) : dao::Variant(m.owed);
             }))
        .add(Text("Remark", 120), inSpan([](const M& m) { return lcTextOrNull(m.remark); }));
}

// The description is the same for every run and knows nothing of the accounts; all that varies
// comes in through the rows set by startRun.
quillon::RptDescription lcDescription()
{
    using namespace quillon;
    using rptlists::amountColumn;
    RptDescription d;
    d.reportId = clsPrRDLedgerCard::kReportId;
    d.captions = {"RD Ledger Card", "", ""};
    d.rows.sql = "SELECT 0 AS RD_IdNo, 0 AS Agnt_Sno WHERE 1 = 0";  // the run's work table replaces it
    // The card is listed before the year, since the same year number can occur on more than one
    // card.
    d.groups = {{.id = clsPrRDLedgerCard::kCardGroup, .column = "RD_IdNo"},
                {.id = clsPrRDLedgerCard::kYearGroup, .column = "Card_Year"}};
    d.tokens = {
        rptTextColumn("HOLDERNAME", "Indv_Name"),
        rptTextColumn("ACCOUNTNO", "Indv_Acno"),
        rptTextColumn("DOB", "Indv_DOB"),
        rptTextColumn("NOMINEE", "Nomi_Name"),
        rptTextColumn("NOMINEEADDRESS1", "Nomi_Add1"),
        rptTextColumn("NOMINEEADDRESS2", "Nomi_Add2"),
        rptTextColumn("NOMINEEADDRESS3", "Nomi_Add3"),
        rptTextColumn("NOMINEEADDRESS4", "Nomi_Add4"),
        rptTextColumn("ACCOUNTTYPE", "Type"),
        amountColumn("DENOMINATION", "Deno_Amt"),
        rptTextColumn("OPENDATE", "Open_Date"),
        rptTextColumn("MATDATE", "Mat_Date"),
        rptTextColumn("CLOSEDON", "AcMat_Date"),
        rptCallback("CLOSEDAMOUNT",
                    [](clsRptDescribed& r) -> dao::Variant {
                        // Only a closed account was paid anything.
                        if (r.Value("AcMat_Date").isNull()) return std::string();
                        // AcMat_Amt is stored for every card, with no Null for an open one, so the
                        // amount alone can't tell whether the account was closed. That is why the
                        // date is tested first.
                        return rptlists::amountText(r.Value("AcMat_Amt"));
                    }),
        rptTextColumn("BRANCHNAME", "BrncName"),
        rptTextColumn("STATUS", "Status"),
        rptCallback("CARDYEAR",
                    [](clsRptDescribed& r) {
                        // A Card_Year of 2 prints as "Year 2".
                        return dao::Variant("Year " + std::to_string(r.Value("Card_Year").toLong()));
                    }),
        rptCallback("MONTH", [](clsRptDescribed& r) { return dao::Variant(lcMonthLabel(r.Value("Depo_Month"))); }),
        rptTextColumn("DEPODATE", "Depo_date"),
        amountColumn("AMOUNT", "Amount"),
        amountColumn("PENREB", "Pen_reb"),
        rptTextColumn("CQ", "CQ"),
        rptTextColumn("DEPOFOR", "Depo_For"),
        amountColumn("BALANCE", "Balance"),
        amountColumn("WDRLOWED", "Wdrl_Owed"),
        rptTextColumn("REMARK", "Remark"),
    };
    ui::rpttok::appendAddresses(d.tokens, ui::rpttok::shownAlways, "INDVADDRESS");
    return d;
}

}  // namespace

// The accounts are not known yet at this point; they are set on the finished object, before it is
// printed.
clsPrRDLedgerCard::clsPrRDLedgerCard(dao::Database db) : ui::clsSchemeRpt(lcDescription(), std::move(db)) {}

// Builds the rows afresh from accounts: it loads the cards, flattens them, fills the work table,
// then points the report at that table in place of the empty query.
void clsPrRDLedgerCard::startRun()
{
    dao::Database db = Database();
    const std::vector<RDCard> cards = RDLedgerCards(db, accounts);
    std::vector<LcLine> lines;
    // The loops go by reference because the lines keep addresses; a copied card or month would
    // leave them dangling. A card with no months adds no line and so has nothing to print.
    for (const RDCard& c : cards)
        for (const RDCardMonth& m : c.months) lines.push_back({&c.head, &m});
    // The lines are used up here, while cards is still in scope. The table is kept in a member
    // because it has to outlast this method, which the cards and lines don't.
    table_ = fillRunTable(lcColumns(), lines);
    // The kinds named here repeat the types given in lcColumns: a date for the month, currency for
    // the two amounts.
    SetRows(ui::workTableRows(table_, "Seq", "",
                              {{.name = "Depo_Month", .kind = dao::ColumnKind::Date},
                               {.name = "Amount", .kind = dao::ColumnKind::Money},
                               {.name = "Balance", .kind = dao::ColumnKind::Money}}));
}

// Only a new card begins a page; a new year goes to the base class alone, so a card's years can
// share a page.
void clsPrRDLedgerCard::BeforeGroup(std::int16_t nGrpID)
{
    ui::clsSchemeRpt::BeforeGroup(nGrpID);
    // Every card after the first starts a page.
    if (nGrpID == kCardGroup) pages_.beginLetter(*this);
}

void RDLedgerCardPrint(ui::RptRequest& request, const std::vector<std::int32_t>& rdIds)
{
    if (rdIds.empty()) {
        widgets::MsgBox("No record Selected.", widgets::msgbox::Exclamation | widgets::msgbox::OKOnly);
        return;
    }
    auto report = std::make_shared<clsPrRDLedgerCard>(gdbPos);
    // The accounts have to be in place before the print call below, because startRun reads them.
    report->accounts = rdIds;
    // The window's own report is another: the card's layout is looked up for it.
    ui::RptLayoutChoice card{.report = clsPrRDLedgerCard::kReportId};
    // With no engine the layout look-up is skipped and printing goes on. If settle returns false,
    // the method ends without printing.
    if (request.engine && !card.settle(*request.engine, request.id, request.form)) return;
    request.print(report);
}

}  // namespace kd::schemes::rd
