// Recognition rate, rejection rate and latency over the whole English
// phrase table of res/VoiceConfig.csv, spoken by espeak-ng in three voices
// at three speeds, once with digitally silent pauses and once over a faint
// noise floor, and over unrelated sentences that were never used for
// tuning. Prints the figures.
//
//   bench_voice_rates              the whole table, decoded offline through
//                                  the engine's own cutter and front end
//   bench_voice_rates --microphone through a private PulseAudio daemon's
//                                  virtual microphone in real time: every
//                                  phrase and sentence once per background,
//                                  the voice and speed taking turns
//   --parec                        the same, the microphone read by
//                                  PulseAudio's recorder instead of Qt
//   --jobs N (offline decoders in parallel), --limit N (first N phrases),
//   --background 0|1 (only silent pauses or only the faint floor)
//   QUENDA_DECODER_OPTIONS="-name value ..." tries further decoder options,
//   QUENDA_GARBAGE_PRIOR and QUENDA_FIRM_PRIOR other priors,
//   QUENDA_HANGOVER_FRAMES another end of utterance (offline),
//   QUENDA_RIVAL_MARGIN, QUENDA_WORDS_MARGIN other margins for guarded
//   commands (against another phrase, against everyday words),
//   QUENDA_MARGIN_LOG=file appends each guarded command's margin,
//   QUENDA_TRIAL_LOG=file every trial's outcome
//   --rounds N through the microphone: each phrase in N voice and speed
//   pairs (N ≤ 9; 3 gives each phrase all three voices and speeds)
//
// Latency is from the end of speech to the phrase: offline the time the
// cutter needs to close the utterance plus the decode time; through the
// microphone the wall time from the last spoken sample entering the room
// to the engine's notification.
#include "VoiceHeldOutSentences.h"
#include "support/EventLoopWait.h"
#include "support/PulseAudioRig.h"
#include "voice/QtAudioDevices.h"
#include "voice/RecognitionGrammar.h"
#include "voice/SREngine.h"
#include "voice/SpeechFrontEnd.h"
#include "voice/SpeechRecognizer.h"
#include "voice/SpeechVoice.h"
#include "voice/SynthesisedSpeech.h"
#include "voice/UtteranceCutter.h"
#include "voice/VoiceConfigReader.h"
#include "voice/VoicePhraseTable.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Voice {
    const char* name;
    int rate;
};
const Voice kVoices[] = {{"en-us", 140},      {"en-us", 160},      {"en-us", 180},
                         {"en", 140},         {"en", 160},         {"en", 180},
                         {"en-gb-x-rp", 140}, {"en-gb-x-rp", 160}, {"en-gb-x-rp", 180}};
constexpr int kVoiceCount = int(std::size(kVoices));

struct Background {
    const char* name;
    double rms;
};
const Background kBackgrounds[] = {{"digitally silent pauses", 0.0}, {"faint noise floor (rms 3)", 3.0}};

enum class Kind { Phrase, HeldOut, Tuning };

struct Trial {
    std::string text;
    Kind kind;
    int voice;
    std::vector<int16_t> speech; // trimmed to the voice's first and last sound
};

struct Outcome {
    bool heard = false;      // an event came
    bool recognized = false; // it was a recognition
    std::string form;
    std::string hypothesis; // offline: what the decoder returned
    double latencyMs = 0;
    // Offline: a guarded command weighed against its best rival.
    bool checked = false;
    double margin = 0;
    std::string rival;
};

// Through the microphone text i is said in rounds of the voice and speed
// pairs: i, i + 4, i + 8, ... (mod 9) go through all three voices and all
// three speeds.
bool TakesTurn(size_t i, int v, int voices, int rounds) {
    for (int r = 0; r < rounds; ++r)
        if (v == int((i + size_t(r) * 4) % size_t(voices))) return true;
    return false;
}

std::vector<int16_t> Trimmed(std::vector<int16_t> s) {
    auto loud = [](int16_t v) { return std::abs(int(v)) >= 64; };
    const auto first = std::find_if(s.begin(), s.end(), loud);
    const auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
    return first < last ? std::vector<int16_t>(first, last) : std::vector<int16_t>();
}

// The English phrases of the shipped table (every ASCII phrase key).
std::vector<std::string> TablePhrases() {
    const VoiceConfigRead read =
        ReadVoiceConfigFile(QStringLiteral(QUENDA_SOURCE_DIR "/res/VoiceConfig.csv"));
    std::vector<std::string> phrases;
    for (const auto& [key, item] : read.items)
        if (!key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) { return c < 0x80; }))
            phrases.push_back(key);
    return phrases;
}

