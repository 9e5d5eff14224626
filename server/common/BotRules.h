#pragma once
// How the reference server's bots fire, by league (bronze, silver, master): the settings of the
// server that make a bronze battle one a beginner who only watches lives through for a minute
// or more, and each league above it harder.
#include <array>

namespace longshot::server {

inline constexpr int kLeagues = 3;

struct BotRules {
    // The mean seconds between two shots of one bot; each wait (also the first after it comes
    // into play) is drawn evenly between two thirds and four thirds of it.
    std::array<double, kLeagues> fireSeconds{10, 8, 6};
    // The chance in percent that a bot's shot hits.
    std::array<int, kLeagues> hitPercent{15, 20, 30};
};

}  // namespace longshot::server
