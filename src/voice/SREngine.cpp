/*
 * Runs command recognition: captured samples are queued under m_mutex, and one worker thread cuts
 * them into utterances, decodes them and queues the results as events for the owner. Decoders are
 * built on that same worker, so building and decoding never overlap. m_cv wakes the worker for
 * audio, a load, a pause or the stop, and wakes WaitIdle when a round is done. InitializeSapi must
 * succeed before a grammar can be loaded or listening started. The voice works apart from all this
 * and needs no capture device.
 */
#include "voice/SREngine.h"

#include "base/Diagnostics.h"
#include "base/ProgramFolder.h"
#include "base/ShippedDefaults.h"
#include "base/TextLookup.h"
#include "voice/IpaPhones.h"
#include "voice/RecognitionGrammar.h"
#include "voice/SpeechFrontEnd.h"
#include "voice/SpeechScript.h"
#include "voice/UtteranceCutter.h"
#include "voice/VoicePhraseTable.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The wake-up words: nothing in the program reacts to them.
const std::vector<std::string> kWakeUpEnglish = {"Hello Quenda", "Turn on speech recognition"};
const std::vector<std::string> kWakeUpChinese = {"你好Quenda", "打开语音识别"};

// A model, dictionary or grammar named in [Voice]. A relative name is the
// program folder's or the data folder's file, never the working folder's.
QString VoiceSetting(const char* key) {
    const QString value = ReadSysConfig(QStringLiteral("Voice"), QLatin1String(key)).trimmed();
    if (value.isEmpty() || QDir::isAbsolutePath(value)) return value;
    // The program folder is asked first, so its file wins over a shipped one of the same name.
    for (const QString& folder : {ProgramFolder(), ShippedDefaultsFolder()})
        if (!folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(value)))
            return QDir(folder).filePath(value);
    // A name found in neither folder still comes back as a path. LoadCmdFromFile then finds it
    // missing and fails, instead of quietly using the English defaults.
    return QDir(ProgramFolder()).filePath(value);
}

} // namespace

// Each entry is keyed by the whole form, because the Chinese grammar takes a form without spaces
// as one decoder word. A form whose runs give no phones still gets an entry, with an empty
// spelling.
std::map<std::string, std::string> SpelledChinesePhrases(const std::vector<std::string>& forms) {
    std::map<std::string, std::string> spelled;
    SpeechWorker& worker = SpeechWorker::Instance();
    for (const std::string& form : forms) {
        std::string phones;
        for (const SpeechRun& run : SplitSpeechRuns(form)) {
            const std::string ipa = worker.Phonemes(run.text, run.chinese ? kChineseVoice : kEnglishVoice);
            const std::string part = IpaToEnglishPhones(ipa, run.chinese);
            // The space keeps the last phone of one run apart from the first phone of the next.
            if (!part.empty()) phones += (phones.empty() ? "" : " ") + part;
        }
        spelled[form] = phones;
    }
    return spelled;
}

// Asks for each word in two voices; where both give the same phones, the set keeps them once.
// grammar.words must be filled before this is called.
void AddBritishPronunciations(RecognitionGrammar& grammar) {
    SpeechWorker& worker = SpeechWorker::Instance();
    for (const std::string& word : grammar.words)
        for (const char* voice : {"en", "en-gb-x-rp"}) {
            const std::string phones = IpaToEnglishPhones(worker.Phonemes(word, voice), false);
            if (!phones.empty()) grammar.variants[word].insert(phones);
        }
}

// The names must match exactly, case included. The three numbered English names of a kind stand
// for the same set, and an unknown name gives None, which LoadCmdFromFile refuses.
GrammarSet GrammarSetOfName(const QString& name) {
    if (name == QLatin1String("CmdCtrl_EN_409.xml") || name == QLatin1String("CmdCtrl_EN_809.xml") ||
        name == QLatin1String("CmdCtrl_EN_804.xml"))
        return GrammarSet::CommandsEnglish;
    if (name == QLatin1String("CmdCtrl.xml")) return GrammarSet::CommandsChinese;
    if (name == QLatin1String("CmdCtrlMain_EN_409.xml") || name == QLatin1String("CmdCtrlMain_EN_809.xml") ||
        name == QLatin1String("CmdCtrlMain_EN_804.xml"))
        return GrammarSet::WakeUpEnglish;
    if (name == QLatin1String("CmdCtrlMain.xml")) return GrammarSet::WakeUpChinese;
    return GrammarSet::None;
}

