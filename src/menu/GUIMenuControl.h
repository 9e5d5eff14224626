#pragma once
// The controller of the menu scene, on its "Main Camera". It owns every menu screen: the main
// menu, the start-up status screens (sign-in, master authentication, bundle loading and their
// errors, maintenance, the update request), the information screen, the loading screen of a
// match search, and the sub-screens (gun store, camouflages, skills, exchange, league and range
// selection, battle results, daily reward, stamina). A screen is an object shown or hidden whole.
//
// Created anew each time the menu scene is entered; what must survive lives in PlayerPrefs
// ("flBattleResultsShow", "SkillView", "GunView<t>_<g>"). Main thread only.
//
// The implementation is split by concern: GUIMenuControl.cpp (screen switching, information
// and links, loading screen), Startup.cpp, StatusScreens.cpp, BundleLoading.cpp (the download
// and the tables read after it), RefreshUIData.cpp; the sub-screens each have their own file.
#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menu/content/ContentSnapshot.h"
#include "menu/content/JsonWeapon.h"
#include "menu/content/LevelsBonusKofJSON.h"
#include "menu/content/XPForLevels.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace longshot {

class AssetBundle;
class AudioClip;
class AudioSource;
struct BalancesRecord;
class CanvasGroup;
class GameCentrControl;
class GameObject;
class Image;
class NetworkControl;
class Slider;
class Text;
struct Sprite;
enum class ShowResult;

class GUIMenuControl : public Component {
public:
    // The six display figures of a gun in the store: damage, fire rate, ammunition, recoil,
    // accuracy, durability.
    using GunFigures = std::array<float, 6>;

