/*
 * Opens a hidden command window by a tap sequence and runs the commands typed into it.
 * CheckDevMode is a coroutine that needs no window: it follows the taps frame by frame and
 * instantiates the window's template at the end of the sequence. In the window, Awake reads the
 * login state and the password digest, connects the buttons and builds the command table. Send
 * then passes the typed words to Login while the window is locked and to Run afterwards. Run and
 * PrintHelp both walk the same table, so a command added there is found and listed without further
 * work.
 */
#include "services/DevWindow.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "framework/MorDataManager.h"
#include "platform/core/Application.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/device/Md5.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "progression/CurrencyManager.h"
#include "progression/DudeSkinManager.h"
#include "progression/LevelDataManager.h"
#include "services/BuildSettings.h"
#include "services/FirebaseSDKManager.h"
#include "services/NotificationManager.h"

using Morva::MorDataManager;

namespace {

constexpr int StarsPerLevel = 3;

// The result starts with one empty word, so front() exists even for empty text. Spaces are not
// merged: "coin  5" with two spaces gives "coin", "" and "5".
std::vector<std::string> SplitAtSpaces(const std::string& text) {
    std::vector<std::string> words(1);
    for (const char c : text) {
        if (c == ' ') {
            words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    return words;
}

std::string Lowered(std::string word) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

// The secret sequence from the build settings: six letters, L or R, one per tap. Anything else is
// refused (logged once) and no sequence opens the window.
std::string TapSequence() {
    std::string sequence = BuildSettings::Text(DevWindow::TapSequenceSetting);
    const bool valid =
        sequence.size() == 6 &&
        std::all_of(sequence.begin(), sequence.end(), [](char c) { return c == 'L' || c == 'R'; });
    if (!valid) {
        stage::Log::Error("The developer window's tap sequence must be six letters L or R");
        return {};
    }
    return sequence;
}

// Where a press began this frame, in view coordinates (0 to 1 across and up the screen).
std::optional<stage::Vector2> PressBegan() {
    std::optional<stage::Vector2> pixels;
    // Only the first touch is looked at, and the mouse is asked only when no touch began this
    // frame.
    if (stage::Input::touchCount() > 0 &&
        stage::Input::GetTouch(0).phase == stage::TouchPhase::Began) {
        pixels = stage::Input::GetTouch(0).position;
    } else if (stage::Input::GetMouseButtonDown(0)) {
        pixels = stage::Input::mousePosition();
    }
    // A screen without a size counts as no press, which also keeps the divisions below away from
    // zero.
    if (!pixels || stage::Screen::width() <= 0 || stage::Screen::height() <= 0) {
        return std::nullopt;
    }
    return stage::Vector2{pixels->x / static_cast<float>(stage::Screen::width()),
                          pixels->y / static_cast<float>(stage::Screen::height())};
}

}  // namespace

bool DevWindow::LoggedIn() {
    return MorDataManager::GetBool(LoginKey, false);
}

void DevWindow::SetLoggedIn(bool loggedIn) {
    MorDataManager::SetBool(LoginKey, loggedIn);
}

// Each tap must land on the upper half, on the side the sequence names; any other press breaks
// the sequence, which then has to be entered again from its first tap.
stage::Sequence DevWindow::CheckDevMode() {
    const std::string sequence = TapSequence();
    // The setting is read once, when the coroutine starts. A refused sequence ends the watch for
    // good instead of polling each frame.
    if (sequence.empty()) {
        co_return;
    }
    size_t position = 0;
    bool opened = false;
    for (;;) {
        // A position at the end stands for both a completed and a broken sequence. The following
        // frame puts it back to the first tap, and a press that begins in that very frame is not
        // looked at.
        if (position >= sequence.size()) {
            position = 0;
            opened = false;
        } else if (const std::optional<stage::Vector2> press = PressBegan(); press && !opened) {
            // The middle belongs to the right and the lower half: x = 0.5 reads as R, while y =
            // 0.5 is a miss.
            const char side = press->x < 0.5f ? 'L' : 'R';
            if (press->y > 0.5f && side == sequence[position]) {
                ++position;
                if (position == sequence.size()) {
                    stage::Resources::Instantiate(TemplateName);
                    opened = true;
                }
            } else {
                position = sequence.size();
            }
        }
        // A press is reported in the frame it begins, so one look per frame counts each tap once.
        // Without this wait the loop would never give control back.
        co_await stage::NextFrame{};
    }
}

void DevWindow::Fields(stage::FieldVisitor& fields) {
    fields("sendButton", sendButton);
    fields("clearButton", clearButton);
    fields("closeButton", closeButton);
    fields("commandField", commandField);
    fields("outputText", outputText);
    fields("consoleTemplate", consoleTemplate);
}

void DevWindow::Awake() {
    // The saved flag is copied into the window here, and Send goes by the copy from then on.
    login = LoggedIn();
    password = BuildSettings::Text(PasswordDigestSetting);
    if (sendButton) {
        sendButton->onClick().Subscribe([this] { Send(); });
    }
    if (clearButton) {
        clearButton->onClick().Subscribe([this] { ClearOutput(); });
    }
    if (closeButton) {
        closeButton->onClick().Subscribe([this] { stage::Destroy(object()); });
    }
    BuildCommands();
}

void DevWindow::Send() {
    if (!commandField) {
        return;
    }
    // The words are copied out before the field is cleared, so a typed password does not stay on
    // screen.
    std::vector<std::string> words = SplitAtSpaces(commandField->text());
    commandField->SetText("");
    // Only commands are lowered, because a password's digest depends on its case. Login gets just
    // the first word, so whatever follows a space plays no part in the comparison.
    if (login) {
        for (std::string& word : words) {
            word = Lowered(std::move(word));
        }
        Run(std::move(words));
    } else {
        Login(words.front());
    }
}

// The typed word is never printed or logged; only its digest is compared.
void DevWindow::Login(const std::string& typed) {
    // With no digest configured every password is refused. The comparison is exact, so the setting
    // has to be in upper case as HexUpper's result is.
    login = !password.empty() && stage::Md5::HexUpper(typed) == password;
    ClearOutput();
    if (!login) {
        Print("Wrong Password");
        return;
    }
    Print("Welcome");
    // Only a successful login touches the saved flag, and the save follows at once so that the
    // login does not wait for another command to store it.
    SetLoggedIn(true);
    MorDataManager::Save();
}

void DevWindow::Run(std::vector<std::string> words) {
    for (const Command& command : commands) {
        // The name must match exactly. Unknown words fall through to the help, and so does an
        // empty field, whose single word is "".
        if (command.name == words.front()) {
            command.Execute(words);
            return;
        }
    }
    PrintHelp();
}

void DevWindow::PrintHelp() {
    std::string help = "--Help--";
    for (const Command& command : commands) {
        help += "\n" + command.usage;
    }
    Print(help);
}

void DevWindow::Print(const std::string& text) {
    if (outputText) {
        outputText->SetText(outputText->text() + text + "\n");
    }
}

void DevWindow::ClearOutput() {
    if (outputText) {
        outputText->SetText("");
    }
}

void DevWindow::BuildCommands() {
    using Words = std::span<const std::string>;
    // The lambdas capture the window that owns the table. Their words are a view of the vector
    // held by Run, valid only during the call, so a command that needs them later must copy them.
    commands = {
        {"reset", "reset - resets the user data",
         [this](Words) {
             Print("reset data");
             // The window's own login copy is left alone, so it goes on taking commands after a
             // reset.
             MorDataManager::Reset();
             MorDataManager::Save();
         }},
        {"unlock_levels", "unlock_levels - unlocks all the levels",
         [this](Words) {
             Print("levels unlocked");
             const LevelListData::Type type = LevelListData::Type::Skyrun;
             // Only the Skyrun list is completed. Levels count from 0, so a list of 40 runs from 0
             // to 39, and one save after the loop covers them all.
             for (int level = 0; level < LevelDataManager::GetNumberOfLevels(type); ++level) {
                 LevelDataManager::LevelComplete(type, level, StarsPerLevel);
             }
             MorDataManager::Save();
         }},
        {"coin", "coin <ncoins> - set number of coins to given number",
         [this](Words words) {
             // A missing or unreadable number changes nothing and shows how the command reads.
             std::int64_t coins = 0;
             const std::string number = words.size() > 1 ? words[1] : "";
             const char* end = number.data() + number.size();
             const auto [stop, error] = std::from_chars(number.data(), end, coins);
             // The whole word must be a number: "250" is accepted and so is "0", but "12x" stops
             // before its end, "-5" parses and is then refused as negative, and a value too large
             // for 64 bits returns an error. Words after the number are ignored.
             if (number.empty() || error != std::errc() || stop != end || coins < 0) {
                 Print("coin <ncoins> - set number of coins to given number");
                 return;
             }
             CurrencyManager::SetCoinNumber(coins);
             MorDataManager::Save();
             Print("Number of Coins set to: " + std::to_string(coins));
         }},
        {"data", "data - shows player data", [this](Words) { Print(MorDataManager::Dump()); }},
        {"firebase_test", "firebase_test - toggles firebase test mode",
         [this](Words) {
             const bool testMode = !FirebaseSDKManager::FirebaseTestMode();
             FirebaseSDKManager::SetFirebaseTestMode(testMode);
             MorDataManager::Save();
             Print(std::string("FireBaseTestMode: ") + TrueOrFalse(testMode));
         }},
        {"max", "max - shows mediation debugger",
         [this](Words) {
             stage::Log::Info("The ads mediation debugger has nothing to show in this build");
             Print("Show Mediation Debugger");
         }},
        {"notification_test", "notification_test - sends test notifications",
         [this](Words) {
             NotificationManager::SendTestNotification();
             Print("Notification Test");
             stage::Application::Quit();
         }},
        {"console", "console - show debug logs",
         [this](Words) {
             // The log viewer replaces this window. It can stay behind because DevConsole keeps
             // its own object across scene loads.
             consoleTemplate.Instantiate();
             stage::Destroy(object());
         }},
        {"skins", "skins - unlocks all skins",
         [this](Words) {
             for (const std::shared_ptr<DudeSkin>& skin : DudeSkinManager::GetLockedSkins()) {
                 DudeSkinManager::UnlockSkin(skin->skinId);
             }
             MorDataManager::Save();
             Print("All skins are unlocked");
         }},
    };
}
