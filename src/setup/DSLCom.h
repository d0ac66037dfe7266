#pragma once
// The COM port dialog: lists the serial ports a logger may sit on and
// stores the chosen port's number in m_comPort as soon as the choice
// changes. OK and Exit both just close it.

#include "link/PortCatalog.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QPushButton;

class CDSLCom : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kMaxPorts = 65;

    explicit CDSLCom(QWidget* parent = nullptr);

    // Fills the list and runs the dialog; the result is of no interest.
    int DoModal();

    // Lists the ports: the stored port is selected when it is listed,
    // otherwise the last one, which then becomes the stored port. Without a
    // port the user is told so and nothing is selected.
    void ScanPorts();

    QComboBox* m_comboPort = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnExit = nullptr;
    std::vector<int> m_portNumbers; // the port number of each row
    // Where the ports come from (the machine's ports by default).
    std::function<std::vector<PortEntry>()> m_portSource;

  private:
    void OnSelChangePort(int row);
};
