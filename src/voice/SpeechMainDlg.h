#pragma once
// The hidden wake-up dialog: runs the second recogniser with the wake-up
// words. Nothing in the program reacts to them; its events are read and
// dropped so they never pile up.

#include <QDialog>

class CSREngine;

class CSpeechMainDlg : public QDialog {
    Q_OBJECT
  public:
    CSpeechMainDlg(CSREngine& engine, QWidget* parent = nullptr);
    ~CSpeechMainDlg() override;

    // False when the recogniser or its grammar could not be set up; the
    // dialog stays hidden either way.
    bool OnInitDialog();
    // Reads and drops the queued events; 0.
    int OnSpeechRecognized();

  private:
    CSREngine& m_engine;
};
