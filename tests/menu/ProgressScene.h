#pragma once
// The real menu scene with a content bundle open and balances of the master's own making: the
// committed content (edited per test where a case needs other records) packed as the build packs
// it and put in the bundle cache, so the download routine opens it from there after a crafted
// authentication answer; then records encoded from a server Account, as the master encodes them.
// The requests the screens send are read from the offline client's reliable table.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ClientLibrary/WAKERx.h"
#include "MasterFrames.h"
#include "bundle/BundlePacker.h"
#include "master/Account.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleCache.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/SceneFixture.h"
#include "support/TempDir.h"

namespace longshot::test {

using Bytes = std::vector<std::uint8_t>;

class ProgressScene : public SceneFixture {
protected:
    static constexpr int kVersion = 4242;
    static constexpr const char* kContentHost = "127.0.7.1:9";  // never contacted: cached

    // The bundle's files as JSON, by name; tests edit them before OpenMenu.
    std::map<std::string, nlohmann::json> content;

    void SetUp() override {
        SceneFixture::SetUp();
        Caching::SetCacheDirectory(dir.path() / "bundles");
        engine.Service<Config>().contentHost = kContentHost;
        for (const BundleFile& file :
             CollectBundleFiles(std::filesystem::path(LONGSHOT_CONTENT_DIR) / "weaponsettings").files)
            content[file.name] = nlohmann::json::parse(file.bytes);
        account = server::NewAccount("hash", "player", 0);
        account.typeReward = 0;
    }

    void TearDown() override {
        AssetBundle::UnloadAllAssetBundles(true);
        SceneFixture::TearDown();
    }

    // The menu scene, its bundle open and the first balances (of `account`) shown.
    void OpenMenu() {
        StoreBundle(kVersion);
        if (HasFatalFailure()) return;
        LoadMenu();
        AuthenticateWithBundle(kVersion);
    }

    // `content` packed as bundle `version` into the cache, where the download finds it.
    void StoreBundle(int version) {
        std::vector<BundleFile> files;
        for (const auto& [name, json] : content) files.push_back({name, json.dump(2)});
        const std::filesystem::path zip = dir.path() / "weaponsettings.zip";
        ASSERT_EQ(WriteBundleZip(files, zip), "");
        std::ifstream in(zip, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(Caching::defaultCache().Store(std::string("http://") + kContentHost +
                                                    "/AssetBundles/Android/weaponsettings",
                                                version, bytes),
                  "");
    }

    // The master's answer naming bundle `version`: the menu downloads (from the cache) and opens
    // it, and the balances of `account` follow.
    void AuthenticateWithBundle(int version) {
        FeedFromMaster(nextId_++, 15, AuthAnswerBytes(2, version, "1.0.9"));
        // The cached archive opens on the download's worker: given real time (a loaded machine or
        // a sanitizer build is slow), not a count of frames.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (NetworkControl::_instance->statusSettingsLoaded <= 0 &&
               std::chrono::steady_clock::now() < deadline) {
            engine.Step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GT(NetworkControl::_instance->statusSettingsLoaded.load(), 0) << "the bundle did not open";
        SendBalances();
    }

    // `account` as the master sends it, shown at the next frame.
    void SendBalances(int timeToAddStamina = 0) {
        const server::BalancesRecord record =
            server::EncodeBalances(account, static_cast<std::uint16_t>(timeToAddStamina));
        FeedFromMaster(nextId_++, 20, Bytes(record.begin(), record.end()));
        engine.Step(kFrame);
    }

    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine.Step(kFrame);
    }

    // The request the screens sent last: its code, then its arguments (the id left out).
    static Bytes LastRequest() {
        Client& client = *NetworkControl::client;
        Bytes encoded;
        {
            std::lock_guard lock(client.sendRUDPLock);
            if (client.dictRUDP.empty()) return {};
            encoded = client.dictRUDP.rbegin()->second.data;
        }
        Bytes request;
        WAKERx decoder;
        decoder.DataReceived(encoded, [&](const WakeFrameBuffer& frame) {
            request.assign({frame[0]});
            for (int i = 6; i < 2 + frame[1]; ++i) request.push_back(frame[i]);
            return true;
        });
        return request;
    }
    static std::int64_t RequestsSent() {
        std::lock_guard lock(NetworkControl::client->sendRUDPLock);
        return NetworkControl::client->countRUDP;
    }

    GUIMenuControl& menu() { return Menu(); }
    static std::string TextOf(const Ref<Text>& text) { return text ? text->text : "(none)"; }
    static std::string TextOf(const char* name) {
        GameObject* object = GameObject::Find(name);
        Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->text : "(not shown)";
    }
    static Ref<Text> ChildTextOf(const Ref<GameObject>& object) {
        return object ? object->GetComponentInChildren<Text>(true) : nullptr;
    }
    static bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
    static float ValueOf(const Ref<Slider>& slider) { return slider ? static_cast<float>(slider->value) : -1.0f; }

    TempDir dir;
    server::Account account;

private:
    std::uint32_t nextId_ = 1;
};

}  // namespace longshot::test
