#pragma once

namespace stage {

// The keys the game reads. Escape is also the phone's back key: backends map it there.
enum class KeyCode { Escape, Space, Return, Backspace, Left, Right, Up, Down, P, R, F1 };

inline constexpr int KeyCodeCount = static_cast<int>(KeyCode::F1) + 1;

}  // namespace stage
