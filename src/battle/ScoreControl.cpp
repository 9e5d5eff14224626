#include "battle/ScoreControl.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ClientLibrary/WireCatalogue.h"
#include "battle/GUIControl.h"
#include "battle/GameControl.h"
#include "battle/HudObjects.h"
#include "network/NetworkControl.h"
#include "network/SnapshotRecord.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "text/Translations.h"

namespace longshot {
namespace {

// The table shows a block's slot, score, kills and deaths: a block is read when its bytes
// reach that far.
constexpr std::size_t kBlockBytesRead =
    std::max({wire::snapshot::block::numberInRoom.end(), wire::snapshot::block::score.end(),
              wire::snapshot::block::kills.end(), wire::snapshot::block::deaths.end()});

void SetText(const Ref<Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

void ScoreControl::Start() {
    if (GameObject* network = GameObject::Find("Network"))
        NetworkControl = network->GetComponent<longshot::NetworkControl>();
    if (GameObject* camera = GameObject::Find("Main Camera")) {
        GUIControl = camera->GetComponent<longshot::GUIControl>();
        GameControl = camera->GetComponent<longshot::GameControl>();
    }

    textRespawnCrystalPrice = hud::FindComponent<Text>("TextRespawnPrice");
    TextCrystal = hud::FindComponent<Text>("TextTotalDiamonds");
    GoDiamondsCount = GameObject::Find("DiamondsCount");
    HomeButton = GameObject::Find("GoToMenu");
    SkipButton = GameObject::Find("SkipButton");
    GOZeroTime = GameObject::Find("ZeroTime");
    TextZeroTime = hud::ComponentOf<Text>(GOZeroTime);
    TextWaitTime = hud::ComponentOf<Text>(WaitTime);

    SetText(hud::FindComponent<Text>("BESTSCORE"), Translations::GetTextInLevel(4));
    SetText(headerName, Translations::GetTextInLevel(5));
    SetText(headerScore, Translations::GetTextInLevel(6));
    SetText(headerKills, Translations::GetTextInLevel(7));
    SetText(headerDeaths, Translations::GetTextInLevel(8));
    if (HomeButton)
        SetText(HomeButton->GetComponentInChildren<Text>(true), Translations::GetTextInLevel(9));
    if (SkipButton)
        SetText(SkipButton->GetComponentInChildren<Text>(true), Translations::GetTextInLevel(10));
    SetText(TextWaitTime, Translations::GetTextInLevel(15));

    if (namePlayer[0]) standartColor = namePlayer[0]->color;

    hud::SetShown(SkipButton, false);
    hud::SetShown(WaitText, false);
    hud::SetShown(WaitTime, false);
    hud::SetShown(HomeButton, false);
    hud::SetShown(tableCanvas, false);

    if (NetworkControl) crystalInt = NetworkControl->inputDataBalances.load()->crystals;
}

void ScoreControl::newTableScore(std::span<const std::uint8_t> inputDataSnapshot, int numberPlayers,
                                 int numberData, int gameData) {
    struct Row {
        int numberInRoom, score, kills, deaths;
    };
    std::vector<Row> rows;
    // The room holds five players; a block that would reach past the snapshot is not read, nor
    // any after it (the blocks follow each other).
    const int players = std::clamp(numberPlayers, 0, kRows);
    for (int k = 0; k < players && gameData >= 0 && numberData > 0; ++k) {
        const std::size_t at = static_cast<std::size_t>(gameData) +
                               static_cast<std::size_t>(k) * static_cast<std::size_t>(numberData);
        if (at + kBlockBytesRead > inputDataSnapshot.size()) break;
        const SnapshotPlayerBlock block = SnapshotPlayerBlock::Read(inputDataSnapshot.subspan(
            at, std::min(wire::snapshot::players.width, inputDataSnapshot.size() - at)));
        rows.push_back({block.numberInRoom, block.score, block.kills, block.deaths});
    }
    // Highest score first; equal scores keep the order of their blocks.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.score > b.score; });

    for (const Ref<GameObject>& mark : killIcon) hud::SetShown(mark, false);

    const Client* client = NetworkControl::client.get();
    const int own = client ? client->numberInRoom.load() : -1;
    const int revenge = GameControl ? GameControl->numberInRoomForRevenge : -1;
    for (int i = 0; i < kRows; ++i) {
        const std::size_t r = static_cast<std::size_t>(i);
        if (i >= static_cast<int>(rows.size())) {
            for (auto* cells : {&namePlayer, &score, &kills, &deaths}) SetText((*cells)[r], "");
            continue;
        }
        const Row& row = rows[r];
        std::string name;
        if (client) {
            // Looked up without inserting: the roster is the match-found frame's, not ours.
            auto found = client->userName.find(row.numberInRoom);
            if (found != client->userName.end()) name = found->second;
        }
        SetText(namePlayer[r], name);
        SetText(score[r], std::to_string(row.score));
        SetText(kills[r], std::to_string(row.kills));
        SetText(deaths[r], std::to_string(row.deaths));
        const Color colour = row.numberInRoom == own ? goldColor : standartColor;
        for (auto* cells : {&namePlayer, &score, &kills, &deaths})
            if ((*cells)[r]) (*cells)[r]->color = colour;
        if (row.numberInRoom == revenge) hud::SetShown(killIcon[r], true);
    }
}

void ScoreControl::ShowTableScore(bool endGame) {
    // The final table stays up until the player leaves by its menu button: a death, a spawn or
    // the score-table button reported with or after the end must not close it.
    if (finalTable && !endGame) return;
    hud::SetShown(tableCanvas, true);
    if (endGame) {
        finalTable = true;
        hud::SetShown(GoDiamondsCount, false);
        hud::SetShown(SkipButton, false);
        hud::SetShown(WaitText, false);
        hud::SetShown(WaitTime, false);
        if (GUIControl) {
            GUIControl->HideButtonDislocation();
            GUIControl->HideButtonScoreTable();
        }
        hud::SetShown(HomeButton, true);
        hud::SetShown(GOZeroTime, true);
        // A countdown still running from a death would otherwise close the final table when it
        // ran out, leaving the player with no way back to the menu.
        flShowTableScore = false;
        return;
    }
    hud::SetShown(GoDiamondsCount, true);
    SetText(TextCrystal, std::to_string(crystalInt));
    hud::SetShown(SkipButton, true);
    hud::SetShown(WaitText, true);
    hud::SetShown(WaitTime, true);
    hud::SetShown(HomeButton, false);
    hud::SetShown(GOZeroTime, false);
    timeToRespawn =
        NetworkControl::client ? static_cast<float>(NetworkControl::client->timeRespawn.load()) : 0;
    if (GUIControl) SetText(textRespawnCrystalPrice, GUIControl->GetPriceRespawn());
    flShowTableScore = true;
}

void ScoreControl::Update() {
    if (!flShowTableScore) return;
    timeToRespawn -= Time::deltaTime();
    if (std::isfinite(timeToRespawn))
        SetText(TextWaitTime, std::to_string(static_cast<int>(timeToRespawn)));
    if (!(timeToRespawn >= 0)) HideTableScore();
}

void ScoreControl::HideTableScore() {
    if (finalTable) return;
    hud::SetShown(WaitText, false);
    hud::SetShown(WaitTime, false);
    hud::SetShown(tableCanvas, false);
    flShowTableScore = false;
}

void ScoreControl::ShowTableButton() {
    if (!tableCanvas || finalTable) return;
    if (!tableCanvas->activeSelf()) {
        tableCanvas->SetActive(true);
        hud::SetShown(HomeButton, true);
        hud::SetShown(SkipButton, false);
        hud::SetShown(GOZeroTime, false);
        hud::SetShown(GoDiamondsCount, false);
        SetText(TextCrystal, std::to_string(crystalInt));
        return;
    }
    // While the respawn wait runs the table carries it: the button does not close it. Before
    // the first placement the player is not alive either, but nothing waits on the table: it
    // must close again, or it would cover the help screen's button for good.
    if (!flShowTableScore) tableCanvas->SetActive(false);
}

}  // namespace longshot