    // Battle results.
    Ref<Text> xp, money, kills, shots, headShots, accuracy;
    Ref<Slider> sliderXP;  // experience bar of the battle results
    Ref<Text> FirstBlood, Leader, Magnat, FirstBloodBonus, LeaderBonus, MagnatBonus;
    Ref<Text> TextCurLevel, TextNextLevel;  // levels beside the experience bar
    Ref<GameObject> LevelUpScreen;
    Ref<Text> newLevelUSD, newLevelCrystal;  // level-up rewards

private:
    std::optional<XPForLevels> XpForlevels;  // experience thresholds; absent until first read
    bool flReqNewLevelAccept = false;
    // SliderXPAnim is running: it holds the balances on screen back by the level-up bonuses
    // still to come, so a balances refresh meanwhile leaves them to it.
    bool flSliderXPAnimRunning = false;
    Ref<longshot::NetworkControl> NetworkControl;      // on "Network"
    Ref<longshot::GameCentrControl> gameCentrControl;  // on "Network"

public:
    Ref<GameObject> MainBackground;
    Ref<GameObject> MainBackgroundBlured;         // behind every sub-screen
    Ref<GameObject> UpperShevron, BottomShevron;  // top and bottom bars of the menus
    Ref<GameObject> ModeSelect;                   // league and range selection
    Ref<GameObject> GunStore;
    Ref<GameObject> CamoStore;
    Ref<GameObject> SkillsMenu;
    Ref<GameObject> LoadingScreen;  // shown while a match is searched
    Ref<GameObject> BattleResults;
    Ref<GameObject> Stamina;  // stamina offer
    Ref<GameObject> DailyReward;
    Ref<GameObject> UpdateGame;  // asks the player to update the game
    // A short line over the screens: a purchase the balances do not cover, a link to open by hand.
    Ref<Text> ShortNotice;
    Ref<GameObject> Market;      // currency exchange
    Ref<GameObject> LoadingWeaponBundle, LoadingWeaponBundleError;
    Ref<GameObject> LoadingGooglePlayId;          // sign-in in progress
    Ref<GameObject> LoadingGooglePlayIdError;     // sign-in failed
    Ref<GameObject> AuthServerGooglePlayIdError;  // the master refused the identity
    Ref<GameObject> AuthMasterServerError;        // account blocked
    Ref<GameObject> LoadingAuthMasterServer;      // waiting for the master
    Ref<GameObject> TechWorkServer;               // server maintenance
    Ref<GameObject> OpenedElsewhere;              // the account was signed in elsewhere
    Ref<GameObject> Information;                  // with the privacy-policy link

private:
    std::shared_ptr<AssetBundle> bundle;     // the open content bundle, once downloaded
    std::shared_ptr<const ContentSnapshot> content;  // its records, read when it opened
    // The download of the current authentication: the master repeats its answer until we
    // acknowledge it, and each repeat must not start another one.
    int bundleVersionRequested = -1;  // the version it was started for; -1: none since sign-in
    bool bundleReady = false;         // it ended with the bundle open and its tables read
    RoutineId downloadRoutine = 0;
    Ref<AudioSource> audioSourceBackground;  // the menu music, on this object

public:
    std::shared_ptr<const AudioClip> audioMenuFirst;       // music after launch
    std::shared_ptr<const AudioClip> audioMenuAfterFight;  // music after a battle
    Ref<AudioSource> audioSourceClickMenu;                 // click of the menu buttons
    Ref<GameObject> InfoButton;                            // opens Information

private:
    std::int32_t lastWindowId = 0;  // sub-screen open last: 0 main menu .. 6 mode select
    std::string gameId;             // advertising game identifier, from the settings

public:
    std::string placementId = "Stamina";  // rewarded-video placement
    Ref<CanvasGroup> CanvasRewardDay1, CanvasRewardDay2, CanvasRewardDay3, CanvasRewardDay4;

private:
    std::int32_t valueChangeRewardUSD = 0;
    std::int32_t valueChangeRewardCrystal = 0;
    RoutineId staminaTimeRoutine = 0;  // the countdown of the open stamina window; 0: none

public:
    Ref<GameObject> LevelSelectLeft, LevelSelectRight;  // league arrows, with an image

private:
    std::int32_t curTypeLevel = 0;  // league on screen

public:
    std::vector<Ref<Image>> textureTypeLevelGUI;
    std::vector<std::shared_ptr<const Sprite>> textureTypeLevel;
    std::vector<Ref<Image>> imageSelectGunInType;  // equipped gun on each range button
    Ref<Text> nameLevelType;
    Ref<GameObject> PanelUnlock1, PanelUnlock2, PanelUnlock3;

private:
    LevelsBonusKofJSON jsonLevel;  // the league and range table of the bundle

public:
    std::vector<Ref<Text>> textPriceUSD, textCountCrystalUSD;  // exchange offers
    Ref<Text> NameSkills, PriceSkills, DescriptionSkills;
    std::vector<Ref<Image>> imageSkills, imageGraySkills;
    std::vector<Ref<GameObject>> skillSelectionFrames;
    Ref<Text> textAvailableUpgrade;
    Ref<GameObject> SkillsUpgradeButton;

private:
    std::int32_t curSkill = 0, availableUpgrade = 0, stealthLevel = 0, tacticsLevel = 0,
                 mechanicsLevel = 0;

public:
    Ref<Text> TypeGunRange, NameGun, PriceGun;
    Ref<Image> TextureGun;
    // Gun pictures of gun types 0, 1, 2, indexed by gun number.
    std::vector<std::shared_ptr<const Sprite>> textureMasGun22, textureMasGun762, textureMasGun50;

private:
    std::int32_t curTypeGun = 0, curGun = 0;  // gun type and gun number on screen

public:
    Ref<GameObject> GunStoreLeft, GunStoreRight, TextDescription, UpgradeStock, UpgradeTrigger,
        UpgradeMagazine, UpgradeScope, UpgradeBarrel, BuyButton, EquipButton, GOCrystalPrice,
        GOButtonLock;
    Ref<Text> TextBuyButton, TextEquipButton;

private:
    std::array<std::int32_t, 5> upgradeLevel{};  // line levels of the gun on screen

public:
    std::vector<Ref<GameObject>> LevelGunUpgradeIcon, GunUpgradeSelected;

private:
    std::int32_t selectedUprade = 0;
    std::map<std::int32_t, std::int32_t> dictUpgradePrice;  // line -> price of its next level
    bool flBuyGun = true, flRepairGun = false;
    bool flMaxMinParametersGetDone = false;
    GunFigures minParametersGun22{}, maxParametersGun22{}, minParametersGun762{},
        maxParametersGun762{}, minParametersGun50{}, maxParametersGun50{};

public:
    std::vector<Ref<Slider>> sliderParametersWhite, sliderParametersYellow, sliderParametersGreen;

private:
    JsonWeapon jsonWeapon;  // the record of the gun on screen
    GunFigures masMinParametersType{}, masMaxParametersType{};

public:
    Ref<Image> TextureCamo;
    Ref<Text> NameCamo, PriceCamo, DescriptionCamo, QuantityCamo, TextCamoEquipButton;
    std::vector<std::shared_ptr<const Sprite>> textureCamo;
    Ref<GameObject> CamoStoreLeft, CamoStoreRight, CamoRentButton, CamoEquipButton,
        CrystalInStoreCamo;

private:
    std::int32_t curCamo = 0;

public:
    Ref<Text> USDBalance, CrystalBalance;
    Ref<Slider> SliderStamina, SliderLevel;  // stamina and level progress
    Ref<Text> TextLevel, TextNickName;
    Ref<GameObject> GOIndicatorNewSkill;  // a skill point is new
    // A new gun of type 0, 1, 2 is available.
    Ref<GameObject> GOIndicatorNewGunT0, GOIndicatorNewGunT1, GOIndicatorNewGunT2;

private:
    bool flDailyRewardShow = false;  // the daily reward was shown by this controller

public:
    GUIMenuControl();

