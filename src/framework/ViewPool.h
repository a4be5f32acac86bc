#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace Morva {

// Views made from one template and handed out again once released: list items, markers. A view
// is switched on while handed out and off while it waits under the container.
template <typename T>
class ViewPool {
public:
    // Starts with one ready view.
    ViewPool(stage::Template viewTemplate, stage::Transform& container)
        : template_(std::move(viewTemplate)), container_(container) {
        if (T* view = GetView()) {
            ReleaseView(*view);
        }
    }

    // The view released last, or a new one; null (with a logged error) when the template cannot
    // make one.
    T* GetView() {
        T* view = TakeReady();
        if (view == nullptr) {
            view = Make();
        }
        if (view == nullptr) {
            return nullptr;
        }
        unavailableCubeViews_.emplace_back(view);
        view->object().SetActive(true);
        return view;
    }

    void ReleaseView(T& view) {
        // Released twice, a view would be handed out twice.
        if (std::find(availableCubeViews_.begin(), availableCubeViews_.end(), &view) !=
            availableCubeViews_.end()) {
            return;
        }
        view.object().SetActive(false);
        view.transform().SetParent(container_.Get());
        const auto at =
            std::find(unavailableCubeViews_.begin(), unavailableCubeViews_.end(), &view);
        if (at != unavailableCubeViews_.end()) {
            unavailableCubeViews_.erase(at);
        }
        availableCubeViews_.emplace_back(&view);
    }

    // Takes every view back, in hand-out order, where they are.
    void ResetViews() {
        for (const stage::Ref<T>& view : unavailableCubeViews_) {
            if (view) {
                view->object().SetActive(false);
                availableCubeViews_.push_back(view);
            }
        }
        unavailableCubeViews_.clear();
    }

private:
    // Views destroyed along with their scene are skipped.
    T* TakeReady() {
        while (!availableCubeViews_.empty()) {
            T* view = availableCubeViews_.back().Get();
            availableCubeViews_.pop_back();
            if (view != nullptr) {
                return view;
            }
        }
        return nullptr;
    }

    T* Make() {
        stage::Object* object = template_.Instantiate(container_.Get());
        if (object == nullptr) {
            return nullptr;
        }
        T* view = object->GetComponent<T>();
        if (view == nullptr) {
            stage::Log::Error("View template '" + template_.name() + "' has no view component");
            stage::Destroy(*object);
        }
        return view;
    }

    stage::Template template_;
    stage::Ref<stage::Transform> container_;
    std::vector<stage::Ref<T>> availableCubeViews_;    // ready, switched off
    std::vector<stage::Ref<T>> unavailableCubeViews_;  // handed out, switched on
};

}  // namespace Morva
