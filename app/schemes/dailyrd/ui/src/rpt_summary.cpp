/*
 * Prints one entry per account with its holder, address, start and end days, deposit schedule and
 * today's balance. The print function copies the form's answers into the report, and addConditions
 * turns them into row conditions. The balance is not a column of the query: the ACNTBAL token and
 * the filter on its sign both get it from dlyRDBalanceToday, so they agree on what today's balance
 * is. The schedule and period tokens choose what to show by the row's Depo_Dur.
 */
#include <dailyrd/rpt_summary.h>

#include <dailyrd/rpt_frame.h>
#include <dailyrd/rules.h>
#include <ui/rptselect.h>
#include <kd/data/databases.h>
#include <kd/data/row_reads.h>

#include <widgets/messages.h>

#include <dao/clock.h>

#include <memory>
#include <string>

namespace kd::schemes::dailyrd {

namespace {

// Null reads as 0, which is no schedule code and no day of the month, so callers need no null test
// of their own.
std::int32_t drdSmryInt(quillon::clsRptDescribed& r, const std::string& column)
{
    const dao::Variant v = r.Value(column);
    return v.isNull() ? 0 : v.toLong();
}

// A null flag counts as not set.
bool drdSmryFlag(quillon::clsRptDescribed& r, const std::string& column)
{
    const dao::Variant v = r.Value(column);
    return !v.isNull() && v.toBool();
}

// The periodic fields show only on a periodic account, and only when set.
quillon::RptDescToken drdSmryPeriod(const std::string& token, const std::string& column, bool money)
{
    // Outside a period schedule, or a period not used, the item is blank:
    // answered, not left to nobody.
    return quillon::rptRunTime(token, [column, money](quillon::clsRptDescribed& r) {
        const dao::Variant blank{std::string()};
        // 5 is the periodic schedule; period columns left filled on an account of another schedule
        // are not printed.
        if (drdSmryInt(r, "Depo_Dur") != 5) return blank;
        const dao::Variant v = r.Value(column);
        if (v.isNull()) return blank;
        if (money) return v.toCurrency() > dao::Currency() ? dao::Variant(v.toCurrency()) : blank;
        // The bounds of a period are read as whole numbers, not as dates, and 0 or less counts as
        // not set.
        return v.toLong() > 0 ? dao::Variant(v.toLong()) : blank;
    });
}

}  // namespace

// On 10 May this asks for the opening of 11 May, so an entry dated 10 May is included. Each call
// looks the balance up anew, so filtering by sign costs one lookup per account.
dao::Currency dlyRDBalanceToday(std::int32_t idNo)
{
    // The opening of tomorrow's ledger is everything up to today.
    const dao::Date tomorrow = dao::Date::today().addDays(1);
    return GetDlyRDBalance(idNo, tomorrow, tomorrow).balance;
}

// Needs Depo_Dur, the seven weekday flags and the four month days in the report's rows under these
// names. A null or unknown code gives empty text.
std::string dlyRDScheduleText(quillon::clsRptDescribed& r)
{
    switch (drdSmryInt(r, "Depo_Dur")) {
    case 1: return "Daily";
    case 2: return "Alternate";
    case 3: {
        static const char* const flags[] = {"IsMon", "IsTue", "IsWed", "IsThur", "IsFri", "IsSat", "IsSun"};
        static const char* const days[] = {" Mon ", " Tue ", " Wed ", " Thur ", " Fri ", " Sat ", " Sun"};
        std::string s = "Weekly :";
        // flags and days run in step from Monday to Sunday, so both arrays have to change
        // together. With IsMon and IsSun set, the text names Mon and Sun in that order.
        for (int i = 0; i < 7; ++i)
            if (drdSmryFlag(r, flags[i])) s += days[i];
        return s;
    }
    case 4: {
        std::string s = "Monthly : Days - ";
        for (int i = 1; i <= 4; ++i) {
            const std::int32_t day = drdSmryInt(r, "Mnth_Day" + std::to_string(i));
            // A day of 0 is an unused slot and is left out: slots 5, 0, 20, 0 print only 5 and 20.
            if (day != 0) s += std::to_string(day) + "   ";
        }
        return s;
    }
    // This is only the heading line; the figures under it come from the PERIODFROM, PERIODUPTO and
    // PERIODAMT tokens.
    case 5: return "Periodic : From   Upto        Amount";
    default: return {};
    }
}

clsPrDlyRDAcntSmry::clsPrDlyRDAcntSmry() : clsSchemeRpt(describe(), gdbPos) {}

quillon::RptDescription clsPrDlyRDAcntSmry::describe()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptDlyRDAcntSmry;
    d.captions = {"Daily RD A/c Summary", "", ""};
    std::string cols = "m.DlyRD_IdNo AS DlyRD_IdNo, m.Indv_Sno AS Indv_Sno, m.Agnt_Sno AS Agnt_Sno, "
                       "m.UserDef_AccNo AS UserDef_AccNo, m.Start_Date AS Start_Date, m.End_Date AS End_Date, "
                       "m.Depo_Dur AS Depo_Dur, m.IsMon AS IsMon, m.IsTue AS IsTue, m.IsWed AS IsWed, "
                       "m.IsThur AS IsThur, m.IsFri AS IsFri, m.IsSat AS IsSat, m.IsSun AS IsSun";
    // Slots 1 to 4 are spelled out for month days and periods. The aliases have to match the names
    // that dlyRDScheduleText and the token loop further down put together in the same way.
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        cols += ", m.Mnth_Day" + n + " AS Mnth_Day" + n + ", m.Prd" + n + "_dFrom AS Prd" + n + "_dFrom, m.Prd" +
                n + "_dUpto AS Prd" + n + "_dUpto, m.Prd" + n + "_Amt AS Prd" + n + "_Amt";
    }
    // The holders live in the agency file.
    d.rows.sql = "SELECT " + cols +
                 ", c.Indv_Name AS Indv_Name, c.Indv_NmPst AS Indv_NmPst, c.Indv_Add1 AS Indv_Add1, "
                 "c.Indv_Add2 AS Indv_Add2, c.Indv_Add3 AS Indv_Add3, c.Indv_Add4 AS Indv_Add4 "
                 "FROM DlyRD_Main AS m INNER JOIN " + dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL AS c ON c.Indv_Sno = m.Indv_Sno";
    // Ordered by account within a subscriber, so a run prints the same way twice.
    d.rows.defaultOrder = "Indv_NmPst, Indv_Sno, DlyRD_IdNo";
    d.tokens = {
        rptTextColumn("SUBNAME", "Indv_Name"),
        rptColumn("ACNT_NO", "DlyRD_IdNo", "000000"),
        rptTextColumn("USERDEFID", "UserDef_AccNo"),
        rptColumn("STARTDATE", "Start_Date"),
        rptRunTime("ENDDATE",
                   [](clsRptDescribed& r) {
                       const dao::Variant v = r.Value("End_Date");
                       // An account without an end day may hold null or the zero date; both print
                       // as a dash. addConditions tests for the same two forms.
                       if (v.isNull() || v.toDate().isZero()) return dao::Variant(std::string("    -"));
                       return dao::Variant(v.toDate());
                   }),
        rptRunTime("ACNTBAL",
                   [](clsRptDescribed& r) {
                       // Without an account number there is no balance to look up, so the value
                       // stays null.
                       if (r.Value("DlyRD_IdNo").isNull()) return dao::Variant();
                       return dao::Variant(dlyRDBalanceToday(r.Value("DlyRD_IdNo").toLong()));
                   }),
        rptRunTime("DEPOFREQ", [](clsRptDescribed& r) { return dao::Variant(dlyRDScheduleText(r)); }),
    };
    // The four address lines share this loop only because they too are numbered 1 to 4; they print
    // whatever the schedule.
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        d.tokens.push_back(drdSmryPeriod("PERIODFROM" + n, "Prd" + n + "_dFrom", false));
        d.tokens.push_back(drdSmryPeriod("PERIODUPTO" + n, "Prd" + n + "_dUpto", false));
        d.tokens.push_back(drdSmryPeriod("PERIODAMT" + n, "Prd" + n + "_Amt", true));
        d.tokens.push_back(rptTextColumn("ADD" + n, "Indv_Add" + n));
    }
    return d;
}

