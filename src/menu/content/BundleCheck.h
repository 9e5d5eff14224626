#pragma once
// Reads the files of a content bundle into their records and checks what the game divides by or
// counts on, so a bundle the client could not use is refused where it is packed or served.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "menu/content/JsonSkills.h"

namespace longshot {

// Empty when the file reads into the record its name calls for and has the shape the game needs;
// otherwise an error naming the file (and the member, where one is at fault). A name the bundle
// does not define is accepted unread.
std::string CheckBundleFile(std::string_view fileName, std::string_view text);

// The same for a whole bundle, file name to text; every file of BundleFileNames() must be there.
std::string CheckBundle(const std::map<std::string, std::string, std::less<>>& files);

// The skills screen shows each row's priceInfo but charges the points of the row's tier: one line
// for every row whose text says another price, naming the row and its tier. Such a bundle is
// still usable (only a text is wrong), so this is for a warning, not a refusal.
std::vector<std::string> SkillPriceMismatches(const JsonSkills& skills);

}  // namespace longshot
