#pragma once
// Texts that files and loggers carry as "ANSI" bytes: written as UTF-8, read
// as UTF-8 or, when the bytes are not valid UTF-8, as GB18030 (so files of
// the Windows program still read).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

QString DecodeFileText(const QByteArray& bytes);

// Text up to the first zero byte of a fixed-width field.
QString DecodeFixedField(const char* data, int width);

// UTF-8 from a logger or a network name; the local code page is UTF-8 here.
QString Utf8ToAnsi(const char* utf8);

// The encoding a text file was found in, so that it is written back in it.
enum class FileEncoding { Utf8, Gb18030 };

// UTF-8 when the bytes are valid UTF-8, else GB18030.
FileEncoding DetectFileEncoding(const QByteArray& bytes);

// Each line decoded in the given encoding (one converter for all lines).
QStringList DecodeLines(const QList<QByteArray>& lines, FileEncoding encoding);

// The text in the given encoding; a character GB18030 cannot hold (none in
// practice) becomes '?'.
QByteArray EncodeText(const QString& text, FileEncoding encoding);
