// pocketsphinx 0.8 (the pre-1.0 API of Debian 12).
#include "voice/SpeechRecognizer.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace {

// Decoder argument: the rate of the audio the program feeds it.
const char kSampleRateText[] = "16000";

constexpr const char* kModelRoot = "/usr/share/pocketsphinx/model/en-us/";

// Words of our phrases that the English dictionary lacks.
const std::map<std::string, std::string>& ExtraEnglishWords() {
    static const std::map<std::string, std::string> words = {
        {"quenda", "K W EH N D AH"},
        {"vireo", "V IH R IY OW|V AY R IY OW|V AY ER OW"},
        {"contral", "K AA N T R AH L"},
        {"cf", "S IY EH F"},
        {"bmp", "B IY EH M P IY"},
        {"va", "V IY EY|V AA"},
        {"gprs", "JH IY P IY AA R EH S"},
        {"gsm", "JH IY EH S EH M"},
        {"hangzhou", "HH AA NG JH OW|HH AE NG ZH UW"},
    };
    return words;
}

std::vector<std::string> SplitPronunciations(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string one; std::getline(in, one, '|');)
        out.push_back(one);
    return out;
}

// The dictionary lines of the grammar's words: every pronunciation the
// dictionary gives ("word", "word(2)", ...) and our own for missing words.
std::string DictionaryFor(const std::set<std::string>& words, const std::string& dictionary, bool english,
                          const std::map<std::string, std::string>& spelled,
                          const std::map<std::string, std::set<std::string>>& variants,
                          std::string& missing) {
    std::map<std::string, std::vector<std::string>> found;
    std::ifstream in(dictionary);
    for (std::string line; std::getline(in, line);) {
        const size_t space = line.find_first_of(" \t");
        if (space == std::string::npos) continue;
        std::string word = line.substr(0, space);
        const size_t paren = word.find('(');
        if (paren != std::string::npos) word.resize(paren);
        if (words.count(word)) found[word].push_back(line.substr(space + 1));
    }
    std::ostringstream out;
    for (const std::string& word : words) {
        auto it = found.find(word);
        if (it == found.end() && english && ExtraEnglishWords().count(word))
            it = found.emplace(word, SplitPronunciations(ExtraEnglishWords().at(word))).first;
        if (it == found.end() && spelled.count(word) && !spelled.at(word).empty())
            it = found.emplace(word, std::vector<std::string>{spelled.at(word)}).first;
        if (it == found.end()) {
            if (!missing.empty()) missing += ' ';
            missing += word;
            continue;
        }
        if (variants.count(word))
            for (const std::string& v : variants.at(word))
                if (std::find(it->second.begin(), it->second.end(), v) == it->second.end())
                    it->second.push_back(v);
        for (size_t i = 0; i < it->second.size(); ++i) {
            out << word;
            if (i) out << '(' << i + 1 << ')';
            out << ' ' << it->second[i] << '\n';
        }
    }
    return out.str();
}

