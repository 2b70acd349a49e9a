// SPDX-License-Identifier: MIT
// The synthesiser's settings, chosen by measuring the four tunes against FluidSynth's
// defaults (44.1 kHz, 256 voices, reverb and chorus): the tunes peak at 68 voices, so 96
// leave room for a release under the next tune; the reverb changes no band of any tune by
// more than a fraction of a decibel, but the chorus carries up to 7 dB of the game-over
// tune, so it stays; at 22.05 kHz all that goes is the little above 11 kHz (31 dB and more
// below the rest), for half the work; linear interpolation would dull 4 to 11 kHz by up to
// 3 dB, so the fourth-order default stays.
#ifndef _WIN32  // the Windows build plays through the system's own media control
#include "synthesiser.h"

#include <mutex>

namespace {
constexpr double kSynthGain = 0.6;  // FluidSynth's 0.2 is faint next to the effects
constexpr int kPolyphony = 96;
constexpr int kChannelsPerBank = 16;
constexpr int kDrumChannel = 9;  // of each bank, as General MIDI has it
constexpr int kResetAllControllers = 121;

template <typename Fn>
void EachChannel(int bank, Fn fn) {
    for (int c = 0; c < kChannelsPerBank; ++c) fn(bank * kChannelsPerBank + c);
}
}  // namespace

std::unique_ptr<Synthesiser> Synthesiser::Load(const std::string& soundfont, int sampleRate, Samples samples) {
    std::unique_ptr<Synthesiser> s(new Synthesiser);
    s->settings_ = new_fluid_settings();
    if (s->settings_ == nullptr) return nullptr;
    fluid_settings_setnum(s->settings_, "synth.sample-rate", sampleRate);
    fluid_settings_setnum(s->settings_, "synth.gain", kSynthGain);
    fluid_settings_setint(s->settings_, "synth.polyphony", kPolyphony);
    fluid_settings_setint(s->settings_, "synth.midi-channels", kBanks * kChannelsPerBank);
    fluid_settings_setint(s->settings_, "synth.reverb.active", 0);
    fluid_settings_setint(s->settings_, "synth.chorus.active", 1);
    fluid_settings_setstr(s->settings_, "player.timing-source", "sample");
    // A player that ends or starts must not reset the whole synthesiser: the other bank may sound.
    fluid_settings_setint(s->settings_, "player.reset-synth", 0);
    fluid_settings_setint(s->settings_, "synth.dynamic-sample-loading", samples == Samples::AsNeeded ? 1 : 0);
    {
        // The first synthesiser of a process fills tables that every later one reads, and
        // FluidSynth lets a second one made meanwhile on another thread read them half
        // filled (20 dB too loud). The lock is the library's, not ours: a static is the
        // only thing it can be.
        static std::mutex firstSynthTables;
        std::lock_guard lock(firstSynthTables);
        s->synth_ = new_fluid_synth(s->settings_);
    }
    if (s->synth_ == nullptr) return nullptr;
    if (fluid_synth_sfload(s->synth_, soundfont.c_str(), 1) == FLUID_FAILED) return nullptr;
    for (int bank = 0; bank < kBanks; ++bank)
        EachChannel(bank, [&](int channel) {
            const bool drums = channel % kChannelsPerBank == kDrumChannel;
            fluid_synth_set_channel_type(s->synth_, channel, drums ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
        });
    return s;
}

Synthesiser::~Synthesiser() {
    if (synth_ != nullptr) delete_fluid_synth(synth_);
    if (settings_ != nullptr) delete_fluid_settings(settings_);
}

void Synthesiser::Silence(int bank) {
    EachChannel(bank, [&](int channel) { fluid_synth_all_sounds_off(synth_, channel); });
}

void Synthesiser::Release(int bank) {
    EachChannel(bank, [&](int channel) { fluid_synth_all_notes_off(synth_, channel); });
}

void Synthesiser::Reset(int bank) {
    EachChannel(bank, [&](int channel) {
        fluid_synth_all_sounds_off(synth_, channel);
        fluid_synth_cc(synth_, channel, kResetAllControllers, 0);
        fluid_synth_pitch_bend(synth_, channel, 8192);
        fluid_synth_program_change(synth_, channel, 0);  // on the drum channel: the standard kit
    });
}
#endif
