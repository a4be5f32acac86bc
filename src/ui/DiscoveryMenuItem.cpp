/*
 * Fills one entry from a discovery. Fields refuses an entry without its preview picture, so Setup
 * can use it unchecked. Setup only ever darkens: a found discovery keeps the authored colours, so
 * it expects a freshly made entry.
 */
#include "ui/DiscoveryMenuItem.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "progression/DiscoveryDataManager.h"

void DiscoveryMenuItem::Fields(stage::FieldVisitor& f) {
    f("previewImage", previewImage);
    f("effectedImages", effectedImages);
    if (!previewImage) {
        throw stage::LoadError("a discovery entry needs its \"previewImage\"");
    }
}

void DiscoveryMenuItem::Setup(const Discovery& discovery) {
    previewImage->SetSprite(discovery.previewSprite);
    if (DiscoveryDataManager::IsDiscovered(discovery.id)) {
        return;
    }
    previewImage->SetColor(Silhouette);
    for (const stage::Ref<stage::Image>& image : effectedImages) {
        if (image) {
            image->SetColor(Darkened);
        }
    }
}
