// SPDX-License-Identifier: MIT
// Looking up a sprite set by its catalogue name.
#include "model/sprite_catalogue.h"

#include <cstring>

SpriteSet* Pictures::SetByName(const char* name) {
    SpriteSet* sets[] = {&Buildings, &Fire, &Player, &Enemy, &PowerUps, &Caught,
                         &StartingScreen, &Arrow, &Selecter, &Done};
    for (std::size_t i = 0; i < kSpriteSets.size(); ++i)
        if (std::strcmp(kSpriteSets[i].name, name) == 0) return sets[i];
    return nullptr;
}