// Everyday English words; any run of them is the alternative to the phrases
// that unrelated speech falls into. Words of the phrases are left out so a
// phrase is never spelled as a run.
const char* const kEverydayWords[] = {
    "a",      "able",   "after",   "again",   "ago",     "air",    "all",     "almost", "also",   "am",
    "an",     "and",    "any",     "apple",   "are",     "arm",    "as",      "ask",    "at",     "away",
    "baby",   "back",   "bad",     "bag",     "ball",    "bank",   "be",      "bed",    "been",   "before",
    "best",   "better", "big",     "bird",    "black",   "blue",   "boat",    "body",   "book",   "both",
    "box",    "boy",    "bread",   "bring",   "brother", "but",    "buy",     "by",     "call",   "came",
    "can",    "car",    "cat",     "chair",   "child",   "city",   "cold",    "come",   "could",  "cup",
    "cut",    "day",    "dear",    "did",     "do",      "does",   "dog",     "done",   "door",   "down",
    "drink",  "drive",  "each",    "early",   "eat",     "egg",    "end",     "even",   "ever",   "every",
    "eye",    "face",   "fall",    "far",     "fast",    "father", "feel",    "few",    "find",   "fine",
    "fire",   "first",  "fish",    "five",    "floor",   "fly",    "food",    "foot",   "for",    "friend",
    "from",   "full",   "game",    "garden",  "gave",    "get",    "girl",    "give",   "go",     "going",
    "good",   "got",    "great",   "green",   "had",     "hair",   "half",    "hand",   "happy",  "hard",
    "has",    "have",   "he",      "head",    "hear",    "heart",  "her",     "here",   "high",   "him",
    "his",    "hold",   "home",    "hope",    "horse",   "hot",    "house",   "how",    "if",     "in",
    "into",   "it",     "just",    "keep",    "kind",    "king",   "know",    "lady",   "land",   "last",
    "late",   "laugh",  "learn",   "left",    "leg",     "let",    "letter",  "light",  "like",   "little",
    "live",   "long",   "look",    "love",    "made",    "make",   "man",     "many",   "may",    "me",
    "men",    "milk",   "money",   "month",   "moon",    "more",   "morning", "most",   "mother", "much",
    "music",  "must",   "my",      "name",    "near",    "never",  "next",    "nice",   "night",  "nine",
    "no",     "nor",    "not",     "nothing", "now",     "of",     "often",   "old",    "on",     "once",
    "one",    "only",   "or",      "other",   "our",     "over",   "own",     "page",   "paper",  "park",
    "part",   "pay",    "people",  "place",   "plant",   "play",   "please",  "poor",   "put",    "rain",
    "read",   "red",    "right",   "river",   "road",    "room",   "round",   "run",    "said",   "same",
    "saw",    "say",    "school",  "sea",     "see",     "seem",   "she",     "ship",   "shoe",   "short",
    "should", "side",   "sing",    "sister",  "sit",     "sleep",  "slow",    "small",  "snow",   "so",
    "some",   "son",    "song",    "soon",    "sorry",   "sound",  "speak",   "spring", "stand",  "still",
    "street", "sun",    "sure",    "table",   "take",    "talk",   "tea",     "tell",   "ten",    "than",
    "thank",  "that",   "their",   "them",    "then",    "there",  "these",   "they",   "thing",  "think",
    "this",   "three",  "through", "time",    "told",    "too",    "took",    "tree",   "true",   "try",
    "two",    "under",  "until",   "up",      "us",      "very",   "wait",    "walk",   "want",   "warm",
    "was",    "watch",  "water",   "way",     "we",      "week",   "well",    "went",   "were",   "when",
    "where",  "which",  "while",   "white",   "who",     "will",   "with",    "woman",  "word",   "work",
    "would",  "write",  "year",    "yes",     "yet",     "you",    "young",   "your",
};

std::set<std::string> GarbageWords(const RecognitionGrammar& grammar) {
    std::set<std::string> words;
    for (const char* w : kEverydayWords)
        if (!grammar.words.count(w)) words.insert(w);
    return words;
}

// The phrases, or else any run of everyday words: speech that is none of
// the phrases fits such a run better and is rejected. Built as a state
// graph directly (a looping rule of a JSGF grammar may jump back to the
// start and glue a run to a phrase).
fsg_model_t* PhrasesOrGarbage(const RecognitionGrammar& grammar, const std::set<std::string>& garbage,
                              logmath_t* lmath, float lw, double wordPrior, double firmPrior,
                              int leaveOutGroup = 0) {
    int states = 3; // start 0, final 1, garbage loop 2
    std::vector<std::vector<std::string>> phrases;
    std::vector<std::string> alternatives;
    for (const std::string& a : grammar.alternatives) {
        if (leaveOutGroup) {
            auto group = grammar.groupOf.find(a);
            if (group != grammar.groupOf.end() && group->second == leaveOutGroup) continue;
        }
        alternatives.push_back(a);
        std::istringstream in(a);
        std::vector<std::string> words;
        for (std::string w; in >> w;)
            words.push_back(w);
        states += int(words.size()) - 1;
        phrases.push_back(words);
    }
    fsg_model_t* fsg = fsg_model_init("quenda", lmath, lw, states);
    fsg->start_state = 0;
    fsg->final_state = 1;
    // Leaving a group out keeps the others' priors as they are in the
    // whole grammar, so the two decodes' scores compare.
    const double phraseProb = 1.0 / double(std::max<size_t>(1, grammar.alternatives.size()));
    int next = 3;
    for (size_t p = 0; p < phrases.size(); ++p) {
        const auto& words = phrases[p];
        const bool firm = grammar.firm.count(alternatives[p]) > 0;
        const int32 phraseLogp = logmath_log(lmath, firm ? phraseProb * firmPrior : phraseProb);
        int from = 0;
        for (size_t i = 0; i < words.size(); ++i) {
            const int to = i + 1 == words.size() ? 1 : next++;
            fsg_model_trans_add(fsg, from, to, i == 0 ? phraseLogp : 0,
                                fsg_model_word_add(fsg, words[i].c_str()));
            from = to;
        }
    }
    if (!garbage.empty()) {
        // Every word of a run costs the same small prior: a phrase must fit
        // much worse than free words before the run wins.
        const int32 entry = logmath_log(lmath, wordPrior);
        const int32 loop = entry;
        for (const std::string& w : garbage) {
            const int32 wid = fsg_model_word_add(fsg, w.c_str());
            fsg_model_trans_add(fsg, 0, 2, entry, wid);
            fsg_model_trans_add(fsg, 2, 2, loop, wid);
        }
        fsg_model_null_trans_add(fsg, 2, 1, 0);
    }
    return fsg;
}

