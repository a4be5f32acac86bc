#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "progression/Discovery.h"

// One entry of the discoveries popup: the discovery's picture, a black silhouette with darkened
// frame pictures until it is found.
class DiscoveryMenuItem : public stage::Component {
public:
    static constexpr stage::Color Silhouette{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr stage::Color Darkened{0.25f, 0.25f, 0.25f, 1.0f};

    void Fields(stage::FieldVisitor& f) override;
    void Setup(const Discovery& discovery);

    // Authored.
    stage::Ref<stage::Image> previewImage;
    std::vector<stage::Ref<stage::Image>> effectedImages;  // darkened while not found
};
