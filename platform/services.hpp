// What varies between the app, the tests and the backends, injected into the engine.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;  // seconds
};

// A clock that moves only when told to: the headless backend and the tests.
class ManualClock : public Clock {
public:
    double now() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

// Uniform integers over a half-open range [lower, upper).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int range(int lower, int upper) = 0;
};

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed) : engine_(seed) {}
    int range(int lower, int upper) override {
        if (upper <= lower) return lower;
        return std::uniform_int_distribution<int>(lower, upper - 1)(engine_);
    }

private:
    std::mt19937 engine_;
};

// Plays the clips of sound sources; pausing all audio pauses music and effects.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void play(const void* source, std::string_view clip, bool loop) = 0;
    virtual void stop(const void* source) = 0;
    virtual void pauseAll(bool paused) = 0;
};

class SilentAudio : public AudioOutput {
public:
    void play(const void*, std::string_view, bool) override {}
    void stop(const void*) override {}
    void pauseAll(bool) override {}
};

// Which pictures the packaged resources hold.
class PictureCatalog {
public:
    virtual ~PictureCatalog() = default;
    virtual bool has(std::string_view name) const = 0;
};

}  // namespace platform