// The bounds may be blank here, unlike the transaction reports, where a missing end yields no
// rows. Start day, end day, subscriber, frequency and balance sign all narrow the same filter.
void clsPrDlyRDAcntSmry::addConditions(ui::RptFilter& f)
{
    f.serial("Indv_Sno", nIndv_).oneOf("Depo_Dur", freqs_);
    f.dateFrom("Start_Date", startFrom_).dateUpto("Start_Date", startUpto_);
    // Any end bound leaves out the accounts that have no end day.
    if (!endFrom_.isZero() || !endUpto_.isZero()) f.always("End_Date IS NOT NULL AND End_Date <> :DrdSmryNoEnd", {{"DrdSmryNoEnd", dao::Variant(dao::Date())}});
    f.dateFrom("End_Date", endFrom_).dateUpto("End_Date", endUpto_);
    // With neither sign asked for, the pass over the accounts is skipped.
    if (!negative_ && !positive_) return;
    // The sign is that of the balance worked out today, not a stored figure.
    std::vector<std::int32_t> picked;
    // Goes through every account in DlyRD_Main, whatever the other conditions say; those still
    // apply to the rows beside this list.
    for (const dao::Variant& account : data::firstColumn(gdbPos, "SELECT DlyRD_IdNo FROM DlyRD_Main")) {
        const std::int32_t id = account.toLong();
        const dao::Currency bal = dlyRDBalanceToday(id);
        // Zero goes with the positive accounts: of balances -10, 0 and 25, the negative choice
        // picks only the first and the positive choice the other two. Should both flags be set,
        // negative decides.
        if (negative_ ? bal < dao::Currency() : !(bal < dao::Currency())) picked.push_back(id);
    }
    f.onlyOf("DlyRD_IdNo", picked);
}

