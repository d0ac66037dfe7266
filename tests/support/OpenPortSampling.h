#pragma once
// A simulated logger connected and sampling in real time on an open port,
// without the connection's conversation.

#include "app/MainFrame.h"
#include "base/GlobalInfo.h"

#include "LoggerSimulator.h"

#include <gtest/gtest.h>

// Call through ASSERT_NO_FATAL_FAILURE.
inline void SampleOnOpenPort(CMainFrame* frame, sim::LoggerSimulator& logger) {
    ASSERT_TRUE(logger.Start());
    qputenv("QUENDA_EXTRA_PORTS", QByteArray::fromStdString(logger.SlavePath()));
    ASSERT_TRUE(frame->m_serialPort.InitPort(49, 19200));
    ASSERT_TRUE(frame->m_serialPort.StartCommThread());
    frame->m_bConnected = 1;
    gInfo.m_bRealtime = 1;
    gInfo.m_opState = 4;
    frame->SetTimer(TIMER_REALTIME, 1000);
}
