// skyrope_synth DESCRIPTION.sfx OUTPUT.wav: turns one sound description into a WAV file.
// A bad description is reported as FILE:LINE: error: ..., and the tool exits with status 1.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <variant>

#include "synth/SoundParser.h"
#include "synth/SoundRenderer.h"
#include "synth/WavWriter.h"

namespace {

bool ReadText(const std::filesystem::path& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return !file.bad();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: skyrope_synth DESCRIPTION.sfx OUTPUT.wav\n";
        return 1;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argv[2];
    std::string text;
    if (!ReadText(input, text)) {
        std::cerr << input.string() << ": error: cannot read the description\n";
        return 1;
    }
    const synth::ParseResult parsed = synth::ParseSound(text);
    if (const auto* error = std::get_if<synth::ParseError>(&parsed)) {
        std::cerr << input.string() << ":" << error->line << ": error: " << error->message << "\n";
        return 1;
    }
    const std::vector<float> samples =
        synth::RenderSound(std::get<synth::SoundDescription>(parsed));
    // Clipping distorts rather than breaks a sound: worth a warning, not a failed build.
    const auto clipped = std::count_if(samples.begin(), samples.end(),
                                       [](float sample) { return std::abs(sample) > 1.0f; });
    if (clipped > 0) {
        std::cerr << input.string() << ": warning: " << clipped
                  << " samples clipped; lower some voice's volume\n";
    }
    std::string writeError;
    if (!synth::WriteWav(output, samples, synth::SampleRate, writeError)) {
        std::cerr << output.string() << ": error: " << writeError << "\n";
        return 1;
    }
    return 0;
}
