#pragma once
// What the tests of a scheme's account view share: the view's Menu choice
// as the menus give it, a stand-in for the form Zoom opens by name, and the
// views a launcher left open.

#include "browse_rows.h"
#include "form_keys.h"

#include <masters/account_view.h>
#include <shell/forms.h>

#include <dao/value.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kd::masters::testing {

// Menu(client flag, client or family, date flag, from, upto, view type).
inline AccountViewChoice viewMenu(bool client, int code, bool dated, dao::Variant from, dao::Variant upto, int type)
{
    AccountViewChoice s;
    s.takeMenu(client, code, dated, from, upto, static_cast<std::uint8_t>(type));
    return s;
}
inline AccountViewChoice viewAll() { return viewMenu(false, 0, false, 0, 0, AccountViewChoice::kSubscriber); }

// A form registered under `name` for as long as this lives: each opening is
// recorded as "Method argument..." (each a number) and shows a window of that name, open
// until close().
class RecordingForm {
public:
    explicit RecordingForm(std::string name) : name_(std::move(name))
    {
        shell::registerForm(name_, [this](const shell::FormCall& c) {
            std::string call = c.method;
            for (const dao::Variant& a : c.args) call += " " + std::to_string(a.toLong());
            calls.push_back(call);
            auto* f = new QWidget;
            f->setObjectName(QString::fromStdString(name_));
            shell::addChild(f);
            form = f;
        });
    }
    ~RecordingForm() { shell::unregisterForm(name_); }
    RecordingForm(const RecordingForm&) = delete;
    RecordingForm& operator=(const RecordingForm&) = delete;

    // The form closes, as its user would, and is gone.
    void close()
    {
        ASSERT_TRUE(form);
        form->close();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    std::vector<std::string> calls;
    QPointer<QWidget> form;

private:
    std::string name_;
};

// The column headings, in order.
inline std::vector<std::string> headings(ui::BrowseWindow& w)
{
    std::vector<std::string> out;
    for (int c = 0; c < w.model()->columnCount(); ++c)
        out.push_back(w.model()->headerData(c, Qt::Horizontal).toString().toStdString());
    return out;
}

// The keys after the user marks `marked` (none: no column) and presses
// `button` (cmdAscen, cmdDesc).
inline std::vector<long> keysSortedBy(ui::BrowseWindow& w, std::vector<int> marked, const char* button)
{
    w.model()->setMarkedColumns(std::move(marked));
    click(&w, button);
    return keys(w);
}

// A column marked and a sort button pressed, and the keys it lists.
struct SortCase {
    int column;
    const char* button;
    std::vector<long> ids;
};
inline void expectSorts(ui::BrowseWindow& w, const std::vector<SortCase>& cases)
{
    for (const SortCase& c : cases) EXPECT_EQ(keysSortedBy(w, {c.column}, c.button), c.ids) << c.column << " " << c.button;
}

// A double click on row `row`, as the window system gives it: a click, then the double click.
inline void doubleClickRow(ui::BrowseWindow& w, int row)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QPoint at = w.grid()->visualRect(w.model()->index(row, 1)).center();
    QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w.grid()->viewport(), Qt::LeftButton, {}, at);
}

// The view waits on the form a zoom opened (`fake`'s calls now `calls`):
// disabled while it is open, usable once it closes.
inline void zoomWaitsOnTheForm(ui::BrowseWindow& w, RecordingForm& fake, const std::vector<std::string>& calls)
{
    EXPECT_EQ(fake.calls, calls);
    EXPECT_FALSE(w.isEnabled());
    fake.close();
    EXPECT_TRUE(w.isEnabled());
}

// The account view of type V over a holder with no account (`holder`):
// Zoom is off, opens nothing of the form `formName` and leaves the view
// usable.
template <class V>
void expectZoomOnAnEmptyListOpensNothing(const std::string& formName, int holder)
{
    RecordingForm fake(formName);
    V w(viewMenu(true, holder, false, dao::Null, dao::Null, 0));
    w.show();
    EXPECT_FALSE(w.cmdZoom()->isEnabled());
    EXPECT_FALSE(w.Zoom());
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_TRUE(w.isEnabled());
}

// The views of type V open as windows of their own.
template <class V>
std::vector<V*> openViews()
{
    std::vector<V*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<V*>(w)) out.push_back(v);
    return out;
}

}  // namespace kd::masters::testing
