#pragma once
// The panes of the gas loggers: GAS (family 19, and family 21 after its
// 100-byte property reply) and DMP_V5 (family 24). Their items follow the
// connected logger's device code.

#include "panes/PropertiesPane.h"

class CPropertiesPane_GAS : public CPropertiesPane {
    Q_OBJECT
  public:
    explicit CPropertiesPane_GAS(QWidget* parent = nullptr);
};

class CPropertiesPane_DMP_V5 : public CPropertiesPane {
    Q_OBJECT
  public:
    explicit CPropertiesPane_DMP_V5(QWidget* parent = nullptr);
};
