// Where host messages go: the JSON text of one message is handed to a transport.
#pragma once

#include <string>
#include <vector>

class HostTransport {
public:
    virtual ~HostTransport() = default;
    // Delivers one message's JSON text. Failures are dropped silently.
    virtual void deliver(const std::string& json) = 0;
};

// Keeps every message in memory, for tests.
class MemoryHostTransport : public HostTransport {
public:
    void deliver(const std::string& json) override { messages_.push_back(json); }
    const std::vector<std::string>& messages() const { return messages_; }
    void clear() { messages_.clear(); }

private:
    std::vector<std::string> messages_;
};

// Appends every message as one line to a file (--host-log).
class JsonLinesHostTransport : public HostTransport {
public:
    explicit JsonLinesHostTransport(std::string path) : path_(std::move(path)) {}
    void deliver(const std::string& json) override;

private:
    std::string path_;
};

