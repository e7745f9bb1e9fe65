// Clips made by a recipe when first needed, and the background thread that makes the ones a
// sound device is about to play.
#include <deque>
#include <exception>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

namespace Engine {

namespace {

// One thread, started on first use, that makes queued clips in turn. Clips are held weakly: one
// let go before its turn is not made at all.
class ClipMaker {
public:
    // A clip being made is finished before the join returns; those still queued are dropped.
    ~ClipMaker() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Set under the mutex, so the worker can't miss it between testing its condition and
            // falling asleep.
            stopping = true;
            queue.clear();
        }
        wake.notify_all();
        // No thread exists if nothing was ever queued. One that does must be joined, as destroying
        // a joinable std::thread ends the program.
        if (worker.joinable()) worker.join();
    }

    void Queue(std::weak_ptr<const AudioClip> clip) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) return;
            queue.push_back(std::move(clip));
            // Tested and started under the lock, so two callers can't each start a thread.
            if (!worker.joinable()) worker = std::thread([this] { Work(); });
        }
        wake.notify_one();
    }

private:
    void Work() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            // The condition also covers spurious wake-ups and clips queued before the wait began.
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            std::shared_ptr<const AudioClip> clip = queue.front().lock();
            queue.pop_front();
            // The recipe runs unlocked, so Queue never waits for a long one.
            lock.unlock();
            if (clip) clip->Data();
            // This may be the last reference, so the clip is freed before the lock is taken again.
            clip.reset();
            lock.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::weak_ptr<const AudioClip>> queue;
    std::thread worker;
    bool stopping = false;
};

// Built on the first call; its destructor stops the worker at program exit.
ClipMaker& Maker() {
    static ClipMaker maker;
    return maker;
}

}  // namespace

AudioClipPtr AudioClip::CreateGenerated(std::string name, int lengthSamples, int channels,
                                        int frequency, Recipe recipe) {
    if (lengthSamples < 1 || (channels != 1 && channels != 2) || frequency < 1 || !recipe) {
        Debug::LogError(Format("Can't create audio clip \"{0}\": {1} samples, {2} channels, {3} Hz",
                               name, lengthSamples, channels, frequency));
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency);
    // Nothing is held until the samples are made.
    clip->data = {};
    clip->recipe = std::move(recipe);
    clip->state.store(AudioDataLoadState::Unloaded, std::memory_order_release);
    return clip;
}

// Blocks until the samples exist, making them on the calling thread if nobody has begun.
const std::vector<float>& AudioClip::Data() const {
    MakeSamples();
    return data;
}

// Never blocks. The acquire load pairs with the release store in MakeSamples, so a finished state
// means the samples are visible too; a failed clip yields its silence.
const float* AudioClip::ReadySamples() const {
    const AudioDataLoadState s = state.load(std::memory_order_acquire);
    return s == AudioDataLoadState::Loaded || s == AudioDataLoadState::Failed ? data.data()
                                                                              : nullptr;
}

void AudioClip::LoadAudioData() {
    if (LoadState() != AudioDataLoadState::Unloaded) return;
    // Two calls before the worker's turn queue the clip twice, which is harmless: the second pass
    // finds it made.
    Maker().Queue(weak_from_this());
}

void AudioClip::MakeSamples() const {
    AudioDataLoadState s = state.load(std::memory_order_acquire);
    if (s == AudioDataLoadState::Loaded || s == AudioDataLoadState::Failed) return;
    std::unique_lock<std::mutex> lock(making);
    // Another thread may have begun or finished while this one waited for the lock.
    s = state.load(std::memory_order_acquire);
    if (s == AudioDataLoadState::Loading) {
        made.wait(lock, [this] { return state.load() != AudioDataLoadState::Loading; });
        return;
    }
    if (s != AudioDataLoadState::Unloaded) return;
    // Claimed under the lock, so one thread runs the recipe and the others wait above.
    state.store(AudioDataLoadState::Loading, std::memory_order_release);
    lock.unlock();

    std::vector<float> out(static_cast<size_t>(samples) * static_cast<size_t>(channels), 0.0f);
    AudioDataLoadState result = AudioDataLoadState::Loaded;
    try {
        recipe(out);
    } catch (const std::exception& e) {
        // A clip that can't be made plays as silence.
        Debug::LogError(Format("Can't make audio clip \"{0}\": {1}", name, e.what()));
        // Clears whatever the recipe wrote before it threw.
        std::fill(out.begin(), out.end(), 0.0f);
        result = AudioDataLoadState::Failed;
    }

    lock.lock();
    // The samples must be in place before the state is published, since ReadySamples reads them
    // without the lock.
    data = std::move(out);
    state.store(result, std::memory_order_release);
    lock.unlock();
    made.notify_all();
}

}  // namespace Engine
