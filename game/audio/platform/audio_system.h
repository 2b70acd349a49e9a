// The audio services the game's shell hands to the game: media control for the tunes and
// the sound effects. (The short form of a path is ports/platform_ports.h's FileShortPath.)
#pragma once
#include <memory>

#include "ports/ports.h"

class AudioSystem {
public:
    virtual ~AudioSystem() = default;
    virtual MediaControl& Media() = 0;
    virtual SoundEffect& Sound() = 0;
    // The player's music switch. Muted, the tunes play on unheard, so that the commands of
    // the game keep their meaning; unmuted, whatever still plays is heard again. Effects
    // are never muted here.
    virtual void MuteMusic(bool muted) = 0;
};

// The audio of this platform, playing on the sound card (on Linux: SDL's dummy driver
// when there is none). Never null; without a soundfont the tunes stay silent.
std::unique_ptr<AudioSystem> CreateAudioSystem();
