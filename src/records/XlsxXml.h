#pragma once
// A pull reader of the XML of a workbook's large parts (worksheet, shared
// strings) that holds at most one chunk of the part and one tag in memory:
// text comes in pieces of at most a chunk, so a caller can stop at the
// length it keeps instead of receiving a text of gigabytes whole (a
// general XML reader gathers a whole text before it hands any of it over).
//
// UTF-8 only (the encoding of every workbook part); the five predefined
// entities and character references are decoded; comments, processing
// instructions and a document type are skipped; names lose their prefix.
// Tags must nest and close; a tag longer than kMaxTagBytes or nested
// deeper than kMaxDepth is an error.

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <vector>

class QIODevice;

class XlsxXmlReader {
  public:
    enum class Token { StartElement, EndElement, Text, End, Error };
    static constexpr qsizetype kChunk = 64 * 1024;
    static constexpr qsizetype kMaxTagBytes = 64 * 1024;
    static constexpr int kMaxDepth = 256;

    // afterChunk runs after each chunk read from device; false stops the
    // reading (Next() gives Error, Stopped() is true).
    explicit XlsxXmlReader(QIODevice* device, std::function<bool()> afterChunk = {});

    Token Next();
    // The element's name without prefix (StartElement, EndElement).
    QByteArrayView Name() const { return m_name; }
    // The decoded value of an attribute by its name as written (prefix
    // included); null when the element has none.
    QByteArrayView Attribute(QByteArrayView name) const;
    // A piece of decoded UTF-8 text (Text).
    QByteArrayView Text() const { return m_text; }
    int Depth() const { return int(m_open.size()); }
    bool Stopped() const { return m_stopped; }

  private:
    struct Attr {
        qsizetype name, nameLength, value, valueLength;
    };
    bool Fill();
    int Peek();
    int Get();
    bool Expect(const char* literal);
    bool SkipUntil(const char* end);
    bool DecodeEntity(QByteArray& out);
    Token Fail();
    Token ReadTag();
    Token ReadText();
    Token ReadCData();

    QIODevice* m_device;
    std::function<bool()> m_afterChunk;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_eof = false;
    bool m_stopped = false;
    bool m_failed = false;
    bool m_started = false; // past the byte-order mark
    bool m_rootSeen = false;
    bool m_pendingEnd = false; // <x/>: its end comes next
    bool m_inCData = false;
    QByteArray m_tag;            // the current tag's name and attribute values
    std::vector<Attr> m_attrs;   // into m_tag
    QByteArrayView m_name;       // into m_tag or m_names
    QByteArray m_names;          // the open elements' qualified names, one after another
    std::vector<qsizetype> m_open; // where each open element's name starts in m_names
    QByteArray m_text;
};
