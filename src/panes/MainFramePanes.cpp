// The settings panes built on the pane engine: their windows are made when
// their docking pane is first shown, and the reply handlers' refresh
// reaches them through m_fillProperties.

#include "app/MainFrame.h"
#include "app/ResourceIds.h"
#include "panes/PropertiesPane.h"
#include "panes/PropertiesPane_VR295.h"
#include "panes/PropertiesPane_K792.h"
#include "panes/PropertiesPane_GAS.h"

// Ties each settings pane id to a lambda that constructs its class, then sets the one hook that
// refreshes the panes. The id links the two steps: SetFactory files the class under it, and the
// hook looks the window up by it. A further pane class built this way needs its own entry here.
void CMainFrame::RegisterPropertyPanes() {
    PaneManager().SetFactory(IDP_SETUP_VR536,
                             [](QWidget* parent) { return new CPropertiesPane_VR536(parent); });
    PaneManager().SetFactory(IDP_SETUP_K617,
                             [](QWidget* parent) { return new CPropertiesPane_K617(parent); });
    PaneManager().SetFactory(IDP_SETUP_VR295,
                             [](QWidget* parent) { return new CPropertiesPane_VR295(parent); });
    PaneManager().SetFactory(IDP_SETUP_PDFDATA,
                             [](QWidget* parent) { return new CPropertiesPane_PDFDATA(parent); });
    PaneManager().SetFactory(IDP_SETUP_K468T2,
                             [](QWidget* parent) { return new CPropertiesPane_K468T2(parent); });
    PaneManager().SetFactory(IDP_SETUP_K247, [](QWidget* parent) { return new CPropertiesPane_K247(parent); });
    PaneManager().SetFactory(IDP_SETUP_K468T8,
                             [](QWidget* parent) { return new CPropertiesPane_K468T8(parent); });
    PaneManager().SetFactory(IDP_SETUP_VR263, [](QWidget* parent) { return new CPropertiesPane_VR263(parent); });
    PaneManager().SetFactory(IDP_SETUP_VR6291,
                             [](QWidget* parent) { return new CPropertiesPane_VR6291(parent); });
    PaneManager().SetFactory(IDP_SETUP_K792,
                             [](QWidget* parent) { return new CPropertiesPane_K792(parent); });
    // The tables that MakeTable builds for this pane and the next one carry the same two ids.
    PaneManager().SetFactory(IDP_SETUP_GAS, [](QWidget* parent) { return new CPropertiesPane_GAS(parent); });
    PaneManager().SetFactory(IDP_SETUP_DMP_V5,
                             [](QWidget* parent) { return new CPropertiesPane_DMP_V5(parent); });
    RegisterWifiAndChannelSetup();
    // The lambda captures this, so it may run only while the frame exists. qobject_cast gives null
    // both for an id without a window and for a window that is not a CPropertiesPane, so either
    // case is passed over silently.
    m_fillProperties = [this](int id, bool connected) {
        // A pane not shown yet has no window: nothing to refresh.
        if (auto* pane = qobject_cast<CPropertiesPane*>(PaneManager().Window(id)))
            pane->FillProperties(connected);
    };
}
