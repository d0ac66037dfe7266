/*
 * Starts each pane from the first of its six tables; FillProperties may swap in a variant.
 */
#include "panes/PropertiesPane_GAS.h"

#include "panes/PaneTables.h"

CPropertiesPane_GAS::CPropertiesPane_GAS(QWidget* parent) : CPropertiesPane(PaneTable_GAS(), parent) {}

CPropertiesPane_DMP_V5::CPropertiesPane_DMP_V5(QWidget* parent)
    : CPropertiesPane(PaneTable_DMP_V5(), parent) {}
