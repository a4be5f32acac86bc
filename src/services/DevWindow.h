#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

// The hidden window for developers and testers: it changes stored values on a real device
// (reset the save, complete every level, set coins, unlock skins, print the save) and opens the
// log viewer. The main menu opens it after a secret sequence of six taps on the upper half of the
// screen; it takes commands only once the device has logged in with the password, whose MD5
// digest (never the password) is a build setting. A device that logged in stays logged in.
class DevWindow final : public stage::Component {
public:
    static constexpr const char* TemplateName = "DevWindow";
    static constexpr const char* LoginKey = "morva_login";
    static constexpr const char* PasswordDigestSetting = "DevConsolePasswordDigest";
    static constexpr const char* TapSequenceSetting = "DevConsoleTapSequence";

    struct Command {
        std::string name;
        std::string usage;  // the help line
        std::function<void(std::span<const std::string> words)> Execute;
    };

    // The device has logged in once (saved).
    static bool LoggedIn();
    static void SetLoggedIn(bool loggedIn);

    // Watches the presses for the secret sequence and opens the window when it is complete; runs
    // for as long as its owner (the main menu) lives.
    static stage::Sequence CheckDevMode();

    void Fields(stage::FieldVisitor& fields) override;
    void Awake() override;

    // The send button: a password while locked, otherwise a command.
    void Send();
    void Print(const std::string& text);
    void ClearOutput();
    const std::vector<Command>& Commands() const { return commands; }
    bool IsLoggedIn() const { return login; }

    // Authored.
    stage::Ref<stage::Button> sendButton;
    stage::Ref<stage::Button> clearButton;
    stage::Ref<stage::Button> closeButton;
    stage::Ref<stage::InputField> commandField;
    stage::Ref<stage::Text> outputText;
    stage::Template consoleTemplate;  // the log viewer

    // The expected digest: 32 upper-case hexadecimal digits, from the build settings.
    std::string password;

private:
    void BuildCommands();
    void Run(std::vector<std::string> words);
    void PrintHelp();
    void Login(const std::string& typed);

    // Run-time state.
    bool login = false;
    std::vector<Command> commands;
};