std::vector<std::string> GrammarSetForms(GrammarSet set) {
    switch (set) {
    case GrammarSet::CommandsEnglish:
        return VoicePhraseForms(true);
    case GrammarSet::CommandsChinese:
        return VoicePhraseForms(false);
    case GrammarSet::WakeUpEnglish:
        return kWakeUpEnglish;
    case GrammarSet::WakeUpChinese:
        return kWakeUpChinese;
    case GrammarSet::None:
        break;
    }
    return {};
}

// Starts from the English model and replaces only what the settings name. With a Chinese folder
// but no dictionary, for example, the folder changes while the default dictionary and
// everydayWords stay, so the phrases are still spelled in phones. For a set that is not Chinese,
// grammarFile comes back empty.
RecognizerModel ModelForGrammar(GrammarSet set, QString& grammarFile) {
    RecognizerModel model = DefaultEnglishModel();
    grammarFile.clear();
    if (set != GrammarSet::CommandsChinese && set != GrammarSet::WakeUpChinese) return model;
    model.english = false;
    const QString folder = VoiceSetting("ChineseModel");
    const QString dictionary = VoiceSetting("ChineseDictionary");
    if (!folder.isEmpty()) model.modelFolder = folder.toStdString();
    if (!dictionary.isEmpty()) {
        // A proper Mandarin model brings its own words.
        model.dictionary = dictionary.toStdString();
        model.everydayWords = false;
    }
    grammarFile = VoiceSetting("ChineseGrammar");
    return model;
}

CSREngine::CSREngine() = default;

CSREngine::~CSREngine() {
    Release();
}

SR_RESULT CSREngine::InitializeSapi(Notify notify) {
    // Makes a second call possible: assigning a new thread to m_worker while the old one is
    // joinable would end the program.
    Release();
    m_notify = std::move(notify);
    // The voice does not need a microphone: answers and spoken export
    // results are heard on a machine without one.
    m_cpVoice = std::make_unique<CSpeechVoice>(m_sink);
    m_cpVoice->SetRate(215);
    m_cpVoice->SetVolume(100);

    m_cpAudio = m_makeInput ? m_makeInput() : CreateDefaultAudioInput();
    if (!m_cpAudio) {
        // m_cpRecoContext stays false on this path, so LoadCmdFromFile and SetRecoState refuse to
        // work while Speak still does.
        m_bAudioReady = 0;
        QDIAG << "[CSREngine::InitializeSapi]Error SpCreateDefaultObjectFromCategoryId！";
        return SR_E_NOAUDIO;
    }
    m_bAudioReady = 1;
    {
        // Cleared before the thread starts; with the flag left over from Release, Run would return
        // at once.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = false;
    }
    m_worker = std::thread([this] { Run(); });
    // The capture itself opens when listening first starts: a program whose
    // voice is never used never records.
    m_cpRecoContext = true;
    return SR_OK;
}

// Runs under its own mutex, so two threads that start listening together open the device once.
// After a failure m_captureStarted stays false and the next call tries again.
bool CSREngine::StartCapture() {
    std::lock_guard<std::mutex> lock(m_captureMutex);
    if (m_captureStarted || !m_cpAudio) return m_captureStarted;
    m_captureStarted = m_cpAudio->Start([this](const int16_t* s, size_t n) { OnSamples(s, n); });
    if (!m_captureStarted) {
        QDIAG << "[CSREngine::InitializeSapi]error SetInput!";
        m_bAudioReady = 0;
    }
    return m_captureStarted;
}

