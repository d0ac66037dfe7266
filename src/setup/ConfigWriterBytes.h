#pragma once
// Pieces the VR295 and K468T2 blocks share: wire fields and text fields
// that refuse what they cannot carry.

#include "setup/ConfigWriter.h"

#include <span>

// A channel offset sent in tenths, and an alarm limit sent as the signed
// byte the logger reads back.
#define QUENDA_OFFSET_TENTHS(at, ch)                                                                         \
    { at, WireType::I16, 10, QUENDA_BIND(m_chOffset[ch]), "m_chOffset[" #ch "]" }
#define QUENDA_LIMIT_BYTE(at, member)                                                                        \
    { at, WireType::I8, 1, QUENDA_BIND(member), #member }

// Writes the layout into frame; each field that does not fit is refused
// under its label (labels in the layout's order).
void PutWireFields(WireLayout layout, std::span<const TextRef> labels, const DEVICE_SETTINGS& s,
                   uint8_t* frame, int frameSize, std::vector<QString>& refused);

// The n text bytes of a name field: UTF-8, zero-padded; a longer text is
// refused, never cut.
void PutTextField(const QByteArray& text, const TextRef& label, uint8_t* at, int n,
                  std::vector<QString>& refused);
