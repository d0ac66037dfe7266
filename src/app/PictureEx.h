#pragma once
// A picture control: shows a BMP, JPEG, PNG, icon or GIF file through Qt's
// image readers and plays an animated GIF with its own frame timing (the
// frames are decoded by QMovie; the control's timer turns them on the UI
// thread). The control takes the picture's size.

#include <QByteArray>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class QBuffer;
class QMovie;

class CPictureEx : public QWidget {
    Q_OBJECT
  public:
    explicit CPictureEx(QWidget* parent = nullptr);
    ~CPictureEx() override;

    bool LoadFromFile(const QString& path);
    bool LoadFromMemory(const QByteArray& data);
    // Starts an animation (returns false, as nothing still was shown) or
    // shows the still picture (true); false with nothing loaded.
    bool ShowPicture();
    void StopAnimation();
    void FreePicture();

    bool IsLoaded() const { return m_bLoaded; }
    bool IsGif() const { return m_bIsGif; }
    bool IsPlaying() const { return m_timer.isActive(); }
    int FrameCount() const { return m_nFrameCount; }
    int CurrentFrame() const { return m_nCurrentFrame; }
    QSize PictureSize() const { return m_szPicture; }
    // The wait before the current frame is replaced.
    int CurrentWaitMs() const { return m_nCurrentWait; }
    const QImage& Shown() const { return m_image; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void NextFrame();

    QSize m_szPicture;
    int m_nCurrentFrame = 0;
    int m_nFrameCount = 0;
    int m_nCurrentWait = 0;
    bool m_bLoaded = false;
    bool m_bIsGif = false;
    QByteArray m_data;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QMovie> m_movie;
    // Each frame's own delay in ms, as the file declares it: the movie's
    // next delay has the time spent decoding taken off.
    std::vector<int> m_frameDelays;
    int FrameDelayCs(int frame) const;
    QImage m_image;
    QTimer m_timer;
};
