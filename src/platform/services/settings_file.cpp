// Format, line by line:
//   hangarix-settings 1          magic word and format version
//   entries N
//   int "key" -12                N entries sorted by key; strings in quotes, with \" \\ and \xHH for every
//   byte str "key" "text"             outside printable ASCII, so any bytes survive and the file stays
//   readable crc32 0123abcd               CRC-32 of every byte before this line, lower-case hex, then a final
//   newline
#include "platform/services/settings_file.h"

#include <array>
#include <charconv>

namespace engine {
namespace {

constexpr std::string_view magic = "hangarix-settings";
constexpr std::string_view version = "1";
// The trailing space belongs to the word, so the eight digits follow it directly.
constexpr std::string_view checksumWord = "crc32 ";
constexpr char hexDigits[] = "0123456789abcdef";

// Built at compile time with the bit-reversed CRC-32 polynomial: entry i is what byte i becomes
// after eight one-bit steps. Entry 128 shifts down to 1 in seven steps, and the eighth turns it
// into 0xEDB88320.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto crcTable = makeCrcTable();

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char ch : text) {
        // A plain char may be negative for bytes above 0x7F, which would break both the range
        // tests and the digit lookup below.
        auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else {
            // A line feed comes out as \x0a, so no key or value can hold a real line break and the
            // decoder may split at every newline.
            out += "\\x";
            out += hexDigits[c >> 4];
            out += hexDigits[c & 15];
        }
    }
    out += '"';
}

void appendInt(std::string& out, std::int64_t value) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room.
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

std::string checksumLine(std::string_view body) {
    std::uint32_t crc = crc32(body);
    std::string line(checksumWord);
    // Goes from the top four bits down, so leading zeros are kept and there are always eight
    // digits. The newline is left to the encoder, since the decoder compares the line without it.
    for (int shift = 28; shift >= 0; shift -= 4)
        line += hexDigits[(crc >> shift) & 15];
    return line;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // Upper-case digits are refused, as the encoder writes only lower case.
    return -1;
}

// Takes a quoted string off the front of `rest`.
bool takeQuoted(std::string_view& rest, std::string& out) {
    // `rest` moves only on success. `out` is appended to, not cleared, and may hold part of the
    // text after a failure, so callers pass an empty string and drop it on false.
    if (rest.empty() || rest[0] != '"') return false;
    for (std::size_t i = 1; i < rest.size();) {
        char ch = rest[i];
        auto c = static_cast<unsigned char>(ch);
        if (ch == '"') {
            rest.remove_prefix(i + 1);
            return true;
        }
        if (ch != '\\') {
            // Such a byte would have been escaped by the encoder, so a raw one means the line was
            // not written by it.
            if (c < 0x20 || c >= 0x7F) return false;
            out += ch;
            ++i;
            continue;
        }
        if (i + 1 >= rest.size()) return false;
        char escaped = rest[i + 1];
        if (escaped == '"' || escaped == '\\') {
            out += escaped;
            // The length is tested first, so both digits exist before they are read. \x41 gives 4
            // * 16 + 1 = 65, the letter A.
            i += 2;
        } else if (escaped == 'x' && i + 3 < rest.size() && hexValue(rest[i + 2]) >= 0 &&
                   hexValue(rest[i + 3]) >= 0) {
            out += static_cast<char>(hexValue(rest[i + 2]) * 16 + hexValue(rest[i + 3]));
            i += 4;
        } else {
            return false;
        }
    }
    return false;
}

template <typename Int> bool parseWhole(std::string_view text, Int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text and fit the type: "12x" stops early, and 2147483648 is
    // out of range for a 32-bit entry. Neither a leading space nor a plus sign is accepted.
    return ec == std::errc{} && end == text.data() + text.size() && !text.empty();
}

bool takeWord(std::string_view& rest, std::string_view word) {
    // A mismatch leaves `rest` untouched, which lets parseEntry() try "int " and then "str " on
    // the same line.
    if (!rest.starts_with(word)) return false;
    rest.remove_prefix(word.size());
    return true;
}

// Parses one entry line; returns what is wrong with it, or nothing.
std::string parseEntry(std::string_view line, SettingEntry& entry) {
    bool isInt = takeWord(line, "int ");
    if (!isInt && !takeWord(line, "str ")) return "expected an entry starting with 'int ' or 'str '";
    if (!takeQuoted(line, entry.key)) return "bad quoted key";
    if (!takeWord(line, " ")) return "expected a space after the key";
    if (isInt) {
        std::int32_t value = 0;
        // An integer takes the rest of the line, so trailing text fails here; a string ends at its
        // quote and needs the separate check below.
        if (!parseWhole(line, value)) return "bad 32-bit integer '" + std::string(line) + "'";
        entry.value = value;
        return {};
    }
    std::string text;
    if (!takeQuoted(line, text)) return "bad quoted string value";
    if (!line.empty()) return "unexpected text after the value";
    entry.value = std::move(text);
    return {};
}

