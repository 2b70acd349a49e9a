// Reset values of the game record: the title screen starts from these.
#include "rules/game_state.h"

void GameState::ApplyReset() {
    NewX = NewY = NewKind = 0;
    ItemX = ItemY = ItemState = 0;
    PlayerX = PlayerY = 0;
    FireX = FireY = 0;
    Cop1X = Cop1Y = Cop2X = Cop2Y = 0;
    PickCol = PickRow = 0;
    FighterX = FighterY = 0;
    LighterPickupX = LighterPickupY = BombPickupX = BombPickupY = -1;
    NewCode.clear();
    BurnState = 0;
    Counter = 0;
    PlayerFrame = 0;
    MusicPath.clear();
    AmmoSpent = kFalse;
    MenuChoice = 1;
    ResetReady = kFalse;
    Lives = 0;
    Weapon = 0;
    LighterAmmo = 0;
    BombAmmo = 0;
    Score = 0;
}
