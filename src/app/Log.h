#pragma once
// The logo panel: a borderless child of the main window that shows
// "pic/log.bmp" of the data folder in its top right corner, for the maker's
// company text only.

#include <QWidget>

class CPictureEx;

class CLog : public QWidget {
    Q_OBJECT
  public:
    explicit CLog(QWidget* parent);

    // Places the panel by the parent's width, the UI style and the scale.
    void UpdatePosition();
    // Loads the picture again (after the data folder changed).
    void LoadPicture();

    CPictureEx* Picture() const { return m_picture; }

  private:
    CPictureEx* m_picture;
};
