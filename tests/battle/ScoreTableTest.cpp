// The score table: its rows from the snapshot's blocks, the respawn countdown and its price, the
// final table, and the display's score-table button.
#include <gmock/gmock.h>

#include "AuxScene.h"
#include "network/SnapshotRecord.h"

namespace longshot::test {
namespace {

// A snapshot's bytes with one block per player, as the dispatch hands them over.
struct Snapshot {
    struct Block {
        int slot, score, kills, deaths;
    };
    SnapshotBytes bytes{};

    explicit Snapshot(std::initializer_list<Block> blocks) {
        std::size_t at = SnapshotRecord::kFirstBlockAt;
        for (const Block& b : blocks) {
            bytes[at] = static_cast<std::uint8_t>(b.slot);
            bytes[at + 2] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(b.score) >> 8);
            bytes[at + 3] = static_cast<std::uint8_t>(b.score);
            bytes[at + 10] = static_cast<std::uint8_t>(b.kills);
            bytes[at + 11] = static_cast<std::uint8_t>(b.deaths);
            at += SnapshotRecord::kBlockSize;
        }
    }
};

class ScoreTableTest : public AuxScene {
protected:
    void SetUp() override {
        AuxScene::SetUp();
        Enter(/*gameType=*/0, /*crystals=*/3);
        Roster({{0, "Ann"}, {1, "Bob"}, {2, "Cid"}, {3, "Dee"}, {4, "Eve"}}, /*own=*/2);
    }

    void Show(const Snapshot& snapshot, int players) {
        Score().newTableScore(snapshot.bytes, players, SnapshotRecord::kBlockSize,
                              SnapshotRecord::kFirstBlockAt);
    }

