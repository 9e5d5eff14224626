// The upgrade lines of a gun by number, apart from the bundle's reading: what the rules use
// needs no zip (the fuzz target links it without one).
#include "master/ContentRules.h"

namespace longshot::server {

const UpdateType& ContentRules::Upgrade(const JsonWeapon& weapon, int line, int level) {
    const UpdateLevel& l = level == 1   ? weapon.UPDATE.LEVEL1
                           : level == 2 ? weapon.UPDATE.LEVEL2
                                        : weapon.UPDATE.LEVEL3;
    switch (line) {
        case 0:
            return l.STOCK;
        case 1:
            return l.TRIGGER;
        case 2:
            return l.MAGAZINE;
        case 3:
            return l.SCOPE;
        default:
            return l.BARREL;
    }
}

}  // namespace longshot::server
