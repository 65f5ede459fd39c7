// PictureLoader: decodes picture files on a thread of its own, so that a
// screen about to be shown finds its pictures decoded rather than decoding
// them in the frame that shows it.
//
// The main thread asks for files by key and full path (request), and later
// takes each decoded picture once (take), waiting for it if it is still being
// decoded. Files never asked for, or that failed, are not taken: the caller
// decodes them itself and reports any error as usual.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/Image.h"

namespace eng {

class PictureLoader {
public:
    PictureLoader() = default;
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Queues the file at `fullPath` for decoding under `key` (once; later requests of a key are ignored).
    void request(const std::string& key, const std::string& fullPath);
    // The picture decoded for `key` from `fullPath`, waiting while it is decoded;
    // nullopt when it was not requested from that path or did not decode.
    std::optional<Image> take(const std::string& key, const std::string& fullPath);
    // Forgets every request and result (what is being decoded now is dropped when done).
    void clear();

private:
    struct Job {
        std::string fullPath;
        bool done = false;
        std::optional<Image> picture;  // empty when it did not decode
    };
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Job> jobs_;  // by key
    std::deque<std::string> queue_;    // keys waiting for the thread
    std::thread thread_;               // started with the first request
    bool stopping_ = false;
};

}  // namespace eng
