/*
 * Turns XML from a device into tokens without building a tree or holding a long text whole. Next()
 * looks at the next byte and skips what carries no content, or hands over to ReadTag, ReadText or
 * ReadCData, which draw on one chunk buffer that Fill() replaces when it is used up. The names of
 * open elements form a stack in m_names and m_open, against which end tags are checked. The views
 * given to a caller point into m_tag and m_text, so they must be used or copied before later
 * tokens overwrite these. After a failure or a stop every further Next() gives Error.
 */
#include "records/XlsxXml.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace {

bool IsSpace(int c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Looser than XML's own rule: bytes from 0x80 up pass, so UTF-8 names stay whole. The test for c
// >= 0 ends a name at the end of the data (-1), where ReadTag would otherwise append bytes it
// never read.
bool IsNameByte(int c) {
    return c >= 0 && !IsSpace(c) && c != '<' && c != '>' && c != '/' && c != '=' && c != '&' && c != '"' &&
           c != '\'';
}

// DecodeEntity has already refused surrogates and codes above 0x10FFFF. Each byte after the first
// carries six bits: 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(QByteArray& out, uint32_t code) {
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xC0 | code >> 6)).append(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(char(0xE0 | code >> 12)).append(char(0x80 | (code >> 6 & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    } else {
        out.append(char(0xF0 | code >> 18)).append(char(0x80 | (code >> 12 & 0x3F)));
        out.append(char(0x80 | (code >> 6 & 0x3F))).append(char(0x80 | (code & 0x3F)));
    }
}

QByteArrayView LocalName(QByteArrayView qualified) {
    const qsizetype colon = qualified.lastIndexOf(':');
    return colon < 0 ? qualified : qualified.sliced(colon + 1);
}

} // namespace

XlsxXmlReader::XlsxXmlReader(QIODevice* device, std::function<bool()> afterChunk)
    : m_device(device), m_afterChunk(std::move(afterChunk)) {}

// Overwrites the buffer, so it may run only when m_pos has reached the end; unread bytes would be
// lost.
bool XlsxXmlReader::Fill() {
    if (m_eof) return false;
    m_buffer.resize(kChunk);
    const qint64 n = m_device->read(m_buffer.data(), kChunk);
    m_pos = 0;
    // A read error counts as the end of the data; inside an open element both lead to Error.
    if (n <= 0) {
        m_eof = true;
        m_buffer.clear();
        return false;
    }
    m_buffer.resize(qsizetype(n));
    // On a stop the new chunk is dropped and m_eof set too, so that whichever loop is running gets
    // -1 at once.
    if (m_afterChunk && !m_afterChunk()) {
        m_stopped = m_eof = true;
        m_buffer.clear();
        return false;
    }
    return true;
}

int XlsxXmlReader::Peek() {
    if (m_pos >= m_buffer.size() && !Fill()) return -1;
    // Without uchar, a byte from 0x80 up could come out negative and pass for the end of the data.
    return uchar(m_buffer[m_pos]);
}

int XlsxXmlReader::Get() {
    const int c = Peek();
    if (c >= 0) ++m_pos;
    return c;
}

// Consumes what it compares, the first wrong byte included, so callers can only fail on false, not
// try another reading.
bool XlsxXmlReader::Expect(const char* literal) {
    for (; *literal; ++literal)
        if (Get() != uchar(*literal)) return false;
    return true;
}

bool XlsxXmlReader::SkipUntil(const char* end) {
    const size_t length = std::strlen(end);
    size_t matched = 0;
    while (matched < length) {
        const int c = Get();
        if (c < 0) return false;
        if (c == uchar(end[matched]))
            ++matched;
        else
            matched = c == uchar(end[0]) ? 1 : 0;
    }
    return true;
}

// Starts behind the '&' and consumes the ';'. A reference of more than 12 bytes gives false, so a
// lone '&' cannot swallow the text after it.
bool XlsxXmlReader::DecodeEntity(QByteArray& out) {
    char name[12];
    int n = 0;
    for (int c = Get(); c != ';'; c = Get()) {
        if (c < 0 || n == int(sizeof name)) return false;
        name[n++] = char(c);
    }
    const QByteArrayView entity(name, n);
    if (entity == "lt")
        out.append('<');
    else if (entity == "gt")
        out.append('>');
    else if (entity == "amp")
        out.append('&');
    else if (entity == "quot")
        out.append('"');
    else if (entity == "apos")
        out.append('\'');
    else if (n >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        uint32_t code = 0;
        const int first = hex ? 2 : 1;
        if (n == first) return false;
        for (int i = first; i < n; ++i) {
            const char c = name[i];
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0) return false;
            // code is at most 0x10FFFF before each step, so the product cannot overflow 32 bits.
            // "#x41" goes from 4 to 4 * 16 + 1 = 65, an 'A'.
            code = code * (hex ? 16 : 10) + uint32_t(digit);
            if (code > 0x10FFFF) return false;
        }
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) return false;
        AppendUtf8(out, code);
    } else {
        return false;
    }
    return true;
}

