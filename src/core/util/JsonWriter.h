#pragma once
// A small writer of JSON text: objects and arrays nest, commas and indentation (two blanks a
// level) come by themselves. Numbers never depend on the locale; a float that is not finite,
// which JSON cannot hold, is written as null.

#include <string>
#include <string_view>
#include <vector>

namespace qelvar {

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    // An array written on one line ("[1, 2, 3]"), for short lists of numbers.
    void BeginInlineArray();
    void EndArray();
    // The key of the next value inside an object.
    void Key(std::string_view key);
    void String(std::string_view text);
    void Int(long long value);
    // The shortest text that reads back as the same single-precision value; null when not finite.
    void Float(float value);
    void Bool(bool value);
    void Null();

    // The text so far; complete (with a final line feed) once every object and array is closed.
    const std::string& Text() const { return m_strOut; }

private:
    void BeforeValue();
    void Open(char bracket, bool inlined);
    void Close(char bracket);
    void NewLine();

    std::string m_strOut;
    struct Level {
        bool bEmpty = true; // nothing written in it yet
        bool bInline = false;
    };
    std::vector<Level> m_levels;
    bool m_bAfterKey = false;
};

// `text` as a JSON string literal, quotes included, always valid UTF-8: well-formed UTF-8 is
// copied, and every other byte of 0x80 or more is written as the ISO-8859-1 character it
// would be (0xF6 as \u00f6).
std::string JsonQuote(std::string_view text);

} // namespace qelvar