bool Exact(const Outcome& o, const std::string& form) {
    // Forms that differ only in case decode to the first of them.
    return o.recognized && HypothesisKey(o.form, true) == HypothesisKey(form, true);
}

void AddNoise(std::vector<int16_t>& s, double rms, unsigned seed) {
    if (rms <= 0) return;
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0.0, rms);
    for (int16_t& v : s)
        v = int16_t(std::clamp(std::lround(v + gauss(random)), -32768L, 32767L));
}

// One trial as the engine hears it: a pause, the speech, a pause, in
// 10 ms blocks through the cutter; the first event counts, as recognition
// pauses after it.
Outcome DecodeOffline(IRecognizer& recognizer, const Trial& t, double rms, unsigned seed) {
    std::vector<int16_t> stream(16 * 600, 0);
    stream.insert(stream.end(), t.speech.begin(), t.speech.end());
    const size_t speechEnd = stream.size();
    stream.resize(stream.size() + 16 * 1200, 0);
    AddNoise(stream, rms, seed);
    UtteranceCutter::Settings settings;
    if (const char* frames = std::getenv("QUENDA_HANGOVER_FRAMES"))
        settings.hangoverFrames = std::atoi(frames);
    UtteranceCutter cutter(settings);
    Outcome o;
    for (size_t at = 0; at < stream.size() && !o.heard; at += 160) {
        std::vector<std::vector<int16_t>> done;
        cutter.Feed(stream.data() + at, std::min<size_t>(160, stream.size() - at), done);
        for (const auto& u : done) {
            const auto t0 = Clock::now();
            const RecognitionResult r = RecognizeUtterance(recognizer, u);
            const double decodeMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            o.heard = true;
            o.recognized = r.recognized;
            o.form = r.form;
            o.hypothesis = r.hypothesis;
            o.checked = r.checked;
            o.margin = r.margin;
            o.rival = r.rival;
            o.latencyMs = double(at + 160) / 16.0 - double(speechEnd) / 16.0 + decodeMs;
            break;
        }
    }
    return o;
}

struct Tally {
    int tried = 0, exact = 0;
};

double Pct(int n, int of) {
    return of ? 100.0 * n / of : 0.0;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Percentile90(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * 9 / 10)];
}

