#pragma once
// Pieces the VR295, K468T2 and K468T8 blocks share: wire fields of offsets
// and limits, and text fields that refuse what they cannot carry.

#include "setup/ConfigWriter.h"

// A channel offset sent as a 16-bit integer of its value times scale (in
// tenths, mostly), and an alarm limit sent as the limit byte the logger
// reads back (-56 to 199, the low byte of the value).
#define QUENDA_OFFSET_FIELD(at, ch, scale)                                                                   \
    { at, WireType::I16, scale, QUENDA_BIND(m_chOffset[ch]), "m_chOffset[" #ch "]" }
#define QUENDA_OFFSET_TENTHS(at, ch) QUENDA_OFFSET_FIELD(at, ch, 10)
#define QUENDA_LIMIT_BYTE(at, member)                                                                        \
    { at, WireType::Limit8, 1, QUENDA_BIND(member), #member }

// The n text bytes of a name field: UTF-8, zero-padded; a longer text is
// refused under caption, never cut.
void PutTextField(const QByteArray& text, const QString& caption, uint8_t* at, int n,
                  std::vector<QString>& refused);
