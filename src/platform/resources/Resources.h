#pragma once
// Built-in resources by name ("AudioDone/shot", "GUI/GUNS/gun_1"), without extension: each
// resource type's loader (ResourceLoader<T>) knows its extensions and how to read the file.
// Loaded resources are kept and shared; a refused name or a missing or unreadable file gives
// null and a warning, never a crash. Main thread only.
//
// The root is, first found: the one set by SetRoot; <exe dir>/../share/longshot/Resources (an
// installed game); the source tree's assets/Resources (a build run in place).
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>

namespace longshot {

// Specialised beside each resource type:
//   static constexpr std::array<std::string_view, 1> extensions{".wav"};  // tried in order
//   static std::shared_ptr<T> Load(const std::filesystem::path& file, std::string name);
// Load returns null, having logged why, for a file it cannot read.
template <class T>
struct ResourceLoader;

namespace Resources {

// Replaces the root and forgets every loaded resource. An empty path goes back to the search.
void SetRoot(std::filesystem::path root);
// The root in use; empty when none was set and none was found.
std::filesystem::path root();

template <class T>
std::shared_ptr<T> Load(std::string_view path);

// Forgets every loaded resource (those still held elsewhere live on).
void UnloadAll();

namespace detail {
using FileLoader = std::shared_ptr<void> (*)(const std::filesystem::path& file, std::string name);
std::shared_ptr<void> Load(std::type_index type, std::string_view path,
                           std::span<const std::string_view> extensions, FileLoader loader);
}  // namespace detail

template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    using Loader = ResourceLoader<T>;
    detail::FileLoader loader = [](const std::filesystem::path& file,
                                   std::string name) -> std::shared_ptr<void> {
        return Loader::Load(file, std::move(name));
    };
    return std::static_pointer_cast<T>(detail::Load(typeid(T), path, Loader::extensions, loader));
}

}  // namespace Resources

}  // namespace longshot
