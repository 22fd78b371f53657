#pragma once
// Reads the settings file of a local service: one JSON object whose fields each have a type and
// a range. The first problem (a missing or unreadable file, text that is not JSON, a field of the
// wrong type or out of its range, a field nobody asked for) stops the reading; error() then names
// the file and the field and says what was expected. Fields absent from the file keep the value
// they had.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace wr {

class SettingsReader {
public:
    // Reads the file (a regular file only; a FIFO or a folder in its place is named as such).
    explicit SettingsReader(std::filesystem::path file);
    // Reads settings from text; `shown` names it in messages as the file would be.
    SettingsReader(std::filesystem::path shown, std::string_view text);
    ~SettingsReader();

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    void number(const char* field, double& out, double min, double max);
    void integer(const char* field, int& out, int min, int max);
    void text(const char* field, std::string& out);
    // A text that must be one of `allowed`.
    void choice(const char* field, std::string& out, std::initializer_list<const char*> allowed);
    // An object of numbers in [min, max] whose keys are among `keys`; the keys given replace theirs in `out`.
    void numbers(const char* field, std::map<std::string, double>& out, std::initializer_list<const char*> keys,
                 double min, double max);
    // Refuses any field that none of the calls above asked for (a misspelt name is not ignored).
    void noOtherFields();

private:
    struct Json;
    void parse(std::string_view text);
    const void* field(const char* name);
    void fail(const std::string& field, const std::string& what);

    std::filesystem::path file_;
    std::unique_ptr<Json> json_;
    std::map<std::string, bool> asked_;
    std::string error_;
};

} // namespace wr
