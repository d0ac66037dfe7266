#pragma once
// The K792 pane's window (families 7, 8, 25 and 32).

#include "panes/PropertiesPane.h"

class CPropertiesPane_K792 : public CPropertiesPane {
    Q_OBJECT
  public:
    explicit CPropertiesPane_K792(QWidget* parent = nullptr);
};
