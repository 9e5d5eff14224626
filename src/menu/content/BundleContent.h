#pragma once
// The records of an open content archive: read once, on the first ask (the menu's download asks
// as the archive opens), and kept while that archive stays open. The battle finds the archive
// by its name, as it always has, and reads the same snapshot. Main thread only.
#include <memory>

#include "menu/content/ContentSnapshot.h"

namespace longshot {

class AssetBundle;

// The snapshot of `bundle`, or the error naming the file and the member that refused it.
OpenedContent ContentOf(const std::shared_ptr<AssetBundle>& bundle);

// The snapshot of the open "weaponsettings" archive; null when none is open or it was refused
// (logged once, when it was read).
std::shared_ptr<const ContentSnapshot> OpenBundleContent();

}  // namespace longshot