    // Screens (GUIMenuControl.cpp).
    void ShowMainMenu();
    void HideAllWindow();       // every menu and status screen
    void HideMenuPartWindow();  // the main menu and every sub-screen
    void AudioPlayClickMenu();
    void ShowInformation();
    void OpenPlayStorePage();
    void OpenPrivacyPolicy();
    void ShowLoadingScreen();  // with a fade-in
    Routine ShowLoadingScreenAlpha();
    void SetUINick(const std::string& _login);

    // Start-up status screens (StatusScreens.cpp).
    void ShowLoadingGooglePlayId();
    void HideLoadingGooglePlayId();
    void ShowLoadingGooglePlayIdError();
    void IgnoreLoadingGooglePlayIdError();  // continue with the fallback identity
    void ShowLoadingAuthMasterServer();
    void HideLoadingAuthMasterServer();
    void ShowAuthServerGooglePlayIdError();
    void ShowAuthMasterServerError();
    void ShowTechWorkServer();
    void ShowOpenedElsewhere();
    void SignInAgain();  // the button of the screen above

    // The content bundle (BundleLoading.cpp).
    void LoadWeaponBundles(int _serverVersion);
    Routine Download(int _serverVersion);  // started only through LoadWeaponBundles
    // The tables taken from the bundle's snapshot once it is open (a bundle whose tables are
    // missing or do not read is refused before). Each returns false when no snapshot is there,
    // which ends the download before the balances are let through.
    bool InitXPForLevel();       // "LevelXP.json", once per controller
    bool InitMarket();           // "priceCrystalUSD.json" into the exchange texts
    bool InitJSONLevelSelect();  // "levelKofBonus.json"

    // The main menu from a balances record (RefreshUIData.cpp).
    void RefreshUIData(const BalancesRecord& inputData);
    float GetSliderXPValue() const;  // progress within the current level

    // The store's figures of a gun (WeaponFigures.cpp): damage, fire rate, ammunition, recoil,
    // accuracy, durability. A figure whose divisor is 0 in the record reads 0.
    GunFigures GetParametersWithoutUpgardes(const JsonWeapon& jsonWeapon) const;
    // With the upgrades owned for the gun on screen, line `typeUpgrade` (0..4) one level
    // higher; 100: no extra level.
    GunFigures GetParametersWithUpgrades(const JsonWeapon& jsonWeapon, int typeUpgrade) const;
    GunFigures GetParametersWithAllUpgardes(const JsonWeapon& jsonWeapon) const;
    // The scales of the three gun types, from all 21 guns, once per controller.
    void GetMinMaxParameters();

