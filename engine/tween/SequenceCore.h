#pragma once

#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng::detail {

/// A timeline of tweens and callbacks played as one tween. Its children start when the timeline reaches them (their
/// start values are captured then), and a large step is cut at every child's start and end, so completions and
/// callbacks happen in time order even when one frame crosses several of them.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(0.0) {}

    void Append(std::shared_ptr<TweenCore> tween);
    void Insert(double at, std::shared_ptr<TweenCore> tween);
    void Join(std::shared_ptr<TweenCore> tween);
    void AppendInterval(double seconds);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendCallback(std::function<void()> callback) { InsertCallback(duration, std::move(callback)); }

    void ResetProgress(bool rewind) override;

protected:
    void Render(float eased, std::int64_t loop) override;
    void KillChildren() override;

private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;  ///< or
        std::function<void()> callback;
    };

    void CheckEditable(const std::shared_ptr<TweenCore>* tween) const;
    void Place(double at, std::shared_ptr<TweenCore> tween);
    void MoveTo(double target);
    /// Plays every child to timeline time `s`; callbacks after `previous` up to `s` fire (forward only).
    void Visit(double s, double previous);

    std::vector<Item> items_;
    double lastPlaced_ = 0.0;  ///< where the last tween went; Join puts the next one there too
    double position_ = 0.0;
    bool primed_ = false;  ///< the timeline has been shown at 0 (children starting there have begun)
    std::int64_t currentLoop_ = -1;
};

}  // namespace eng::detail
