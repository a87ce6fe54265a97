#include "core/util/JsonWriter.h"

#include "core/util/CFormat.h"

#include <cmath>

namespace qelvar {

namespace {

// Length of the well-formed UTF-8 sequence at text[at] (no overlong forms, no surrogates, at
// most U+10FFFF); 0 when the bytes there are not one.
size_t Utf8Length(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() - at < length || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

} // namespace

std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // UTF-8 is copied; any other byte (an ISO-8859-1 name of an old material list, a
            // path in another encoding) is taken as the ISO-8859-1 character it would be, so
            // that the output stays UTF-8 that every JSON reader takes.
            if (const size_t length = Utf8Length(text, at)) {
                out.append(text.substr(at, length));
                at += length - 1;
            } else {
                CAppend(out, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                CAppend(out, "\\u%04x", static_cast<unsigned>(c));
            else
                out += c;
        }
    }
    return out + "\"";
}

void JsonWriter::NewLine() {
    m_strOut += '\n';
    m_strOut.append(2 * m_levels.size(), ' ');
}

void JsonWriter::BeforeValue() {
    if (m_bAfterKey) {
        m_bAfterKey = false;
        return;
    }
    if (m_levels.empty())
        return;
    Level& level = m_levels.back();
    if (!level.bEmpty)
        m_strOut += level.bInline ? ", " : ",";
    if (!level.bInline)
        NewLine();
    level.bEmpty = false;
}

void JsonWriter::Open(char bracket, bool inlined) {
    BeforeValue();
    m_strOut += bracket;
    m_levels.push_back(Level{true, inlined});
}

void JsonWriter::Close(char bracket) {
    const Level level = m_levels.back();
    m_levels.pop_back();
    if (!level.bEmpty && !level.bInline)
        NewLine();
    m_strOut += bracket;
    if (m_levels.empty())
        m_strOut += '\n';
}

void JsonWriter::BeginObject() {
    Open('{', false);
}

void JsonWriter::EndObject() {
    Close('}');
}

void JsonWriter::BeginArray() {
    Open('[', false);
}

void JsonWriter::BeginInlineArray() {
    Open('[', true);
}

void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    m_strOut += JsonQuote(key) + ": ";
    m_bAfterKey = true;
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    m_strOut += JsonQuote(text);
}

void JsonWriter::Int(long long value) {
    BeforeValue();
    m_strOut += std::to_string(value);
}

void JsonWriter::Float(float value) {
    BeforeValue();
    m_strOut += std::isfinite(value) ? ShortestFloat(value) : "null";
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    m_strOut += value ? "true" : "false";
}

void JsonWriter::Null() {
    BeforeValue();
    m_strOut += "null";
}

} // namespace qelvar
