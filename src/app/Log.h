#pragma once
// The logo panel: a borderless child of the main window that shows
// "pic/log.bmp" of the data folder in its top right corner, for the maker's
// company text only.

#include "base/PictureFiles.h"

#include <QRect>
#include <QWidget>

class CPictureEx;

class CLog : public QWidget {
    Q_OBJECT
  public:
    explicit CLog(QWidget* parent);

    // Places the panel by the parent's width, the UI style and the scale.
    void UpdatePosition();
    // Reads the picture again when its file is another one or changed; every
    // paint asks, so the data folder in use when painting decides.
    void LoadPicture();

    CPictureEx* Picture() const { return m_picture; }
    // The file shown, empty when none is.
    QString PictureFile() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    CPictureEx* m_picture;
    QRect m_pictureRect;
    PictureSource m_source;
};
