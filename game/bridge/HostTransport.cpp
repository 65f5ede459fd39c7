#include "game/bridge/HostTransport.h"

#include <cstdio>

#include "engine/core/Log.h"

void JsonLinesHostTransport::deliver(const std::string& json) {
    // Opened per message so that every line is on disk as soon as it is sent.
    std::FILE* file = std::fopen(path_.c_str(), "a");
    if (!file) {
        ENG_LOG_WARN("host log: cannot open %s", path_.c_str());
        return;
    }
    std::fputs(json.c_str(), file);
    std::fputc('\n', file);
    std::fclose(file);
}

