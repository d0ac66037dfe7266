#pragma once
// A small modal choice between a logger's automatic ("Auto") and manual
// ("Manu") records, with a third button that leaves; the download and
// delete questions differ only in their texts, ids and layout.

#include <QDialog>
#include <QRect>

class QPushButton;

class CModeChoiceDlg : public QDialog {
    Q_OBJECT
  public:
    struct Layout {
        const char* section; // language-file section and object name
        const char* title;
        const char* note;     // text above the buttons, or nullptr
        QRect noteRect;       // in dialog units
        const char* exitText; // "Exit" or "Cancel"
        const char* modeIcon; // resource path of the Auto/Manu icon
        int autoId;
        int manuId;
        QRect size;       // dialog size in dialog units
        QRect buttons[3]; // Auto, Manu, Exit in dialog units
    };

    CModeChoiceDlg(const Layout& layout, QWidget* parent);

    // autoId, manuId, or 2 (IDCANCEL) for the third button, Esc and the close box.
    int DoModal();
    void OnInitDialog();

    QPushButton* m_btnAuto = nullptr;
    QPushButton* m_btnManu = nullptr;
    QPushButton* m_btnCancel = nullptr;

  public slots:
    void reject() override;

  private:
    Layout m_layout;
};
