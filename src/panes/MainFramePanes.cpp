// The settings panes built on the pane engine: their windows are made when
// their docking pane is first shown, and the reply handlers' refresh
// reaches them through m_fillProperties.

#include "app/MainFrame.h"
#include "app/ResourceIds.h"
#include "panes/PropertiesPane.h"

void CMainFrame::RegisterPropertyPanes() {
    PaneManager().SetFactory(IDP_SETUP_VR536,
                             [](QWidget* parent) { return new CPropertiesPane_VR536(parent); });
    PaneManager().SetFactory(IDP_SETUP_K617,
                             [](QWidget* parent) { return new CPropertiesPane_K617(parent); });
    RegisterWifiAndChannelSetup();
    m_fillProperties = [this](int id, bool connected) {
        // A pane not shown yet has no window: nothing to refresh.
        if (auto* pane = qobject_cast<CPropertiesPane*>(PaneManager().Window(id)))
            pane->FillProperties(connected);
    };
}
