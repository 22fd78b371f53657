/*
 * Reads JSON in one pass into a table of strings: the objects of one array, a direct member of the
 * top object, become rows, and their declared fields become cells. Input comes through a window
 * that is either the whole text or one chunk of a file, and decoded strings go into a single arena
 * that cells address by offset and length. Malformed JSON anywhere throws Failure and ends the
 * reading without a table. An entry that is well formed but has the wrong shape is left out,
 * counted, and the first such problem is kept.
 */
#include "platform/io/JsonTableReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wr {

namespace {

using Problem = JsonTableReader::Problem;
using Column = JsonTableReader::Column;
using Limits = JsonTableReader::Limits;
using Result = JsonTableReader::Result;

// Outside the range 0 to 255 that peek() gives for bytes, so the byte 0xFF is not taken for the
// end.
constexpr int kEnd = -1;
constexpr std::size_t kLongestKey = 256;  // longer keys are read but match no field

// Bytes a string holds as they are: all but the quote, the backslash, control characters and the
// bytes of multi-byte UTF-8 sequences (checked one sequence at a time).
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x80; ++c) t[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return t;
}();

// The end of the run of plain bytes from `p`: the first quote, backslash, control character or
// byte from 0x80, or `end`. Sixteen bytes at a time where the processor allows.
const char* plainRunEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i space = _mm_set1_epi8(0x20);
    // A full load needs 16 bytes before `end`; the shorter rest goes through the table loop below.
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Signed comparison: bytes from 0x80 count as negative, so below the space too.
        const __m128i stop =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)), _mm_cmplt_epi8(v, space));
        // Bit i of the mask stands for byte i, so the lowest set bit is the first stop: for
        // abc"def the lowest bit is 3 and the result is p + 3.
        if (const int mask = _mm_movemask_epi8(stop)) return p + std::countr_zero(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && kPlain[static_cast<unsigned char>(*p)]) ++p;
    return p;
}

struct Position {
    std::size_t line;
    std::size_t column;
};

struct Failure {
    Problem problem;
};

bool isDigit(int c) { return c >= '0' && c <= '9'; }

std::string byteName(int c) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(c));
    return hex;
}

