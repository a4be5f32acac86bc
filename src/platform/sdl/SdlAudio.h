#pragma once

namespace stage {

// Opens the audio device and installs the SDL_mixer audio backend. On a machine without a
// working device (SDL's default ALSA output fails on many servers) it logs one warning and keeps
// the null backend: the game plays on in silence. Calling it again does nothing.
void InstallSdlAudio();

// Holds every sound where it is while the game is in the background (true) and lets them play on
// (false). Does nothing without the SDL backend.
void PauseSdlAudio(bool paused);

// Stops every sound, frees the decoded clips and closes the device; sounds fall silent (the null
// backend returns). Call it before SDL_Quit.
void ShutdownSdlAudio();

}  // namespace stage