SR_RESULT CSREngine::LoadCmdFromFile(const QString& name) {
    const QString line = QStringLiteral("[CSREngine::LoadCmdFromFile][") + name + QStringLiteral("]");
    if (!m_cpRecoContext) {
        QDIAG << line << " error Creategammar!";
        return SR_E_NOTREADY;
    }
    const GrammarSet set = GrammarSetOfName(name);
    QString grammarFile;
    RecognizerModel model = ModelForGrammar(set, grammarFile);
    // The override runs before the checks, so the paths it sets are checked too.
    if (m_changeModel) m_changeModel(model);
    if (set == GrammarSet::None || !QFileInfo::exists(QString::fromStdString(model.dictionary)) ||
        !QFileInfo(QString::fromStdString(model.modelFolder)).isDir() ||
        (!grammarFile.isEmpty() && !QFileInfo::exists(grammarFile))) {
        QDIAG << line << " Loading file failed!";
        return SR_E_GRAMMAR;
    }
    RecognitionGrammar grammar =
        model.english ? BuildEnglishGrammar(GrammarSetForms(set)) : BuildChineseGrammar(GrammarSetForms(set));
    grammar.grammarFile = grammarFile.toStdString();
    // A dictionary named in the settings has cleared everydayWords, and its own words then need no
    // spelling.
    const bool spell = !model.english && model.everydayWords;
    {
        // There is one slot: a load the worker has not yet taken is replaced by this one. The job
        // holds copies of the model and grammar, so nothing here has to outlive the call. The
        // success returned below means that the files exist and the job is queued; an error while
        // the decoder is built is only logged.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pendingLoad = [this, model, grammar, line, spell, set]() mutable {
            if (spell) grammar.pronunciations = SpelledChinesePhrases(GrammarSetForms(set));
            if (model.english) AddBritishPronunciations(grammar);
            auto recognizer = CreatePocketSphinxRecognizer(model);
            std::string error;
            if (!recognizer->Load(grammar, error)) {
                QDIAG << line << " Loading file failed! " << QString::fromStdString(error);
                // The recogniser in use stays in place when the new one cannot be loaded.
                return;
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            m_cpRecognizer = std::move(recognizer);
        };
    }
    m_cv.notify_all();
    m_cpGrammar = set;
    QDIAG << line << " Loading success!";
    return SR_OK;
}

void CSREngine::SetRecoState(int state) {
    if (!m_cpRecoContext) return;
    SetActive(state == 1);
    QDIAG << (state == 1 ? "[CSREngine]继续识别！" : "[CSREngine]暂停识别！");
}

// A start that cannot open the capture turns into a pause, and the observer is told false. The
// observer runs with m_observerMutex held, so it must not call SetActive or SetStateObserver
// directly.
void CSREngine::SetActive(bool active) {
    if (active && !StartCapture()) active = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A count, not a flag, lets the worker notice a pause that is already over. If listening
        // stops and starts again during one decode, m_active is true as before, but the count has
        // gone from, say, 3 to 4.
        if (!active) ++m_pauseCount;
        m_active = active;
    }
    m_cv.notify_all();
    std::lock_guard<std::mutex> lock(m_observerMutex);
    if (m_observer) m_observer(active);
}

void CSREngine::SetStateObserver(StateObserver observer) {
    std::lock_guard<std::mutex> lock(m_observerMutex);
    m_observer = std::move(observer);
}

// Fills event only when it returns true.
bool CSREngine::GetEvents(SpeechEvent& event) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_events.empty()) return false;
    event = std::move(m_events.front());
    m_events.pop_front();
    return true;
}

void CSREngine::Speak(const std::string& text) {
    if (m_cpVoice) m_cpVoice->Speak(text);
}

void CSREngine::ReleaseVoice() {
    // Only this voice's sink is let go; other speech goes on.
    if (m_cpVoice && m_cpVoice->Sink()) SpeechWorker::Instance().Detach(m_cpVoice->Sink());
    m_cpVoice.reset();
}

