#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

// A timeline of tweens and callbacks. Children take their start values when the timeline first reaches
// them; restart loops show every child's start state again, yo-yo loops play the timeline backwards
// (raising no callbacks on the way back). Incremental loops play as restart loops.
class SequenceCore : public TweenCore {
  public:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        bool done = false;  // in the current loop
    };

    // Places a child; false (nothing changes) when the sequence already started.
    bool Insert(double at, std::shared_ptr<TweenCore> child);
    bool InsertCallback(double at, std::function<void()> callback);
    void AddInterval(double seconds);
    double length() const { return length_; }
    double lastInsert() const { return lastInsert_; }

    void GotoTime(double t, const TweenContext& ctx) override;
    void ResetPlay() override;
    void Rewind() override;

  private:
    void Begin();
    void BeginLoop();
    void GotoLocal(double local, const TweenContext& ctx);

    std::vector<Item> items_;
    double length_ = 0;
    double lastInsert_ = 0;
    int loop_ = 0;
};

}  // namespace engine::detail
