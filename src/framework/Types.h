/*
 * Shared value types of the framework: enums for dialogs, modal results, cursors and mouse
 * buttons, plus a point and a half-open rectangle, both compared member by member.
 */
#pragma once

#include <string>

namespace gsp {

enum class TMsgDlgType { None, Information, Warning, Error };
enum class TMsgDlgButtons { OK, OKCancel, RetryCancel };
enum class TModalResult { None, OK, Cancel, Retry };
enum class TCursor { Default, Arrow, Wait };
enum class TMouseButton { Left, Right, Middle };

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

// Left and Top are inside, Right and Bottom just outside.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    // Example: {10, 20, 110, 70} is 100 wide and 50 high, and Contains(109, 69) is true while
    // Contains(110, 69) is false.
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    bool operator==(const TRect&) const = default;
};

const char* ModalResultName(TModalResult result);

} // namespace gsp
