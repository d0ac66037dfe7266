#pragma once
// A wire layout is a table of fields: where a value sits in a logger's
// reply or request, how wide it is, its scale and the DEVICE_SETTINGS field
// it binds. One reader fills settings from a reply and one writer fills a
// request from settings, so both directions read the same table.

#include "base/GlobalInfo.h"
#include "replies/ReplyView.h"

#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

// Limit8: an alarm limit byte of the VR295 and K468T2 loggers, which carry
// -56 to 199 in one byte: bytes from 200 up read as b - 256.
enum class WireType : uint8_t { U8, I8, U16, I16, U32, I32, Limit8 };

// The value of a Limit8 byte.
inline int LimitByteValue(uint8_t b) {
    return b >= 200 ? int(b) - 256 : int(b);
}

int WireTypeSize(WireType type);

// Access to one settings field as the value the user sees (a pane shows it,
// a layout scales it onto the wire).
struct FieldBinding {
    double (*get)(const DEVICE_SETTINGS&) = nullptr;
    void (*set)(DEVICE_SETTINGS&, double) = nullptr;
};

// QUENDA_BIND(m_chHigh[2]) binds a field (or array element) of the settings.
#define QUENDA_BIND(member)                                                                                  \
    FieldBinding {                                                                                           \
        [](const DEVICE_SETTINGS& s) { return double(s.member); }, [](DEVICE_SETTINGS& s, double v) {        \
            s.member = static_cast<std::remove_cvref_t<decltype(s.member)>>(v);                              \
        }                                                                                                    \
    }

struct WireField {
    int offset = 0; // from the first byte of the frame
    WireType type = WireType::U8;
    double scale = 1; // wire integer = shown value × scale
    FieldBinding bind;
    const char* name = ""; // the settings field, for messages and tests
};

// A field bound to the settings member it is named after.
#define QUENDA_WIRE(offset, type, scale, member)                                                             \
    WireField {                                                                                              \
        offset, WireType::type, scale, QUENDA_BIND(member), #member                                          \
    }

using WireLayout = std::span<const WireField>;

// Reads every field of the layout from the reply, each at base + its offset
// (a block that sits at different places in a family's replies); a field
// beyond the reply's data reads as zero.
void ReadWireLayout(const ReplyView& r, WireLayout layout, DEVICE_SETTINGS& s, int base = 0);
// One field, for a value whose place or scale the device code decides.
void ReadWireField(const ReplyView& r, const WireField& field, DEVICE_SETTINGS& s);

// A value that its field cannot carry: it is refused, never cut or wrapped.
struct WireViolation {
    const WireField* field = nullptr;
    double value = 0;
    bool operator==(const WireViolation&) const = default;
};

// The wire integer for a shown value: rounded to nearest, half away from
// zero. Returns false when the type cannot carry it.
bool ToWireInteger(double value, double scale, WireType type, int64_t& out);

// Writes every field into frame (little-endian, at the field's offset).
// Fields whose value does not fit are left as they were and listed.
std::vector<WireViolation> WriteWireLayout(WireLayout layout, const DEVICE_SETTINGS& s, uint8_t* frame,
                                           int frameSize);
