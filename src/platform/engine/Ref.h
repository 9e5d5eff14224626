#pragma once
// A handle to a GameObject, Component or Transform that reads as missing (null) once the target
// has been destroyed, so a reference kept across frames or scene loads never dangles. The engine
// destroys objects at the end of a frame or on a scene load, never in the middle of a call, so a
// pointer taken from a live handle stays good for the rest of the current call.
//
// A handle copied with a template by Instantiate points at the copy's own part when its target
// lies inside the template (CopyRedirect.h).
#include "platform/engine/CopyRedirect.h"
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
        if (target) {
            life_ = static_cast<const Object*>(target)->life_;
            // Made here, where T is complete, so copies can be turned without knowing it.
            repoint_ = [](void* handle, const CopyRedirect& redirect) {
                Ref& self = *static_cast<Ref*>(handle);
                if (Object* copy = redirect.CopyOf(static_cast<const Object*>(self.get())))
                    self = Ref(static_cast<T*>(copy));
            };
        }
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    Ref(const Ref& other) : target_(other.target_), life_(other.life_), repoint_(other.repoint_) {
        NoteCopy();
    }
    Ref(Ref&& other) noexcept
        : target_(other.target_), life_(std::move(other.life_)), repoint_(other.repoint_) {
        NoteCopy();
    }
    Ref& operator=(const Ref& other) {
        target_ = other.target_;
        life_ = other.life_;
        repoint_ = other.repoint_;
        NoteCopy();
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        target_ = other.target_;
        life_ = std::move(other.life_);
        repoint_ = other.repoint_;
        NoteCopy();
        return *this;
    }
    ~Ref() {
        if (CopyRedirect* redirect = CopyRedirect::active()) redirect->Forget(this);
    }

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

    void NoteCopy() {
        if (CopyRedirect* redirect = CopyRedirect::active(); redirect && repoint_)
            redirect->Note(this, repoint_);
    }

    T* target_ = nullptr;
    std::weak_ptr<char> life_;
    CopyRedirect::Repoint repoint_ = nullptr;  // null for a handle that never had a target
};

}  // namespace longshot
