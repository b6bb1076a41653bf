/*
 * Sets out how channels and controllers drive a sound without knowing its concrete class: set the
 * channel volume, call play(), then follow the sound through soundEvent(). Volume is split into
 * separate values so that each party can change its own without overwriting the others.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/audio/SoundChannel.h"
#include "runtime/core/Signal.h"
#include "utils/sound/SoundEvent.h"

namespace utils {

// A declaration is enough here because only shared pointers to it are passed; code that looks
// inside needs the full type.
class AudioSubtitleData;

// One play of one sound. It sends its SoundEvents through soundEvent();
// "complete" comes only when the sound ended by itself, before the
// completion callback runs. Instances are held by std::shared_ptr.
class ISoundInstance {
public:
    using Callback = std::function<void()>;

    virtual ~ISoundInstance() = default;

    // False means the sound did not start; a channel then does not list it as playing.
    virtual bool play() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
    virtual void updateTransform() = 0;

    // May be null, so test it before use, as the channel does.
    virtual const std::shared_ptr<AudioSubtitleData>& subtitleData() const = 0;
    virtual double volume() const = 0;
    virtual void setVolume(double v) = 0;
    virtual double volumeMult() const = 0;
    virtual void setVolumeMult(double v) = 0;
    // The channel writes its volume here, 0 when muted, and leaves volume() alone.
    virtual double channelVolume() const = 0;
    virtual void setChannelVolume(double v) = 0;
    virtual std::shared_ptr<runtime::SoundChannel> soundChannel() const = 0;
    virtual double pan() const = 0;
    virtual void setPan(double v) = 0;
    virtual int loop() const = 0;
    virtual void setLoop(int v) = 0;
    virtual double offset() const = 0;
    virtual void setOffset(double v) = 0;
    virtual const Callback& onStart() const = 0;
    virtual void setOnStart(Callback fn) = 0;
    virtual const Callback& onComplete() const = 0;
    virtual void setOnComplete(Callback fn) = 0;
    virtual double progress() = 0;
    virtual double position() const = 0;
    virtual double length() const = 0;
    virtual bool isPaused() const = 0;
    virtual const std::string& id() const = 0;

    // Returned by mutable reference so that callers can add listeners; keep the key from add(),
    // which remove() needs.
    virtual runtime::Signal<const SoundEvent&>& soundEvent() = 0;
};

using SoundInstancePtr = std::shared_ptr<ISoundInstance>;

}  // namespace utils
