/*
 * Builds an audio system on a clock-driven device and keeps it installed until destruction, when
 * the earlier system is put back.
 */
#include "runtime/audio/VirtualAudio.h"

#include "runtime/core/Context.h"

namespace runtime {

VirtualAudio::VirtualAudio() : VirtualAudio(Context::current()) {}

VirtualAudio::VirtualAudio(Context& context)
    : device_(std::make_shared<VirtualAudioDevice>(&context)),
      system_(device_),
      previous_(AudioSystem::install(&system_)) {}

VirtualAudio::~VirtualAudio() { AudioSystem::install(previous_); }

}  // namespace runtime
