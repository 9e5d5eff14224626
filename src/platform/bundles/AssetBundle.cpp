/*
 * Keeps one process-wide list of open archives and reads text files out of them. Both loaders open
 * a ZipArchive and pass the outcome to Load, which turns down a failed open or a name already
 * listed, and otherwise wraps the archive in a shared object and appends it. The list is a
 * co-owner of each bundle until Unload drops the archive and the entry together.
 */
#include "platform/bundles/AssetBundle.h"

#include <algorithm>

namespace longshot {
namespace {

// The open archives: the engine's own static list, reached only through AssetBundle.
std::vector<std::shared_ptr<AssetBundle>>& OpenBundles() {
    static std::vector<std::shared_ptr<AssetBundle>> open;
    return open;
}

}  // namespace

AssetBundle::AssetBundle(std::string name, std::unique_ptr<ZipArchive> archive)
    : name(std::move(name)), archive_(std::move(archive)) {}

AssetBundle::Loaded AssetBundle::Load(std::string name, ZipArchive::Opened opened) {
    if (!opened.archive) return {nullptr, "not an archive: " + opened.error};
    auto& open = OpenBundles();
    // Must run before name is moved into the new bundle below, as the comparison still needs it.
    const bool taken = std::any_of(open.begin(), open.end(),
                                   [&](const auto& bundle) { return bundle->name == name; });
    if (taken)
        return {nullptr, "the bundle '" + name +
                             "' can't be loaded because another bundle of that name is open"};
    auto bundle = std::make_shared<AssetBundle>(std::move(name), std::move(opened.archive));
    open.push_back(bundle);
    return {std::move(bundle), {}};
}

AssetBundle::Loaded AssetBundle::LoadFromMemory(std::string name, std::string bytes) {
    return Load(std::move(name), ZipArchive::FromMemory(std::move(bytes)));
}

AssetBundle::Loaded AssetBundle::LoadFromFile(std::string name, const std::filesystem::path& file) {
    return Load(std::move(name), ZipArchive::FromFile(file));
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    return OpenBundles();
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllLoadedObjects) {
    // Walks the copy that the getter returns: Unload erases from the real list, which would
    // invalidate iterators into it. The copy also keeps each bundle alive through its own Unload.
    for (const auto& bundle : GetAllLoadedAssetBundles()) bundle->Unload(unloadAllLoadedObjects);
}

std::optional<std::string> AssetBundle::LoadTextAsset(std::string_view fileName) const {
    if (!archive_) return std::nullopt;
    return archive_->Read(fileName);
}

void AssetBundle::Unload(bool) {
    archive_.reset();
    auto& open = OpenBundles();
    // Matched by identity, not name, so a repeated Unload finds nothing and changes nothing.
    std::erase_if(open, [this](const auto& bundle) { return bundle.get() == this; });
}

}  // namespace longshot
