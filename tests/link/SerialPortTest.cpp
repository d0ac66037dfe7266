// The serial port over a real pseudo-terminal, with the logger simulator at
// the other end (reached as port 49 through QUENDA_EXTRA_PORTS).
#include "link/SerialPort.h"
#include "link/SerialLine.h"

#include "LoggerSimulator.h"

#include "support/EventLoopWait.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/ioctl.h>
#include <thread>

#include "support/QtPrinters.h"

namespace {

// Qt allows one application object for each process, so an existing one is used, and the static
// makes later calls do nothing. The object is not deleted, so it outlives the tests.
void EnsureApp() {
    // QCoreApplication keeps a reference to argc and uses argv as long as it lives, so both are
    // static and not on the stack.
    static int argc = 1;
    static char name[] = "test_link_port";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

// Runs the event loop until done() or the time is up.
QByteArray ToQ(const sim::Bytes& b) {
    // Copies the bytes, so the result does not depend on the lifetime of b.
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

class SerialPortTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureApp();
        // The simulator has to be started before its path is known, and the variable has to be set
        // before a test calls InitPort(49).
        logger = std::make_unique<sim::LoggerSimulator>(sim::DefaultProfile(19));
        ASSERT_TRUE(logger->Start());
        qputenv("QUENDA_EXTRA_PORTS", QByteArray::fromStdString(logger->SlavePath()));
        Watch(port);
    }
    // Keeps the path of this simulator out of the tests that run later.
    void TearDown() override { qunsetenv("QUENDA_EXTRA_PORTS"); }

    // Results arrive while the event loop runs, so a test has to go through RunUntil or RunFor
    // before it looks at blocks or errors.
    void Watch(CSerialPort& p) {
        QObject::connect(&p, &CSerialPort::BlockReceived,
                         [this](const QByteArray& b) { blocks.push_back(b); });
        QObject::connect(&p, &CSerialPort::PortError, [this] { ++errors; });
    }
    void SendIdentify(CSerialPort& p) {
        uint8_t f[FRAME_BUFFER_SIZE];
        // The identify request goes out before a logger is known, hence no family, an empty serial
        // and the rule that sends zeros.
        int n = BuildLoggerFrame({CMD_IDENTIFY, SerialRule::Zero, {}}, LOGGER_NONE, "", f);
        ASSERT_TRUE(p.Send(f, n));
    }
    // For tests where the bytes and their order matter, but not where the blocks were cut.
    QByteArray Joined() const {
        QByteArray all;
        for (const QByteArray& b : blocks)
            all += b;
        return all;
    }

    // Declared before port, so it is destroyed after it: the port lets go of the terminal while
    // the simulator still exists.
    std::unique_ptr<sim::LoggerSimulator> logger;
    CSerialPort port;
    std::vector<QByteArray> blocks;
    int errors = 0;
};

TEST_F(SerialPortTest, RequestAndReplyAtTheChosenRate) {
    ASSERT_TRUE(port.InitPort(49, 38400));
    // Read at the far end of the terminal, which shows that the rate really reached the line.
    EXPECT_EQ(logger->LineBaud(), 38400);
    EXPECT_EQ(port.DevicePath().toStdString(), logger->SlavePath());
    ASSERT_TRUE(port.StartCommThread());
    SendIdentify(port);
    ASSERT_TRUE(RunUntil([&] { return !blocks.empty(); }, 2000));
    // Leaves time for a second block. Without this wait, the count of one would also pass if the
    // reply came in pieces.
    RunFor(200);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0], ToQ(sim::IdentifyReply(sim::DefaultProfile(19))));
    auto requests = logger->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].Valid());
    EXPECT_EQ(requests[0].baud, 38400);
    EXPECT_EQ(errors, 0);
}

TEST_F(SerialPortTest, ReplySplitBy200msArrivesAsOneBlock) {
    // Set before the request is sent, because it changes how the simulator answers.
    logger->SetFault(sim::Fault::SplitReply);
    ASSERT_TRUE(port.InitPort(49, 19200));
    ASSERT_TRUE(port.StartCommThread());
    SendIdentify(port);
    ASSERT_TRUE(RunUntil([&] { return !blocks.empty(); }, 2000));
    RunFor(200);
    // The pause inside the frame must not end the block: the port waits for the rest and hands on
    // the whole reply once.
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0], ToQ(sim::IdentifyReply(sim::DefaultProfile(19))));
}