// The order matters: the capture stops first so that no new samples arrive, then the worker is
// joined, and only then are the recogniser and the voice destroyed. Run uses the recogniser
// without the lock, so destroying it before the join would leave a dangling pointer. It must not
// be called from the worker, which cannot join itself.
void CSREngine::Release() {
    {
        std::lock_guard<std::mutex> lock(m_captureMutex);
        if (m_cpAudio) m_cpAudio->Stop();
        m_captureStarted = false;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_cv.notify_all();
    if (m_worker.joinable()) m_worker.join();
    m_cpAudio.reset();
    m_cpRecognizer.reset();
    ReleaseVoice();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.clear();
    m_audio.clear();
    m_pendingLoad = nullptr;
    m_active = false;
    m_cpRecoContext = false;
    m_cpGrammar = GrammarSet::None;
    m_bAudioReady = 0;
}

// Only copies the samples and wakes the worker, so the capture's callback does not wait for
// decoding.
void CSREngine::OnSamples(const int16_t* samples, size_t count) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Sound heard while paused is not kept.
        if (!m_active) return;
        m_audio.insert(m_audio.end(), samples, samples + count);
    }
    m_cv.notify_all();
}

void CSREngine::WaitIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // m_busy is needed beside the empty queue, because the worker takes the audio out before it
    // decodes it. Events are queued and notified before m_busy falls, so they are there when this
    // returns, unless the engine was stopped.
    m_cv.wait(lock, [this] { return m_stop || (m_audio.empty() && !m_busy && !m_pendingLoad); });
}

// The lock is held except while a decoder is built, audio is decoded or the owner is notified. The
// cutter lives as long as the loop, so an utterance may span several batches of samples.
void CSREngine::Run() {
    UtteranceCutter cutter;
    uint64_t pauses = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_busy = false;
        m_cv.notify_all();
        m_cv.wait(lock,
                  [&] { return m_stop || m_pendingLoad || !m_audio.empty() || m_pauseCount != pauses; });
        if (m_stop) return;
        m_busy = true;
        // A load goes before waiting audio, so that audio is decoded with the new grammar.
        if (m_pendingLoad) {
            auto load = std::move(m_pendingLoad);
            // A moved-from std::function may still hold something, and the loop would then take
            // the load for a new one.
            m_pendingLoad = nullptr;
            // The job locks m_mutex itself to install the recogniser, so holding it here would
            // deadlock.
            lock.unlock();
            load();
            lock.lock();
            continue;
        }
        if (m_pauseCount != pauses) {
            pauses = m_pauseCount;
            cutter.Reset();
        }
        std::vector<int16_t> audio;
        audio.swap(m_audio);
        // The bare pointer stays valid without the lock: loads replace the recogniser on this same
        // thread, and Release joins the thread before it destroys it.
        IRecognizer* recognizer = m_cpRecognizer.get();
        lock.unlock();

        std::vector<std::vector<int16_t>> utterances;
        cutter.Feed(audio.data(), audio.size(), utterances);
        std::vector<SpeechEvent> found;
        for (const auto& utterance : utterances) {
            // Without a decoder the utterances are dropped, not kept for later.
            if (!recognizer) break;
            const RecognitionResult r = RecognizeUtterance(*recognizer, utterance);
            // At 16 kHz a millisecond is 16 samples, so 16000 samples are logged as 1000 ms.
            QDIAG << "[CSREngine] utterance of" << utterance.size() / 16
                  << "ms:" << QString::fromStdString(r.hypothesis);
            if (r.checked)
                QDIAG << "[CSREngine] margin" << r.margin << "against" << QString::fromStdString(r.rival);
            found.push_back(r.recognized ? SpeechEvent{SPEI_RECOGNITION, r.form, r}
                                         : SpeechEvent{SPEI_FALSE_RECOGNITION, std::string(), r});
        }

        lock.lock();
        // A pause while decoding drops what was heard before it.
        if (m_pauseCount != pauses) found.clear();
        for (auto& e : found)
            m_events.push_back(std::move(e));
        // The owner is notified once for the whole batch, so it should call GetEvents until that
        // returns false. The lock is let go first, because the callback may take events itself.
        if (!found.empty() && m_notify) {
            lock.unlock();
            m_notify();
            lock.lock();
        }
    }
}

CSREngine& SrEngine() {
    static CSREngine engine;
    return engine;
}

CSREngine& SrEngineMain() {
    static CSREngine engine;
    return engine;
}
