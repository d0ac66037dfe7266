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
};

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
