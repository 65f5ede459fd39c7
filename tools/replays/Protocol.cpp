/*
 * Carries fixed-size Message records over a datagram socket, with an optional file descriptor in
 * the ancillary data, and raw bytes over a pipe. One Message is one datagram, so it comes whole,
 * while the pipe functions loop because read and write may move only part of a buffer. The structs
 * travel as their bytes in memory, which suits forked copies of one program.
 */
#include "Protocol.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool sendMessage(int socket, const Message& message, int passedFd) {
    iovec part{const_cast<Message*>(&message), sizeof message};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    // With no descriptor the control fields stay zero, so the datagram carries no ancillary part.
    if (passedFd >= 0) {
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        cmsghdr* fdPart = CMSG_FIRSTHDR(&header);
        fdPart->cmsg_level = SOL_SOCKET;
        fdPart->cmsg_type = SCM_RIGHTS;
        fdPart->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(fdPart), &passedFd, sizeof(int));
    }
    for (;;) {
        if (sendmsg(socket, &header, 0) == ssize_t(sizeof message)) return true;
        if (errno != EINTR) return false;
    }
}

std::optional<Message> receiveMessage(int socket, int& passedFd) {
    passedFd = -1;
    Message message;
    iovec part{&message, sizeof message};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    ssize_t got;
    // MSG_DONTWAIT lets a caller drain the socket until it is empty; MSG_CMSG_CLOEXEC closes a
    // received descriptor on exec.
    do got = recvmsg(socket, &header, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    while (got < 0 && errno == EINTR);
    if (got != ssize_t(sizeof message)) return std::nullopt;
    for (cmsghdr* part = CMSG_FIRSTHDR(&header); part; part = CMSG_NXTHDR(&header, part)) {
        if (part->cmsg_level == SOL_SOCKET && part->cmsg_type == SCM_RIGHTS)
            std::memcpy(&passedFd, CMSG_DATA(part), sizeof(int));
    }
    return message;
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

bool readAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 is end of file: the pipe closed before `size` bytes came, a failure even
        // if part of `data` is already filled.
        if (n <= 0) return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}
