#pragma once
// Reads the files of a content bundle into their records and checks what the game divides by or
// counts on, so a bundle the client could not use is refused where it is packed or served.
#include <map>
#include <string>
#include <string_view>

namespace longshot {

// Empty when the file reads into the record its name calls for and has the shape the game needs;
// otherwise an error naming the file (and the member, where one is at fault). A name the bundle
// does not define is accepted unread.
std::string CheckBundleFile(std::string_view fileName, std::string_view text);

// The same for a whole bundle, file name to text; every file of BundleFileNames() must be there.
std::string CheckBundle(const std::map<std::string, std::string, std::less<>>& files);

}  // namespace longshot
