#pragma once
// The voice prompt box: a small borderless box at the top right of the main
// frame with a microphone that starts and pauses listening and a text box
// with the recognised phrase and the program's answer. Its context menu
// hides or shows the text box and turns speech recognition off or on.

#include "base/PictureFiles.h"

#include <QPointer>
#include <QWidget>

#include <string>

class CSpeechMainDlg;
class CSREngine;
class QLabel;
class QMenu;
class QMovie;
class QPlainTextEdit;

inline constexpr int IDC_VOICE_ANSWER = 1019;
inline constexpr int IDC_VOICE_MIKE = 1168;

class CSpeechDlg : public QWidget {
    Q_OBJECT
  public:
    // engine: the recogniser whose listening the box starts and pauses.
    CSpeechDlg(CSREngine& engine, QWidget* parent);
    ~CSpeechDlg() override;

    void OnInitDialog();
    // 1 hides the text box; places the box in its parent by the table.
    void UpdatePosition(int hideText);
    void SetMikePicture(int state);
    void ClickMike();
    void ShowAnswerText(const std::string& text);

    void OnHideVoicePrompt();
    void OnShowVoicePrompt();
    void OnSpeechOff();
    void OnSpeechOn();
    // The sound devices lost or working again (the sound server went or came back).
    void OnCaptureChanged(bool works);
    void OnOutputChanged(bool works);
    // The menu commands by id (32940, 32941, 32944, 32945).
    void OnCommand(int id);

    // What tests and the frame look at.
    QPlainTextEdit* AnswerBox() const { return m_answer; }
    QLabel* Picture() const { return m_picture; }
    QString PictureFile() const { return m_pictureFile; }
    QMenu* ContextMenu() const { return m_menu; }
    CSpeechMainDlg* WakeUpDialog() const { return m_pSpeechMainDlg; }
    bool Recognizing() const { return m_bRecognizing; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void OnLButtonDown(const QPoint& point);
    void OnRButtonDown(const QPoint& point);
    void BuildMenu();
    void SetAccessibleNames();
    void ShowNoMicrophone();
    static QString CaptureLostText();
    // Reads the microphone picture of the current state again when its file
    // is another one or changed (every paint asks).
    void LoadMikePicture();
    int Threshold() const;
    // The engine started or stopped listening (any thread).
    void OnListeningChanged(bool listening);

    CSREngine& m_engine;
    QLabel* m_picture = nullptr;
    QMovie* m_movie = nullptr;
    QString m_pictureFile;
    int m_nMikeState = 0;
    PictureSource m_mikeSource;
    QPlainTextEdit* m_answer = nullptr;
    QMenu* m_menu = nullptr;
    CSpeechMainDlg* m_pSpeechMainDlg = nullptr;
    bool m_bRecognizing = false;
    bool m_captureLost = false;
    bool m_resumeListening = false; // listening when the capture was lost
};
