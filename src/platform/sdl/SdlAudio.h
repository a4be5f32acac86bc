#pragma once

namespace stage {

// Opens the audio device and installs the SDL_mixer audio backend. On a machine without a
// working device (SDL's default ALSA output fails on many servers) it logs one warning and keeps
// the null backend: the game plays on in silence. Calling it again does nothing.
void InstallSdlAudio();

// Starts opening the audio device on a thread of its own, so a window's first frames do not wait
// for the sound driver (a missing device takes about a tenth of a second to fail). Sounds asked
// for meanwhile are silent, except loops (the music), which start once the device is open. Call
// it after the window has started SDL's video.
void StartOpeningSdlAudio();

// Once the opening thread is done, installs the device's backend (or stays silent, with the one
// warning). Call it once a frame; true once the opening is over or when none was started.
bool FinishOpeningSdlAudio();

// Holds every sound where it is while the game is in the background (true) and lets them play on
// (false). Does nothing without the SDL backend.
void PauseSdlAudio(bool paused);

// Stops every sound, frees the decoded clips and closes the device; sounds fall silent (the null
// backend returns). Call it before SDL_Quit.
void ShutdownSdlAudio();

}  // namespace stage
