/*
 * Binds the shared pane to the K792 table and adds nothing.
 */
#include "panes/PropertiesPane_K792.h"

#include "panes/PaneTable_K792.h"

CPropertiesPane_K792::CPropertiesPane_K792(QWidget* parent) : CPropertiesPane(PaneTable_K792(), parent) {}
