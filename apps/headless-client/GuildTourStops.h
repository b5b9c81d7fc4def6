#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/headless-client/ScreenTour.h"
#include "host/headless/HeadlessHost.h"

// The tour's guild: what the player sees of the guilds while in none, the guild search, joining a
// listed guild and what a member sees and does (card aid asked and given, building help, the
// guild's chat), then his own guild founded and led (its settings, a member's posts, the member
// removed) until it is dissolved.

// The guilds of the ranking's first page; the guild page's rows: its own and the members of its
// guild's record.
int listedGuilds();
int shownGuildMembers();
// The own guild once its record lists the player, and the rows its page then shows.
std::optional<std::string> inOwnGuild();
// The search of a guild by its name, on the guild search tab.
ScreenTour::Action guildSearched(HeadlessHost& host);
// From joining the listed guild at the guild hall `hall` on.
std::vector<ScreenTour::Stop> guildStops(HeadlessHost& host, int hall);
