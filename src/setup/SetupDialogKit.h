#pragma once
// Building blocks of the setup dialogs: controls carrying their template's
// control ids (so the language file can translate them), placed by Qt
// layouts so every text shows whole in any language and at any scale; and
// the one way a dialog tells values it cannot send.

#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QString>

#include <initializer_list>
#include <vector>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// Sizes in dialog units of the dialog's font size (8 or 10), in pixels.
QSize SetupSize(QSize dlu, int fontPoints);
// A button at least as large as its template's; wider when its text needs.
QPushButton* SetupButton(QWidget* parent, const QString& text, int id, QSize dlu, int fontPoints,
                         const char* icon = nullptr);
// An edit and a combo box at least as wide as their template's, at their
// natural height.
QLineEdit* SetupEdit(QWidget* parent, int id, int dluWidth, int fontPoints);
QComboBox* SetupCombo(QWidget* parent, int id, int dluWidth, int fontPoints);
// Labels are numbered in the language file in the order they are made
// (depth first through the groups): make them in the template's order.
QLabel* SetupLabel(QWidget* parent, const QString& text);
QGroupBox* SetupGroup(QWidget* parent, const QString& title);

// Names the dialog, sets its title and font.
void SetupFrame(QDialog* dialog, const char* objectName, const QString& title, int fontPoints);
// Buttons side by side, centred.
QHBoxLayout* SetupButtonRow(std::initializer_list<QPushButton*> buttons);
// Buttons spread evenly across the row.
QHBoxLayout* SpreadButtonRow(std::initializer_list<QPushButton*> buttons);
// The dialog takes the size its layout needs, never less.
void SetupFixedLayout(QLayout* layout);

// One warning listing every refused value; nothing when there is none.
// True when something was refused.
bool TellRefused(QWidget* parent, const std::vector<QString>& refused);

// The text of a numeric key, shown in a message box with an OK button.
void TellResult(QWidget* parent, const QString& text, bool success);

// A setup dialog the reply handlers reach through its gInfo pointer: the
// pointer names it while it runs and nothing after, so a reply that comes
// late goes nowhere.
class CSetupDialog : public QDialog {
    Q_OBJECT
  public:
    // Runs the dialog, published while it runs.
    int DoModal();

  protected:
    CSetupDialog(QPointer<QObject>& published, QWidget* parent) : QDialog(parent), m_published(published) {}
    // Before the dialog shows: icons, lists, texts of the language file.
    virtual void OnInitDialog() = 0;

  private:
    QPointer<QObject>& m_published;
};

// The icons of a dialog's Read, Write and Cancel buttons.
void SetupActionIcons(QPushButton* read, QPushButton* write, QPushButton* cancel);