// Replies of a logger, each a frame with `size` bytes of parameters.
std::vector<sim::Bytes> Replies(int count, int size) {
    std::vector<sim::Bytes> out;
    for (int k = 0; k < count; ++k) {
        // 20 bytes of frame plus the parameters, which start at byte 15. Adding k * 31 makes the
        // replies differ, so a mixed-up order is noticed.
        sim::ReplyFrame f(20 + size, 'X', "QS00000001");
        for (int i = 0; i < size; ++i)
            f.U8(15 + i, uint8_t(k * 31 + i % 199));
        out.push_back(f.Finish());
    }
    return out;
}

sim::Bytes Cat(const std::vector<sim::Bytes>& parts) {
    sim::Bytes all;
    for (const sim::Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The small size puts three frames of 50 bytes into one read, and the large one spreads them over
// several reads with cuts inside a frame. Both have to give one block for each frame.
TEST_F(SerialPortTest, FramesOfOneReadArriveOneBlockEach) {
    // Three frames written at once: 3,060 bytes, past two read limits.
    for (int size : {30, 1000}) {
        // Blocks of the first size would otherwise count towards the second.
        blocks.clear();
        port.ClosePort();
        ASSERT_TRUE(port.InitPort(49, 115200));
        ASSERT_TRUE(port.StartCommThread());
        const std::vector<sim::Bytes> replies = Replies(3, size);
        ASSERT_TRUE(logger->WriteRaw(Cat(replies)));
        ASSERT_TRUE(RunUntil([&] { return blocks.size() >= 3; }, 3000)) << size;
        RunFor(200);
        ASSERT_EQ(blocks.size(), 3u) << size;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(blocks[i], ToQ(replies[i])) << size << " " << i;
    }
}

TEST_F(SerialPortTest, ALateThreadMergesNothing) {
    // Frames 150 ms apart and a thread that wakes 300 ms late: its reads
    // merge the frames and cut them anywhere.
    port.SetWakeDelayForTest(300);
    ASSERT_TRUE(port.InitPort(49, 115200));
    ASSERT_TRUE(port.StartCommThread());
    const std::vector<sim::Bytes> replies = Replies(8, 700);
    // Writing needs its own thread, because the pauses between the frames must not hold up the
    // event loop that delivers the blocks.
    std::thread writer([&] {
        for (const sim::Bytes& r : replies) {
            logger->WriteRaw(r);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
    });
    const bool all = RunUntil([&] { return blocks.size() >= replies.size(); }, 5000);
    // Joined before the result is asserted: a failed ASSERT returns at once, and destroying a
    // thread that is still joinable ends the whole program.
    writer.join();
    ASSERT_TRUE(all) << blocks.size();
    for (size_t i = 0; i < replies.size(); ++i)
        EXPECT_EQ(blocks[i], ToQ(replies[i])) << i;
}

TEST_F(SerialPortTest, AFrameWhoseRestNeverComesIsHandedOnAsItArrived) {
    ASSERT_TRUE(port.InitPort(49, 19200));
    ASSERT_TRUE(port.StartCommThread());
    const sim::Bytes reply = Replies(1, 40)[0];
    // 30 of 60 bytes: enough to be recognised as the start of a frame, so the port expects more.
    const sim::Bytes half(reply.begin(), reply.begin() + 30);
    ASSERT_TRUE(logger->WriteRaw(half));
    // Well inside the waiting time, so a block at this point would mean the port gave up too
    // early.
    RunFor(CSerialPort::kFrameRestWaitMs / 2 + 130);
    EXPECT_TRUE(blocks.empty()); // waiting for the rest
    ASSERT_TRUE(RunUntil([&] { return blocks.size() == 1; }, 2000));
    EXPECT_EQ(blocks[0], ToQ(half));
}

TEST_F(SerialPortTest, AFrameCutByAHangUpArrivesBeforeThePortError) {
    ASSERT_TRUE(port.InitPort(49, 19200));
    ASSERT_TRUE(port.StartCommThread());
    // Block and error go into one list, because separate counters could not show which came first.
    std::vector<std::string> seen;
    QObject::connect(&port, &CSerialPort::BlockReceived,
                     [&](const QByteArray& b) { seen.push_back("block " + std::to_string(b.size())); });
    QObject::connect(&port, &CSerialPort::PortError, [&] { seen.push_back("error"); });
    const sim::Bytes reply = Replies(1, 40)[0];
    ASSERT_TRUE(logger->WriteRaw(sim::Bytes(reply.begin(), reply.begin() + 30)));
    // Sleeps without running the event loop. The reading thread gets time to take the 30 bytes
    // before the line goes dead.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    logger->HangUp();
    ASSERT_TRUE(RunUntil([&] { return errors == 1; }, 2000));
    EXPECT_EQ(seen, (std::vector<std::string>{"block 30", "error"}));
}

// These bytes form no frames, so the size limit alone decides where they are cut.
TEST_F(SerialPortTest, LongStreamIsCutIntoBlocksOfAtMost1452) {
    ASSERT_TRUE(port.InitPort(49, 115200));
    ASSERT_TRUE(port.StartCommThread());
    sim::Bytes stream(3000);
    for (size_t i = 0; i < stream.size(); ++i)
        stream[i] = uint8_t(i * 7 + i / 256);
    ASSERT_TRUE(logger->WriteRaw(stream));
    ASSERT_TRUE(RunUntil([&] { return Joined().size() == 3000; }, 3000))
        << Joined().size() << " in " << blocks.size();
    // Two blocks hold at most 2 x 1452 = 2904 bytes, so 3000 need a third.
    EXPECT_GE(blocks.size(), 3u);
    for (const QByteArray& b : blocks)
        EXPECT_LE(b.size(), RX_BLOCK_SIZE);
    EXPECT_EQ(Joined(), ToQ(stream));
}

TEST_F(SerialPortTest, LoneByteIsDroppedOutsideStreamCollection) {
    // The port asks through the function each time it matters, so changing this variable takes
    // effect without reopening.
    bool collecting = false;
    port.SetStreamCollectionTest([&] { return collecting; });
    ASSERT_TRUE(port.InitPort(49, 19200));
    ASSERT_TRUE(port.StartCommThread());
    ASSERT_TRUE(logger->WriteRaw({0x7F}));
    // Nothing signals a dropped byte, so the test can only wait and see that no block comes.
    RunFor(400);
    EXPECT_TRUE(blocks.empty());
    ASSERT_TRUE(logger->WriteRaw({0x11, 0x22}));
    ASSERT_TRUE(RunUntil([&] { return blocks.size() == 1; }, 1000));
    EXPECT_EQ(blocks[0], QByteArray("\x11\x22"));
    collecting = true; // a download stream keeps every byte
    ASSERT_TRUE(logger->WriteRaw({0x7F}));
    ASSERT_TRUE(RunUntil([&] { return blocks.size() == 2; }, 1000));
    EXPECT_EQ(blocks[1], QByteArray("\x7F"));
}

TEST_F(SerialPortTest, StaleByteIsPurgedBeforeTheWrite) {
    // Works on the bare line without CSerialPort, whose thread would read the stale byte before
    // the purge could be tested.
    int fd = OpenSerialLine(QString::fromStdString(logger->SlavePath()), 19200);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(logger->WriteRaw({0xEE}));
    int queued = 0;
    // Waits until the byte is in the input queue. If it came after the purge, it would survive and
    // the test would fail for the wrong reason.
    ASSERT_TRUE(RunUntil([&] { return ioctl(fd, FIONREAD, &queued) == 0 && queued == 1; }, 1000));
    uint8_t f[FRAME_BUFFER_SIZE];
    int n = BuildLoggerFrame({CMD_IDENTIFY, SerialRule::Zero, {}}, LOGGER_NONE, "", f);
    ASSERT_TRUE(PurgeAndWrite(fd, -1, f, n));
    ASSERT_EQ(ioctl(fd, FIONREAD, &queued), 0);
    EXPECT_EQ(queued, 0); // the stale byte is gone, the reply not yet there
    ASSERT_TRUE(logger->WaitForRequests(1, 1000));
    EXPECT_TRUE(logger->Requests()[0].Valid());
    CloseSerialLine(fd);
}

// The dead line must be reported once and must still allow the thread to be stopped.
TEST_F(SerialPortTest, HangUpIsAPortError) {
    ASSERT_TRUE(port.InitPort(49, 19200));
    ASSERT_TRUE(port.StartCommThread());
    logger->HangUp();
    ASSERT_TRUE(RunUntil([&] { return errors == 1; }, 2000));
    RunFor(300);
    EXPECT_EQ(errors, 1); // reported once, not for ever
    EXPECT_TRUE(blocks.empty());
    // Send still returns true, as the helper asserts: it accepts the bytes, and the failed write
    // is reported later through PortError.
    SendIdentify(port); // the write fails: another port error
    ASSERT_TRUE(RunUntil([&] { return errors == 2; }, 2000));
    port.StopCommThread();
    EXPECT_FALSE(port.IsCommThreadRunning());
}

// Mixes a clean stop, reopening over a running thread and stopping with a reply on its way, at
// changing rates. Even rounds wait for their reply, which makes 13 answers in 25 rounds.
TEST_F(SerialPortTest, OpenStopReopenCyclesNeverHang) {
    const int rates[] = {19200, 38400, 115200, 9600, 57600};
    int answered = 0;
    for (int i = 0; i < 25; ++i) {
        // Every third round re-opens with the thread still running.
        if (i % 3 != 2) port.StopCommThread();
        ASSERT_TRUE(port.InitPort(49, rates[i % 5])) << i;
        // InitPort has stopped the old thread itself in the rounds that skipped StopCommThread.
        EXPECT_FALSE(port.IsCommThreadRunning());
        ASSERT_TRUE(port.StartCommThread());
        EXPECT_TRUE(port.IsCommThreadRunning());
        SendIdentify(port);
        if (i % 2 == 0) {
            size_t before = blocks.size();
            ASSERT_TRUE(RunUntil([&] { return blocks.size() == before + 1; }, 2000)) << i;
            ++answered;
        }
        // Odd rounds stop while the reply is under way.
    }
    port.ClosePort();
    EXPECT_FALSE(port.IsOpen());
    RunFor(300);
    // A reply from an odd round that was delivered after its stop would make this count too high.
    EXPECT_EQ(int(blocks.size()), answered); // nothing of a stopped run arrives late
    EXPECT_EQ(errors, 0);
}

TEST_F(SerialPortTest, BlocksQueuedBeforeAStopAreDropped) {
    ASSERT_TRUE(port.InitPort(49, 19200));
    ASSERT_TRUE(port.StartCommThread());
    ASSERT_TRUE(logger->WriteRaw({0x01, 0x02, 0x03}));
    // A plain sleep keeps the event loop still. RunFor would deliver the block before the stop and
    // miss the case.
    std::this_thread::sleep_for(std::chrono::milliseconds(400)); // read and queued, not delivered
    port.StopCommThread();
    // Gives a block left in the queue the chance to arrive, which it must not.
    RunFor(200);
    EXPECT_TRUE(blocks.empty());
}

TEST_F(SerialPortTest, PortsThatCannotBeOpened) {
    QTemporaryDir dir;
    const QString plainFile = dir.filePath("not-a-tty");
    QFile(plainFile).open(QIODevice::WriteOnly);
    // The paths are separated by commas and numbered from 49, so the simulator is 49, the plain
    // file 50, and 51 does not exist.
    qputenv("QUENDA_EXTRA_PORTS", QByteArray::fromStdString(logger->SlavePath()) + "," + plainFile.toUtf8());
    EXPECT_FALSE(port.InitPort(0, 19200));
    EXPECT_FALSE(port.InitPort(65, 19200));
    EXPECT_FALSE(port.InitPort(51, 19200)); // no such extra port
    EXPECT_FALSE(port.InitPort(50, 19200)); // a file, not a serial line
    EXPECT_FALSE(port.InitPort(49, 12345)); // a rate the line cannot take
    // After five failed attempts nothing may be left half open, so starting the thread and sending
    // are refused as well.
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.StartCommThread());
    EXPECT_FALSE(port.Send(reinterpret_cast<const uint8_t*>("ab"), 2));

    ASSERT_TRUE(port.InitPort(49, 19200));
    CSerialPort other;
    // The line belongs to one port object at a time. Closing the first releases it, and the same
    // call then succeeds.
    EXPECT_FALSE(other.InitPort(49, 19200)); // in use
    port.ClosePort();
    EXPECT_TRUE(other.InitPort(49, 19200)); // nothing was left locked
}

// 512 bytes is the largest accepted size, so the test stands on both sides of that edge.
TEST_F(SerialPortTest, FramesAbove512BytesAreRefused) {
    ASSERT_TRUE(port.InitPort(49, 19200));
    ASSERT_TRUE(port.StartCommThread());
    std::vector<uint8_t> big(513, 0x55);
    EXPECT_FALSE(port.Send(big.data(), 513));
    EXPECT_TRUE(port.Send(big.data(), 512));
    ASSERT_TRUE(logger->WaitForRequests(1, 1000));
    // The first request to reach the logger is the one of 512 bytes, so the refused one put
    // nothing on the line.
    EXPECT_EQ(logger->Requests()[0].bytes.size(), 512u);
}

} // namespace