class PocketSphinxRecognizer : public IRecognizer {
  public:
    explicit PocketSphinxRecognizer(const RecognizerModel& model) : m_model(model) {}
    ~PocketSphinxRecognizer() override { Free(); }

    bool Load(const RecognitionGrammar& grammar, std::string& error) override {
        Free();
        if (!QDir(QString::fromStdString(m_model.modelFolder)).exists()) {
            error = "no acoustic model in " + m_model.modelFolder;
            return false;
        }
        const bool ownGrammar = !grammar.grammarFile.empty();
        const std::set<std::string> garbage =
            m_model.everydayWords && !ownGrammar ? GarbageWords(grammar) : std::set<std::string>();
        // A grammar file comes with its whole dictionary; our phrases get a
        // dictionary of just their words.
        std::string dictFile = m_model.dictionary;
        if (!ownGrammar && !WriteDictionary(grammar, garbage, dictFile, error)) return false;
        // The library's log is one process-wide file that each decoder
        // given a log file would close and reopen: two engines loading at
        // once wrote through a closed file. It is switched off once.
        static std::once_flag quiet;
        std::call_once(quiet, [] { err_set_logfp(nullptr); });
        // No dither: the front end gave the utterance its noise floor
        // already, and dither's fresh noise at each decode made the two
        // decodes of a guarded command differ by more than their margin.
        std::vector<std::string> options = {"-hmm", m_model.modelFolder, "-dict", dictFile, "-samprate",
                                            kSampleRateText};
        options.insert(options.end(), m_model.decoderOptions.begin(), m_model.decoderOptions.end());
        std::vector<char*> argv;
        for (std::string& o : options)
            argv.push_back(o.data());
        m_config = cmd_ln_parse_r(nullptr, ps_args(), int32(argv.size()), argv.data(), TRUE);
        if (m_config) m_decoder = ps_init(m_config);
        if (!m_decoder) {
            error = "the decoder could not be made from " + m_model.modelFolder;
            return false;
        }
        if (ownGrammar) {
            if (ps_set_jsgf_file(m_decoder, "grammar", grammar.grammarFile.c_str()) != 0) {
                error = "the grammar " + grammar.grammarFile + " was refused";
                return false;
            }
            ps_set_search(m_decoder, "grammar");
            m_grammar = grammar;
            return true;
        }
        fsg_model_t* fsg = PhrasesOrGarbage(grammar, garbage, ps_get_logmath(m_decoder),
                                            float(cmd_ln_float32_r(m_config, "-lw")),
                                            m_model.garbageWordPrior, m_model.firmPhrasePrior);
        const int set = ps_set_fsg(m_decoder, "grammar", fsg);
        fsg_model_free(fsg);
        if (set != 0) {
            error = "the grammar was refused";
            return false;
        }
        ps_set_search(m_decoder, "grammar");
        m_grammar = grammar;
        m_garbage = garbage;
        // A group's rival search is built when its command is first heard:
        // building them all would hold up listening at every load.
        m_rivals.clear();
        return true;
    }

    // The search of every phrase but those of the alternative's own group
    // (and the everyday words): what the utterance fits best when the
    // alternative is not allowed.
    const char* RivalSearch(const std::string& alternative, std::string& error) {
        auto group = m_grammar.groupOf.find(alternative);
        const int number = group == m_grammar.groupOf.end() ? 0 : group->second;
        if (!number) return nullptr;
        auto known = m_rivals.find(number);
        if (known != m_rivals.end()) return known->second.c_str();
        const std::string name = "rivals" + std::to_string(number);
        fsg_model_t* fsg = PhrasesOrGarbage(m_grammar, m_garbage, ps_get_logmath(m_decoder),
                                            float(cmd_ln_float32_r(m_config, "-lw")),
                                            m_model.garbageWordPrior, m_model.firmPhrasePrior, number);
        const int set = ps_set_fsg(m_decoder, name.c_str(), fsg);
        fsg_model_free(fsg);
        if (set != 0) {
            error = "the rival grammar of " + alternative + " was refused";
            return nullptr;
        }
        return m_rivals.emplace(number, name).first->second.c_str();
    }

