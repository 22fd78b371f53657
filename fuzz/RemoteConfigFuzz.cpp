// Fuzz target: the remote configuration file. Any text gives values or an error, never a crash;
// a JSON object gives every key either a value (its text, or a number's text) or a place among
// the keys of a wrong kind, never both.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzCheck.h"
#include "platform/services/RemoteConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string, std::less<>> values;
    std::string error;
    std::vector<std::string> badKeys;
    if (!wr::RemoteConfigFile::parse(text, values, error, badKeys)) {
        WR_FUZZ_CHECK(!error.empty(), "a refusal says why");
        return 0;
    }
    const nlohmann::json doc = nlohmann::json::parse(text);
    WR_FUZZ_CHECK(doc.is_object(), "only an object gives values");
    WR_FUZZ_CHECK(values.size() + badKeys.size() == doc.size(), "every key has a value or is a bad key");
    for (const auto& key : badKeys) WR_FUZZ_CHECK(!values.count(key), "a bad key has no value");
    for (const auto& [key, value] : values) {
        const nlohmann::json& v = doc.at(key);
        WR_FUZZ_CHECK(v.is_string() ? value == v.get<std::string>() : v.is_number(), "a value is its text or a number's");
    }
    return 0;
}
