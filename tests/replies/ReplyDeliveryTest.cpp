// Comm events handled one at a time in arrival order, and the K468 VA
// configuration reply.
#include "replies/ReplyDelivery.h"
#include "ReplyFixture.h"
#include "replies/VaConfigReply.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ReplyDeliveryQueue::Event Block(const char* text) {
    return {QByteArray(text), false};
}

TEST(ReplyDelivery, WhatArrivesDuringAHandlerWaitsUntilItReturns) {
    ReplyDeliveryQueue queue;
    std::vector<std::string> log;
    std::function<void(const ReplyDeliveryQueue::Event&)> handle = [&](const ReplyDeliveryQueue::Event& e) {
        const std::string name = e.portError ? "error" : e.block.toStdString();
        log.push_back(name + " begins");
        if (name == "A") {
            // A modal dialog's nested loop delivers two blocks and a port error.
            queue.Deliver(Block("B"), handle);
            queue.Deliver({QByteArray(), true}, handle);
            queue.Deliver(Block("C"), handle);
            EXPECT_EQ(queue.Waiting(), 3u);
        }
        log.push_back(name + " ends");
    };
    queue.Deliver(Block("A"), handle);
    EXPECT_EQ(log, (std::vector<std::string>{"A begins", "A ends", "B begins", "B ends", "error begins",
                                             "error ends", "C begins", "C ends"}));
    EXPECT_FALSE(queue.Busy());
    EXPECT_EQ(queue.Waiting(), 0u);

    log.clear();
    queue.Deliver(Block("D"), handle);
    EXPECT_EQ(log, (std::vector<std::string>{"D begins", "D ends"}));
}

TEST(VaConfigReply, ReadsEachChannelsFields) {
    ReplyFixture r(81, 0xA7);
    r.Text(16, 3, "V").Text(19, 3, "mA").Text(22, 3, "ABC").Text(25, 3, "");
    for (int i = 0; i < 4; ++i)
        r.U8(28 + i, 1 + i).U8(32 + i, 10 + i);
    r.U16(36, -1500).U16(38, 2500);  // channel 0: -1.5 and 2.5, kept whole
    r.U16(40, 999).U16(42, 20000);   // channel 1
    r.U16(52, -999).U32(54, 100000); // channel 0 display
    r.U16(58, 3000).U32(60, -2500);  // channel 1 display
    r.U16(70, 1000).U32(72, 123456); // channel 3 display, ends at byte 75
    const auto bytes = r.Bytes();
    const VaConfig c = ParseVaConfigReply(bytes.data(), int(bytes.size()));
    EXPECT_EQ(c.unit[0], "V");
    EXPECT_EQ(c.unit[1], "mA");
    EXPECT_EQ(c.unit[2], "ABC");
    EXPECT_EQ(c.unit[3], "");
    EXPECT_EQ(c.inputType[3], 4);
    EXPECT_EQ(c.tcType[2], 12);
    EXPECT_DOUBLE_EQ(c.measureLow[0], -1.5);
    EXPECT_DOUBLE_EQ(c.measureHigh[0], 2.5);
    EXPECT_DOUBLE_EQ(c.measureLow[1], 0.999);
    EXPECT_DOUBLE_EQ(c.measureHigh[1], 20);
    EXPECT_DOUBLE_EQ(c.displayLow[0], -0.999);
    EXPECT_DOUBLE_EQ(c.displayHigh[0], 100);
    EXPECT_DOUBLE_EQ(c.displayLow[1], 3);
    EXPECT_DOUBLE_EQ(c.displayHigh[1], -2.5);
    EXPECT_DOUBLE_EQ(c.displayLow[3], 1);
    EXPECT_DOUBLE_EQ(c.displayHigh[3], 123.456);

    // One byte short: the last field lies beyond the data and reads as zero.
    const VaConfig shorter = ParseVaConfigReply(bytes.data(), 80);
    EXPECT_DOUBLE_EQ(shorter.displayHigh[3], 0);
    EXPECT_DOUBLE_EQ(shorter.displayLow[3], 1);
}

} // namespace
