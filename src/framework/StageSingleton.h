#pragma once

#include <concepts>
#include <string>

#include "framework/MorTypeName.h"
#include "framework/StageSingletonAttribute.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace Morva {
namespace detail {

// What the creation rules need of one singleton class, without its type.
struct SingletonClass {
    std::string name;
    stage::Component* (*addTo)(stage::Object&);
    stage::Component* (*findOn)(const stage::Object&);
    stage::Component* (*findInScene)();
};

// One way of making the instance; errors are logged only when `warn` is set.
stage::Component* TryGenerateInstance(const SingletonClass& type,
                                      StageSingletonAttribute::Type createType, bool destroyOnLoad,
                                      const std::string& resourcesLoadPath, bool warn);
void LogMissingAttribute(const std::string& className);

}  // namespace detail

// The one instance of a process-wide service component, made on first use as its class's
// attribute says. T derives from StageSingleton<T> and declares how it is made:
//
//   class SoundManager : public Morva::StageSingleton<SoundManager> {
//   public:
//       static inline const Morva::StageSingletonAttribute Attribute{
//           Morva::StageSingletonAttribute::Type::LoadedFromResources, false, "SoundManager"};
//   protected:
//       void OnAwake() override;
//   };
//
// A second object of the class that comes to life while the first lives destroys itself.
template <typename T>
class StageSingleton : public stage::Component {
public:
    // Makes the instance when there is none; null when it cannot be made (the error is logged).
    static T* Instance() {
        TouchInstance();
        return instance.Get();
    }
    static bool InstanceExists() { return static_cast<bool>(instance); }
    // Makes the instance when there is none.
    static void TouchInstance() {
        if (instance) {
            return;
        }
        if constexpr (!HasAttribute()) {
            detail::LogMissingAttribute(MorTypeName<T>());
        } else {
            const StageSingletonAttribute& attribute = T::Attribute;
            const auto& types = attribute.singletonTypePriority;
            for (size_t i = 0; i < types.size(); ++i) {
                const bool last = i + 1 == types.size();
                if (stage::Component* made =
                        detail::TryGenerateInstance(Class(), types[i], attribute.destroyOnLoad,
                                                    attribute.resourcesLoadPath, last)) {
                    instance = static_cast<T*>(made);
                    return;
                }
            }
        }
    }

    // A class that replaces this with its own start-up leaves surviving scene loads and storing
    // the instance to the creation rules.
    void Awake() override {
        if (instance && instance.Get() != this) {
            stage::Destroy(object());
            return;
        }
        if constexpr (HasAttribute()) {
            if (!T::Attribute.destroyOnLoad) {
                stage::DontDestroyOnLoad(object());
            }
        }
        instance = static_cast<T*>(this);
        OnAwake();
    }

protected:
    StageSingleton() = default;
    // The singleton's own start-up work.
    virtual void OnAwake() {}

private:
    static constexpr bool HasAttribute() {
        return requires {
            { T::Attribute } -> std::convertible_to<const StageSingletonAttribute&>;
        };
    }
    static const detail::SingletonClass& Class() {
        static const detail::SingletonClass type{
            MorTypeName<T>(),
            [](stage::Object& o) -> stage::Component* { return &o.AddComponent<T>(); },
            [](const stage::Object& o) -> stage::Component* { return o.GetComponent<T>(); },
            []() -> stage::Component* { return stage::World::FindObjectOfType<T>(); },
        };
        return type;
    }

    static inline stage::Ref<T> instance;
};

}  // namespace Morva
