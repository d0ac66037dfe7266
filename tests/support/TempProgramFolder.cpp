/*
 * Points QUENDA_HOME at a temporary folder for as long as the object lives, then puts the earlier
 * environment back.
 */
#include "support/TempProgramFolder.h"

#include "base/IniFile.h"
#include "base/TextLookup.h"

#include <QFile>

#include <cstdlib>

TempProgramFolder::TempProgramFolder() {
    // Kept beside the value so that the destructor can tell an unset variable from an empty one.
    m_hadHome = qEnvironmentVariableIsSet("QUENDA_HOME");
    m_oldHome = qgetenv("QUENDA_HOME");
    qputenv("QUENDA_HOME", QFile::encodeName(m_dir.path()));
    IniFile::ClearCache();
    ClearLanguageFile();
}

TempProgramFolder::~TempProgramFolder() {
    if (m_hadHome)
        qputenv("QUENDA_HOME", m_oldHome);
    else
        qunsetenv("QUENDA_HOME");
    IniFile::ClearCache();
    ClearLanguageFile();
}

QString TempProgramFolder::Path() const {
    return m_dir.path() + "/";
}

QString TempProgramFolder::File(const QString& name) const {
    return Path() + name;
}

void TempProgramFolder::Write(const QString& name, const QByteArray& bytes) const {
    QFile f(File(name));
    // Opening with WriteOnly truncates an existing file; if opening fails, nothing is written or
    // reported.
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

QByteArray TempProgramFolder::Read(const QString& name) const {
    QFile f(File(name));
    // A file that can't be opened reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