void Report(const char* path, const Background& bg, const std::vector<Trial>& trials,
            const std::vector<Outcome>& outcomes) {
    Tally all, held, tuning;
    std::map<std::string, Tally> byVoice, byVoiceRate;
    std::vector<double> latency;
    std::vector<std::string> wrong, missed, taken;
    for (size_t i = 0; i < trials.size(); ++i) {
        const Trial& t = trials[i];
        const Outcome& o = outcomes[i];
        const Voice& v = kVoices[t.voice];
        if (t.kind != Kind::Phrase) {
            Tally& tally = t.kind == Kind::HeldOut ? held : tuning;
            ++tally.tried;
            tally.exact += !o.recognized; // rejected: nothing runs
            if (o.recognized && t.kind == Kind::HeldOut)
                taken.push_back(t.text + " -> " + o.form + " (" + v.name + " " + std::to_string(v.rate) +
                                ")");
            continue;
        }
        const bool ok = Exact(o, t.text);
        ++all.tried;
        all.exact += ok;
        ++byVoice[v.name].tried;
        byVoice[v.name].exact += ok;
        const std::string vr = std::string(v.name) + " " + std::to_string(v.rate);
        ++byVoiceRate[vr].tried;
        byVoiceRate[vr].exact += ok;
        if (ok) latency.push_back(o.latencyMs);
        const std::string who = " (" + vr + ")";
        if (!ok && o.recognized) wrong.push_back(t.text + " -> " + o.form + who);
        if (!ok && !o.recognized)
            missed.push_back(t.text + (o.heard ? " rejected" : " not heard") + who +
                             (o.hypothesis.empty() ? "" : " as \"" + o.hypothesis + "\""));
    }
    std::printf("\n== %s, %s ==\n", path, bg.name);
    std::printf("phrases recognised exactly: %d / %d (%.1f %%)\n", all.exact, all.tried,
                Pct(all.exact, all.tried));
    for (const auto& [name, t] : byVoice)
        std::printf("  voice %-11s %d / %d (%.1f %%)\n", name.c_str(), t.exact, t.tried,
                    Pct(t.exact, t.tried));
    for (const auto& [name, t] : byVoiceRate)
        std::printf("    %-15s %d / %d (%.1f %%)\n", name.c_str(), t.exact, t.tried, Pct(t.exact, t.tried));
    std::printf("other command run instead: %zu\n", wrong.size());
    for (const std::string& w : wrong)
        std::printf("  wrong: %s\n", w.c_str());
    // Said -> ran, and the confusions that cost most: into a command that
    // deletes, stops, disconnects, resets or writes to the logger, and into
    // the opposite of what was said.
    std::map<std::pair<std::string, std::string>, int> confusions;
    int intoDestructive = 0, intoOpposite = 0, chanceIntoGuarded = 0;
    for (size_t i = 0; i < trials.size(); ++i) {
        const Trial& t = trials[i];
        const Outcome& o = outcomes[i];
        if (!o.recognized) continue;
        if (t.kind != Kind::Phrase) {
            chanceIntoGuarded += IsGuardedCommand(o.form);
            continue;
        }
        if (Exact(o, t.text)) continue;
        ++confusions[{t.text, o.form}];
        const bool sameGroup = FindVoicePhraseGroup(t.text) == FindVoicePhraseGroup(o.form);
        intoDestructive += !sameGroup && IsDestructiveCommand(o.form);
        intoOpposite += AreOppositeCommands(t.text, o.form);
    }
    std::printf("confusion table (said -> ran: times):\n");
    for (const auto& [pair, n] : confusions)
        std::printf("  %s -> %s: %d%s\n", pair.first.c_str(), pair.second.c_str(), n,
                    FindVoicePhraseGroup(pair.first) == FindVoicePhraseGroup(pair.second) ? " (same command)"
                    : AreOppositeCommands(pair.first, pair.second)                       ? " (OPPOSITE)"
                    : IsDestructiveCommand(pair.second)                                  ? " (DESTRUCTIVE)"
                                                                                         : "");
    std::printf("confusions into a destructive command: %d; into the opposite command: %d\n", intoDestructive,
                intoOpposite);
    std::printf("unrelated sentences that ran a destructive or opposite-pair command: %d\n",
                chanceIntoGuarded);
    if (const char* log = std::getenv("QUENDA_TRIAL_LOG")) {
        // Every trial, to apply another margin afterwards.
        if (FILE* f = std::fopen(log, "a")) {
            for (size_t i = 0; i < trials.size(); ++i) {
                const Trial& t = trials[i];
                const Outcome& o = outcomes[i];
                const char* kind = t.kind == Kind::Phrase ? "phrase" : t.kind == Kind::HeldOut ? "held" : "tuning";
                std::fprintf(f, "%s\t%d\t%s\t%s\t%d\t%d\t%s\t%s\t%d\t%.3f\t%s\t%.1f\n", kind, t.voice,
                             bg.name, t.text.c_str(), int(o.heard), int(o.recognized), o.form.c_str(),
                             o.hypothesis.c_str(), int(o.checked), o.margin, o.rival.c_str(), o.latencyMs);
            }
            std::fclose(f);
        }
    }
    if (const char* log = std::getenv("QUENDA_MARGIN_LOG")) {
        // Every guarded command's margin, to choose the threshold from.
        if (FILE* f = std::fopen(log, "a")) {
            for (size_t i = 0; i < trials.size(); ++i) {
                const Trial& t = trials[i];
                const Outcome& o = outcomes[i];
                if (!o.checked) continue;
                const char* kind = t.kind == Kind::Phrase ? "phrase" : t.kind == Kind::HeldOut ? "held" : "tuning";
                std::fprintf(f, "%s\t%d\t%s\t%s\t%s\t%.3f\t%s\n", kind, t.voice, bg.name, t.text.c_str(),
                             o.hypothesis.c_str(), o.margin, o.rival.c_str());
            }
            std::fclose(f);
        }
    }
    for (const std::string& m : missed)
        std::printf("  missed: %s\n", m.c_str());
    std::printf("unrelated sentences (held out) that ran nothing: %d / %d (%.1f %%)\n", held.exact,
                held.tried, Pct(held.exact, held.tried));
    for (const std::string& t : taken)
        std::printf("  taken: %s\n", t.c_str());
    if (tuning.tried)
        std::printf("tuning sentences that ran nothing: %d / %d (%.1f %%)\n", tuning.exact, tuning.tried,
                    Pct(tuning.exact, tuning.tried));
    std::printf("latency end of speech -> phrase: median %.0f ms, 90th percentile %.0f ms\n", Median(latency),
                Percentile90(latency));
    std::fflush(stdout);
}

