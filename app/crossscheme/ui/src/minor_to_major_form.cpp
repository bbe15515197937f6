#include <crossscheme/minor_to_major_form.h>

#include <crossscheme/minor_to_major.h>
#include <crossscheme/rpt_minor_to_major.h>

#include <shell/agency_state.h>
#include <ui/rpttokens.h>
#include <shell/forms.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/text.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include <charconv>
#include <memory>
#include <optional>
#include <string>

namespace kd::crossscheme {

namespace {

namespace mf = mtmform;

constexpr int kMtmAmountColumn = 7;

std::optional<int> mtmAge(const std::string& text)
{
    const std::string t = dao::trim(text);
    int n = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return n;
}

std::uint8_t mtmSchemeOf(const ui::RptParamValues& v)
{
    const std::string chosen = v.text(mf::Scheme);
    for (const MinorScheme& s : minorSchemes())
        if (chosen == s.caption) return s.code;
    return 0;
}

// The ask the values make, or the message naming what is wrong.
std::optional<MinorListAsk> mtmAsk(const ui::RptParamValues& v, std::string* problem)
{
    MinorListAsk ask;
    ask.scheme = mtmSchemeOf(v);
    ask.onDate = v.date(mf::OnDate);
    const auto from = mtmAge(v.text(mf::AgeFrom));
    const auto upto = mtmAge(v.text(mf::AgeUpto));
    std::string p;
    if (!from) p = "Enter the \"From\" age in whole years.";
    else if (!upto) p = "Enter the \"Upto\" age in whole years.";
    else {
        ask.ageFrom = *from;
        ask.ageUpto = *upto;
        p = minorAskProblem(ask);
    }
    if (problem) *problem = p;
    if (!p.empty()) return std::nullopt;
    return ask;
}

}  // namespace

ui::RptFormDesc minorToMajorFormDesc()
{
    ui::RptFormDesc d;
    d.formName = mf::FormName;
    d.caption = "Minor To Major Conversion";
    d.reportId = kRptMinorToMajor;
    d.keepOpen = true;
    // The preview first; Print Setup may send it to the printer.
    d.printParams.bPrintToScreen = true;
    d.date(mf::OnDate, "Date");
    d.last().frame = "On Date";
    d.last().from = dao::Date::today();
    std::vector<std::string> schemes;
    for (const MinorScheme& s : minorSchemes()) schemes.emplace_back(s.caption);
    d.choice(mf::Scheme, "Schemes", schemes);
    d.last().start = std::string("NSC");
    d.text(mf::AgeFrom, "Current Age Range - From", "18");
    d.text(mf::AgeUpto, "Upto", "99");

    dao::QueryDesc grid;
    grid.columns = {{.name = "Sr", .caption = "Sr", .kind = dao::ColumnKind::Integer, .width = 4},
                    {.name = "Indv", .caption = "Subscriber", .width = 24},
                    {.name = "DOB", .caption = "Date Of Birth", .kind = dao::ColumnKind::Date, .width = 10},
                    {.name = "CurrAge", .caption = "Age Now", .kind = dao::ColumnKind::Integer, .width = 6},
                    {.name = "AcntNo", .caption = "A/c No", .width = 12},
                    {.name = "OpenDate", .caption = "Open Date", .kind = dao::ColumnKind::Date, .width = 10},
                    {.name = "AgeOnAcnt", .caption = "Age On A/c", .kind = dao::ColumnKind::Integer, .width = 6},
                    {.name = "Deno", .caption = "Denomination", .kind = dao::ColumnKind::Money,
                     .format = ui::kRptAmountPattern, .width = 14}};
    d.accounts(mf::Grid, grid, "Sr");
    ui::RptParam& g = d.last();
    // The list is only shown: nothing is ticked and the report reads its own rows.
    g.currentRowOnly = true;
    g.atLeastOne = false;
    g.rowsUse = {mf::OnDate, mf::Scheme, mf::AgeFrom, mf::AgeUpto};
    g.computedRows = [](const ui::RptParamValues& v) {
        std::vector<dao::RowValues> rows;
        const auto ask = mtmAsk(v, nullptr);
        if (!ask) return rows;
        std::int32_t n = 0;
        for (const MinorRow& r : MinorToMajorRows(*ask, gdFinYearC))
            rows.push_back({{"Sr", ++n},
                            {"Indv", r.name},
                            {"DOB", r.dob},
                            {"CurrAge", r.ageNow},
                            {"AcntNo", r.acntNo},
                            {"OpenDate", r.openDate},
                            {"AgeOnAcnt", r.ageOnAcnt},
                            {"Deno", r.amount}});
        return rows;
    };
    g.filled = [](ui::frmRptParams& f) {
        auto* t = qobject_cast<QTableWidget*>(f.control(mf::Grid));
        const std::uint8_t scheme = mtmSchemeOf(f.values());
        if (!t || !scheme) return;
        // The amount column's heading follows the scheme (the grid's first column is its ticks).
        if (QTableWidgetItem* h = t->horizontalHeaderItem(kMtmAmountColumn + 1))
            h->setText(QString::fromStdString(minorAmountCaption(scheme)));
    };
    // Both faults are told as an age box is left, not only at OK: an age below
    // 18 is set back to 18 (which tells again), a range upside down leaves the
    // list empty. OK asks again.
    d.changed = [](ui::frmRptParams& f, const std::string& name) {
        if (name != mf::AgeFrom && name != mf::AgeUpto) return;
        const ui::RptParamValues v = f.values();
        const auto age = mtmAge(v.text(name));
        if (age && *age < 18) {
            widgets::MsgBox(name == mf::AgeFrom ? "Minimum age must be more than 18Yrs. "
                                                : "Maximum age must be more than 18Yrs. ",
                            widgets::msgbox::Information, widgets::kProgramTitle);
            f.setParamValue(name, std::string("18"));
            return;
        }
        const auto from = mtmAge(v.text(mf::AgeFrom));
        const auto upto = mtmAge(v.text(mf::AgeUpto));
        if (from && upto && *from > *upto)
            widgets::MsgBox("Invalid Age Range.", widgets::msgbox::Information, widgets::kProgramTitle);
    };
    d.validate = [](const ui::RptParamValues& v) {
        std::string problem;
        mtmAsk(v, &problem);
        return problem;
    };
    d.validateStyle = widgets::msgbox::Information;
    // Every opening starts afresh: today's date, NSC, 18 to 99.
    for (ui::RptParam& p : d.params) p.remember = false;
    return d;
}

void startMinorToMajor(ui::RptRequest& request)
{
    const auto ask = mtmAsk(request.values, nullptr);
    if (!ask) return;
    auto r = std::make_shared<clsPrMinorToMajor>();
    r->bytSchmNo = ask->scheme;
    r->dOnDate = ask->onDate;
    r->nAgeFrom = ask->ageFrom;
    r->nAgeUpto = ask->ageUpto;
    r->dYearEnd = gdFinYearC;
    request.print(r);
}

ui::frmRptParams* openMinorToMajorForm(std::uint8_t loadType)
{
    ui::frmRptParams* f = ui::OpenRptParams(minorToMajorFormDesc(), startMinorToMajor, shell::mainWindowWidget());
    if (f && loadType == 1) {
        // View only: no way to print.
        for (QPushButton* b : {f->cmdOk, f->cmdDefine, f->cmdPrintSetup})
            if (b) b->hide();
    }
    return f;
}

}  // namespace kd::crossscheme
