#pragma once
// An open content archive, found among the open ones by its name, with named text files read
// out of it. At most one archive of a name is open at a time: opening a second fails, as the
// engine we mirror refuses it. Main thread only.
//
// Holders keep a shared_ptr; after Unload the object stays valid but is closed: it is no longer
// listed and reads nothing.
#include "platform/bundles/ZipArchive.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace longshot {

class AssetBundle {
public:
    struct Loaded;  // a bundle or the reason there is none

    // Opens the archive and lists it under `name`.
    static Loaded LoadFromMemory(std::string name, std::string bytes);
    static Loaded LoadFromFile(std::string name, const std::filesystem::path& file);
    // Lists an archive opened elsewhere (a download's worker checks it before handing it over).
    static Loaded Load(std::string name, ZipArchive::Opened opened);

    // Every open archive, in the order they were opened.
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    // Closes every open archive (at quit, and between tests).
    static void UnloadAllAssetBundles(bool unloadAllLoadedObjects);

    const std::string name;

    // The whole text of the file `fileName` (exact, case-sensitive); nothing when the archive
    // holds no such file or is closed.
    std::optional<std::string> LoadTextAsset(std::string_view fileName) const;
    // Closes the archive and removes it from the open ones. Texts handed out are copies, so
    // unloadAllLoadedObjects only matters to the engine we mirror; it is kept for its callers.
    void Unload(bool unloadAllLoadedObjects);
    bool isLoaded() const { return archive_ != nullptr; }

    AssetBundle(std::string name, std::unique_ptr<ZipArchive> archive);

private:
    std::unique_ptr<ZipArchive> archive_;  // null once unloaded
};

struct AssetBundle::Loaded {
    std::shared_ptr<AssetBundle> bundle;
    std::string error;  // why bundle is null
};

}  // namespace longshot
