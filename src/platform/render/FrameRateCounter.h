#pragma once
// The frame-rate overlay's numbers: frames a second and the frame time in milliseconds, smoothed
// over the last frames so the figures can be read, measured from the real time between frames.
namespace longshot {

class FrameRateCounter {
public:
    // A frame presented at that many seconds of real time.
    void Tick(double seconds);
    float framesPerSecond() const { return average_ > 0 ? static_cast<float>(1.0 / average_) : 0.0f; }
    float milliseconds() const { return static_cast<float>(average_ * 1000.0); }

private:
    static constexpr double kWeight = 0.1;  // of the newest frame
    double last_ = -1;
    double average_ = 0;  // seconds a frame
};

inline void FrameRateCounter::Tick(double seconds) {
    if (last_ >= 0) {
        const double frame = seconds - last_;
        average_ = average_ <= 0 ? frame : average_ + (frame - average_) * kWeight;
    }
    last_ = seconds;
}

}  // namespace longshot
