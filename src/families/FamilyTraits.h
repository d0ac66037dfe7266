#pragma once
// One descriptor per logger family: the facts in which the families differ,
// each family in its own file (Family_<name>.cpp), all listed in one table
// (FamilyTable.cpp). Code asks the descriptor instead of switching on the
// family number; what a fact cannot say stays a small named function that
// the descriptor points to.

#include "base/GlobalInfo.h"
#include "link/FamilyDispatch.h"
#include "replies/WireLayout.h"

#include <array>
#include <cstdint>
#include <span>

struct AckDecision;
struct AckInput;
struct DeletePlan;
struct DownloadEndStep;
struct DownloadPlan;
struct RealtimeContext;
class PropertyChoice;
enum class PropertyLayout;

// Defined by the configuration writers and the property panes.
struct ConfigWriter;
struct PaneTable;

// How the logged records come down.
enum class DownloadKind : uint8_t {
    None,    // no download of its own
    Package, // numbered packages, one reply each
    Stream,  // one stream of bytes, ended by a quiet line
    Paged,   // page requests answered by 'Z' packages
};

// A property reply layout by the reply's length; length 0 takes any length.
struct PropertyByLength {
    int length = 0;
    PropertyLayout layout;
    int pane = 0; // IDP_SETUP_... refreshed after the parse
};

using PropertyVariant = bool (*)(PropertyChoice& choice); // true: it chose (or failed)
using RealtimeDecoder = bool (*)(const uint8_t* frame, int n, const RealtimeContext& c,
                                 std::array<float, MAX_CHANNELS>& slots);
using AckRules = AckDecision (*)(const AckInput& in);
using DownloadPlanFn = DownloadPlan (*)(uint16_t deviceType);
using DeletePlanFn = DeletePlan (*)(uint16_t deviceType, const std::array<uint8_t, 3>& confirmation);
using DownloadEndFn = DownloadEndStep (*)(int deviceType, int downloadLen, int k247SubType);

struct FamilyTraits {
    int family = LOGGER_NONE; // LOGGER_...
    const char* name = "";    // for messages, tests and diagnostics

    // Identification: the family an identify reply of this length stands
    // for before the device table decides (0: none).
    int identifyLength = 0;

    // Reply handling.
    ReplyHandlerId handler = ReplyHandlerId::None;
    bool known = false;             // false: "Unknown logger type!"
    bool suspendCombinedTH = false; // the combined T/H display may be switched off first
    int minimumReplyLength = 10;    // shorter blocks are dropped outside a stream
    AckRules acknowledge = nullptr; // the write, delete and clock acknowledgements
    // The manual records: their read ('[', 20 bytes) is answered by a '\'
    // of 26 bytes or more, their delete (']', 20 bytes) by '^'. Without
    // them a '\' answers only the clock and '^' never that delete.
    bool manualRecords = false;
    // A '\' other than the clock's 21-byte acknowledgement is a download
    // package ('W', or '[' with three parameters).
    bool packagesUnderClockCode = false;

    // Downloads and deletes.
    DownloadKind download = DownloadKind::None;
    uint8_t streamReply = 0;            // the reply code a download stream arrives under (0: none)
    bool downloadAsksMode = false;      // the mode dialog (automatic or manual records) first
    bool packageProgressCounts = false; // "N packages, total M packages..." progress text
    DownloadPlanFn downloadPlan = nullptr;
    DeletePlanFn deletePlan = nullptr;
    DownloadEndFn downloadEnd = nullptr; // a download stream gone quiet (null: what arrived is saved)
    bool downloadEndFirst = false;       // downloadEnd before the K792 device codes' end

    // Requests.
    bool zeroSerial = false;         // requests carry a zero serial (most of them)
    bool fixedRealtimeCheck = false; // the real-time request's check byte is a constant
    bool workModes = false;          // start, stop and standby are offered

    // Properties.
    int propertyPane = 0; // IDP_SETUP_... shown when a logger of the family connects
    std::span<const PropertyByLength> properties{};
    PropertyVariant propertyVariant = nullptr; // device-code variants, before the table

    // Real-time samples.
    bool withoutRealtime = false;       // the real-time command is not offered
    RealtimeDecoder realtime = nullptr; // null: 'h' replies are not taken
    int selfStartingSample = 0;         // a sample of this length starts sampling by itself

    // Filled by the configuration writers and the property panes.
    WireLayout configLayout{};            // the fields the configuration write carries
    const ConfigWriter* writer = nullptr; // the configuration write request (null: none yet)
    const PaneTable* pane = nullptr;      // the items of the property pane (null: none yet)
};

// A later series of a family: the first one's facts under its own number
// (the identify default stays with the first).
inline FamilyTraits Series(const FamilyTraits& first, int family, const char* name) {
    FamilyTraits t = first;
    t.family = family;
    t.name = name;
    t.identifyLength = 0;
    return t;
}

// Every family, in the order of their numbers.
std::span<const FamilyTraits* const> AllFamilies();

// The descriptor of a family number; an unknown number gets one that knows
// nothing (known false, no handler, no download, the first family's pane).
const FamilyTraits& TraitsOf(int family);
