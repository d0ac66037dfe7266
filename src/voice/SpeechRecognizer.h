#pragma once
// A recogniser decodes one whole utterance against the loaded grammar and
// either names the exact phrase form it heard or rejects it (speech that
// is not one of the phrases: the false recognition).

#include "voice/RecognitionGrammar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct RecognitionResult {
    bool recognized = false; // false: a false recognition
    std::string form;        // the exact phrase form when recognized
    std::string hypothesis;  // what the decoder returned
    // A guarded command is weighed against its best rival (another group's
    // phrase or everyday words): how much better it fits, per 10 ms frame
    // in the decoder's log units, and the rival's words.
    bool checked = false;
    double margin = 0;
    std::string rival;
    bool rivalIsPhrase = false; // else everyday words
};

// The margin when no rival fits the utterance at all.
inline constexpr double kNoRival = 1e9;

// Where a recogniser's model and dictionary are.
struct RecognizerModel {
    std::string modelFolder;   // acoustic model
    std::string dictionary;    // pronunciations the grammar's words come from
    bool english = true;       // English words, or whole Chinese phrases
    bool everydayWords = true; // the dictionary has the English everyday words
    // The prior of each word of a run of everyday words, the alternative to
    // the phrases: lower keeps more phrases, higher rejects more speech
    // (measured on synthesised speech: see the recognition rate test).
    double garbageWordPrior = 1e-21;
    // The prior of a command that needs firm evidence, against the others':
    // such a phrase must fit that much better than free words or another
    // phrase before it is taken (see NeedsFirmConfidence).
    double firmPhrasePrior = 1e-2;
    // A guarded command (IsGuardedCommand) runs only when its path score
    // beats the best other group's phrase by rivalMargin, or the best run
    // of everyday words by wordsMargin, per 10 ms frame (decoder log
    // units); below it the utterance is not understood. Chosen on the
    // rates bench's phrases and tuning sentences: every confusion into a
    // guarded command there fit by less than 3.41 against the phrase
    // said, and chance speech by less than 1.5 against its words, save
    // one sentence into "Data export".
    double rivalMargin = 3.5;
    double wordsMargin = 1.5;
    // Further decoder options, name and value in turn.
    std::vector<std::string> decoderOptions;
};

class IRecognizer {
  public:
    virtual ~IRecognizer() = default;
    // Builds the decoder for grammar; false (with the reason in error) when
    // the model, the dictionary or the grammar cannot be used.
    virtual bool Load(const RecognitionGrammar& grammar, std::string& error) = 0;
    virtual RecognitionResult Decode(const std::vector<int16_t>& samples16k) = 0;
};

// The default English model of the Debian package, with its dictionary.
RecognizerModel DefaultEnglishModel();

std::unique_ptr<IRecognizer> CreatePocketSphinxRecognizer(const RecognizerModel& model);
