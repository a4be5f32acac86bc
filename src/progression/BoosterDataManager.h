#pragma once

#include <cstdint>
#include <memory>

class BoosterType;

// How many boosters of each kind the player owns, kept in the save store. Nothing here saves: the
// caller that finishes a change saves the store.
class BoosterDataManager {
public:
    static constexpr std::int32_t BoosterPrice = 25;  // coins per booster

    // "number_of_speed", "number_of_double_dude", "number_of_shield"; default 0.
    static std::int32_t NumberOfSpeed();
    static void SetNumberOfSpeed(std::int32_t number);
    static std::int32_t NumberOfDoubleDude();
    static void SetNumberOfDoubleDude(std::int32_t number);
    static std::int32_t NumberOfShield();
    static void SetNumberOfShield(std::int32_t number);

    // The owned count of `boosterType`; 0 for a value that is none of the three kinds.
    static std::int32_t NumberOf(const std::shared_ptr<BoosterType>& boosterType);
    // One more of that kind; any other value changes nothing.
    static void GiveBooster(const std::shared_ptr<BoosterType>& boosterType);
    static void UpdateBoosterNumber(const std::shared_ptr<BoosterType>& boosterType,
                                    std::int32_t currentNumber);

    // The booster tutorial levels whose coin gift was paid ("booster_tutorial_gifts"), so that
    // restarting a tutorial level pays it only once.
    static bool TutorialGiftPaid(std::int32_t levelNo);
    static void SetTutorialGiftPaid(std::int32_t levelNo);
};