    // Sub-screens, bound to buttons by the scene.
    // Gun store (GunStore.cpp).
    void ShowGunStore(int _type);
    void NextPrevGunInStore(bool _next);
    void LoadCurrentWeapon();
    void SetDisableWeaponUpgrade();
    void SetActiveWeaponUpgrade(const JsonWeapon& jsonWeapon);
    void SelectGunInStore(int typeUpgrade);  // 1 buttstock .. 5 barrel
    void BuyWeapon();                        // buys, repairs or upgrades
    void EquipWeapon();
    // Camouflage store (CamoStore.cpp).
    void ShowCamoStore();
    void NextPrevCamoInStore(bool next);
    void LoadCurrentCamo();
    void BuyCamo();
    void EquipCamo();
    // Skills (Skills.cpp).
    void ShowSkillsMenu();
    void LoadSkills();
    void LoadCurrentSkill(int numberSkill);
    void BuySkill();
    // Exchange (Market.cpp).
    void ShowMarket();  // opens the exchange, or closes it back to the last sub-screen
    void BuyUSD(int type);
    // League and range selection (LevelSelect.cpp).
    void ShowSelectMode();
    void LoadCurrentLevelTypeSelect();  // the league curTypeLevel: pictures, name, lock panels
    void NextPrevInLevelSelect(bool _next);
    void StartSearchGame(int typeGame);
    // Battle results (BattleResults.cpp).
    void ShowBattleResults();
    Routine SliderXPAnim();  // the experience bar and the level-up screens
    void HideBattleResults();
    void HideLevelUpScreen();
    // Daily reward (DailyReward.cpp).
    void ShowDailyReward(int typeReward);
    void HideDailyReward();
    // Stamina (Stamina.cpp).
    void ShowStaminaOrShowVideo();  // the window and its countdown, when a fight finds no stamina
    Routine StaminaTime();
    void BuyStaminaOrShowVideo(int type);  // 0 pays, 1 shows the rewarded video
    void HideBuyStaminaOrShowVideo();
    void HandleShowResult(ShowResult result);  // the rewarded video's answer

    // For tests and the automation driver: what this controller holds.
    std::int32_t LastWindowId() const { return lastWindowId; }
    std::int32_t CurrentLeague() const { return curTypeLevel; }
    const std::shared_ptr<AssetBundle>& OpenBundle() const { return bundle; }
    // The open bundle's records; before the first download, a snapshot of nothing.
    const ContentSnapshot& Content() const { return content ? *content : ContentSnapshot::None(); }
    const std::optional<XPForLevels>& ExperienceTable() const { return XpForlevels; }
    const LevelsBonusKofJSON& LeagueTable() const { return jsonLevel; }
    const GunFigures& MinimumFigures(int gunType) const;  // the scale of a gun type
    const GunFigures& MaximumFigures(int gunType) const;

protected:
    void Awake() override;  // the settings this controller reads at creation
    void Start() override;
    void Update() override;  // a window resized or switched to full screen: its size restored

private:
    // Sends a purchase through `send` whatever the balances say (the master decides), and when
    // the shown balances do not cover `price` also says so for a moment.
    void RequestPurchase(int price, bool inCrystals, const std::function<void()>& send);
    // Shows `line` in ShortNotice for `seconds` of game time.
    void ShowShortNotice(const std::string& line, double seconds);
    // Opens `url`, or shows its address to open by hand when the system cannot.
    void OpenLinkOrShowIt(const std::string& url);
    void ExpireShortNotice();  // each frame: hides the notice once its moment is over
    // Shows the status screen with status text `statusText` in its first text widget.
    void ShowStatusScreen(const Ref<GameObject>& screen, int statusText);
    // The balances record of NetworkControl, or all zeros before any arrived.
    std::shared_ptr<const BalancesRecord> CurrentBalances() const;
    // Lets the balances through to the menus: the bundle is open and its first tables are read.
    void MarkSettingsLoaded();
    // Whether the league table opens `gameType` to a player of `playerLevel` (1-based); the level
    // it asks for goes to `unlockLevel` when given.
    bool RangeUnlocked(int gameType, int playerLevel, int* unlockLevel) const;
    // The gun pictures of gun type `type`; none for another type.
    const std::vector<std::shared_ptr<const Sprite>>& GunPictures(int type) const;
    // Shows the balances of `balances` less what a window or an animation still holds back.
    void ShowBalances(const BalancesRecord& balances);
    // A gun or camouflage whose record the bundle cannot give (`why` names the file): shown as
    // unavailable, with nothing of the item before it left on screen and no button pressable.
    void ShowGunUnavailable(const std::string& why);
    void ShowCamoUnavailable(const std::string& why);
    // Shows the results a battle left pending ("flBattleResultsShow" 1) and clears the flag, so
    // they show exactly once.
    void ShowPendingBattleResults();
    // The resolution := the start size recorded by NetworkControl, when there is one.
    void RestoreStartScreen();

    std::int32_t restoredWidth_ = 0, restoredHeight_ = 0;  // the start size last restored
    double shortNoticeUntil_ = 0.0;  // game time at which ShortNotice goes again
};

}  // namespace longshot
