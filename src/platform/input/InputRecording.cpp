/*
 * Turns recorded input into lines of JSON and back. HeaderLine and FrameLine write one line each;
 * Parse splits a text into lines, gives the first non-blank one to ReadHeader and each later one
 * to ReadFrame, which builds its events through EventFromJson. The small readers check a member's
 * type and range before converting it and throw FormatError. Parse catches that and returns it as
 * an error text, so one bad line rejects the whole recording. EventToJson and EventFromJson must
 * agree on every type and member name.
 */
#include "platform/input/InputRecording.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Files.h"
#include "platform/core/JsonFile.h"

namespace stage {
namespace {

using nlohmann::json;

constexpr const char* FormatName = "skyrope-input";
constexpr int FormatVersion = 1;
// Exclusive limit: buttons 0 to 4 are accepted.
constexpr int MouseButtonLimit = 5;

// Names stand in KeyCode order, because a key's value is used as the index when writing and the
// index is cast back when reading. A new key needs its name at the same position, or its slot
// holds a null pointer. Renaming one makes existing recordings with that key unreadable.
constexpr std::array<const char*, KeyCodeCount> KeyNames = {
    "Escape", "Space", "Return", "Backspace", "Left", "Right", "Up", "Down", "P", "R", "F1"};
constexpr std::array<const char*, 5> PhaseNames = {"Began", "Moved", "Stationary", "Ended",
                                                   "Canceled"};

// Thrown while reading one line; the reader adds the line number.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Returns the position of the name, which callers cast to the enum: "Space" gives 1, which is
// KeyCode::Space. An unknown name gives -1, which must be checked before the cast. Matching is
// case-sensitive.
template <size_t N>
int IndexOfName(const std::array<const char*, N>& names, const std::string& name) {
    for (size_t i = 0; i < N; ++i) {
        if (name == names[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

json Position(Vector2 p) {
    return json::array({p.x, p.y});
}

// The result refers into the object, so the object must outlive it. Looking up with find turns an
// absent member into a FormatError, where operator[] on a const json requires the key to exist.
const json& Member(const json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) {
        throw FormatError(std::string("missing \"") + name + "\"");
    }
    return *it;
}
bool ReadBool(const json& object, const char* name) {
    const json& v = Member(object, name);
    if (!v.is_boolean()) {
        throw FormatError(std::string("\"") + name + "\" must be true or false");
    }
    return v.get<bool>();
}
int ReadInt(const json& object, const char* name) {
    const json& v = Member(object, name);
    // The type is tested before get, so 1.0 is refused: the JSON library stores it as a
    // floating-point number, not an integer.
    if (!v.is_number_integer() || v.get<long long>() < INT32_MIN ||
        v.get<long long>() > INT32_MAX) {
        throw FormatError(std::string("\"") + name + "\" must be a whole number");
    }
    return v.get<int>();
}
std::string ReadString(const json& object, const char* name) {
    const json& v = Member(object, name);
    if (!v.is_string()) {
        throw FormatError(std::string("\"") + name + "\" must be a text");
    }
    return v.get<std::string>();
}
float ReadFiniteFloat(const json& v, const char* what) {
    // The range is checked as a double, before narrowing: 1e39 fits a double but not a float. The
    // library writes NaN and infinity as null, which fails the is_number test.
    if (!v.is_number() || !(std::abs(v.get<double>()) <= FLT_MAX)) {
        throw FormatError(std::string(what) + " must be a finite number");
    }
    return v.get<float>();
}
Vector2 ReadPosition(const json& object) {
    const json& v = Member(object, "position");
    if (!v.is_array() || v.size() != 2) {
        throw FormatError("\"position\" must be [x, y]");
    }
    return {ReadFiniteFloat(v[0], "\"position\" x"), ReadFiniteFloat(v[1], "\"position\" y")};
}

// Tries each alternative in turn and takes the last for granted: an event type added to the
// variant without a branch here would make std::get throw std::bad_variant_access.
json EventToJson(const InputEvent& event) {
    if (const auto* e = std::get_if<MouseButtonEvent>(&event)) {
        return {{"type", "mouseButton"}, {"button", e->button}, {"down", e->down}};
    }
    if (const auto* e = std::get_if<MousePositionEvent>(&event)) {
        return {{"type", "mousePosition"}, {"position", Position(e->position)}};
    }
    if (const auto* e = std::get_if<TouchEvent>(&event)) {
        return {{"type", "touch"},
                {"finger", e->fingerId},
                {"position", Position(e->position)},
                {"phase", PhaseNames[static_cast<int>(e->phase)]}};
    }
    if (const auto* e = std::get_if<KeyEvent>(&event)) {
        return {{"type", "key"}, {"key", KeyNames[static_cast<int>(e->key)]}, {"down", e->down}};
    }
    if (const auto* e = std::get_if<TextEvent>(&event)) {
        return {{"type", "text"}, {"text", e->text}};
    }
    const auto& support = std::get<TouchSupportEvent>(event);
    return {{"type", "touchSupport"}, {"supported", support.supported}};
}

InputEvent EventFromJson(const json& v) {
    if (!v.is_object()) {
        throw FormatError("an event must be an object");
    }
    const std::string type = ReadString(v, "type");
    if (type == "mouseButton") {
        const int button = ReadInt(v, "button");
        if (button < 0 || button >= MouseButtonLimit) {
            throw FormatError("mouse button " + std::to_string(button) + " is not 0 to 4");
        }
        return MouseButtonEvent{button, ReadBool(v, "down")};
    }
    if (type == "mousePosition") {
        return MousePositionEvent{ReadPosition(v)};
    }
    if (type == "touch") {
        const std::string phase = ReadString(v, "phase");
        const int index = IndexOfName(PhaseNames, phase);
        if (index < 0) {
            throw FormatError("unknown touch phase \"" + phase + "\"");
        }
        return TouchEvent{ReadInt(v, "finger"), ReadPosition(v), static_cast<TouchPhase>(index)};
    }
    if (type == "key") {
        const std::string key = ReadString(v, "key");
        const int index = IndexOfName(KeyNames, key);
        if (index < 0) {
            throw FormatError("unknown key \"" + key + "\"");
        }
        return KeyEvent{static_cast<KeyCode>(index), ReadBool(v, "down")};
    }
    if (type == "text") {
        return TextEvent{ReadString(v, "text")};
    }
    if (type == "touchSupport") {
        return TouchSupportEvent{ReadBool(v, "supported")};
    }
    throw FormatError("unknown event type \"" + type + "\"");
}

// Malformed JSON and valid JSON of another kind, such as [1], get the same message; the detail in
// whatIsWrong is not passed on.
json ParseLine(std::string_view line) {
    std::string whatIsWrong;
    auto v = ParseJson(line, whatIsWrong);
    if (!v || !v->is_object()) {
        throw FormatError("not a JSON object");
    }
    return std::move(*v);
}

void ReadHeader(std::string_view line, InputRecording& recording) {
    const json header = ParseLine(line);
    const auto format = header.find("format");
    // Format comes first, then version, then the rest, so that a foreign file is reported as such
    // and not as one with a missing seed.
    if (format == header.end() || *format != FormatName) {
        throw FormatError(std::string("not an input recording (\"format\" must be \"") +
                          FormatName + "\")");
    }
    const auto version = header.find("version");
    if (version == header.end() || *version != FormatVersion) {
        throw FormatError("unsupported version (this build reads version " +
                          std::to_string(FormatVersion) + ")");
    }
    const json& seed = Member(header, "seed");
    // The library keeps non-negative whole numbers as unsigned, so -1 fails the first test. The
    // comparison is made in 64 bits because 4294967296 would become 0 once narrowed to uint32_t.
    if (!seed.is_number_unsigned() || seed.get<unsigned long long>() > UINT32_MAX) {
        throw FormatError("\"seed\" must be a whole number from 0 to 4294967295");
    }
    recording.seed = seed.get<uint32_t>();
    // Optional, since HeaderLine leaves it out when empty; recording.start then stays empty. If
    // present it must still be a string.
    if (const auto start = header.find("start"); start != header.end()) {
        if (!start->is_string()) {
            throw FormatError("\"start\" must be a text");
        }
        recording.start = start->get<std::string>();
    }
}

InputFrame ReadFrame(std::string_view line) {
    const json v = ParseLine(line);
    InputFrame frame;
    frame.deltaTime = ReadFiniteFloat(Member(v, "dt"), "\"dt\"");
    // Zero is a valid length.
    if (frame.deltaTime < 0.0f) {
        throw FormatError("\"dt\" must not be negative");
    }
    const json& events = Member(v, "events");
    if (!events.is_array()) {
        throw FormatError("\"events\" must be a list");
    }
    for (size_t i = 0; i < events.size(); ++i) {
        try {
            frame.events.push_back(EventFromJson(events[i]));
        } catch (const FormatError& error) {
            // Adds the event's index, counted from 0, and Parse puts label and line in front:
            // run.txt:3: event 0: missing "down".
            throw FormatError("event " + std::to_string(i) + ": " + error.what());
        }
    }
    return frame;
}

}  // namespace

std::string InputRecordingFormat::HeaderLine(uint32_t seed, const std::string& start) {
    json header{{"format", FormatName}, {"version", FormatVersion}, {"seed", seed}};
    if (!start.empty()) {
        header["start"] = start;
    }
    // Without an indent argument dump stays on one line and escapes line breaks inside strings,
    // which the one-document-per-line format relies on.
    return header.dump();
}

std::string InputRecordingFormat::FrameLine(const InputFrame& frame) {
    json events = json::array();
    for (const InputEvent& event : frame.events) {
        events.push_back(EventToJson(event));
    }
    // Floats are stored as doubles and written with enough digits to read back as the same float,
    // so a replay gets exact values. Text events must hold valid UTF-8, as dump throws on anything
    // else.
    return json{{"dt", frame.deltaTime}, {"events", std::move(events)}}.dump();
}

std::optional<InputRecording> InputRecordingFormat::Parse(std::string_view text,
                                                          std::string_view label,
                                                          std::string& error) {
    InputRecording recording;
    bool haveHeader = false;
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // Without a final line break this ends one past the size, which the loop condition allows
        // for: for "ab", end is 2 and start becomes 3.
        start = end + 1;
        // Counted before blank lines are skipped, so that the number in an error matches the line
        // in the file.
        ++lineNumber;
        // Accepts files with Windows line ends. The carriage return has to go before the blank
        // test, which knows only spaces and tabs.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.find_first_not_of(" \t") == std::string_view::npos) {
            continue;
        }
        try {
            if (!haveHeader) {
                ReadHeader(line, recording);
                haveHeader = true;
            } else {
                recording.frames.push_back(ReadFrame(line));
            }
        } catch (const FormatError& e) {
            error = std::string(label) + ":" + std::to_string(lineNumber) + ": " + e.what();
            return std::nullopt;
        }
    }
    // Reached when the text is empty or has nothing but blank lines.
    if (!haveHeader) {
        error = std::string(label) + ": empty, not an input recording";
        return std::nullopt;
    }
    return recording;
}

std::optional<InputRecording> InputRecordingFormat::ReadFile(const std::string& path,
                                                             std::string& error) {
    const auto text = ReadWholeFile(path);
    if (!text) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    // The path serves as the label in front of error messages.
    return Parse(*text, path, error);
}

}  // namespace stage
