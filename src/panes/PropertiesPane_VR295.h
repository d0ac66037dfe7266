#pragma once
// The three panes of the basic layout: VR295 (families 2, 3), the USB-disk
// logger (family 23) and K468T2 (family 16).

#include "panes/PropertiesPane.h"

// Write on the VR295 and USB-disk panes chooses the USB-disk or the serial
// path.
class CPropertiesPane_VR295 : public CPropertiesPane {
    Q_OBJECT
  public:
    explicit CPropertiesPane_VR295(QWidget* parent = nullptr);

  protected:
    CPropertiesPane_VR295(const PaneTable& table, QWidget* parent);

  private:
    void OnWriteSettings();
};

class CPropertiesPane_PDFDATA : public CPropertiesPane_VR295 {
    Q_OBJECT
  public:
    explicit CPropertiesPane_PDFDATA(QWidget* parent = nullptr);
};

class CPropertiesPane_K468T2 : public CPropertiesPane {
    Q_OBJECT
  public:
    explicit CPropertiesPane_K468T2(QWidget* parent = nullptr);
};