std::string onLine(int line, std::string_view problem) {
    return "line " + std::to_string(line) + ": " + std::string(problem);
}

} // namespace

std::uint32_t crc32(std::string_view bytes) {
    // Starting from all ones makes leading zero bytes count, and the final inversion completes the
    // standard CRC-32. Empty input gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes)
        c = crcTable[(c ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Writes the entries in the order given. The caller must have them sorted by key without repeats,
// because decodeSettingsFile() refuses anything else.
std::string encodeSettingsFile(std::span<const SettingEntry> entries) {
    std::string out;
    // A rough guess that only saves reallocations; longer entries still fit.
    out.reserve(64 + entries.size() * 32);
    out.append(magic).append(" ").append(version).append("\nentries ");
    appendInt(out, static_cast<std::int64_t>(entries.size()));
    out += '\n';
    for (const SettingEntry& entry : entries) {
        if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
            out += "int ";
            appendQuoted(out, entry.key);
            out += ' ';
            appendInt(out, *number);
        } else {
            out += "str ";
            appendQuoted(out, entry.key);
            out += ' ';
            appendQuoted(out, std::get<std::string>(entry.value));
        }
        out += '\n';
    }
    // Covers all the text so far, including the last entry's newline. Anything added to the body
    // has to go in before this.
    out += checksumLine(out);
    out += '\n';
    return out;
}

DecodedSettings decodeSettingsFile(std::string_view bytes) {
    // Every failure returns a message and no entries, so a damaged file never yields half its
    // settings.
    auto fail = [](std::string message) { return DecodedSettings{{}, std::move(message)}; };
    if (bytes.empty()) return fail("the file is empty");
    if (bytes.back() != '\n') return fail("the last line is incomplete (file cut short?)");

    std::string_view firstLine = bytes.substr(0, bytes.find('\n'));
    std::string_view header = firstLine;
    // The first line is judged before the checksum, so a file in another format version is
    // reported as that and not as damage.
    if (!takeWord(header, magic) || !takeWord(header, " "))
        return fail("not a settings file (bad first line)");
    if (header != version) return fail("unsupported format version '" + std::string(header) + "'");

    // The checksum is checked before anything else is believed, so damage reads as damage, not as odd values.
    std::string_view withoutLastNewline = bytes.substr(0, bytes.size() - 1);
    // With no earlier newline rfind gives npos, and adding 1 wraps to 0, which the next test
    // treats as a missing checksum line.
    std::size_t trailerStart = withoutLastNewline.rfind('\n') + 1;
    std::string_view body = bytes.substr(0, trailerStart);
    std::string_view trailer = withoutLastNewline.substr(trailerStart);
    if (trailerStart == 0 || !trailer.starts_with(checksumWord))
        return fail("the checksum line is missing (file cut short?)");
    // Compared as text, so extra characters or upper-case digits fail along with a wrong value.
    if (trailer != checksumLine(body))
        return fail("checksum mismatch: the file says '" + std::string(trailer) + "', its contents give '" +
                    checksumLine(body) + "'");

    DecodedSettings result;
    int lineNumber = 1;
    std::string_view rest = body.substr(firstLine.size() + 1);
    // Hands out one line and counts it, so lineNumber names the line just taken; messages about a
    // line that is not there use lineNumber + 1.
    auto nextLine = [&rest, &lineNumber]() {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        ++lineNumber;
        return line;
    };
    if (rest.empty()) return fail(onLine(2, "missing entry count"));
    std::string_view countLine = nextLine();
    std::uint32_t count = 0;
    if (!takeWord(countLine, "entries ") || !parseWhole(countLine, count))
        return fail(onLine(lineNumber, "expected 'entries <count>'"));
    // The announced count only bounds the loop and reserves no memory, so a huge number over a
    // short file ends at the first missing line.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (rest.empty())
            return fail(onLine(lineNumber + 1, "the file announces " + std::to_string(count) +
                                                   " entries but has " + std::to_string(i)));
        SettingEntry entry;
        if (std::string problem = parseEntry(nextLine(), entry); !problem.empty())
            return fail(onLine(lineNumber, problem));
        // The strict comparison catches both disorder and repeats: after "b", neither "a" nor a
        // second "b" is accepted.
        if (!result.entries.empty() && !(result.entries.back().key < entry.key))
            return fail(onLine(lineNumber, "key out of order or repeated"));
        result.entries.push_back(std::move(entry));
    }
    if (!rest.empty()) return fail(onLine(lineNumber + 1, "more lines than the announced entries"));
    return result;
}

} // namespace engine
