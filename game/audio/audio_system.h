// SPDX-License-Identifier: MIT
// The audio services the game's shell hands to the game: media control for the tunes and
// the sound effects. (The short form of a path is ports/platform_ports.h's FileShortPath.)
#pragma once
#include <memory>
#include <string>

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
    // Holds every tune and effect where it stands, or lets them go on from there. The
    // game's own commands know nothing of it: a tune that is held still answers with the
    // position where it stood.
    virtual void SetPaused(bool paused) = 0;
    // Opens the sound card, once. The game's window need not wait for the sound system:
    // until then every command is taken as ever and nothing is heard yet.
    virtual void OpenDevice() {}
};

struct AudioOptions {
    std::string soundfont;  // the command line's soundfont, tried first; empty when none
    bool verbose = false;   // let the synthesiser's own messages through to the terminal
};

// The audio of this platform, playing on the sound card once it is opened (on Linux: SDL's
// dummy driver when there is none). Never null; without a soundfont the tunes stay silent.
std::unique_ptr<AudioSystem> CreateAudioSystem(const AudioOptions& options = {});
