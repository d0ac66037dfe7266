/*
 * Shows the logo panel and keeps its picture current. Every paint starts with LoadPicture, which
 * reads the file again only after a change, while UpdatePosition sets the rectangles of panel and
 * picture.
 */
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
    if (!m_source.Changed(gInfo.m_strBaseDir, QStringLiteral("pic/log.bmp"))) return;
    // A file that exists but cannot be loaded ends like a missing one: picture freed, clicks let
    // through.
    const bool shown = m_source.Exists() && m_picture->LoadFromFile(m_source.Path());
    if (shown)
        m_picture->ShowPicture();
    else
        m_picture->FreePicture();
    m_picture->setGeometry(m_pictureRect);
    setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    QDIAG << "[CLog] picture" << (shown ? m_source.Path() : QStringLiteral("none"));
    // This asks for another paint, which calls LoadPicture again; the early return above is what
    // ends that cycle.
    update();
}

QString CLog::PictureFile() const {
    return m_picture->IsLoaded() ? m_source.Path() : QString();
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
    // PlaceLogo answers width 0 for other company texts, which hides the panel.
    setVisible(at.panel.width() > 0);
    raise();
}
