#include "support/JsonValue.h"

#include <cstdlib>
#include <stdexcept>

namespace qelvar::test {

namespace {

class Parser {
public:
    explicit Parser(const std::string& text) : m_text(text) {}

    JsonValue Document() {
        JsonValue value = Value();
        Space();
        if (m_at != m_text.size())
            Fail("text after the value");
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("JSON: " + what + " at offset " + std::to_string(m_at));
    }
    void Space() {
        while (m_at < m_text.size() &&
               std::string(" \t\r\n").find(m_text[m_at]) != std::string::npos)
            ++m_at;
    }
    bool Take(char c) {
        Space();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    void Expect(char c) {
        if (!Take(c))
            Fail(std::string("expected '") + c + "'");
    }
    bool Word(const char* word) {
        const std::string w(word);
        if (m_text.compare(m_at, w.size(), w) != 0)
            return false;
        m_at += w.size();
        return true;
    }
    std::string String() {
        Expect('"');
        std::string out;
        while (m_at < m_text.size() && m_text[m_at] != '"') {
            const char c = m_text[m_at++];
            if (static_cast<unsigned char>(c) < 0x20)
                Fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_at >= m_text.size())
                Fail("unfinished escape");
            const char e = m_text[m_at++];
            const std::string simple = "\"\\/bfnrt", meant = "\"\\/\b\f\n\r\t";
            if (const size_t k = simple.find(e); k != std::string::npos) {
                out += meant[k];
            } else if (e == 'u' && m_at + 4 <= m_text.size()) {
                const long code = std::strtol(m_text.substr(m_at, 4).c_str(), nullptr, 16);
                if (code >= 0x800)
                    Fail("\\u escape beyond U+07FF (not needed here)");
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else { // as UTF-8
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
                m_at += 4;
            } else {
                Fail("bad escape");
            }
        }
        Expect('"');
        return out;
    }
    double Number() {
        const size_t start = m_at;
        auto digits = [&] {
            const size_t from = m_at;
            while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
                ++m_at;
            if (m_at == from)
                Fail("expected a digit");
        };
        if (m_text[m_at] == '-')
            ++m_at;
        if (m_at < m_text.size() && m_text[m_at] == '0')
            ++m_at;
        else
            digits();
        if (m_at < m_text.size() && m_text[m_at] == '.') {
            ++m_at;
            digits();
        }
        if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            ++m_at;
            if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-'))
                ++m_at;
            digits();
        }
        return std::strtod(m_text.substr(start, m_at - start).c_str(), nullptr);
    }
    JsonValue Value() {
        Space();
        if (m_at >= m_text.size())
            Fail("the text ends where a value should be");
        JsonValue value;
        const char c = m_text[m_at];
        if (c == '{') {
            value.kind = JsonValue::kObject;
            ++m_at;
            if (!Take('}')) {
                do {
                    Space();
                    std::string key = String();
                    Expect(':');
                    if (!value.members.emplace(key, Value()).second)
                        Fail("key \"" + key + "\" twice");
                } while (Take(','));
                Expect('}');
            }
        } else if (c == '[') {
            value.kind = JsonValue::kArray;
            ++m_at;
            if (!Take(']')) {
                do
                    value.items.push_back(Value());
                while (Take(','));
                Expect(']');
            }
        } else if (c == '"') {
            value.kind = JsonValue::kString;
            value.text = String();
        } else if (Word("true") || Word("false")) {
            value.kind = JsonValue::kBool;
            value.b = c == 't';
        } else if (Word("null")) {
            value.kind = JsonValue::kNull;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            value.kind = JsonValue::kNumber;
            value.number = Number();
        } else {
            Fail("unexpected character");
        }
        return value;
    }

    const std::string& m_text;
    size_t m_at = 0;
};

} // namespace

const JsonValue& JsonValue::operator[](const std::string& key) const {
    const auto found = members.find(key);
    if (kind != kObject || found == members.end())
        throw std::runtime_error("JSON: no member \"" + key + "\"");
    return found->second;
}

const JsonValue& JsonValue::operator[](size_t index) const {
    if (kind != kArray || index >= items.size())
        throw std::runtime_error("JSON: no item " + std::to_string(index));
    return items[index];
}

JsonValue ParseJson(const std::string& text) {
    return Parser(text).Document();
}

} // namespace qelvar::test