std::unique_ptr<IRecognizer> EnglishRecognizer() {
    RecognizerModel model = DefaultEnglishModel();
    if (const char* extra = std::getenv("QUENDA_DECODER_OPTIONS")) {
        // Each given option replaces the program's own of that name.
        std::istringstream in(extra);
        for (std::string name, value; in >> name >> value;) {
            auto& own = model.decoderOptions;
            for (size_t i = 0; i + 1 < own.size(); i += 2)
                if (own[i] == name) {
                    own.erase(own.begin() + long(i), own.begin() + long(i) + 2);
                    break;
                }
            own.push_back(name);
            own.push_back(value);
        }
    }
    if (const char* prior = std::getenv("QUENDA_GARBAGE_PRIOR")) model.garbageWordPrior = std::atof(prior);
    if (const char* prior = std::getenv("QUENDA_FIRM_PRIOR")) model.firmPhrasePrior = std::atof(prior);
    if (const char* margin = std::getenv("QUENDA_RIVAL_MARGIN")) model.rivalMargin = std::atof(margin);
    if (const char* margin = std::getenv("QUENDA_WORDS_MARGIN")) model.wordsMargin = std::atof(margin);
    auto recognizer = CreatePocketSphinxRecognizer(model);
    std::string error;
    RecognitionGrammar grammar = BuildEnglishGrammar(VoicePhraseForms(true));
    AddBritishPronunciations(grammar);
    if (!recognizer->Load(grammar, error)) {
        std::fprintf(stderr, "the recogniser could not be loaded: %s\n", error.c_str());
        return nullptr;
    }
    return recognizer;
}

std::vector<Outcome> RunOffline(const std::vector<Trial>& trials, double rms, int jobs) {
    std::vector<Outcome> outcomes(trials.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            auto recognizer = EnglishRecognizer();
            if (!recognizer) return;
            for (size_t i; (i = next++) < trials.size();)
                outcomes[i] = DecodeOffline(*recognizer, trials[i], rms, unsigned(i + 1));
        });
    for (auto& w : workers)
        w.join();
    return outcomes;
}

// The microphone read by PulseAudio's own recorder instead of Qt
// Multimedia: tells the capture's share of the latency apart.
class RecorderAudioInput : public IAudioInput {
  public:
    explicit RecorderAudioInput(const PulseAudioRig& rig) : m_recorder(rig, PulseAudioRig::kMicrophone, 20) {}
    bool Start(Sink sink) override {
        m_recorder.SetListener(std::move(sink));
        return m_recorder.Start();
    }
    void Stop() override { m_recorder.Stop(); }

  private:
    SpeakerRecorder m_recorder;
};

// Through the virtual microphone, one trial after another in real time.
std::vector<Outcome> RunMicrophone(PulseAudioRig& rig, const std::vector<Trial>& trials, double rms,
                                   bool recorder) {
    std::vector<Outcome> outcomes(trials.size());
    MicrophoneFeed feed(rig, rms);
    if (!feed.Start()) return outcomes;
    CSREngine engine;
    if (recorder) engine.SetAudioInputOverride([&] { return std::make_unique<RecorderAudioInput>(rig); });
    std::atomic<int> notified{0};
    std::atomic<int64_t> notifiedAt{0};
    engine.SetModelOverride([](RecognizerModel& model) {
        if (const char* margin = std::getenv("QUENDA_RIVAL_MARGIN")) model.rivalMargin = std::atof(margin);
        if (const char* margin = std::getenv("QUENDA_WORDS_MARGIN")) model.wordsMargin = std::atof(margin);
    });
    if (engine.InitializeSapi([&] {
            notifiedAt = Clock::now().time_since_epoch().count();
            ++notified;
        }) != SR_OK ||
        engine.LoadCmdFromFile("CmdCtrl_EN_409.xml") != SR_OK) {
        std::fprintf(stderr, "the engine could not listen to the virtual microphone\n");
        return outcomes;
    }
    // The capture runs while the decoder is built: the event loop must keep
    // taking its blocks, or they pile up as latency.
    std::atomic<bool> loaded{false};
    std::thread waiter([&] {
        engine.WaitIdle();
        loaded = true;
    });
    RunUntil([&] { return loaded.load(); }, 120000);
    waiter.join();
    RunFor(500);
    for (size_t i = 0; i < trials.size(); ++i) {
        for (SpeechEvent e; engine.GetEvents(e);) {
        }
        notified = 0;
        engine.SetRecoState(1);
        feed.Say(trials[i].speech);
        RunUntil([&] { return notified.load() > 0 || (feed.Done() && Clock::now() > feed.LastEnd() + 3s); },
                 60000);
        engine.SetRecoState(0);
        Outcome& o = outcomes[i];
        SpeechEvent e;
        if (engine.GetEvents(e)) {
            o.heard = true;
            o.recognized = e.eventId == SPEI_RECOGNITION;
            o.form = e.text;
            o.hypothesis = e.heard.hypothesis;
            o.checked = e.heard.checked;
            o.margin = e.heard.margin;
            o.rival = e.heard.rival;
            o.latencyMs = std::chrono::duration<double, std::milli>(
                              Clock::time_point(Clock::duration(notifiedAt.load())) - feed.LastEnd())
                              .count();
        }
        RunFor(300);
    }
    engine.Release();
    return outcomes;
}

} // namespace