XlsxXmlReader::Token XlsxXmlReader::Fail() {
    m_failed = true;
    return Token::Error;
}

// An attribute written as "" gives an empty view that is not null, which tells it from a missing
// one. If a name occurs twice, the first wins.
QByteArrayView XlsxXmlReader::Attribute(QByteArrayView name) const {
    for (const Attr& a : m_attrs)
        if (QByteArrayView(m_tag.constData() + a.name, a.nameLength) == name)
            return QByteArrayView(m_tag.constData() + a.value, a.valueLength);
    return QByteArrayView();
}

XlsxXmlReader::Token XlsxXmlReader::Next() {
    if (m_failed || m_stopped) return Token::Error;
    // The element stays open until this call, so Depth() counts it between its two tokens. m_tag
    // is untouched, so Name() still holds its name.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        m_names.truncate(m_open.back());
        m_open.pop_back();
        return Token::EndElement;
    }
    // Must come before the search for '<', which is plain text inside a CDATA section.
    if (m_inCData) return ReadCData();
    if (!m_started) {
        m_started = true;
        if (Peek() == 0xEF && (!Expect("\xEF\xBB\xBF"))) return Fail();
    }
    for (;;) {
        const int c = Peek();
        if (c < 0) {
            // A stop shows up as -1 too and must not pass for a regular end, even after the root
            // has closed.
            if (m_stopped || !m_rootSeen || !m_open.empty()) return Fail();
            return Token::End;
        }
        if (c != '<') {
            const Token t = ReadText();
            if (t != Token::Text) return t;
            if (!m_open.empty()) return t;
            // Between the top-level parts only blanks may stand.
            if (!std::all_of(m_text.cbegin(), m_text.cend(), [](char b) { return IsSpace(uchar(b)); }))
                return Fail();
            continue;
        }
        Get();
        const int next = Peek();
        if (next == '?') {
            if (!SkipUntil("?>")) return Fail();
        } else if (next == '!') {
            Get();
            if (Peek() == '-') {
                if (!Expect("--") || !SkipUntil("-->")) return Fail();
            } else if (Peek() == '[') {
                if (m_open.empty() || !Expect("[CDATA[")) return Fail();
                m_inCData = true;
                m_text.clear();
                return ReadCData();
            } else {
                // A document type, before the root only; its internal
                // subset is skipped (entities it declares are not known).
                if (m_rootSeen || !Expect("DOCTYPE")) return Fail();
                // A '>' inside brackets or quotes does not end the document type: in <!DOCTYPE a
                // [<!ELEMENT a ANY>]> the first '>' comes with brackets at 1, the second at 0.
                int brackets = 0;
                int quote = 0;
                for (int b = Get();; b = Get()) {
                    if (b < 0) return Fail();
                    if (quote) {
                        if (b == quote) quote = 0;
                    } else if (b == '"' || b == '\'') {
                        quote = b;
                    } else if (b == '[') {
                        ++brackets;
                    } else if (b == ']') {
                        --brackets;
                    } else if (b == '>' && brackets <= 0) {
                        break;
                    }
                }
            }
        } else {
            return ReadTag();
        }
    }
}

