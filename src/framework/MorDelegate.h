#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Morva {

template <typename Signature>
class MorDelegate;

// A callback that can be compared, so that a listener can later be removed by naming it again:
// a free function, or a method bound to its target. Two delegates are equal when they call the
// same function on the same target. A delegate does not keep its target alive; whoever
// registers one unregisters it before the target goes.
//
//   MorDelegate<void()> onWon{hud, &Hud::ShowStars};
//   MorDelegate<void()> onWonAgain{hud, &Hud::ShowStars};  // onWon == onWonAgain
template <typename R, typename... Args>
class MorDelegate<R(Args...)> {
public:
    using Function = R (*)(Args...);

    MorDelegate(Function function) {
        Store(function);
        invoke_ = [](const MorDelegate& self, Args... args) -> R {
            return self.template Load<Function>()(std::forward<Args>(args)...);
        };
    }
    // A lambda without captures is a free function.
    template <typename Lambda>
    requires(std::is_class_v<Lambda>&& std::is_convertible_v<Lambda, Function>)
        MorDelegate(const Lambda& lambda)
        : MorDelegate(static_cast<Function>(lambda)) {}

    template <typename C, typename Method>
    requires std::is_member_function_pointer_v<Method> &&
        std::is_invocable_r_v<R, Method, C&, Args...>
        MorDelegate(C& target, Method method)
        : target_(const_cast<std::remove_const_t<C>*>(&target)) {
        Store(method);
        invoke_ = [](const MorDelegate& self, Args... args) -> R {
            return (static_cast<C*>(self.target_)->*self.template Load<Method>())(
                std::forward<Args>(args)...);
        };
    }

    R operator()(Args... args) const { return invoke_(*this, std::forward<Args>(args)...); }

    bool operator==(const MorDelegate& other) const {
        return target_ == other.target_ && *kind_ == *other.kind_ && equal_(*this, other);
    }

private:
    // Room for a function pointer or a member function pointer of a class without virtual bases.
    static constexpr size_t StorageSize = 2 * sizeof(void*);

    template <typename F>
    void Store(F function) {
        static_assert(sizeof(F) <= StorageSize && std::is_trivially_copyable_v<F>);
        std::memcpy(function_, &function, sizeof(F));
        kind_ = &typeid(F);
        equal_ = [](const MorDelegate& a, const MorDelegate& b) {
            return a.template Load<F>() == b.template Load<F>();
        };
    }
    template <typename F>
    F Load() const {
        F function;
        std::memcpy(&function, function_, sizeof(F));
        return function;
    }

    void* target_ = nullptr;                // null for a free function
    const std::type_info* kind_ = nullptr;  // the type of the stored function
    alignas(std::max_align_t) std::byte function_[StorageSize] = {};
    R (*invoke_)(const MorDelegate&, Args...) = nullptr;
    bool (*equal_)(const MorDelegate&, const MorDelegate&) = nullptr;  // same stored function
};

}  // namespace Morva
