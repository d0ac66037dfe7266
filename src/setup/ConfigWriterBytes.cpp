/*
 * Fills a fixed-size text field of a block, or refuses the text and leaves the field's bytes
 * untouched.
 */
#include "setup/ConfigWriterBytes.h"

#include <cstring>

void PutTextField(const QByteArray& text, const QString& caption, uint8_t* at, int n,
                  std::vector<QString>& refused) {
    if (text.size() > n) {
        refused.push_back(TooLongText(caption, n));
        return;
    }
    // A text of exactly n bytes fills the field and leaves no closing zero.
    std::memset(at, 0, size_t(n));
    std::memcpy(at, text.constData(), size_t(text.size()));
}
