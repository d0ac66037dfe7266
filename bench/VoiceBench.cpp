// Speed of voice recognition: from the end of an utterance (the cutter has
// just closed it) to the recognised phrase, for a phrase of about two
// seconds; and the recogniser's CPU share while it listens to quiet.
#include "voice/SREngine.h"
#include "voice/SynthesisedSpeech.h"
#include "voice/UtteranceCutter.h"
#include "voice/VoicePhraseTable.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

// The cut utterance of a phrase that takes about two seconds to say.
std::vector<int16_t> TwoSecondUtterance() {
    std::vector<int16_t> audio = SynthesisedSpeech("Stop real-time data collection", "en-us", 150, 500);
    const auto quiet = QuietNoise(800);
    audio.insert(audio.end(), quiet.begin(), quiet.end());
    UtteranceCutter cutter;
    std::vector<std::vector<int16_t>> done;
    cutter.Feed(audio.data(), audio.size(), done);
    return done.empty() ? std::vector<int16_t>() : done.front();
}

void BM_UtteranceEndToPhrase(benchmark::State& state) {
    auto recognizer = CreatePocketSphinxRecognizer(DefaultEnglishModel());
    std::string error;
    if (!recognizer->Load(BuildEnglishGrammar(VoicePhraseForms(true)), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<int16_t> utterance = TwoSecondUtterance();
    std::string form;
    for (auto _ : state)
        form = recognizer->Decode(utterance).form;
    state.counters["speech_ms"] = double(utterance.size()) / 16.0;
    state.counters["recognised"] = form == "Stop real-time data collection";
    state.SetLabel(form);
}
BENCHMARK(BM_UtteranceEndToPhrase)->Unit(benchmark::kMillisecond)->Iterations(10);

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Listening to three seconds of quiet delivered in real time; the CPU time
// of the whole process over the wall time is the share of one core.
void BM_ListeningToQuiet(benchmark::State& state) {
    QTemporaryDir home;
    qputenv("QUENDA_HOME", home.path().toUtf8());
    CSREngine engine;
    MemoryAudioInput* input = nullptr;
    engine.SetAudioInputOverride([&] {
        auto memory = std::make_unique<MemoryAudioInput>(true);
        input = memory.get();
        return memory;
    });
    if (engine.InitializeSapi(nullptr) != SR_OK || engine.LoadCmdFromFile("CmdCtrl_EN_409.xml") != SR_OK) {
        state.SkipWithError("the engine could not be set up");
        return;
    }
    engine.SetRecoState(1);
    engine.WaitIdle();
    const std::vector<int16_t> quiet = QuietNoise(3000, 5);
    double share = 0;
    for (auto _ : state) {
        const auto wall = std::chrono::steady_clock::now();
        const double cpu = ProcessCpuSeconds();
        input->Push(quiet);
        input->Drain();
        engine.WaitIdle();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        share = (ProcessCpuSeconds() - cpu) / seconds;
    }
    state.counters["cpu_percent_of_one_core"] = 100.0 * share;
    engine.Release();
}
BENCHMARK(BM_ListeningToQuiet)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
