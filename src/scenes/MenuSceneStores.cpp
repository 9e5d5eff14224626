// The spending sub-screens: the gun store, the camouflage store, the skills and the exchange.
#include <string>

#include "menu/GUIMenuControl.h"
#include "menu/content/ContentFiles.h"  // the counts of guns, lines, camouflages, offers
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/MenuSceneParts.h"

namespace longshot::menu_scene {
namespace {

// Sizes both the label table and the loop over the rows in BuildGunStore. If it is raised without
// a new name in kFigureLabels, the table ends in a null pointer that is then passed on as a name.
constexpr int kFigures = 6;
constexpr int kSkillLines = 3;
// Also the stride of the skill numbers: three lines of five tiers give skills 0 to 14. Another
// value here renumbers the skills of every line after the first, both in the lists and in what the
// buttons pass on.
constexpr int kSkillTiers = 5;

// The figure labels in figure order (damage, fire rate, ammunition, recoil, accuracy,
// durability), each beside its bars.
constexpr const char* kFigureLabels[kFigures] = {"TextDamage", "TextFireRate", "TextAmmo",
                                                 "TextRecoil", "TextAccuracy", "TextDurability"};
// The upgrade line buttons and their captions, lines 0 (buttstock) to 4 (barrel).
constexpr const char* kLineButtons[kUpgradeLines] = {
    "UpgradeStock", "UpgradeTrigger", "UpgradeMagazine", "UpgradeScope", "UpgradeBarrel"};
// Shares its index with kLineButtons and with the table of menu fields in BuildGunStore, so a line
// that moves in one has to move in all three.
constexpr const char* kLineCaptions[kUpgradeLines] = {"TextButtstock", "TextTrigger",
                                                      "TextMagazine", "TextScope", "TextBarrel"};
// Row order of the skills screen: the index is the line k in the skill number 5k + n.
constexpr const char* kSkillLineNames[kSkillLines] = {"TextSTEALTH", "TextTACTICS",
                                                      "TextMECHANICS"};

// Bar colours: the figure as delivered (white) over the owned upgrades (yellow) over the
// previewed next upgrade (green), so each longer bar shows past the shorter one.
constexpr Color kBarWhite = Color(1.0f, 1.0f, 1.0f, 1.0f);
// Channels run from 0 to 1, so byte values are divided by 255; the f suffix matters, as 206 / 255
// in integers would be 0.
constexpr Color kBarYellow = Color(1.0f, 206.0f / 255.0f, 0.0f, 1.0f);
constexpr Color kBarGreen = Color(63.0f / 255.0f, 174.0f / 255.0f, 64.0f / 255.0f, 1.0f);

// The sign of the x offset follows the side, so both arrows are shifted inwards by the same 30
// units from their own edge. The result is the button's object, not the Button, because the menu's
// fields for arrows hold objects.
GameObject* Arrow(Transform& at, const char* name, bool right, std::function<void()> onClick) {
    return &ui::ArrowPress(
                at, name, {right ? ui::kRight : ui::kLeft, {right ? -30.0f : 30.0f, 60}, {60, 110}},
                right, std::move(onClick))
                ->gameObject();
}

// The three bars of a row are given the same y and share this x and size, so they coincide and
// differ only in fill and colour. The layering of the colours relies on that.
Slider* FigureBar(Transform& at, std::string name, float y, const Color& color) {
    return ui::Bar(at, std::move(name), {ui::kCentre, {400, y}, {300, 18}}, color);
}

}  // namespace

// Builds the gun store under the canvas and hands its pieces to the menu's fields. The lists are
// filled by push_back with no index stored, so their order is the contract with the menu: figure
// order for the bars, line order for the frames, line then level for the marks. Later siblings
// draw over earlier ones, so the order of creation matters too.
void BuildGunStore(MenuBuild& build) {
    GUIMenuControl& menu = build.menu;
    GameObject* screen = ui::Fill(build.canvas, "GunStore");
    menu.GunStore = screen;
    Transform& at = screen->transform();

    menu.TypeGunRange = ui::Label(at, "TypeGunRange", {ui::kTop, {0, -110}, {600, 40}}, 30);
    // The flag bound to each arrow is its direction: false for the left one, true for the right
    // one.
    menu.GunStoreLeft =
        Arrow(at, "GunStoreLeft", false, Call(menu, &GUIMenuControl::NextPrevGunInStore, false));
    menu.GunStoreRight =
        Arrow(at, "GunStoreRight", true, Call(menu, &GUIMenuControl::NextPrevGunInStore, true));

    // The gun on screen, and the lock over it while the player's level is below its own.
    menu.NameGun = ui::Label(at, "NameGun", {ui::kCentre, {-280, 200}, {520, 40}}, 28);
    menu.TextureGun =
        ui::Picture(at, "TextureGun", {ui::kCentre, {-280, 70}, {520, 200}}, Color::white);
    // Same spot and size as the gun's picture and created after it, so the lock covers the picture
    // exactly. Move or resize the two together.
    GameObject* lock = ui::Node(at, "GOButtonLock", {ui::kCentre, {-280, 70}, {520, 200}});
    lock->AddComponent<Image>()->color = ui::palette::kStatusPanel;
    ui::Label(lock->transform(), "TextButtonLock", {ui::kCentre, {0, 0}, {300, 60}}, 34);
    lock->SetActive(false);
    menu.GOButtonLock = lock;

    // The six figures, each with its three bars, from under the type's title down to above the
    // upgrade buttons' row, clear of both.
    for (int figure = 0; figure < kFigures; ++figure) {
        // Added to the bar names, so each row's objects have names of their own, from
        // sliderParametersGreen0 to sliderParametersGreen5.
        const std::string index = std::to_string(figure);
        // Rows go down in steps of 42: damage at 190, recoil (figure 3) at 64, durability at -20.
        // The last bar, 18 high, ends at -29, just above the buttons' top edge at -35.
        const float y = 190.0f - 42.0f * figure;
        ui::Label(at, kFigureLabels[figure], {ui::kCentre, {140, y}, {180, 34}}, 20,
                  TextAnchor::MiddleLeft);
        // Green has to be created first and white last, or a longer bar would hide the shorter
        // ones. One push to each of the three lists per pass keeps the same index on the same
        // figure.
        menu.sliderParametersGreen.push_back(
            FigureBar(at, "sliderParametersGreen" + index, y, kBarGreen));
        Slider* yellow = FigureBar(at, "sliderParametersYellow" + index, y, kBarYellow);
        Slider* white = FigureBar(at, "sliderParametersWhite" + index, y, kBarWhite);
        // One groove a row, under the green bar drawn first.
        yellow->showsTrack = white->showsTrack = false;
        menu.sliderParametersYellow.push_back(yellow);
        menu.sliderParametersWhite.push_back(white);
    }

    // The five upgrade lines: button, selection frame, caption and the marks of its levels.
    Ref<GameObject>* lines[kUpgradeLines] = {&menu.UpgradeStock, &menu.UpgradeTrigger,
                                             &menu.UpgradeMagazine, &menu.UpgradeScope,
                                             &menu.UpgradeBarrel};
    // The table above holds pointers to the menu's named fields, so one loop can fill all five.
    // Its order must match kLineButtons, or a field would receive another line's button.
    for (int line = 0; line < kUpgradeLines; ++line) {
        // The buttons are 120 wide and 130 apart, from x = -540 for the stock to -20 for the
        // barrel. The selection passed on is the line plus one: the stock sends 1 and the barrel
        // 5, while the lists below count lines from 0.
        Button* button = ui::Press(at, kLineButtons[line],
                                   {ui::kCentre, {-540.0f + 130.0f * line, -85}, {120, 100}},
                                   Call(menu, &GUIMenuControl::SelectGunInStore, line + 1));
        button->gameObject().AddComponent<CanvasGroup>();
        Transform& inside = button->transform();
        // Created before the caption and the marks, so it lies beneath them.
        GameObject* frame =
            ui::Panel(inside, "GunUpgradeSelected" + std::to_string(line), ui::palette::kAccent);
        // Changes the alpha of this image's own colour; the plate underneath stays visible through
        // the frame when it is shown.
        frame->GetComponent<Image>()->color.a = 0.35f;
        frame->SetActive(false);
        menu.GunUpgradeSelected.push_back(frame);
        ui::Label(inside, kLineCaptions[line], {ui::kTop, {0, -8}, {116, 40}}, 16);
        // The flat list is addressed as kUpgradeLevels * line + level, which holds because levels
        // are the inner loop. The marks stand at x = -30, 0 and 30 for levels 0 to 2, so the row
        // is centred for three levels; another count needs another start.
        for (int level = 0; level < kUpgradeLevels; ++level) {
            Image* mark = ui::Picture(
                inside, "LevelGunUpgradeIcon" + std::to_string(kUpgradeLevels * line + level),
                {ui::kBottom, {-30.0f + 30.0f * level, 10}, {22, 12}}, ui::palette::kAccent);
            mark->gameObject().SetActive(false);
            menu.LevelGunUpgradeIcon.push_back(&mark->gameObject());
        }
        *lines[line] = &button->gameObject();
    }
    // The menu's field holds the object and not its Text, so this is made from Node and a
    // component; Label would return the Text.
    GameObject* description =
        ui::Node(at, "TextDescription", {ui::kCentre, {-280, -180}, {640, 60}});
    description->AddComponent<Text>()->fontSize = 18;
    menu.TextDescription = description;

    // Price, buy (also repair and upgrade) and equip.
    menu.PriceGun = ui::Label(at, "PriceGun", {ui::kCentre, {290, -85}, {200, 40}}, 28,
                              TextAnchor::MiddleRight);
    // The price is right-aligned and its box ends at x = 390, while the icon begins at 395. The
    // digits therefore end beside the icon however long the number is.
    Image* crystal = ui::Picture(at, "GOCrystalPrice", {ui::kCentre, {410, -85}, {30, 30}},
                                 ui::palette::kCrystals);
    crystal->gameObject().SetActive(false);
    menu.GOCrystalPrice = &crystal->gameObject();
    // The press carries no gun or line number, so what is bought has to come from the selection
    // the menu holds. The caption is handed over separately, which lets the menu change the word
    // without searching the button's children.
    const ui::Captioned buy =
        ui::CaptionedPress(at, "BuyButton", "TextBuyButton", {ui::kCentre, {290, -165}, {220, 70}},
                           Call(menu, &GUIMenuControl::BuyWeapon), 24);
    menu.BuyButton = &buy.button->gameObject();
    menu.TextBuyButton = buy.caption;
    const ui::Captioned equip = ui::CaptionedPress(at, "EquipButton", "TextEquipButton",
                                                   {ui::kCentre, {520, -165}, {200, 70}},
                                                   Call(menu, &GUIMenuControl::EquipWeapon), 24);
    menu.EquipButton = &equip.button->gameObject();
    menu.TextEquipButton = equip.caption;

    // Seven pictures a gun type, by gun number; the league selection shows them too.
    menu.textureMasGun22 = ui::PictureList("GUI/GUNS/gun_1_", kGunsPerType);
    // The first number in the prefix is the gun type counted from 1, and PictureList appends the
    // gun number counted from 0, so the first picture here is gun_2_0. A picture that cannot be
    // loaded still takes its place in the list, so later guns keep their index.
    menu.textureMasGun762 = ui::PictureList("GUI/GUNS/gun_2_", kGunsPerType);
    menu.textureMasGun50 = ui::PictureList("GUI/GUNS/gun_3_", kGunsPerType);
}

// Builds a screen that shows one camouflage at a time: the arrows ask the menu for the next or
// previous one, and the picture, texts and buttons kept here are what it has to refill.
void BuildCamoStore(MenuBuild& build) {
    GUIMenuControl& menu = build.menu;
    GameObject* screen = ui::Fill(build.canvas, "CamoStore");
    menu.CamoStore = screen;
    Transform& at = screen->transform();

    ui::Label(at, "TypeTextCamoStore", {ui::kTop, {0, -110}, {600, 40}}, 30);
    menu.CamoStoreLeft =
        Arrow(at, "CamoStoreLeft", false, Call(menu, &GUIMenuControl::NextPrevCamoInStore, false));
    menu.CamoStoreRight =
        Arrow(at, "CamoStoreRight", true, Call(menu, &GUIMenuControl::NextPrevCamoInStore, true));
    menu.TextureCamo =
        ui::Picture(at, "TextureCamo", {ui::kCentre, {-250, 40}, {480, 300}}, Color::white);

    menu.NameCamo = ui::Label(at, "NameCamo", {ui::kCentre, {300, 170}, {480, 44}}, 28);
    menu.DescriptionCamo = ui::Label(at, "DescriptionCamo", {ui::kCentre, {300, 90}, {480, 100}},
                                     18, TextAnchor::UpperLeft);
    menu.PriceCamo =
        ui::Label(at, "PriceCamo", {ui::kCentre, {260, 5}, {200, 40}}, 28, TextAnchor::MiddleRight);
    // Placed like the gun store's icon: the right-aligned price ends at x = 360 and the crystal
    // starts at 365. It starts hidden, so a price shows without it until the menu switches it on.
    Image* crystal = ui::Picture(at, "CrystalInStoreCamo", {ui::kCentre, {380, 5}, {30, 30}},
                                 ui::palette::kCrystals);
    crystal->gameObject().SetActive(false);
    menu.CrystalInStoreCamo = &crystal->gameObject();
    menu.QuantityCamo = ui::Label(at, "QuantityCamo", {ui::kCentre, {300, -55}, {480, 36}}, 22);

    // Only the button is kept, so the menu has no field for this caption; the equip button below
    // hands over both.
    menu.CamoRentButton = &ui::CaptionedPress(at, "CamoRentButton", "TextCamoRentButton",
                                              {ui::kCentre, {180, -150}, {220, 70}},
                                              Call(menu, &GUIMenuControl::BuyCamo), 24)
                               .button->gameObject();
    const ui::Captioned equip = ui::CaptionedPress(at, "CamoEquipButton", "TextCamoEquipButton",
                                                   {ui::kCentre, {430, -150}, {220, 70}},
                                                   Call(menu, &GUIMenuControl::EquipCamo), 24);
    menu.CamoEquipButton = &equip.button->gameObject();
    menu.TextCamoEquipButton = equip.caption;

    // The index is the camouflage number. Picture 0 is the same resource that the soldier template
    // wears by default.
    menu.textureCamo = ui::PictureList("GUI/CAMO/camo_", kCamouflages);
}

// Fills three parallel lists, frames, images and selections, with one entry a skill. The loops run
// line by line and tier by tier, so the position in each list equals the skill number given to
// LoadCurrentSkill.
void BuildSkillsMenu(MenuBuild& build) {
    GUIMenuControl& menu = build.menu;
    GameObject* screen = ui::Fill(build.canvas, "SkillsMenu");
    menu.SkillsMenu = screen;
    Transform& at = screen->transform();

    ui::Label(at, "SkillsHeader", {ui::kTop, {0, -110}, {600, 40}}, 30);
    // Skill 5k + n is tier n of line k: a row a line, a column a tier. Each button holds the
    // tier's frame (made white once reachable), its image (filled once bought) and the
    // selection frame.
    for (int line = 0; line < kSkillLines; ++line) {
        // Rows at 140, 25 and -90; with buttons 96 high, a step of 115 leaves a gap of 19.
        const float y = 140.0f - 115.0f * line;
        ui::Label(at, kSkillLineNames[line], {ui::kCentre, {-520, y}, {180, 40}}, 22,
                  TextAnchor::MiddleLeft);
        for (int tier = 0; tier < kSkillTiers; ++tier) {
            const int skill = kSkillTiers * line + tier;
            const std::string index = std::to_string(skill);
            Button* button = ui::Press(at, "SkillButton" + index,
                                       {ui::kCentre, {-360.0f + 110.0f * tier, y}, {96, 96}},
                                       Call(menu, &GUIMenuControl::LoadCurrentSkill, skill));
            Transform& inside = button->transform();
            // Larger than the image above it, 96 against 80, so a border of 8 units stays visible
            // around the picture.
            Image* frame = ui::Picture(inside, "imageGraySkills" + index,
                                       {ui::kCentre, {0, 0}, {96, 96}}, ui::palette::kDimmed);
            menu.imageGraySkills.push_back(frame);
            Image* image = ui::Picture(inside, "imageSkills" + index,
                                       {ui::kCentre, {0, 0}, {80, 80}}, Color::white);
            // A filled image draws just the part given by fillAmount, so at 0 the picture is
            // invisible and the frame shows alone.
            image->type = ImageType::Filled;
            image->fillMethod = FillMethod::Vertical;
            image->fillAmount = 0.0f;
            menu.imageSkills.push_back(image);
            // Created last so that it covers both pictures; the low alpha set below keeps the
            // skill visible under it.
            GameObject* selection =
                ui::Panel(inside, "skillSelectionFrames" + index, ui::palette::kAccent);
            selection->GetComponent<Image>()->color.a = 0.35f;
            selection->SetActive(false);
            menu.skillSelectionFrames.push_back(selection);
        }
    }

    menu.NameSkills = ui::Label(at, "NameSkills", {ui::kCentre, {400, 160}, {420, 40}}, 26);
    menu.DescriptionSkills = ui::Label(
        at, "DescriptionSkills", {ui::kCentre, {400, 80}, {420, 110}}, 18, TextAnchor::UpperLeft);
    menu.PriceSkills = ui::Label(at, "PriceSkills", {ui::kCentre, {400, -5}, {420, 40}}, 20);
    menu.textAvailableUpgrade =
        ui::Label(at, "textAvailableUpgrade", {ui::kCentre, {400, -60}, {420, 40}}, 22);
    // Unlike the grid's buttons this press passes no skill number, so the menu's own record of the
    // selected skill decides what is bought. The button stays hidden until the menu shows it.
    const ui::Captioned upgrade = ui::CaptionedPress(
        at, "SkillsUpgradeButton", "TextSkillsUpgradeButton", {ui::kCentre, {400, -150}, {240, 70}},
        Call(menu, &GUIMenuControl::BuySkill), 24);
    upgrade.button->gameObject().SetActive(false);
    menu.SkillsUpgradeButton = &upgrade.button->gameObject();
}

// Fills two parallel lists, dollars and crystals, indexed by offer. The amounts are not written
// here: the labels are only created, coloured and handed to the menu.
void BuildMarket(MenuBuild& build) {
    GUIMenuControl& menu = build.menu;
    GameObject* screen = ui::Fill(build.canvas, "Market");
    menu.Market = screen;
    Transform& at = screen->transform();

    // Six offers in two rows: the dollars received above, the crystals paid below.
    for (int offer = 0; offer < kExchangeOffers; ++offer) {
        const std::string index = std::to_string(offer);
        // Column from the remainder, row from the quotient: offer 4 is column 1 of row 1, at x = 0
        // and y = -105.
        const float x = -380.0f + 380.0f * (offer % 3);
        // The brackets keep this an integer division; in floating point each offer would sit lower
        // than the one before it.
        const float y = 95.0f - 200.0f * (offer / 3);
        Button* button = ui::Press(at, "ButtonBuyUSD" + index, {ui::kCentre, {x, y}, {340, 170}},
                                   Call(menu, &GUIMenuControl::BuyUSD, offer));
        Transform& inside = button->transform();
        Text* dollars =
            ui::Label(inside, "textCountCrystalUSD" + index, {ui::kTop, {0, -20}, {320, 50}}, 30);
        dollars->color = ui::palette::kDollars;
        menu.textCountCrystalUSD.push_back(dollars);
        // The box is 200 wide around -15 and so ends at x = 85, exactly where the icon, 30 wide
        // around 100, begins. The right alignment keeps the number against it.
        Text* crystals =
            ui::Label(inside, "textPriceUSD" + index, {ui::kBottom, {-15, 20}, {200, 40}}, 26,
                      TextAnchor::MiddleRight);
        crystals->color = ui::palette::kCrystals;
        menu.textPriceUSD.push_back(crystals);
        ui::Picture(inside, "IconCrystalUSD" + index, {ui::kBottom, {100, 25}, {30, 30}},
                    ui::palette::kCrystals);
    }
}

// The notice is a direct child of the canvas, so its layer depends on when this is called: after
// the screens and windows it must cover, and before the status screens that must cover it.
void BuildShortNotice(MenuBuild& build) {
    // Between the top bar and the screens' titles, where a store's or the information's buttons
    // are not covered; over the screens and the windows, under the status screens.
    Text* notice = ui::Label(build.canvas, "ShortNotice", {ui::kTop, {0, -115}, {1240, 40}}, 24);
    notice->color = ui::palette::kAccent;
    // Starts inactive, so an empty line is not shown before the menu has something to say.
    notice->gameObject().SetActive(false);
    build.menu.ShortNotice = notice;
}

}  // namespace longshot::menu_scene
