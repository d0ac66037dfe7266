/*
 * Decodes picture bytes into m_image, which paintEvent draws at the top left corner. Loading picks
 * one of two paths: a GIF with at least two frames keeps a QMovie that NextFrame steps through,
 * while other pictures are decoded once. ShowPicture has to follow a load to start the animation.
 * The movie is never started itself, as m_timer alone sets the pace.
 */
#include "app/PictureEx.h"

#include "app/LogoLayout.h"
#include "base/PictureFiles.h"

#include <QBuffer>
#include <QImageReader>
#include <QMovie>
#include <QPainter>

CPictureEx::CPictureEx(QWidget* parent) : QWidget(parent) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CPictureEx::NextFrame);
}

CPictureEx::~CPictureEx() {
    FreePicture();
}

bool CPictureEx::LoadFromFile(const QString& path) {
    const QByteArray data = ReadPictureFile(path);
    if (data.isEmpty()) {
        FreePicture();
        return false;
    }
    return LoadFromMemory(data);
}

// Drops the old picture first, so a failed load leaves the control empty instead of showing the
// previous one.
bool CPictureEx::LoadFromMemory(const QByteArray& data) {
    FreePicture();
    m_data = data;
    m_bIsGif = data.startsWith("GIF87a") || data.startsWith("GIF89a");
    if (m_bIsGif) {
        // The buffer reads m_data in place and the movie reads the buffer, so m_data must stay
        // unchanged while the movie exists.
        m_buffer = std::make_unique<QBuffer>(&m_data);
        m_buffer->open(QIODevice::ReadOnly);
        m_movie = std::make_unique<QMovie>(m_buffer.get(), QByteArray("gif"));
        m_movie->setCacheMode(QMovie::CacheAll);
        m_nFrameCount = m_movie->isValid() ? m_movie->frameCount() : 0;
        if (m_nFrameCount >= 2 && m_movie->jumpToFrame(0)) {
            m_image = m_movie->currentImage();
            // A second reader walks the same bytes just to collect the delays. If it stops early,
            // the list is shorter than the frame count and FrameDelayCs gives -1 for the rest.
            QBuffer frames(&m_data);
            QImageReader reader(&frames, QByteArray("gif"));
            QImage frame;
            for (int i = 0; i < m_nFrameCount && reader.read(&frame); ++i)
                m_frameDelays.push_back(reader.nextImageDelay());
        } else {
            m_movie.reset();
            m_buffer.reset();
        }
    }
    // Also reached by a GIF with fewer than two frames or an unreadable first one, which is then
    // treated as a still picture.
    if (!m_movie) {
        QBuffer buffer(&m_data);
        QImageReader reader(&buffer);
        if (!reader.read(&m_image)) {
            FreePicture();
            return false;
        }
        m_nFrameCount = 1;
    }
    m_szPicture = m_image.size();
    resize(m_szPicture);
    m_bLoaded = true;
    return true;
}

bool CPictureEx::ShowPicture() {
    if (!m_bLoaded) return false;
    if (m_movie) {
        m_nCurrentFrame = 0;
        m_movie->jumpToFrame(0);
        m_image = m_movie->currentImage();
        update();
        m_nCurrentWait = FrameWaitMs(FrameDelayCs(0));
        m_timer.start(m_nCurrentWait);
        return false;
    }
    update();
    return true;
}

void CPictureEx::NextFrame() {
    if (!m_movie) return;
    // A frame number that did not grow means the movie wrapped or could not go on, so playing
    // restarts at frame 0.
    if (!m_movie->jumpToNextFrame() || m_movie->currentFrameNumber() <= m_nCurrentFrame)
        m_movie->jumpToFrame(0);
    m_nCurrentFrame = m_movie->currentFrameNumber();
    m_image = m_movie->currentImage();
    update();
    m_nCurrentWait = FrameWaitMs(FrameDelayCs(m_nCurrentFrame));
    m_timer.start(m_nCurrentWait);
}

// Turns milliseconds into hundredths of a second, so 100 becomes 10. A frame without a known delay
// gives -1.
int CPictureEx::FrameDelayCs(int frame) const {
    if (frame < 0 || size_t(frame) >= m_frameDelays.size() || m_frameDelays[size_t(frame)] < 0) return -1;
    return m_frameDelays[size_t(frame)] / 10;
}

// The current frame stays on show; ShowPicture starts again from frame 0.
void CPictureEx::StopAnimation() {
    m_timer.stop();
}

void CPictureEx::FreePicture() {
    StopAnimation();
    // The order matters: the movie goes before the buffer it reads, and the buffer before the
    // bytes.
    m_movie.reset();
    m_buffer.reset();
    m_frameDelays.clear();
    m_data.clear();
    m_image = QImage();
    m_szPicture = QSize();
    m_nCurrentFrame = m_nFrameCount = m_nCurrentWait = 0;
    m_bLoaded = m_bIsGif = false;
    update();
}

void CPictureEx::paintEvent(QPaintEvent*) {
    if (m_image.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_image);
}
