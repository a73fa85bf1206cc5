#pragma once

// Helpers of the desktop tests: running the GTK main loop for a while, and
// screenshots of the whole virtual screen taken with ImageMagick.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gsp::test {

// Handles pending events for Ms milliseconds, letting the X server draw.
void Settle(int ms = 150);
// Handles events until Done is true or TimeoutMs passed; returns Done().
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000);
// Runs a command through the shell; true when it exited with 0.
bool Shell(const std::string& command);

// A screenshot of the root window, kept as shots/NAME.png for a person to look at.
class TScreenShot {
public:
    explicit TScreenShot(const std::string& name);
    bool Valid() const { return !m_rgb.empty(); }
    // 0xRRGGBB of the pixel at (X, Y); 0xFFFFFFFF outside the screen.
    std::uint32_t Pixel(int x, int y) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgb;
};

} // namespace gsp::test
