// The real capture path: a private sound server with a virtual microphone,
// speech played into it as one continuous stream, the engine listening
// through Qt Multimedia. The microphone's background is digital silence, a
// faint floor or plain noise: recognition must not depend on it.
#include "support/EventLoopWait.h"
#include "support/PulseAudioRig.h"
#include "support/TempProgramFolder.h"
#include "voice/QtAudioDevices.h"
#include "voice/SREngine.h"
#include "voice/SynthesisedSpeech.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// One server for the program: Qt Multimedia reads PULSE_SERVER once.
PulseAudioRig& Rig() {
    static PulseAudioRig rig;
    static const bool started = rig.Start();
    (void)started;
    return rig;
}

std::vector<int16_t> Tone(int ms, double hz, double amplitude) {
    std::vector<int16_t> out(size_t(ms) * 16);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = int16_t(std::lround(amplitude * std::sin(2 * M_PI * hz * double(i) / 16000.0)));
    return out;
}

// Every event the engine queued.
std::vector<SpeechEvent> TakeEvents(CSREngine& engine) {
    std::vector<SpeechEvent> events;
    for (SpeechEvent e; engine.GetEvents(e);)
        events.push_back(e);
    return events;
}

// Where a tone starts in what a reader heard (a sine starts at 0: the
// first non-zero sample is the tone's second), once the tone and 100 ms
// after it were heard; npos until then.
size_t ToneStart(const std::vector<int16_t>& heard, size_t toneSize) {
    const auto first = std::find_if(heard.begin(), heard.end(), [](int16_t s) { return s != 0; });
    if (first == heard.end() || first == heard.begin()) return std::string::npos;
    const size_t start = size_t(first - heard.begin()) - 1;
    return heard.size() >= start + toneSize + 1600 ? start : std::string::npos;
}

} // namespace

// What is played into the room reaches the microphone unchanged, both as
// PulseAudio's own recorder and as the program's capture (Qt Multimedia)
// read it: digital silence stays zero and the samples are not resampled
// or scaled.
TEST(VoiceCapture, MicrophoneHearsTheRoomSampleForSample) {
    if (!Rig().Running()) GTEST_SKIP() << "no PulseAudio server could be started";
    // Generous buffers: a gap on a busy machine is not what is tested here.
    MicrophoneFeed feed(Rig(), 0.0, 1000);
    ASSERT_TRUE(feed.Start());
    SpeakerRecorder microphone(Rig(), PulseAudioRig::kMicrophone, 500);
    ASSERT_TRUE(microphone.Start());
    QtAudioInput capture;
    std::mutex capturedMutex;
    std::vector<int16_t> captured;
    ASSERT_TRUE(capture.Start([&](const int16_t* s, size_t n) {
        std::lock_guard<std::mutex> lock(capturedMutex);
        captured.insert(captured.end(), s, s + n);
    }));
    RunFor(300);
    const std::vector<int16_t> tone = Tone(400, 440.0, 8000.0);
    feed.Say(tone);
    std::vector<int16_t> heard, programHeard;
    ASSERT_TRUE(RunUntil(
        [&] {
            heard = microphone.Heard();
            std::lock_guard<std::mutex> lock(capturedMutex);
            programHeard = captured;
            return ToneStart(heard, tone.size()) != std::string::npos &&
                   ToneStart(programHeard, tone.size()) != std::string::npos;
        },
        10000))
        << "the recorder heard " << heard.size() << " samples, the program " << programHeard.size();
    microphone.Stop();
    capture.Stop();
    for (const std::vector<int16_t>* h : {&heard, &programHeard}) {
        SCOPED_TRACE(h == &heard ? "PulseAudio's recorder" : "the program's capture");
        const size_t start = ToneStart(*h, tone.size());
        EXPECT_TRUE(std::equal(tone.begin(), tone.end(), h->begin() + long(start)));
        EXPECT_TRUE(std::all_of(h->begin() + long(start + tone.size()), h->end(), [](int16_t s) {
            return s == 0;
        })) << "the pause after the tone is digital silence";
    }
}

