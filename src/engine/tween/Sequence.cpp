/*
 * Builds timelines by forwarding to a SequenceCore, which holds the items and their times. Tweens
 * go through Place, which checks the child before inserting it, while intervals and callbacks go
 * straight to the core. The builder methods return the sequence even when a placement is refused,
 * so a chain carries on without the refused item.
 */
#include "engine/tween/Sequence.h"

#include "engine/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// The cast is unchecked; it holds because Create gives a Sequence its core, and that is a
// SequenceCore.
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& c) {
    return static_cast<detail::SequenceCore*>(c.get());
}

}  // namespace

Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    core->ease = Ease::Linear;
    return Sequence(std::move(core));
}

bool Sequence::Place(Tween& tween, double at, const char* what) {
    auto self = Lock();
    auto child = tween.Lock();
    // With no core behind either handle the call does nothing and logs nothing.
    if (!self || !child) return false;
    // A sequence placed in itself would own itself, and a child with two parents would be driven
    // by both.
    if (child.get() == self.get() || child->touched || child->parent || child->killed) {
        LogError(std::string("Sequence::") + what + ": only a fresh tween can be placed; ignored");
        return false;
    }
    if (child->speedBased) {  // its length is unknown until it starts, so it has no place on a timeline
        LogError(std::string("Sequence::") + what + ": a speed-based tween cannot be placed; ignored");
        return false;
    }
    if (!AsSequence(self)->Insert(at, child)) {
        LogError(std::string("Sequence::") + what + ": the sequence already started; ignored");
        return false;
    }
    return true;
}

Sequence& Sequence::Append(Tween tween) {
    if (auto self = Lock()) Place(tween, AsSequence(self)->length(), "Append");
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    // The core records the last child's time after adding its delay. If that child was appended at
    // 0 with a delay of 0.2, the joined one starts at 0.2.
    if (auto self = Lock()) Place(tween, AsSequence(self)->lastInsert(), "Join");
    return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
    Place(tween, at > 0 ? at : 0, "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Once the sequence has started the core drops the interval without a message.
    if (auto self = Lock()) AsSequence(self)->AddInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto self = Lock()) {
        auto* s = AsSequence(self);
        // A callback at the current end leaves the length unchanged, so a following Append starts
        // at the same time.
        if (!s->InsertCallback(s->length(), std::move(callback)))
            LogError("Sequence::AppendCallback: the sequence already started; ignored");
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (auto self = Lock())
        if (!AsSequence(self)->InsertCallback(at > 0 ? at : 0, std::move(callback)))
            LogError("Sequence::InsertCallback: the sequence already started; ignored");
    return *this;
}

float Sequence::Duration() const {
    auto self = Lock();
    return self ? static_cast<float>(AsSequence(self)->length()) : 0.0f;
}

}  // namespace engine
