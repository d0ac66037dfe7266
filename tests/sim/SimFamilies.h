#pragma once
// What a simulated logger is and how each family answers. One file per
// family under families/ fills a FamilyBehaviour; SimFamilies.cpp lists them.

#include "SimFrame.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sim {

// One logged record: its time as the logger packs it (second in bits 0-5,
// minute 6-11, hour 12-16, day 17-21, month 22-25, year - 2000 from bit 26)
// and its values as the logger stores them (tenths, hundredths, ...).
struct SimRecord {
    uint32_t time = 0;
    std::vector<int32_t> values;
};

uint32_t PackTime(int year, int month, int day, int hour, int minute, int second);

struct SimProfile {
    int family = 19;
    int deviceCode = 56;
    int identifyLength = 22;
    std::string serial = "QS00000001";
    std::string deviceName = "Simulated logger";
    std::string model = "SIM-01";
    std::string firmware = "V1.00";
    uint8_t sampleInterval = 2;
    uint32_t logInterval = 60;
    uint32_t logCount = 0;
    uint32_t memorySize = 64000;
    uint8_t tempUnit = 1;
    // CH1 high, CH1 low, CH2 high, CH2 low of a 51-byte identify reply,
    // -50 to 199, each sent as its low byte.
    int identifyLimits[4] = {40, -10, 90, 10};
    // Length of the property reply; 0 for the family's usual one.
    int propertyLength = 0;
    // What a delete request must carry to be carried out (SysConfig.ini
    // [Quenda] DeleteConfirmValue of the program).
    uint8_t deleteConfirm[3] = {0, 0, 0};

    // What a download hands over; a delete empties it.
    std::vector<SimRecord> records;
    // Records per package of a package download.
    int recordsPerPackage = 3;
    // A block-stream download sends frames of this many records, each
    // written alone, each block starting at its first record (0: one frame
    // of all records, written in pieces).
    int recordsPerBlockFrame = 0;
    // A package download goes quiet after this many packages (0: never).
    int stopAfterPackages = 0;
    // Packages (numbered from 1) a download loses on the way; a download of
    // block frames, or of one frame, loses its frames of these numbers.
    std::set<int> missingPackages;
    // A download stream breaks off after this many bytes (0: never), as
    // when the cable is pulled midway.
    size_t cutDownloadAfterBytes = 0;
    // The values real-time requests are answered with, one sample per
    // request (the last repeats); none: real-time requests get no answer.
    std::vector<std::vector<int32_t>> samples;
    size_t samplesSent = 0;
    // Family 12 answers real-time requests with the 37-byte sample.
    bool longSamples = false;

    // Alarm limits and offsets as the logger keeps them (its raw integers:
    // offsets in tenths, or hundredths where the layout says so); the
    // property replies carry them and a configuration write replaces them.
    int chHigh[4] = {400, 900, 300, 0};
    int chLow[4] = {-100, 100, -300, 0};
    int offsets[8] = {5, -5, 0, 0, 0, 0, 0, 0};
    // Configuration writes taken, and the clock of the last one (seven BCD
    // bytes as sent).
    int configWrites = 0;
    // Every configuration write is answered with status 0 and changes nothing.
    bool refuseConfigWrites = false;
    uint8_t configClock[7] = {};
    // Settings blocks the logger keeps under a name of the family's choice
    // (a dialog's settings, a channel setup, ...): a write stores one, a
    // read hands it back.
    std::map<std::string, Bytes> areas;
};

// Blocks a logger writes in answer to one request, each after a pause of
// gapMs (so the program sees each as a block of its own).
struct SimReply {
    std::vector<Bytes> blocks;
    int gapMs = 0;
};

struct FamilyBehaviour {
    int family;
    const char* name;
    int deviceCode;     // a device code of the family
    int identifyLength; // its identify reply length (22, 23, 47 or 51)
    // The 'T' reply to a property read.
    Bytes (*propertyReply)(const SimProfile& profile);
    // Requests beyond identify and property read; nullopt leaves them unanswered.
    std::optional<Bytes> (*answer)(const SimProfile& profile, const Bytes& request) = nullptr;
    // The blocks of a download of profile.records; nullptr: no records
    // are handed over.
    std::vector<Bytes> (*download)(const SimProfile& profile) = nullptr;
    // The 'h' reply carrying one sample.
    Bytes (*realtime)(const SimProfile& profile, const std::vector<int32_t>& values) = nullptr;
    // A configuration write ('U'), checked by the family's own layout;
    // nullopt: not taken here (the shared writes are tried).
    std::optional<Bytes> (*configWrite)(SimProfile& profile, const Bytes& request) = nullptr;
    // Requests the family answers with state of its own (paged downloads,
    // setup dialogs' reads and writes), tried before everything else;
    // nullopt: not one of them.
    std::optional<SimReply> (*respond)(SimProfile& profile, const Bytes& request) = nullptr;
};

const std::vector<const FamilyBehaviour*>& Families();
const FamilyBehaviour* FindFamily(int family);

// A profile of the family with its device code and identify length.
SimProfile DefaultProfile(int family);

// 'R' of the profile's identify length: accept byte 1 at 15, the device
// code at 16, for 51 bytes the alarm limits at 42..45.
Bytes IdentifyReply(const SimProfile& profile);

// The answer to a well-formed request, nullopt for none.
std::optional<Bytes> Answer(const SimProfile& profile, const Bytes& request);

// The whole answer of a logger that keeps state: downloads of its records
// (package by package or as a stream), real-time samples, and deletes that
// empty it; anything else as Answer().
SimReply Respond(SimProfile& profile, const Bytes& request);

// The pause between the blocks of a download: longer than the quiet time
// that ends a block for the program.
inline constexpr int kSimPackageGapMs = 200;

// The answers to the setup dialogs' reads and writes (GSM, GPRS, GPRS
// printer, calibration, CO2 calibration, K468 VA) for the families that
// have them; nullopt for any other request.
std::optional<SimReply> SetupDialogAnswer(SimProfile& profile, const Bytes& request);

// Fills the head every property layout shares: the device name (24 bytes at
// 16), the device code at 40 and the model text at 41.
ReplyFrame PropertyHead(const SimProfile& profile, int length, int modelSize);

} // namespace sim
