/*
 * Reads and writes the owned booster counts in the save store, one integer key per kind. The
 * per-kind methods name their key directly, while those taking a booster object find it through
 * KeyOf, so both routes reach the same entry. Levels whose tutorial gift was paid are kept in the
 * same store as a list of level numbers.
 */
#include "progression/BoosterDataManager.h"

#include <algorithm>
#include <string>

#include "framework/MorDataManager.h"
#include "progression/BoosterTypeList.h"

namespace {
// These strings are part of the save format: changing one would make existing counts read as 0.
const std::string SpeedKey = "number_of_speed";
const std::string DoubleDudeKey = "number_of_double_dude";
const std::string ShieldKey = "number_of_shield";
const std::string TutorialGiftsKey = "booster_tutorial_gifts";

// The store key of a kind, tested in the order shield, speed, double dude; null for any other.
const std::string* KeyOf(const std::shared_ptr<BoosterType>& boosterType) {
    // This test must come first. BoosterTypeList returns null for a missing kind, so a null
    // argument would otherwise match a missing shield and use its count.
    if (boosterType == nullptr) {
        return nullptr;
    }
    // Shared pointers compare by address, so a separate object with the same contents matches no
    // kind.
    if (boosterType == BoosterTypeList::ShieldBooster()) {
        return &ShieldKey;
    }
    if (boosterType == BoosterTypeList::SpeedBooster()) {
        return &SpeedKey;
    }
    if (boosterType == BoosterTypeList::ExtraDudeBooster()) {
        return &DoubleDudeKey;
    }
    return nullptr;
}
}  // namespace

std::int32_t BoosterDataManager::NumberOfSpeed() {
    return Morva::MorDataManager::GetInt(SpeedKey, 0);
}

void BoosterDataManager::SetNumberOfSpeed(std::int32_t number) {
    Morva::MorDataManager::SetInt(SpeedKey, number);
}

std::int32_t BoosterDataManager::NumberOfDoubleDude() {
    return Morva::MorDataManager::GetInt(DoubleDudeKey, 0);
}

void BoosterDataManager::SetNumberOfDoubleDude(std::int32_t number) {
    Morva::MorDataManager::SetInt(DoubleDudeKey, number);
}

std::int32_t BoosterDataManager::NumberOfShield() {
    return Morva::MorDataManager::GetInt(ShieldKey, 0);
}

void BoosterDataManager::SetNumberOfShield(std::int32_t number) {
    Morva::MorDataManager::SetInt(ShieldKey, number);
}

std::int32_t BoosterDataManager::NumberOf(const std::shared_ptr<BoosterType>& boosterType) {
    const std::string* key = KeyOf(boosterType);
    return key != nullptr ? Morva::MorDataManager::GetInt(*key, 0) : 0;
}

void BoosterDataManager::GiveBooster(const std::shared_ptr<BoosterType>& boosterType) {
    if (const std::string* key = KeyOf(boosterType)) {
        // A kind never owned reads as 0 and so becomes 1.
        Morva::MorDataManager::SetInt(*key, Morva::MorDataManager::GetInt(*key, 0) + 1);
    }
}

void BoosterDataManager::UpdateBoosterNumber(const std::shared_ptr<BoosterType>& boosterType,
                                             std::int32_t currentNumber) {
    if (const std::string* key = KeyOf(boosterType)) {
        // Replaces the count rather than adding to it: with 3 owned, passing 2 leaves 2.
        Morva::MorDataManager::SetInt(*key, currentNumber);
    }
}

bool BoosterDataManager::TutorialGiftPaid(std::int32_t levelNo) {
    const Morva::SharedIntList paid = Morva::MorDataManager::GetIntList(TutorialGiftsKey);
    return std::find(paid->begin(), paid->end(), levelNo) != paid->end();
}

void BoosterDataManager::SetTutorialGiftPaid(std::int32_t levelNo) {
    if (!TutorialGiftPaid(levelNo)) {
        // Appends through the shared list, with no call to write it back, so this relies on
        // GetIntList handing out the stored list itself.
        Morva::MorDataManager::GetIntList(TutorialGiftsKey)->push_back(levelNo);
    }
}
