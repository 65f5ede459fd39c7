/*
 * Passes picture files to a worker thread and back through a map of jobs and a queue of keys, both
 * guarded by one mutex. The calling side adds a job and its key; the worker pops the key, decodes
 * with the mutex released and marks the job done; taking waits for that mark, moves the picture
 * out and erases the job. Both sides wait on the same condition variable, so wake-ups use
 * notify_all.
 */
#include "engine/scene/PictureLoader.h"

#include "engine/platform/FileSystem.h"

namespace eng {

PictureLoader::~PictureLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    // run looks at stopping_ only between pictures, so the join waits out a decode in progress.
    if (thread_.joinable()) thread_.join();
}

void PictureLoader::request(const std::string& key, const std::string& fullPath) {
    {
        std::lock_guard lock(mutex_);
        // The first path given for a key stands until take or clear removes the job.
        if (!jobs_.try_emplace(key, Job{fullPath}).second) return;
        queue_.push_back(key);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

std::optional<Image> PictureLoader::take(const std::string& key, const std::string& fullPath) {
    std::unique_lock lock(mutex_);
    auto job = jobs_.find(key);
    if (job == jobs_.end() || job->second.fullPath != fullPath) return std::nullopt;
    changed_.wait(lock, [&] {
        // Looked up afresh at each wake: clear may have erased the job while the wait had the
        // mutex released.
        job = jobs_.find(key);
        return job == jobs_.end() || job->second.done;
    });
    if (job == jobs_.end()) return std::nullopt;
    std::optional<Image> picture = std::move(job->second.picture);
    jobs_.erase(job);
    return picture;
}

void PictureLoader::clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    jobs_.clear();
    changed_.notify_all();
}

void PictureLoader::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            Image::endDecodingThread();
            return;
        }
        const std::string key = queue_.front();
        queue_.pop_front();
        const std::string path = jobs_.at(key).fullPath;
        lock.unlock();
        std::optional<Image> picture;
        std::string bytes;
        if (Image decoded; readWholeFile(path, bytes) && decoded.loadMemory(bytes, key)) picture = std::move(decoded);
        lock.lock();
        // Dropped meanwhile (clear) or asked for again from elsewhere: not ours to fill.
        if (auto job = jobs_.find(key); job != jobs_.end() && job->second.fullPath == path && !job->second.done) {
            job->second.picture = std::move(picture);
            job->second.done = true;
        }
        changed_.notify_all();
    }
}

}  // namespace eng
