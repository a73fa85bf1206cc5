/*
 * Lets desktop tests wait on the GLib main loop and check what the screen shows. WaitFor keeps
 * dispatching pending events and syncing with the X server until a condition holds or time runs
 * out, and Settle runs the same loop with a condition that never holds. TScreenShot settles,
 * captures the root window with ImageMagick as raw RGB bytes and sizes them by the first monitor's
 * geometry, leaving the buffer empty on any failure.
 */
#include "DesktopScreen.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace gsp::test {

void Settle(int ms) {
    WaitFor([] { return false; }, ms);
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
    // The gint64 widening keeps timeoutMs * 1000 microseconds from overflowing int.
    const gint64 end = g_get_monotonic_time() + gint64{timeoutMs} * 1000;
    while (!done()) {
        if (g_get_monotonic_time() >= end) {
            return false;
        }
        while (g_main_context_pending(nullptr)) {
            g_main_context_iteration(nullptr, FALSE);
        }
        gdk_display_sync(gdk_display_get_default());
        g_usleep(5000);
    }
    return true;
}

bool Shell(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

TScreenShot::TScreenShot(const std::string& name) {
    Settle();
    std::filesystem::create_directories("shots");
    const std::string png = "shots/" + name + ".png";
    const std::string raw = "shots/" + name + ".rgb";
    if (!Shell("import -window root " + png) || !Shell("convert " + png + " -depth 8 rgb:" + raw)) {
        return;
    }
    std::ifstream in(raw, std::ios::binary);
    m_rgb.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(raw);
    GdkRectangle area{};
    gdk_monitor_get_geometry(gdk_display_get_monitor(gdk_display_get_default(), 0), &area);
    m_width = area.width;
    m_height = area.height;
    if (m_rgb.size() != static_cast<std::size_t>(m_width) * m_height * 3) {
        m_rgb.clear();
    }
}

std::uint32_t TScreenShot::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return 0xFFFFFFFF;
    }
    // Three bytes per pixel, row by row: on a 1024 wide screen, (10, 2) starts at byte (2 * 1024 +
    // 10) * 3 = 6174.
    const std::size_t at = (static_cast<std::size_t>(y) * m_width + x) * 3;
    return (std::uint32_t{m_rgb[at]} << 16) | (std::uint32_t{m_rgb[at + 1]} << 8) | m_rgb[at + 2];
}

} // namespace gsp::test
