#include "master/ContentRules.h"

#include <map>
#include <vector>

#include "bundle/BundlePacker.h"
#include "menu/content/BundleCheck.h"
#include "menu/content/ContentFiles.h"
#include "platform/bundles/ZipArchive.h"

namespace longshot::server {

LoadedRules LoadContentRules(const std::filesystem::path& bundle) {
    LoadedRules loaded;
    // The client's archive check: the zip's consistency, one entry a name, its entry limit.
    const ZipArchive::Opened opened = ZipArchive::FromFile(bundle);
    if (!opened.archive) {
        loaded.error = bundle.string() + ": cannot open the bundle (" + opened.error + ")";
        return loaded;
    }
    std::map<std::string, std::string, std::less<>> files;
    for (const std::string& name : opened.archive->EntryNames()) {
        std::optional<std::string> text = opened.archive->Read(name);
        if (!text) {
            loaded.error = bundle.string() + ": cannot read entry " + name + " (damaged, or above " +
                           std::to_string(ZipArchive::maxEntryBytes >> 20) + " MB)";
            return loaded;
        }
        files.emplace(name, std::move(*text));
    }
    // A bundle the client could not use (one given with --bundle, not packed by the build) is a
    // start-up error rather than something a player finds.
    if (std::string problem = CheckBundle(files); !problem.empty()) {
        loaded.error = bundle.string() + ": " + problem;
        return loaded;
    }
    OpenedContent content =
        ContentSnapshot::Read(std::string(kBundleName), [&files](std::string_view name) -> std::optional<std::string> {
            const auto it = files.find(name);
            if (it == files.end()) return std::nullopt;
            return it->second;
        });
    if (!content.content) {
        loaded.error = bundle.string() + ": " + content.error;
        return loaded;
    }
    std::vector<BundleFile> entries;
    for (const auto& [name, bytes] : files) entries.push_back({name, bytes});
    loaded.bundleVersion = BundleVersion(std::move(entries));
    loaded.rules = std::move(content.content);
    return loaded;
}

}  // namespace longshot::server
