/*
 * Gives an existing list window its object names, texts and hidden parts from a BrowseLook; an
 * empty string leaves what the window has, and the shown flags only hide, never show.
 */
#include <ui/browse_look.h>

#include <ui/browseview.h>

#include <QPushButton>

namespace kd::ui {

namespace {

void lookNameAndText(QPushButton* b, const QString& name, const QString& text)
{
    if (!name.isEmpty()) b->setObjectName(name);
    if (!text.isEmpty()) b->setText(text);
}

}  // namespace

BrowseWindow* dressBrowse(BrowseWindow* w, const BrowseLook& look)
{
    if (!look.window.isEmpty()) w->setObjectName(look.window);
    if (!look.caption.isEmpty()) w->setWindowTitle(look.caption);
    if (!look.grid.isEmpty()) w->grid()->setObjectName(look.grid);
    // A window may have no panel; its name is then passed over.
    if (!look.panel.isEmpty() && w->panel()) w->panel()->setObjectName(look.panel);
    lookNameAndText(w->cmdZoom(), look.zoomName, look.zoomText);
    lookNameAndText(w->cmdRefresh(), look.refreshName, look.refreshText);
    lookNameAndText(w->cmdClose(), look.closeName, look.closeText);
    if (!look.zoomShown) w->cmdZoom()->hide();
    if (!look.refreshShown) w->cmdRefresh()->hide();
    if (!look.totalsShown) w->totals()->hide();
    // The same window, so a call can wrap its creation.
    return w;
}

}  // namespace kd::ui
