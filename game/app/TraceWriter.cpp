/*
 * Turns per-frame samples into lines of JSON and appends them to an open trace file.
 * formatTraceLine builds the text with three small helpers for numbers, strings and booleans, and
 * TraceWriter::write adds the newline and hands the line to the stream. The level fields appear in
 * a line when the sample carries a level, while the scene fields are in every line. The writer
 * owns its FILE handle: open, close and the destructor keep it either valid or null.
 */
#include "game/app/TraceWriter.h"

#include <cerrno>
#include <charconv>
#include <cstring>

namespace {

std::string number(float value) {
    // Without a precision argument to_chars gives the shortest text that reads back as the same
    // float, so 3.04f becomes 3.04. The buffer has room for the longest such text.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

const char* boolean(bool b) { return b ? "true" : "false"; }

}  // namespace

std::string formatTraceLine(const TraceSample& s) {
    std::string line = "{\"frame\":" + std::to_string(s.frame) + ",\"scene\":" + quoted(s.scene);
    if (const LevelTraceSample* l = s.level ? &*s.level : nullptr) {
        line += ",\"x\":" + number(l->x) + ",\"y\":" + number(l->y) + ",\"vx\":" + number(l->vx) +
                ",\"vy\":" + number(l->vy) + ",\"state\":" + std::to_string(l->state) +
                ",\"body\":" + std::to_string(l->body) + ",\"face\":" + std::to_string(l->face) +
                ",\"inAir\":" + boolean(l->inAir) + ",\"jumps\":" + std::to_string(l->jumps) +
                ",\"coins\":" + std::to_string(l->coins) + ",\"time\":" + std::to_string(l->time) +
                ",\"passed\":" + boolean(l->passed) + ",\"dead\":" + boolean(l->dead);
    }
    const SceneTraceSample& e = s.extra;
    line += ",\"enemies\":" + std::to_string(e.enemies) + ",\"bullets\":" + std::to_string(e.bullets) +
            ",\"boss\":" + std::to_string(e.boss) + ",\"lives\":" + std::to_string(e.lives) +
            ",\"runLives\":" + std::to_string(e.runLives) + ",\"keys\":" + std::to_string(e.keys) +
            ",\"dialog\":" + (e.dialog ? quoted(*e.dialog) : std::string("null")) +
            ",\"focus\":" + (e.focus ? quoted(*e.focus) : std::string("null"));
    return line + "}";
}

TraceWriter::~TraceWriter() { close(); }

void TraceWriter::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool TraceWriter::open(const std::string& path, std::string& error) {
    // Reopening drops the previous stream first. If the new file cannot be opened, file_ is null
    // and later writes do nothing.
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) error = "cannot write the trace file " + path + ": " + std::strerror(errno);
    return file_ != nullptr;
}

void TraceWriter::write(const TraceSample& sample) {
    if (!file_) return;
    std::string line = formatTraceLine(sample);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), file_);
}
