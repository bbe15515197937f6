/*
 * Prints NSC and KVP purchases certificate by certificate, as a second report behind the
 * purchase-list form. The form is the subscription form with one more choice, and that choice
 * decides both the report id and the class that is started. The report takes its conditions and
 * list tokens from its base and adds its own rows, family group and order.
 */
#include <nsckvp/rpt_certificate_detail.h>

#include <nsckvp/rpt_subscription.h>
#include <nsckvp/transfer.h>

#include <kd/data/amount_words.h>
#include <kd/data/db_helpers.h>
#include <shell/forms.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::nsckvp {

namespace {

constexpr std::int16_t kCertFamilyGroup = 1;

// The cast is unchecked: it holds as long as callbacks using it run on a clsPrNKICertificateDetl
// alone, as those made in describe() do.
clsPrNKICertificateDetl& certRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrNKICertificateDetl&>(r); }



// The option's text is its value. Both the report id and the start go by this one test, so they
// cannot disagree.
bool certificateChosen(const ui::RptParamValues& v) { return v.text(kNkPrintAs) == kNkPrintCertificateDetail; }

}  // namespace

// describe() runs before the base exists, so it may read no member; the choices reach the
// description later, through callbacks.
clsPrNKICertificateDetl::clsPrNKICertificateDetl() : clsNKMaturityList(describe()) {}

quillon::RptDescription clsPrNKICertificateDetl::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    using quillon::rptTextColumn;
    quillon::RptDescription d;
    d.reportId = kRptNKICertificateDetl;
    d.captions = {"NSC/KVP Certificate Detail", "", ""};
    // Fmly_Sno is the holder's: one whose family is not stored still has its
    // number, and is listed under a heading without a name.
    d.rows.sql =
        "SELECT t.Agnt_Sno, t.Indv_Sno, t.Trans_Sno, t.Brnc_Sno, t.NK_Type, t.NK_RegNo, t.NK_Date, t.NK_Amount, "
        "t.NK_Status, t.NK_MaturityDate, t.NK_MaturityAmount, t.NK_PrematDate, t.NK_PrematAmt, "
        "INDIVIDUAL.Indv_Name, INDIVIDUAL.Indv_NmPst, INDIVIDUAL.Fmly_Sno AS Fmly_Sno, FAMILY.Fmly_Name "
        "FROM (NscKvpTransaction AS t INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = t.Indv_Sno) "
        "LEFT JOIN FAMILY ON FAMILY.Fmly_Sno = INDIVIDUAL.Fmly_Sno";
    d.rows.defaultOrder = "Indv_NmPst, Indv_Sno, Trans_Sno";
    // bFmlyWise is read when the group key is asked for, not here, because take() sets it only
    // after the description is built.
    d.groups = {nkFamilyGroup(kCertFamilyGroup, [](clsRptDescribed& r) { return certRpt(r).bFmlyWise; })};

    addListTokens(d, "CERTIFICATES PAID OUT", "RUNNING CERTIFICATES");
    return d;
}

void clsPrNKICertificateDetl::take(const NKRptChoices& c)
{
    takeChoices(c);
}

void clsPrNKICertificateDetl::addConditions(ui::RptFilter& f)
{
    addListConditions(f);
    // Families by number, holders by name and then number: two of one name never mix.
    const std::string by = bFmlyWise ? "Fmly_Sno" : "Indv_NmPst, Indv_Sno";
    // The group's column has to lead, or a family's rows would be scattered over several groups.
    // Family wise the order is Fmly_Sno, the date column, Trans_Sno, so holders of one family are
    // mixed by date; Trans_Sno settles equal dates.
    SetOrderBy(by + ", " + dateColumn() + ", Trans_Sno");
}

// ---- modes 1 and 4 of the purchase-list form ------------------------------------

ui::RptFormDesc maturityListFormDesc(std::uint8_t mode)
{
    ui::RptFormDesc d = subscriptionFormDesc(mode);
    // The holder detail's order has no say in the certificate detail.
    for (ui::RptParam& p : d.params)
        if (p.kind == ui::RptParamKind::Choice && p.name == "optOrderBy") {
            p.whenChoice = kNkPrintAs;
            p.whenOptions = {kNkPrintHolderDetail};
        }
    d.choice(kNkPrintAs, "Print :", {kNkPrintHolderDetail, kNkPrintCertificateDetail});
    // last() is the choice added just above, so these two lines must follow it directly.
    d.last().start = std::string(kNkPrintHolderDetail);
    d.last().remember = false;
    // The holder report's id is copied into the callback, which is asked again with the values as
    // they then stand.
    d.reportIdOf = [holder = d.reportId](const ui::RptParamValues& v) -> std::int16_t {
        return certificateChosen(v) ? kRptNKICertificateDetl : holder;
    };
    return d;
}

void startMaturityListReport(std::uint8_t mode, ui::RptRequest& request)
{
    if (!certificateChosen(request.values)) {
        startSubscriptionReport(mode, request);
        return;
    }
    // The choices go in before print, since the conditions and the order are made from them.
    auto report = std::make_shared<clsPrNKICertificateDetl>();
    report->take(subscriptionChoices(request.values, mode));
    request.print(report);
}

void openMaturityListForm(std::uint8_t mode)
{
    ui::OpenRptParams(maturityListFormDesc(mode),
                      [mode](ui::RptRequest& request) { startMaturityListReport(mode, request); },
                      shell::mainWindowWidget());
}

}  // namespace kd::schemes::nsckvp