    bool WriteDictionary(const RecognitionGrammar& grammar, const std::set<std::string>& garbage,
                         std::string& dictFile, std::string& error) {
        std::set<std::string> words = grammar.words;
        words.insert(garbage.begin(), garbage.end());
        std::string missing;
        const std::string dict = DictionaryFor(words, m_model.dictionary, m_model.english,
                                               grammar.pronunciations, grammar.variants, missing);
        if (!missing.empty()) {
            error = "words missing from " + m_model.dictionary + ": " + missing;
            return false;
        }
        const QString path = m_dir.filePath(QStringLiteral("grammar.dict"));
        QFile f(path);
        if (!m_dir.isValid() || !f.open(QIODevice::WriteOnly) ||
            f.write(dict.c_str(), qint64(dict.size())) < 0) {
            error = "cannot write the dictionary " + path.toStdString();
            return false;
        }
        dictFile = path.toStdString();
        return true;
    }

    RecognitionResult Decode(const std::vector<int16_t>& samples) override {
        RecognitionResult result;
        if (!m_decoder || samples.empty()) return result;
        int32 score = 0;
        const char* hyp = DecodeWith("grammar", samples, score);
        if (!hyp || !*hyp) return result;
        result.hypothesis = hyp;
        result.form = FormOfHypothesis(m_grammar, result.hypothesis, m_model.english);
        result.recognized = !result.form.empty();
        if (result.recognized) WeighAgainstRivals(samples, score, result);
        return result;
    }

    const char* DecodeWith(const char* search, const std::vector<int16_t>& samples, int32& score) {
        ps_set_search(m_decoder, search);
        ps_start_utt(m_decoder);
        ps_process_raw(m_decoder, samples.data(), samples.size(), FALSE, TRUE);
        ps_end_utt(m_decoder);
        score = 0;
        return ps_get_hyp(m_decoder, &score);
    }

    // A guarded command is taken only when it fits the utterance clearly
    // better than the best phrase of any other group or a run of everyday
    // words: the second decode finds that rival, and the difference of the
    // two path scores per frame is the margin. Another phrase is the rival
    // to beat most clearly: the opposite of a command differs from it by a
    // word or a sound.
    void WeighAgainstRivals(const std::vector<int16_t>& samples, int32 score, RecognitionResult& result) {
        const std::string alternative = HypothesisKey(result.hypothesis, m_model.english);
        if (!m_grammar.guarded.count(alternative)) return;
        std::string error;
        const char* rivals = RivalSearch(alternative, error);
        if (!rivals) return;
        const int frames = std::max(1, ps_get_n_frames(m_decoder));
        int32 rivalScore = 0;
        const char* rival = DecodeWith(rivals, samples, rivalScore);
        ps_set_search(m_decoder, "grammar");
        result.checked = true;
        if (!rival || !*rival) {
            result.margin = kNoRival;
        } else {
            result.rival = rival;
            result.margin = double(score - rivalScore) / frames;
            result.rivalIsPhrase = !FormOfHypothesis(m_grammar, result.rival, m_model.english).empty();
        }
        if (result.margin < (result.rivalIsPhrase ? m_model.rivalMargin : m_model.wordsMargin)) {
            result.recognized = false;
            result.form.clear();
        }
    }

  private:
    void Free() {
        if (m_decoder) ps_free(m_decoder);
        if (m_config) cmd_ln_free_r(m_config);
        m_decoder = nullptr;
        m_config = nullptr;
    }

    RecognizerModel m_model;
    QTemporaryDir m_dir;
    cmd_ln_t* m_config = nullptr;
    ps_decoder_t* m_decoder = nullptr;
    RecognitionGrammar m_grammar;
    std::set<std::string> m_garbage;
    std::map<int, std::string> m_rivals; // group -> its rival search
};

} // namespace

RecognizerModel DefaultEnglishModel() {
    RecognizerModel model;
    model.modelFolder = std::string(kModelRoot) + "en-us";
    model.dictionary = std::string(kModelRoot) + "cmudict-en-us.dict";
    model.english = true;
    // Each utterance comes cut to the speech already, so the decoder's own
    // silence removal only loses weak sounds at its edges. The model's
    // tied mixtures scored on 16 instead of 4 Gaussians and wider beams
    // keep the right phrase among the close ones ("Start recording" against
    // "Stop recording", a British "Vireo"); measured over the whole phrase
    // table in three voices: 93 % exact before, 97.5 % after.
    model.decoderOptions = {"-remove_silence", "no",     "-topn", "16",     "-beam",
                            "1e-64",           "-pbeam", "1e-64", "-wbeam", "1e-48"};
    return model;
}

std::unique_ptr<IRecognizer> CreatePocketSphinxRecognizer(const RecognizerModel& model) {
    return std::make_unique<PocketSphinxRecognizer>(model);
}
