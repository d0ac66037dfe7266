#pragma once
// Texts that files and loggers carry as "ANSI" bytes: written as UTF-8, read
// as UTF-8 or, when the bytes are not valid UTF-8, as GB18030 (so files of
// the Windows program still read).

#include <QByteArray>
#include <QString>

QString DecodeFileText(const QByteArray& bytes);

// Text up to the first zero byte of a fixed-width field.
QString DecodeFixedField(const char* data, int width);

// UTF-8 from a logger or a network name; the local code page is UTF-8 here.
QString Utf8ToAnsi(const char* utf8);
