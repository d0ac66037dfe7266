#include "app/Log.h"

#include "app/LogoLayout.h"
#include "app/PictureEx.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"

#include <QPainter>

namespace {

const QColor kPanelBack(240, 243, 251);

} // namespace

CLog::CLog(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CLog"));
    // The panel's colour is painted under a picture only: without one it
    // draws nothing and lets clicks through to what lies below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture = new CPictureEx(this);
    UpdatePosition();
}

void CLog::LoadPicture() {
    const FileStamp now = StampOf(PicturePath(gInfo.m_strBaseDir, QStringLiteral("pic/log.bmp")));
    if (now == m_shown) return;
    m_shown = now;
    // A file that cannot be read is not tried again until it changes.
    const bool shown = now.size >= 0 && m_picture->LoadFromFile(now.path);
    if (shown)
        m_picture->ShowPicture();
    else
        m_picture->FreePicture();
    m_picture->setGeometry(m_pictureRect);
    setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    QDIAG << "[CLog] picture" << (shown ? now.path : QStringLiteral("none"));
    update();
}

QString CLog::PictureFile() const {
    return m_picture->IsLoaded() ? m_shown.path : QString();
}

void CLog::paintEvent(QPaintEvent*) {
    LoadPicture();
    if (!m_picture->IsLoaded()) return;
    QPainter painter(this);
    painter.fillRect(rect(), kPanelBack);
}

void CLog::UpdatePosition() {
    const QWidget* parent = parentWidget();
    const LogoPlacement at =
        PlaceLogo(gInfo.m_strCompanyName, gInfo.m_nUIStyle, gInfo.m_fScale, parent ? parent->width() : 0);
    setGeometry(at.panel);
    m_pictureRect = at.picture;
    m_picture->setGeometry(at.picture);
    setVisible(at.panel.width() > 0);
    raise();
}
