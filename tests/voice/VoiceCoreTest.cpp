// The voice parts that need no window: grammar generation and mapping,
// the phrase table, speech runs, utterance cutting, the IPA spelling and
// the speech worker.
#include "voice/IpaPhones.h"
#include "voice/RecognitionGrammar.h"
#include "voice/RecordingSpeechSink.h"
#include "voice/SpeechScript.h"
#include "voice/SynthesisedSpeech.h"
#include "voice/UtteranceCutter.h"
#include "voice/VoicePhraseTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

TEST(VoicePhraseTable, GroupsInTestOrderWithTheirForms) {
    const auto& groups = VoicePhraseGroups();
    // Stops the test on a wrong size, because the fixed indices further down would reach past the
    // end.
    ASSERT_EQ(groups.size(), 58u);
    for (size_t i = 0; i < groups.size(); ++i)
        EXPECT_EQ(groups[i].number, int(i + 1));
    // A Chinese and an English form can share a group, as "CF switch" and "cf转换" do in group 30,
    // or have groups of their own, as "维瑞奥" in 53 and "Vireo" in 54.
    const struct {
        const char* form;
        int group;
    } cases[] = {{"About quenda", 42},
                 {"Controllable commands", 50},
                 {"Voice contral key words", 52},
                 {"CF switch", 30},
                 {"cf转换", 30},
                 {"Vireo", 54},
                 {"维瑞奥", 53},
                 {"Play Vireo promotional video", 58}};
    for (const auto& c : cases) {
        const VoicePhraseGroup* g = FindVoicePhraseGroup(c.form);
        ASSERT_NE(g, nullptr) << c.form;
        EXPECT_EQ(g->number, c.group) << c.form;
    }
    // Indices are one less than the group numbers, so these four lines look at groups 53 to 56.
    EXPECT_EQ(groups[52].chinese.size(), 15u);
    EXPECT_EQ(groups[53].english.size(), 13u);
    EXPECT_EQ(groups[54].chinese.size(), 24u);
    EXPECT_EQ(groups[55].english.size(), 24u);
    EXPECT_EQ(FindVoicePhraseGroup("Unrecognized"), nullptr);
}

