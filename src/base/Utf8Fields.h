#pragma once
// Texts in the fixed-width fields of a logger's frames, counted in bytes of
// UTF-8 (the logger's encoding for network names): a cut never splits a
// character, and a field read back never shows half of one.

#include <QByteArray>
#include <QString>

#include <cstdint>

// The longest head of text whose UTF-8 takes at most maxBytes bytes.
QString CutToUtf8Bytes(const QString& text, int maxBytes);

// The text of a field of width bytes, up to its first zero byte; a
// character the field's end cut in two is left out.
QString DecodeUtf8Field(const uint8_t* data, int width);

// The text as the field's bytes: UTF-8, zero-padded to width. False (and
// nothing written) when it takes more than width bytes.
bool EncodeUtf8Field(const QString& text, uint8_t* out, int width);
