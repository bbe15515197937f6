#include <scss/extension_form.h>

#include <scss/extension.h>
#include <scss/scss_rules.h>

#include <ui/accountpicklist.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace kd::schemes::scss {

namespace {

namespace msgbox = widgets::msgbox;

ui::AccountWindowDesc scssExtensionDesc()
{
    using K = dao::ColumnKind;
    ui::AccountWindowDesc d;
    d.objectName = "frmSCSSExtension";
    d.caption = "Senior Citizen Extension Account";
    d.condition = "a.SCSS_IdNo > 0";
    // Accounts of every status: why one cannot be extended is told at Ok.
    d.columns = {
        {"a.Acnt_No", {"AcntNo", "A/c No."}},
        {"a.Pass_Date", {"PassDate", "Pass Date", K::Date}, false, ui::listDate},
        {"a.SCSS_Amt", {"Amount", "Amount", K::Money}},
        // An extended maturity where one is stored.
        {"CASE WHEN a.ExtMat_Date IS NULL THEN a.Mat_Date ELSE a.ExtMat_Date END",
         {"MatDate", "Maturity Date", K::Date},
         false,
         ui::listDate},
        {"a.Extn_Yrs", {"ExtnYrs", "Extn. Yrs.", K::Integer}},
        ui::statusColumn(),
        ui::hiddenIdColumn("a.SCSS_IdNo"),
    };
    d.order = "AcntNo, Id";
    d.subscriberText = "Subscriber :";
    d.accountFilterText = "A/c No. :";
    d.emptyAccountFilter = ui::EmptyAccountFilter::KeepsList;
    // The holder is chosen once, and nothing is listed before it (or a number) is.
    d.firstFill = ui::FirstFill::WhenAsked;
    d.subscriberChoice = ui::SubscriberChoice::Once;
    d.okInView = ui::OkInView::DetailOnly;
    d.closes = ui::Closes::AfterWork;
    d.buttonTexts("&Zoom", "&OK", {}, "&Cancel");
    d.posting.what = "The extension";
    return d;
}

ui::FormDesc scssExtensionFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    return ui::FormDesc()
        .section("Account Detail", 2, S::Box, "fraAccount")
        .shown("Acnt_No", "A/c Number", "txtAccountNo")
        .shown("Pass_Date", " A/c Start Date", "mhdAcStartDate", K::Date)
        .shown("Mat_Date", "Maturity Date", "mhdMaturityDate", K::Date)
        .shown("SCSS_Amt", "Maturity Amount", "mhrMaturityAmount", K::Money)
        .section("Extension", 2, S::Box, "fraExtension")
        .field("", "Extension Date", "mhdExtnOnDate", K::Date)
        .shown("", "Extension Period", "txtExtnPeriod")
        .shown("", "New Maturity Date", "MhDNewMat", K::Date)
        .shown("", "Maturity Amount after Extension", "mhrExtMatAmt", K::Money);
}

}  // namespace

frmSCSSExtension::frmSCSSExtension(QWidget* parent) : SCSSAccountWindow(scssExtensionDesc(), parent)
{
    QWidget* detail = fieldSection("fraDetail", scssExtensionFields());
    mhdMaturityDate_ = field<widgets::DateBox>("mhdMaturityDate");
    mhrMaturityAmount_ = field<widgets::RealBox>("mhrMaturityAmount");
    mhdExtnOnDate_ = field<widgets::DateBox>("mhdExtnOnDate");
    mhdExtnOnDate_->setNoDateMessage("Enter the Valid Date");
    // What was worked out for an earlier date goes as soon as the date is retyped.
    connect(mhdExtnOnDate_, &QLineEdit::textEdited, this, [this] { if (inDetail()) clearExtension(); });
    txtExtnPeriod_ = field<QLineEdit>("txtExtnPeriod");
    MhDNewMat_ = field<widgets::DateBox>("MhDNewMat");
    mhrExtMatAmt_ = field<widgets::RealBox>("mhrExtMatAmt");
    connect(mhdExtnOnDate_, &QLineEdit::editingFinished, this, &frmSCSSExtension::extensionDateLeft);
    placeAndFill({detail});
    clearExtension();
}

void frmSCSSExtension::clearExtension()
{
    txtExtnPeriod_->setText("0");
    MhDNewMat_->setDate(std::nullopt);
    mhrExtMatAmt_->setCurrency(dao::Currency());
}

void frmSCSSExtension::showView(bool detail)
{
    SCSSAccountWindow::showView(detail);
    // The account chosen, the number filter has done its part.
    accountFilterBox()->setVisible(!detail);
    accountFilterLabel()->setVisible(!detail);
}

void frmSCSSExtension::showAccount()
{
    SCSSAccountWindow::showAccount();
    mhdExtnOnDate_->setDate(std::nullopt);
    clearExtension();
    // Whatever its state: Ok tells why an account cannot be extended.
    okButton()->setEnabled(true);
}

void frmSCSSExtension::accountOpened() { mhdExtnOnDate_->setFocus(); }

void frmSCSSExtension::extensionDateLeft()
{
    if (!inDetail()) return;
    const std::optional<dao::Date> day = mhdExtnOnDate_->date();
    if (!day) {
        // A box left blank says nothing: Ok tells it; text that is no date the box refuses.
        clearExtension();
        return;
    }
    // Shown only: the extension counts it again from the stored maturity when it writes.
    txtExtnPeriod_->setText(QString::number(kSCSSExtensionYears) + " Years");
    MhDNewMat_->setDate(SCSSExtendedMaturity(accountDate("Mat_Date")));
    mhrExtMatAmt_->setCurrency(mhrMaturityAmount_->currency());
}

bool frmSCSSExtension::okAccount()
{
    const std::optional<dao::Date> typed = mhdExtnOnDate_->date();
    const dao::Date day = typed ? *typed : dao::Date();
    const std::int32_t id = account();
    std::string why;
    if (!readTold([&] { why = SCSSExtensionRefusal(id, day); })) return false;
    if (why == kExtensionExpired) {
        widgets::MsgBox(why, msgbox::Critical | msgbox::OKOnly, "Extension");
        return false;
    }
    return postUnlessRefused(why, [&] { SCSSExtend(id, day); });
}

}  // namespace kd::schemes::scss
