// Writes numbered keys into a store until killed, and reports each write on
// stdout after it returned: "<n>\n". Keys are "<prefix>-<n>"; the type rotates
// (integer, text, boolean) and "<prefix>-last" holds n as an integer.
//
// Usage: store_writer STORE_PATH PREFIX
#include "engine/storage/KeyValueStore.h"

#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: store_writer STORE_PATH PREFIX\n");
        return 2;
    }
    std::unique_ptr<eng::KeyValueStore> store = eng::KeyValueStore::open(argv[1]);
    if (!store->isPersistent()) return 1;
    const std::string prefix = argv[2];
    for (int n = 0;; ++n) {
        std::string key = prefix + "-" + std::to_string(n);
        bool written = false;
        switch (n % 3) {
            case 0: written = store->setInteger(key, n); break;
            case 1: written = store->setString(key, "text " + std::to_string(n)); break;
            case 2: written = store->setBool(key, n % 2 == 0); break;
        }
        if (!written || !store->setInteger(prefix + "-last", n)) return 1;
        std::string line = std::to_string(n) + "\n";
        // One short write to a pipe is atomic: the reader never sees half a line.
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
}
