/*
 * Turns sound description text into a SoundDescription, or into a ParseError for the first mistake
 * found. Parse splits the text into lines and words and hands them to Command, which deals with
 * whole-sound commands itself and passes the others to VoiceCommand to fill the one open voice.
 * FinishVoice checks that voice and moves it into the sound, either at the next `voice` line or at
 * the end of the text. Handlers return false only after storing an error, which Parse then
 * returns. Words are views into the input, so the text must stay alive while parsing runs.
 */
#include "synth/SoundParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

namespace synth {

namespace {

using Words = std::vector<std::string_view>;

constexpr double MaxFrequency = 44100.0;
constexpr double MaxEnvelopeSeconds = 10.0;
constexpr double MaxBeats = 64.0;
constexpr int MaxRepeats = 1000;

// A comment starts with a word that begins with `#`; a `#` inside a word is a sharp (F#4).
Words SplitWords(std::string_view line) {
    Words words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos || line[at] == '#') {
            return words;
        }
        // The last word has no blank after it, so the search gives npos and the minimum cuts it at
        // the end of the line.
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

// Messages are built by streaming, which also prints numbers the way they are written.
template <typename... Parts>
std::string Message(const Parts&... parts) {
    std::ostringstream text;
    // The default six digits would print the largest seed, 4294967295, as 4.29497e+09 in a range
    // message.
    text << std::setprecision(10);
    (text << ... << parts);
    return text.str();
}

std::optional<double> ToNumber(std::string_view word) {
    double value = 0.0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // The whole word has to be consumed, so `2s` is refused; from_chars also accepts `inf` and
    // `nan`, which the finite check turns away.
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// "A4", "C#5", "Bb3": equal temperament around A4 = 440 Hz.
std::optional<double> NoteFrequency(std::string_view name) {
    // Indexed by letter minus 'A', and octaves change at C, so A is 9 and C is 0.
    static constexpr int Semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name.size() > 3) {
        return std::nullopt;
    }
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') {
        return std::nullopt;
    }
    int semitone = Semitones[letter - 'A'];
    if (name.size() == 3) {
        if (name[1] != '#' && name[1] != 'b') {
            return std::nullopt;
        }
        // This may leave 0..11 and still come out right: Cb4 gives -1 and lands on B3, B#4 gives
        // 12 and lands on C5.
        semitone += name[1] == '#' ? 1 : -1;
    }
    const char octave = name.back();
    if (octave < '0' || octave > '8') {
        return std::nullopt;
    }
    // A4 is 12 * 5 + 9 = 69, which makes the exponent 0 and the result 440. Bb3 is 12 * 4 + 10 =
    // 58, eleven semitones lower, about 233.08 Hz.
    const int midi = 12 * (octave - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Good for one Parse call, as nothing resets the sound, the line counter or the sets of commands
// seen.
class Parser {
public:
    ParseResult Parse(std::string_view text);

private:
    bool Command(const Words& words);
    bool VoiceCommand(std::string_view name, const Words& args);
    bool Osc(const Words& args);
    bool Freq(const Words& args);
    bool Notes(const Words& args);
    bool Env(const Words& args);
    bool Repeat(const Words& args);
    bool FinishVoice();

    template <typename... Parts>
    bool Fail(const Parts&... parts);
    template <typename... Parts>
    bool FailAt(int atLine, const Parts&... parts);
    bool Number(std::string_view word, std::string_view what, double min, double max, double& out);
    bool NoArgs(std::string_view name, const Words& args);
    bool OneNumber(std::string_view name, const Words& args, double min, double max, double& out);

    SoundDescription sound;
    Voice voice;
    bool voiceOpen = false;              // the voice being read has begun
    std::set<std::string_view> inVoice;  // commands given in the open voice
    std::set<std::string_view> inSound;  // whole-sound commands given
    int line = 0;
    std::optional<ParseError> error;
};

ParseResult Parser::Parse(std::string_view text) {
    std::size_t at = 0;
    // `at` may equal the size, which visits the empty line after a final newline; the step to end
    // + 1 then passes the size and ends the loop.
    while (at <= text.size()) {
        ++line;
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const Words words = SplitWords(text.substr(at, end - at));
        if (!words.empty() && !Command(words)) {
            return *error;
        }
        at = end + 1;
    }
    if (voiceOpen && !FinishVoice()) {
        return *error;
    }
    // Reached with no voices when the text holds nothing but blank lines, comments, `tempo` or
    // `loop`.
    if (sound.voices.empty()) {
        return ParseError{1, "the file describes no sound: give it at least `freq` or `notes`"};
    }
    // Lengths are checked only now because `tempo` and `loop` may come after the voices they
    // affect. Five beats last 2.5 s at the default tempo of 120 but 0.3 s at 1000, and a loop
    // leaves the release out.
    for (const Voice& finished : sound.voices) {
        if (finished.EndSeconds(sound.tempo, !sound.loop) > MaxSoundSeconds) {
            return ParseError{finished.line, Message("this voice runs past ", MaxSoundSeconds,
                                                     " seconds, the longest a sound may be")};
        }
    }
    return sound;
}

bool Parser::Command(const Words& words) {
    const std::string_view name = words[0];
    const Words args(words.begin() + 1, words.end());
    if (name == "voice") {
        // A leading `voice` finds nothing open and has nothing to finish. Two in a row fail, since
        // the first one closes without `freq` or `notes`.
        if (!NoArgs(name, args) || (voiceOpen && !FinishVoice())) {
            return false;
        }
        voiceOpen = true;
        voice.line = line;
        return true;
    }
    // Handled before the implicit voice is opened below, so these commands neither start a layer
    // nor belong to one.
    if (name == "tempo" || name == "loop") {
        if (!inSound.insert(name).second) {
            return Fail("`", name, "` is given twice");
        }
        if (name == "loop") {
            sound.loop = true;
            return NoArgs(name, args);
        }
        return OneNumber(name, args, 1.0, 6000.0, sound.tempo);
    }
    // The first layer needs no `voice` line: its first command opens it and gives it the line its
    // messages point at.
    if (!voiceOpen) {
        voiceOpen = true;
        voice.line = line;
    }
    // `notes` skips the insertion altogether, so it can be given again; other names are refused
    // the second time, until FinishVoice clears the set.
    if (name != "notes" && !inVoice.insert(name).second) {
        return Fail("`", name, "` is given twice in this voice");
    }
    return VoiceCommand(name, args);
}

bool Parser::VoiceCommand(std::string_view name, const Words& args) {
    if (name == "osc") {
        return Osc(args);
    }
    if (name == "freq") {
        return Freq(args);
    }
    if (name == "notes") {
        return Notes(args);
    }
    if (name == "env") {
        return Env(args);
    }
    if (name == "repeat") {
        return Repeat(args);
    }
    if (name == "volume") {
        return OneNumber(name, args, 0.0, 1.0, voice.volume);
    }
    if (name == "start") {
        return OneNumber(name, args, 0.0, MaxSoundSeconds, voice.start);
    }
    if (name == "length") {
        return OneNumber(name, args, 0.001, MaxSoundSeconds, voice.length);
    }
    if (name == "lowpass") {
        return OneNumber(name, args, 1.0, MaxFrequency / 2.0, voice.lowpass);
    }
    if (name == "seed") {
        double seed = 0.0;
        // Read as a double, which holds each 32-bit whole number exactly; the range and
        // whole-number checks come before the cast so that it cannot overflow or drop a fraction.
        if (!OneNumber(name, args, 0.0, 4294967295.0, seed)) {
            return false;
        }
        if (seed != std::floor(seed)) {
            return Fail("`seed` needs a whole number");
        }
        voice.seed = static_cast<std::uint32_t>(seed);
        return true;
    }
    return Fail("unknown command `", name, "`");
}

bool Parser::Osc(const Words& args) {
    static constexpr std::pair<std::string_view, Waveform> Names[] = {
        {"sine", Waveform::Sine}, {"square", Waveform::Square}, {"triangle", Waveform::Triangle},
        {"saw", Waveform::Saw},   {"noise", Waveform::Noise},
    };
    if (args.empty() || args.size() > 2) {
        return Fail("`osc` expects a waveform: sine, square [DUTY], triangle, saw or noise");
    }
    const auto* found = std::find_if(std::begin(Names), std::end(Names),
                                     [&](const auto& entry) { return entry.first == args[0]; });
    if (found == std::end(Names)) {
        return Fail("unknown waveform `", args[0], "`; use sine, square, triangle, saw or noise");
    }
    voice.waveform = found->second;
    if (args.size() == 1) {
        return true;
    }
    if (voice.waveform != Waveform::Square) {
        return Fail("only a square wave takes a duty");
    }
    return Number(args[1], "duty", 0.01, 0.99, voice.duty);
}

bool Parser::Freq(const Words& args) {
    // The forms are told apart by word count, so the arrow needs blanks around it: `3000 -> 300
    // over 0.1` is five words, while `3000->300` is one and fails as a number.
    const bool plain = args.size() == 1;
    const bool glide = args.size() == 3 && args[1] == "->";
    const bool timed = args.size() == 5 && args[1] == "->" && args[3] == "over";
    if (!plain && !glide && !timed) {
        return Fail("`freq` expects HZ, HZ -> HZ or HZ -> HZ over SECONDS");
    }
    if (!Number(args[0], "frequency", 1.0, MaxFrequency, voice.startFrequency)) {
        return false;
    }
    // Without a glide both ends are equal, which keeps the pitch steady.
    voice.endFrequency = voice.startFrequency;
    if (plain) {
        return true;
    }
    if (!Number(args[2], "frequency", 1.0, MaxFrequency, voice.endFrequency)) {
        return false;
    }
    // The glide time stays unset here, which makes the glide last as long as the note it is played
    // on.
    if (!timed) {
        return true;
    }
    double seconds = 0.0;
    if (!Number(args[4], "glide time", 0.001, MaxSoundSeconds, seconds)) {
        return false;
    }
    voice.glide = seconds;
    return true;
}

bool Parser::Notes(const Words& args) {
    if (args.empty()) {
        return Fail("`notes` expects notes such as C5, F#4:2, r or x");
    }
    for (const std::string_view token : args) {
        const std::size_t colon = token.find(':');
        // With no colon the position is npos and the name is the whole token; `E6:4` splits into
        // E6 and 4 beats.
        const std::string_view name = token.substr(0, colon);
        Note note;
        // `C5:` fails here, because an empty word is not a number. Without a colon the note keeps
        // its default of one beat.
        if (colon != std::string_view::npos &&
            !Number(token.substr(colon + 1), "note length in beats", 0.01, MaxBeats, note.beats)) {
            return false;
        }
        if (name == "r") {
            note.kind = NoteKind::Rest;
        } else if (name == "x") {
            note.kind = NoteKind::Hit;
        } else if (const auto frequency = NoteFrequency(name)) {
            note.kind = NoteKind::Pitch;
            note.frequency = *frequency;
        } else {
            return Fail("`", token,
                        "` is not a note: use a name such as C5, F#4 or Bb3, r or x, with an "
                        "optional :BEATS");
        }
        // Appended, so a later `notes` line continues the sequence of the same voice.
        voice.notes.push_back(note);
    }
    return true;
}

bool Parser::Env(const Words& args) {
    if (args.empty() || args.size() % 2 != 0) {
        return Fail("`env` expects pairs such as attack 0.01 decay 0.2 sustain 0.5 release 0.1");
    }
    std::set<std::string_view> given;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string_view key = args[i];
        if (!given.insert(key).second) {
            return Fail("`", key, "` is given twice in `env`");
        }
        Envelope& envelope = voice.envelope;
        double* target = key == "attack"    ? &envelope.attack
                         : key == "decay"   ? &envelope.decay
                         : key == "sustain" ? &envelope.sustain
                         : key == "release" ? &envelope.release
                                            : nullptr;
        if (target == nullptr) {
            return Fail("unknown `env` part `", key, "`; use attack, decay, sustain or release");
        }
        // Sustain is a level and ends at 1, whereas the other parts are times in seconds.
        const double max = key == "sustain" ? 1.0 : MaxEnvelopeSeconds;
        if (!Number(args[i + 1], key, 0.0, max, *target)) {
            return false;
        }
    }
    // Decided after the loop because the parts come in any order. With the default sustain of 1 a
    // decay would have nowhere to fall, so a lone decay goes to silence; an explicit sustain is
    // kept.
    if (given.contains("decay") && !given.contains("sustain")) {
        voice.envelope.sustain = 0.0;
    }
    return true;
}

bool Parser::Repeat(const Words& args) {
    const bool spaced = args.size() == 3 && args[1] == "every";
    if (args.size() != 1 && !spaced) {
        return Fail("`repeat` expects COUNT or COUNT every SECONDS");
    }
    double count = 0.0;
    if (!Number(args[0], "repeat count", 1.0, MaxRepeats, count)) {
        return false;
    }
    if (count != std::floor(count)) {
        return Fail("`repeat` needs a whole number of plays");
    }
    // Whole and within 1 to MaxRepeats by now, so the cast is exact.
    voice.repeatCount = static_cast<int>(count);
    if (!spaced) {
        return true;
    }
    double every = 0.0;
    if (!Number(args[2], "repeat spacing", 0.001, MaxSoundSeconds, every)) {
        return false;
    }
    // Measured from start to start, so plays overlap if this is shorter than the pattern: a 0.15 s
    // tone with `repeat 3 every 0.05` ends after 0.05 * 2 + 0.15 = 0.25 s, before its release.
    voice.repeatEvery = every;
    return true;
}

// A voice is checked once all of it is known; its messages point at its first line.
bool Parser::FinishVoice() {
    // `freq` accepts nothing below 1 Hz, so a start above 0 means that it was given.
    const bool hasFreq = voice.startFrequency > 0.0;
    const bool hits = std::any_of(voice.notes.begin(), voice.notes.end(),
                                  [](const Note& note) { return note.kind == NoteKind::Hit; });
    if (!hasFreq && voice.notes.empty()) {
        return FailAt(voice.line, "this voice makes no sound: give it `freq` or `notes`");
    }
    if (hits && !hasFreq) {
        return FailAt(voice.line, "this voice's notes use `x` but the voice has no `freq`");
    }
    if (!voice.notes.empty() && inVoice.contains("length")) {
        return FailAt(voice.line, "`length` is for a voice without notes; notes set their own");
    }
    if (voice.notes.empty() && !inVoice.contains("length")) {
        // Attack alone does not set a length. With `env attack 0.002 decay 0.2` the tone is held
        // for 0.202 s and the release follows.
        if (voice.envelope.decay <= 0.0) {
            return FailAt(voice.line, "this voice has no length: give `length` or an `env` decay");
        }
        voice.length = voice.envelope.attack + voice.envelope.decay;
    }
    sound.voices.push_back(voice);
    // Defaults are restored only after the copy is stored, so no setting carries over into the
    // next layer.
    voice = Voice{};
    inVoice.clear();
    voiceOpen = false;
    return true;
}

// Reports at the line being read; checks made after a voice has ended use FailAt with the voice's
// own line.
template <typename... Parts>
bool Parser::Fail(const Parts&... parts) {
    return FailAt(line, parts...);
}

// Returns false so that callers can report and leave in one statement. Parse dereferences `error`
// after any false result, so a new failure path has to pass through here.
template <typename... Parts>
bool Parser::FailAt(int atLine, const Parts&... parts) {
    error = ParseError{atLine, Message(parts...)};
    return false;
}

// Both bounds are allowed values, and `out` is written only on success, so a refused word leaves
// the old value in place.
bool Parser::Number(std::string_view word, std::string_view what, double min, double max,
                    double& out) {
    const auto value = ToNumber(word);
    if (!value) {
        return Fail("`", word, "` is not a number (", what, ")");
    }
    if (*value < min || *value > max) {
        return Fail(what, " ", word, " is out of range; allowed ", min, " to ", max);
    }
    out = *value;
    return true;
}

bool Parser::NoArgs(std::string_view name, const Words& args) {
    return args.empty() || Fail("`", name, "` takes nothing after it");
}

bool Parser::OneNumber(std::string_view name, const Words& args, double min, double max,
                       double& out) {
    if (args.size() != 1) {
        return Fail("`", name, "` expects one number");
    }
    // The command name doubles as the label in messages: `volume 2` reports that volume 2 is out
    // of range, allowed 0 to 1.
    return Number(args[0], name, min, max, out);
}

}  // namespace

// A fresh parser for each call keeps sounds independent, and the result holds no views into
// `text`.
ParseResult ParseSound(std::string_view text) {
    return Parser{}.Parse(text);
}

}  // namespace synth
