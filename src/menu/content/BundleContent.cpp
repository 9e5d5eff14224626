/*
 * Gives out the snapshot of an open archive, parsing it through ContentSnapshot::Read on the first
 * ask and answering later asks for the same archive from a single static entry.
 */
#include "menu/content/BundleContent.h"

#include "platform/bundles/AssetBundle.h"
#include "platform/log/Log.h"

namespace longshot {

namespace {

// At most one archive of the bundle's name is open at a time, so one entry is enough.
struct ReadArchive {
    // Weak, so this entry does not keep a closed archive alive.
    std::weak_ptr<AssetBundle> bundle;
    OpenedContent opened;
};

ReadArchive& LastRead() {
    static ReadArchive last;
    return last;
}

// Compares ownership, not addresses, so a new archive at a reused address is not taken for the old
// one.
bool Same(const std::weak_ptr<AssetBundle>& held, const std::shared_ptr<AssetBundle>& bundle) {
    return !held.expired() && !held.owner_before(bundle) && !bundle.owner_before(held);
}

}  // namespace

OpenedContent ContentOf(const std::shared_ptr<AssetBundle>& bundle) {
    if (!bundle || !bundle->isLoaded()) return {nullptr, "no open bundle to read"};
    ReadArchive& last = LastRead();
    if (Same(last.bundle, bundle)) return last.opened;
    // A refusal is stored as well, so a bad archive is neither parsed nor logged again while it
    // stays the last one read.
    last.bundle = bundle;
    last.opened = ContentSnapshot::Read(
        bundle->name, [&bundle](std::string_view fileName) { return bundle->LoadTextAsset(fileName); });
    if (!last.opened.content) Debug::LogError("Bundle: {}: {}", bundle->name, last.opened.error);
    return last.opened;
}

std::shared_ptr<const ContentSnapshot> OpenBundleContent() {
    for (const std::shared_ptr<AssetBundle>& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
        if (bundle->name != kBundleName) continue;
        if (OpenedContent opened = ContentOf(bundle); opened.content) return opened.content;
    }
    return nullptr;
}

}  // namespace longshot
