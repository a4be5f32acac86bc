#pragma once

namespace stage {

// Lets scene and template files name the audio components ("AudioSource").
void RegisterAudioComponents();

}  // namespace stage
