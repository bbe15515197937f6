// A window of its own takes the size of the view it shows: the account at
// the size its fields ask for, the list back at the size it had, whichever
// of the two is the larger and whichever goes first.
#include "account_window_fixture.h"

namespace kd::test {
namespace {

// An account window whose detail is one payment box of the fields given.
class SizedWindow : public ui::AccountWindow {
public:
    SizedWindow(ui::AccountWindowDesc d, const ui::FormDesc& entry) : ui::AccountWindow(std::move(d))
    {
        placeAndFill({boxedSection("fraPay", entry, "Payment")});
    }
    void showView(bool detail) override
    {
        ui::AccountWindow::showView(detail);
        if (detail) okButton()->setEnabled(true);
    }
};

// The window's size once what it posted to itself is done, as it is painted.
QSize acwSettled(QWidget* w)
{
    QApplication::processEvents();
    return w->size();
}

// A size as read in a failure: width x height.
std::string acwWxH(QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }

TEST_F(AccountWindowTest, AWindowOfItsOwnTakesTheSizeOfTheViewOnShowAndBack)
{
    // A tall detail, wider than the list by its tick's caption; or one amount alone, smaller than the list.
    ui::FormDesc large;
    large.field("", "Amount", "mhrPaid", ui::EntryKind::Money);
    for (int i = 1; i <= 12; ++i) large.field("", "Remark " + std::to_string(i), "txtRemark" + std::to_string(i));
    large.field("", "Paid in cash at the counter of the head post office of the division", "chkCash",
                ui::EntryKind::Tick)
        .label("lblCash");
    ui::FormDesc small;
    small.field("", "Amount", "mhrPaid", ui::EntryKind::Money);
    const struct {
        const char* what;
        const ui::FormDesc& entry;
        bool detailLarger;
        ui::ViewSwap swap;
    } cases[] = {
        {"a larger account, the list out first", large, true, ui::ViewSwap::ListFirst},
        {"a larger account, the account in first", large, true, ui::ViewSwap::DetailFirst},
        {"a smaller account, the list out first", small, false, ui::ViewSwap::ListFirst},
        {"a smaller account, the account in first", small, false, ui::ViewSwap::DetailFirst},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gdbPos.execute("DELETE FROM Paid_Tran");
        widgets::RealBox* amount = nullptr;
        ui::AccountWindowDesc d = desc();
        d.viewSwap = c.swap;
        d.backText = "&Back";
        d.posting.refuse = [](std::int32_t) { return std::string(); };
        d.posting.post = [&amount](std::int32_t id) {
            gdbPos.execute("INSERT INTO Paid_Tran VALUES (?, ?)", dao::opt::None, {id, amount->currency()});
        };
        SizedWindow f(std::move(d), c.entry);
        amount = f.findChild<widgets::RealBox*>("mhrPaid");
        ASSERT_TRUE(amount);
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(f.isWindow());
        auto* list = f.findChild<ui::BrowseGrid*>("ssdbgAcInfo");
        const auto zoom = [&] {
            for (int r = 0; r < list->rowCount(); ++r)
                if (list->item(r, 1)->text() == "A-11") list->setCurrentCell(r, 0);
            QTest::mouseClick(f.findChild<QPushButton*>("cmdZoom"), Qt::LeftButton);
            ASSERT_TRUE(f.inDetail());
        };
        const QSize listed = acwSettled(&f);

        ASSERT_NO_FATAL_FAILURE(zoom());
        const QSize account = acwSettled(&f);
        EXPECT_EQ(acwWxH(account), acwWxH(f.sizeHint())) << "neither squeezed nor left with room empty";
        if (c.detailLarger) {
            EXPECT_GT(account.height(), listed.height());
            EXPECT_GT(account.width(), listed.width());
        } else {
            EXPECT_LT(account.height(), listed.height());
        }

        // Ok goes back to the list, at its size; the account opens at its own again.
        kd::test::typeInto(amount, "300");
        QTest::mouseClick(f.findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
        ASSERT_FALSE(f.inDetail());
        EXPECT_EQ(rows("SELECT * FROM Paid_Tran"), "11,300;");
        EXPECT_EQ(acwWxH(acwSettled(&f)), acwWxH(listed)) << "after Ok";
        ASSERT_NO_FATAL_FAILURE(zoom());
        EXPECT_EQ(acwWxH(acwSettled(&f)), acwWxH(account)) << "opened again";

        // Back, a change of view with nothing posted, does the same.
        QTest::mouseClick(f.findChild<QPushButton*>("cmdBack"), Qt::LeftButton);
        ASSERT_FALSE(f.inDetail());
        EXPECT_EQ(acwWxH(acwSettled(&f)), acwWxH(listed)) << "after Back";

        // A list sized by hand, larger or as small as it goes, is that size
        // again on the way back; the account opens at its own size from either.
        for (const QSize hand : {listed + QSize(60, 40), QSize(listed.width() - 60, listed.height() - 120)}) {
            f.resize(hand);
            const QSize byHand = acwSettled(&f);
            SCOPED_TRACE("list sized by hand to " + acwWxH(byHand));
            ASSERT_NO_FATAL_FAILURE(zoom());
            EXPECT_EQ(acwWxH(acwSettled(&f)), acwWxH(account));
            QTest::mouseClick(f.findChild<QPushButton*>("cmdBack"), Qt::LeftButton);
            EXPECT_EQ(acwWxH(acwSettled(&f)), acwWxH(byHand));
        }
        EXPECT_EQ(answers.count(), 0u);
    }
}

// A box the account widens, the window asked to fit at once takes the new
// width before any event: the frames around the box count it now, not at
// their next event.
TEST_F(AccountWindowTest, AnAccountsBoxWidenedFitsTheWindowAtOnce)
{
    class Widening : public SizedWindow {
    public:
        Widening(ui::AccountWindowDesc d, int width)
            : SizedWindow(std::move(d), ui::FormDesc()
                                            .section("", 2, ui::SectionDesc::Shape::Box, "fraAccount")
                                            .shown("Acnt_No", "A/c Number", "txtAcNo")
                                            .field("", "Amount", "mhrPaid", ui::EntryKind::Money)),
              width_(width)
        {
        }
        void showAccount() override
        {
            SizedWindow::showAccount();
            if (width_ > 0) field<QLineEdit>("txtAcNo")->setMinimumWidth(width_);
            fitView();
        }

    private:
        int width_;
    };
    for (const int width : {0, 450}) {
        SCOPED_TRACE("box widened to " + std::to_string(width));
        ui::AccountWindowDesc d = desc();
        d.backText = "&Back";
        Widening f(std::move(d), width);
        f.show();
        QApplication::setActiveWindow(&f);
        const auto zoom = [&] {
            f.findChild<ui::BrowseGrid*>("ssdbgAcInfo")->setCurrentCell(0, 0);
            QTest::mouseClick(f.findChild<QPushButton*>("cmdZoom"), Qt::LeftButton);
            ASSERT_TRUE(f.inDetail());
        };
        ASSERT_NO_FATAL_FAILURE(zoom());
        const QSize account = f.size();
        auto* box = f.field<QLineEdit>("txtAcNo");
        const int boxWidth = box->width();
        EXPECT_LE(box->mapTo(&f, QPoint(boxWidth, 0)).x(), f.width()) << "the box whole in the window";
        if (width == 0)
            EXPECT_LT(boxWidth, 450) << "the box's usual width";
        else
            EXPECT_GE(boxWidth, 450);
        EXPECT_EQ(acwWxH(account), acwWxH(f.sizeHint()));
        // Opened again, it is the same size: nothing of the first opening is left to come.
        QTest::mouseClick(f.findChild<QPushButton*>("cmdBack"), Qt::LeftButton);
        ASSERT_FALSE(f.inDetail());
        ASSERT_NO_FATAL_FAILURE(zoom());
        EXPECT_EQ(acwWxH(acwSettled(&f)), acwWxH(account));
    }
}

}  // namespace
}  // namespace kd::test