// How a byte that starts a value reads in a message.
std::string found(int c) {
    switch (c) {
    case kEnd: return "the end of the text";
    case '"': return "a string";
    case '{': return "an object";
    case '[': return "an array";
    case 't': return "true";
    case 'f': return "false";
    case 'n': return "null";
    default: break;
    }
    if (c == '-' || isDigit(c)) return "a number";
    if (c > 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
    return "the byte " + byteName(c);
}

// Decoded text that nobody keeps (skipped values).
struct Discard {
    void append(const char*, std::size_t) {}
};

// A key: kept up to kLongestKey bytes, enough to compare it with the declared names.
struct KeySink {
    // Once tooLong is set, `key` lacks at least one piece, so name() must look at the flag before
    // it compares.
    std::string& key;
    bool& tooLong;
    void append(const char* data, std::size_t n) {
        if (key.size() + n > kLongestKey) tooLong = true;
        else key.append(data, n);
    }
};

// One reading of a text or a file into a table. Throws Failure inside; run() turns it into the result.
class TableParse {
public:
    // The list key, columns and limits are held by reference and must outlive the parse. Counters
    // and positions are never reset for a second input, so one object serves one reading.
    TableParse(const std::string& listKey, const std::vector<Column>& columns, const Limits& limits)
        : listKey_(listKey), columns_(columns), limits_(limits), row_(columns.size()), present_(columns.size()) {}

    Result readText(std::string_view text) {
        // The caller's text itself is the window and file_ stays null, so the input is not copied
        // and the end of the window is the end of the text.
        p_ = windowBegin_ = text.data();
        end_ = text.data() + text.size();
        return run(text.size());
    }

    Result readFile(std::FILE* file, std::uint64_t size) {
        file_ = file;
        window_ = std::unique_ptr<char[]>(new char[limits_.chunkBytes]);
        // The window starts out empty, which makes the first peek() load a chunk. The caller still
        // owns the file and closes it.
        p_ = end_ = windowBegin_ = window_.get();
        return run(size);
    }

    // The arena's sink: decoded strings go straight into the table's text.
    struct ArenaSink {
        TableParse& parse;
        void append(const char* data, std::size_t n) { parse.store(data, n); }
    };

private:
    Result run(std::uint64_t size) {
        Result result;
        try {
            if (size > limits_.maxBytes)
                fail("the text is " + std::to_string(size) + " bytes, more than the limit of " +
                     std::to_string(limits_.maxBytes));
            capacity_ = static_cast<std::size_t>(size);
            text_ = std::unique_ptr<char[]>(new char[capacity_]);
            document();
        } catch (const Failure& f) {
            result.failure = f.problem;
            return result;
        }
        result.table = StringTable(columns_.size(), std::move(text_), size_, std::move(cells_));
        result.skipped = skipped_;
        result.firstSkipped = std::move(firstSkipped_);
        return result;
    }

    // ---- input ----

    bool refill() {
        // Called when the window is used up. It replaces the window's contents, so pointers into a
        // file's old window must not be used afterwards.
        if (!file_) return false;  // a text in memory has no more
        const std::size_t n = std::fread(window_.get(), 1, limits_.chunkBytes, file_);
        if (n == 0) {
            if (std::ferror(file_)) fail(std::string("the file could not be read: ") + std::strerror(errno));
            return false;
        }
        // Adds the length of the old window, so it has to come before end_ changes; otherwise the
        // lines and columns in messages would be wrong. On the first call the window is empty and
        // this adds 0.
        windowStart_ += static_cast<std::uint64_t>(end_ - windowBegin_);
        bytesRead_ += n;
        // The size was checked at the start, but a file can grow while it is read, so the bytes
        // really read are counted too.
        if (bytesRead_ > limits_.maxBytes)
            fail("the text is longer than the limit of " + std::to_string(limits_.maxBytes) + " bytes");
        p_ = windowBegin_ = window_.get();
        end_ = p_ + n;
        return true;
    }
    int peek() {
        if (p_ == end_ && !refill()) return kEnd;
        return static_cast<unsigned char>(*p_);
    }
    int next() {
        const int c = peek();
        if (c != kEnd) ++p_;
        return c;
    }
    Position here() const {
        // Line and column start at 1, and the column counts bytes, not characters: with the line
        // starting at offset 20, offset 24 is column 5.
        const std::uint64_t offset = windowStart_ + static_cast<std::uint64_t>(p_ - windowBegin_);
        return {line_, static_cast<std::size_t>(offset - lineStart_) + 1};
    }
    [[noreturn]] void failAt(Position at, std::string message) const {
        throw Failure{Problem{at.line, at.column, std::move(message)}};
    }
    [[noreturn]] void fail(std::string message) const { failAt(here(), std::move(message)); }

    // Newlines appear only here: inside strings they are refused as control characters.
    void skipSpace() {
        for (;;) {
            while (p_ < end_) {
                const char c = *p_;
                if (c == ' ' || c == '\t' || c == '\r') {
                    ++p_;
                } else if (c == '\n') {
                    ++p_;
                    ++line_;
                    // Kept as an offset in the whole input rather than a pointer, so it still
                    // holds after a refill in the middle of a line.
                    lineStart_ = windowStart_ + static_cast<std::uint64_t>(p_ - windowBegin_);
                } else {
                    return;
                }
            }
            if (!refill()) return;
        }
    }
    void expect(char c, const char* what) {
        skipSpace();
        if (peek() != static_cast<unsigned char>(c)) fail(std::string("expected ") + what + ", found " + found(peek()));
        ++p_;
    }
    // `depth` is the level the new container would have: the top object is 1, the list 2, an entry
    // 3. Callers check before they step over the bracket, so the message points at it.
    void enter(std::size_t depth) const {
        if (depth > limits_.maxDepth)
            fail("nested deeper than " + std::to_string(limits_.maxDepth) + " levels of objects and arrays");
    }

    // ---- output ----

    void store(const char* data, std::size_t n) {
        if (n == 0) return;
        // size_ never exceeds capacity_, so the subtraction cannot wrap, while size_ + n could.
        if (capacity_ - size_ < n) grow(n);
        std::memcpy(text_.get() + size_, data, n);
        size_ += n;
    }
    // Only when a file grew while it was read: its size at the start was the arena's.
    void grow(std::size_t n) {
        if (static_cast<std::uint64_t>(size_) + n > limits_.maxBytes)
            fail("the text is longer than the limit of " + std::to_string(limits_.maxBytes) + " bytes");
        // Doubling keeps repeated growth cheap, and the other term covers a single large piece:
        // with capacity 100 and 90 used, 20 more bytes give 200, but 200 more give 290. The text
        // moves, which is why cells hold offsets and not pointers.
        const std::size_t capacity = std::max(capacity_ * 2, size_ + n);
        auto bigger = std::unique_ptr<char[]>(new char[capacity]);
        if (size_ > 0) std::memcpy(bigger.get(), text_.get(), size_);
        text_ = std::move(bigger);
        capacity_ = capacity;
    }

    // ---- strings ----

    // At the opening quote; decodes up to the closing one into the sink.
    template <class Sink>
    void string(Sink& sink) {
        ++p_;
        for (;;) {
            const char* run = p_;
            p_ = plainRunEnd(p_, end_);
            // The run must reach the sink before peek(), because a refill overwrites the bytes it
            // points to.
            sink.append(run, static_cast<std::size_t>(p_ - run));
            // If the run ended at the edge of the window, peek() may load a chunk and return a
            // plain byte. No branch below matches it then, and the loop starts a new run there.
            const int c = peek();
            if (c == '"') {
                ++p_;
                return;
            }
            if (c == '\\') escape(sink);
            else if (c == kEnd) fail("the text ends inside a string");
            else if (c < 0x20) fail("a control character (" + byteName(c) + ") inside a string: write it as an escape");
            else if (c >= 0x80) utf8(sink);
        }
    }

    template <class Sink>
    void escape(Sink& sink) {
        // The backslash's position is kept, so every problem in the escape is reported there and
        // not at the byte where reading stopped. The rest goes through next(), so an escape may
        // straddle two chunks.
        const Position at = here();
        ++p_;
        const int c = next();
        char out = 0;
        switch (c) {
        case '"': out = '"'; break;
        case '\\': out = '\\'; break;
        case '/': out = '/'; break;
        case 'b': out = '\b'; break;
        case 'f': out = '\f'; break;
        case 'n': out = '\n'; break;
        case 'r': out = '\r'; break;
        case 't': out = '\t'; break;
        case 'u': codePoint(sink, at); return;
        default:
            failAt(at, c > 0x20 && c < 0x7F ? std::string("\\") + static_cast<char>(c) + " is not an escape of JSON"
                                            : std::string("a backslash not followed by an escape"));
        }
        sink.append(&out, 1);
    }

    unsigned hex4(Position at) {
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const int c = next();
            unsigned d;
            if (isDigit(c)) d = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
            else failAt(at, "\\u needs four hexadecimal digits");
            // Each digit shifts the earlier ones up by four bits: 20AC goes through 0x2, 0x20 and
            // 0x20A to 0x20AC.
            v = v * 16 + d;
        }
        return v;
    }

    // After "\u": one code point, a surrogate pair counting as one, written as UTF-8.
    template <class Sink>
    void codePoint(Sink& sink, Position at) {
        unsigned cp = hex4(at);
        if (cp >= 0xDC00 && cp <= 0xDFFF) failAt(at, "\\u escape of a lone low surrogate");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (next() != '\\' || next() != 'u') failAt(at, "\\u escape of a high surrogate without its low half");
            const unsigned low = hex4(at);
            if (low < 0xDC00 || low > 0xDFFF) failAt(at, "\\u escape of a high surrogate without its low half");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        char out[4];
        std::size_t n;
        if (cp < 0x80) {
            out[0] = static_cast<char>(cp);
            n = 1;
        } else if (cp < 0x800) {
            out[0] = static_cast<char>(0xC0 | (cp >> 6));
            out[1] = static_cast<char>(0x80 | (cp & 0x3F));
            n = 2;
        } else if (cp < 0x10000) {
            out[0] = static_cast<char>(0xE0 | (cp >> 12));
            out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out[2] = static_cast<char>(0x80 | (cp & 0x3F));
            n = 3;
        } else {
            out[0] = static_cast<char>(0xF0 | (cp >> 18));
            out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out[3] = static_cast<char>(0x80 | (cp & 0x3F));
            n = 4;
        }
        sink.append(out, n);
    }

    // At a byte from 0x80: one UTF-8 sequence, refused when malformed, overlong or a surrogate.
    template <class Sink>
    void utf8(Sink& sink) {
        const Position at = here();
        const int lead = next();
        std::size_t more;
        // 0x80 to 0xBF can only continue a sequence, 0xC0 and 0xC1 could only start overlong
        // forms, and from 0xF5 on the code point would pass 0x10FFFF. Two-byte sequences therefore
        // need no range check later.
        if (lead >= 0xC2 && lead <= 0xDF) more = 1;
        else if (lead >= 0xE0 && lead <= 0xEF) more = 2;
        else if (lead >= 0xF0 && lead <= 0xF4) more = 3;
        else failAt(at, "invalid UTF-8 (" + byteName(lead) + ")");
        // The bytes are collected here because the sequence may straddle two chunks, and the first
        // part of it is gone from the window after a refill.
        char bytes[4] = {static_cast<char>(lead)};
        // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
        // three further bytes.
        unsigned cp = static_cast<unsigned>(lead) & (0x3Fu >> more);
        for (std::size_t i = 1; i <= more; ++i) {
            const int b = next();
            if (b == kEnd || (b & 0xC0) != 0x80) failAt(at, "invalid UTF-8: a sequence cut short");
            cp = (cp << 6) | (static_cast<unsigned>(b) & 0x3F);
            bytes[i] = static_cast<char>(b);
        }
        // The lead byte alone does not rule these out: E0 80 80 is an overlong zero, and ED A0 80
        // decodes to the surrogate 0xD800.
        if ((more == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            failAt(at, "invalid UTF-8: an overlong form or a code point outside Unicode");
        sink.append(bytes, more + 1);
    }

    // ---- other values ----

    void literal(const char* word) {
        // Nothing is checked after the word: in "truex" the caller meets the x where it wants a
        // comma or a closer, and fails there.
        const Position at = here();
        for (const char* w = word; *w; ++w)
            if (next() != static_cast<unsigned char>(*w)) failAt(at, std::string("expected ") + word);
    }

    void digits() {
        if (!isDigit(peek())) fail("expected a digit, found " + found(peek()));
        while (isDigit(peek())) ++p_;
    }

    void number() {
        if (peek() == '-') ++p_;
        // A leading zero stands alone, so 012 ends after the 0 and the caller refuses the 1. The
        // number is checked but not converted, so its size does not matter.
        if (peek() == '0') ++p_;
        else digits();
        if (peek() == '.') {
            ++p_;
            digits();
        }
        if (peek() == 'e' || peek() == 'E') {
            ++p_;
            if (peek() == '+' || peek() == '-') ++p_;
            digits();
        }
    }

    void scalar() {
        // A skipped string is still decoded in full, so a bad escape or bad UTF-8 fails the text
        // even in a field nobody asked for.
        Discard discard;
        const int c = peek();
        if (c == '"') string(discard);
        else if (c == 't') literal("true");
        else if (c == 'f') literal("false");
        else if (c == 'n') literal("null");
        else if (c == '-' || isDigit(c)) number();
        else fail("expected a value, found " + found(c));
    }

    // Any value, checked and dropped; `depth` containers are open around it. Iterative: the
    // closers awaited stand in a string, not on the call stack.
    void skipValue(std::size_t depth) {
        skipSpace();
        if (peek() != '{' && peek() != '[') {
            scalar();
            return;
        }
        std::string closers;
        bool opened = false;  // right after an opening bracket
        auto open = [&] {
            // The containers around the value count as well: for a member of the top object
            // `depth` is 1, so its first bracket is level 2 and one nested in it is level 3.
            enter(depth + closers.size() + 1);
            closers.push_back(*p_ == '{' ? '}' : ']');
            ++p_;
            opened = true;
        };
        open();
        while (!closers.empty()) {
            skipSpace();
            const char closer = closers.back();
            if (peek() == static_cast<unsigned char>(closer)) {
                ++p_;
                closers.pop_back();
                // The container just closed is now a finished value of its parent, so a comma or
                // the parent's closer must follow.
                opened = false;
                continue;
            }
            // Right after an opening bracket no comma is due. After a comma the closer is not
            // looked for again, so [1,] fails in scalar() and {"a":1,} fails in key().
            if (!opened) {
                if (peek() != ',') fail(std::string("expected , or ") + closer + ", found " + found(peek()));
                ++p_;
                skipSpace();
            }
            // Cleared before the value is read, because open() sets it again for a nested
            // container.
            opened = false;
            if (closer == '}') {
                key();
                expect(':', ":");
                skipSpace();
            }
            if (peek() == '{' || peek() == '[') open();
            else scalar();
        }
    }

    // At a key's opening quote (checked): reads the key and notes what it names, in keyIsList_
    // and keyColumn_ (columns_.size(): no declared field).
    void key() {
        if (peek() != '"') fail("expected a key in quotes, found " + found(peek()));
        const char* start = p_ + 1;
        const char* stop = plainRunEnd(start, end_);
        // If the run ends at an escape, a multi-byte character or the edge of the window, p_ still
        // stands at the opening quote and the slower path below reads the key from its start.
        if (stop < end_ && *stop == '"') {  // all in the window, no escapes: no copy
            p_ = stop + 1;
            // The view points into the window, which is enough because name() compares at once and
            // keeps only the outcome.
            name(std::string_view(start, static_cast<std::size_t>(stop - start)), false);
            return;
        }
        key_.clear();
        bool tooLong = false;
        KeySink sink{key_, tooLong};
        string(sink);
        name(key_, tooLong);
    }

    void name(std::string_view key, bool tooLong) {
        // Both outcomes are set for every key at every level. document() looks only at keyIsList_
        // and entry() only at keyColumn_, so the list key has no special meaning inside an entry.
        keyIsList_ = !tooLong && key == listKey_;
        keyColumn_ = columns_.size();
        if (tooLong) return;
        for (std::size_t c = 0; c < columns_.size(); ++c)
            if (columns_[c].key == key) {
                keyColumn_ = c;
                return;
            }
    }

    // After an object's '{': each member's key, then `value(key)` reads its value.
    template <class OnValue>
    void members(OnValue value) {
        skipSpace();
        if (peek() == '}') {
            ++p_;
            return;
        }
        // After a comma the loop goes back to key(), so a trailing comma before the closing brace
        // is refused.
        for (;;) {
            skipSpace();
            key();
            expect(':', ":");
            skipSpace();
            value();
            skipSpace();
            const int c = peek();
            if (c == ',') {
                ++p_;
                continue;
            }
            if (c == '}') {
                ++p_;
                return;
            }
            fail("expected , or } after a value, found " + found(c));
        }
    }

    // ---- the format ----

    void document() {
        if (peek() == 0xEF) {  // a byte order mark
            literal("\xEF\xBB\xBF");
        }
        skipSpace();
        if (peek() == kEnd) fail("the text is empty");
        if (peek() != '{') fail("expected an object {...} at the top, found " + found(peek()));
        enter(1);
        ++p_;
        // If no member has the list key, the table stays without rows and the reading still
        // succeeds.
        members([&] {
            if (keyIsList_) list();
            else skipValue(1);
        });
        skipSpace();
        if (peek() != kEnd) fail("unexpected " + found(peek()) + " after the top object");
    }

    void list() {
        const Position at = here();
        if (peek() != '[') failAt(at, "\"" + listKey_ + "\" is not an array: found " + found(peek()));
        enter(2);
        ++p_;
        // A list key given twice: the last list counts.
        cells_.clear();
        // The arena starts over together with the cells, whose offsets would otherwise point at
        // text that is being overwritten. The skipped entries of the earlier list are forgotten
        // too.
        size_ = 0;
        skipped_ = 0;
        firstSkipped_.reset();
        skipSpace();
        if (peek() == ']') {
            ++p_;
            return;
        }
        // The index starts at 0 and counts skipped entries as well, so a message names the place
        // in the source array and not the row in the table.
        for (std::size_t i = 0;; ++i) {
            entry(i);
            skipSpace();
            const int c = peek();
            if (c == ',') {
                ++p_;
                continue;
            }
            if (c == ']') {
                ++p_;
                return;
            }
            fail("expected , or ] after entry " + std::to_string(i) + ", found " + found(c));
        }
    }

    void entry(std::size_t i) {
        skipSpace();
        const Position at = here();
        auto name = [i] { return "entry " + std::to_string(i); };
        if (peek() != '{') {
            // The problem is noted while the value's first byte is still at hand. skipValue() then
            // has to consume the value, and fails the whole text if it is malformed.
            skip(at, name() + " is not an object: found " + found(peek()));
            skipValue(2);
            return;
        }
        enter(3);
        ++p_;
        // Where this entry's text begins in the arena; going back to it drops the strings of a
        // refused entry and leaves the earlier rows untouched.
        const std::size_t mark = size_;
        // row_ is not cleared between entries and may hold cells of the one before, so present_
        // decides which of them count.
        std::fill(present_.begin(), present_.end(), false);
        // Per column, the problem of its last value: a key given twice counts the last time.
        std::vector<std::optional<Problem>> notString(columns_.size());
        members([&] {
            // Copied because skipping a nested object runs key() again, which overwrites
            // keyColumn_.
            const std::size_t column = keyColumn_;
            if (column == columns_.size()) {
                skipValue(3);
                return;
            }
            const Position valueAt = here();
            if (peek() != '"') {
                notString[column] = Problem{valueAt.line, valueAt.column,
                                            name() + ": \"" + columns_[column].key + "\" is not a string: found " + found(peek())};
                // Undoes an earlier string under the same key: {"a":"x","a":1} is refused for the
                // 1, while {"a":1,"a":"x"} is kept with x.
                present_[column] = false;
                skipValue(3);
                return;
            }
            // An offset, since store() may move the arena while the string is decoded. It fits 32
            // bits because the constructor caps maxBytes at UINT32_MAX.
            const std::size_t start = size_;
            ArenaSink sink{*this};
            string(sink);
            row_[column] = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(size_ - start)};
            present_[column] = true;
            notString[column].reset();
        });
        std::optional<Problem> bad;
        // Wrong types come before missing fields, because a non-string value also leaves present_
        // false and would otherwise be reported as absent. An optional field of the wrong type
        // refuses the entry as well.
        for (std::size_t c = 0; c < columns_.size() && !bad; ++c) bad = notString[c];
        for (std::size_t c = 0; c < columns_.size() && !bad; ++c)
            if (columns_[c].required && !present_[c]) bad = Problem{at.line, at.column, name() + " has no \"" + columns_[c].key + "\""};
        if (bad) {
            size_ = mark;
            skip(Position{bad->line, bad->column}, bad->message);
            return;
        }
        // Each kept entry adds exactly one cell per column, absent or not, so cells are found by
        // arithmetic: with 3 columns, row 2, column 1 is cell 2 * 3 + 1 = 7.
        for (std::size_t c = 0; c < columns_.size(); ++c) cells_.push_back(present_[c] ? row_[c] : StringTable::Cell{});
    }

    void skip(Position at, std::string message) {
        if (skipped_++ == 0) firstSkipped_ = Problem{at.line, at.column, std::move(message)};
    }

    const std::string& listKey_;
    const std::vector<Column>& columns_;
    const Limits& limits_;

    // Input: the window [windowBegin_, end_) of the text or file, starting at byte windowStart_.
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> window_;
    const char* windowBegin_ = nullptr;
    const char* p_ = nullptr;
    const char* end_ = nullptr;
    std::uint64_t windowStart_ = 0;
    std::uint64_t bytesRead_ = 0;
    std::size_t line_ = 1;
    std::uint64_t lineStart_ = 0;

    std::string key_;  // a key that needed decoding
    bool keyIsList_ = false;
    std::size_t keyColumn_ = 0;

    // Output: the arena and the cells of the entries kept.
    std::unique_ptr<char[]> text_;
    // Bytes allocated in text_; size_ is how many of them are in use.
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
    std::vector<StringTable::Cell> cells_;
    // Cells of the entry being read, moved on to cells_ only once the whole entry has proved good.
    std::vector<StringTable::Cell> row_;
    std::vector<bool> present_;
    std::size_t skipped_ = 0;
    std::optional<Problem> firstSkipped_;
};

Result failed(std::string message) {
    Result result;
    result.failure = Problem{0, 0, std::move(message)};
    return result;
}

} // namespace

