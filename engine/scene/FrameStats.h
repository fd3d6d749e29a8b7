#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

/// What the engine measures of its own frames: how many whole-scene searches each frame made (over a window of the
/// last frames), and how long frames took, for the whole run. The times are wall-clock and only informational.
class FrameStats {
public:
    /// `window` frames make up "the last second".
    explicit FrameStats(std::size_t window = 60);

    void EndFrame(double seconds, std::uint64_t searches);

    std::uint64_t Frames() const { return frames_; }
    /// Searches over the last `window` frames (fewer at the start of a run).
    std::uint64_t SearchesInWindow() const;
    std::size_t FramesInWindow() const { return filled_; }
    std::uint64_t SearchesLastFrame() const { return last_; }
    /// Milliseconds; 0 before the first frame.
    double MeanMilliseconds() const;
    /// The time that 99 of 100 frames stayed within, to the histogram's resolution (1 us below 10 ms).
    double PercentileMilliseconds(double fraction) const;

private:
    static std::size_t Bin(double microseconds);
    static double BinTop(std::size_t bin);

    std::vector<std::uint64_t> recent_;
    std::size_t next_ = 0;
    std::size_t filled_ = 0;
    std::uint64_t last_ = 0;
    std::uint64_t frames_ = 0;
    double totalSeconds_ = 0.0;
    std::vector<std::uint32_t> histogram_;
};

}  // namespace eng
