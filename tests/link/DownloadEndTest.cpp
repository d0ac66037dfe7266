// What a quiet download stream ends in, over every family number, a few
// device codes and the lengths around the "No logs." limits.
#include "link/DownloadEnd.h"

#include "base/GlobalInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

namespace {

using C = DownloadCompletion;
using Steps = std::array<DownloadEndStep, 4>; // at lengths 0, 19, 21, 22
// An index here is the same index in Steps, so both must change together. The lengths 19 and 21
// are still "No logs." for some families, and 22 is the first length past every such limit.
constexpr int kLengths[] = {0, 19, 21, 22};

constexpr DownloadEndStep kNoLogs{true, false, false, C::None};
// The third flag is true for each ending built here and false for kNoLogs and kIncomplete. Only
// the received flag varies between families.
constexpr DownloadEndStep Ends(C c, bool received = false) {
    return {false, received, true, c};
}
constexpr DownloadEndStep kIncomplete{false, false, false, C::FinishIncompleteDownload};

// For families that need more than 21 bytes. Of the four lengths only 22 gets through, so the step
// stands in the last place.
constexpr Steps After21(DownloadEndStep step) {
    return {kNoLogs, kNoLogs, kNoLogs, step};
}
// For families without a lower limit: even a length of 0 leads to the step, never to "No logs.".
constexpr Steps Always(DownloadEndStep step) {
    return {step, step, step, step};
}

// Includes numbers with no rule of their own, such as 11 and 99, so that the K792 codes are tried
// on those as well.
const int kAllFamilies[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                            13, 16, 17, 18, 19, 20, 21, 23, 24, 25, 32, 99};
// Loggers with these codes stream as the K792 does, whatever their family.
const int kK792Codes[] = {57, 70, 71, 72, 77, 129};

// The trace is set inside the loop, so a failure names the family, code, sub type and length it
// belongs to.
void Expect(int family, int code, int subType, const Steps& expected) {
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "family " << family << " code " << code << " sub " << subType
                                        << " len " << kLengths[i]);
        EXPECT_EQ(SelectDownloadEnd(family, code, kLengths[i], subType), expected[i]);
    }
}

TEST(DownloadEnd, EveryFamilyByCodeAndLength) {
    struct Row {
        int family;
        std::initializer_list<int> codes;
        int subType;
        Steps expected;
    };
    // K792 codes such as 57, 72 and 129 appear in the first rows on purpose: they show that the
    // family wins there. The later rows must use other codes, or they would end as EndDownload_T7.
    const Row rows[] = {
        // Decided by the family before any device code.
        {LOGGER_VR295, {1, 57, 129}, 0, After21(Ends(C::EndDownload_T2, true))},
        {LOGGER_VR6291, {23, 72}, 0, After21(Ends(C::EndDownload_T2, true))},
        {LOGGER_VR295_B,
         {37, 70},
         0,
         {kNoLogs, Ends(C::FinishPackedDownload, true), Ends(C::FinishPackedDownload, true),
          Ends(C::FinishPackedDownload, true)}},
        {LOGGER_K468T2,
         {39, 77},
         0,
         {kNoLogs, kNoLogs, Ends(C::CheckPackedDownloadEnd, true), Ends(C::CheckPackedDownloadEnd, true)}},
        {LOGGER_K375, {21, 129}, 0, After21(Ends(C::EndDownload_T21))},
        {LOGGER_K792, {1, 56, 57}, 0, After21(Ends(C::EndDownload_T7))},
        // The family's own rule when the code is not one of the K792 codes.
        {LOGGER_K931, {1, 56, 133}, 0, After21(Ends(C::EndDownload_T20))},
        {LOGGER_K247, {2}, 10, Always(Ends(C::EndDownload_K247_10))},
        {LOGGER_K247, {2}, 50, Always(Ends(C::EndDownload_K247_50))},
        {LOGGER_K247, {2, 13}, 30, Always(Ends(C::EndDownload_K247))},
        {LOGGER_K247_B, {25}, 10, Always(Ends(C::EndDownload_K247_10))},
        {LOGGER_K247_B, {25}, 0, Always(Ends(C::EndDownload_K247))},
        {LOGGER_VR263, {1, 22}, 0, Always(Ends(C::EndDownload_T18))},
        // Everything else saves what arrived.
        {LOGGER_NONE, {1, 56}, 0, Always(kIncomplete)},
        {LOGGER_VR536, {1, 56}, 0, Always(kIncomplete)},
        {LOGGER_K792_B, {1, 56}, 0, Always(kIncomplete)},
        {LOGGER_VR536_B, {1}, 0, Always(kIncomplete)},
        {LOGGER_VR536_C, {1}, 0, Always(kIncomplete)},
        {11, {1}, 0, Always(kIncomplete)},
        {LOGGER_K468VA, {1}, 0, Always(kIncomplete)},
        {LOGGER_K617, {1}, 0, Always(kIncomplete)},
        {LOGGER_K468T8, {1}, 0, Always(kIncomplete)},
        {LOGGER_GAS, {56, 73, 102}, 0, Always(kIncomplete)},
        {LOGGER_USB_DISK, {1}, 0, Always(kIncomplete)},
        {LOGGER_DMP_V5, {56, 130}, 0, Always(kIncomplete)},
        {LOGGER_K792_C, {1}, 0, Always(kIncomplete)},
        {LOGGER_K792_D, {1}, 0, Always(kIncomplete)},
        {99, {1}, 0, Always(kIncomplete)},
    };
    for (const Row& row : rows)
        for (int code : row.codes)
            Expect(row.family, code, row.subType, row.expected);

    // The K792 codes come before every family's own rule but the first five.
    for (int family : kAllFamilies) {
        // These five are decided before the device code is looked at, so the K792 ending would be
        // wrong for them. LOGGER_K792 needs no exception, because its own rule gives the same
        // steps.
        if (family == LOGGER_VR295 || family == LOGGER_VR6291 || family == LOGGER_VR295_B ||
            family == LOGGER_K468T2 || family == LOGGER_K375)
            continue;
        // Sub types 10 and 50 select special endings for the K247 families. Trying them here shows
        // that a K792 code overrides that choice too: family 5 with code 57 and sub type 10 ends
        // as EndDownload_T7 at 22 bytes, and as "No logs." at 21.
        for (int code : kK792Codes)
            for (int subType : {0, 10, 50})
                Expect(family, code, subType, After21(Ends(C::EndDownload_T7)));
    }
}

} // namespace
