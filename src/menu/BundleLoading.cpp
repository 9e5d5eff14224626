// The content bundle: fetched through the local cache at the version the master names, opened
// in place of the previous one, and the first tables read out of it. Only then are the balances
// let through to the menus (statusSettingsLoaded).
#include <memory>
#include <string>

#include "menu/GUIMenuControl.h"
#include "menu/MenuWidgets.h"
#include "menu/content/BundleCheck.h"
#include "menu/content/BundleContent.h"
#include "menu/content/ContentFiles.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleCache.h"
#include "platform/bundles/BundleDownload.h"
#include "platform/bundles/HttpFetch.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace longshot {

using menu_widgets::SetShown;

namespace {

// Our decision on what makes an archive the bundle: the tables read as soon as it opens. An
// archive without them would leave the main menu blank, so it is neither used nor cached.
BundleDownload::RequiredFiles RequiredBundleFiles() {
    return {std::string(kLevelXpFile), std::string(kPriceCrystalUsdFile),
            std::string(kLevelKofBonusFile)};
}

}  // namespace

void GUIMenuControl::LoadWeaponBundles(int _serverVersion) {
    // One download per authentication: the master repeats its answer until we acknowledge it,
    // and a repeat of the version already asked for neither starts a second download nor shows
    // the loading screen and the main menu again. The repeat has reset statusSettingsLoaded,
    // so a bundle already loaded for it lets the balances through again.
    if (_serverVersion == bundleVersionRequested) {
        if (bundleReady) MarkSettingsLoaded();
        return;
    }
    // Another version within the same authentication: the running download gives way to it.
    if (downloadRoutine != 0) StopCoroutine(downloadRoutine);
    bundleVersionRequested = _serverVersion;
    bundleReady = false;
    SetShown(LoadingWeaponBundle, true);
    downloadRoutine = StartCoroutine(Download(_serverVersion));
}

Routine GUIMenuControl::Download(int _serverVersion) {
    co_await WaitUntil{[] { return Caching::ready(); }};

    // The app puts the embedded content server's address here when no host is configured.
    const std::string url = "http://" + gameObject().engine().Service<Config>().contentHost +
                            std::string(kBundleUrlPath);
    // Owned by this routine's frame: released however the routine ends, a stop included (which
    // aborts the transfer).
    const std::unique_ptr<BundleDownload> request =
        BundleDownload::Start(url, _serverVersion, RequiredBundleFiles());
    co_await WaitUntil{[&request] { return request->isDone(); }};

    if (!request->error().empty()) {
        Debug::LogError("Bundle: {}: {}", LoggableUrl(url), request->error());
        SetShown(LoadingWeaponBundle, false);
        SetShown(LoadingWeaponBundleError, true);
        co_return;
    }

    // At most one archive of the name is open: the one of an earlier download goes first.
    for (const std::shared_ptr<AssetBundle>& open : AssetBundle::GetAllLoadedAssetBundles()) {
        if (open->name != kBundleName) continue;
        open->Unload(true);
        Debug::Log("Bundle: " + open->name + " is deleted.");
    }

    bundle = request->bundle();
    content.reset();
    if (!bundle) {
        Debug::LogError("Bundle: {}: {}", LoggableUrl(url), request->error());
        SetShown(LoadingWeaponBundle, false);
        SetShown(LoadingWeaponBundleError, true);
        co_return;
    }
    // Every record is read here, once; a file that does not read refuses the bundle now, with
    // the error naming it, rather than on whichever screen would show it.
    const OpenedContent opened = ContentOf(bundle);
    if (!opened.content) {
        bundle->Unload(true);
        bundle.reset();
        SetShown(LoadingWeaponBundle, false);
        SetShown(LoadingWeaponBundleError, true);
        co_return;
    }
    content = opened.content;
    SetShown(LoadingWeaponBundle, false);

    ShowMainMenu();
    if (!InitXPForLevel() || !InitMarket() || !InitJSONLevelSelect()) co_return;
    // A skills table is read when the skills screen needs it (and a fault reported then); here
    // only its price texts are held against the tiers the screen charges by.
    if (const JsonSkills* skills = content->Skills())
        for (const std::string& mismatch : SkillPriceMismatches(*skills))
            Debug::LogWarning("Bundle: {}", mismatch);
    bundleReady = true;
    MarkSettingsLoaded();
}

}  // namespace longshot
