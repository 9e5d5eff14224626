/*
 * Finds, loads and keeps resources in one process-wide store. A load checks the name first, then
 * the kept resources, then the names known to be missing, and only then looks under the root for a
 * file with one of the type's extensions. SetRoot and UnloadAll empty both collections, so the
 * next load goes to the disk again.
 */
#include "platform/resources/Resources.h"

#include "platform/log/Log.h"
#include "platform/resources/ResourcePath.h"

#include <map>
#include <set>
#include <system_error>
#include <utility>

namespace longshot {

namespace {

struct Store {
    std::filesystem::path chosenRoot;  // set by SetRoot; wins over the search
    // The type is part of the key, so one name can stand for resources of different types, and the
    // cast back in Load<T> meets the type that was stored.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>, std::less<>> loaded;
    // Names looked for and not found, so a name asked for every frame warns once; forgotten
    // with the loaded ones, when the files may have changed.
    std::set<std::pair<std::type_index, std::string>, std::less<>> missing;
};

// The resources of the one process-wide Resources API.
Store& TheStore() {
    static Store store;
    return store;
}

bool IsDirectory(const std::filesystem::path& path) {
    // With an error_code, a path that is absent or cannot be examined answers false instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

std::filesystem::path InstalledRoot() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Drops the file name and then its directory: /opt/game/bin/longshot gives
    // /opt/game/share/longshot/Resources.
    return exe.parent_path().parent_path() / "share" / "longshot" / "Resources";
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    Store& store = TheStore();
    store.chosenRoot = std::move(root);
    store.loaded.clear();
    store.missing.clear();
}

std::filesystem::path Resources::root() {
    const Store& store = TheStore();
    if (!store.chosenRoot.empty()) return store.chosenRoot;
    if (auto installed = InstalledRoot(); !installed.empty() && IsDirectory(installed))
        return installed;
#ifdef LONGSHOT_RESOURCES_DIR
    if (std::filesystem::path source = LONGSHOT_RESOURCES_DIR; IsDirectory(source)) return source;
#endif
    return {};
}

void Resources::UnloadAll() {
    TheStore().loaded.clear();
    TheStore().missing.clear();
}

std::shared_ptr<void> Resources::detail::Load(std::type_index type, std::string_view path,
                                              std::span<const std::string_view> extensions,
                                              FileLoader loader) {
    if (std::string_view refusal = ResourcePathRefusal(path); !refusal.empty()) {
        // The name may hold a NUL or control bytes from a downloaded file: log it escaped.
        Debug::LogWarning("Resources: refused to load {:?}: {}", std::string(path), refusal);
        return nullptr;
    }
    Store& store = TheStore();
    auto key = std::make_pair(type, std::string(path));
    if (auto found = store.loaded.find(key); found != store.loaded.end()) return found->second;
    if (store.missing.contains(key)) return nullptr;

    std::filesystem::path base = root();
    if (base.empty()) {
        // The name is not put in `missing` here, so it loads as soon as a root can be found.
        Debug::LogWarning("Resources: no resources directory, cannot load {:?}", std::string(path));
        return nullptr;
    }
    for (std::string_view extension : extensions) {
        // The extension is appended as text, so a dot in the name survives: "a.b" with ".png"
        // looks for "a.b.png".
        std::filesystem::path file = base / (std::string(path) + std::string(extension));
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::shared_ptr<void> resource = loader(file, std::string(path));
        // A file that exists but fails to load ends the search without trying later extensions.
        // Nothing is recorded, so the next request reads it again.
        if (!resource) return nullptr;
        store.loaded.emplace(std::move(key), resource);
        return resource;
    }
    Debug::LogWarning("Resources: {:?} not found in {}", std::string(path), base.string());
    store.missing.insert(std::move(key));
    return nullptr;
}

}  // namespace longshot
