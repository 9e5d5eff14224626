#pragma once
// The battle's score table, on "Main Camera": up to five rows (name, score, kills, deaths)
// ordered by score, the local player's row in gold, the revenge mark beside the player who last
// killed us. Rebuilt from every snapshot, so an open table is always current. It opens on death
// (with the respawn countdown, the crystal balance and the respawn button), at the end of the
// battle (with the menu button) and from the display's score-table button.
//
// It also keeps the local copy of the crystal balance that a bought respawn spends
// (GUIControl::RequestRespawn lowers crystalInt). Main thread only.
#include <array>
#include <cstdint>
#include <span>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Color.h"

namespace longshot {

class GameControl;
class GameObject;
class GUIControl;
class NetworkControl;
class Text;

class ScoreControl : public Component {
public:
    static constexpr int kRows = 5;  // a room holds at most five players

    Ref<longshot::NetworkControl> NetworkControl;  // on "Network"; absent in a scene of its own
    Ref<longshot::GUIControl> GUIControl;
    Ref<longshot::GameControl> GameControl;
    Ref<GameObject> tableCanvas;        // the whole table
    Ref<GameObject> WaitText;           // caption of the respawn wait
    Ref<GameObject> WaitTime;           // respawn countdown
    Ref<Text> TextWaitTime;             // of WaitTime
    Ref<GameObject> HomeButton;         // "GoToMenu"
    Ref<GameObject> SkipButton;         // "SkipButton": buys an immediate respawn
    Ref<Text> textRespawnCrystalPrice;  // of "TextRespawnPrice"
    bool flShowTableScore = false;      // the respawn countdown runs
    float timeToRespawn = 0;            // seconds left of the countdown
    Ref<Text> headerName, headerScore, headerKills, headerDeaths;
    std::array<Ref<Text>, kRows> namePlayer, score, kills, deaths;  // row 0 at the top
    std::array<Ref<GameObject>, kRows> killIcon;                    // revenge mark of each row
    std::int32_t crystalInt = 0;                                    // crystals, local copy
    Ref<GameObject> GoDiamondsCount;  // "DiamondsCount": the crystal balance group
    Ref<Text> TextCrystal;            // of "TextTotalDiamonds"
    Ref<GameObject> GOZeroTime;       // "ZeroTime": end-of-battle caption
    Ref<Text> TextZeroTime;
    Color goldColor{0.96f, 0.77f, 0.01f, 1.0f};  // the local player's row
    Color standartColor = Color::white;          // the other rows: row 0's name colour at start-up

    // Rebuilds the rows from numberPlayers blocks of numberData bytes, the first at gameData.
    // Blocks that do not fit in the snapshot, and rows beyond five, are not read.
    void newTableScore(std::span<const std::uint8_t> inputDataSnapshot, int numberPlayers,
                       int numberData, int gameData);
    // Opens the table for the end of the battle (endGame) or for a death. The end stops a
    // countdown still running; once the final table is up, a death no longer opens the wait.
    void ShowTableScore(bool endGame);
    // Closes the table and stops the countdown; the final table stays.
    void HideTableScore();
    // The display's score-table button: opens the table, or closes it again while alive.
    void ShowTableButton();

protected:
    void Start() override;
    void Update() override;

private:
    bool finalTable = false;  // the end-of-battle table is up; only leaving the scene ends it
};

}  // namespace longshot
