#pragma once
// A strict JSON reader for tests: what qelvar-cli prints must parse back, as any JSON tool
// would read it.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qelvar::test {

struct JsonValue {
    enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
    bool b = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;

    // The member `key` of an object; throws std::runtime_error when there is none.
    const JsonValue& operator[](const std::string& key) const;
    const JsonValue& operator[](size_t index) const;
    size_t size() const { return kind == kObject ? members.size() : items.size(); }
};

// Parses the whole text (white space around allowed); throws std::runtime_error with the
// offset on anything RFC 8259 does not allow.
JsonValue ParseJson(const std::string& text);

} // namespace qelvar::test
