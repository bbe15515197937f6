// The Auto Generate NSC/KVP dialog driven as the user drives it: the figures
// it works out as the run is typed, the run OK hands back, each refusal and
// question with nothing handed back, and Cancel.
#include "fixture.h"
#include "form_keys.h"

#include <nsckvp/auto_gen.h>
#include <nsckvp/services.h>

#include <shell/forms.h>
#include <ui/libmisc.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp {
namespace {

using masters::testing::child;
using masters::testing::choose;
using masters::testing::click;
using masters::testing::type;

// The text must be a valid amount, since the parsed result is used without a check.
dao::Currency agRs(const char* text) { return *dao::Currency::parse(text); }

std::string agShown(QWidget* d, const char* box) { return child<QLineEdit>(d, box)->text().toStdString(); }

// What one opening of the dialog came to.
struct AgOutcome {
    // Openings and hand-overs are counted, not flagged, so that a second one would show.
    int opened = 0;
    int handed = 0;  // ProcessOver raised
    std::optional<CertificateRun> run;
    bool leftOpen = false;  // still up when the user was done
};

// The user's entries for a run; a field left empty is not typed.
struct AgEntry {
    // Tests fill this by position: {"A", "101", "7", "55", "1000", "4"} is prefix A, certificates
    // from 101, book 7, receipts from 55, and four certificates of 1000.
    QString prefix, certFrom, bookNo, receiptFrom, value, count;
};

// Types the run in a fixed order with the count last. An empty field leaves its box untouched,
// which differs from typing "0". The final change of focus matters because the dialog works its
// figures out when a box is left, not while it is being typed in.
void agFill(QDialog* d, const AgEntry& e)
{
    if (!e.prefix.isEmpty()) type(d, "txtCertPrefix", e.prefix);
    if (!e.certFrom.isEmpty()) type(d, "mhiCertFrom", e.certFrom);
    if (!e.bookNo.isEmpty()) type(d, "txtBookNo", e.bookNo);
    if (!e.receiptFrom.isEmpty()) type(d, "mhiRectFrom", e.receiptFrom);
    if (!e.value.isEmpty()) choose(d, "qdbAmount", e.value);
    if (!e.count.isEmpty()) type(d, "mhiCount", e.count);
    // The box typed last is left as the user leaves it, for the box after it.
    child<QLineEdit>(d, "mhiTotAmt")->setFocus();
}

class AutoGenTest : public masters::testing::MastersTest {
protected:
    void TearDown() override
    {
        // Form registrations are kept by the shell, not by the test, so they are taken out after
        // each test, also where none were made.
        for (const std::string& n : nscKvpFormNames()) shell::unregisterForm(n);
        MastersTest::TearDown();
    }

