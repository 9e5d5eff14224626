#pragma once
// A handle to a GameObject, Component or Transform that reads as missing (null) once the target
// has been destroyed, so a reference kept across frames or scene loads never dangles. The engine
// destroys objects at the end of a frame or on a scene load, never in the middle of a call, so a
// pointer taken from a live handle stays good for the rest of the current call.
#include "platform/engine/Object.h"

#include <concepts>
#include <cstddef>
#include <memory>

namespace longshot {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) life_ = static_cast<const Object*>(target)->life_;
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The target, or nullptr once it is destroyed (or never was set).
    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class Ref;
    T* target_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace longshot
