#pragma once
// Gives a test its own empty program folder (QUENDA_HOME) and forgets the
// cached INI files and the language file choice of the test before it.

#include <QString>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

class TempProgramFolder {
  public:
    TempProgramFolder();
    ~TempProgramFolder();

    // The folder, ending with '/'.
    QString Path() const;
    // Path() + name.
    QString File(const QString& name) const;
    // Writes bytes to a file of the folder.
    void Write(const QString& name, const QByteArray& bytes) const;
    QByteArray Read(const QString& name) const;

  private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    bool m_hadHome;
};