    // Opens the dialog as the purchase form does and lets `user` work it.
    static AgOutcome open(const char* amount, const char* distributed, const std::function<void(QDialog*)>& user)
    {
        AgOutcome out;
        // Takes the place of the modal loop: the user's steps run inside the call to Menu, and the
        // dialog's result is returned as if the loop had ended.
        masters::setModalRunner([&](QDialog* d) {
            ++out.opened;
            d->show();
            // Qt gives keyboard focus only within the active window, and the dialog's figures
            // depend on boxes gaining and losing it.
            QApplication::setActiveWindow(d);
            user(d);
            // Read before the dialog is rejected below, as afterwards it would be hidden in every
            // case.
            out.leftOpen = d->isVisible();
            if (out.leftOpen) d->reject();
            return d->result();
        });
        frmNKIAutoGen dialog;
        // The handler writes to out, which is declared before the dialog and so outlives it.
        QObject::connect(&dialog, &frmNKIAutoGen::ProcessOver, &dialog, [&out](const CertificateRun& r) {
            ++out.handed;
            out.run = r;
        });
        // Returns only after the runner has finished, so out is complete by the next line.
        dialog.Menu(agRs(amount), agRs(distributed));
        return out;
    }
};

TEST_F(AutoGenTest, ItOpensOnThePurchasesAmountsWithItsCaptions)
{
    const AgOutcome out = open("5000", "1000", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), "Auto Generate NSC/KVP");
        EXPECT_EQ(child<QGroupBox>(d, "fraExisting")->title().toStdString(), "Existing Details");
        EXPECT_EQ(child<QGroupBox>(d, "fraNewEntry")->title().toStdString(), "New Entry");
        const std::vector<std::pair<const char*, const char*>> labels{
            {"mhiNKAmt", "Total Denomination                    Amount"},
            {"mhiDistedAmt", "Existing Amount"},
            {"txtCertPrefix", "Certi. No Prefix"},
            {"mhiCertFrom", "Certi. No From"},
            {"mhiCertUpto", "Certi. No Upto"},
            {"mhiRectFrom", "Receipt No From"},
            {"mhiRectUpto", "Receipt No Upto"},
            {"qdbAmount", "Value of Each"},
            {"mhiCount", "No of Certificate"},
            {"mhiTotAmt", "Total Value"},
            {"txtBookNo", "Book No"},
            {"mhiLeftAmt", "Amount due to Distribute"},
        };
        // The captions are reached through the form's own fields(), which QDialog does not have.
        auto* form = static_cast<frmNKIAutoGen*>(d);
        for (const auto& [box, caption] : labels) {
            // A fatal assertion here ends only the lambda; it keeps the next line from using a
            // null label.
            ASSERT_NE(form->fields().label(box), nullptr) << box;
            EXPECT_EQ(form->fields().label(box)->text().toStdString(), caption) << box;
        }
        EXPECT_EQ(child<QLabel>(d, "lblTimes")->text().toStdString(), "*");
        EXPECT_EQ(child<QLabel>(d, "lblEquals")->text().toStdString(), "=");
        EXPECT_EQ(child<QLabel>(d, "lblChequeNote")->text().toStdString(),
                  "** In case of Cheque, a single Receipt will be Issued.");
        EXPECT_EQ(child<QPushButton>(d, "cmdOk")->text().toStdString(), "       &Ok");
        EXPECT_EQ(child<QPushButton>(d, "cmdCancel")->text().toStdString(), "       &Cancel");
        // The amounts handed in, and what is left of them before any run.
        EXPECT_EQ(agShown(d, "mhiNKAmt"), "5000");
        EXPECT_EQ(agShown(d, "mhiDistedAmt"), "1000");
        EXPECT_EQ(agShown(d, "mhiTotAmt"), "0");
        // 5000 less the 1000 already there, with a run that still totals 0.
        EXPECT_EQ(agShown(d, "mhiLeftAmt"), "4000");
        EXPECT_EQ(agShown(d, "mhiCertUpto"), "0");
        EXPECT_EQ(agShown(d, "mhiRectUpto"), "0");
        // Worked out, never typed.
        for (const char* worked : {"mhiNKAmt", "mhiDistedAmt", "mhiCertUpto", "mhiRectUpto", "mhiTotAmt", "mhiLeftAmt"})
            EXPECT_TRUE(child<QLineEdit>(d, worked)->isReadOnly()) << worked;
        // The certificate values of the code list, without its new-entry row.
        std::vector<std::string> offered;
        for (const widgets::QDBCombo::Row& r : child<widgets::QDBCombo>(d, "qdbAmount")->rows())
            offered.push_back(r.name.toStdString());
        // Sorted as text, which puts "10000" before "500". This checks which values are offered;
        // the order they are offered in has its own test.
        std::sort(offered.begin(), offered.end());
        EXPECT_EQ(offered, (std::vector<std::string>{"100", "1000", "10000", "500", "5000", "50000"}));
    });
    // Without this the checks in the lambda could seem to pass by never having run.
    EXPECT_EQ(out.opened, 1);
    EXPECT_EQ(out.handed, 0);
}