// The server goes and comes back on the same address.
TEST(VoiceCapture, ServerCanBeLostAndRestarted) {
    if (!Rig().Running()) GTEST_SKIP() << "no PulseAudio server could be started";
    Rig().StopServer();
    EXPECT_NE(Rig().RunTool({"pactl", "info"}), 0) << "no client reaches a stopped server";
    std::string why;
    ASSERT_TRUE(Rig().RestartServer(&why)) << why;
    std::string info;
    EXPECT_EQ(Rig().RunTool({"pactl", "get-default-source"}, &info), 0);
    EXPECT_EQ(info, std::string(PulseAudioRig::kMicrophone) + "\n");
}

struct CaptureCase {
    const char* name;
    double backgroundRms; // the microphone between and under the words
};

void PrintTo(const CaptureCase& c, std::ostream* os) {
    *os << c.name;
}

class VoiceCaptureOnBackground : public testing::TestWithParam<CaptureCase> {};

// Phrases that were once mistaken for other commands on a silent input, at
// three speeds, and a sentence that must run nothing. The rates over every
// voice are measured by bench_voice_rates.
TEST_P(VoiceCaptureOnBackground, PhrasesRecognisedAndChanceSpeechRejected) {
    if (!Rig().Running()) GTEST_SKIP() << "no PulseAudio server could be started";
    TempProgramFolder folder;
    InstallQtAudioInput();
    MicrophoneFeed feed(Rig(), GetParam().backgroundRms);
    ASSERT_TRUE(feed.Start());
    CSREngine engine;
    std::atomic<int> notified{0};
    ASSERT_EQ(engine.InitializeSapi([&] { ++notified; }), SR_OK)
        << "the virtual microphone is the default input";
    EXPECT_EQ(engine.m_bAudioReady, 1);
    ASSERT_EQ(engine.LoadCmdFromFile("CmdCtrl_EN_409.xml"), SR_OK);
    RunFor(300);

    struct Said {
        const char* text;
        const char* voice;
        int rate;
        bool command;
    };
    const Said said[] = {
        {"Disconnect", "en-us", 140, true},
        {"Open file", "en-us", 160, true},
        {"Start recording", "en-us", 180, true},
        {"Stop", "en-us", 140, true},
        {"The children are playing in the garden", "en-us", 160, false},
    };
    // Through a real capture the frames fall differently at every run, so
    // one phrase in five may miss; the rates are the benchmark's business.
    int exact = 0;
    std::string heard;
    for (const Said& s : said) {
        SCOPED_TRACE(s.text);
        TakeEvents(engine);
        notified = 0;
        engine.SetRecoState(1);
        feed.Say(CleanSpeech(s.text, s.voice, s.rate));
        ASSERT_TRUE(RunUntil([&] { return notified.load() > 0; }, 20000)) << "nothing was heard";
        engine.SetRecoState(0);
        const std::vector<SpeechEvent> events = TakeEvents(engine);
        ASSERT_EQ(events.size(), 1u) << "one utterance, one event";
        const bool recognised = events[0].eventId == SPEI_RECOGNITION;
        heard += std::string(s.text) + " -> " + (recognised ? events[0].text : "(rejected)") + "\n";
        if (s.command)
            exact += recognised && events[0].text == s.text;
        else
            EXPECT_FALSE(recognised) << "chance speech ran " << events[0].text;
        RunFor(400);
    }
    EXPECT_GE(exact, int(std::size(said)) - 2) << heard;
    engine.Release();
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, VoiceCaptureOnBackground,
                         testing::Values(CaptureCase{"DigitalSilence", 0.0}, CaptureCase{"FaintFloor", 3.0},
                                         CaptureCase{"NoisyRoom", 60.0}),
                         [](const testing::TestParamInfo<CaptureCase>& info) { return info.param.name; });