    struct Row {
        std::string name, score, kills, deaths;
        bool gold, revenge;
        friend bool operator==(const Row&, const Row&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Row& r) {
            return out << r.name << " " << r.score << " " << r.kills << "/" << r.deaths
                       << (r.gold ? " gold" : "") << (r.revenge ? " revenge" : "");
        }
    };
    std::vector<Row> Rows() {
        ScoreControl& s = Score();
        std::vector<Row> rows;
        for (std::size_t i = 0; i < 5; ++i) {
            const Color c = s.namePlayer[i]->color;
            if (!s.score[i]->text.empty()) {  // a filled row has one colour in its four cells
                EXPECT_EQ(s.score[i]->color, c) << "row " << i;
                EXPECT_EQ(s.deaths[i]->color, c) << "row " << i;
                EXPECT_TRUE(c == s.goldColor || c == kRowColour) << "row " << i;
            }
            rows.push_back({s.namePlayer[i]->text, s.score[i]->text, s.kills[i]->text,
                            s.deaths[i]->text, c == s.goldColor, s.killIcon[i]->activeSelf()});
        }
        return rows;
    }
    bool Shown(const char* name) {
        GameObject* object = nullptr;
        for (const auto& o : engine.objects())
            if (o->name == name) object = o.get();
        return object && object->activeInHierarchy();
    }
};

TEST_F(ScoreTableTest, RowsByScoreWithOurRowGoldAndTheRevengeMark) {
    Game().numberInRoomForRevenge = 3;
    Show(Snapshot{{0, 12, 4, 1}, {1, -3, 0, 5}, {2, 12, 3, 2}, {3, 0, 1, 1}}, 4);
    // Equal scores keep the order of their blocks; the fifth row is empty.
    EXPECT_THAT(Rows(), ::testing::ElementsAre(Row{"Ann", "12", "4", "1", false, false},
                                               Row{"Cid", "12", "3", "2", true, false},
                                               Row{"Dee", "0", "1", "1", false, true},
                                               Row{"Bob", "-3", "0", "5", false, false},
                                               Row{"", "", "", "", false, false}));

    // The next snapshot moves us to the top: the gold goes with our row, the old colour (the
    // first name cell's at start-up) comes back on the row we left, the mark moves too.
    Game().numberInRoomForRevenge = 1;
    Show(Snapshot{{2, 30, 5, 2}, {1, -100, 0, 9}}, 2);
    EXPECT_THAT(Rows(), ::testing::ElementsAre(Row{"Cid", "30", "5", "2", true, false},
                                               Row{"Bob", "-100", "0", "9", false, true},
                                               Row{"", "", "", "", false, false},
                                               Row{"", "", "", "", false, false},
                                               Row{"", "", "", "", false, false}));
}

TEST_F(ScoreTableTest, ReadsAtMostFiveBlocksAndNothingPastTheSnapshot) {
    Snapshot six{{0, 6, 0, 0}, {1, 5, 0, 0}, {2, 4, 0, 0},
                 {3, 3, 0, 0}, {4, 2, 0, 0}, {5, 1, 0, 0}};
    Show(six, 6);
    EXPECT_EQ(Rows()[4].score, "2");

    // A block that would reach past the end of what was handed over is left out.
    Score().newTableScore(std::span(six.bytes).first(SnapshotRecord::kFirstBlockAt + 14 + 11), 2,
                          SnapshotRecord::kBlockSize, SnapshotRecord::kFirstBlockAt);
    EXPECT_EQ(Rows()[0].score, "6");
    EXPECT_EQ(Rows()[1].score, "");
    // A slot with no name in the roster shows an empty name rather than inventing one.
    NetworkControl::client->userName.erase(0);
    Show(six, 1);
    EXPECT_EQ(Rows()[0].name, "");
    EXPECT_EQ(NetworkControl::client->userName.count(0), 0u);
}

TEST_F(ScoreTableTest, DeathOpensTheCountdownWithThePriceAndTheCrystals) {
    EXPECT_FALSE(tableCanvas->activeSelf());
    NetworkControl::client->timeRespawn = 10;
    Score().ShowTableScore(false);
    EXPECT_TRUE(Shown("SkipButton"));
    EXPECT_FALSE(Shown("GoToMenu"));
    EXPECT_FALSE(Shown("ZeroTime"));
    EXPECT_EQ(TextOf("TextTotalDiamonds"), "3");
    EXPECT_EQ(TextOf("TextRespawnPrice"), "1");

    Frames(1);
    EXPECT_EQ(Score().TextWaitTime->text, "9");
    Seconds(9.5f);
    EXPECT_EQ(Score().TextWaitTime->text, "0");
    EXPECT_TRUE(tableCanvas->activeSelf());
    Seconds(0.55f);  // below 0: the wait is over
    EXPECT_FALSE(tableCanvas->activeSelf());
    EXPECT_FALSE(Score().flShowTableScore);

    // Bought respawns double the price and spend the local crystals.
    Display().RequestRespawn();
    Score().ShowTableScore(false);
    EXPECT_EQ(TextOf("TextRespawnPrice"), "2");
    EXPECT_EQ(TextOf("TextTotalDiamonds"), "2");
    Display().RequestRespawn();
    EXPECT_EQ(Score().crystalInt, 0);
    Score().HideTableScore();  // the spawn
    EXPECT_FALSE(tableCanvas->activeSelf());
    EXPECT_FALSE(Score().flShowTableScore);
}

// A death's countdown still running when the battle ends must not close the final table, or the
// player is left with no way back to the menu.
TEST_F(ScoreTableTest, TheFinalTableOutlastsACountdownAndLaterCalls) {
    NetworkControl::client->timeRespawn = 3;
    Score().ShowTableScore(false);
    Seconds(1);
    Score().ShowTableScore(true);
    EXPECT_FALSE(Score().flShowTableScore);
    Seconds(4);
    EXPECT_TRUE(tableCanvas->activeSelf());
    EXPECT_TRUE(Shown("GoToMenu"));
    EXPECT_TRUE(Shown("ZeroTime"));
    EXPECT_FALSE(Shown("SkipButton"));
    EXPECT_FALSE(Shown("DiamondsCount"));

    // Nor can a death, a spawn or the button reported with or after the end take it away.
    Score().ShowTableScore(false);
    Score().HideTableScore();
    Game().inGameStatus = 1;
    Score().ShowTableButton();
    Seconds(4);
    EXPECT_TRUE(tableCanvas->activeSelf());
    EXPECT_TRUE(Shown("GoToMenu"));
    EXPECT_FALSE(Shown("SkipButton"));
}

TEST_F(ScoreTableTest, TheButtonOpensTheTableAndClosesItUnlessTheRespawnWaitRuns) {
    Game().inGameStatus = 1;
    Score().ShowTableButton();
    EXPECT_TRUE(tableCanvas->activeSelf());
    EXPECT_TRUE(Shown("GoToMenu"));
    EXPECT_FALSE(Shown("SkipButton"));
    EXPECT_FALSE(Shown("DiamondsCount"));
    Score().ShowTableButton();
    EXPECT_FALSE(tableCanvas->activeSelf());

    // Before the first placement nobody waits on the table: it closes again, and the help
    // screen under it can be closed.
    Game().inGameStatus = 0;
    Score().ShowTableButton();
    EXPECT_TRUE(tableCanvas->activeSelf());
    Score().ShowTableButton();
    EXPECT_FALSE(tableCanvas->activeSelf());

    NetworkControl::client->timeRespawn = 10;
    Game().inGameStatus = 0;
    Score().ShowTableScore(false);
    Score().ShowTableButton();
    EXPECT_TRUE(tableCanvas->activeSelf());
}

TEST_F(ScoreTableTest, TextsAndHiddenPartsAtStartUp) {
    EXPECT_EQ(tableCanvas->transform().Find("BESTSCORE")->gameObject().GetComponent<Text>()->text,
              "BEST SCORE");
    EXPECT_EQ(Score().headerName->text, "Name");
    EXPECT_EQ(Score().headerDeaths->text, "Deaths");
    EXPECT_EQ(Score().HomeButton->GetComponentInChildren<Text>(true)->text, "Menu");
    EXPECT_EQ(Score().SkipButton->GetComponentInChildren<Text>(true)->text, "Respawn");
    EXPECT_EQ(Score().crystalInt, 3);
    EXPECT_EQ(Score().standartColor, kRowColour);
    for (const char* hidden : {"TableScore", "GoToMenu", "SkipButton", "WaitText", "WaitTime"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
}

}  // namespace
}  // namespace longshot::test