// Runs with the '<' consumed. The name goes to the front of m_tag and the attributes behind it,
// noted as offsets because m_tag may move while it grows.
XlsxXmlReader::Token XlsxXmlReader::ReadTag() {
    m_tag.clear();
    m_attrs.clear();
    const bool end = Peek() == '/';
    if (end) Get();
    auto room = [this] { return m_tag.size() < kMaxTagBytes; };
    while (IsNameByte(Peek()) && room())
        m_tag.append(char(Get()));
    const qsizetype nameLength = m_tag.size();
    // A full m_tag means the loop was cut off by the limit, so the name may be incomplete.
    if (nameLength == 0 || !room()) return Fail();
    if (end) {
        while (IsSpace(Peek()))
            Get();
        if (Get() != '>' || m_open.empty()) return Fail();
        // Compares the names with their prefixes. After <a><b>, m_names is "ab" and m_open holds 0
        // and 1; </b> matches the part from 1, and truncating leaves "a".
        if (QByteArrayView(m_names).sliced(m_open.back()) != QByteArrayView(m_tag)) return Fail();
        m_names.truncate(m_open.back());
        m_open.pop_back();
        m_name = LocalName(QByteArrayView(m_tag));
        return Token::EndElement;
    }
    if (m_rootSeen && m_open.empty()) return Fail(); // a second root
    if (int(m_open.size()) >= kMaxDepth) return Fail();
    bool selfClosing = false;
    for (;;) {
        const bool spaced = IsSpace(Peek());
        while (IsSpace(Peek()))
            Get();
        const int c = Peek();
        if (c == '>') {
            Get();
            break;
        }
        if (c == '/') {
            Get();
            if (Get() != '>') return Fail();
            selfClosing = true;
            break;
        }
        // Only attributes need a blank before them, so this test follows those for '>' and '/'.
        if (!spaced) return Fail();
        Attr a{};
        a.name = m_tag.size();
        while (IsNameByte(Peek()) && room())
            m_tag.append(char(Get()));
        a.nameLength = m_tag.size() - a.name;
        if (a.nameLength == 0 || !room()) return Fail();
        while (IsSpace(Peek()))
            Get();
        if (Get() != '=') return Fail();
        while (IsSpace(Peek()))
            Get();
        const int quote = Get();
        if (quote != '"' && quote != '\'') return Fail();
        a.value = m_tag.size();
        for (int v = Get(); v != quote; v = Get()) {
            if (v < 0 || v == '<' || !room()) return Fail();
            if (v == '&') {
                // The decoded character skips the tests on v, so &quot; does not end the value and
                // &lt; is allowed in it.
                if (!DecodeEntity(m_tag)) return Fail();
            } else {
                // A raw tab or line break becomes a blank, as XML asks; one written as &#10; is
                // decoded above and stays.
                m_tag.append(IsSpace(v) ? ' ' : char(v));
            }
        }
        a.valueLength = m_tag.size() - a.value;
        m_attrs.push_back(a);
    }
    m_open.push_back(m_names.size());
    m_names.append(m_tag.constData(), nameLength);
    m_rootSeen = true;
    m_pendingEnd = selfClosing;
    m_name = LocalName(QByteArrayView(m_tag.constData(), nameLength));
    return Token::StartElement;
}

XlsxXmlReader::Token XlsxXmlReader::ReadText() {
    m_text.clear();
    while (m_text.size() < kChunk) {
        if (m_pos >= m_buffer.size() && !Fill()) break;
        const char* p = m_buffer.constData() + m_pos;
        // Limited by the buffer and by the room left in this piece; the next call to Next() goes
        // on with the rest of a long text.
        const qsizetype left = std::min(m_buffer.size() - m_pos, kChunk - m_text.size());
        qsizetype run = 0;
        while (run < left && p[run] != '<' && p[run] != '&')
            ++run;
        m_text.append(p, run);
        m_pos += run;
        if (run == left) continue;
        if (p[run] == '<') break;
        ++m_pos; // '&'
        if (!DecodeEntity(m_text)) return Fail();
    }
    if (m_stopped) return Token::Error;
    return Token::Text;
}

XlsxXmlReader::Token XlsxXmlReader::ReadCData() {
    // "]]" is held back until the next byte shows whether the section ends.
    m_text.clear();
    int brackets = 0;
    while (m_text.size() < kChunk) {
        const int c = Get();
        if (c < 0) return Fail();
        // brackets counts the held-back ']', two at most. In "a]]]>" the third one turns the first
        // into text, and the '>' ends the section with "a]".
        if (c == ']') {
            if (brackets == 2)
                m_text.append(']');
            else
                ++brackets;
            continue;
        }
        if (c == '>' && brackets == 2) {
            m_inCData = false;
            return Token::Text;
        }
        m_text.append(QByteArray(brackets, ']'));
        brackets = 0;
        m_text.append(char(c));
    }
    // A full piece: the held-back brackets go back in front of the rest.
    if (brackets) {
        // Reached when a third ']' has just filled the piece. m_pos stays in front of the inserted
        // brackets, so the next call reads them again and can still find "]]>".
        m_buffer.insert(m_pos, QByteArray(brackets, ']'));
    }
    return Token::Text;
}
