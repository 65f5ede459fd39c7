// Intrusive reference counting and the release pool.
//
// The one ownership rule of the engine:
//   - `create()` functions return an object whose only reference belongs to the
//     release pool; the director drains the pool at the end of every frame.
//   - A parent retains its children; every container that keeps an object
//     retains it (use `Ptr<T>` for members that must keep an object alive).
//   - An object nobody retained by the end of the frame it was made in dies.
#pragma once

#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refs_; }
    // Drops one reference; deletes the object when none is left.
    void release();
    // Hands one reference to the current release pool; returns this.
    Ref* autorelease();
    std::uint32_t referenceCount() const { return refs_; }

protected:
    Ref() = default;

private:
    std::uint32_t refs_ = 1;
};

// Holds the references handed over by `autorelease()` until `drain()`.
class ReleasePool {
public:
    static ReleasePool& current();

    void add(Ref* object) { objects_.push_back(object); }
    // Releases every object added so far (objects added while draining wait
    // for the next drain).
    void drain();
    std::size_t size() const { return objects_.size(); }
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

// Allocates T, runs `init(args...)` when T has one, and autoreleases it.
// Returns nullptr when init fails.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// A strong reference: retains on copy/assign, releases on reset/destruction.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(T* object) : object_(object) { if (object_) object_->retain(); }
    Ptr(const Ptr& other) : Ptr(other.object_) {}
    Ptr(Ptr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~Ptr() { reset(); }

    Ptr& operator=(T* object) {
        if (object) object->retain();
        reset();
        object_ = object;
        return *this;
    }
    Ptr& operator=(const Ptr& other) { return *this = other.object_; }
    Ptr& operator=(Ptr&& other) noexcept {
        if (this != &other) { reset(); object_ = std::exchange(other.object_, nullptr); }
        return *this;
    }

    void reset() {
        if (object_) std::exchange(object_, nullptr)->release();
    }
    T* get() const { return object_; }
    T* operator->() const { assert(object_); return object_; }
    T& operator*() const { assert(object_); return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

private:
    T* object_ = nullptr;
};

}  // namespace eng
