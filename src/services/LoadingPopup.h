#pragma once

#include "framework/StageSingleton.h"

// The full-screen cover shown while one scene replaces another. It lives from Show to Hide and
// survives the scene load in between; a Show while it is up and a Hide while it is not are
// harmless.
class LoadingPopup : public Morva::StageSingleton<LoadingPopup> {
public:
    static inline const Morva::StageSingletonAttribute Attribute{
        Morva::StageSingletonAttribute::Type::LoadedFromResources, false, "LoadingPopup"};

    // Above the game's screens and popups, below the advert screens and the log viewer (20).
    static constexpr int SortingOrder = 3;

    static void Show();
    static void Hide();
    static bool Visible();

protected:
    void OnAwake() override;
};
