#pragma once
// The speech engine: one recogniser with its command grammar, the default
// capture device and the program's voice. Recognition runs on a worker of
// its own; every result is queued as an event and the owner is notified
// (from the worker) so that it takes the events on its own thread.

#include "voice/AudioInput.h"
#include "voice/SpeechRecognizer.h"
#include "voice/SpeechVoice.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Results of the engine's operations, as the callers test them.
using SR_RESULT = long;
inline constexpr SR_RESULT SR_OK = 0;
inline constexpr SR_RESULT SR_E_NOAUDIO = -2;
inline constexpr SR_RESULT SR_E_NOTREADY = -3;
inline constexpr SR_RESULT SR_E_GRAMMAR = -4;

// The recognition events the owner reads.
inline constexpr int SPEI_RECOGNITION = 38;
inline constexpr int SPEI_FALSE_RECOGNITION = 43;

struct SpeechEvent {
    int eventId = 0;  // SPEI_RECOGNITION or SPEI_FALSE_RECOGNITION
    std::string text; // the exact phrase form of a recognition
    RecognitionResult heard; // what the recogniser made of the utterance
};

// The grammar names the program loads, and the built-in sets they stand for.
enum class GrammarSet { None, CommandsEnglish, CommandsChinese, WakeUpEnglish, WakeUpChinese };
GrammarSet GrammarSetOfName(const QString& name);
// The forms of a set (the commands come from the phrase table).
std::vector<std::string> GrammarSetForms(GrammarSet set);

// Where the models are: the English model of the Debian package, and for
// Chinese what SysConfig.ini [Voice] names ("ChineseModel",
// "ChineseDictionary", "ChineseGrammar"), else the English model with the
// phrases spelled in its phones.
RecognizerModel ModelForGrammar(GrammarSet set, QString& grammarFile);

// The Chinese phrases spelled in the English model's phones from the IPA
// that the Mandarin voice reads them with (Latin parts with English).
std::map<std::string, std::string> SpelledChinesePhrases(const std::vector<std::string>& forms);

// Adds to an English grammar's words how the British voices of espeak-ng
// say them, spelled in the English model's phones: the model was trained
// on American speech and misses "graph", "data" or "stop" said the
// British way.
void AddBritishPronunciations(RecognitionGrammar& grammar);

class CSREngine {
  public:
    using Notify = std::function<void()>;
    using StateObserver = std::function<void(bool active)>;

    CSREngine();
    virtual ~CSREngine();
    CSREngine(const CSREngine&) = delete;
    CSREngine& operator=(const CSREngine&) = delete;

    // Makes the recogniser, the capture and the voice. notify is called on
    // the recognition worker after each queued event. The voice is made
    // even without a capture device, which is then reported (no audio).
    // The capture is opened when listening first starts.
    SR_RESULT InitializeSapi(Notify notify);
    // Loads a grammar by its name (see GrammarSetOfName); the decoder is
    // built on the worker. Names of other grammars fail.
    SR_RESULT LoadCmdFromFile(const QString& name);
    // 1 listens, anything else pauses; any thread.
    void SetRecoState(int state);
    bool IsListening() const { return m_active.load(); }
    // Takes the oldest queued event; false when none is left.
    bool GetEvents(SpeechEvent& event);
    // Called (on the worker or the caller's thread) when listening starts or stops.
    void SetStateObserver(StateObserver observer);

    // Speaks asynchronously, cutting off speech in progress; "" stops it.
    // Nothing happens when the voice was not made.
    void Speak(const std::string& text);
    // Drops the voice (the wake-up dialog never speaks).
    void ReleaseVoice();
    // Stops the worker and the capture; the engine can be set up again.
    void Release();

    // The capture to use instead of the default device (tests).
    void SetAudioInputOverride(std::function<std::unique_ptr<IAudioInput>()> make) { m_makeInput = make; }
    // Changes the recogniser's model before a grammar is loaded (bench).
    void SetModelOverride(std::function<void(RecognizerModel&)> change) { m_changeModel = change; }
    // Where speech goes (the program's sound output by default).
    void SetSpeechSink(ISpeechSink* sink) { m_sink = sink; }
    // Waits until the worker handled the audio delivered so far (tests).
    void WaitIdle();

    std::atomic<int32_t> m_bAudioReady{0};
    std::unique_ptr<IRecognizer> m_cpRecognizer;
    std::unique_ptr<IAudioInput> m_cpAudio;
    std::unique_ptr<CSpeechVoice> m_cpVoice;
    bool m_cpRecoContext = false; // notification set up
    GrammarSet m_cpGrammar = GrammarSet::None;

  private:
    void Run();
    void OnSamples(const int16_t* samples, size_t count);
    void SetActive(bool active);
    // Opens the capture on first use; false when it cannot be opened.
    bool StartCapture();

    std::function<std::unique_ptr<IAudioInput>()> m_makeInput;
    std::function<void(RecognizerModel&)> m_changeModel;
    ISpeechSink* m_sink = nullptr;
    Notify m_notify;
    StateObserver m_observer;
    std::mutex m_observerMutex;
    std::atomic<bool> m_active{false};
    std::mutex m_captureMutex;
    bool m_captureStarted = false;

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<int16_t> m_audio;        // captured, not yet cut
    std::deque<SpeechEvent> m_events;    // read by the owner
    std::function<void()> m_pendingLoad; // decoder to build
    bool m_stop = false;
    bool m_busy = false;
    uint64_t m_pauseCount = 0; // a pause forgets any half utterance
    std::thread m_worker;
};

// The two engines of the program: the command recogniser with the only
// voice, and the wake-up recogniser.
CSREngine& SrEngine();
CSREngine& SrEngineMain();