TEST(RecognitionGrammar, DecoderWordsMapBackToTheExactForms) {
    // The decoder works with lower-case words, and a hyphen separates words just as a space does.
    EXPECT_EQ(EnglishDecoderWords("Real-time data"), (std::vector<std::string>{"real", "time", "data"}));
    EXPECT_EQ(EnglishDecoderWords("K four six eight VA Set"),
              (std::vector<std::string>{"k", "four", "six", "eight", "va", "set"}));
    const RecognitionGrammar g = BuildEnglishGrammar(VoicePhraseForms(true));
    // The decoder's words have lost case and hyphens, so each hypothesis has to be traced back to
    // the form as the table writes it. Extra spaces do no harm, but a mere beginning such as
    // "open" gives an empty form, so half a phrase runs no command.
    const struct {
        const char* hypothesis;
        const char* form;
    } cases[] = {{"about quenda", "About quenda"},
                 {"exit quenda", "Exit Quenda"},
                 {"real time data curves", "Real-time data curves"},
                 {"cf switch", "cf switch"}, // the first of the two that differ in case
                 {"what is open mean", "What is Open mean"},
                 {"open  file ", "Open file"},
                 {"open", ""},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(FormOfHypothesis(g, c.hypothesis, true), c.form) << c.hypothesis;
    EXPECT_EQ(g.words.count("quenda"), 1u);
    // In JSGF a public rule is one a recogniser can be asked to listen for, so the grammar needs
    // one.
    EXPECT_NE(g.jsgf.find("public <command> ="), std::string::npos);

    // Spaces the decoder puts between Chinese words are ignored. Unlike in English, case is kept
    // here, so "CF转换" and "cf转换" each come back as themselves.
    const RecognitionGrammar zh = BuildChineseGrammar(VoicePhraseForms(false));
    EXPECT_EQ(FormOfHypothesis(zh, "下载数据", false), "下载数据");
    EXPECT_EQ(FormOfHypothesis(zh, "下载 数据", false), "下载数据");
    EXPECT_EQ(FormOfHypothesis(zh, "CF转换", false), "CF转换");
    EXPECT_EQ(FormOfHypothesis(zh, "cf转换", false), "cf转换");
}

// A run is a stretch of text for one voice, Chinese or not. Latin letters and digits stay
// together, so "K468VA设置" gives "K468VA" and "设置". Line breaks and the Chinese comma stay in the
// run they follow, which is why "已连接，OK" is split after the comma.
TEST(SpeechScript, TextsAreSpokenByScriptInRuns) {
    const struct {
        const char* text;
        std::vector<SpeechRun> runs;
    } cases[] = {
        {"导出Excel", {{true, "导出"}, {false, "Excel"}}},
        {"K468VA设置", {{false, "K468VA"}, {true, "设置"}}},
        {"Open file\r\nThe file opens.", {{false, "Open file\r\nThe file opens."}}},
        {"连接设备\r\n已连接，OK", {{true, "连接设备\r\n已连接，"}, {false, "OK"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const auto runs = SplitSpeechRuns(c.text);
        // The loop indexes both lists by the same count, so a difference in length has to end the
        // test here.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].chinese, c.runs[i].chinese) << c.text;
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
        }
    }
}

TEST(IpaPhones, MandarinAndEnglishIpaSpelledInEnglishPhones) {
    EXPECT_EQ(IpaToEnglishPhones("s.ˈi.ɜ s.ˈi.ɜ", true), "SH ER SH ER");
    // The stress mark and the tone digits 5 and 2 leave no phone behind, and the aspirated "kh"
    // becomes a plain K.
    EXPECT_EQ(IpaToEnglishPhones("ts.hwˈɑ5ŋ khˈou2", true), "CH W AA NG K OW");
    EXPECT_EQ(IpaToEnglishPhones("ɛksˈɛl", false), "EH K S EH L");
    EXPECT_EQ(IpaToEnglishPhones("", true), "");
}

namespace {

// Feeds the audio in blocks of 333 samples, about 21 ms, as a sound device would deliver it in
// pieces. One cutter sees all the blocks, so its state has to carry over from one to the next.
// Nothing is flushed at the end, so an utterance still open is missing from the result.
std::vector<std::vector<int16_t>> Cut(const std::vector<int16_t>& audio, size_t block = 333) {
    UtteranceCutter cutter;
    std::vector<std::vector<int16_t>> done;
    for (size_t i = 0; i < audio.size(); i += block)
        cutter.Feed(audio.data() + i, std::min(block, audio.size() - i), done);
    return done;
}

// Makes a square wave at 16 samples per millisecond. The sign changes every 20 samples, so a
// period is 40 samples, or 400 Hz. The amplitude has to fit into 16 bits.
std::vector<int16_t> Tone(int ms, int amplitude) {
    std::vector<int16_t> out(size_t(ms) * 16);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = int16_t(amplitude * ((i / 20) % 2 ? 1 : -1));
    return out;
}

std::vector<int16_t> Join(std::initializer_list<std::vector<int16_t>> parts) {
    std::vector<int16_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace

TEST(UtteranceCutter, SpeechIsCutAtLongPausesOnly) {
    // Quiet, a 600 ms sound with a 150 ms gap inside, quiet: one utterance.
    const auto one =
        Cut(Join({QuietNoise(800), Tone(300, 3000), QuietNoise(150, 5), Tone(300, 3000), QuietNoise(900)}));
    // An ASSERT, since the next check reads the first utterance. The sound with its gap lasts 300
    // + 150 + 300 = 750 ms, or 12000 samples, and the utterance must be longer than that.
    ASSERT_EQ(one.size(), 1u);
    // It keeps some quiet before and after the sound.
    EXPECT_GT(one[0].size(), size_t(750 * 16));
    // Two sounds a second apart: two utterances.
    EXPECT_EQ(
        Cut(Join({QuietNoise(800), Tone(400, 3000), QuietNoise(1000), Tone(400, 3000), QuietNoise(900)}))
            .size(),
        2u);
    // Noise alone, exact silence and a click are nothing.
    EXPECT_TRUE(Cut(QuietNoise(3000)).empty());
    EXPECT_TRUE(Cut(std::vector<int16_t>(48000, 0)).empty());
    // The click is louder than the tones above, 8000 against 3000, but lasts only 60 ms: length
    // decides here, not loudness.
    EXPECT_TRUE(Cut(Join({QuietNoise(800), Tone(60, 8000), QuietNoise(900)})).empty());
    // Speech still going at the end is not cut yet.
    EXPECT_TRUE(Cut(Join({QuietNoise(800), Tone(900, 3000)})).empty());
}

TEST(SpeechWorker, SpeaksTheNewestTextAndCutsOffTheOlder) {
    ASSERT_TRUE(SpeechWorker::Instance().Ready());
    RecordingSpeechSink sink;
    CSpeechVoice voice(&sink);
    voice.Speak(
        "This is a long answer that is still being spoken when the next one comes along, and it goes on");
    // Follows at once, while the first text is still waiting or being spoken. How far that one got
    // depends on timing, so the checks below accept any number of earlier entries as long as each
    // was cancelled.
    voice.Speak("连接设备 OK");
    // Speaking happens on the worker, so the sink's record is complete only after this wait.
    SpeechWorker::Instance().Flush();
    auto heard = sink.Heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().text, "连接设备 OK");
    EXPECT_TRUE(heard.back().ended);
    EXPECT_FALSE(heard.back().cancelled);
    // Shows that real sound was made, not just a beginning and an end.
    EXPECT_GT(heard.back().samples, 10000u);
    for (size_t i = 0; i + 1 < heard.size(); ++i)
        EXPECT_TRUE(heard[i].cancelled);
    // An empty text only stops what is being played.
    const int stops = sink.Stops();
    voice.Speak("");
    SpeechWorker::Instance().Flush();
    EXPECT_EQ(sink.Heard().size(), heard.size());
    EXPECT_EQ(sink.Stops(), stops + 1);
}

namespace {

// A sink that queues samples for a player, as the program's output does,
// and hands them over slowly, as a busy output thread would: a cut that
// lands while samples are on their way must still leave the queue empty.
class SlowQueueSink : public ISpeechSink {
  public:
    // The worker is shared and outlives this sink, so it has to let go of the pointer before the
    // mutex and the counters are destroyed.
    ~SlowQueueSink() override { SpeechWorker::Instance().Detach(this); }
    void Begin(const std::string&, int) override {}
    // The delay comes before the lock, so Stop can run while these samples are still on their way.
    // If they were then added after Stop had emptied the queue, the test would find them there.
    void Samples(const int16_t*, size_t count) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queued += count;
        m_delivered += count;
    }
    void End(bool) override {}
    void Stop() override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queued = 0;
    }
    size_t Queued() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_queued;
    }
    size_t Delivered() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_delivered;
    }

  private:
    mutable std::mutex m_mutex;
    size_t m_queued = 0;
    // Only grows, and Stop leaves it alone, so the test can tell that sound arrived even after the
    // queue was emptied.
    size_t m_delivered = 0;
};

} // namespace

TEST(SpeechWorker, NothingOfACutOffAnswerIsQueuedAfterTheCut) {
    ASSERT_TRUE(SpeechWorker::Instance().Ready());
    SlowQueueSink sink;
    CSpeechVoice voice(&sink);
    // The cut lands at a different moment of the hand-over each time.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const size_t before = sink.Delivered();
        voice.Speak("A long answer that is still being handed to the output when the user clicks the "
                    "microphone and so cuts it off in the middle of a word");
        // Waits about two seconds at most for the first new samples, so that the cut falls into an
        // answer that is really being handed over.
        for (int i = 0; i < 2000 && sink.Delivered() == before; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Without this check an answer that produced no sound would pass, because its queue is
        // empty too.
        ASSERT_GT(sink.Delivered(), before) << "the answer was never synthesised";
        // Delays of 0 to 7 ms spread the cut over the 5 ms that Samples sleeps, before, during and
        // after it.
        std::this_thread::sleep_for(std::chrono::milliseconds(round));
        voice.Speak(std::string());
        SpeechWorker::Instance().Flush();
        EXPECT_EQ(sink.Queued(), 0u) << "a piece of the cut-off answer would still be played";
    }
}
