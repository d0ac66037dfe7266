#include "app/Log.h"

#include "app/LogoLayout.h"
#include "app/PictureEx.h"
#include "base/GlobalInfo.h"

CLog::CLog(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CLog"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(240, 243, 251));
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    m_picture = new CPictureEx(this);
    // Read once, not at every paint: the picture changes only with the folder.
    LoadPicture();
    UpdatePosition();
}

void CLog::LoadPicture() {
    if (m_picture->LoadFromFile(gInfo.m_strBaseDir + QStringLiteral("pic/log.bmp"))) m_picture->ShowPicture();
}

void CLog::UpdatePosition() {
    const QWidget* parent = parentWidget();
    const LogoPlacement at =
        PlaceLogo(gInfo.m_strCompanyName, gInfo.m_nUIStyle, gInfo.m_fScale, parent ? parent->width() : 0);
    setGeometry(at.panel);
    m_picture->setGeometry(at.picture);
    setVisible(at.panel.width() > 0);
    raise();
}
