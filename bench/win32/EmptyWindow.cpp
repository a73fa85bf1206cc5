// The smallest Win32 program that shows one window: the yardstick for the
// launcher's start-up time under Wine (scripts/measure-startup-wine.sh). It shows a
// 200x100 popup window and ends after its first paint.

#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        ::BeginPaint(window, &paint);
        ::EndPaint(window, &paint);
        // Leave the window up long enough for the one measuring to see it.
        ::SetTimer(window, 1, 1000, nullptr);
        return 0;
    }
    if (message == WM_TIMER || message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int main() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "EmptyWindow";
    ::RegisterClassA(&windowClass);
    HWND window =
        ::CreateWindowExA(0, "EmptyWindow", "Empty window", WS_POPUP | WS_VISIBLE, 100, 100, 200,
                          100, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::DispatchMessageA(&message);
    }
    return 0;
}
