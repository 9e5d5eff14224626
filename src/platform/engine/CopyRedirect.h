#pragma once
// How Instantiate keeps a copy's references inside the copy. While a template is copied, every
// handle (Ref) copied along with its components notes itself here; once the whole copy exists,
// the handles that point at a part of the template (a bone, an emitter, a sibling component, a
// button's target captured in its action) are turned to the copy's counterpart. Handles to
// anything outside the template stay as they were. Main thread, inside Instantiate only.
#include <unordered_map>

namespace longshot {

class Object;

class CopyRedirect {
public:
    using Repoint = void (*)(void* handle, const CopyRedirect& redirect);

    // Becomes the redirect that copied handles note themselves in, until Apply.
    CopyRedirect();
    ~CopyRedirect();
    CopyRedirect(const CopyRedirect&) = delete;
    CopyRedirect& operator=(const CopyRedirect&) = delete;

    // The redirect of the copy being made on this thread, or null.
    static CopyRedirect* active();

    // A part of the template and its counterpart in the copy.
    void Pair(const Object& original, Object& copy) { copies_[&original] = &copy; }
    // The copy's counterpart of a part of the template; null for anything else.
    Object* CopyOf(const Object* original) const;

    // Called by handles as they are copied, moved and destroyed.
    void Note(void* handle, Repoint repoint) { handles_[handle] = repoint; }
    void Forget(void* handle) { handles_.erase(handle); }

    // Stops noting and turns every noted handle that points into the template.
    void Apply();

private:
    std::unordered_map<const Object*, Object*> copies_;
    std::unordered_map<void*, Repoint> handles_;
    CopyRedirect* previous_;
    bool applied_ = false;
};

}  // namespace longshot
