/*
 * Records the search count and duration of frames in bounded space, however long the run. EndFrame
 * feeds a ring of recent search counts, a running total of seconds and a histogram of times. The
 * queries work from these on demand: the search sum covers only the ring, while mean and
 * percentile cover the whole run.
 */
#include "engine/scene/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace eng {
namespace {
// 1 us bins up to 10 ms, then 100 us bins up to 1 s; slower frames share the last bin.
constexpr std::size_t kFineBins = 10000;
constexpr std::size_t kCoarseBins = 9900;
}  // namespace

FrameStats::FrameStats(std::size_t window) : recent_(std::max<std::size_t>(window, 1), 0) {}

std::size_t FrameStats::Bin(double microseconds)
{
    // Written as a negation so that NaN lands in bin 0 along with zero and negative times.
    if (!(microseconds > 0.0)) {
        return 0;
    }
    if (microseconds < static_cast<double>(kFineBins)) {
        return static_cast<std::size_t>(microseconds);
    }
    // 12345 us gives coarse 23, so bin 10023, whose top in BinTop is 12400 us.
    const auto coarse = static_cast<std::size_t>((microseconds - static_cast<double>(kFineBins)) / 100.0);
    return kFineBins + std::min(coarse, kCoarseBins - 1);
}

double FrameStats::BinTop(std::size_t bin)
{
    if (bin < kFineBins) {
        return static_cast<double>(bin + 1);
    }
    return static_cast<double>(kFineBins) + 100.0 * static_cast<double>(bin - kFineBins + 1);
}

void FrameStats::EndFrame(double seconds, std::uint64_t searches)
{
    recent_[next_] = searches;
    next_ = (next_ + 1) % recent_.size();
    filled_ = std::min(filled_ + 1, recent_.size());
    last_ = searches;
    ++frames_;
    totalSeconds_ += seconds;
    if (histogram_.empty()) {
        histogram_.assign(kFineBins + kCoarseBins, 0);
    }
    ++histogram_[Bin(seconds * 1e6)];
}

std::uint64_t FrameStats::SearchesInWindow() const
{
    // Slots not yet written hold 0, so a part-filled ring sums correctly.
    return std::accumulate(recent_.begin(), recent_.end(), std::uint64_t{0});
}

double FrameStats::MeanMilliseconds() const
{
    return frames_ == 0 ? 0.0 : totalSeconds_ * 1000.0 / static_cast<double>(frames_);
}

double FrameStats::PercentileMilliseconds(double fraction) const
{
    if (frames_ == 0) {
        return 0.0;
    }
    const auto wanted = static_cast<std::uint64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) *
                                                             static_cast<double>(frames_)));
    std::uint64_t seen = 0;
    for (std::size_t bin = 0; bin < histogram_.size(); ++bin) {
        seen += histogram_[bin];
        // A fraction of 0 still needs one frame, or an empty first bin would match; half of 5
        // frames rounds up to 3.
        if (seen >= std::max<std::uint64_t>(wanted, 1)) {
            return BinTop(bin) / 1000.0;
        }
    }
    return BinTop(histogram_.size() - 1) / 1000.0;
}

}  // namespace eng
