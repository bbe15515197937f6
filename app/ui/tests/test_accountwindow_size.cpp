// A window of its own takes the size of the view it shows: the account at
// the size its fields ask for, the list back at the size it had, whichever
// of the two is the larger and whichever goes first.
#include "account_window_fixture.h"

#include <ui/fitform.h>

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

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

// Names that differ only in their number show whole in the list, in a window
// of its own or one framed in the main window; a longer one read by a refill
// widens the column again, and the window grows with its columns but never
// past the main window's area.
TEST_F(AccountWindowTest, LongSubscriberNamesShowWholeAndTheWindowGrowsWithinTheArea)
{
    addIndividual(21, "Sunita Verma 12144");
    addIndividual(22, "Sunita Verma 12145");
    addIndividual(23, "Anita Bose 12 Khandelwal Nagar");
    for (const auto& [id, client, no] : {std::tuple{20, 21, "S-20"}, std::tuple{21, 22, "S-21"}})
        gdbPos.execute("INSERT INTO Acnt VALUES (?, ?, ?, 3, ?, ?, 0)", dao::opt::None,
                       {id, client, no, dao::Currency::fromWhole(100), dao::Date::fromYmd(2023, 4, 1)});
    const QString later = "Anita Bose 12 Khandelwal Nagar";
    const struct {
        const char* what;
        int mainWidth;  // 0: a window of its own
    } cases[] = {
        {"a window of its own", 0},
        {"framed in a wide main window", 1280},
        {"framed in a narrow main window", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gdbPos.execute("DELETE FROM Acnt WHERE Acnt_Id = 22");
        std::unique_ptr<QMainWindow> main;
        QMdiArea* area = nullptr;
        QMdiSubWindow* frame = nullptr;
        if (c.mainWidth == 0) {
            open(desc());
        } else {
            main = std::make_unique<QMainWindow>();
            area = new QMdiArea;
            main->setCentralWidget(area);
            main->resize(c.mainWidth, 700);
            main->show();
            w = new Window(desc());
            frame = ui::addFramed(area, w);
            frame->show();
        }
        for (int k = 0; k < 3; ++k) QApplication::processEvents();
        ui::BrowseGrid* g = grid();
        const QFontMetrics fm(g->font());
        // The text and a cell's margins either side.
        const auto shownWhole = [&](const QString& text) {
            for (int r = 0; r < g->rowCount(); ++r)
                if (g->item(r, 0)->text() == text) return g->columnWidth(0) >= fm.horizontalAdvance(text) + 6;
            ADD_FAILURE() << "not listed: " << text.toStdString();
            return false;
        };
        EXPECT_TRUE(shownWhole("Sunita Verma 12144"));
        EXPECT_TRUE(shownWhole("Sunita Verma 12145"));

        // A longer name read by a refill.
        gdbPos.execute("INSERT INTO Acnt VALUES (22, 23, 'B-22', 3, ?, ?, 0)", dao::opt::None,
                       {dao::Currency::fromWhole(100), dao::Date::fromYmd(2023, 4, 1)});
        const int before = c.mainWidth ? frame->width() : w->width();
        w->refill();
        for (int k = 0; k < 3; ++k) QApplication::processEvents();
        EXPECT_TRUE(shownWhole(later));
        const int after = c.mainWidth ? frame->width() : w->width();
        EXPECT_GE(after, before) << "never shrinks";
        if (c.mainWidth == 400) {
            // Too wide for the area: the frame stops at its edge, the list scrolls.
            EXPECT_LE(frame->x() + frame->width(), area->viewport()->width());
            EXPECT_GT(g->horizontalHeader()->length(), g->viewport()->width());
        } else {
            EXPECT_GE(g->viewport()->width(), g->horizontalHeader()->length()) << "the window grew to its columns";
            if (frame) {
                EXPECT_LE(frame->x() + frame->width(), area->viewport()->width());
            }
        }
        EXPECT_EQ(answers.count(), 0u);
        if (frame) {
            delete frame;  // and the window in it
            w = nullptr;
        } else {
            delete w;
            w = nullptr;
        }
    }
}

}  // namespace
}  // namespace kd::test