TEST_F(AutoGenTest, TheFiguresFollowTheRunAsItIsTyped)
{
    struct Case {
        const char* what;
        const char* amount;
        const char* distributed;
        AgEntry entry;
        const char *total, *left, *certUpto, *receiptUpto;
    };
    // A last number is the first plus how many there are, less one: four certificates from 101 end
    // at 104, and two receipts from 10 end at 11. With no value chosen no receipt is counted, so
    // 20 gives 19. A count of 0 is apart: both last numbers show 0, not 100 and 54. Going over the
    // amount is only shown while typing: 5000 - 4000 - 2000 = -1000.
    const std::vector<Case> cases{
        {"four of 1000 from 101, receipts from 55", "5000", "1000", {"A", "101", "7", "55", "1000", "4"},
         "4000", "0", "104", "58"},
        {"three of 5000 need two receipts", "20000", "0", {"", "1", "", "10", "5000", "3"}, "15000", "5000", "3",
         "11"},
        {"twenty of 100 need two receipts", "2000", "0", {"", "1", "", "10", "100", "20"}, "2000", "0", "20", "11"},
        {"more than is left", "5000", "4000", {"", "1", "", "1", "1000", "2"}, "2000", "-1000", "2", "2"},
        {"no value chosen: one receipt less than the first", "5000", "1000", {"", "1", "", "20", "", "3"}, "0",
         "4000", "3", "19"},
        {"no count", "5000", "0", {"", "101", "", "55", "1000", "0"}, "0", "5000", "0", "0"},
        {"256 of 50000 on 256 receipts", "12800000", "0", {"K", "1", "", "1000", "50000", "256"}, "12800000", "0",
         "256", "1255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new dialog, so no figure is carried over from the one before.
        open(c.amount, c.distributed, [&](QDialog* d) {
            agFill(d, c.entry);
            EXPECT_EQ(agShown(d, "mhiTotAmt"), c.total);
            EXPECT_EQ(agShown(d, "mhiLeftAmt"), c.left);
            EXPECT_EQ(agShown(d, "mhiCertUpto"), c.certUpto);
            EXPECT_EQ(agShown(d, "mhiRectUpto"), c.receiptUpto);
        });
    }
}

TEST_F(AutoGenTest, OnlyLeavingTheRunsOwnBoxesWorksTheFiguresOut)
{
    open("5000", "0", [](QDialog* d) {
        type(d, "mhiCount", "2");
        type(d, "txtBookNo", "9");  // the count left
        // The count has been left but there is no first number yet, so the last shows 0 and not 0
        // + 2 - 1 = 1.
        EXPECT_EQ(agShown(d, "mhiCertUpto"), "0");
        type(d, "mhiCertFrom", "30");
        // Going into the count leaves the first number, and that works the figures out while the
        // count is still 2: 30 + 2 - 1 = 31.
        type(d, "mhiCount", "3");
        // Still in the count: it has not been left.
        EXPECT_EQ(agShown(d, "mhiCertUpto"), "31");
        type(d, "txtCertPrefix", "Q");
        // The count has now been left, so its 3 is used: 30 + 3 - 1 = 32.
        EXPECT_EQ(agShown(d, "mhiCertUpto"), "32");
        // Typing the prefix or the book number works nothing out.
        type(d, "txtBookNo", "10");
        EXPECT_EQ(agShown(d, "mhiCertUpto"), "32");
    });
}

TEST_F(AutoGenTest, OkHandsTheRunBackAndCloses)
{
    // Two answers are queued that no question should use; the message count below shows that none
    // was asked.
    answers.yes().yes();
    const AgOutcome out = open("5000", "1000", [](QDialog* d) {
        // The spaces around the prefix and the book number are there to be trimmed: the run comes
        // back with "A" and "7".
        agFill(d, {"  A ", "101", " 7 ", "55", "1000", "4"});
        click(d, "cmdOk");
        // The shared pointer must not go on naming a box of a dialog that has closed.
        EXPECT_EQ(ui::gctlLastFocus(), nullptr);
    });
    EXPECT_EQ(answers.count(), 0u) << "a run that is whole asks nothing";
    EXPECT_FALSE(out.leftOpen);
    // Fatal, because the run read next is only filled when the signal was raised.
    ASSERT_EQ(out.handed, 1);
    const CertificateRun& r = *out.run;
    EXPECT_EQ(r.count, 4);
    EXPECT_EQ(r.value.toString(), "1000");
    EXPECT_EQ(r.bookNo, "7");
    EXPECT_EQ(r.receiptFrom, 55);
    EXPECT_EQ(r.receiptUpto, 58);
    EXPECT_EQ(r.prefix, "A");
    EXPECT_EQ(r.certFrom, 101);
}

TEST_F(AutoGenTest, ARunOfNoCertificatesIsStillHandedBack)
{
    const AgOutcome out = open("5000", "0", [](QDialog* d) {
        // The book and receipt numbers are given, so no question comes up; the first certificate
        // number and the value are left out and come back as 0.
        agFill(d, {"", "", "3", "8", "", "0"});
        click(d, "cmdOk");
    });
    ASSERT_EQ(out.handed, 1);
    EXPECT_EQ(out.run->count, 0);
    EXPECT_EQ(out.run->value.toString(), "0");
    EXPECT_EQ(out.run->certFrom, 0);
    EXPECT_EQ(out.run->receiptFrom, 8);
    // With a count of 0 the last receipt is 0, even though the first one is 8.
    EXPECT_EQ(out.run->receiptUpto, 0);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(AutoGenTest, ARunOf12800000OrMoreIsCountedNotFailed)
{
    const AgOutcome out = open("20000000", "0", [](QDialog* d) {
        // 300 certificates of 50000 make 15000000, which leaves 5000000 of the 20000000. They take
        // 300 receipts, so counting from 1 the last is 300.
        agFill(d, {"K", "1", "B1", "1", "50000", "300"});
        EXPECT_EQ(agShown(d, "mhiTotAmt"), "15000000");
        EXPECT_EQ(agShown(d, "mhiLeftAmt"), "5000000");
        click(d, "cmdOk");
    });
    ASSERT_EQ(out.handed, 1);
    EXPECT_EQ(out.run->count, 300);
    EXPECT_EQ(out.run->receiptUpto, 300);
}

TEST_F(AutoGenTest, EachRefusalAndQuestionKeepsTheDialogOpenWithNothingHandedBack)
{
    struct Case {
        const char* what;
        const char* distributed;
        AgEntry entry;
        std::vector<int> replies;
        std::vector<std::string> asked;  // "title | text"
        bool handed;
    };
    const std::string more = "Kalvo Dunet | Distributed Amount is More than Denomination";
    const std::string book = "Are you sure?? | Book No is Empty!!Continue";
    const std::string receipt = "Are you sure?? | Receipt No is Empty!!Continue";
    using widgets::msgbox::No;
    using widgets::msgbox::Yes;
    // The purchase is of 5000 and each run is one certificate of 1000, so 4500 already there is
    // too much and 4000 fits exactly. The amount is checked first, then the book number, then the
    // receipt number. A refusal or a No ends it there, which is why the second row gets one
    // message although both numbers are missing.
    const std::vector<Case> cases{
        {"more than is left", "4500", {"A", "1", "7", "5", "1000", "1"}, {}, {more}, false},
        {"more than is left, before any question", "4500", {"", "1", "", "", "1000", "1"}, {}, {more}, false},
        {"no book number, No", "0", {"A", "1", "", "5", "1000", "1"}, {No}, {book}, false},
        {"no book number, Yes", "0", {"A", "1", "", "5", "1000", "1"}, {Yes}, {book}, true},
        {"no receipt number, No", "0", {"A", "1", "7", "", "1000", "1"}, {No}, {receipt}, false},
        {"no receipt number, Yes", "0", {"A", "1", "7", "", "1000", "1"}, {Yes}, {receipt}, true},
        {"neither, No to the first", "0", {"A", "1", "", "", "1000", "1"}, {No}, {book}, false},
        {"neither, Yes then No", "0", {"A", "1", "", "", "1000", "1"}, {Yes, No}, {book, receipt}, false},
        {"neither, Yes to both", "0", {"A", "1", "", "", "1000", "1"}, {Yes, Yes}, {book, receipt}, true},
        {"exactly all of it is fine", "4000", {"A", "1", "7", "5", "1000", "1"}, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder is shared by all the cases, so the last one's messages and replies are
        // cleared.
        answers.clear();
        // The replies must be queued before OK is clicked, as the questions come up during the
        // click.
        for (int reply : c.replies) answers.answer(reply);
        std::vector<std::string> entries;
        const AgOutcome out = open("5000", c.distributed, [&](QDialog* d) {
            agFill(d, c.entry);
            click(d, "cmdOk");
            // What the user typed is all still there.
            if (d->isVisible()) entries = {agShown(d, "txtCertPrefix"), agShown(d, "mhiCertFrom"), agShown(d, "mhiCount")};
        });
        std::vector<std::string> asked;
        for (const widgets::Message& m : answers.messages()) asked.push_back(m.title + " | " + m.text);
        EXPECT_EQ(asked, c.asked);
        if (!answers.messages().empty() && c.asked.front() == more) {
            EXPECT_EQ(answers.messages().front().style, widgets::msgbox::OKOnly);
        }
        // No reply may be left over: one that was never used would mean a question was skipped.
        EXPECT_EQ(answers.pending(), 0u);
        EXPECT_EQ(out.handed, c.handed ? 1 : 0);
        EXPECT_EQ(out.leftOpen, !c.handed);
        if (!c.handed) {
            // Every refused case starts at certificate 1 and has a count of 1, so only the prefix
            // differs from row to row.
            EXPECT_EQ(entries, (std::vector<std::string>{c.entry.prefix.toStdString(), "1", "1"}));
        }
    }
}

// The values are offered by amount, not as text ("10000" before "500").
TEST_F(AutoGenTest, TheValuesAreOfferedInRisingOrder)
{
    std::vector<std::string> offered;
    open("5000", "0", [&](QDialog* d) {
        auto* values = child<widgets::QDBCombo>(d, "qdbAmount");
        // Read from the opened list, as the user sees it, because this test is about order.
        values->openList();
        for (int i = 0; i < values->list()->count(); ++i) offered.push_back(values->list()->text(i).toStdString());
        values->closeList();
    });
    EXPECT_EQ(offered, (std::vector<std::string>{"100", "500", "1000", "5000", "10000", "50000"}));
}

TEST_F(AutoGenTest, CancelAndTheCloseBoxHandNothingBack)
{
    for (bool byCloseBox : {false, true}) {
        SCOPED_TRACE(byCloseBox ? "close box" : "Cancel");
        const AgOutcome out = open("5000", "0", [&](QDialog* d) {
            // A run that OK would accept without a question, so that the way of closing is the
            // sole reason nothing is handed back.
            agFill(d, {"A", "1", "7", "5", "1000", "2"});
            // Makes the null check after closing mean something: a box of this dialog was the last
            // focused one until then.
            ASSERT_NE(ui::gctlLastFocus(), nullptr);
            if (byCloseBox)
                d->close();
            else
                click(d, "cmdCancel");
            // Gone, it is no longer the shared last-focused control's window.
            EXPECT_EQ(ui::gctlLastFocus(), nullptr);
        });
        EXPECT_EQ(out.opened, 1);
        EXPECT_FALSE(out.leftOpen);
        EXPECT_EQ(out.handed, 0);
        EXPECT_EQ(answers.count(), 0u);
    }
}

TEST_F(AutoGenTest, TheFormTableOpensItWithTheAmountsItIsGiven)
{
    registerForms();
    std::vector<std::string> shown;
    // Here the shell makes the dialog, so open() cannot be used. This runner only reads the boxes
    // and answers Rejected, without showing the dialog.
    masters::setModalRunner([&](QDialog* d) {
        shown = {d->objectName().toStdString(), agShown(d, "mhiNKAmt"), agShown(d, "mhiDistedAmt"),
                 agShown(d, "mhiLeftAmt")};
        return QDialog::Rejected;
    });
    // The amounts travel as variants to the method named "Menu": 7500 less 2500 leaves the 5000
    // expected below.
    ASSERT_TRUE(shell::openForm("frmNKIAutoGen", {"Menu", {dao::Variant(agRs("7500")), dao::Variant(agRs("2500"))}}));
    EXPECT_EQ(shown, (std::vector<std::string>{"frmNKIAutoGen", "7500", "2500", "5000"}));
}

}  // namespace
}  // namespace kd::schemes::nsckvp