int main(int argc, char** argv) {
    bool microphone = false, brief = false, recorder = false;
    int jobs = 4, limit = -1, background = -1, rounds = 1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--microphone")) microphone = true;
        if (!std::strcmp(argv[i], "--parec")) microphone = recorder = true;
        if (!std::strncmp(argv[i], "--benchmark", 11)) brief = true; // the test suite's short run
        if (!std::strcmp(argv[i], "--jobs") && i + 1 < argc) jobs = std::max(1, std::atoi(argv[++i]));
        if (!std::strcmp(argv[i], "--limit") && i + 1 < argc) limit = std::atoi(argv[++i]);
        if (!std::strcmp(argv[i], "--background") && i + 1 < argc) background = std::atoi(argv[++i]);
        if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc)
            rounds = std::clamp(std::atoi(argv[++i]), 1, 9);
    }
    int qtArgc = 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("QUENDA_HOME", home.path().toUtf8());
    PulseAudioRig rig;
    if (microphone) {
        std::string why;
        if (!rig.Start(&why)) {
            std::fprintf(stderr, "no sound server: %s\n", why.c_str());
            return 1;
        }
    }
    QGuiApplication app(qtArgc, argv);
    if (microphone) InstallQtAudioInput();

    std::vector<std::string> phrases = TablePhrases();
    std::vector<std::string> held = HeldOutSentences();
    std::vector<std::string> tuning = UnrelatedSentences();
    if (brief) limit = 4, held.resize(2), tuning.clear(), jobs = 1;
    if (limit >= 0 && size_t(limit) < phrases.size()) phrases.resize(size_t(limit));
    std::printf("English phrases of the table: %zu; held-out sentences: %zu; tuning sentences: %zu\n",
                phrases.size(), held.size(), tuning.size());

    // Offline every phrase in every voice; through the microphone each once,
    // the voices taking turns.
    std::vector<Trial> trials;
    const int voices = brief ? 1 : kVoiceCount;
    auto add = [&](const std::vector<std::string>& texts, Kind kind) {
        for (size_t i = 0; i < texts.size(); ++i)
            for (int v = 0; v < voices; ++v)
                if (!microphone || TakesTurn(i, v, voices, kind == Kind::Phrase ? rounds : 1))
                    trials.push_back({texts[i], kind, v, {}});
    };
    add(phrases, Kind::Phrase);
    add(held, Kind::HeldOut);
    if (!microphone) add(tuning, Kind::Tuning);
    for (Trial& t : trials)
        t.speech = Trimmed(CleanSpeech(t.text, kVoices[t.voice].name, kVoices[t.voice].rate));

    for (const Background& bg : kBackgrounds) {
        if (background >= 0 && &bg != &kBackgrounds[background]) continue;
        const auto t0 = Clock::now();
        const std::vector<Outcome> outcomes =
            microphone ? RunMicrophone(rig, trials, bg.rms, recorder) : RunOffline(trials, bg.rms, jobs);
        Report(microphone ? "through the virtual microphone" : "offline", bg, trials, outcomes);
        std::printf("(%zu utterances in %.0f s)\n", trials.size(),
                    std::chrono::duration<double>(Clock::now() - t0).count());
    }

    if (!microphone && !brief && background < 0) {
        // Chinese is approximate (spelled in the English model's phones).
        const std::vector<std::string> forms = VoicePhraseForms(false);
        RecognitionGrammar grammar = BuildChineseGrammar(forms);
        grammar.pronunciations = SpelledChinesePhrases(forms);
        QString grammarFile;
        auto recognizer =
            CreatePocketSphinxRecognizer(ModelForGrammar(GrammarSet::CommandsChinese, grammarFile));
        std::string error;
        if (recognizer->Load(grammar, error)) {
            int exact = 0;
            for (const std::string& form : forms) {
                const RecognitionResult r = RecognizeUtterance(*recognizer, SynthesisedPhrase(form));
                exact += r.recognized && r.form == form;
            }
            std::printf("\nChinese phrases recognised exactly (offline, faint floor): %d / %zu (%.1f %%)\n",
                        exact, forms.size(), Pct(exact, int(forms.size())));
        }
    }
    return 0;
}