std::string JsonTableReader::Problem::text() const {
    if (line == 0) return message;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

JsonTableReader::JsonTableReader(std::string listKey, std::vector<Column> columns)
    : JsonTableReader(std::move(listKey), std::move(columns), Limits{}) {}

JsonTableReader::JsonTableReader(std::string listKey, std::vector<Column> columns, Limits limits)
    : listKey_(std::move(listKey)), columns_(std::move(columns)), limits_(limits) {
    // Cells store offsets and lengths in 32 bits, so a larger limit would let them be cut off.
    limits_.maxBytes = std::min<std::uint64_t>(limits_.maxBytes, UINT32_MAX);
    // With a chunk of 0 bytes fread would return 0, and refill() would take that for the end of
    // the file.
    limits_.chunkBytes = std::max<std::size_t>(limits_.chunkBytes, 1);
}

JsonTableReader::Result JsonTableReader::readText(std::string_view text) const {
    // Each call gets its own TableParse, so the reader itself stays unchanged and can be used
    // again.
    return TableParse(listKey_, columns_, limits_).readText(text);
}

JsonTableReader::Result JsonTableReader::readFile(const std::filesystem::path& path) const {
    std::error_code ec;
    // The size is only a snapshot taken before the file is opened; refill() and grow() deal with a
    // file that has become longer since.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return failed("the file cannot be read: " + ec.message());
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return failed(std::string("the file cannot be opened: ") + std::strerror(errno));
    return TableParse(listKey_, columns_, limits_).readFile(file.get(), size);
}

} // namespace wr
