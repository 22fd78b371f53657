#include "platform/reflect/JsonRecord.h"

#include <cstring>

#include <nlohmann/json.hpp>

namespace wr {

namespace {

class DataFileContext : public LoadContext {
public:
    void deferRef(const std::string& ref, std::function<std::string(const RefTarget&)>) override {
        throw FieldError("a reference (" + ref + ") cannot be read from a data file");
    }
    bool ignoresUnknownFields() const override { return true; }
};

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at ", or for a
// number beyond the range of a double with "[json.exception.out_of_range.406] ".
std::string parseProblem(const nlohmann::json::exception& e) {
    std::string text = e.what();
    for (const char* prefix : {"] parse error at ", "] "}) {
        if (auto at = text.find(prefix); at != std::string::npos) return text.substr(at + std::strlen(prefix));
    }
    return text;
}

} // namespace

std::optional<std::string> readRecordJson(const RecordType& type, void* record, std::string_view text) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return parseProblem(e);
    }
    DataFileContext context;
    try {
        loadRecord(type, record, Node(&doc), context);
    } catch (const FieldError& e) {
        return std::string(e.what());
    } catch (const nlohmann::json::exception& e) {  // the net under the fields' own checks
        return parseProblem(e);
    }
    return std::nullopt;
}

} // namespace wr