namespace {

// Adds a range that starts blank and may stay so. The settings go to last(), so they have to
// follow dateRange directly.
void drdSmryRange(ui::RptFormDesc& d, const char* from, const char* upto, const char* frame)
{
    d.dateRange(from, upto, "From", "Upto");
    d.last().frame = frame;
    d.last().allowBlank = true;
    // A reversed range is the form's own message.
    d.last().lenientDates = true;
    d.last().from = dao::Date();
    d.last().upto = dao::Date();
}

}  // namespace

ui::RptFormDesc dlyRDAcntSmryForm()
{
    ui::RptFormDesc d;
    d.formName = "frmPrDlyRDAcntSmry";
    d.caption = "Daily RD A/c Summary";
    d.reportId = kRptDlyRDAcntSmry;
    d.forcePreview = true;  // every run opens the preview, whatever Print Setup chose
    ui::holderPicker(d, drdsmry::Subscriber, "Subscriber (If required)", "DlyRD_Main");
    d.last().changedOnLeave = true;
    drdSmryRange(d, drdsmry::StartFrom, drdsmry::StartUpto, "Start Date Duration");
    drdSmryRange(d, drdsmry::EndFrom, drdsmry::EndUpto, "End Date Duration");
    d.choice(drdsmry::Balance, "A/c Balance", {drdsmry::Both, drdsmry::Negative, drdsmry::Positive});
    d.last().optionCaptions = {{drdsmry::Both, "Both"},
                               {drdsmry::Negative, "Negative Balance A/c"},
                               {drdsmry::Positive, "Positive Balance A/c"}};
    d.last().start = std::string(drdsmry::Both);
    addDlyRDFreqBoxes(d);
    // The start range is checked before the end range and the frequencies last; the first refusal
    // is the one told.
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        for (const auto& [from, upto] : {std::pair{drdsmry::StartFrom, drdsmry::StartUpto},
                                         std::pair{drdsmry::EndFrom, drdsmry::EndUpto}})
            if (std::string m = dlyRDRangeRefusal(v, from, upto); !m.empty()) return m;
        return dlyRDFreqRefusal(v);
    };
    d.validateStyle = widgets::msgbox::OKOnly;
    d.changed = [](ui::frmRptParams& f, const std::string& name) {
        // This form has no choice between all and one, so emptying the picker is what unlocks the
        // boxes; hence true.
        if (name == drdsmry::Subscriber) followDlyRDSubscriber(f, drdsmry::Subscriber, true);
    };
    return ui::forgetValues(d);
}

void printDlyRDAcntSmry(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    auto r = std::make_shared<clsPrDlyRDAcntSmry>();
    r->GetStartDateFrom(v.date(drdsmry::StartFrom));
    r->GetStartDateUpto(v.date(drdsmry::StartUpto));
    r->GetEndDateFrom(v.date(drdsmry::EndFrom));
    r->GetEndDateUpto(v.date(drdsmry::EndUpto));
    // -1 stands for no subscriber chosen.
    r->GetIndvSno(v.code(drdsmry::Subscriber, -1));
    r->GetDepositFreq(dlyRDChosenFreqs(v));
    // "Both" matches neither comparison, so both flags stay false and addConditions does not look
    // at balances.
    r->NegativeBal(v.text(drdsmry::Balance) == drdsmry::Negative);
    r->PositiveBal(v.text(drdsmry::Balance) == drdsmry::Positive);
    request.print(r);
}

}  // namespace kd::schemes::dailyrd
