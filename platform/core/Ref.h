#pragma once
#include <memory>
#include <type_traits>

// Everything a Ref can point at: objects and components. Each carries an anchor that outlives it;
// the anchor is cleared the moment the target is destroyed, so every Ref to it reads empty from
// then on (its memory is released at the end of the frame).
class Trackable {
public:
    struct Anchor {
        Trackable* target;
    };

    Trackable() : anchor_(std::make_shared<Anchor>(Anchor{this})) {}
    // A copy is a new thing with an anchor of its own.
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { anchor_->target = nullptr; }

    const std::shared_ptr<Anchor>& anchor() const { return anchor_; }
    bool alive() const { return anchor_->target != nullptr; }

protected:
    // Called by the engine when the target is destroyed: from here on every Ref reads empty.
    void ReleaseAnchor() { anchor_->target = nullptr; }

private:
    std::shared_ptr<Anchor> anchor_;
};

namespace ref_detail {
// While Instantiate copies a template tree, Refs copied along with its components are recorded
// here and later pointed at the copies of their targets (a Ref to something outside the copied
// tree keeps its target).
void RecordCopiedRef(std::shared_ptr<Trackable::Anchor>* slot);
bool CopyingTree();
}  // namespace ref_detail

// A reference to an object or component that cannot dangle: it reads as empty once the target is
// destroyed. Use it for everything a component remembers across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) anchor_ = static_cast<const Trackable*>(target)->anchor();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    Ref(const Ref& other) : anchor_(other.anchor_) {
        if (ref_detail::CopyingTree() && anchor_) ref_detail::RecordCopiedRef(&anchor_);
    }
    Ref& operator=(const Ref& other) {
        anchor_ = other.anchor_;
        return *this;
    }
    Ref(Ref&&) noexcept = default;
    Ref& operator=(Ref&&) noexcept = default;

    T* get() const {
        if (!anchor_ || !anchor_->target) return nullptr;
        return static_cast<T*>(anchor_->target);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { anchor_.reset(); }

private:
    std::shared_ptr<Trackable::Anchor> anchor_;
};
