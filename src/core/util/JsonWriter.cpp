#include "core/util/JsonWriter.h"

#include "core/util/CFormat.h"

#include <cmath>

namespace qelvar {

std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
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
